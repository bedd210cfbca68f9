#include "printing/DisenoPanelVisor.h"

#include "core/Regional.h"

#include <QtGlobal>

namespace printing
{

QHash<QString, QRectF> DisenoPanelVisor::disenadas()
{
    return {
        {QStringLiteral("ModuloDOC_LBLTitulo"), QRectF(210, 210, 6300, 495)},
        {QStringLiteral("ModuloDOC_BRR"), QRectF(6810, 240, 9165, 540)},
        {QStringLiteral("ModuloDOC_FRM"), QRectF(0, 1140, 16035, 6645)},
        {QStringLiteral("ModuloDOC_DocPAG"), QRectF(2490, 360, 11355, 3855)},
        {QStringLiteral("ModuloDOC_FRMimg"), QRectF(60, 5340, 1170, 1200)},
        {QStringLiteral("ModuloDOC_FRMscroll"), QRectF(15735, 0, 300, 6630)},
        {QStringLiteral("ModuloDOC_FRMscrollH"), QRectF(0, 6345, 15735, 300)},
        {QStringLiteral("ModuloDOCimg"), QRectF(60, 8235, 1170, 1200)},
        {QStringLiteral("ModuloDOC_LBLEstado"), QRectF(4860, 570, 6300, 555)},
    };
}

QString DisenoPanelVisor::contenedor(const QString &nombre)
{
    const bool enMarco = nombre == QLatin1String("ModuloDOC_DocPAG") ||
                         nombre == QLatin1String("ModuloDOC_FRMimg") ||
                         nombre == QLatin1String("ModuloDOC_FRMscroll") ||
                         nombre == QLatin1String("ModuloDOC_FRMscrollH");
    return enMarco ? QStringLiteral("ModuloDOC_FRM") : QStringLiteral("ModuloDOC");
}

void DisenoPanelVisor::relayPagina()
{
    const QRectF pagina = r("ModuloDOC_DocPAG");
    lugar = core::lugarPagina(r("ModuloDOC_FRM").size(), pagina.size(), 0);
    if (lugar.vertical)
        recorrido = core::redondearPar(pagina.height() + 710 - lugar.util.height());
    g["ModuloDOC_FRMscroll"] =
        core::barraDePagina(lugar, pagina.height(), r("ModuloDOC_FRMscroll"), barra);
    if (lugar.horizontal)
        g["ModuloDOC_FRMscrollH"] = lugar.barraHorizontal();
    // The frame's picture at the foot of what the bar across leaves.
    g["ModuloDOC_FRMimg"].moveTo(0, lugar.util.height() - r("ModuloDOC_FRMimg").height());
    moverPaginaH();
    if (visible && barra.visible) {
        barra.valor = 0;
        g["ModuloDOC_DocPAG"].moveTop(core::topePagina(0, recorrido));
    }
}

void DisenoPanelVisor::moverPaginaH()
{
    valorH = qBound(0, valorH, qRound(lugar.recorrido));
    g["ModuloDOC_DocPAG"].moveLeft(lugar.izquierda - valorH);
}

void DisenoPanelVisor::aplicar(double ancho, double alto)
{
    {
        QRectF &l = g["ModuloDOC_LBLEstado"];
        l = QRectF(0, alto / 2 - l.height(), ancho, l.height());
    }
    g["ModuloDOCimg"].moveTo(0, alto - r("ModuloDOCimg").height());

    // The title and the toolbar. The toolbar keeps its designed size 120
    // twips from the right edge while it leaves the title whole; on a
    // narrower pane it gives up the empty part at its right end first, down
    // to what its buttons take, and its buttons move right to leave the title
    // room. The title then takes what is left before the toolbar and cuts its
    // text.
    {
        const double margen = 120;
        const QRectF barraDisenada = disenadas().value("ModuloDOC_BRR");
        const QRectF tituloDisenado = disenadas().value("ModuloDOC_LBLTitulo");
        const double derecha = ancho - margen;
        const double libreDesde = tituloDisenado.left() + tituloDisenado.width() + margen;
        double izquierda = derecha - barraDisenada.width();
        if (izquierda < libreDesde)
            izquierda = qMax(izquierda, qMin(libreDesde, derecha - anchoBotones));
        g["ModuloDOC_BRR"] = QRectF(izquierda, 210, derecha - izquierda, barraDisenada.height());
        QRectF &titulo = g["ModuloDOC_LBLTitulo"];
        titulo = tituloDisenado;
        titulo.setWidth(
            qBound(0.0, izquierda - margen - tituloDisenado.left(), tituloDisenado.width()));
    }

    g["ModuloDOC_FRM"] = QRectF(0, 930, ancho, alto - 930);
    relayPagina();
}

} // namespace printing
