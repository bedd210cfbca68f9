#pragma once

#include <QSqlRecord>
#include <QString>
#include <QVector>

namespace structures
{

// A list or search field's store selector names the main store when it reads
// "ZUV DATOS", blanks around it and letter case aside; anything else is the
// reference store. The configuration test and the field controls share it, so
// a configuration that passes the test runs where the field runs it.
bool almacenPrincipal(const QString &selector);

// The list text of a query's rows, on the entry page, the design page and in
// the configuration test: ";" and the first column of each row in order (a
// NULL gives an empty item); "" without rows. A decimal number is written as
// the program writes one ("1,234"), so the item shown, stored and read by a
// formula (as a number a person wrote) is the number the store keeps; the
// store's own text of it ("1.234") would read as a thousand times more.
QString textoListaFilas(const QVector<QSqlRecord> &filas);

} // namespace structures
