#pragma once

#include <QRect>

class QWidget;

namespace ui
{

// What of `w` shows inside its window, in its own coordinates: each ancestor
// up to the window clips it (a scrolled page shows only through its
// viewport). Empty while `w` is not shown.
QRect areaVisible(const QWidget *w);

// A pop-up frame placed under its button may reach past its window's right or
// bottom edge on a small window; the frame is then cut. Moves the child frame
// `emergente` left and up by the overflow so that it lies whole inside the
// part of its window where its parent shows (or as far as it fits: the left
// and top edges win). Nothing moves while the parent is not shown.
void mantenerDentroDeVentana(QWidget *emergente);

// Where a pop-up `ancho` x `alto` opens for a field `ancla` of `area` (one
// unit for all; `area` is what of the parent shows), `separacion` away from
// the field: under it from `izquierda`, as designed, when it shows whole
// there; otherwise over the field when more of it shows there. Then moved
// left, or right, as far as it needs to lie inside the area's width (its left
// edge wins). An empty area leaves the designed place.
QRectF lugarEmergente(const QRectF &ancla, qreal izquierda, qreal ancho, qreal alto,
                      qreal separacion, const QRectF &area);

} // namespace ui
