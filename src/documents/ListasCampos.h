#pragma once

#include "data/Bd.h"
#include "data/DatosCampo.h"
#include "structures/AlmacenConsulta.h"
#include "structures/TiposCampo.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace documents
{

using structures::almacenPrincipal;
using structures::textoListaFilas;

// The rules of list and search fields that need no window.

inline const QString kErrorLista = QStringLiteral("ERR: No se logró obtener la lista");

// The one item of a list or search that could not be read, saying why
// (the store's own words, a limit reached): kErrorLista, ": " and the
// reason on one line, cut, with no ";" (which would part it into items).
// kErrorLista alone when there is no reason.
QString textoErrorLista(const QString &motivo);

// The sample configuration the design page gives a newly placed list from a
// query: it names no real table, so it never runs.
inline const QString &kMuestraListaBD = structures::kConfiguracionInicialListaBD;

// A list or search configuration (data/DatosCampo.h).
using data::DatosCampo::ConfiguracionLista;
using data::DatosCampo::leerConfiguracionLista;

// The items of a list text: every piece between ";" is one item, empty ones
// too; no item for "".
QStringList itemsLista(const QString &texto);

// Runs designer SQL: connection string, statement, typed value and the time
// it may take. The page uses the data layer's read-only runner.
using ConsultorLista = std::function<data::ResultadoBd(const QString &cadena, const QString &sql,
                                                       const QString &valor, int milisegundos)>;
ConsultorLista consultorSoloLectura();

} // namespace documents
