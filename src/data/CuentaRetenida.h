#pragma once

#include "data/FilaRetenida.h"

#include <QString>

class QSqlRecord;

namespace data
{

// An account's row as read, held by its name and its `Identidad`: a
// preference, a right or the password changed for it elsewhere leaves it the
// same account; renamed, it is gone, and one given its old name is another.
// Entries, prescriptions and designs name their author by the account's
// name, so a rename is a change of identity too.
//
// Every account has an identity, whoever inserts it: the store gives one to
// an account inserted without it (Esquema::identidadDeCuentas()). A backup
// copy made before accounts had one is read without it, and held by its name
// alone: nobody writes such a copy.
FilaRetenida filaCuenta(const QSqlRecord &leida);

// A new account's `Identidad`: random, never reused, never changed.
QString nuevaIdentidadCuenta();

// The signed-in account as the working-data loader read it
// (`Sesion::cuentaLeida`), held as filaCuenta() holds it; by its name alone
// when its row was never read (a session made by hand).
FilaRetenida cuentaSesion();

// `columnas` (a program-made list) and the `Identidad` of the account
// `cuenta` holds, on the store `cadena`: the row as filaCuenta() then holds
// it, empty when it is gone. A copy made before accounts had an identity,
// read as it was made, is read without it.
ResultadoBd leerCuenta(const QString &cadena, const FilaRetenida &cuenta, const QString &columnas);

// The account stored under `nombre`, read on `c` with the columns the
// session holds of its own account. Inside the transaction that has just
// written the signed-in account's row, it is what the session holds once that
// transaction is committed.
ResultadoBd releerCuentaSesion(Conexion &c, const QString &nombre);

} // namespace data
