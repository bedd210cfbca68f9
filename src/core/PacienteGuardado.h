#pragma once

#include "data/Bd.h"
#include "data/FilaRetenida.h"

#include <QString>

class QSqlRecord;

namespace core
{

// Which stored row a patient held by a window is. A window holds a patient by
// the history number and the name it read; another workstation may delete
// that row, rename it, give it another number, or delete it and give its
// number to another patient meanwhile. The held patient is still stored only
// while one row carries both: an entry, an attached file, a printed card or
// the current patient then goes to that row, never to whoever holds one of
// the two now. (A patient without a history number has it NULL or empty.)

// The held patient as a row of Pacientes: its number and its name as read.
// Every road that asks whether a patient is still the one it holds asks it.
data::FilaRetenida filaPaciente(const QString &noHistoria, const QString &nombre);

// Whether `fila`, a Pacientes row read by any road, is the held patient; the
// second form takes the row's number and name as read.
bool esPaciente(const QSqlRecord &fila, const QString &noHistoria, const QString &nombre);
bool esPaciente(const QString &noHistoriaFila, const QString &nombreFila, const QString &noHistoria,
                const QString &nombre);

// Reads the held patient's row on `c`: empty when it is no longer stored. A
// patient held without a name is held by its number alone.
// `reservar` keeps it (on a server) from being changed or deleted until the
// transaction of `c` ends, so that what is written under it meanwhile is
// written for that patient.
data::ResultadoBd leerPaciente(data::Conexion &c, const QString &noHistoria, const QString &nombre,
                               bool reservar = false);

// The same on a connection of its own: true when still stored, and true when
// the store does not answer (that is no sign that the patient is gone).
bool pacienteGuardado(const QString &cadena, const QString &noHistoria, const QString &nombre);

} // namespace core
