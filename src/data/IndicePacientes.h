#pragma once

#include "data/Avance.h"

#include <QString>
#include <QtGlobal>

namespace data
{

class Conexion;

// The patient search index of an SQLite main store: `PacientesPlegados` holds
// each patient's folded name beside the columns the search lists, ordered by
// (Plegado, Nombre) as the result list is, and `PacientesBusqueda` is a
// trigram index over its folded names and identification numbers, with
// `PacientesPiezas` for the parts too short for trigrams. Triggers on
// Pacientes keep them in step. PostgreSQL stores get an ordered index over
// the folded name, an array index of its short pieces and, when pg_trgm is
// there, trigram indexes instead.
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

// Builds the index over the patients already stored, replacing the one an
// earlier version built on first search, inside the caller's transaction.
// A long build tells `avance` its steps; with no `avance` a large store is
// not indexed (see kPacientesSinAvance).
bool crear(Conexion &c, QString *error, const Avance &avance = {});

// Whether the store has the index the search uses.
bool existe(Conexion &c);

// The schema step that adds the index of short pieces (`PacientesPiezas` on
// SQLite, an array index over `zuv_piezas` on PostgreSQL) to a store whose
// trigram index came without it; nothing when it is there.
bool agregarPiezas(Conexion &c, QString *error, const Avance &avance = {});

// The words of the short-piece index for a text: every character and every
// pair of neighbouring characters, once each, written as the hex digits of
// their UTF-8 bytes (the index's tokenizer takes only letters and digits)
// and separated by spaces. A search part of one or two characters is in a
// text exactly when its word (`pieza`) is among these.
QByteArray piezasCortas(const QString &texto);
QString pieza(const QString &parte);

} // namespace IndicePacientes
} // namespace data
