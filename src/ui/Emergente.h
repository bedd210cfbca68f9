#pragma once

class QWidget;

namespace ui
{

// A pop-up frame placed under its button may reach past its window's right or
// bottom edge on a small window; the frame is then cut. Moves the child frame
// `emergente` left and up by the overflow so that it lies whole inside the
// part of its window where its parent shows (or as far as it fits: the left
// and top edges win). Nothing moves while the parent is not shown.
void mantenerDentroDeVentana(QWidget *emergente);

} // namespace ui
