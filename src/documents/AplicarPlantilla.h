#pragma once

#include "structures/TiposCampo.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace documents
{

class PaginaCampos;

using LectorFecha = structures::LectorFecha;

// Fills the page from a template's lines (line 1, the structure's name, is
// skipped): a "[field]" line names the first field of that name in element
// order, the next line is its value ("¶" removed), put in by the field's
// kind. A line that names no field is not followed by a value: the next line
// is read as a field line again. Reading goes on past a problem; up to three
// problems go to `registrar` one by one, more as one line with their count,
// and a quoted value is cut to 200 characters.
// Puts `valor` into the field of title `i` by the field's kind: texts as
// they are ("{ENTER}" a line break in a long text), numbers as values shown
// in the field's format, yes/no ticked by "SI" or "1", dates through
// `leerFecha`. Kinds that keep no value take nothing. False, with `problema`
// saying why, for a value its kind cannot take (still shown as it is), a
// text longer than structures::kLargoTextoMaximo (not put in) or a missing
// control.
// `deMas`, when given, tells whether the value was left out for its length;
// `sinLugar` whether the field keeps nothing of a value that is not empty (a
// kind that keeps no value, a yes/no given a text). `origen` says who wrote the
// line, and so how its number reads (structures::OrigenLinea).
bool ponerValorCampo(PaginaCampos &pagina, int i, const QString &valor,
                     const LectorFecha &leerFecha, QString *problema, bool *deMas = nullptr,
                     bool *sinLugar = nullptr,
                     structures::OrigenLinea origen = structures::OrigenLinea::Plantilla);

// The fields whose value was left out for its length (ponerValorCampo's
// `deMas`), in the template's order, each once.
QStringList aplicarPlantilla(PaginaCampos &pagina, const QStringList &lineas,
                             const std::function<void(const QString &)> &registrarUno);

} // namespace documents
