#pragma once

#include <QString>

namespace admin
{

// What an account name may hold, and the form two names are told apart in,
// so that no account can pass for another (above all "Administrador") in the
// sign-in list.
namespace NombreCuenta
{

// Letters a to z with or without accents (ñ included), digits, blanks, "."
// and "-". Letters of other alphabets, look-alikes from other parts of
// Unicode (fullwidth forms, the dotless i) and invisible characters are refused.
bool valido(const QString &nombre);

// The message of a name `valido` refuses.
QString mensaje();

// The form the duplicate test compares: compatibility forms made plain,
// accents and invisible characters dropped, letter case folded, punctuation
// taken as a blank, blanks trimmed and run together.
QString plegar(const QString &nombre);

// Two names the duplicate test takes for the same account.
bool mismoNombre(const QString &a, const QString &b);

} // namespace NombreCuenta

} // namespace admin
