#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace ui
{

// A font by the names windows are designed with ("Open Sans Light",
// "Open Sans Semibold", "Open Sans Extrabold", "Tahoma", ...) and a point size
// such as 9.75 or 11.25: the weight word becomes the weight of the family,
// and Tahoma/Arial fall back to DejaVu Sans/Liberation Sans.
QFont fuente(const QString &nombre, double puntos, bool negrita = false);

// The faces a user picks for a text (a picture's text, a prescription
// sheet's lines), in the order the lists show them.
const QStringList &fuentesElegibles();

} // namespace ui
