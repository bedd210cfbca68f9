/*
 * Keeps the designed rectangles of the main window in one table and works out from them where the
 * panes go for a window size in twips. Estado starts from that table, and aplicar rewrites its
 * rectangles in place, reading sizes back as it goes. Its steps lean on each other, since a pane
 * is often placed from a rectangle set just before, so the order of the blocks matters. A pass
 * touches no widget; colocarDisenado places a control, and takes its rectangle from the table, not
 * from an Estado.
 */
#include "mainwindow/Diseno.h"

#include "ui/Colores.h"
#include "ui/Twips.h"

#include <QWidget>
#include <QtMath>

namespace mainwindow::diseno
{

namespace
{

// The name must equal the widget's object name, since colocarDisenado searches by it, and must be
// unique: with a repeated name disenadas would keep the last row while disenada returns the first.
struct Panel {
    const char *nombre;
    const char *contenedor;
    double izquierda, arriba, ancho, alto;
};

// Designed left, top, width and height in twips, relative to the container.
// The panes the layout moves take these at creation and keep what each pass
// gives them; the controls beside them keep these for good.
const Panel kPaneles[] = {
    {"BarraTitulo", "", 0, 0, 20490, 600},
    {"BarraTituloFondo", "BarraTitulo", 0, 0, 19500, 600},
    {"BarraTituloBTN_Menu", "BarraTitulo", 0, 0, 1320, 600},
    {"BarraTituloTXT", "BarraTitulo", 8640, 120, 2220, 330},
    {"BarraTituloBarraBTN", "BarraTitulo", 16965, 0, 2535, 600},
    {"BarraMenu", "", 0, 600, 20490, 690},
    {"BarraMenuFiltro", "BarraMenu", 15540, 0, 4290, 690},
    {"BarraMenuBuscarBTN", "BarraMenuFiltro", 0, 0, 4290, 690},
    {"BarraMenuBuscar", "", 18750, 1290, 4290, 6885},
    {"BarraMenuBuscar_TXT", "BarraMenuBuscar", 120, 120, 4050, 570},
    {"BarraMenuBuscar_LSTfrm", "BarraMenuBuscar", 15, 810, 4260, 5205},
    {"BarraMenuBuscar_LST", "BarraMenuBuscar_LSTfrm", 0, 0, 4260, 5205},
    {"BarraMenuBuscar_LSTestado", "BarraMenuBuscar_LSTfrm", 0, 2445, 4260, 315},
    {"BarraMenuBuscar_BTNini", "BarraMenuBuscar", 120, 6150, 4050, 600},
    {"BarraLateral", "", 16200, 1290, 4290, 9465},
    {"ModuloPACBarraL", "BarraLateral", 0, 0, 4290, 9465},
    {"ModuloPACBarraL_BTNagregarDoc", "ModuloPACBarraL", 240, 240, 3810, 450},
    {"ModuloPACBarraL_LBLTitulo(1)", "ModuloPACBarraL", 240, 840, 3810, 240},
    {"ModuloPACBarraL_LBL(1)", "ModuloPACBarraL", 240, 1080, 3810, 300},
    {"ModuloPACBarraL_LBLTitulo(2)", "ModuloPACBarraL", 240, 1500, 3810, 240},
    {"ModuloPACBarraL_LBL(2)", "ModuloPACBarraL", 240, 1740, 3810, 300},
    {"ModuloPACBarraL_LBLTitulo(3)", "ModuloPACBarraL", 240, 2160, 3810, 240},
    {"ModuloPACBarraL_LBL(3)", "ModuloPACBarraL", 240, 2400, 3810, 300},
    {"ModuloPACBarraL_LBLTitulo(4)", "ModuloPACBarraL", 240, 2820, 3810, 480},
    {"ModuloPACBarraL_LBL(4)", "ModuloPACBarraL", 240, 3300, 3810, 300},
    {"ModuloPACBarraL_LBLTitulo(5)", "ModuloPACBarraL", 240, 3720, 3810, 300},
    {"ModuloPACBarraL_LSTfrm", "ModuloPACBarraL", 15, 4065, 4260, 3075},
    {"ModuloPACBarraL_LST", "ModuloPACBarraL_LSTfrm", 0, 0, 4260, 3075},
    {"ModuloPACBarraL_LSTestado", "ModuloPACBarraL_LSTfrm", 0, 1380, 4260, 315},
    {"ModuloDOCBarraL", "BarraLateral", 0, 0, 4290, 9465},
    {"ModuloDOCBarraL_BuscadorFRM", "ModuloDOCBarraL", 0, 6120, 4290, 945},
    {"ModuloDOCBarraL_BuscadorMCO", "ModuloDOCBarraL_BuscadorFRM", 240, 225, 3810, 495},
    {"ModuloDOCBarraL_BuscadorTXT", "ModuloDOCBarraL_BuscadorMCO", 60, 60, 3330, 375},
    {"ModuloDOCBarraL_BuscadorBTN", "ModuloDOCBarraL_BuscadorMCO", 3450, 60, 300, 375},
    {"ModuloDOCBarraL_LSTfrm", "ModuloDOCBarraL", 0, 1200, 4290, 3825},
    {"ModuloDOCBarraL_LST", "ModuloDOCBarraL_LSTfrm", 0, 0, 4290, 3825},
    {"ModuloDOCBarraL_LBLEstado", "ModuloDOCBarraL", 0, 3840, 4290, 315},
    {"ModuloDOCBarraL_BTNfrm", "ModuloDOCBarraL", 0, 7350, 4290, 1635},
    {"ModuloDOCBarraL_BTNdocsImp", "ModuloDOCBarraL_BTNfrm", 240, 195, 3810, 555},
    {"ModuloDOCBarraL_BTNdocsImgs", "ModuloDOCBarraL_BTNfrm", 240, 885, 3810, 555},
    {"ModuloPAC", "", 0, 1290, 16515, 9675},
    {"ModuloDOC", "", 0, 1290, 16515, 9675},
    {"FormScroll", "", 15120, 10860, 300, 585},
};

} // namespace

Geometrias disenadas()
{
    Geometrias g;
    for (const Panel &p : kPaneles)
        g.insert(QString::fromLatin1(p.nombre), QRectF(p.izquierda, p.arriba, p.ancho, p.alto));
    return g;
}

// An unknown name gives an empty string too, so the result alone does not tell a top-level pane
// from a missing row.
QString contenedor(const QString &nombre)
{
    for (const Panel &p : kPaneles)
        if (nombre == QLatin1String(p.nombre))
            return QString::fromLatin1(p.contenedor);
    return QString();
}

QRectF disenada(const QString &nombre)
{
    for (const Panel &p : kPaneles)
        if (nombre == QLatin1String(p.nombre))
            return QRectF(p.izquierda, p.arriba, p.ancho, p.alto);
    return QRectF();
}

// The object name has to be set before this call; a null widget is ignored.
void colocarDisenado(QWidget *w)
{
    if (w)
        ui::Twips::colocar(w, disenada(w->objectName()));
}

namespace
{

void moverA(QRectF &r, double izquierda, double arriba)
{
    r.moveTo(izquierda, arriba);
}

} // namespace

// Names used here must be rows of the table: operator[] inserts an empty rectangle for a missing
// one, and an insertion may invalidate the references held in the blocks below. Passes do not
// accumulate, because the sizes read are either designed ones that stay fixed or ones already set
// in this pass.
void aplicar(Estado &e, double ancho, double alto)
{
    const double W = ancho;

    // Title bar and menu bar
    e["BarraTitulo"].setWidth(W);
    e["BarraTituloFondo"].setWidth(W);
    // Centred on the whole window: at 19200 wide, 9600 - 1110 puts the left edge at 8490.
    e["BarraTituloTXT"].moveLeft(W / 2 - e.r("BarraTituloTXT").width() / 2);
    e["BarraTituloBarraBTN"].moveLeft(W - e.r("BarraTituloBarraBTN").width());
    e["BarraMenu"].setWidth(W);
    e["BarraMenuFiltro"].moveLeft(W - e.r("BarraMenuFiltro").width());

    // The modules
    {
        // Read before the rectangle is overwritten, as the height needs the pane's top. Designed
        // at 1290, it equals the two bars' 600 + 690, so a 9000 high window leaves 7710 for the
        // module.
        const double arribaAntes = e.r("ModuloPAC").top();
        QRectF &m = e["ModuloPAC"];
        m = QRectF(0, e.r("BarraTitulo").height() + e.r("BarraMenu").height(),
                   ancho - e.r("BarraLateral").width(), alto - arribaAntes);
    }
    // The patients and documents modules share one rectangle; each pane lays
    // out its own parts in it.
    const QRectF pac = e.r("ModuloPAC");
    e["ModuloDOC"] = pac;

    // Main scroll bar: mirrors the visible module from its top (the window
    // copies the visible pane's bar once the pane is laid out), kept just out
    // of sight.
    e.formScroll.valor = 0;
    moverA(e["FormScroll"], ancho, alto);

    // Side bar
    const double H = alto - e.r("BarraLateral").top();
    {
        QRectF &b = e["BarraLateral"];
        b = QRectF(ancho - b.width(), b.top(), b.width(), H);
    }
    {
        QRectF &b = e["ModuloPACBarraL"];
        b = QRectF(0, 0, b.width(), H);
    }
    {
        QRectF &f = e["ModuloPACBarraL_LSTfrm"];
        // Leaves 30 twips under the list: with H at 7710 and the top at 4065, the height is 3615.
        f.setHeight(H - (f.top() + 30));
        e["ModuloPACBarraL_LST"].setHeight(f.height());
        e["ModuloPACBarraL_LSTestado"].moveTop(f.height() / 2 -
                                               e.r("ModuloPACBarraL_LSTestado").height() / 2);
    }
    e["ModuloDOCBarraL"] = QRectF(0, 0, e.r("ModuloPACBarraL").width(), H);
    // Moved to the top before its copy is taken, because the list below starts where this frame
    // ends, not at its designed top of 6120.
    moverA(e["ModuloDOCBarraL_BuscadorFRM"], 0, 0);
    const QRectF buscador = e.r("ModuloDOCBarraL_BuscadorFRM");
    const double altoBotones = e.r("ModuloDOCBarraL_BTNfrm").height();
    {
        QRectF &f = e["ModuloDOCBarraL_LSTfrm"];
        // The list takes what the search and the buttons leave: with H at 7710, it starts at 945
        // and is 7710 - (945 + 1635) = 5130 high, so the buttons start at 6075 and end exactly at
        // H.
        f = QRectF(0, buscador.top() + buscador.height(), f.width(),
                   H - (buscador.height() + altoBotones));
        e["ModuloDOCBarraL_LST"].setHeight(f.height());
    }
    // Its container is the side bar, not the list's frame, so it is centred in the whole height
    // above the buttons.
    e["ModuloDOCBarraL_LBLEstado"].moveTop((H - altoBotones) / 2 -
                                           e.r("ModuloDOCBarraL_LBLEstado").height() / 2);
    {
        const QRectF f = e.r("ModuloDOCBarraL_LSTfrm");
        moverA(e["ModuloDOCBarraL_BTNfrm"], 0, f.top() + f.height());
    }

    // Patient search drop-down, hanging from the right end of the menu bar
    {
        const QRectF menu = e.r("BarraMenu");
        const QRectF filtro = e.r("BarraMenuFiltro");
        QRectF &b = e["BarraMenuBuscar"];
        // The drop-down belongs to the window while the filter belongs to the menu bar, so the
        // bar's offset is added to reach window coordinates. The right edges of both coincide.
        b = QRectF(menu.left() + filtro.left() + filtro.width() - b.width(),
                   menu.top() + filtro.top() + filtro.height(), b.width(), H);
        QRectF &f = e["BarraMenuBuscar_LSTfrm"];
        // The 840 twips are the 600 of the button plus 120 above and below it: with H at 7710 the
        // list is 6060 high, and the button runs from 6990 to 7590.
        f.setHeight(H - (f.top() + 840));
        e["BarraMenuBuscar_LST"].setHeight(f.height());
        e["BarraMenuBuscar_LSTestado"].moveTop(f.height() / 2 -
                                               e.r("BarraMenuBuscar_LSTestado").height() / 2);
        e["BarraMenuBuscar_BTNini"].moveTop(f.height() + 120 + f.top());
    }
}

// Uses the screen's size and ignores its origin. A screen of 28800 x 16200 gives left 4800 and top
// 3600; one narrower than 19200 gives a negative left.
QRectF ventanaRestaurada(const QRectF &pantalla)
{
    return QRectF(pantalla.width() / 2 - 9600, pantalla.height() / 2 - 4500, 19200, 9000);
}

QRectF ventanaMaximizada(const QRectF &areaTrabajo)
{
    return areaTrabajo;
}

} // namespace mainwindow::diseno
