#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace ui
{

// The least size of a window that follows the screen: on a smaller screen it
// keeps this size and its page scrolls.
inline constexpr int kAnchoMinimoVentana = 1024;
inline constexpr int kAltoMinimoVentana = 600;

// `area` grown to the least window size where it is smaller, and moved so
// that no edge lies at a negative coordinate.
QRect areaConMinimo(const QRect &area);

// The width in pixels `etiqueta` needs to show `texto` whole in its font,
// margins and indent included (an access-key '&' takes no room when the
// label has a buddy).
int anchoNecesario(const QLabel &etiqueta, const QString &texto);

// Widens `control` to the width its text needs (its size hint) when its
// designed width is shorter; its left edge stays.
void crecerAlTexto(QWidget &control);

// Shows `texto` in the label's width, cut with "…" when it does not fit, and
// then whole in the tooltip. For labels that cannot grow without covering
// their neighbours.
void mostrarRecortado(QLabel &etiqueta, const QString &texto);

} // namespace ui
