#include "core/InicioSesion.h"

#include "data/Clave.h"
#include "data/Conexiones.h"
#include "data/CuentaRetenida.h"

namespace core
{
namespace InicioSesion
{

namespace
{
bool booleano(const QVariant &v, bool siNulo)
{
    return v.isNull() ? siNulo : v.toBool();
}
} // namespace

ListaCuentas listarCuentas(const QString &cadena)
{
    ListaCuentas r;
    r.sql = QString("SELECT %1, Nombre, Activo FROM Usuarios WHERE %1 = ? ORDER BY Nombre")
                .arg(kColumnaAcceso);
    const data::ResultadoBd q = data::Bd::consultar(cadena, r.sql, {true});
    if (!q.ok) {
        r.error = q.error;
        return r;
    }
    for (const QSqlRecord &fila : q.filas) {
        const QString nombre = fila.value("Nombre").toString();
        if (nombre == kAdministrador) {
            r.administradorExiste = true;
            continue;
        }
        r.cuentas.append({nombre, booleano(fila.value("Activo"), true)});
    }
    r.ok = true;
    return r;
}

Comprobacion comprobar(const QString &cadena, int modo, bool automatico, const QString &nombre,
                       const QString &contrasena)
{
    Comprobacion r;
    const QString cuenta = modo == Administrador ? QString(kAdministrador) : nombre;
    const data::ResultadoBd q = data::leerCuenta(
        cadena,
        data::FilaRetenida(QStringLiteral("Usuarios")).con(QStringLiteral("Nombre"), cuenta),
        QStringLiteral("Nombre, Contraseña, Activo, AccesoMV, AccesoKX, AccesoTD"));
    if (!q.ok) {
        r.error = q.error;
        return r;
    }
    if (q.vacio()) {
        r.estado = Estado::SinCuenta;
        return r;
    }
    r.nombre = q.valor(0, "Nombre").toString();
    // Checked with its access to this program: taken away meanwhile, the
    // account signs in no more, on no road.
    r.cuenta = data::filaCuenta(q.filas.first()).con(kColumnaAcceso, q.valor(0, kColumnaAcceso));
    if (!booleano(q.valor(0, kColumnaAcceso), false)) {
        // Listed while it had it, it is no longer one of the list.
        r.estado = automatico ? Estado::SinAcceso : Estado::SinCuenta;
        return r;
    }

    const QVariant guardada = q.valor(0, "Contraseña");
    const bool activo = booleano(q.valor(0, "Activo"), true);
    if (guardada.isNull() || guardada.toString().isEmpty()) {
        // Only an inactive account that never had a password signs in with
        // its own name, and then has to choose one.
        const bool propioNombre =
            !activo && data::Clave::normalizar(contrasena) == data::Clave::normalizar(r.nombre) &&
            !contrasena.trimmed().isEmpty();
        r.estado = propioNombre ? Estado::FijarContrasena : Estado::Diferente;
        return r;
    }
    switch (data::Clave::verificar(guardada.toString(), contrasena)) {
    case data::Clave::Verificacion::Falla:
        r.estado = Estado::Diferente;
        return r;
    case data::Clave::Verificacion::CorrectaAntigua:
        if (!data::Conexiones::esRespaldo(cadena)) {
            const QString hash = data::Clave::hash(contrasena);
            // Only over the row just read, the clear password checked in it:
            // one set meanwhile elsewhere stays.
            data::Conexion c(cadena);
            if (!hash.isEmpty() && c.abierta() &&
                data::FilaRetenida(r.cuenta)
                    .con(QStringLiteral("Contraseña"), guardada)
                    .actualizar(c, QStringLiteral("Contraseña = ?"), {hash})
                    .ok)
                r.cuenta.escrita(QStringLiteral("Contraseña"), hash);
        }
        break;
    case data::Clave::Verificacion::Correcta:
        break;
    }
    r.estado = Estado::Correcta;
    r.renovar = !activo && r.nombre != QLatin1String(kAdministrador);
    return r;
}

Frase leerFrase(const QString &cadena, const QString &nombre)
{
    Frase r;
    r.sql = "SELECT Frase FROM Usuarios WHERE Nombre = ?";
    const data::ResultadoBd q = data::Bd::consultar(cadena, r.sql, {nombre});
    if (!q.ok) {
        r.error = q.error;
        return r;
    }
    r.ok = true;
    r.encontrada = !q.vacio();
    if (r.encontrada)
        r.texto = q.valor(0, "Frase").toString();
    return r;
}

} // namespace InicioSesion
} // namespace core
