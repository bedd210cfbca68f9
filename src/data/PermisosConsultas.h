#pragma once

#include <QString>
#include <QStringList>

namespace data
{

class Conexion;

// What the account for designers' queries may do on a PostgreSQL server: read
// the clinic's tables but the accounts' passwords and hints, and nothing else.
namespace PermisosConsultas
{

// Reading of Usuarios limited to its columns but Contraseña and Frase. Run
// after anything that may have made the table again (an upgrade), since the
// default privileges give every new table to the account whole. Inside the
// caller's transaction, so that the account never reads the whole table.
bool limitarUsuarios(Conexion &c, const QString &rolConsultas, QString *error);

// Rights every account of the database holds by default (PUBLIC) that the
// account for queries must not have: the functions that signal other
// sessions, take advisory locks, change settings, handle large objects or
// run a statement given as text; temporary tables; creating in the schema.
// The program's own account uses none of them. Takes away what this account
// may take away and returns the statements still needed, for a database
// administrator ("" when nothing is left).
QStringList quitarDerechosPublicos(Conexion &c, const QString &rolConsultas);

// The rights above that the account still holds, by name ("" for none).
QStringList derechosSobrantes(Conexion &c, const QString &rolConsultas);

} // namespace PermisosConsultas
} // namespace data
