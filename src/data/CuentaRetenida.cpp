#include "data/CuentaRetenida.h"

#include "data/Sesion.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QStringList>

namespace data
{

FilaRetenida filaCuenta(const QSqlRecord &leida)
{
    FilaRetenida fila(QStringLiteral("Usuarios"));
    // A column read NULL was read too (a null value). Without its name the
    // account is no row at all, and a write over it touches nothing.
    if (leida.indexOf(QStringLiteral("Nombre")) < 0)
        return fila;
    for (int i = 0; i < leida.count(); ++i)
        fila.con(leida.fieldName(i), leida.value(i));
    return fila;
}

FilaRetenida cuentaSesion()
{
    const Sesion &s = sesion();
    // A session whose account's row was never read (one made by hand) holds
    // it by its name alone.
    if (s.cuentaLeida.isEmpty())
        return FilaRetenida(QStringLiteral("Usuarios"))
            .con(QStringLiteral("Nombre"), s.ZUVGLvUsuarioNombre);
    return filaCuenta(s.cuentaLeida);
}

ResultadoBd releerCuentaSesion(Conexion &c, const QString &nombre)
{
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
