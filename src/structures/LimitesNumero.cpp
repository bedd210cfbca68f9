/*
 * Splits a number's configuration into step, minimum and maximum, and writes them back as one text
 * for the buttons; both forms rest on the same parser.
 */
#include "structures/LimitesNumero.h"

#include "core/Regional.h"
#include "structures/Campo.h"

#include <QStringList>

#include <optional>

namespace structures
{

bool leerLimitesNumero(const QString &configuracion, LimitesNumero *limites, bool *desborde)
{
    if (desborde)
        *desborde = false;
    // Empty optionals tell a missing key from one written as 0.
    std::optional<qint32> paso, minimo, maximo;
    for (const QString &parte : configuracion.split(';')) {
        const QStringList piezas = parte.split(':');
        if (piezas.size() != 2 || !core::IsNumeric(piezas.at(1)))
            continue;
        bool ok = false;
        // The key has not been looked at yet, so a number past 32 bits refuses the configuration
        // even under an unknown key.
        const qint32 valor = core::CLng(piezas.at(1), &ok);
        if (!ok) {
            if (desborde)
                *desborde = true;
            return false;
        }
        if (piezas.at(0) == "INC")
            paso = valor;
        else if (piezas.at(0) == "MIN")
            minimo = valor;
        else if (piezas.at(0) == "MAX")
            maximo = valor;
    }
    // "INC:1;MIN:5;MAX:5" is refused, as equal limits leave no range.
    if (!paso || !minimo || !maximo || *paso == 0 || *minimo >= *maximo)
        return false;
    *limites = {*paso, *minimo, *maximo};
    return true;
}

QString subDocumentoOBJ_LeerLimitesNUM(const QString &configuracion)
{
    LimitesNumero l;
    if (!leerLimitesNumero(configuracion, &l))
        return QString();
    return QString::number(l.paso) + kSeparador + QString::number(l.minimo) + kSeparador +
           QString::number(l.maximo);
}

} // namespace structures
