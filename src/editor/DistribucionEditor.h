#pragma once

#include <QRect>
#include <QSize>

namespace editor
{

// What the editor window's layout reads, in twips. Sizes are plain ints: a
// desktop wider than 2184 pixels is wider than 32767 twips.
struct MedidasEditor {
    int ancho = 0; // the window
    int alto = 0;
    bool panelPacienteVisible = true;
    bool fotoPaciente = false; // `PanelPacienteSecccion2` Tag "LOAD"
    int proceso = 0;           // `ZUVDOCvFormDatosProceso`
    // The item shown (`ZUVDOCvFormDatosTipo`): 1 a document, 2 a sheet, else none.
    int tipo = 0;
    // Its size: `DocumentoPAG` (kind 1) or the sheet in use (kind 2).
    int altoPagina = 0;
    int anchoPagina = 0;
};

// Where the editor window's parts go for a size: the Resize event,
// `proFormUI_Distribuir` and `proFormUI_ScrollAjustar` as one calculation,
// in twips. No size comes out negative, however small the window.
struct DistribucionEditor {
    static constexpr int kAltoBarraTitulo = 600;
    static constexpr int kArribaBotones = 600;
    static constexpr int kAltoBotones = 930;
    static constexpr int kAnchoPanelPaciente = 3915;
    static constexpr int kAltoSeccion1 = 540;
    static constexpr int kAltoSeccion2 = 1200;
    static constexpr int kAnchoContenido = 4290;
    static constexpr int kAltoResumen = 3210;
    static constexpr int kAltoDocumentos = 1860;
    static constexpr int kAltoPrescripciones = 2460;
    static constexpr int kArribaImagenesLista = 540;
    static constexpr int kAnchoBarraBotonesTitulo = 2535;
    static constexpr int kIzquierdaTituloDatos = 210;
    static constexpr int kAnchoBotonMenu = 1560;
    static constexpr int kAnchoBotonGuardar = 2340;
    static constexpr int kAnchoBotonImprimir = 2340;
    static constexpr int kAnchoBotonImprimirOpciones = 600;
    static constexpr int kPaginaArriba = 360;
    static constexpr int kIzquierdaPaginaAncha = 90;

    QRect barraTitulo;
    int izquierdaBotonesTitulo = 0; // `FormBarraTituloBRR`
    QRect panelContenido;
    int altoPanelImagenes = 0;
    int altoImagenesLista = 0; // `PanelImagenesLST_FRM`
    QRect botones;             // `BotonesFRM`
    int anchoTituloDatos = 0;  // `FormDatosTituloFRM` and `FormDatosTituloMCO`
    int anchoTituloTexto = 0;  // `FormDatosTituloTXT`
    // Toolbar buttons' Left (create mode: add, remove, options, save; any
    // other: print and its arrow).
    int botonAgregar = 0;
    int botonQuitar = 0;
    int botonOpciones = 0;
    int botonGuardar = 0;
    int botonImprimir = 0;
    int botonImprimirOpciones = 0;
    QRect panelPaciente;
    int altoSeccion3 = 0;
    QRect documentoFRM;

    // `proFormUI_ScrollAjustar`: the page scroll bar, shown only for an item
    // taller than the room the frame leaves it; `recorrido` is
    // `ZUVDOCvScrollRecorrido`.
    bool scrollVisible = false;
    QRect scroll; // inside the frame
    int recorrido = 0;
    int largeChange = 0;
    int smallChange = 0;
    // The bar across an item wider than its room (`DocumentoPAGscrollH`), its
    // range in twips, and the item's left edge with that bar at its start.
    bool scrollHVisible = false;
    QRect scrollH; // inside the frame
    int recorridoH = 0;
    int izquierdaItem = 0;
    int altoUtil = 0; // the frame's height above the bar across

    QPoint formScroll; // just outside the visible area

    static DistribucionEditor calcular(const MedidasEditor &m);
    // The page's bars alone, for the frame `d.documentoFRM` and an item of
    // `item` (none: empty): the fields from `scrollVisible` to `altoUtil`.
    static void ajustarScroll(DistribucionEditor &d, const QSize &item);
};

// Pop-ups open under their toolbar button (`boton` inside `botones`, the
// toolbar frame), in twips: the print and options pop-ups with their right
// edge under the button's right edge, the Add pop-up with its left edge under
// the button's left edge.
QPoint lugarMenuDerecha(const QRect &botones, const QRect &boton, int anchoMenu);
QPoint lugarMenuIzquierda(const QRect &botones, const QRect &boton);
// The height of the drop-down list for `filas` items: five rows of 360 twips
// show whole, more scroll in 2190.
int altoListaDesplegable(int filas);

} // namespace editor
