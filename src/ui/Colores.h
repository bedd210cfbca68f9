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

// A colour number as a style sheet writes it ("#rrggbb").
inline QString css(ColorVB numero)
{
    return vbColor(numero).name();
}

// The colour numbers the windows share, by what they look like: the one
// place a colour is written; windows and drawings take theirs from here.
namespace paleta
{
constexpr ColorVB rgb(int r, int g, int b)
{
    return ColorVB(r) + 256 * ColorVB(g) + 65536 * ColorVB(b);
}

inline constexpr ColorVB kBlanco = 16777215;                  // backs of pages, boxes and lists
inline constexpr ColorVB kCasiBlanco = 16579836;              // module backs, idle bar buttons
inline constexpr ColorVB kBlancoHumo = 16382457;              // secondary window backs, a hover
inline constexpr ColorVB kBlancoHoja = 16514043;              // a prescription sheet's paper
inline constexpr ColorVB kGrisNiebla = 16250356;              // a locked box's border
inline constexpr ColorVB kGrisCanal = rgb(244, 244, 244);     // a scroll bar's groove
inline constexpr ColorVB kGrisFondo = 15790320;               // window and button backs
inline constexpr ColorVB kGrisDegradado = rgb(236, 238, 242); // the foot of a drawn gradient
inline constexpr ColorVB kGrisHielo = rgb(228, 230, 235);     // drawn boxes and circles
inline constexpr ColorVB kGrisLinea = rgb(226, 228, 233);     // a message box's text border
inline constexpr ColorVB kGrisBorde = 14737632;               // a box's border at rest
inline constexpr ColorVB kGrisTrama = rgb(225, 225, 225);     // a drawn swatch's frame
inline constexpr ColorVB kGrisAcero = 14604243;               // a list's selected row
inline constexpr ColorVB kGrisAsa = rgb(205, 205, 205);       // a scroll bar's handle
inline constexpr ColorVB kGrisNube = rgb(176, 182, 194);      // an icon's light strokes
inline constexpr ColorVB kPlata = 12632256;                 // locked or inactive captions and rows
inline constexpr ColorVB kGrisAzulado = 12431016;           // a focused border, an active caption
inline constexpr ColorVB kGrisEstado = rgb(154, 154, 154);  // a pane's status line
inline constexpr ColorVB kGrisApagado = rgb(120, 124, 132); // a disabled caption on slate
inline constexpr ColorVB kGris = 8421504;                   // secondary text
inline constexpr ColorVB kGrisEncima = rgb(95, 95, 95);     // dark buttons under the mouse
inline constexpr ColorVB kGrisRegla = rgb(94, 94, 94);      // a menu's separator
inline constexpr ColorVB kGrisHumo = 5592405;               // dark buttons and menus
inline constexpr ColorVB kGrisOscuro = 5197647;             // title bars and main menus
inline constexpr ColorVB kGrisGrafito = 4210752; // a dark button under the mouse, a report's desk
inline constexpr ColorVB kGrisSombra = rgb(40, 40, 40);      // a page's shadow
inline constexpr ColorVB kGrisCarbon = 3487029;              // body text
inline constexpr ColorVB kNegroHumo = 1710618;               // a chosen dark button, a backdrop
inline constexpr ColorVB kNegro = 0;                         // printed text, a button's shade
inline constexpr ColorVB kPizarraTitulo = rgb(73, 79, 94);   // captions on a family window
inline constexpr ColorVB kPizarraEncima = rgb(78, 86, 102);  // slate buttons under the mouse
inline constexpr ColorVB kPizarraBoton = rgb(58, 64, 76);    // slate buttons
inline constexpr ColorVB kPizarraOscura = rgb(51, 55, 66);   // a family window's buttons
inline constexpr ColorVB kPizarraClara = 7692887;            // a required field's caption
inline constexpr ColorVB kGrisPizarra = 3813420;             // section and active captions
inline constexpr ColorVB kRojo = rgb(255, 0, 0);             // a warning word
inline constexpr ColorVB kRojoCierre = 217;                  // a close button under the mouse
inline constexpr ColorVB kRojoCierreOscuro = 213;            // the same on a family window
inline constexpr ColorVB kRojoTeja = rgb(192, 57, 43);       // the main window's close, hovered
inline constexpr ColorVB kRojoFalta = 5987062;               // a border or mark of missing data
inline constexpr ColorVB kRojoError = 5066944;               // a sign-in refusal's text
inline constexpr ColorVB kVerdeGuardar = 6403197;            // save and insert buttons
inline constexpr ColorVB kVerde = 7263660;                   // menu bar, view and side-bar buttons
inline constexpr ColorVB kVerdeClaro = 7857593;              // an open view button, a hover
inline constexpr ColorVB kVerdeApagado = rgb(169, 179, 160); // a disabled caption on green
inline constexpr ColorVB kVerdeFiltro = rgb(155, 184, 92);   // the menu bar's search band
inline constexpr ColorVB kVerdeFiltroEncima = 7129259;       // its button under the mouse
inline constexpr ColorVB kAzulEnlace = 13402112;             // links, a "create" offer
inline constexpr ColorVB kAzulIcono = rgb(52, 120, 186);     // an icon's blue
inline constexpr ColorVB kAzulClaro = rgb(52, 152, 219);     // a report button under the mouse
inline constexpr ColorVB kAzulRequerido = 13867890;          // a required caption
inline constexpr ColorVB kCeleste = 12632064;                // prescription commands
inline constexpr ColorVB kAmarilloAviso = 13434879;          // a notice band's back
} // namespace paleta

// The colours of a data field's box and caption by the field's state, the
// same in every window that edits a record.
namespace campo
{
inline constexpr ColorVB kBordeReposo = paleta::kGrisBorde;
inline constexpr ColorVB kBordeFoco = paleta::kGrisAzulado;
inline constexpr ColorVB kBordeBloqueado = paleta::kGrisNiebla;
inline constexpr ColorVB kBordeRechazo = paleta::kRojoFalta;
inline constexpr ColorVB kTituloRequerido = paleta::kPizarraClara;
inline constexpr ColorVB kTituloOpcional = paleta::kGrisAzulado;
inline constexpr ColorVB kTituloBloqueado = paleta::kPlata;
} // namespace campo

} // namespace ui
