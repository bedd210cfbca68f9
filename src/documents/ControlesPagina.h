#pragma once

#include "documents/CampoActual.h"

#include <QVariant>

class QWidget;

// What a field page's control keeps beside it, in dynamic properties: "Tag"
// (values held as values: a number as double, a date as QDate, "SI" or "" for
// yes/no) and "Twips" (its rectangle in twips as placed, QRectF); and where a
// control goes.
namespace documents::controles
{

QVariant tag(const QWidget *control);
void fijarTag(QWidget *control, const QVariant &valor);
// The rectangle a control was last placed at, in twips.
RectTwips rectTwips(const QWidget *control);
void ubicar(QWidget *control, const RectTwips &rect);
// A one-line value box shows its line whole however low its field was
// designed: placed lower than its font's line, it grows about the middle
// of `espacio` (the room its field gives it, in twips) to that line, and
// where the room is lower still its font shrinks to it. Called after each
// ubicar() of the box; "Twips" keeps the designed rectangle.
void mostrarLineaEntera(QWidget *caja, const RectTwips &espacio);
// The inside of a field's frame, below and above its border.
RectTwips interiorMarco(const RectTwips &marco);
// A number box whose text the regional conversion cannot read holds no
// number: its Tag is null until the text reads again.
bool numeroLegible(const QWidget *caja);
// The finite number a number or calculated box keeps; false for none.
bool valorNumero(const QWidget *caja, double *valor);

} // namespace documents::controles
