#pragma once

#include <functional>

class QEvent;
class QLineEdit;
class QObject;
class QWidget;

namespace ui
{

// The element of the 1-based control array `arreglo` (element 0 unused,
// `cantidad` elements with it) that `objeto` is; 0 for none.
int indiceEn(QLineEdit *const *arreglo, int cantidad, const QObject *objeto);

// The fields of a window that show where the focus is: its text boxes and its
// drop-down fields (1-based control arrays) and the floating list the
// drop-downs share, each with what it does on getting (true) or losing the focus.
struct CamposConFoco {
    QLineEdit *const *textos = nullptr;
    int cantidadTextos = 0;
    std::function<void(int indice, bool entra)> alTexto;
    QLineEdit *const *listas = nullptr;
    int cantidadListas = 0;
    std::function<void(int indice, bool entra)> alLista;
    const QObject *resultados = nullptr;
    std::function<void(bool entra)> alResultados;
};

// Hands the focus event `evento` of `objeto` to its field in `campos`. The
// focus that the window's own activation or a pop-up gives or takes is no
// change to show: the fields keep their look.
void repartirFoco(const QObject *objeto, const QEvent *evento, const CamposConFoco &campos);

// A check refused leaving `campo` (a duplicate offer answered No or Esc, a
// value that breaks its rule): the message it showed took the window's
// activation with it, and nothing hands it back. Once the focus change under
// way is over, the field takes both again, so that typing goes on in it and
// leaving it again asks again. Every field a check keeps comes back here.
// The click that took the focus away (see `detenerClic`) does nothing.
void volverAlCampo(QWidget *campo);
// A check refused leaving `campo` while the focus moved on: the mouse press
// that moved it, and its release, on their way to a control of the field's
// window, are not delivered, so the control does not act on what the field
// was refused with ("Guardar" storing it, a switch turning on its release, a
// list moving to another record, or saying a second time what is wrong). A
// focus change with no press under way (Tab, the program) swallows nothing.
void detenerClic(QWidget *campo);
// The same for a refusal that keeps no field (a save's check): the window
// gets its activation back, its focus where it was.
void volverALaVentana(QWidget *ventana);

} // namespace ui
