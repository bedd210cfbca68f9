#pragma once

#include <functional>

class QWidget;

namespace core
{

// The one duplicate offer of every record window (users, payers, document
// structures, patients): a key value that another record already holds.
// It asks core::kYaExiste over `ventana`; "Sí" runs `mostrar`, which shows
// that other record and drops what was typed. The question took the
// window's activation with it: whatever the answer, the window gets it back
// (ui::volverALaVentana), and on a save that found the value `campo`, the
// field that holds it, gets the focus too (ui::volverAlCampo). Leaving a
// field passes no `campo`: the field's own check gives the focus back, as it
// does for every refusal of its value. Always false: the value is refused.
bool ofrecerRepetido(QWidget *ventana, QWidget *campo, const std::function<void()> &mostrar);

} // namespace core
