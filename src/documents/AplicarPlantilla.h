#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace documents
{

class PaginaCampos;

// A date typed in a template, read through the field's VB date pattern
// (d, dd, m, mm, mmm, mmmm, yy, yyyy and literals; day names are skipped),
// then as "dd/MM/yyyy". Invalid when neither reads it or the date does not
// exist (31/02/2026).
QDate leerFechaPlantilla(const QString &texto, const QString &formato);

// Fills the page from a template's lines (line 1, the structure's name, is
// skipped): a "[field]" line names the first field of that name in element
// order, the next line is its value ("¶" removed), put in by the field's
// kind. A line that names no field is not followed by a value: the next line
// is read as a field line again. Problems go to `registrar` and reading goes on.
void aplicarPlantilla(PaginaCampos &pagina, const QStringList &lineas,
                      const std::function<void(const QString &)> &registrar);

} // namespace documents
