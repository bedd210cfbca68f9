#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

namespace core
{

// Spanish (Colombia) conventions of the program, whatever the machine's locale.
struct Regional {
    static constexpr char16_t separadorDecimal = u',';
    static constexpr char16_t separadorMiles = u'.';
    static constexpr char16_t separadorFecha = u'/';
    static constexpr char16_t separadorHora = u':';
    // Short date; read the same as a VB pattern (no hour, so MM is the month).
    static constexpr const char *fechaCorta = "dd/MM/yyyy";
    static constexpr const char *fechaMedia = "dd-mmm-yy";
    static constexpr const char *fechaLarga = "dddd, dd \\de mmmm \\de yyyy";
    static constexpr const char *horaLarga = "h:mm:ss AM/PM";
    static constexpr const char *horaMedia = "hh:mm AM/PM";
    static constexpr const char *horaCorta = "hh:mm";
    static constexpr const char *designadorAm = "AM";
    static constexpr const char *designadorPm = "PM";

    // mes 1..12: "ENE".."DIC" and "Enero".."Diciembre".
    static QString mesAbreviado(int mes);
    static QString mesNombre(int mes);
    // dia as QDate::dayOfWeek(), 1 Monday .. 7 Sunday: "LUN".."DOM" and "Lunes".."Domingo".
    static QString diaAbreviado(int dia);
    static QString diaNombre(int dia);

