/*
 * Turns numbers, dates and times into text under VB-style patterns, and reads typed or stored text
 * back into values. Each Format overload ends in formatoFecha or formatoNumero, which cut the
 * pattern into tokens and fill them in; number digits and rounding come from Decimal, which works
 * on decimal text instead of binary fractions. Patterns are handled inside with "." for decimals
 * and "," for thousands, so FormatRegional first swaps the marks of a pattern written the other
 * way round. Reading goes through leerPartes, under a rule that says whether a lone "." may group
 * thousands. IsNumeric, CLng and Format of a text all build on that reader, while Val has a more
 * lenient scan of its own.
 */
#include "core/Regional.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <functional>
#include <limits>

namespace core
{

// ---------------------------------------------------------------- names

namespace
{

const char *const kMesesAbreviados[12] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                          "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};
const char *const kMeses[12] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                "Mayo",       "Junio",   "Julio",     "Agosto",
                                "Septiembre", "Octubre", "Noviembre", "Diciembre"};
const char *const kDiasAbreviados[7] = {"LUN", "MAR", "MIÉ", "JUE", "VIE", "SÁB", "DOM"};
const char *const kDias[7] = {"Lunes",   "Martes", "Miércoles", "Jueves",
                              "Viernes", "Sábado", "Domingo"};

} // namespace

// Months count from 1, the table from 0; a month outside 1 to 12 gives an empty text instead of
// reading past the table.
QString Regional::mesAbreviado(int mes)
{
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(kMesesAbreviados[mes - 1]) : QString();
}

QString Regional::mesNombre(int mes)
{
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(kMeses[mes - 1]) : QString();
}

// Day 1 is Monday and 7 is Sunday, the numbering of QDate::dayOfWeek(), whose result formatoFecha
// passes straight in.
QString Regional::diaAbreviado(int dia)
{
    return dia >= 1 && dia <= 7 ? QString::fromUtf8(kDiasAbreviados[dia - 1]) : QString();
}

QString Regional::diaNombre(int dia)
{
    return dia >= 1 && dia <= 7 ? QString::fromUtf8(kDias[dia - 1]) : QString();
}

QString Regional::textoFecha(const QDate &fecha)
{
    return Format(fecha, QString::fromLatin1(fechaCorta));
}

// Reads day, month, year, in that order, with "/", "." or "-" between them. A text of another
// form, or a day that does not exist such as 31/2/2025, gives an invalid date.
QDate Regional::leerFecha(const QString &texto)
{
    static const QRegularExpression forma(
        QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})\\s*$"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch())
        return QDate();
    // Two-digit years below 30 belong to the 2000s and the rest to the 1900s: "29" is 2029 and
    // "30" is 1930. A year written with four digits is taken as it stands.
    int anio = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        anio += anio < 30 ? 2000 : 1900;
    return QDate(anio, m.captured(2).toInt(), m.captured(1).toInt());
}

QDate Regional::leerFechaGuardada(const QVariant &valor)
{
    return leerMomentoGuardado(valor).date();
}

// Accepts a real date or date-time value as well as text. Text is tried first as an ISO date in
// its first ten characters, then as a day-first date through leerFecha; null or unreadable input
// gives an invalid QDateTime.
QDateTime Regional::leerMomentoGuardado(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return QDateTime();
    if (valor.metaType().id() == QMetaType::QDate)
        return valor.toDate().startOfDay();
    if (valor.metaType().id() == QMetaType::QDateTime)
        return valor.toDateTime();
    QString texto = valor.toString().trimmed();
    const QDate iso = QDate::fromString(texto.left(10), Qt::ISODate);
    if (!iso.isValid()) {
        const QDate corta = leerFecha(texto);
        return corta.isValid() ? corta.startOfDay() : QDateTime();
    }
    // SQLite hands back the text it was given: "2025-02-01T10:30:00.000" or
    // "2025-02-01 10:30:00".
    texto.replace(QLatin1Char(' '), QLatin1Char('T'));
    // Tries the form with milliseconds before the plain one. If neither reads the time part, the
    // date already found still counts, at midnight.
    for (Qt::DateFormat forma : {Qt::ISODateWithMs, Qt::ISODate}) {
        const QDateTime m = QDateTime::fromString(texto, forma);
        if (m.isValid())
            return m;
    }
    return iso.startOfDay();
}

// ---------------------------------------------------------------- decimal form

namespace
{

// A non-negative number as decimal digits: value = 0.<digitos> x 10^enteros,
// i.e. the first `enteros` digits stand before the decimal point.
struct Decimal {
    // Significant digits without zeros at either end. 123.45 is "12345" with enteros 3, and 0.05
    // is "5" with enteros -1. Zero is the empty text with enteros 0.
    QString digitos;
    int enteros = 0;

    // Drops the sign, which the callers put back from the original value. Infinite and NaN values
    // come out as zero.
    static Decimal de(double valor)
    {
        Decimal d;
        valor = std::fabs(valor);
        if (valor == 0.0 || !std::isfinite(valor))
            return d;
        // 15 significant digits, as VB turns a Double into text.
        const QString e = QString::number(valor, 'e', 14);
        // The text looks like "1.23450000000000e+02": the digit before the point and those after
        // it are joined, and the exponent goes up by one because the point now stands before the
        // first digit.
        const int pe = e.indexOf('e');
        d.digitos = e.left(1) + e.mid(2, pe - 2);
        d.enteros = e.mid(pe + 1).toInt() + 1;
        d.recortar();
        return d;
    }

    // Brings the digits back to their single form after a conversion or a rounding. A zero dropped
    // in front moves the point, so enteros goes down with it; one dropped at the end changes
    // nothing.
    void recortar()
    {
        while (digitos.endsWith('0'))
            digitos.chop(1);
        while (digitos.startsWith('0')) {
            digitos.remove(0, 1);
            --enteros;
        }
        if (digitos.isEmpty())
            enteros = 0;
    }

    bool cero() const { return digitos.isEmpty(); }

