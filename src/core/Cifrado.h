#pragma once

#include <QString>

namespace core
{

// Enciphers one remembered value (a name, a password, a backup path) into a
// one-line stored form: libsodium secretbox under a random key kept in the
// per-user folder (0600). Never fails towards its caller: an empty text, a
// missing or unreadable key, a damaged line or any other failure gives "".
QString funTextoCifrar(const QString &texto);
QString funTextoDescifrar(const QString &almacenado);
// The call form with a mode: 0 enciphers, any other mode deciphers.
QString funTextoCifrar(int modo, const QString &texto);

namespace Cifrado
{
// Path of this OS user's key file.
QString rutaClave();
} // namespace Cifrado

} // namespace core
