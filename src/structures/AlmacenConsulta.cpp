/*
 * Turns a query's rows into one semicolon list, reading nothing beyond each row's first column.
 */
#include "structures/AlmacenConsulta.h"

#include "core/Regional.h"

namespace structures
{

QString textoListaFilas(const QVector<QSqlRecord> &filas)
{
    QString texto;
    for (const QSqlRecord &fila : filas) {
        // Written before the NULL test, so a skipped row still counts: "a", NULL, "b" gives
        // ";a;;b".
        texto += ';';
        if (fila.count() == 0 || fila.isNull(0))
            continue;
        const QVariant valor = fila.value(0);
        const int tipo = valor.typeId();
        texto += tipo == QMetaType::Double || tipo == QMetaType::Float
                     ? core::Format(valor.toDouble())
                     : valor.toString();
    }
    return texto;
}

} // namespace structures
