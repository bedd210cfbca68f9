#include "data/CuentaRetenida.h"

#include "data/Sesion.h"

namespace data
{

FilaRetenida filaCuenta(const QString &nombre, const QVariant &contrasenaLeida)
{
    return FilaRetenida(QStringLiteral("Usuarios"))
        .con(QStringLiteral("Nombre"), nombre)
        .con(QStringLiteral("Contraseña"), contrasenaLeida);
}

FilaRetenida cuentaSesion()
{
    const Sesion &s = sesion();
    return filaCuenta(s.ZUVGLvUsuarioNombre, s.contrasenaLeida);
}

} // namespace data
