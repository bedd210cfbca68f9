/*
 * Works out where the editor window's parts go by arithmetic on the measures given, touching no
 * widget. The title bar, the right-hand column and the toolbar are placed first, the patient panel
 * below the toolbar, and the document frame takes the width left between the panels. The scroll
 * bars come last because they depend on that frame. The remaining functions place the pop-up menus
 * and size the drop-down list.
 */
#include "editor/DistribucionEditor.h"

#include "core/PanelModulo.h"
#include "documents/ReglasEventos.h"

#include <QtGlobal>

namespace editor
{

namespace
{

int noNegativo(int valor)
{
    return qMax(0, valor);
}

} // namespace

DistribucionEditor DistribucionEditor::calcular(const MedidasEditor &m)
{
    DistribucionEditor d;
    const int w = noNegativo(m.ancho);
    const int h = noNegativo(m.alto);

    d.barraTitulo = QRect(0, 0, w, kAltoBarraTitulo);
    d.izquierdaBotonesTitulo = w - kAnchoBarraBotonesTitulo;

    // Only sizes are held at zero or above: in a window narrower than 4290 twips the column keeps
    // its width and its left edge goes negative.
    d.panelContenido = QRect(w - kAnchoContenido, kAltoBarraTitulo, kAnchoContenido,
                             noNegativo(h - kAltoBarraTitulo));
    // For a height of 12000, the column has 11400, the three fixed panels take 7530, and 3870 are
    // left for the pictures, 3210 of them for their list.
    d.altoPanelImagenes = noNegativo(d.panelContenido.height() -
                                     (kAltoResumen + kAltoDocumentos + kAltoPrescripciones));
    d.altoImagenesLista = noNegativo(d.altoPanelImagenes - (kArribaImagenesLista + 120));

    const int w2 = noNegativo(w - kAnchoContenido);
    d.botones = QRect(0, kArribaBotones, w2, kAltoBotones);
    d.anchoTituloDatos = w2 / 3;
    d.anchoTituloTexto = noNegativo(d.anchoTituloDatos - 240);
    if (m.proceso == 1) {
        d.botonAgregar = kIzquierdaTituloDatos + d.anchoTituloDatos + 90;
        d.botonQuitar = d.botonAgregar + kAnchoBotonMenu + 90;
        d.botonGuardar = w2 - (kAnchoBotonGuardar + 300);
        d.botonOpciones = d.botonGuardar - (kAnchoBotonMenu + 90);
    } else {
        d.botonImprimir = w2 - (kAnchoBotonImprimir + 400);
        // Lines up the arrow's right edge with the print button's, so it lies over that button's
        // last 600 twips.
        d.botonImprimirOpciones =
            d.botonImprimir + kAnchoBotonImprimir - kAnchoBotonImprimirOpciones;
    }

    const int abajoBotones = kArribaBotones + kAltoBotones;
    d.panelPaciente = QRect(0, abajoBotones, kAnchoPanelPaciente, noNegativo(h - abajoBotones));
    d.altoSeccion3 = noNegativo(d.panelPaciente.height() -
                                (kAltoSeccion1 + (m.fotoPaciente ? kAltoSeccion2 : 0)));

    // proFormUI_Distribuir
    const int l = m.panelPacienteVisible ? kAnchoPanelPaciente : 0;
    d.documentoFRM =
        QRect(l, abajoBotones, noNegativo(w - (l + kAnchoContenido)), noNegativo(h - abajoBotones));
    ajustarScroll(d, m.tipo == 1 || m.tipo == 2 ? QSize(m.anchoPagina, m.altoPagina) : QSize(0, 0));
    d.formScroll = QPoint(w, h);
    return d;
}

void DistribucionEditor::ajustarScroll(DistribucionEditor &d, const QSize &item)
{
    const core::LugarPagina l =
        core::lugarPagina(QSizeF(d.documentoFRM.size()), QSizeF(item), kIzquierdaPaginaAncha);
    d.altoUtil = qRound(l.util.height());
    d.izquierdaItem = qRound(l.izquierda);
    d.scrollHVisible = l.horizontal;
    d.recorridoH = qRound(l.recorrido);
    d.scrollH = l.barraHorizontal().toRect();
    d.scrollVisible = l.vertical;
    // This return also keeps the division below to items that need the bar. recorrido and scroll
    // are not reset here, so they mean something only while scrollVisible is true.
    if (!d.scrollVisible) {
        d.largeChange = 0;
        d.smallChange = 0;
        return;
    }
    d.recorrido = documents::rangoDesplazamiento(item.height(), d.altoUtil);
    d.scroll = l.barraVertical().toRect();
    // The visible share of the item in percent: 7000 of 14000 gives 50, and a small step of 12.
    // The product is taken in 64 bits so that a large height cannot overflow it.
    d.largeChange = int(qint64(d.altoUtil) * 100 / item.height());
    d.smallChange = d.largeChange / 4;
}

QPoint lugarMenuDerecha(const QRect &botones, const QRect &boton, int anchoMenu)
{
    // Uses x plus width because QRect::right() falls one unit short of the edge.
    return QPoint(botones.x() + boton.x() + boton.width() - anchoMenu,
                  botones.y() + boton.y() + boton.height());
}

QPoint lugarMenuIzquierda(const QRect &botones, const QRect &boton)
{
    return QPoint(botones.x() + boton.x(), botones.y() + boton.y() + boton.height());
}

int altoListaDesplegable(int filas)
{
    // Five rows give 1800; from six on the height stays at 2190.
    return filas > 5 ? 2190 : filas * 360;
}

} // namespace editor
