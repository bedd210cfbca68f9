#pragma once

#include "core/Servicios.h"

#include <QFrame>
#include <QRectF>
#include <QSizeF>

class QLabel;
class QLineEdit;
class QScrollBar;

namespace core
{

// A module's page scroll bar as a layout pass sets it: 0 to `maximo`, the
// steps the visible share of the page gives, shown only when the page is
// taller than its frame.
struct BarraPagina {
    int valor = 0;
    int maximo = 100;
    int cambioGrande = 1;
    int cambioPequeno = 1;
    bool visible = false;
};

// Top of a page for scroll value v (0..100) and travel t: 360 - v*t/100, the
// quotient to the nearest twip, halves to even.
double topePagina(int valor, double recorrido);
// Large change of a page's bar: visible share of the page in percent, to the
// nearest whole, halves to even.
int cambioGrande(double altoMarco, double altoPagina);
// The thickness of a page's scroll bars, twips.
inline constexpr double kGrosorBarra = 300;
// Where a page of fixed size lies in its frame, and which bars the frame
// needs so that no part of the page lies under a bar out of reach. Each bar
// takes its room from the other's.
struct LugarPagina {
    bool vertical = false;   // the page is taller than the room left for it
    bool horizontal = false; // the page is wider than the room left for it
    QSizeF util;             // what the bars leave of the frame
    // The page's left edge with the horizontal bar at its start: centred in
    // `util` when it fits, else the margin.
    double izquierda = 0;
    // Twips the page moves left over the horizontal bar's range: its right
    // edge ends the margin short of the vertical bar.
    double recorrido = 0;
    // The bars' rectangles in the frame: the vertical one down its right
    // edge, 15 twips short of the room above the horizontal one; that one
    // along the foot, as wide as the room beside the vertical one.
    QRectF barraVertical() const;
    QRectF barraHorizontal() const;
};
// The page `pagina` in a frame of `marco` (twips); `margen` is what a page
// wider than its room keeps at its left, and at its right once scrolled.
LugarPagina lugarPagina(const QSizeF &marco, const QSizeF &pagina, double margen);
// A page's vertical bar as `lugar` places it: its steps in `b` from the
// visible share of a page `altoPagina` high; `b` not visible, and `barra`
// unchanged, when the page fits.
QRectF barraDePagina(const LugarPagina &lugar, double altoPagina, const QRectF &barra,
                     BarraPagina &b);
// Gives a scroll bar the range, steps and value of `b` without a change
// notice; shows or hides it as `b` says.
void aplicarBarra(QScrollBar *barra, const BarraPagina &b);

// A module's pane in the main window. The window gives it a rectangle
// (colocar()) and the pane lays out its own parts in it; what happens in the
// pane that the window acts on comes out as signals, which the window
// connects where it places the pane.
class PanelModulo : public QFrame
{
    Q_OBJECT

public:
    explicit PanelModulo(QWidget *padre = nullptr);

    // Takes `rectangulo` (pixels, in the parent) and lays out the parts in it.
    void colocar(const QRect &rectangulo);
    // The bar of the pane's page, which the window's wheel bar mirrors;
    // nullptr while the pane holds no page.
    virtual QScrollBar *barraPagina() const = 0;
    // The signed-in account may not see the module: the pane shows only
    // `aviso` on its status line.
    virtual void negarAcceso(const QString &aviso) = 0;

Q_SIGNALS:
    // A click on an empty part of the pane.
    void clicVacio();
    // The page's bar moved to `valor`.
    void paginaMovida(int valor);

protected:
    // Lays out the parts in the pane's present size.
    virtual void disenar() = 0;
};

// The patient module's pane `ModuloPAC`: the status line, the toolbar frame
// `ModuloPAC_BRR`, and once the module has built its form, the header naming
// the patient and the page frame with the form.
class PanelPacientes : public PanelModulo
{
    Q_OBJECT

public:
    using PanelModulo::PanelModulo;

    // The toolbar frame, filled once the form is built.
    virtual QFrame *barra() const = 0;
    // The toolbar's buttons and the header; empty before the form is built.
    virtual BotonesPaciente botones() const = 0;
    virtual QLineEdit *encabezado() const = 0;
    // The page's scroll travel, twips.
    virtual double recorrido() const = 0;

Q_SIGNALS:
    // The form's parts came to the pane: header and buttons can be had now.
    void contenidoPuesto();
    // The toolbar's print button: the print drop-down opens with its
    // top-left corner at `posicion` (pixels of the main window).
    void imprimirPedido(const QPoint &posicion);
};

// The documents module's pane `ModuloDOC`: the shown document's title, the
// status line, the counters of the entry's documents, prescriptions and
// pictures, the page frame with its page and bar, and the window's documents
// toolbar between the title and the page frame.
class PanelDocumentos : public PanelModulo
{
    Q_OBJECT

public:
    using PanelModulo::PanelModulo;

    // The window's documents toolbar `ModuloDOC_BRR`, laid out in the pane.
    virtual void ponerBarra(QWidget *barra) = 0;
    virtual QLabel *titulo() const = 0;
    // No document shown: title "DOCUMENTOS", counters 0, page frame hidden.
    virtual void limpiar() = 0;
    // The page's scroll travel, twips.
    virtual double recorrido() const = 0;

Q_SIGNALS:
    // A stored document was chosen for the pane.
    void documentoElegido();
    // The page took its document's height and its bar was set up again.
    void paginaLista();
};

} // namespace core
