#pragma once

#include "data/DatosCampo.h"

#include <QSqlRecord>
#include <QString>
#include <QVector>

namespace structures
{

// A list or search field's store selector (data/DatosCampo.h).
using data::DatosCampo::almacenPrincipal;

// The list text of a query's rows, on the entry page, the design page and in
// the configuration test: ";" and the first column of each row in order (a
// NULL gives an empty item); "" without rows. A decimal number is written as
// the program writes one ("1,234"), so the item shown, stored and read by a
// formula (as a number a person wrote) is the number the store keeps; the
// store's own text of it ("1.234") would read as a thousand times more.
QString textoListaFilas(const QVector<QSqlRecord> &filas);

} // namespace structures
