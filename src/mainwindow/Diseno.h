#pragma once

#include "core/PanelModulo.h"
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
using Barra = core::BarraPagina;
using core::cambioGrande;
using core::topePagina;

struct Estado {
    Geometrias g = disenadas();
    Barra formScroll;      // FormScroll, mirror of the visible module's bar
    int moduloVisible = 0; // 1 patients, 2 documents

    QRectF &operator[](const QString &nombre) { return g[nombre]; }
    QRectF r(const QString &nombre) const { return g.value(nombre); }
};

// One layout pass for a window of `ancho` x `alto` twips (the Resize event).
void aplicar(Estado &e, double ancho, double alto);

// The restored window: 19200 x 9000 twips centred on a screen of the given size (twips).
QRectF ventanaRestaurada(const QRectF &pantalla);
// The maximised window: the work area, with the top edge at the work area's top.
QRectF ventanaMaximizada(const QRectF &areaTrabajo);

} // namespace mainwindow::diseno
