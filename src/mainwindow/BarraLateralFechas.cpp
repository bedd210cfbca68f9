/*
 * Words dates in Spanish from fixed name tables and reads stored dates back. funFechaDescripcion
 * is the main path: it takes the elapsed time from lapso and adds the date through the small
 * formatters. Invalid dates give empty texts, and unreadable values give an invalid date.
 */
#include "mainwindow/BarraLateralFechas.h"

#include <QDateTime>

namespace mainwindow
{
namespace Fechas
{

QString mesCorto(int mes)
{
    static const char *const meses[] = {"ene", "feb", "mar", "abr", "may", "jun",
                                        "jul", "ago", "sep", "oct", "nov", "dic"};
    return mes >= 1 && mes <= 12 ? QString(meses[mes - 1]) : QString();
}

QString diaCorto(const QDate &fecha)
{
    static const char *const dias[] = {"lun", "mar", "mié", "jue", "vie", "sáb", "dom"};
    // Qt counts weekdays from 1 for Monday, hence the minus one; an invalid date yields 0 and
    // would index before the table.
    return fecha.isValid() ? QString::fromUtf8(dias[fecha.dayOfWeek() - 1]) : QString();
}

QString diaLargo(const QDate &fecha)
{
    static const char *const dias[] = {"lunes",   "martes", "miércoles", "jueves",
                                       "viernes", "sábado", "domingo"};
    return fecha.isValid() ? QString::fromUtf8(dias[fecha.dayOfWeek() - 1]) : QString();
}

namespace
{
QString diaMes(const QDate &fecha)
{
    return QString("%1/%2").arg(fecha.day(), 2, 10, QChar('0')).arg(mesCorto(fecha.month()));
}
} // namespace

QString fechaMes(const QDate &fecha)
{
    if (!fecha.isValid())
        return QString();
    return QString("%1/%2").arg(diaMes(fecha)).arg(fecha.year(), 4, 10, QChar('0')).toUpper();
}

QString fechaCorta(const QDate &fecha)
{
    return fecha.isValid() ? fecha.toString("dd/MM/yyyy") : QString();
}

QDate leerFechaCorta(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), "dd/MM/yyyy");
}

QDate leerFecha(const QVariant &valor)
{
    if (valor.isNull())
        return QDate();
    if (valor.metaType().id() == QMetaType::QDate)
        return valor.toDate();
    if (valor.metaType().id() == QMetaType::QDateTime)
        return valor.toDateTime().date();
    const QString t = valor.toString().trimmed();
    // The first ten characters drop any time part: "2024-03-12T08:30:00" is read as "2024-03-12".
    // Text that is not ISO is then tried whole as dd/MM/yyyy.
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid())
        d = leerFechaCorta(t);
    return d;
}

// Expects `inicio` not to be later than `referencia`. From 31/01/2024 to 01/03/2024 the month
// difference is 2, but day 1 comes before 31, so it drops to 1; addMonths(1) clamps to 29/02,
// leaving 0 years, 1 month and 1 day.
void lapso(const QDate &inicio, const QDate &referencia, int &anios, int &meses, int &dias)
{
    int total = (referencia.year() - inicio.year()) * 12 + referencia.month() - inicio.month();
    if (referencia.day() < inicio.day())
        --total;
    anios = total / 12;
    meses = total % 12;
    dias = int(inicio.addMonths(total).daysTo(referencia));
}

QString funFechaDescripcion(const QDate &fecha, const QDate &referencia)
{
    if (!fecha.isValid() || !referencia.isValid())
        return QString();
    // Returning here also keeps lapso from negative spans.
    if (fecha > referencia)
        return fechaMes(fecha);
    int y = 0, m = 0, d = 0;
    lapso(fecha, referencia, y, m, d);
    QString t = "Hace ";
    if (y > 0)
        t += QString("%1 %2").arg(y).arg(y == 1 ? "año" : "años");
    if (m > 0) {
        if (t != "Hace ")
            t += " y ";
        t += QString("%1 %2").arg(m).arg(m == 1 ? "mes" : "meses");
    }
    if (y == 0 && m == 0) {
        if (d == 0)
            return "Hoy";
        if (d == 1)
            return "Ayer";
        return QString("Hace %1 días, el %2 %3")
            .arg(d)
            .arg(diaCorto(fecha).toUpper(), diaMes(fecha).toUpper());
    }
    // Months is above zero here. Once a full year has passed, leftover days are dropped: 2 years
    // and 5 days reads "Hace 2 años, el ...".
    if (y == 0 && d > 0)
        return t + QString(" y %1 %2, el %3 %4")
                       .arg(d)
                       .arg(d == 1 ? "día" : "días")
                       .arg(diaLargo(fecha).toUpper(), diaMes(fecha).toUpper());
    return t + ", el " + fechaMes(fecha);
}

} // namespace Fechas
} // namespace mainwindow
