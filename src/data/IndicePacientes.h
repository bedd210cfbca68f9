#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace data
{

class Conexion;

// The patient search index of an SQLite main store: `PacientesPlegados` holds
// each patient's folded name beside the columns the search lists, ordered by
// (Plegado, Nombre) as the result list is, and `PacientesBusqueda` is a
// trigram index over its folded names and identification numbers. Triggers
// on Pacientes keep both in step. PostgreSQL stores get a trigram index and
// an ordered index over the folded name instead, when pg_trgm is there.
namespace IndicePacientes
{

// Ids of PacientesPlegados up to this one follow the order of the search
// list (folded name, then name); a patient that found no place in that order
// has a higher one. Built kPasoId apart.
inline constexpr qint64 kIdUltimoOrdenado = Q_INT64_C(4611686018427387904); // 2^62
inline constexpr qint64 kPasoId = Q_INT64_C(4294967296);                    // 2^32

// More patients than this take longer than a moment to index: the upgrade
// then runs only from the terminal (`clinara --inicializar`), which shows its
// progress, never silently at sign-in.
inline constexpr int kPacientesSinAvance = 150000;

// Where the terminal shows the progress of a long build; unset, a large
// store is not indexed (see kPacientesSinAvance).
using Avance = std::function<void(const QString &)>;
void establecerAvance(Avance avance);
bool hayAvance();

// Builds the index over the patients already stored, replacing the one an
// earlier version built on first search, inside the caller's transaction.
bool crear(Conexion &c, QString *error);

// Whether the store has the index the search uses.
bool existe(Conexion &c);

} // namespace IndicePacientes
} // namespace data
