#pragma once

#include "data/FilaRetenida.h"

#include <QString>

class QSqlRecord;

namespace data
{

// An account's row as read: every column read of it (its name, its stored
// password, its rights and flags...). Entries, prescriptions and designs name
// their author by the account's name, and accounts stored by earlier versions
// may share a stored password (none, an empty one, the same one in the
// clear): neither tells an account renamed elsewhere from another given its
// old name. All that was read does, unless the two accounts are alike in
// every column read. Any of those columns changed elsewhere is the account
// changed meanwhile. The stored password is never shown, logged or written
// anywhere by this.
FilaRetenida filaCuenta(const QSqlRecord &leida);

// A new account's `Identidad`: random, never reused, never changed.
QString nuevaIdentidadCuenta();

// The signed-in account as the working-data loader read it
// (`Sesion::cuentaLeida`): its name and its `Identidad`. A preference or a
// right changed for it meanwhile on another workstation leaves it the same
// account; renamed, it is gone, and one given its old name is another. An
// account read without an identity (made by another program of the family)
// is held by every column read, as filaCuenta() holds it; by its name alone
// when none was read.
FilaRetenida cuentaSesion();

// The account stored under `nombre`, read on `c` with the columns the
// session holds of its own account. Inside the transaction that has just
// written the signed-in account's row, it is what the session holds once that
// transaction is committed.
ResultadoBd releerCuentaSesion(Conexion &c, const QString &nombre);

} // namespace data
