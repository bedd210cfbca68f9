#pragma once

#include <QString>

namespace data
{

// Account passwords are kept as Argon2id hashes of the trimmed, upper-cased
// password, so letter case still does not matter when signing in.
namespace Clave
{

QString normalizar(const QString &clave); // trimmed, upper case
QString hash(const QString &clave);       // "$argon2id$..." or "" on failure
bool esHash(const QString &guardada);

// Every road that sets a password takes 4 to 10 characters, counted on the
// trimmed text the hash is made of; nothing is cut to fit.
inline constexpr int kLargoMinimo = 4;
inline constexpr int kLargoMaximo = 10;
bool largoValido(const QString &clave);

enum class Verificacion { Falla, Correcta, CorrectaAntigua };
// Checks a typed password against the stored value. A legacy clear value is
// accepted (CorrectaAntigua) so the caller can replace it by its hash; NULL or
// empty stored values (blanks around a stored value do not count) match
// nothing, nor does an empty password.
Verificacion verificar(const QString &guardada, const QString &clave);

} // namespace Clave
} // namespace data
