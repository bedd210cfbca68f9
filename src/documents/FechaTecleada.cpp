#include "documents/FechaTecleada.h"

#include "core/Regional.h"

#include <QStringList>

namespace documents
{

namespace
{

constexpr int kLargoMaximo = 10; // "16/12/2026"

bool separador(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
           c == QLatin1Char(' ');
}

// The order in which a VB date pattern shows day ('d'), month ('m') and year
// ('y'). A weekday ("ddd", "dddd") is no day, text between quotes and a
// character after "\" are literal; named forms and patterns without some
// part show them as the regional short date does: day, month, year.
QString ordenDe(const QString &formato)
{
    QString orden;
    const QString f = formato.toLower();
    for (int i = 0; i < f.size();) {
        const QChar c = f.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int cierre = f.indexOf(c, i + 1);
            i = cierre < 0 ? int(f.size()) : cierre + 1;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            i += 2;
            continue;
        }
        int fin = i;
        while (fin < f.size() && f.at(fin) == c)
            ++fin;
        const int largo = fin - i;
        if (c == QLatin1Char('d') && largo >= 5)
            return QStringLiteral("dmy"); // "ddddd": the short date
        if ((c == QLatin1Char('d') && largo <= 2) || c == QLatin1Char('m') ||
            c == QLatin1Char('y')) {
            if (!orden.contains(c))
                orden += c;
        }
        i = fin;
    }
    if (orden.size() != 3)
        return QStringLiteral("dmy");
    return orden;
}

} // namespace

FechaTecleada::FechaTecleada(const QString &formato) : m_formato(formato) {}

bool FechaTecleada::agregar(QChar c)
{
    const bool digito = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digito && !separador(c))
        return false;
    if (m_texto.size() < kLargoMaximo)
        m_texto += c;
    return true;
}

void FechaTecleada::borrarUltimo()
{
    m_texto.chop(1);
}

QDate FechaTecleada::leer(const QString &tecleado, const QString &formato)
{
    const QString orden = ordenDe(formato);
    QStringList partes;
    QString parte;
    bool conSeparador = false;
    for (const QChar c : tecleado) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            parte += c;
        } else if (separador(c)) {
            conSeparador = true;
            if (!parte.isEmpty())
                partes << parte;
            parte.clear();
        } else {
            return QDate();
        }
    }
    if (!parte.isEmpty())
        partes << parte;
    // Run together: two digits for the day and the month, the rest the year.
    if (!conSeparador && partes.size() == 1) {
        QString cifras = partes.takeFirst();
        const int anio = int(cifras.size()) - 4;
        if (anio != 2 && anio != 4)
            return QDate();
        for (const QChar p : orden) {
            const int largo = p == QLatin1Char('y') ? anio : 2;
            partes << cifras.left(largo);
            cifras.remove(0, largo);
        }
    }
    if (partes.size() != 3)
        return QDate();
    QString dia, mes, anio;
    for (int i = 0; i < 3; ++i) {
        const QString &p = partes.at(i);
        switch (orden.at(i).unicode()) {
        case 'd':
            dia = p;
            break;
        case 'm':
            mes = p;
            break;
        default:
            anio = p;
        }
    }
    // The program's one reading of a written date: two-digit years as it
    // reads them everywhere.
    return core::Regional::leerFecha(dia + '/' + mes + '/' + anio);
}

} // namespace documents
