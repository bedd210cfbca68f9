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

// A number box's text as its whole value, on both pages: the number a person
// wrote (core::leerNumeroEscrito()) made whole by CLng, halves to the even
// neighbour ("12.5" is 12, "13.5" is 14, "1.500" 1500); an emptied box is 0.
// False for a text that is no number or lies outside the 32-bit range.
bool leerNumeroCaja(const QString &texto, qint32 *valor);

// Whether a number box takes a digit: with the digit in place, the whole part
// of the number (its sign and digits before the decimal mark, thousands marks
// left out) is no longer than the size allows, and the whole number either
// page keeps (halves to the even one) lies within the size's range: "37,5"
// fits a "Byte" box (38), "256" does not. A size word without a range sets
// neither rule; a text that does not read is let through as typed (the check
// before storing marks it).
bool numeroCabe(const QString &textoTrasTecla, const RangoTamano &tamano);
// Whether a number box takes a digit that turns `sinDigito` (the box's text,
// the selection the key replaces taken out) into `conDigito`: when the number
// fits (numeroCabe()), and also when the digit completes a group of thousands
// ("1.50" to "1.500" in a "Byte" box): refused, the text left would stand for
// a number a thousand times smaller than the one being written, and be stored
// so with no word; taken, the check before storing refuses it, saying why.
bool digitoTomado(const QString &sinDigito, const QString &conDigito, const RangoTamano &tamano);

// A number as a box holds it while the user types in it: plain digits, the
// decimal comma before any decimals, no grouping, no pattern ("1234", "-5",
// "0,5"); core::leerNumeroEscrito() reads it back as the same value.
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