    // Keeps `decimales` digits after the point.
    void redondear(int decimales, bool alPar)
    {
        // How many stored digits survive. If that covers them all there is nothing to round.
        const int conservar = enteros + decimales;
        if (conservar >= digitos.size())
            return;
        // The first digit lies at least two places past the last one kept, so the value is under a
        // tenth of that place and rounds to zero: 0.004 to one decimal has enteros -2 and gives -1
        // here.
        if (conservar < 0) {
            digitos.clear();
            enteros = 0;
            return;
        }
        const int siguiente = digitos.at(conservar).digitValue();
        bool subir = siguiente > 5;
        // A 5 with only zeros after it is an exact half. With alPar it goes up only when the digit
        // before it is odd, so 2.5 gives 2 and 3.5 gives 4; without alPar it goes up in every
        // case. With no digit before it, as in 0.5 to no decimals, the neighbour counts as an even
        // 0.
        if (siguiente == 5) {
            bool resto = false;
            for (int i = conservar + 1; i < digitos.size(); ++i)
                resto = resto || digitos.at(i) != '0';
            if (!alPar || resto)
                subir = true;
            else
                subir = conservar > 0 && digitos.at(conservar - 1).digitValue() % 2 == 1;
        }
        digitos.truncate(conservar);
        if (subir) {
            int i = digitos.size() - 1;
            // Carries through the nines. 9.96 to one decimal keeps "99", which turns into "00"; no
            // digit is left to raise, so a 1 goes in front and enteros grows from 1 to 2, giving
            // 10.
            while (i >= 0 && digitos.at(i) == '9') {
                digitos[i] = '0';
                --i;
            }
            if (i >= 0) {
                digitos[i] = QChar('0' + digitos.at(i).digitValue() + 1);
            } else {
                digitos.prepend('1');
                ++enteros;
            }
        }
        recortar();
    }

    // Digits before the point, without leading zeros ("" for 0).
    QString parteEntera() const
    {
        if (enteros <= 0)
            return QString();
        QString r = digitos.left(enteros);
        // The zeros that recortar() removed come back here: 1200 is stored as "12" with enteros 4.
        return r + QString(enteros - r.size(), '0');
    }

    // Exactly `n` digits after the point.
    QString parteDecimal(int n) const
    {
        QString r;
        for (int i = 0; i < n; ++i) {
            // A position before the first digit, or past the last, is a zero: for 0.05 and n = 2
            // the positions are -1 and 0, giving "05".
            const int pos = enteros + i;
            r.append(pos >= 0 && pos < digitos.size() ? digitos.at(pos) : QChar('0'));
        }
        return r;
    }

    double aDouble() const
    {
        if (cero())
            return 0.0;
        // Builds a C-form text such as "0.12345e3", so the nearest double to the rounded decimal
        // comes back without any binary arithmetic on the way.
        return QStringLiteral("0.%1e%2").arg(digitos).arg(enteros).toDouble();
    }
};

// Puts a thousands mark wherever the digits still to come are a multiple of three: "1234567" gets
// one before the 2 and one before the 5. Expects digits alone, with no sign.
QString agrupar(const QString &digitos)
{
    QString r;
    const int n = digitos.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            r.append(Regional::separadorMiles);
        r.append(digitos.at(i));
    }
    return r;
}

} // namespace

// An exact half goes to the even neighbour, judged on the 15-digit decimal text and not on the
// binary value: 2.675 to two decimals gives 2.68, although the double itself lies slightly below
// the half.
double redondearPar(double valor, int decimales)
{
    Decimal d = Decimal::de(valor);
    d.redondear(decimales, true);
    return valor < 0 ? -d.aDouble() : d.aDouble();
}

// An exact half goes away from zero, since the sign is set aside while rounding: 2.5 gives 3 and
// -2.5 gives -3.
double redondearArriba(double valor, int decimales)
{
    Decimal d = Decimal::de(valor);
    d.redondear(decimales, false);
    return valor < 0 ? -d.aDouble() : d.aDouble();
}

// ---------------------------------------------------------------- numbers

