/*
 * Turns dates into Spanish wording (ages, elapsed time, weekday and date) and puts names and
 * search text into the forms the program shows and looks up. Ages and descriptions both rest on
 * tiempoTranscurrido(), which splits the gap into years, months and days; the wording functions
 * then choose which of these to show. Text helpers trim plain blanks only, and the LIKE condition
 * is built on funBuscarPatron(). Apart from the one-argument age function, which reads the
 * session, results of the date wordings depend on the dates and format passed in, not on today's
 * clock.
 */
#include "core/TextoFecha.h"

#include "core/Regional.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "ui/Plataforma.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStyle>

namespace core
{

// The parts add up: start plus years, plus months, plus days gives the reference. From 20/03/2020
// to 05/03/2024 the anniversary is still ahead, so years are 4 - 1 = 3, months 0 + 12 - 1 = 11,
// and days run from 20/02/2024, giving 14.
Transcurrido tiempoTranscurrido(const QDate &inicio, const QDate &referencia)
{
    Transcurrido t;
    if (!inicio.isValid() || !referencia.isValid() || inicio > referencia)
        return t;
    // This year's anniversary; 29 February rolls over to 1 March in a common year.
    const QDate aniversario = QDate(referencia.year(), inicio.month(), 1).addDays(inicio.day() - 1);
    const bool antes = referencia < aniversario;
    t.anios = referencia.year() - inicio.year() - (antes ? 1 : 0);
    // The 12 pays back the year taken off above, and the last term drops a month not yet complete.
    // Both must use the same `antes`, or the months could turn negative or reach 12.
    t.meses = referencia.month() - inicio.month() + (antes ? 12 : 0) -
              (referencia.day() < inicio.day() ? 1 : 0);
    // Days run from the last monthly anniversary (the start date moved on by the
    // whole months, held to the end of a shorter month).
    t.dias = int(inicio.addMonths(12 * t.anios + t.meses).daysTo(referencia));
    return t;
}

FormatoEdad formatoEdad(const QString &nombre)
{
    // Only the blank character is removed, so "Años , Meses" becomes "años,meses" and falls
    // through to the default below, while the commas stay significant.
    QString clave = nombre.toLower();
    clave.remove(' ');
    if (clave == QStringLiteral("años"))
        return FormatoEdad::Anios;
    if (clave == QStringLiteral("años,meses,días"))
        return FormatoEdad::AniosMesesDias;
    if (clave == QStringLiteral("meses"))
        return FormatoEdad::Meses;
    if (clave == QStringLiteral("meses,días"))
        return FormatoEdad::MesesDias;
    if (clave == QStringLiteral("días"))
        return FormatoEdad::Dias;
    return FormatoEdad::AniosMeses; // "Años, meses", "Automático", unknown
}

namespace
{

// Only 1 takes the singular; zero reads "0 años".
QString contar(int n, const QString &singular, const QString &plural)
{
    return QString::number(n) + ' ' + (n == 1 ? singular : plural);
}

// For totals in months or days, which can reach thousands and are grouped by Format().
QString contarMiles(qint64 n, const QString &singular, const QString &plural)
{
    return Format(double(n), QStringLiteral("#,##0")) + ' ' + (n == 1 ? singular : plural);
}

// Unlike QString::trimmed(), this leaves tabs and line breaks at the ends in place.
QString trimBlancos(const QString &texto)
{
    int inicio = 0, fin = texto.size();
    while (inicio < fin && texto.at(inicio) == ' ')
        ++inicio;
    while (fin > inicio && texto.at(fin - 1) == ' ')
        --fin;
    return texto.mid(inicio, fin - inicio);
}

} // namespace

QString funEdadTexto(const QDate &nacimiento)
{
    const data::Sesion &s = data::sesion();
    return funEdadTexto(nacimiento, s.ZUVGLvSesionFecha, s.ZUVGLvPacientesFormatoEdad);
}

// A birth date after the reference is not refused here: tiempoTranscurrido() gives zeros, so the
// text reads "0 años y 0 meses de edad". Only an invalid date gives an empty text.
QString funEdadTexto(const QDate &nacimiento, const QDate &referencia, const QString &formato)
{
    if (!nacimiento.isValid() || !referencia.isValid())
        return QString();
    const Transcurrido t = tiempoTranscurrido(nacimiento, referencia);
    const QString anios = contar(t.anios, QStringLiteral("año"), QStringLiteral("años"));
    const QString meses = contar(t.meses, QStringLiteral("mes"), QStringLiteral("meses"));
    const QString dias = contar(t.dias, QStringLiteral("día"), QStringLiteral("días"));
    // The months-only wordings fold the years in: 3 years and 4 months become 40 months.
    const qint64 totalMeses = 12 * qint64(t.anios) + t.meses;
    QString r;
    switch (formatoEdad(formato)) {
    case FormatoEdad::Anios:
        r = anios;
        break;
    case FormatoEdad::AniosMeses:
        r = anios + QStringLiteral(" y ") + meses;
        break;
    case FormatoEdad::AniosMesesDias:
        r = anios + QStringLiteral(" con ") + meses + QStringLiteral(" y ") + dias;
        break;
    case FormatoEdad::Meses:
        r = contarMiles(totalMeses, QStringLiteral("mes"), QStringLiteral("meses"));
        break;
    case FormatoEdad::MesesDias:
        r = contarMiles(totalMeses, QStringLiteral("mes"), QStringLiteral("meses")) +
            QStringLiteral(" y ") + dias;
        break;
    case FormatoEdad::Dias:
        // Days are counted straight between the dates, not from the split parts; the floor at 0
        // keeps a future birth date in line with the other wordings.
        r = contarMiles(qMax<qint64>(0, nacimiento.daysTo(referencia)), QStringLiteral("día"),
                        QStringLiteral("días"));
        break;
    }
    return r + QStringLiteral(" de edad");
}

QString funFechaDescripcion(const QDate &fecha, const QDate &referencia)
{
    if (!fecha.isValid() || !referencia.isValid())
        return QString();
    // This must come before the split, whose zeros for a future date would otherwise read as
    // "Hoy".
    if (fecha > referencia)
        return Format(fecha, QStringLiteral("dd/MMM/yyyy")).toUpper();
    const Transcurrido t = tiempoTranscurrido(fecha, referencia);
    // With no whole month elapsed, `dias` is the full distance between the dates, so 0 means the
    // same date and 1 the day before.
    if (t.anios == 0 && t.meses == 0) {
        if (t.dias == 0)
            return QStringLiteral("Hoy");
        if (t.dias == 1)
            return QStringLiteral("Ayer");
        return QStringLiteral("Hace %1 días, el ").arg(t.dias) +
               Format(fecha, QStringLiteral("ddd dd/MMM")).toUpper();
    }
    QString r = QStringLiteral("Hace ");
    if (t.anios > 0)
        r += contar(t.anios, QStringLiteral("año"), QStringLiteral("años"));
    if (t.meses > 0) {
        if (t.anios > 0)
            r += QStringLiteral(" y ");
        r += contar(t.meses, QStringLiteral("mes"), QStringLiteral("meses"));
    }
    // Days are told only below one year, with the weekday and no year in the date: 05/01/2024 seen
    // from 08/03/2024 is 2 months and 3 days. From one year on the days are dropped, and there, as
    // with exact months, the date carries its year.
    if (t.anios == 0 && t.dias > 0)
        return r + QStringLiteral(" y ") +
               contar(t.dias, QStringLiteral("día"), QStringLiteral("días")) +
               QStringLiteral(", el ") + Format(fecha, QStringLiteral("dddd dd/MMM")).toUpper();
    return r + QStringLiteral(", el ") + Format(fecha, QStringLiteral("dd/MMM/yyyy")).toUpper();
}

QString funFechaTexto(const QDate &fecha)
{
    if (!fecha.isValid())
        return QString();
    return nombrePropio(Format(fecha, QStringLiteral("dddd"))) + ' ' +
           Format(fecha, QStringLiteral("dd/mmm/yyyy")).toUpper();
}

QDate funMesUltimoDia(const QDate &fecha)
{
    if (!fecha.isValid())
        return QDate();
    // The month's length follows its year, so any date in February 2024 gives the 29th.
    return QDate(fecha.year(), fecha.month(), fecha.daysInMonth());
}

QString funTextoCapitalizar(const QString &texto)
{
    const QString t = trimBlancos(texto);
    if (t.isEmpty())
        return QString();
    return t.left(1).toUpper() + t.mid(1).toLower();
}

// `inicio` stays true until a word's first counted character has been raised; everything after it
// is lowered up to the next white space. A quote is skipped only while a word is still to open, so
// "O'BRIEN" becomes "O'brien".
QString nombrePropio(const QString &texto)
{
    QString r = texto;
    bool inicio = true;
    for (QChar &c : r) {
        if (c.isSpace() || c.isNull()) {
            inicio = true;
            continue;
        }
        if (inicio && (c.category() == QChar::Punctuation_Open ||
                       c.category() == QChar::Punctuation_InitialQuote || c == QLatin1Char('"') ||
                       c == QLatin1Char('\'') || c == QChar(0x00BF) || c == QChar(0x00A1)))
            continue; // "(", "\"", "¿", "¡" ... open the word
        c = inicio ? c.toUpper() : c.toLower();
        inicio = false;
    }
    return r;
}

QString funBuscarPatron(const QString &texto)
{
    QString t = texto;
    t.replace(QStringLiteral("  "), QStringLiteral(" ")); // one pass: three blanks leave two
    t = trimBlancos(t);
    if (t.isEmpty())
        return QString();
    QStringList palabras = t.split(' ');
    // Folding comes before escaping, so the escape characters are added to the final text and are
    // not folded themselves: "Pérez 50%" becomes "perez 50\%".
    for (QString &p : palabras)
        p = data::Bd::escaparLike(data::Bd::plegarTexto(p));
    return trimBlancos(palabras.join(' '));
}

// The condition holds one placeholder and one value is appended, so a caller joining several
// conditions must keep them in the order of the calls. `columna` goes into the SQL as written,
// while `texto` is only bound. A blank `texto` binds "%%", which matches any text, the empty one
// included.
QString funBuscarPatronCondicion(const data::Conexion &conexion, const QString &columna,
                                 const QString &texto, QVariantList &valores)
{
    valores << QVariant(QLatin1Char('%') + funBuscarPatron(texto) + QLatin1Char('%'));
    return QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(conexion.plegar(columna));
}

QString funCarpetaSeleccionar(QWidget *propietario, const QString &titulo)
{
    return ui::plataforma().elegirCarpeta(propietario, titulo);
}

// Tries the desktop's icon for an existing path, then the theme's icon for the MIME type, then the
// style's generic one. A path that does not exist skips the first step and can still get an icon
// from its name.
QIcon funArchivoIcono(const QString &ruta)
{
    const QFileInfo info(ruta);
    QIcon icono;
    if (info.exists())
        icono = QFileIconProvider().icon(info);
    if (icono.isNull()) {
        const QMimeType tipo = QMimeDatabase().mimeTypeForFile(info);
        icono = QIcon::fromTheme(tipo.iconName(), QIcon::fromTheme(tipo.genericIconName()));
    }
    // Styles exist only under a QApplication; in a program without one the result may stay a null
    // icon.
    if (icono.isNull() && qobject_cast<QApplication *>(QCoreApplication::instance()))
        icono = QApplication::style()->standardIcon(info.isDir() ? QStyle::SP_DirIcon
                                                                 : QStyle::SP_FileIcon);
    return icono;
}

} // namespace core
