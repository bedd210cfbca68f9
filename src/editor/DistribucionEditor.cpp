#include "editor/DistribucionEditor.h"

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

// A page no wider than the free width is centred, a wider one starts 90
// twips in and is cut at the right.
int izquierdaCentrada(int libre, int ancho)
{
    return libre <= ancho ? DistribucionEditor::kIzquierdaPaginaAncha : libre / 2 - ancho / 2;
}

} // namespace

DistribucionEditor DistribucionEditor::calcular(const MedidasEditor &m)
{
    DistribucionEditor d;
    const int w = noNegativo(m.ancho);
    const int h = noNegativo(m.alto);

    d.barraTitulo = QRect(0, 0, w, kAltoBarraTitulo);
    d.izquierdaBotonesTitulo = w - kAnchoBarraBotonesTitulo;

    d.panelContenido = QRect(w - kAnchoContenido, kAltoBarraTitulo, kAnchoContenido,
                             noNegativo(h - kAltoBarraTitulo));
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
    ajustarScroll(d, m.tipo == 1 || m.tipo == 2 ? m.altoPagina : 0);
    const int libre = d.documentoFRM.width() - (d.scrollVisible ? kAnchoScroll : 0);
    d.izquierdaPagina = izquierdaCentrada(libre, m.anchoPagina);
    d.izquierdaFormulario = izquierdaCentrada(libre, m.anchoFormulario);
    d.formScroll = QPoint(w, h);
    return d;
}

void DistribucionEditor::ajustarScroll(DistribucionEditor &d, int altoItem)
{
    const int marco = d.documentoFRM.height();
    d.scrollVisible = altoItem > marco;
    if (!d.scrollVisible) {
        d.largeChange = 0;
        d.smallChange = 0;
        return;
    }
    d.recorrido = documents::rangoDesplazamiento(altoItem, marco);
    d.scroll =
        QRect(d.documentoFRM.width() - kAnchoScroll, 0, kAnchoScroll, noNegativo(marco - 15));
    d.largeChange = int(qint64(marco) * 100 / altoItem);
    d.smallChange = d.largeChange / 4;
}

QPoint lugarMenuDerecha(const QRect &botones, const QRect &boton, int anchoMenu)
{
    return QPoint(botones.x() + boton.x() + boton.width() - anchoMenu,
                  botones.y() + boton.y() + boton.height());
}

QPoint lugarMenuIzquierda(const QRect &botones, const QRect &boton)
{
    return QPoint(botones.x() + boton.x(), botones.y() + boton.y() + boton.height());
}

int altoListaDesplegable(int filas)
{
    return filas > 5 ? 2190 : filas * 360;
}

} // namespace editor