namespace
{

// Walks a pattern handing over each element: a backslash with its character and
// every character between double quotes are literal; others are symbols.
void recorrerPatron(const QString &patron,
                    const std::function<void(const QString &trozo, bool literal)> &paso)
{
    bool comillas = false;
    for (int i = 0; i < patron.size(); ++i) {
        const QChar c = patron.at(i);
        if (c == '"') {
            comillas = !comillas;
            // The quote itself is handed over too, so joining all the pieces gives back the same
            // pattern. secciones() and patronDesdeRegional() depend on that.
            paso(QString(c), true);
        } else if (c == '\\' && !comillas && i + 1 < patron.size()) {
            // The pair travels as one piece, so an escaped quote does not open a literal stretch.
            // Inside quotes a backslash is an ordinary literal character.
            paso(patron.mid(i, 2), true);
            ++i;
        } else {
            paso(QString(c), comillas);
        }
    }
}

// Splits a pattern at ';' outside quotes and escapes.
QStringList secciones(const QString &patron)
{
    // Starts with one empty section, so the result has at least one entry even for an empty
    // pattern, and callers can take the first without checking.
    QStringList r{QString()};
    recorrerPatron(patron, [&r](const QString &trozo, bool literal) {
        if (!literal && trozo == QLatin1String(";"))
            r << QString();
        else
            r.last() += trozo;
    });
    return r;
}

struct TokenNumero {
    enum Tipo { Digito, Punto, Coma, Porcentaje, Literal } tipo;
    QChar marca;   // '0' or '#' for Digito
    QString texto; // Literal
};

// Cuts one section into tokens for formatoSeccion. Only the first "." is the decimal point; a
// later one falls through to the last branch and is printed as text.
QVector<TokenNumero> tokensNumero(const QString &seccion)
{
    QVector<TokenNumero> r;
    bool punto = false;
    for (int i = 0; i < seccion.size(); ++i) {
        const QChar c = seccion.at(i);
        if (c == '"') {
            const int fin = seccion.indexOf('"', i + 1);
            // A quote that is never closed runs to the end of the section.
            const int hasta = fin < 0 ? seccion.size() : fin;
            r.append({TokenNumero::Literal, QChar(), seccion.mid(i + 1, hasta - i - 1)});
            i = hasta;
        } else if (c == '\\') {
            if (i + 1 < seccion.size())
                r.append({TokenNumero::Literal, QChar(), QString(seccion.at(++i))});
        } else if (c == '0' || c == '#') {
            r.append({TokenNumero::Digito, c, QString()});
        } else if (c == '.' && !punto) {
            punto = true;
            r.append({TokenNumero::Punto, QChar(), QString()});
        } else if (c == ',') {
            r.append({TokenNumero::Coma, QChar(), QString()});
        } else if (c == '%') {
            r.append({TokenNumero::Porcentaje, QChar(), QString()});
        } else {
            r.append({TokenNumero::Literal, QChar(), QString(c)});
        }
    }
    return r;
}

// The form used when no pattern is given: up to 15 significant digits, no thousands marks and no
// zeros at the end of the fraction.
QString numeroGeneral(double valor)
{
    const Decimal d = Decimal::de(valor);
    if (d.cero())
        return QStringLiteral("0");
    const QString signo = valor < 0 ? QStringLiteral("-") : QString();
    // From 1E+15 up and below 0,0001 VB writes the exponent form: "1,5E+20", "1E-05".
    if (d.enteros > 15 || d.enteros < -3) {
        QString m = d.digitos.left(1);
        if (d.digitos.size() > 1)
            m += QChar(Regional::separadorDecimal) + d.digitos.mid(1);
        const int e = d.enteros - 1;
        return signo + m +
               QStringLiteral("E%1%2").arg(e < 0 ? '-' : '+').arg(std::abs(e), 2, 10, QChar('0'));
    }
    QString r = d.parteEntera();
    if (r.isEmpty())
        r = QStringLiteral("0");
    // Digits beyond the whole part. For 0.0001, "1" with enteros -3, this is 4, and
    // parteDecimal(4) gives "0001".
    const int decimales = qMax(0, int(d.digitos.size()) - d.enteros);
    if (decimales > 0)
        r += QChar(Regional::separadorDecimal) + d.parteDecimal(decimales);
    return signo + r;
}

// Formats |valor| with one section; `noCero` tells whether any digit shown is not 0.
QString formatoSeccion(double valor, const QString &seccion, bool *noCero)
{
    const QVector<TokenNumero> t = tokensNumero(seccion);
    // Without a decimal point this stays one past the last token, so every token counts as part of
    // the whole side and the loops over the fraction do not run.
    int punto = t.size();
    for (int i = 0; i < t.size(); ++i)
        if (t.at(i).tipo == TokenNumero::Punto)
            punto = i;

    int ultimoDigitoEntero = -1, primerDigitoEntero = -1, primerCero = -1, porcentajes = 0;
    int decimales = 0;
    for (int i = 0; i < t.size(); ++i) {
        const TokenNumero &k = t.at(i);
        if (k.tipo == TokenNumero::Porcentaje)
            ++porcentajes;
        if (k.tipo != TokenNumero::Digito)
            continue;
        if (i < punto) {
            if (primerDigitoEntero < 0)
                primerDigitoEntero = i;
            if (primerCero < 0 && k.marca == '0')
                primerCero = i;
            ultimoDigitoEntero = i;
        } else {
            ++decimales;
        }
    }
    bool agrupa = false;
    int escala = 0;
    for (int i = 0; i < punto; ++i) {
        if (t.at(i).tipo != TokenNumero::Coma)
            continue;
        // A comma between whole-part digit places asks for grouping; one after the last of them
        // scales instead, and each further one divides by a thousand again. "#,##0," does both. A
        // comma ahead of the first digit place has no effect.
        if (i > ultimoDigitoEntero && ultimoDigitoEntero >= 0)
            ++escala; // "#," divides by a thousand
        else if (i > primerDigitoEntero && primerDigitoEntero >= 0)
            agrupa = true;
    }

    // Scaling comes before rounding, so the decimals of the pattern apply to the number as shown:
    // 0.1234 under "0.0%" becomes 12.34 and then 12,3%.
    double v = std::fabs(valor) * std::pow(100.0, porcentajes) / std::pow(1000.0, escala);
    Decimal d = Decimal::de(v);
    d.redondear(decimales, false);
    // Measured after rounding. formatoNumero uses it to leave out the minus sign when a small
    // negative shows only zeros, such as -0.001 under "0.00".
    if (noCero)
        *noCero = !d.cero();

    QString entera = d.parteEntera();
    int minimo = 0;
    // Every digit place from the first "0" up to the point must be filled, even one marked "#". 7
    // under "000" needs three digits and becomes "007".
    if (primerCero >= 0)
        for (int i = primerCero; i < punto; ++i)
            if (t.at(i).tipo == TokenNumero::Digito)
                ++minimo;
    if (entera.size() < minimo)
        entera = QString(minimo - entera.size(), '0') + entera;

    // Integer part, right to left: each placeholder takes one digit, the
    // leftmost takes whatever is left; grouped digits go in as one block.
    QString izquierda;
    int quedan = entera.size();
    const QString agrupados = agrupa ? agrupar(entera) : QString();
    // Going from right to left lines the digits up with their places and keeps the literals
    // between them. 12345 under "00-00" places 5, 4, the dash and 3, then the leftmost place takes
    // the remaining "12": "123-45".
    for (int i = punto - 1; i >= 0; --i) {
        const TokenNumero &k = t.at(i);
        switch (k.tipo) {
        case TokenNumero::Digito:
            if (agrupa) {
                // With grouping, the digits go in at the first digit place as one block that
                // already has its marks; the other places add nothing.
                if (i == primerDigitoEntero)
                    izquierda.prepend(agrupados);
            } else if (i == primerDigitoEntero) {
                izquierda.prepend(entera.left(quedan));
                quedan = 0;
            } else if (quedan > 0) {
                izquierda.prepend(entera.at(--quedan));
            }
            break;
        case TokenNumero::Porcentaje:
            izquierda.prepend('%');
            break;
        case TokenNumero::Literal:
            izquierda.prepend(k.texto);
            break;
        default:
            break;
        }
    }
    if (primerDigitoEntero < 0)
        izquierda.append(entera); // ".00" still shows the whole part

    // Fraction part: optional '#' places drop their trailing zeros.
    const QString fraccion = d.parteDecimal(decimales);
    // Token positions of the decimal places, so the n-th decimal digit can be matched with its own
    // "0" or "#".
    QVector<int> marcas;
    for (int i = punto + 1; i < t.size(); ++i)
        if (t.at(i).tipo == TokenNumero::Digito)
            marcas << i;
    // Drops zeros from the end only while their place is "#". 1.5 under "0.0#" has the fraction
    // "50" and shows "1,5"; the first "0" place, or a digit that is not zero, stops it.
    int mostrar = decimales;
    while (mostrar > 0 && t.at(marcas.at(mostrar - 1)).marca == '#' &&
           fraccion.at(mostrar - 1) == '0')
        --mostrar;

    QString derecha;
    int n = 0;
    for (int i = punto + 1; i < t.size(); ++i) {
        const TokenNumero &k = t.at(i);
        if (k.tipo == TokenNumero::Digito) {
            if (n < mostrar)
                derecha.append(fraccion.at(n));
            // Counts hidden places as well, so later digits stay matched with their places;
            // literals are printed even after a hidden place.
            ++n;
        } else if (k.tipo == TokenNumero::Porcentaje) {
            derecha.append('%');
        } else if (k.tipo == TokenNumero::Literal) {
            derecha.append(k.texto);
        }
    }
    // The decimal mark appears only with a decimal digit behind it: 5 under "#.##" gives "5", not
    // "5,".
    if (punto < t.size() && mostrar > 0)
        return izquierda + QChar(Regional::separadorDecimal) + derecha;
    return izquierda + derecha;
}

// The named formats call this method again with their explicit pattern. Any other pattern may have
// up to three sections in use, for positive, negative and zero values; a missing or empty one
// falls back to the first.
QString formatoNumero(double valor, const QString &patron)
{
    const QString nombre = patron.trimmed().toLower();
    if (patron.isEmpty() || nombre == QLatin1String("general number"))
        return numeroGeneral(valor);
    if (nombre == QLatin1String("fixed"))
        return formatoNumero(valor, QStringLiteral("0.00"));
    if (nombre == QLatin1String("standard"))
        return formatoNumero(valor, QStringLiteral("#,##0.00"));
    if (nombre == QLatin1String("percent"))
        return formatoNumero(valor, QStringLiteral("0.00%"));
    if (nombre == QLatin1String("currency"))
        return formatoNumero(valor, QStringLiteral("$ #,##0.00"));

    const QStringList s = secciones(patron);
    // The negative section gets no automatic minus sign, since formatoSeccion works on the
    // absolute value: -5 under "0.00;(0.00)" gives "(5,00)".
    if (valor < 0 && s.size() >= 2 && !s.at(1).isEmpty())
        return formatoSeccion(valor, s.at(1), nullptr);
    if (valor == 0 && s.size() >= 3 && !s.at(2).isEmpty())
        return formatoSeccion(valor, s.at(2), nullptr);
    bool noCero = false;
    const QString r = formatoSeccion(valor, s.at(0), &noCero);
    return valor < 0 && noCero ? QChar('-') + r : r;
}

// ---------------------------------------------------------------- dates

struct TokenFecha {
    QChar tipo; // d m n y h s w q, 'a' designator, 0 literal
    int veces = 0;
    QString texto; // literal, or the designator form ("AM/PM", "am/pm", "A/P", "a/p", "AMPM")
};

// Cuts a date pattern into tokens. A token with a null tipo is literal text, and doce is set when
// a morning or afternoon designator is found, which makes formatoFecha write hours on the 12-hour
// clock wherever the designator stands.
QVector<TokenFecha> tokensFecha(const QString &patron, bool *doce)
{
    QVector<TokenFecha> r;
    *doce = false;
    for (int i = 0; i < patron.size(); ++i) {
        const QChar c = patron.at(i);
        const QChar l = c.toLower();
        if (c == '"') {
            const int fin = patron.indexOf('"', i + 1);
            const int hasta = fin < 0 ? patron.size() : fin;
            r.append({QChar(), 0, patron.mid(i + 1, hasta - i - 1)});
            i = hasta;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < patron.size())
                r.append({QChar(), 0, QString(patron.at(++i))});
            continue;
        }
        if (l == 'a') {
            bool designador = false;
            for (const char *forma : {"AM/PM", "AMPM", "A/P"}) {
                const QString f = QString::fromLatin1(forma);
                if (patron.mid(i, f.size()).compare(f, Qt::CaseInsensitive) == 0) {
                    r.append({QChar('a'), 1, patron.mid(i, f.size())});
                    *doce = designador = true;
                    i += f.size() - 1;
                    break;
                }
            }
            // An "a" that starts no designator is plain text.
            if (!designador)
                r.append({QChar(), 0, QString(c)});
            continue;
        }
        if (QStringLiteral("dmnyhswq").contains(l)) {
            int j = i;
            // A run of one letter, in either case, becomes a single token with its length: "dddd"
            // is d with veces 4. The length chooses the form that formatoFecha writes.
            while (j < patron.size() && patron.at(j).toLower() == l)
                ++j;
            r.append({l, j - i, QString()});
            i = j - 1;
            continue;
        }
        r.append({QChar(), 0, QString(c)});
    }
    // "m"/"mm" right after an hour or right before seconds are minutes.
    for (int i = 0; i < r.size(); ++i) {
        // Three or more are always a month name, so only short runs are looked at again. The
        // search skips literals on both sides, so in "dd/mm/yyyy hh:mm" the first run lies between
        // a day and a year and stays a month, while the second follows the hour and becomes
        // minutes.
        if (r.at(i).tipo != 'm' || r.at(i).veces > 2)
            continue;
        int a = i - 1;
        while (a >= 0 && r.at(a).tipo.isNull())
            --a;
        int b = i + 1;
        while (b < r.size() && r.at(b).tipo.isNull())
            ++b;
        if ((a >= 0 && r.at(a).tipo == 'h') || (b < r.size() && r.at(b).tipo == 's'))
            r[i].tipo = 'n';
    }
    return r;
}

