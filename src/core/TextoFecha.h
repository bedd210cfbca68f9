#pragma once

#include <QDate>
#include <QIcon>
#include <QString>
#include <QVariantList>

class QWidget;

namespace data
{
class Conexion;
}

namespace core
{

// Whole years and months from a start date to a reference date, and the days
// since the last monthly anniversary (never negative). A start after the
// reference gives zeros.
struct Transcurrido {
    int anios = 0;
    int meses = 0;
    int dias = 0;
};
Transcurrido tiempoTranscurrido(const QDate &inicio, const QDate &referencia);

// The age wordings. The stored names of the options window ("Años , Meses",
// "Años , Meses, Días", "Meses , Días") are read as the wordings they name:
// names compare without blanks and letter case. An unknown name, "" included,
// gives the years-and-months wording, as "Automático" does.
enum class FormatoEdad { Anios, AniosMeses, AniosMesesDias, Meses, MesesDias, Dias };
FormatoEdad formatoEdad(const QString &nombre);

// A patient's age at the sign-in date in the age format of the signed-in state,
// ending in " de edad"; "" for an unknown birth date.
QString funEdadTexto(const QDate &nacimiento);
QString funEdadTexto(const QDate &nacimiento, const QDate &referencia, const QString &formato);

// How long before `referencia` the date `fecha` was: "Hoy", "Ayer",
// "Hace 5 días, el SÁB 02/MAR", "Hace 1 año y 3 meses, el 04/MAR/2023".
// A date after the reference is no time ago: it is given as the date alone,
// "08/MAR/2024", never as "Hoy".
QString funFechaDescripcion(const QDate &fecha, const QDate &referencia);

// Weekday and date: "Martes 05/MAR/2024".
QString funFechaTexto(const QDate &fecha);

// Last day of the date's month.
QDate funMesUltimoDia(const QDate &fecha);

// Trimmed text with only its first character in capitals: "JUAN PÉREZ" -> "Juan pérez".
QString funTextoCapitalizar(const QString &texto);

// Proper case, the one form of names and places the program stores, shows and
// looks up: the first character of every word in capitals, the rest in small
// letters, spacing kept ("MARÍA  PÉREZ" -> "María  Pérez"). Words are parted by
// white space and NUL; "san-josé" stays one word. Opening brackets and quotes
// before a word do not count as its first character ("(gemela)" -> "(Gemela)"),
// while a digit does ("2DO" -> "2do").
QString nombrePropio(const QString &texto);

// The text a search places between '%' wildcards: words folded to lower case
// without accents (as the store's folding function compares), joined by one
// blank, with '%', '_' and '\' escaped for LIKE ... ESCAPE '\'.
QString funBuscarPatron(const QString &texto);
// The condition "<folded column> LIKE ? ESCAPE '\'" matching `texto` anywhere in
// `columna`, with or without accents; appends the bound value to `valores`.
QString funBuscarPatronCondicion(const data::Conexion &conexion, const QString &columna,
                                 const QString &texto, QVariantList &valores);

// A folder chosen by the user, or "" when cancelled.
QString funCarpetaSeleccionar(QWidget *propietario, const QString &titulo);

// The desktop's icon of a file or folder; a generic file icon when it has none.
QIcon funArchivoIcono(const QString &ruta);

} // namespace core
