#pragma once

#include "ui/Plataforma.h"

#include <QString>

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

// ---- One refusal at a time ----------------------------------------------
//
// A check made on leaving a field may refuse it: it says why (or only marks
// it), and the field gets the focus back. While a check of a window runs (its
// message up included) or a refused field of it is being given the focus back,
// the focus moves because of that refusal, not because the user left a field:
// no other check on leaving of that window runs then. Every check on leaving
// goes through `juzgarAlSalir`, and every refused field comes back through
// `volverAlCampo`, `volverConMotivo` or `avisarYVolver`.

enum class Salida {
    SinJuicio, // not judged: the window lost its activation, a pop-up opened, or a refusal is under
               // way
    Aceptada,
    Rechazada,
};

// Whether a check made on leaving `campo` may run for its focus-out `evento`
// (nullptr: a focus-out its caller already knows to be the user's): not when
// the window lost its activation or a pop-up opened (the user comes back to
// the field), and not while a refusal is under way in `campo`'s window.
bool puedeJuzgar(const QWidget *campo, const QEvent *evento = nullptr);
// Whether a check on leaving runs, or a refused field is being given the
// focus back, in `campo`'s window now.
bool rechazoEnCurso(const QWidget *campo);
// Runs `acepta`, the check made on leaving `campo`, when puedeJuzgar() lets
// it; while it runs (with whatever message it shows) it is the window's one
// refusal under way.
Salida juzgarAlSalir(const QWidget *campo, const QEvent *evento,
                     const std::function<bool()> &acepta);

// A check refused leaving `campo` (a duplicate offer answered No or Esc, a
// value that breaks its rule) and said why itself: the message took the
// window's activation with it, and nothing hands it back. Once the focus
// change under way is over, the field takes both again, so that typing goes
// on in it and leaving it again asks again; until then the refusal is under
// way. The click that took the focus away (see `detenerClic`) does nothing.
void volverAlCampo(QWidget *campo);
// A check refused leaving `campo` without a word yet (the field settings'
// inputs and the prescription designer's places): once the focus change
// under way is over, the field takes the focus back, then `motivo` (when
// there is one) is told over its window, then the window and the field are
// taken back with its text selected, so that typing replaces it. The click
// that took the focus away does nothing; until it is over the refusal is
// under way.
void volverConMotivo(QLineEdit *campo, const QString &motivo, IconoMensaje icono);
// The same now, for a refusal that no focus change brought (a save's check, a
// stepper of another field): the field takes the focus, `motivo` is told, and
// the window and the field are taken back.
void avisarYVolver(QLineEdit *campo, const QString &motivo, IconoMensaje icono);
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
// A word that refuses nothing (a warning), due on leaving a field: `decir`
// runs once the user's action under way is over, so that a box shown then
// neither swallows the click that left the field (it acts first) nor takes
// the field gone to before it has the focus. With a mouse button down, after
// its release; else at the next turn of the event loop. Nothing once
// `contexto` is gone.
void decirTrasLaAccion(QObject *contexto, const std::function<void()> &decir);

} // namespace ui