QString dosCifras(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QChar('0'));
}

// Writes a date and a time under one pattern. Named formats, and a day run of five or more
// letters, call it again with a pattern from Regional. The Format overloads refuse invalid dates
// and times before they get here.
QString formatoFecha(const QDate &fecha, const QTime &hora, const QString &patron)
{
    const QString nombre = patron.trimmed().toLower();
    const bool sinHora = hora == QTime(0, 0);
    if (patron.isEmpty() || nombre == QLatin1String("general date")) {
        // 30/12/1899 is day zero and stands for "no date", so only the time is written. This test
        // comes before the one for midnight, so day zero at 0:00 still prints as a time.
        if (fecha == QDate(1899, 12, 30))
            return formatoFecha(fecha, hora, QString::fromLatin1(Regional::horaLarga));
        if (sinHora)
            return formatoFecha(fecha, hora, QString::fromLatin1(Regional::fechaCorta));
        return formatoFecha(fecha, hora,
                            QString::fromLatin1(Regional::fechaCorta) + ' ' +
                                QString::fromLatin1(Regional::horaLarga));
    }
    static const QHash<QString, const char *> nombrados = {
        {QStringLiteral("short date"), Regional::fechaCorta},
        {QStringLiteral("medium date"), Regional::fechaMedia},
        {QStringLiteral("long date"), Regional::fechaLarga},
        {QStringLiteral("long time"), Regional::horaLarga},
        {QStringLiteral("medium time"), Regional::horaMedia},
        {QStringLiteral("short time"), Regional::horaCorta},
    };
    if (nombrados.contains(nombre))
        return formatoFecha(fecha, hora, QString::fromLatin1(nombrados.value(nombre)));

    bool doce = false;
    const QVector<TokenFecha> tokens = tokensFecha(patron, &doce);
    QString r;
    for (const TokenFecha &t : tokens) {
        const int v = t.veces;
        switch (t.tipo.unicode()) {
        case 0:
            r += t.texto;
            break;
        case 'd':
            if (v == 1)
                r += QString::number(fecha.day());
            else if (v == 2)
                r += dosCifras(fecha.day());
            else if (v == 3)
                r += Regional::diaAbreviado(fecha.dayOfWeek());
            else if (v == 4)
                r += Regional::diaNombre(fecha.dayOfWeek());
            else
                r += formatoFecha(
                    fecha, hora,
                    QString::fromLatin1(v == 5 ? Regional::fechaCorta : Regional::fechaLarga));
            break;
        case 'm':
            if (v == 1)
                r += QString::number(fecha.month());
            else if (v == 2)
                r += dosCifras(fecha.month());
            else if (v == 3)
                r += Regional::mesAbreviado(fecha.month());
            else
                r += Regional::mesNombre(fecha.month());
            break;
        case 'n':
            r += v == 1 ? QString::number(hora.minute()) : dosCifras(hora.minute());
            break;
        case 's':
            r += v == 1 ? QString::number(hora.second()) : dosCifras(hora.second());
            break;
        case 'h': {
            int h = hora.hour();
            // On the 12-hour clock both 0 and 12 are written as 12, and 13 becomes 1.
            if (doce)
                h = h % 12 == 0 ? 12 : h % 12;
            r += v == 1 ? QString::number(h) : dosCifras(h);
            break;
        }
        case 'y':
            // One letter is the day of the year, two are the last two digits of the year, and
            // three or more give the year in four digits.
            if (v == 1)
                r += QString::number(fecha.dayOfYear());
            else if (v == 2)
                r += dosCifras(fecha.year() % 100);
            else
                r += QStringLiteral("%1").arg(fecha.year(), 4, 10, QChar('0'));
            break;
        case 'w':
            if (v == 1) {
                // Qt counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 0, so
                // Sunday is 1 and Saturday 7.
                r += QString::number(fecha.dayOfWeek() % 7 + 1); // 1 Sunday
            } else {
                // Days of the first Sunday-to-Saturday week that fall before 1 January. 2025
                // starts on a Wednesday, so this is 3: Saturday the 4th gives (4 + 3 - 1) / 7 + 1
                // = 1, and Sunday the 5th gives 2.
                const int primero = QDate(fecha.year(), 1, 1).dayOfWeek() % 7;
                r += QString::number((fecha.dayOfYear() + primero - 1) / 7 + 1);
            }
            break;
        case 'q':
            // Whole-number division puts months 1 to 3 in quarter 1, and month 5 in 4 / 3 + 1 = 2.
            r += QString::number((fecha.month() - 1) / 3 + 1);
            break;
        case 'a': {
            const bool tarde = hora.hour() >= 12;
            const QString &f = t.texto;
            if (f.compare(QLatin1String("AMPM"), Qt::CaseInsensitive) == 0) {
                r += QString::fromLatin1(tarde ? Regional::designadorPm : Regional::designadorAm);
            } else if (f.size() == 3) { // A/P keeps the case of its letter
                const QChar c = tarde ? f.at(2) : f.at(0);
                r += c;
            } else {
                const QString d = QString::fromLatin1(tarde ? "PM" : "AM");
                // The case of the first letter in the pattern decides for the whole designator.
                r += f.at(0).isLower() ? d.toLower() : d;
            }
            break;
        }
        }
    }
    return r;
}

} // namespace

