#include "data/CuentaRetenida.h"

#include "data/Sesion.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QStringList>
#include <QUuid>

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

QString nuevaIdentidadCuenta()
{
    // 122 random bits from the system's generator.
    return QUuid::createUuid().toString(QUuid::Id128);
}

FilaRetenida cuentaSesion()
{
    const Sesion &s = sesion();
    const QString usuarios = QStringLiteral("Usuarios");
    // A session whose account's row was never read (one made by hand) holds
    // it by its name alone.
    if (s.cuentaLeida.isEmpty())
        return FilaRetenida(usuarios).con(QStringLiteral("Nombre"), s.ZUVGLvUsuarioNombre);
    const QString identidad = s.cuentaLeida.value(QStringLiteral("Identidad")).toString();
    if (identidad.isEmpty())
        return filaCuenta(s.cuentaLeida);
    return FilaRetenida(usuarios)
        .con(QStringLiteral("Nombre"), s.cuentaLeida.value(QStringLiteral("Nombre")))
        .con(QStringLiteral("Identidad"), identidad);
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
