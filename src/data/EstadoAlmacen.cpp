/*
 * Finds out whether a store can be used, upgrades it when its version is older, and words the
 * result for the user. The short comprobar() supplies the program's own steps and calls the long
 * one, which opens a connection, compares the stored version with the current one and returns by a
 * separate branch for each outcome. Stores that end up current also go through repararNombres(),
 * which adds to the message and the report but leaves `estado` as it was.
 */
#include "data/EstadoAlmacen.h"

#include "data/Bd.h"
#include "data/Esquema.h"
#include "data/PermisosConsultas.h"
#include "data/TextoArchivo.h"

namespace data
{
namespace Almacen
{

QString nombre(const FuenteDatos &f)
{
    // SQLite has no server, so its file is the name; for another driver an empty server is shown
    // as localhost.
    if (f.driver == "QSQLITE")
        return f.archivo;
    return QString("base de datos \"%1\" en %2")
        .arg(Texto::recortado(f.baseDatos),
             f.servidor.isEmpty() ? QString("localhost") : Texto::recortado(f.servidor));
}

QString textoSinPreparar(const QString &almacen)
{
    return QString("La base de datos de Clinara (%1) no está preparada: no tiene sus tablas. "
                   "Para prepararla ejecute ./run.sh en la carpeta de Clinara, o "
                   "clinara --inicializar.")
        .arg(almacen);
}

QString textoMasNuevo(const QString &almacen, int version, int versionActual)
{
    return QString("La base de datos de Clinara (%1) es de la versión %2, creada o actualizada "
                   "por un Clinara más nuevo; este programa conoce hasta la versión %3. Use la "
                   "versión más nueva del programa. No se cambió nada.")
        .arg(almacen)
        .arg(version)
        .arg(versionActual);
}

QString textoFallaActualizacion(const QString &almacen, int version, int versionActual,
                                const QString &causa)
{
    // `versionActual` is the version aimed at and `version` the one the store was left on. The
    // text mentions the target first, so the arg() calls take them in the opposite order to the
    // parameters.
    return QString("No se pudo actualizar la base de datos de Clinara (%1) a la versión %2: %3 "
                   "La base de datos quedó en la versión %4.")
        .arg(almacen)
        .arg(versionActual)
        .arg(Texto::oracion(causa))
        .arg(version);
}

QString textoActualizado(int versionAnterior, int version)
{
    return QString("La base de datos de Clinara se actualizó de la versión %1 a la %2.")
        .arg(versionAnterior)
        .arg(version);
}

QString textoFallaReparacion(const QString &almacen, const QString &causa)
{
    return QString("No se pudieron dar los nombres que halla una consulta a las tablas de "
                   "documentos que hizo un Clinara anterior en la base de datos (%1): %2 Clinara "
                   "sigue y lo intentará al abrirse otra vez; cierre el Clinara anterior en todos "
                   "los equipos.")
        .arg(almacen, Texto::oracion(causa));
}

EstadoAlmacen comprobar(const QString &cadena)
{
    QStringList informe;
    // The steps write into `informe` while they run, through the pointer given here, so the list
    // has to outlive the call.
    EstadoAlmacen e = comprobar(cadena, Esquema::pasosPrincipales({}, &informe), Esquema::kVersion);
    // The step's report stands once its version is committed.
    if (e.version >= Esquema::kVersionNombresPlegados)
        e.informe = informe + e.informe;
    return e;
}

namespace
{

// The repair of the structures' names, on a store that has `versionActual`.
void repararNombres(Conexion &c, int versionActual, EstadoAlmacen &e)
{
    if (versionActual < Esquema::kVersionNombresPlegados)
        return;
    const Esquema::ReparacionNombres r = Esquema::repararNombres(c);
    // Taken before the result is looked at, so the lines are kept when the repair fails as well.
    e.informe << r.informe;
    if (r.ok)
        return;
    const QString texto = textoFallaReparacion(nombre(c.fuente()), r.error);
    e.fallaReparacion = texto;
    // After an upgrade `mensaje` already has a text and needs the space; in a store found current
    // it is empty.
    e.mensaje += (e.mensaje.isEmpty() ? QString() : QStringLiteral(" ")) + texto;
}

} // namespace

EstadoAlmacen comprobar(const QString &cadena, const QVector<Esquema::PasoActualizacion> &pasos,
                        int versionActual)
{
    // Starts as SinConexion with both versions 0, which is what the caller gets when the
    // connection does not open.
    EstadoAlmacen e;
    // A store that cannot be reached (a missing file, a server that is down)
    // is the sign-in's to report: its panel also offers a backup copy.
    Conexion c(cadena);
    if (!c.abierta())
        return e;
    const QString almacen = nombre(c.fuente());
    e.versionGuardada = e.version = Esquema::versionGuardada(c);
    if (e.versionGuardada == 0) {
        e.estado = EstadoAlmacen::Estado::SinPreparar;
        e.mensaje = textoSinPreparar(almacen);
        return e;
    }
    // Returns without the repair, so nothing is written to a store of a newer version.
    if (e.versionGuardada > versionActual) {
        e.estado = EstadoAlmacen::Estado::MasNuevo;
        e.mensaje = textoMasNuevo(almacen, e.versionGuardada, versionActual);
        return e;
    }
    if (e.versionGuardada == versionActual) {
        e.estado = EstadoAlmacen::Estado::Listo;
        repararNombres(c, versionActual, e);
        return e;
    }
    const Esquema::ResultadoActualizacion r = Esquema::actualizar(c, pasos, versionActual);
    // Copied before `ok` is checked, because a failed upgrade also reports the version it left,
    // and the message needs it.
    e.version = r.versionFinal;
    if (!r.ok) {
        e.estado = EstadoAlmacen::Estado::FallaActualizacion;
        e.mensaje = textoFallaActualizacion(almacen, r.versionFinal, versionActual, r.error);
        return e;
    }
    // Every step made meanwhile by another computer: current, as if it had
    // been so when opened; that computer reports the upgrade.
    if (r.versionPropiaDesde == 0) {
        e.estado = EstadoAlmacen::Estado::Listo;
        repararNombres(c, versionActual, e);
        return e;
    }
    e.estado = EstadoAlmacen::Estado::Actualizado;
    // Tells the version this program's own steps started from, which can be later than
    // `versionGuardada` if another computer made the first ones.
    e.mensaje = textoActualizado(r.versionPropiaDesde, e.version);
    // An upgrade may have made Usuarios again, which the default privileges
    // give whole to the account for queries.
    const QString rol = c.fuente().usuarioConsultas;
    if (c.fuente().driver == "QPSQL" && !rol.isEmpty()) {
        QString motivo;
        // The order matters: && stops at the first failure, so the commit is tried only once the
        // limit is in place. This transaction is apart from the upgrade, so its failure adds a
        // warning and `estado` stays Actualizado.
        const bool limitado = c.iniciarTransaccion() &&
                              PermisosConsultas::limitarUsuarios(c, rol, &motivo) && c.confirmar();
        if (!limitado) {
            c.deshacer();
            e.mensaje +=
                QString(" No se pudo quitar al usuario de consultas \"%1\" la lectura de "
                        "las contraseñas (%2): ejecute clinara --inicializar.")
                    .arg(Texto::recortado(rol), motivo.isEmpty() ? c.error().descripcion : motivo);
        }
    }
    // Comes after the transaction above has ended, and its failure text is added after any warning
    // already there.
    repararNombres(c, versionActual, e);
    return e;
}

} // namespace Almacen
} // namespace data
