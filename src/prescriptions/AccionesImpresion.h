#pragma once

#include <functional>

class QDialog;

namespace ui
{
class BotonPlano;
}

// What the print pop-ups of the two prescription windows share.
namespace prescriptions
{

// Action `indice` of a pop-up, once the window's record has passed its
// validation: 1 on screen, with the window stepping aside while the report
// is up and coming back modal; 2 after the printer dialog; 3 on the current
// printer. `imprimir` takes (inPantalla, inEscogerImpresora).
void accionImpresion(QDialog &ventana, int indice, const std::function<void(bool, bool)> &imprimir);

// Gives the alignment option `indice` (1 "Centro", 2 "Lado") the chosen look
// and the other one the look of an option not chosen; `opciones` is 1-based.
void lucirAlineacion(ui::BotonPlano *const opciones[3], int indice);

} // namespace prescriptions
