/*
 * Ties a row of Usuarios to one account by Nombre and Identidad together. filaCuenta() builds that
 * hold from a record already read, and cuentaSesion() applies it to the session's own record.
 * leerCuenta() reads through such a hold, while releerCuentaSesion() looks the row up by name
 * alone.
 */
#include "data/CuentaRetenida.h"

#include "data/Conexiones.h"
#include "data/Sesion.h"

#include <QSqlRecord>
#include <QStringList>
#include <QUuid>

namespace data
{

FilaRetenida filaCuenta(const QSqlRecord &leida)
{
    FilaRetenida fila(QStringLiteral("Usuarios"));
    // Without its name the account is no row at all, and a write over it
    // touches nothing.
    for (const QString &columna : {QStringLiteral("Nombre"), QStringLiteral("Identidad")}) {
        // Nombre is taken first, so a record lacking only Identidad returns here already held by
        // its name.
        if (leida.indexOf(columna) < 0)
            return fila;
        fila.con(columna, leida.value(columna));
    }
    return fila;
}

QString nuevaIdentidadCuenta()
{
    // 122 random bits from the system's generator.
    return QUuid::createUuid().toString(QUuid::Id128);
}

FilaRetenida cuentaSesion()
{
    const Sesion &s = sesion();
    if (s.cuentaLeida.isEmpty())
        return FilaRetenida(QStringLiteral("Usuarios"))
            .con(QStringLiteral("Nombre"), s.ZUVGLvUsuarioNombre);
    return filaCuenta(s.cuentaLeida);
}

ResultadoBd leerCuenta(const QString &cadena, const FilaRetenida &cuenta, const QString &columnas)
{
    Conexion c(cadena);
    if (!c.abierta()) {
        ResultadoBd r;
        r.error = c.error();
        return r;
    }
    const ResultadoBd r = cuenta.leer(c, columnas + QStringLiteral(", Identidad"));
    // Only a failed read of a backup copy is tried again without Identidad; for any other store
    // the error goes back to the caller.
    if (r.ok || !Conexiones::esRespaldo(cadena))
        return r;
    return cuenta.leer(c, columnas);
}

ResultadoBd releerCuentaSesion(Conexion &c, const QString &nombre)
{
    // Asking for the session record's own fields, in their order, gives a row of the same shape as
    // the one held.
    const QSqlRecord &leida = sesion().cuentaLeida;
    QStringList columnas;
    for (int i = 0; i < leida.count(); ++i)
        columnas << leida.fieldName(i);
    if (columnas.isEmpty())
        columnas << QStringLiteral("Nombre");
    // The column names are the loader's own, never data.
    return c.consultar(QStringLiteral("SELECT %1 FROM Usuarios WHERE Nombre = ?")
                           .arg(columnas.join(QStringLiteral(", "))),
                       {nombre});
}

} // namespace data
