#pragma once

#include "data/Bd.h"
#include "structures/Campo.h"

#include <QVector>

namespace structures
{

// Reading document structures from the main store.

// Every structure, active ones first, each group by title. A NULL title
// reads as empty and a NULL `Activo` as inactive.
struct ListaLeida {
    bool ok = false;
    QVector<EstructuraFila> filas;
    data::ErrorBd error;
};
ListaLeida leerListaEstructuras(const QString &cadena);
// The SQL text of that reading (the shape, values bound).
QString sqlListaEstructuras();

// The entries of `lista` that a search text keeps, in order: all for a blank
// text; a numeric text is looked for in the internal name, any other in the
// title, ignoring letter case but not accents.
QVector<int> filtrarEstructuras(const QVector<EstructuraFila> &lista, const QString &texto);

// One structure by its internal name.
struct EstructuraLeida {
    bool ok = false;
    bool encontrada = false;
    EstructuraFila fila;
    data::ErrorBd error;
};
EstructuraLeida leerEstructura(const QString &cadena, const QString &documento);
QString sqlEstructura();

// The field rows of a structure in `Orden`, each row's objINDX its row
// number. A row that cannot be read stops the reading: `filas` keeps the rows
// before it, `completo` is false and `error` says which row and why.
struct CamposLeidos {
    bool completo = false;
    QVector<CampoRegistro> filas;
    data::ErrorBd error;
};
CamposLeidos leerCamposEstructura(const QString &cadena, const QString &documento);
QString sqlCamposEstructura();

} // namespace structures
