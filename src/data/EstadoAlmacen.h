#pragma once

#include "data/Actualizaciones.h"
#include "data/Conexiones.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace data
{

// What the program finds in the main store when it starts, before the
// sign-in: set up and current, upgraded now, not set up, made by a newer
// program, or an upgrade that failed. Only the first two (and a store that
// cannot be reached, which the sign-in reports itself) let it go on.
struct EstadoAlmacen {
    enum class Estado {
        Listo,
        Actualizado,
        SinPreparar,
        MasNuevo,
        FallaActualizacion,
        SinConexion
    };
    Estado estado = Estado::SinConexion;
    int versionGuardada = 0; // as found
    int version = 0;         // after any upgrade
    // For the user, in Spanish; empty when SinConexion, and when Listo
    // unless the repair of the structures' names failed.
    QString mensaje;
    // For the error log, a line each: the names the upgrade or the repair
    // (Esquema::repararNombres) gave, the stored queries they rewrote or left
    // as they were.
    QStringList informe;
    // For the error log too: why a repair renamed nothing (it is no name
    // given, and the Administrador is not told it as one).
    QString fallaReparacion;

    bool permiteIniciar() const
    {
        return estado == Estado::Listo || estado == Estado::Actualizado ||
               estado == Estado::SinConexion;
    }
};

namespace Almacen
{

// Checks the store of `cadena` and upgrades it when it is of an older
// version; a store that has the current version then gets the repair of its
// structures' names (Esquema::repararNombres), whose failure lets the
// program start and is told in `mensaje` and `fallaReparacion`.
EstadoAlmacen comprobar(const QString &cadena);
// The same with the given steps and current version (tests); the repair only
// when that version has folded names.
EstadoAlmacen comprobar(const QString &cadena, const QVector<Esquema::PasoActualizacion> &pasos,
                        int versionActual);

// How messages name a store: its file, or its database and server (never its password).
QString nombre(const FuenteDatos &fuente);

// The texts of each case; `almacen` names the store (its file, or its
// database and server), never its password.
QString textoSinPreparar(const QString &almacen);
QString textoMasNuevo(const QString &almacen, int version, int versionActual);
QString textoFallaActualizacion(const QString &almacen, int version, int versionActual,
                                const QString &causa);
QString textoActualizado(int versionAnterior, int version);
QString textoFallaReparacion(const QString &almacen, const QString &causa);

} // namespace Almacen
} // namespace data
