#include "data/CuentaRetenida.h"

#include "data/Sesion.h"

namespace data
{

FilaRetenida filaCuenta(const QString &nombre, const QVariant &contrasenaLeida)
{
    FilaRetenida fila(QStringLiteral("Usuarios"));
    fila.con(QStringLiteral("Nombre"), nombre);
    // A password stored NULL was read too (a null text); one never read
    // leaves the account held by its name alone.
    if (contrasenaLeida.isValid())
        fila.con(QStringLiteral("Contraseña"), contrasenaLeida);
    return fila;
}

FilaRetenida cuentaSesion()
{
    const Sesion &s = sesion();
    return filaCuenta(s.ZUVGLvUsuarioNombre, s.contrasenaLeida);
}

} // namespace data
