#pragma once

#include <QColor>
#include <QtGlobal>

namespace ui
{

// A VB colour number R + 256*G + 65536*B, as stored and as the windows give
// their colours; wide enough for any number a file or a store may hold.
using ColorVB = qint64;

// A number outside 0..16777215 gives an invalid QColor; an invalid QColor gives 0.
inline QColor vbColor(ColorVB numero)
{
    if (numero < 0 || numero > 0xFFFFFF)
        return QColor();
    return QColor(int(numero & 0xFF), int((numero >> 8) & 0xFF), int((numero >> 16) & 0xFF));
}

inline ColorVB vbColor(const QColor &color)
{
    if (!color.isValid())
        return 0;
    return ColorVB(color.red()) + 256 * ColorVB(color.green()) + 65536 * ColorVB(color.blue());
}

} // namespace ui