namespace
{

// A pattern with date or time symbols and no digit placeholders.
bool esPatronFecha(const QString &patron)
{
    static const QStringList nombrados = {
        QStringLiteral("general date"), QStringLiteral("long date"), QStringLiteral("medium date"),
        QStringLiteral("short date"),   QStringLiteral("long time"), QStringLiteral("medium time"),
        QStringLiteral("short time")};
    static const QStringList numericos = {QStringLiteral("general number"), QStringLiteral("fixed"),
                                          QStringLiteral("standard"), QStringLiteral("percent"),
                                          QStringLiteral("currency")};
    const QString nombre = patron.trimmed().toLower();
    if (nombrados.contains(nombre))
        return true;
    // The number names must be settled before the letters are looked at: "fixed" has a "d" and no
    // digit place, so it would pass for a date pattern.
    if (numericos.contains(nombre))
        return false;
    bool fecha = false, numero = false;
    recorrerPatron(patron, [&](const QString &trozo, bool literal) {
        if (literal)
            return;
        const QChar c = trozo.at(0).toLower();
        fecha = fecha || QStringLiteral("dmyhns").contains(c);
        numero = numero || c == '0' || c == '#';
    });
    // A single "0" or "#" outside literals makes it a number pattern, whatever letters it also
    // has.
    return fecha && !numero;
}

} // namespace

QString Format(double valor, const QString &patron)
{
    // As in VB, a number under a date pattern is a day count from 30/12/1899.
    if (esPatronFecha(patron) && std::isfinite(valor) && std::fabs(valor) < 3e6) {
        // The whole part is the day and the fraction is the time, rounded to the nearest second:
        // 1.5 is 31/12/1899 at 12:00. A fraction that rounds to 86400 seconds rolls over to the
        // next day through addSecs. Numbers too large to be taken as a day count go on to
        // formatoNumero.
        const double dias = std::floor(valor);
        const qint64 segundos = std::llround((valor - dias) * 86400.0);
        const QDateTime momento =
            QDateTime(QDate(1899, 12, 30).addDays(qint64(dias)), QTime(0, 0)).addSecs(segundos);
        return formatoFecha(momento.date(), momento.time(), patron);
    }
    return formatoNumero(valor, patron);
}

QString Format(const QDate &fecha, const QString &patron)
{
    return fecha.isValid() ? formatoFecha(fecha, QTime(0, 0), patron) : QString();
}

// A time alone is placed on day zero, so the general format writes it without a date.
QString Format(const QTime &hora, const QString &patron)
{
    return hora.isValid() ? formatoFecha(QDate(1899, 12, 30), hora, patron) : QString();
}

QString Format(const QDateTime &momento, const QString &patron)
{
    return momento.isValid() ? formatoFecha(momento.date(), momento.time(), patron) : QString();
}

