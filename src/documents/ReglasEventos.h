#pragma once

#include "ui/Colores.h"

#include <QString>

class QKeyEvent;

namespace documents
{

// The rules of the field events that need no window.

// Frame colours of a field: normal and while it (or its pop-up) has the focus.
inline constexpr int kColorMarcoNormal = ui::paleta::kGrisBorde;
inline constexpr int kColorMarcoFoco = ui::paleta::kGrisAzulado;

// The character code a key press gives a box ("KeyAscii"): the character for
// a printable key, 8 Backspace, 13 Enter, 27 Esc; 0 for a key that types
// nothing (F4, Delete, arrows, Tab, shortcuts such as Ctrl+V).
int teclaAscii(const QKeyEvent &evento);
// The key code of a released key ("KeyCode"): 48-57 top-row digits, 96-105
// keypad digits, 8 Backspace, 46 Delete; -1 for any key that counts for
// nothing here.
int codigoTecla(const QKeyEvent &evento);

// An editor number box's text as its whole value: '.' groups thousands and
// ',' marks decimals, as the regional conversion reads them ("1.234" is 1234),
// rounded half to even. Empty (blanks aside) is 0. False for a text that is no
// number or lies outside the 32-bit range.
bool leerNumeroCaja(const QString &texto, qint32 *valor);

// Whether a number box still shows its number whole after a digit: the text
// with the digit in place, read as the page reads it (`decimales`: the design
// page keeps typed decimals), formatted with `formato`, fits the box's
// `largoMaximo` characters. A text the page cannot read is shown as typed.
bool numeroCabe(const QString &textoTrasTecla, const QString &formato, int largoMaximo,
                bool decimales);

// One step of a stepped number from a spin button's Tag "<step>¶<limit>":
// false when the new value would pass the limit (the maximum going up, the
// minimum going down) or leave the 32-bit range; the step is refused whole.
bool pasoNumero(double valor, const QString &tagBoton, bool arriba, qint32 *nuevo);

// Height in twips of the pop-up list for `filas` items (0 counts as 1); a
// search always opens at most height.
int altoListaEmergente(int filas, bool busqueda);
inline constexpr int kAltoListaMaximo = 2190;
inline constexpr int kAltoFilaLista = 360;

// Page scrolling: the scroll distance of a page in a frame (twips), and the
// page's top for a scroll value read as a share of 100 of that distance.
int rangoDesplazamiento(int altoPagina, int altoMarco);
int arribaPagina(int valorBarra, int rango);

} // namespace documents
