#include "core/PacienteGuardado.h"

#include <QSqlRecord>

namespace core
{

namespace
{

QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

bool esPaciente(const QString &noHistoriaFila, const QString &nombreFila, const QString &noHistoria,
                const QString &nombre)
{
    return noHistoriaFila == noHistoria && nombreFila == nombre;
}

bool esPaciente(const QSqlRecord &fila, const QString &noHistoria, const QString &nombre)
{
    return esPaciente(texto(fila.value(QStringLiteral("NoHistoria"))),
                      texto(fila.value(QStringLiteral("Nombre"))), noHistoria, nombre);
}

data::ResultadoBd leerPaciente(data::Conexion &c, const QString &noHistoria, const QString &nombre,
                               bool reservar)
{
    // Read by the name, which the store keeps unique; the number is compared
    // here, so that NULL and empty are one. A patient held without a name
    // (a caller that knows only the number) is held by its number alone.
    const bool porNumero = nombre.isEmpty();
    const QString sql =
        QStringLiteral("SELECT NoHistoria, Nombre FROM Pacientes WHERE ") +
        (porNumero ? QStringLiteral("NoHistoria = ?") : QStringLiteral("Nombre = ?")) +
        (reservar && !c.esSqlite() ? QStringLiteral(" FOR SHARE") : QString());
    data::ResultadoBd r = c.consultar(sql, {porNumero ? noHistoria : nombre});
    if (!r.ok) {
        r.error.detalle = sql + QStringLiteral(" [NoHistoria ") + noHistoria + QLatin1Char(']');
        return r;
    }
    QVector<QSqlRecord> suyas;
    for (const QSqlRecord &f : std::as_const(r.filas))
        if (porNumero || esPaciente(f, noHistoria, nombre))
            suyas << f;
    r.filas = suyas;
    return r;
}

bool pacienteGuardado(const QString &cadena, const QString &noHistoria, const QString &nombre)
{
    data::Conexion c(cadena);
    if (!c.abierta())
        return true;
    const data::ResultadoBd r = leerPaciente(c, noHistoria, nombre);
    return !r.ok || !r.vacio();
}

} // namespace core