// Chooses the overload by the type held. Null gives an empty text, and a value that cannot be read
// as a number or a date comes back as its own text.
QString Format(const QVariant &valor, const QString &patron)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    switch (valor.metaType().id()) {
    case QMetaType::QDate:
        return Format(valor.toDate(), patron);
    case QMetaType::QTime:
        return Format(valor.toTime(), patron);
    case QMetaType::QDateTime:
        return Format(valor.toDateTime(), patron);
    case QMetaType::Bool:
        if (patron.isEmpty())
            return valor.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
        // True counts as -1, as in VB, so a pattern with a negative section uses that section for
        // it.
        return Format(valor.toBool() ? -1.0 : 0.0, patron);
    case QMetaType::QString: {
        const QString texto = valor.toString();
        bool ok = false;
        // The number reading is tried first and the date only after it fails. "1.2.25" is no
        // number, because two dots cannot both mark decimals, so it is read as 1 February 2025.
        const double n = leerNumeroEscrito(texto, &ok);
        if (ok)
            return Format(n, patron);
        const QDate f = Regional::leerFecha(texto);
        if (f.isValid())
            return Format(f, patron);
        return texto;
    }
    default:
        break;
    }
    bool ok = false;
    const double n = valor.toDouble(&ok);
    return ok ? Format(n, patron) : valor.toString();
}

// Swaps the two marks outside literals: "#.##0,00" becomes "#,##0.00". The swap is its own
// inverse, so it must be applied only to a pattern that patronConSimbolosRegionales accepts.
QString patronDesdeRegional(const QString &patron)
{
    QString r;
    recorrerPatron(patron, [&r](const QString &trozo, bool literal) {
        if (!literal && trozo == QLatin1String(","))
            r += '.';
        else if (!literal && trozo == QLatin1String("."))
            r += ',';
        else
            r += trozo;
    });
    return r;
}

namespace
{

// Non-literal characters of a pattern's first section.
QString simbolosPatron(const QString &patron)
{
    QString s;
    // Only the first section is used: the marks of the negative and zero sections would otherwise
    // look like repeated marks and pass for grouping.
    recorrerPatron(secciones(patron).first(), [&s](const QString &trozo, bool literal) {
        if (!literal)
            s += trozo;
    });
    return s;
}

bool conPorcentaje(const QString &patron)
{
    bool r = false;
    recorrerPatron(patron, [&r](const QString &trozo, bool literal) {
        r = r || (!literal && trozo == QLatin1String("%"));
    });
    return r;
}

} // namespace

bool patronConSimbolosRegionales(const QString &patron)
{
    if (esPatronFecha(patron))
        return false;
    const QString s = simbolosPatron(patron);
    const int punto = s.lastIndexOf('.');
    const int coma = s.lastIndexOf(',');
    if (punto >= 0 && coma >= 0)
        return coma > punto; // the last mark is the decimal one
    if (punto < 0 && coma < 0)
        return false;
    // One kind of mark: it groups thousands when it repeats, or when a '#'
    // leads it and three digit places follow ("#.##0", "#,##0"); otherwise it
    // marks decimals ("0,00", "#,##", "0.00").
    const QChar marca = punto >= 0 ? QChar('.') : QChar(',');
    // A single mark groups only with exactly three places behind it and a "#" right before it.
    // "#.##0" groups, while "0.000" has a "0" before the mark and so means three decimals.
    const int p = s.indexOf(marca);
    bool agrupa = s.count(marca) > 1;
    if (!agrupa) {
        int lugares = 0;
        for (int j = p + 1; j < s.size() && (s.at(j) == '0' || s.at(j) == '#'); ++j)
            ++lugares;
        agrupa = lugares == 3 && p > 0 && s.at(p - 1) == '#';
    }
    // Regional patterns group with "." and mark decimals with ",". A grouping "." or a decimal ","
    // therefore gives true; "#,##0" and "0.00" give false.
    return agrupa == (marca == '.');
}

QString FormatRegional(const QVariant &valor, const QString &patron)
{
    return Format(valor,
                  patronConSimbolosRegionales(patron) ? patronDesdeRegional(patron) : patron);
}

// Text for a field's value. Zero is written as a bare "0" whatever the pattern says.
QString textoValorCampo(double valor, const QString &patron, bool porcentajeTecleado)
{
    if (valor == 0)
        return QStringLiteral("0");
    // A percentage typed as 15 must be divided first, because the "%" in the pattern multiplies by
    // a hundred again: 15 becomes 0.15 and shows as 15 under "0%".
    if (porcentajeTecleado && !esPatronFecha(patron) && conPorcentaje(patron))
        valor /= 100.0;
    return FormatRegional(valor, patron);
}

// ---------------------------------------------------------------- reading numbers

