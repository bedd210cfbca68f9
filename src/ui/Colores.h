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

// The colour numbers the windows share, by what they look like.
namespace paleta
{
inline constexpr ColorVB kBlanco = 16777215;      // backs of pages, boxes and lists
inline constexpr ColorVB kGrisFondo = 15790320;   // window and button backs
inline constexpr ColorVB kGrisBorde = 14737632;   // a box's border at rest
inline constexpr ColorVB kPlata = 12632256;       // locked or inactive captions and rows
inline constexpr ColorVB kGrisAzulado = 12431016; // a focused border, an active caption
inline constexpr ColorVB kGris = 8421504;         // secondary text
inline constexpr ColorVB kRojoFalta = 5987062;    // a border or mark of missing data
inline constexpr ColorVB kGrisPizarra = 3813420;  // section and active captions
inline constexpr ColorVB kGrisCarbon = 3487029;   // body text
} // namespace paleta

// The colours of a data field's box and caption by the field's state, the
// same in every window that edits a record.
namespace campo
{
inline constexpr ColorVB kBordeReposo = paleta::kGrisBorde;
inline constexpr ColorVB kBordeFoco = paleta::kGrisAzulado;
inline constexpr ColorVB kBordeBloqueado = 16250356;
inline constexpr ColorVB kBordeRechazo = paleta::kRojoFalta;
inline constexpr ColorVB kTituloRequerido = 7692887;
inline constexpr ColorVB kTituloOpcional = paleta::kGrisAzulado;
inline constexpr ColorVB kTituloBloqueado = paleta::kPlata;
} // namespace campo

} // namespace ui
