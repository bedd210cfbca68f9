#pragma once

#include "data/Bd.h"

#include <QString>

namespace documents
{

// The ICD-10 lookup's search on the reference store, without its window.
namespace BusquedaCIE10
{

// The column a search text looks in: "Codigo" when its last character (blanks
// at the ends aside) is a digit, "Descripcion" otherwise. Only these two.
QString columna(const QString &texto);
// The statement for a column: the text is one bound LIKE pattern.
QString sql(const QString &columna);
// The pattern for a text: anywhere in the column, '%', '_' and '\' literal.
QString patron(const QString &texto);
// Runs the search for the trimmed `texto` on store `cadena`, ordered by
// description.
data::ResultadoBd buscar(const QString &cadena, const QString &texto);
// True when the table holds at least one diagnosis; false when it is empty
// (the reference files were never imported) or cannot be read.
bool hayDatos(const QString &cadena);
// What is handed back for a row: "<description> (<code>)".
QString textoDiagnostico(const QString &descripcion, const QString &codigo);

} // namespace BusquedaCIE10
} // namespace documents
