/*
 * Looks up diagnoses in the CIE10 table by code or by description, picking the column from the
 * text's last character and binding the text as a LIKE pattern.
 */
#include "documents/BusquedaCIE10.h"

namespace documents
{
namespace BusquedaCIE10
{

QString columna(const QString &texto)
{
    const QString t = texto.trimmed();
    // "J45" looks in Codigo and "asma" in Descripcion; the empty check must come first because
    // back() needs a character.
    return !t.isEmpty() && t.back().isDigit() ? QStringLiteral("Codigo")
                                              : QStringLiteral("Descripcion");
}

QString sql(const QString &columna)
{
    // Only our two column names ever reach the statement; the text is bound.
    const QLatin1String nombre(columna == QLatin1String("Codigo") ? "Codigo" : "Descripcion");
    return QStringLiteral("SELECT * FROM CIE10 WHERE %1 LIKE ? ESCAPE '\\' ORDER BY Descripcion")
        .arg(nombre);
}

QString patron(const QString &texto)
{
    return '%' + data::Bd::escaparLike(texto) + '%';
}

data::ResultadoBd buscar(const QString &cadena, const QString &texto)
{
    // Trimmed once, so the column and the pattern are derived from the same text.
    const QString t = texto.trimmed();
    return data::Bd::consultar(cadena, sql(columna(t)), {patron(t)});
}

bool hayDatos(const QString &cadena)
{
    const data::ResultadoBd r = data::Bd::consultar(cadena, "SELECT COUNT(*) FROM CIE10");
    // A failed query and a count of 0 both give false.
    return r.ok && !r.vacio() && r.filas.first().value(0).toLongLong() > 0;
}

QString textoDiagnostico(const QString &descripcion, const QString &codigo)
{
    return descripcion + " (" + codigo + ")";
}

} // namespace BusquedaCIE10
} // namespace documents
