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

// The signed-in account's row as the working-data loader read it
// (`Sesion::cuentaLeida`), kept current by this program's own writes of it;
// by its name alone when none was read.
FilaRetenida cuentaSesion();

// The account stored under `nombre`, read on `c` with the columns the
// session holds of its own account. Inside the transaction that has just
// written the signed-in account's row, it is what the session holds once that
// transaction is committed.
ResultadoBd releerCuentaSesion(Conexion &c, const QString &nombre);

} // namespace data
