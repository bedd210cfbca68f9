#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

class QValidator;
class QObject;

namespace admin
{

// The payers' own rules, apart from their window.
namespace ReglasEntidades
{

// The product whose users must give an EPS code: the administrative sibling program.
inline constexpr const char *kProductoConEps = "Quorvanta ZUV-TD";
// Field 6 (the EPS or EAPB code) is required under product `producto`
// (compared exactly, letter case included).
bool epsRequerido(const QString &producto);

// An e-mail address passes when it is blank, or holds "@" with a "." somewhere after the first "@".
bool correoValido(const QString &texto);

// A payer's name holds no control or format character (Unicode Cc, Cf: tabs,
// zero-width spaces, direction marks), invisible in the lists it shows in.
bool nombreValido(const QString &texto);
inline constexpr const char *kNombreInvalido =
    "¡Upps lo siento!, el nombre tiene caracteres invisibles o de control que no se permiten";

// What fields 1, 4, 8 and 9 take: digits, "-" and ".". A pasted text with any
// other character is refused whole.
QValidator *validadorNumerico(QObject *padre);
// What the other fields take: control characters are dropped from what is typed or pasted.
QValidator *validadorTexto(QObject *padre);

// The value a field is stored as: trimmed, NULL when empty.
enum class Forma { Tal, Propio, Minusculas, Mayusculas };
QVariant valor(const QString &texto, Forma forma = Forma::Tal);

// The ten values of a payer as the INSERT and UPDATE bind them, from the
// texts of fields 1 to 10; `nuevo` upper-cases the EPS code, which an
// existing payer keeps as typed.
QVariantList valores(const QStringList &campos, bool nuevo);

// The INSERT, one placeholder per value, and the UPDATE's assignments in the
// same order (the payer shown, as read, says which row they go to).
QString sqlInsertar();
QString asignacionesActualizar();

} // namespace ReglasEntidades

} // namespace admin
