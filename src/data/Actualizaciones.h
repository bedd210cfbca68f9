#pragma once

#include "data/Avance.h"

#include <QString>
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

// The main store's steps, oldest first: step i takes version i + 1 to i + 2
// and the last one reaches kVersion. A long step tells `avance` what it is
// doing.
QVector<PasoActualizacion> pasosPrincipales(const Avance &avance = {});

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