namespace
{

// A number's pieces as a reader found them.
struct PartesNumero {
    // "+", "-" or empty.
    QString signo;
    QString entera; // digits, grouping marks left out
    QString fraccion;
    QString exponente; // "e-5", or empty
};

// `cuerpo` (digits, '.' and ',') split at its marks: when both marks appear
// the last one is the decimal mark and the other groups thousands; one mark
// repeated groups thousands; one mark alone is the decimal mark. Groups of
// thousands are three digits, the first one to three.
bool leerMarcas(const QString &cuerpo, PartesNumero *p)
{
    const int puntos = int(cuerpo.count('.'));
    const int comas = int(cuerpo.count(','));
    QChar decimal, miles;
    if (puntos > 0 && comas > 0) {
        // In "1.234,56" the last mark is the comma, so it marks the decimals and the dot groups.
        // The decimal mark may appear only once, which rejects "1,234,5.6,7".
        decimal = cuerpo.lastIndexOf('.') > cuerpo.lastIndexOf(',') ? QChar('.') : QChar(',');
        miles = decimal == '.' ? QChar(',') : QChar('.');
        if (cuerpo.count(decimal) != 1)
            return false;
    } else if (puntos + comas == 1) {
        decimal = puntos ? QChar('.') : QChar(',');
    } else if (puntos + comas > 1) {
        miles = puntos ? QChar('.') : QChar(',');
    }
    QString entera = cuerpo, fraccion;
    if (!decimal.isNull()) {
        const int d = int(cuerpo.indexOf(decimal));
        entera = cuerpo.left(d);
        fraccion = cuerpo.mid(d + 1);
    }
    if (!miles.isNull()) {
        // The groups are checked before the marks are removed, so "1.23,4" is refused instead of
        // being read as 123,4.
        const QStringList grupos = entera.split(miles);
        if (grupos.first().isEmpty() || grupos.first().size() > 3)
            return false;
        for (int i = 1; i < grupos.size(); ++i)
            if (grupos.at(i).size() != 3)
                return false;
        entera.remove(miles);
    }
    if (entera.contains(QRegularExpression(QStringLiteral("[.,]"))) || fraccion.contains(',') ||
        fraccion.contains('.'))
        return false;
    p->entera = entera;
    p->fraccion = fraccion;
    return true;
}

// A body written with "." alone: each "." that groups thousands goes, the
// one left (at most one) is the decimal mark, written as the comma. A "."
// groups thousands when the digits before it lead such a group (one to three,
// not starting with 0, or three after another such ".") and exactly three
// digits follow it, then the end or another such ".". Read in two passes over
// the groups between the dots, one forward and one back: the time grows with
// the length alone.
bool puntosEscritos(QString *cuerpo)
{
    const QStringList grupos = cuerpo->split(QLatin1Char('.'));
    // There is one group more than there are dots, so dot j stands between groups j and j + 1.
    const int puntos = int(grupos.size()) - 1;
    // `guia[j]`: the digits before dot j lead a group of thousands.
    QVector<bool> guia(puntos, false);
    for (int j = 0; j < puntos; ++j) {
        const QString &g = grupos.at(j);
        guia[j] = j == 0 ? g.size() >= 1 && g.size() <= 3 && g.at(0) != QLatin1Char('0')
                         : g.size() == 3 && guia.at(j - 1);
    }
    // `miles[j]`: dot j groups thousands.
    QVector<bool> miles(puntos, false);
    // Goes backwards because each dot depends on the one after it. In "1.234.5" the last dot has a
    // single digit behind it and does not group, so the first one does not either.
    for (int j = puntos - 1; j >= 0; --j)
        miles[j] =
            guia.at(j) && grupos.at(j + 1).size() == 3 && (j == puntos - 1 || miles.at(j + 1));
    QString r = grupos.first();
    bool decimal = false;
    for (int j = 0; j < puntos; ++j) {
        if (!miles.at(j)) {
            // Two dots left over cannot both mark decimals, so "1.234.5" is refused. "1.234" turns
            // into "1234", while "0.500" and "1.50" keep their decimals as "0,500" and "1,50".
            if (decimal)
                return false;
            decimal = true;
            r += QLatin1Char(',');
        }
        r += grupos.at(j + 1);
    }
    *cuerpo = r;
    return true;
}

// What the offered display formats put around a number ("$ 1.234", "-$ 5",
// a negative value's sign before the "$"; "79%") taken off.
QString sinAdornos(QString t)
{
    QString signo;
    // The sign is set aside while the "$" is taken off and then put back next to the digits: "-$
    // 5" becomes "-5".
    if ((t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) &&
        t.mid(1).trimmed().startsWith(QLatin1Char('$'))) {
        signo = t.left(1);
        t = t.mid(1).trimmed();
    }
    if (t.startsWith(QLatin1Char('$')))
        t = signo + t.mid(1).trimmed();
    // Only the character goes; the value is not divided, so "15%" reads as 15.
    if (t.endsWith(QLatin1Char('%')))
        t = t.chopped(1).trimmed();
    return t;
}

enum class Regla {
    Escrita, // a number a person wrote: a lone "." may group thousands
    Guardada // a number the program wrote, a centimetre: "." is a decimal mark
};

// Splits a text into sign, digits, fraction and exponent. The two rules differ in what a lone dot
// means and in whether "$" and "%" are accepted. Pieces are ready for use only when it returns
// true.
bool leerPartes(const QString &texto, Regla regla, PartesNumero *p)
{
    static const QRegularExpression forma(
        QStringLiteral("^([+-]?)([0-9.,]*[0-9][0-9.,]*)([eEdD][+-]?[0-9]+)?$"));
    const QString t = regla == Regla::Escrita ? sinAdornos(texto.trimmed()) : texto.trimmed();
    if (t.size() > kLargoNumeroEscrito)
        return false;
    const QRegularExpressionMatch m = forma.match(t);
    if (!m.hasMatch())
        return false;
    QString cuerpo = m.captured(2);
    // With a comma present, leerMarcas can tell the marks apart by their order. Without one, the
    // dots are settled here first, leaving at most one comma and no dot for leerMarcas.
    if (regla == Regla::Escrita && !cuerpo.contains(',') && !puntosEscritos(&cuerpo))
        return false;
    if (!leerMarcas(cuerpo, p))
        return false;
    p->signo = m.captured(1);
    p->exponente = m.captured(3);
    if (!p->exponente.isEmpty())
        p->exponente[0] = 'e';
    return true;
}

double valorPartes(const PartesNumero &p, bool *ok)
{
    // An empty whole part gets a zero, so ",5" becomes "0.5". A number too large for a double,
    // such as "1e999", is reported as not read.
    const QString c = p.signo + (p.entera.isEmpty() ? QStringLiteral("0") : p.entera) + '.' +
                      p.fraccion + p.exponente;
    bool bien = false;
    const double v = c.toDouble(&bien); // the C form just built
    *ok = bien && std::isfinite(v);
    return *ok ? v : 0.0;
}

double leerCon(const QString &texto, Regla regla, bool *ok)
{
    bool bien = false;
    PartesNumero p;
    const double v = leerPartes(texto, regla, &p) ? valorPartes(p, &bien) : 0.0;
    if (ok)
        *ok = bien;
    return v;
}

} // namespace

// Reads what a person typed: "1.500" is 1500 and "1,5" is 1.5. The result is 0 when it cannot be
// read; ok, which may be null, tells that apart from a real zero.
double leerNumeroEscrito(const QString &texto, bool *ok)
{
    return leerCon(texto, Regla::Escrita, ok);
}

// Reads what the program wrote, where a lone dot marks decimals: "1.500" is 1.5.
double leerNumeroGuardado(const QString &texto, bool *ok)
{
    return leerCon(texto, Regla::Guardada, ok);
}

QString motivoMedidaEscrita(const QString &titulo, const QString &texto, const QString &limites)
{
    bool ok = false;
    const double cm = leerNumeroEscrito(texto, &ok);
    if (!ok)
        return QString("%1 no tiene una medida: escriba una %2.").arg(titulo, limites);
    // All the pieces go in through one arg() call, so a "%1" typed by the user is not taken for a
    // place to fill. The number is shown as it was understood, which lets the user see a dot that
    // was taken as grouping.
    QString r = QString("%1: \"%2\" es %3 cm, y la medida va %4.")
                    .arg(titulo, texto.trimmed(),
                         Format(cm, cm == std::floor(cm) ? "#,##0" : "#,##0.0##"), limites);
    bool guardado = false;
    const double antes = leerNumeroGuardado(texto, &guardado);
    // The hint is added only when the dot changed the value: "1.500" is 1500 as written and 1.5 as
    // stored.
    if (guardado && antes != cm)
        r += " El punto separa los miles; los decimales van después de la coma (1,5).";
    return r;
}