    // A date in the short form "dd/MM/yyyy".
    static QString textoFecha(const QDate &fecha);
    // Reads d/M/yyyy (separators '/', '-' or '.'; a two-digit year is 1930..2029);
    // an invalid QDate when the text is no date.
    static QDate leerFecha(const QString &texto);
    // A date as a store hands it back: a date, a date and time, ISO text
    // ("2024-03-12", with or without a time) or the short form; invalid for NULL.
    static QDate leerFechaGuardada(const QVariant &valor);
    // The same with its time of day: midnight for a date alone.
    static QDateTime leerMomentoGuardado(const QVariant &valor);
};

// VB Format(): date patterns (d dd ddd dddd, m mm mmm mmmm, y yy yyyy, h hh, n nn,
// s ss, w, q, AM/PM am/pm A/P a/p AMPM, "\" escapes, "..." literals, the named
// forms "Short Date", "Medium Date", "Long Date", "General Date", "Long Time",
// "Medium Time", "Short Time") and number patterns (0 # . , % literals, up to
// three ';' sections). Pattern symbols are VB's whatever the locale; the output
// is regional: Format(1234.5, "#,##0.00") gives "1.234,50". A number under a
// date pattern is a VB date (days from 30/12/1899). "m"/"mm" are
// minutes after an hour or before seconds, the month otherwise. Numbers round
// half away from zero on their decimal form, as VB's Format does. Without a
// pattern a number keeps 15 significant digits and takes the exponent form from
// 1E+15 up and below 0,0001 ("1,5E+20", "1E-05").
QString Format(const QVariant &valor, const QString &patron = QString());
QString Format(double valor, const QString &patron = QString());
QString Format(const QDate &fecha, const QString &patron = QString());
QString Format(const QTime &hora, const QString &patron = QString());
QString Format(const QDateTime &momento, const QString &patron = QString());

// A pattern typed with the regional symbols ("#.##0,00", "0,00%"), as the
// field-format lists offer them, turned into VB symbols ("#,##0.00", "0.00%"):
// ',' and '.' swap outside quotes and escapes.
QString patronDesdeRegional(const QString &patron);
// Whether a field's display pattern is written with the regional symbols
// ("0,00", "#,##", "#.##0", "#.##0,00", "0,00%") rather than VB's ("#,##0.00",
// "#,##0", "0.00"). With both marks the last one is the decimal mark; with one
// kind only, it groups thousands when it repeats or when a '#' leads it and
// three digit places follow, and marks decimals otherwise. Date patterns and
// patterns without marks read the same either way (false).
bool patronConSimbolosRegionales(const QString &patron);
// Format() through a field's display pattern, written with either symbol set:
// FormatRegional(1234.5, "#.##0,00") and FormatRegional(1234.5, "#,##0.00")
// both give "1.234,50". Every place that shows a field's value uses it.
QString FormatRegional(const QVariant &valor, const QString &patron);
// A field's number as it is shown: 0 always as "0", whatever the pattern.
// `porcentajeTecleado`: the value is the percent itself (a whole-number field
// typed 79 under "0%" shows "79%"); otherwise a percent pattern shows the value
// times 100, as Format() does (0,5 under "0%" shows "50%").
QString textoValorCampo(double valor, const QString &patron, bool porcentajeTecleado);

// A number a person wrote, on every road that takes one: typed or pasted into
// a number box, a template's value, a field's default (the design page, a
// structure file, the store), a text or list value a formula reads. A "." after
// one to three digits (not starting with 0) or another such group, and followed
// by exactly three digits and then the end, the decimal comma or another such
// group, groups thousands ("1.500" is 1500, "1.234,5" is 1234,5); any other "."
// is the decimal point ("12.5", "0.500", "1234.567"), as a lone "," is. With a
// "," after the last "." the dots group thousands; with a "." after the last ","
// the commas do ("1,234.5"); a "," repeated alone groups thousands. An optional
// sign and exponent ("1,5E+20", as the program writes large values); blanks
// around it, and the "$" and "%" of the offered display formats, are let be
// ("$ 1.234", "-$ 5", "79%"). False (ok), 0, for empty text or no number,
// and for a text longer than kLargoNumeroEscrito (blanks around it aside).
double leerNumeroEscrito(const QString &texto, bool *ok = nullptr);
// The most characters a number may be written with. Every value the program
// holds fits: the largest, 309 digits, written whole with its 102 thousands
// marks, a sign, "$ " and two decimals, takes 417; the smallest written with
// all its zeros ("0,000...049") 327. A longer text is no number on any road,
// which also bounds the time each reading takes.
inline constexpr int kLargoNumeroEscrito = 512;
// The whole part of such a number as typed: its sign and the digits before its
// decimal mark, grouping marks left out ("-1.234,5" gives "-1234", "0255"
// "0255"); empty when the text is no number.
QString parteEnteraEscrita(const QString &texto);
// The number at the start of such a text, by the same rule ("1.500 mg" is
// 1500, "12abc" 12); 0 when none.
double numeroInicialEscrito(const QString &texto);
// The whole number a number written into a whole-number field stands for: the
// nearest, halves to the even neighbour (CLng). Beyond the 32-bit range it is
// left as it is: no column holds it, and the checks before storing say so.
double numeroEntero(double valor);
// A number the program wrote itself (the calculated results its stores keep,
// "17,5" as Format() writes them or "1.234" as older entries hold them; a
// prescription sheet's sizes) or a measure in centimetres as a store or a
// structure file keeps it: "," or "." is the decimal mark; when both appear
// the last one is, and the other groups thousands in threes, as one mark
// repeated does. Optional sign and exponent.
// Never the reader of a number a person wrote for a value: that is
// leerNumeroEscrito(). The same bound holds (kLargoNumeroEscrito).
double leerNumeroGuardado(const QString &texto, bool *ok = nullptr);
// Why a measure typed into the box titled `titulo` is refused, the same words
// in every window with such boxes: what the text reads as, and the measure the
// box takes (`limites`, as "de 0,7 a 27 cm"). When the stored rule would have
// read the text otherwise ("1.500" as 1,5) it says how a decimal is written.
QString motivoMedidaEscrita(const QString &titulo, const QString &texto, const QString &limites);
// Whether a box of centimetres (a structure field's place and size, the
// prescription sheet's places) keeps its text as it stands while a person
// types: a measure, or what typing one passes through (nothing yet, a lone
// decimal mark). Such a box never puts a text of its own under the typing:
// "," then "5" must give ",5", not a measure of the box's with "5" after it.
bool medidaEnCurso(const QString &texto);
// VB IsNumeric() of a text: it reads as a number a person wrote.
bool IsNumeric(const QString &texto);
bool IsNumeric(const QVariant &valor);
// VB Val(): the leading number of the text, blanks ignored, stopping at the
// first character that cannot continue it; &H and &O prefixes read hex and
// octal. Both ',' and '.' are taken as the decimal mark. 0 when none. For
// texts the program wrote itself; a person's text is numeroInicialEscrito()'s.
double Val(const QString &texto);
// VB CLng(): to the nearest 32-bit whole number, halves to even. Fails (ok =
// false, result 0) beyond the 32-bit range or for a text that is not numeric
// (a text is read as a number a person wrote).
qint32 CLng(double valor, bool *ok = nullptr);
qint32 CLng(const QString &texto, bool *ok = nullptr);
qint32 CLng(const QVariant &valor, bool *ok = nullptr);
// Half-to-even rounding (VB Round / CLng) on the value's decimal form:
// 2.5 -> 2, 3.5 -> 4, 0.125 with 2 decimals -> 0.12.
double redondearPar(double valor, int decimales = 0);
// Half away from zero (what Format shows).
double redondearArriba(double valor, int decimales = 0);

} // namespace core
