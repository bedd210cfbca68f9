#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace mainwindow
{

// Date wordings of the side bar and the documents list, with the program's
// own Spanish (Colombia) month and weekday names whatever the machine's locale.
namespace Fechas
{

QString mesCorto(int mes);              // 3 -> "mar"
QString diaCorto(const QDate &fecha);   // "sáb"
QString diaLargo(const QDate &fecha);   // "sábado"
QString fechaMes(const QDate &fecha);   // "12/MAR/2024"; "" for no date
QString fechaCorta(const QDate &fecha); // "12/03/2024", the short date form
QDate leerFechaCorta(const QString &texto);
// A stored date value (a date, a date and time, or their ISO text).
QDate leerFecha(const QVariant &valor);

// Whole years and months from `inicio` to `referencia`, and the days since the
// last monthly anniversary.
void lapso(const QDate &inicio, const QDate &referencia, int &anios, int &meses, int &dias);

// How long ago `fecha` was, seen from `referencia`: "Hoy", "Ayer",
// "Hace 5 días, el SÁB 02/MAR", "Hace 2 meses y 1 día, el LUNES 04/MAR",
// "Hace 1 año y 3 meses, el 04/MAR/2023". A date after the reference is given
// as its date alone.
QString funFechaDescripcion(const QDate &fecha, const QDate &referencia);

} // namespace Fechas
} // namespace mainwindow
