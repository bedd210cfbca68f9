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
// is read as a field line again. Problems go to `registrar` and reading goes on.
void aplicarPlantilla(PaginaCampos &pagina, const QStringList &lineas,
                      const std::function<void(const QString &)> &registrar);

} // namespace documents