// Tells whether the text may still become a number, so it accepts more than leerNumeroEscrito
// does.
bool medidaEnCurso(const QString &texto)
{
    if (texto.isEmpty() || texto == QLatin1String(",") || texto == QLatin1String("."))
        return true;
    // A number typed on past any measure (too large for one, or longer than
    // a number is read) is still a number being written: leaving the box
    // refuses it, saying why; nothing is put under the typing.
    const QString t = texto.trimmed();
    if (t.size() > kLargoNumeroEscrito)
        return std::all_of(t.cbegin(), t.cend(), [](QChar c) {
            return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
                   c == QLatin1Char(',');
        });
    // What typing a number passes through ("1.000.", "12,", "-", "1e") is
    // a number once a few more digits come.
    PartesNumero p;
    // Adds up to three zeros, enough to complete a group of thousands. "1.234.5" fails as it is
    // and with one zero, but "1.234.500" reads, so it is accepted.
    for (const char *mas : {"", "0", "00", "000"})
        if (leerPartes(texto + QLatin1String(mas), Regla::Escrita, &p))
            return true;
    return false;
}

// Gives the whole part as digits without marks, keeping only a minus sign: "-1.234,5" gives
// "-1234". It stays text, so long numbers lose no digits.
QString parteEnteraEscrita(const QString &texto)
{
    PartesNumero p;
    bool ok = false;
    if (!leerPartes(texto, Regla::Escrita, &p))
        return QString();
    // Called only for its check: a number out of the range of a double gives an empty text.
    valorPartes(p, &ok);
    return ok ? (p.signo == QLatin1String("-") ? p.signo : QString()) + p.entera : QString();
}

double numeroInicialEscrito(const QString &texto)
{
    // The longest start that reads. Past the whole run only starts of a few
    // dozen characters are tried: no number a person means is longer.
    static const QRegularExpression inicio(QStringLiteral("^\\s*[-+$0-9.,%eEdD ]*"));
    const QString t = inicio.match(texto).captured(0);
    bool ok = false;
    const double entero = leerNumeroEscrito(t, &ok);
    if (ok)
        return entero;
    constexpr int kLargoIntentado = 32;
    // Goes from the longest start to the shortest, so the first that reads is the longest. For "12
    // de" the whole text and "12 d" fail, and "12 " gives 12.
    for (int n = std::min(int(t.size()) - 1, kLargoIntentado); n > 0; --n) {
        const double v = leerNumeroEscrito(t.left(n), &ok);
        if (ok)
            return v;
    }
    return 0.0;
}

// Rounds as CLng does, halves to even, but a value outside the 32-bit range comes back unchanged
// instead of as 0.
double numeroEntero(double valor)
{
    bool dentro = false;
    const qint32 n = CLng(valor, &dentro);
    return dentro ? double(n) : valor;
}

bool IsNumeric(const QString &texto)
{
    bool ok = false;
    leerNumeroEscrito(texto, &ok);
    return ok;
}

bool IsNumeric(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return false;
    // Decides by type alone, except for text, which must read as a typed number. Dates and times
    // are not numeric, although Format can write them.
    switch (valor.metaType().id()) {
    case QMetaType::QString:
        return IsNumeric(valor.toString());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Reads as much of the start as makes a number and ignores the rest; it does not fail but gives 0
// when there are no digits. Blanks are removed first wherever they are, so "1 2" reads as 12.
double Val(const QString &texto)
{
    QString t;
    for (QChar c : texto)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            t.append(c);
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const bool hex = t.at(1).toUpper() == 'H';
        const QString digitos =
            hex ? QStringLiteral("0123456789abcdef") : QStringLiteral("01234567");
        qint64 v = 0;
        // Stops at the first character that is not a digit of the base: "&H1F" gives 1 * 16 + 15 =
        // 31.
        for (int i = 2; i < t.size() && digitos.contains(t.at(i).toLower()); ++i)
            v = v * (hex ? 16 : 8) + digitos.indexOf(t.at(i).toLower());
        return double(v);
    }
    int i = 0;
    QString c;
    if (i < t.size() && (t.at(i) == '+' || t.at(i) == '-'))
        c.append(t.at(i++));
    bool digitos = false, punto = false;
    for (; i < t.size(); ++i) {
        const QChar x = t.at(i);
        if (x.isDigit() && x.unicode() < 128) {
            c.append(x);
            // Either mark is taken as the decimal one and a second mark ends the number. There is
            // no grouping here: "1.234,5" gives 1.234.
            digitos = true;
        } else if ((x == '.' || x == ',') && !punto) {
            c.append('.');
            punto = true;
        } else {
            break;
        }
    }
    if (!digitos)
        return 0.0;
    if (i + 1 < t.size() && QStringLiteral("eEdD").contains(t.at(i))) {
        int j = i + 1;
        QString e = QStringLiteral("e");
        if (t.at(j) == '+' || t.at(j) == '-')
            e.append(t.at(j++));
        const int inicio = j;
        while (j < t.size() && t.at(j).isDigit() && t.at(j).unicode() < 128)
            e.append(t.at(j++));
        // The exponent is added only when digits follow it, so "12em" still reads as 12.
        if (j > inicio)
            c.append(e);
    }
    const double v = c.toDouble();
    return std::isfinite(v) ? v : 0.0;
}

// Rounds to a 32-bit whole number, halves to even: 2.5 gives 2. Failure also returns 0, so a
// caller that must tell the two apart has to pass ok.
qint32 CLng(double valor, bool *ok)
{
    if (ok)
        *ok = false;
    if (!std::isfinite(valor))
        return 0;
    const double r = redondearPar(valor, 0);
    // The range is checked after rounding: 2147483647.4 rounds down and fits, while 2147483647.5
    // rounds up and is refused. Converting an out-of-range double to qint32 would be undefined.
    if (r < double(std::numeric_limits<qint32>::min()) ||
        r > double(std::numeric_limits<qint32>::max()))
        return 0;
    if (ok)
        *ok = true;
    return qint32(r);
}

qint32 CLng(const QString &texto, bool *ok)
{
    bool leido = false;
    const double v = leerNumeroEscrito(texto, &leido);
    if (!leido) {
        if (ok)
            *ok = false;
        return 0;
    }
    return CLng(v, ok);
}

qint32 CLng(const QVariant &valor, bool *ok)
{
    if (valor.metaType().id() == QMetaType::QString)
        return CLng(valor.toString(), ok);
    if (valor.metaType().id() == QMetaType::Bool)
        return CLng(valor.toBool() ? -1.0 : 0.0, ok);
    bool leido = false;
    const double v = valor.toDouble(&leido);
    // A null value may still convert to 0, so it is refused explicitly.
    if (!leido || valor.isNull()) {
        if (ok)
            *ok = false;
        return 0;
    }
    return CLng(v, ok);
}

} // namespace core
