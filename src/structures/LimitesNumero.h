#pragma once

#include <QString>

namespace structures
{

// The limits of a stepped number, from its configuration "INC:1;MIN:0;MAX:255".
struct LimitesNumero {
    qint32 paso = 0;
    qint32 minimo = 0;
    qint32 maximo = 0;
};

// Reads the three keys (exactly "INC", "MIN", "MAX", in any order; of repeated
// keys the last wins). A part counts only as "KEY:number" with a whole number
// that fits 32 bits; other parts are ignored. Valid when all three keys are
// present (0 included), the step is not 0 and the minimum is below the
// maximum; false otherwise, `limites` untouched. One parser for the field
// controls and the configuration test. A value past 32 bits makes the whole
// configuration unusable and sets `desborde`.
bool leerLimitesNumero(const QString &configuracion, LimitesNumero *limites,
                       bool *desborde = nullptr);

// The limits as the buttons' tags carry them, "<step>¶<min>¶<max>"; "" when
// the configuration gives none (`subDocumentoOBJ_LeerLimitesNUM`).
QString subDocumentoOBJ_LeerLimitesNUM(const QString &configuracion);

} // namespace structures
