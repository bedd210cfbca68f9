#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace documents
{

class PaginaCampos;

// Fills the page from a template's lines (line 1, the structure's name, is
// skipped): a "[field]" line names the first field of that name in element
// order, the next line is its value ("¶" removed), put in by the field's
// kind. A line that names no field is not followed by a value: the next line
// is read as a field line again. Reading goes on past a problem; up to three
// problems go to `registrar` one by one, more as one line with their count,
// and a quoted value is cut to 200 characters.
void aplicarPlantilla(PaginaCampos &pagina, const QStringList &lineas,
                      const std::function<void(const QString &)> &registrarUno);

} // namespace documents
