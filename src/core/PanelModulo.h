#pragma once

#include "core/Servicios.h"

#include <QFrame>
#include <QRectF>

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
// A page's bar at the right edge of its frame `marco` (twips) when the page
// is taller than the frame: its rectangle in the frame, and its steps in `b`;
// `b` not visible, and `barra` unchanged, when the page fits.
QRectF barraDePagina(const QRectF &marco, const QRectF &pagina, const QRectF &barra,
                     BarraPagina &b);
// The left edge of a page centred in the part of its frame left of the bar,
// or 0 when it does not fit there.
double izquierdaCentrada(const QRectF &marco, double anchoPagina, const BarraPagina &b);
// How a page of fixed width lies across `libre`, the width its area leaves
// beside its vertical bar: centred when the page fits whole; otherwise
// `margen` from the area's left edge, and the area needs a horizontal bar
// whose travel takes the page's right edge to `margen` short of the vertical
// bar, so that no part of the page stays under a bar out of reach.
struct AnchoPagina {
    double izquierda = 0; // with the horizontal bar at its start
    bool barra = false;
    double recorrido = 0; // twips the page moves left over the bar's range
};
AnchoPagina anchoPagina(double libre, double anchoPagina, double margen);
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
