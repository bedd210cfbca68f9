#pragma once

#include "data/Avance.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace data
{

class Conexion;

namespace Esquema
{

// One numbered upgrade: takes a store of version `desde` to `desde + 1`.
// `aplicar` runs inside the step's transaction and says why it failed.
struct PasoActualizacion {
    int desde;
    const char *descripcion;
    std::function<bool(Conexion &c, QString *error)> aplicar;
};

// The version from which a server's structure tables, their columns and
// keys have the names a plain name in a query finds (Bd::nombreGuardado).
inline constexpr int kVersionNombresPlegados = 8;

// The main store's steps, oldest first: step i takes version i + 1 to i + 2
// and the last one reaches kVersion. A long step tells `avance` what it is
// doing. The step to kVersionNombresPlegados adds to `informe` what it did
// that the clinic must know, a line each (the names it gave, the stored
// queries it rewrote or left as they were), once its work is done: it
// stands once the store has that version.
QVector<PasoActualizacion> pasosPrincipales(const Avance &avance = {},
                                            QStringList *informe = nullptr);

// What the repair of a server's structure names did.
struct ReparacionNombres {
    bool ok = true;
    QStringList informe; // as the step's, when it renamed something
    QString error;       // why it renamed nothing
};

// On a server at kVersionNombresPlegados or later, a structure's table,
// column or key named quoted in its letter case (made by an earlier build
// still running after the upgrade) takes the name a plain name finds, as the
// step gave the others, and the stored queries follow. One query of the
// catalogue when there is none; otherwise one transaction that holds the
// version row first (two computers starting at once repair once) and waits
// for no table another program holds long: it renames nothing then, and the
// next start tries again. Nothing on SQLite.
ReparacionNombres repararNombres(Conexion &c);

struct ResultadoActualizacion {
    bool ok = false;
    int versionInicial = 0; // what the store had
    int versionFinal = 0;   // what it has now
    // Where the first step this run made itself began; 0 when another
    // computer made every step meanwhile (nothing to report as done here).
    int versionPropiaDesde = 0;
    QString error; // why the step after versionFinal failed
};

// Brings a store of version 1 or later up to `versionObjetivo`, one step at a
// time, each in its own transaction that also records the new version. A
// failed step is rolled back and ends the run: the store keeps the version the
// steps before it reached. A step that another computer finished meanwhile is
// not run twice.
ResultadoActualizacion actualizar(Conexion &c, const QVector<PasoActualizacion> &pasos,
                                  int versionObjetivo);

// The steps cover every version from 1 to `versionObjetivo` once, in order.
bool pasosCompletos(const QVector<PasoActualizacion> &pasos, int versionObjetivo);

} // namespace Esquema
} // namespace data
