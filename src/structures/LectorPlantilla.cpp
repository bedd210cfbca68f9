/*
 * Turns a document template into field values and reads the dates written in such values. The
 * lines are loaded and judged first; a second step walks them against the fields of a page and
 * returns values and problems together. Dates take a separate road: text and VB pattern are walked
 * in step, and a text the pattern does not fit is tried as a short date. Nothing is kept between
 * calls, but a date without a year depends on the platform's clock.
 */
#include "structures/LectorPlantilla.h"

#include "core/Regional.h"
#include "data/TextoArchivo.h"
#include "structures/Campo.h"
#include "ui/Plataforma.h"

#include <QFileInfo>

namespace structures
{

namespace
{

// Letters of a month or weekday name, as a date text shows them.
int letras(const QString &t, int desde)
{
    int n = desde;
    while (n < t.size() && (t.at(n).isLetter() || t.at(n) == '.'))
        ++n;
    return n - desde;
}

// The limit splits digits written without separators: from "25122024" a maximum of 2 takes "25"
// and leaves "12" for the next pattern letter.
int digitos(const QString &t, int desde, int maximo)
{
    int n = desde;
    while (n < t.size() && n - desde < maximo && t.at(n).isDigit())
        ++n;
    return n - desde;
}

// Dots are dropped from the text, then short and full names are compared in any letter case. 0
// means no month, which the caller takes as a failed reading.
int mesPorNombre(const QString &nombre)
{
    const QString n = QString(nombre).remove('.');
    for (int m = 1; m <= 12; ++m)
        if (n.compare(core::Regional::mesAbreviado(m), Qt::CaseInsensitive) == 0 ||
            n.compare(core::Regional::mesNombre(m), Qt::CaseInsensitive) == 0)
            return m;
    return 0;
}

// Whether the pattern's next date or time letter after `desde` is "s": a
// month letter before seconds counts minutes ("mm:ss").
bool antesDeSegundos(const QString &patron, int desde)
{
    // "m" is itself one of the letters searched, so the caller passes the position after the whole
    // run of "m".
    for (int p = desde; p < patron.size(); ++p) {
        const QChar lc = patron.at(p).toLower();
        if (QStringLiteral("dmyhnswq").contains(lc))
            return lc == 's';
    }
    return false;
}

// Walks the pattern and the text together; the day, month and year found,
// and the time of day when the pattern writes one. A pattern of a time alone
// ("hh:mm", "mm:ss") gives that time on VB's day zero, 30/12/1899.
QDateTime fechaSegunPatron(const QString &texto, const QString &patron)
{
    // -1 marks a year or an hour that was not read, since 0 is an hour a text can hold.
    int dia = 0, mes = 0, anio = -1;
    int horas = -1, minutos = 0, segundos = 0;
    bool conFecha = false, conHora = false;
    bool tarde = false, manana = false;
    bool hora = false; // "m" after an hour counts minutes
    int t = 0;
    // Takes one character of the text when it matches, in any letter case; otherwise `t` stays
    // where it was.
    auto literal = [&](QChar c) {
        if (t < texto.size() && texto.at(t).toLower() == c.toLower()) {
            ++t;
            return true;
        }
        return false;
    };
    for (int p = 0; p < patron.size();) {
        const QChar c = patron.at(p);
        const QChar lc = c.toLower();
        if (c == '\\') {
            if (p + 1 < patron.size() && !literal(patron.at(p + 1)))
                return {};
            p += 2;
            continue;
        }
        // A quote that is never closed runs to the end of the pattern.
        if (c == '"') {
            const int fin = patron.indexOf('"', p + 1);
            const QString lit = patron.mid(p + 1, fin < 0 ? -1 : fin - p - 1);
            for (QChar l : lit)
                if (!literal(l))
                    return {};
            p = fin < 0 ? patron.size() : fin + 1;
            continue;
        }
        // Tested before the single letters, or the "M" of "AM/PM" would be read as a month or as
        // minutes.
        const QString resto = patron.mid(p);
        if (resto.startsWith("AM/PM", Qt::CaseInsensitive) ||
            resto.startsWith("A/P", Qt::CaseInsensitive) ||
            resto.startsWith("AMPM", Qt::CaseInsensitive)) {
            p += resto.startsWith("A/P", Qt::CaseInsensitive)    ? 3
                 : resto.startsWith("AMPM", Qt::CaseInsensitive) ? 4
                                                                 : 5;
            // Only the first letter decides, so "p.m." and "PM" count alike; the dots are taken
            // with the letters.
            const int n = letras(texto, t);
            if (n == 0)
                return {};
            const QChar marca = texto.at(t).toLower();
            tarde = marca == 'p';
            manana = marca == 'a';
            t += n;
            continue;
        }
        if (QStringLiteral("dmyhnswq").contains(lc)) {
            int k = 0;
            while (p + k < patron.size() && patron.at(p + k).toLower() == lc)
                ++k;
            p += k;
            // In "mm:ss" no hour comes first, so the letter that follows settles it: `p` is
            // already past "mm" and the next one is "s". Runs of three or more stay month names.
            if (lc == 'm' && !hora && k <= 2 && antesDeSegundos(patron, p))
                hora = true;
            // A weekday name is read past and not checked against the date; a month name must be a
            // known one.
            const bool nombre = (lc == 'd' || (lc == 'm' && !hora)) && k >= 3;
            if (nombre) {
                const int n = letras(texto, t);
                if (n == 0)
                    return {};
                if (lc == 'm' && (mes = mesPorNombre(texto.mid(t, n))) == 0)
                    return {};
                t += n;
                continue;
            }
            // The digits taken depend on the text, not on the length of the run: "d/M" reads
            // "25/12" as well as "5/1".
            const int n = digitos(texto, t, lc == 'y' ? 4 : 2);
            if (n == 0)
                return {};
            const int v = texto.mid(t, n).toInt();
            t += n;
            if (lc == 'd' || lc == 'y' || (lc == 'm' && !hora))
                conFecha = true;
            else
                conHora = true;
            // A two-digit year turns at 30: "29" is 2029 and "30" is 1930. A single "y" is read
            // past and gives no year.
            if (lc == 'd')
                dia = v;
            else if (lc == 'm' && !hora)
                mes = v;
            else if (lc == 'y' && k >= 2)
                anio = n <= 2 ? (v < 30 ? 2000 + v : 1900 + v) : v;
            else if (lc == 'h')
                horas = v;
            else if (lc == 'n' || (lc == 'm' && hora))
                minutos = v;
            else if (lc == 's')
                segundos = v;
            // The hour's mark lasts through minutes and ends at any other letter: in "hh:mm dd/MM"
            // the first "mm" is minutes, "dd" clears the mark and "MM" is the month.
            if (lc == 'h')
                hora = true;
            else if (lc != 'n' && lc != 'm')
                hora = false;
            continue;
        }
        if (!literal(c))
            return {};
        ++p;
    }
    // Text left over after the pattern ends means the pattern does not describe it.
    if (t != texto.size())
        return {};
    // A month read by name does not set `conFecha`, so `mes` is looked at as well.
    const bool soloHora = !conFecha && mes == 0 && conHora;
    if (mes == 0 && !soloHora)
        return {};
    // The current year also decides whether a 29 February written without a year exists.
    if (anio < 0)
        anio = ui::plataforma().ahora().date().year();
    const QDate fecha = soloHora ? QDate(1899, 12, 30) : QDate(anio, mes, dia == 0 ? 1 : dia);
    if (!conHora)
        return QDateTime(fecha, QTime(0, 0));
    if (horas < 0)
        horas = 0;
    // 3 PM becomes 15 and 12 AM becomes 0, while 12 PM stays 12.
    if (tarde && horas < 12)
        horas += 12;
    else if (manana && horas == 12)
        horas = 0;
    // QDateTime turns an invalid time into midnight, so the time is checked by itself; otherwise
    // 25:00 would pass as 00:00.
    const QTime momento(horas, minutos, segundos);
    // An hour that does not exist makes the text no date, as a wrong day does.
    return momento.isValid() ? QDateTime(fecha, momento) : QDateTime();
}

} // namespace

// `lineas` is written only on success; after a false it holds what it held before.
bool leerLineasPlantilla(const QString &ruta, QStringList *lineas, QString *error)
{
    QByteArray bytes;
    if (!data::Lectura::leer(ruta, data::Lectura::kTexto, data::Lectura::Enlace::Compartida, &bytes,
                             error))
        return false;
    // Bytes that are no text (or an empty file) are no template: said, on
    // every road that lists, shows or applies one, never read as one. A
    // control character the writer let into a value is text.
    const QString motivo = data::Texto::motivoIlegible(bytes);
    if (!motivo.isEmpty()) {
        if (error)
            *error = QString("El archivo %1 %2").arg(ruta, motivo);
        return false;
    }
    *lineas = data::Texto::lineas(data::Texto::decodificar(bytes));
    return true;
}

LecturaPlantilla recorrerPlantilla(const QStringList &lineas, const QStringList &camposPagina)
{
    LecturaPlantilla r;
    // Starts at 1 because the first line is the structure's name. Messages add 1 to give the line
    // as a person counts it.
    for (int n = 1; n < lineas.size(); ++n) {
        const QString &linea = lineas.at(n);
        if (linea == kSeparador)
            continue;
        if (linea.size() < 2) {
            r.problemas << QString("La línea %1 de la plantilla no nombra un campo.").arg(n + 1);
            continue;
        }
        // The first and last characters go whatever they are: "[Peso]" gives "Peso". The name must
        // then match a page field exactly, letter case included.
        const QString nombre = linea.mid(1, linea.size() - 2);
        if (!camposPagina.contains(nombre))
            continue;
        if (n + 1 >= lineas.size()) {
            r.problemas << QString("El campo %1 de la plantilla no tiene valor.")
                               .arg(data::Texto::recortado(nombre, data::Texto::kCitaNombre));
            break;
        }
        // Advancing `n` here consumes the value line, so it is never examined as a field line. A
        // value that is only the separator therefore becomes an empty value.
        r.valores.append({nombre, QString(lineas.at(++n)).remove(kSeparador)});
    }
    return r;
}

QDate leerFechaPlantilla(const QString &texto, const QString &formato)
{
    return leerMomentoPlantilla(texto, formato).date();
}

// The pattern goes first because it alone can give a time of day; the short date that follows
// gives midnight. An empty text is invalid at once, and an empty pattern goes straight to the
// short date.
QDateTime leerMomentoPlantilla(const QString &texto, const QString &formato)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    if (!formato.isEmpty()) {
        const QDateTime f = fechaSegunPatron(t, formato);
        if (f.isValid() && f.date().isValid())
            return f;
    }
    const QDate fecha = core::Regional::leerFecha(t);
    return fecha.isValid() ? QDateTime(fecha, QTime(0, 0)) : QDateTime();
}

} // namespace structures
