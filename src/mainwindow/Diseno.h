#pragma once

#include "ui/Colores.h"

#include <QHash>
#include <QRect>
#include <QRectF>
#include <QString>

class QWidget;

// Geometry of the main window in twips and its layout rules, as plain
// functions of the window size so that they can be checked without a window.
namespace mainwindow::diseno
{

// Geometry of each placed pane, in twips relative to its container, keyed by
// the pane's object name.
using Geometrias = QHash<QString, QRectF>;

// The designed geometry of every pane the layout moves or reads.
Geometrias disenadas();
// The container of each pane in `disenadas()` ("" for the window itself).
QString contenedor(const QString &nombre);
// The designed geometry of one pane (empty for a name the table lacks).
QRectF disenada(const QString &nombre);

// Places a control at the designed geometry of its object name.
void colocarDisenado(QWidget *w);

// A flat scroll bar of a page: 0 to 100, steps set by the layout.
struct Barra {
    int valor = 0;
    int maximo = 100;
    int cambioGrande = 1;
    int cambioPequeno = 1;
    bool visible = false;
};

struct Estado {
    Geometrias g = disenadas();
    Barra pacScroll;          // ModuloPAC_FRMscroll
    Barra docScroll;          // ModuloDOC_FRMscroll
    Barra formScroll;         // FormScroll, mirror of the visible module's bar
    double formRecorrido = 0; // ZUVLCvFormRecorrido
    double docRecorrido = 0;  // ZUVLCvDocRecorrido
    int moduloVisible = 0;    // 1 patients, 2 documents
    // What the documents toolbar's buttons take side by side (twips): on a
    // narrow window the toolbar keeps that much and the title gives way.
    double anchoBotonesDOC = 0;

    QRectF &operator[](const QString &nombre) { return g[nombre]; }
    QRectF r(const QString &nombre) const { return g.value(nombre); }
};

// Travel of the patient form page, computed once at load from the designed heights.
double recorridoFormulario(const Geometrias &g);
// Top of a page for scroll value v (0..100) and travel t: 360 - v*t/100, the
// quotient to the nearest twip, halves to even.
double topePagina(int valor, double recorrido);
// Large change of a page's bar: visible share of the page in percent, to the
// nearest whole, halves to even.
int cambioGrande(double altoMarco, double altoPagina);

// One layout pass for a window of `ancho` x `alto` twips (the Resize event).
void aplicar(Estado &e, double ancho, double alto);
// Re-lays the stored-document page's scroll bar (Form_Resize_MODULODOC_FRMSCROLL).
void relayDocumento(Estado &e);
// Copies the visible module's bar into FormScroll (proFormScroll_Sincronizar).
void sincronizar(Estado &e);

// The restored window: 19200 x 9000 twips centred on a screen of the given size (twips).
QRectF ventanaRestaurada(const QRectF &pantalla);
// The maximised window: the work area, with the top edge at the work area's top.
QRectF ventanaMaximizada(const QRectF &areaTrabajo);

} // namespace mainwindow::diseno
