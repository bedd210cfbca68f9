#pragma once

#include "data/FilaRetenida.h"

#include <QString>
#include <QVariant>

namespace data
{

// An account's row as read: its name and its stored password. Entries,
// prescriptions and designs name their author by the account's name, so the
// name alone cannot tell an account renamed elsewhere from a new one given
// its old name; the stored password (a hash with its own salt, never shown,
// logged or written anywhere by this) does. A password changed elsewhere is
// the account changed meanwhile. An account whose password was not read
// (an invalid `contrasenaLeida`) is held by its name alone.
FilaRetenida filaCuenta(const QString &nombre, const QVariant &contrasenaLeida);

// The signed-in account's row as the working-data loader read it, kept
// current by this program's own password changes.
FilaRetenida cuentaSesion();

} // namespace data
