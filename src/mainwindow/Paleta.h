#pragma once

#include "ui/Colores.h"

// Colours of the main window and its panes, as VB numbers.
namespace mainwindow::paleta
{

inline constexpr ui::ColorVB kVerde = 7263660;         // menu bar, view and side-bar buttons
inline constexpr ui::ColorVB kVerdeClaro = 7857593;    // open view button, hover
inline constexpr ui::ColorVB kGrisMuyClaro = 16579836; // module backs, idle toolbar button
inline constexpr ui::ColorVB kGrisOscuro = 0x4F4F4F;   // title bar and main menu
inline constexpr ui::ColorVB kGrisEncima = 0x5F5F5F;   // their buttons under the mouse
inline constexpr ui::ColorVB kBlanco = ui::paleta::kBlanco;
inline constexpr ui::ColorVB kGris = ui::paleta::kGris; // a side-bar line that is no link
inline constexpr ui::ColorVB kAzulEnlace = 13402112;    // a side-bar line that is a link

} // namespace mainwindow::paleta
