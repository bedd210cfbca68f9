/*
 * Builds and runs the SQL that finds one stored row again by the column values it was read with.
 * con() and escrita() maintain an ordered list of columns, and condicion() turns it into the WHERE
 * clause that the writes and reads here share. Writes end in escribir(), which demands exactly one
 * affected row; reads end in seleccionar(). Values are bound by position, so they must be gathered
 * in the order their "?" marks stand in the statement.
 */
#include "data/FilaRetenida.h"

#include "data/Errores.h"

#include <QSqlRecord>
#include <QStringList>

namespace data
{

namespace
{

// Both stores take a column's name in any letter case, and a server gives
// the names of what it read in small letters.
bool mismaColumna(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool vacio(const QVariant &v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// Values are compared as text, so the number 5 equals the text "5", while letters must also match
// in case.
bool iguales(const QVariant &leido, const QVariant &guardado)
{
    if (vacio(leido) || vacio(guardado))
        return vacio(leido) && vacio(guardado);
    return leido.toString() == guardado.toString();
}

// `ok` is left as a new ResultadoBd has it; escribir() depends on that being false to undo the
// write.
ResultadoBd otroRegistro(const QString &sql, int filas)
{
    ResultadoBd r;
    r.error.numero = Errores::kSinRegistroActual;
    r.error.descripcion = filas == 0 ? QStringLiteral("No se encontró el registro: puede que otro "
                                                      "usuario lo haya modificado o eliminado.")
                                     : QStringLiteral("La sentencia alcanzó %1 registros en lugar "
                                                      "de uno.")
                                           .arg(filas);
    r.error.fuente = QStringLiteral("Clinara");
    r.error.detalle = sql;
    return r;
}

} // namespace

FilaRetenida &FilaRetenida::con(const QString &columna, const QVariant &valorLeido)
{
    for (auto &c : m_columnas) {
        // A repeated column is replaced where it stands, so the condition does not name it twice
        // and the order operator== compares by is kept.
        if (mismaColumna(c.first, columna)) {
            c.second = valorLeido;
            return *this;
        }
    }
    m_columnas.append({columna, valorLeido});
    return *this;
}

// Needed after a write that changed a held column: condicion() would otherwise go on asking for
// the old value, and the next save would reach 0 rows.
FilaRetenida &FilaRetenida::escrita(const QString &columna, const QVariant &valorEscrito)
{
    for (auto &c : m_columnas)
        if (mismaColumna(c.first, columna))
            c.second = valorEscrito;
    return *this;
}

QStringList FilaRetenida::columnas() const
{
    QStringList r;
    for (const auto &c : m_columnas)
        r << c.first;
    return r;
}

QVariant FilaRetenida::valor(const QString &columna) const
{
    for (const auto &c : m_columnas)
        if (mismaColumna(c.first, columna))
            return c.second;
    return QVariant();
}

// Columns are paired by position: the same ones added in another order make the rows unequal.
bool FilaRetenida::operator==(const FilaRetenida &otra) const
{
    if (m_tabla != otra.m_tabla || m_columnas.size() != otra.m_columnas.size())
        return false;
    for (int i = 0; i < m_columnas.size(); ++i)
        if (!mismaColumna(m_columnas.at(i).first, otra.m_columnas.at(i).first) ||
            !iguales(m_columnas.at(i).second, otra.m_columnas.at(i).second))
            return false;
    return true;
}

bool FilaRetenida::es(const QSqlRecord &fila) const
{
    if (m_columnas.isEmpty())
        return false;
    for (const auto &c : m_columnas) {
        // The index is tested first because value() gives an invalid QVariant for an absent
        // column, which would pass as equal to a held NULL.
        if (fila.indexOf(c.first) < 0 || !iguales(c.second, fila.value(c.first)))
            return false;
    }
    return true;
}

QString FilaRetenida::condicion(QVariantList &valores) const
{
    if (m_columnas.isEmpty())
        return QStringLiteral("1 = 0");
    QStringList partes;
    // With Id 7 and an empty text in Nombre this gives "Id = ? AND (Nombre IS NULL OR Nombre =
    // '')" and appends just the 7, as only the last branch writes a "?".
    for (const auto &c : m_columnas) {
        if (vacio(c.second) && c.second.typeId() == QMetaType::QString) {
            // A text shown empty may be stored either way.
            partes << QStringLiteral("(%1 IS NULL OR %1 = '')").arg(c.first);
        } else if (c.second.isNull()) {
            // An empty value that is not text asks for NULL alone, since PostgreSQL rejects '' as
            // a number or a date.
            partes << c.first + QStringLiteral(" IS NULL");
        } else {
            partes << c.first + QStringLiteral(" = ?");
            valores << c.second;
        }
    }
    return partes.join(QStringLiteral(" AND "));
}

ResultadoBd FilaRetenida::escribir(Conexion &c, const QString &sql, QVariantList valores) const
{
    // A statement that reached more than the held row is taken back: by the
    // caller's transaction, or by one of its own.
    const bool propia = !c.enTransaccion();
    if (propia && !c.iniciarTransaccion()) {
        ResultadoBd r;
        r.error = c.error();
        return r;
    }
    ResultadoBd r = c.ejecutar(sql, valores);
    // The count is checked before the commit: a statement that reached 2 rows becomes a failure
    // while it can still be undone.
    if (r.ok && r.filasAfectadas != 1)
        r = otroRegistro(sql, r.filasAfectadas);
    if (!propia)
        return r;
    if (!r.ok) {
        c.deshacer();
    } else if (!c.confirmar()) {
        r.ok = false;
        // The commit's error is copied before deshacer() uses the connection again.
        r.error = c.error();
        c.deshacer();
    }
    return r;
}

ResultadoBd FilaRetenida::actualizar(Conexion &c, const QString &asignaciones,
                                     const QVariantList &valores, const QString &ademas,
                                     const QVariantList &valoresAdemas) const
{
    // The order follows the statement: with "x" to assign, a held key 7 and an extra value 3, the
    // list ends as "x", 7, 3.
    QVariantList todos = valores;
    QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE ").arg(m_tabla, asignaciones) + condicion(todos);
    if (!ademas.isEmpty()) {
        // The parentheses keep an OR inside `ademas` from letting in rows that fail the held row's
        // condition, as AND binds tighter.
        sql += QStringLiteral(" AND (") + ademas + QLatin1Char(')');
        todos << valoresAdemas;
    }
    return escribir(c, sql, todos);
}

ResultadoBd FilaRetenida::eliminar(Conexion &c, const QString &ademas,
                                   const QVariantList &valoresAdemas) const
{
    QVariantList todos;
    QString sql = QStringLiteral("DELETE FROM %1 WHERE ").arg(m_tabla) + condicion(todos);
    if (!ademas.isEmpty()) {
        sql += QStringLiteral(" AND (") + ademas + QLatin1Char(')');
        todos << valoresAdemas;
    }
    return escribir(c, sql, todos);
}

namespace
{

// The connection is local to this call, so the step cannot join a transaction the caller has open
// elsewhere.
template <class Paso> ResultadoBd enConexion(const QString &cadena, Paso paso)
{
    Conexion c(cadena);
    if (!c.abierta()) {
        ResultadoBd r;
        r.error = c.error();
        return r;
    }
    return paso(c);
}

} // namespace

ResultadoBd FilaRetenida::actualizar(const QString &cadena, const QString &asignaciones,
                                     const QVariantList &valores, const QString &ademas,
                                     const QVariantList &valoresAdemas) const
{
    return enConexion(cadena, [&](Conexion &c) {
        return actualizar(c, asignaciones, valores, ademas, valoresAdemas);
    });
}

ResultadoBd FilaRetenida::eliminar(const QString &cadena, const QString &ademas,
                                   const QVariantList &valoresAdemas) const
{
    return enConexion(cadena, [&](Conexion &c) { return eliminar(c, ademas, valoresAdemas); });
}

ResultadoBd FilaRetenida::seleccionar(Conexion &c, const QString &columnas,
                                      const QString &bloqueo) const
{
    QVariantList valores;
    QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(columnas, m_tabla) + condicion(valores);
    // SQLite's writing transaction already holds the whole store.
    if (!c.esSqlite())
        sql += bloqueo;
    return c.consultar(sql, valores);
}

ResultadoBd FilaRetenida::leer(Conexion &c, const QString &columnas, bool reservar) const
{
    return seleccionar(c, columnas, reservar ? QStringLiteral(" FOR SHARE") : QString());
}

ResultadoBd FilaRetenida::comprobar(Conexion &c) const
{
    // Taken for writing at once: two workstations that both read it first
    // and then wrote would wait on each other for ever.
    const QString columna = m_columnas.isEmpty() ? QStringLiteral("1") : m_columnas.first().first;
    ResultadoBd r = seleccionar(c, columna, QStringLiteral(" FOR UPDATE"));
    // A SELECT that failed keeps its own error and is not reported as a missing row. This only
    // tells no row from some; escribir() is where the count must be one.
    if (r.ok && r.vacio())
        return otroRegistro(QStringLiteral("SELECT %1 FROM %2 WHERE ...").arg(columna, m_tabla), 0);
    return r;
}

} // namespace data
