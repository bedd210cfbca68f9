#pragma once

#include <QColor>
#include <QtGlobal>

namespace ui
{

// VB colour numbers R + 256*G + 65536*B. A number outside 0..16777215 gives
// an invalid QColor; an invalid QColor gives 0.
inline QColor vbColor(qint64 numero)
{
    if (numero < 0 || numero > 0xFFFFFF)
        return QColor();
    return QColor(int(numero & 0xFF), int((numero >> 8) & 0xFF), int((numero >> 16) & 0xFF));
}

inline qint64 vbColor(const QColor &color)
{
    if (!color.isValid())
        return 0;
    return qint64(color.red()) + 256 * qint64(color.green()) + 65536 * qint64(color.blue());
}

} // namespace ui
