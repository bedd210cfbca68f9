#pragma once

#include "documents/ReglasCampos.h"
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

// A number box's text as a person here writes it: a "." after one to three
// digits (not starting with 0) or another such group, and followed by exactly
// three digits and then the end, the decimal comma or another such group,
// groups thousands ("1.500" is 1500, "1.234,00" is 1234); any other "." is
// the decimal point ("12.5", "0.500", "1234.567"), as is ","; the "$" and "%"
// of the offered formats are let be, a sign before the "$" too ("-$ 5").
// Empty (blanks aside) is 0. False for a text that is no number ("1.5,2",
// two decimal marks).
bool leerNumeroEscrito(const QString &texto, double *valor);
// The whole number a typed number stands for, on either page: the nearest,
// halves to the even neighbour (core::CLng). Beyond the 32-bit range it is
// left as it is: no column holds it, and the check before storing says so.
double numeroEntero(double valor);
// A number box's text as its whole value, on both pages: leerNumeroEscrito() made
// whole by CLng, halves to the even neighbour ("12.5" is 12, "13.5" is 14).
// False for a text that is no number or lies outside the 32-bit range.
bool leerNumeroCaja(const QString &texto, qint32 *valor);

// Whether a number box takes a digit: the text with the digit in place is no
// longer than its size lets one type, and, read as either page reads it (the
// whole number, halves to the even one), lies within the size's range (so
// "256" is refused in a "Byte" box). A size word without a range sets neither
// rule; a text that does not read is let through as typed (the check before
// storing marks it).
bool numeroCabe(const QString &textoTrasTecla, const RangoTamano &tamano);

// A number as a box holds it while the user types in it: plain digits, the
// decimal comma before any decimals, no grouping, no pattern ("1234", "-5",
// "0,5"); leerNumeroEscrito() reads it back as the same value.
QString textoEdicionNumero(double valor);

// One step of a stepped number from a spin button's Tag "<step>¶<limit>":
// false when the new value would pass the limit (the maximum going up, the
// minimum going down) or leave the 32-bit range; the step is refused whole.
bool pasoNumero(double valor, const QString &tagBoton, bool arriba, qint32 *nuevo);

// Height in twips of the pop-up list for `filas` items (0 counts as 1): its
// rows and the frame's edge, at most six rows; a search always opens at most
// height.
int altoListaEmergente(int filas, bool busqueda);
inline constexpr int kAltoListaMaximo = 2190;
inline constexpr int kAltoFilaLista = 360;
inline constexpr int kBordeListaEmergente = 15;

// Page scrolling: the scroll distance of a page in a frame (twips), and the
// page's top for a scroll value read as a share of 100 of that distance.
int rangoDesplazamiento(int altoPagina, int altoMarco);
int arribaPagina(int valorBarra, int rango);

} // namespace documents
