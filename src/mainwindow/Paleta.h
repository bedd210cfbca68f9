#pragma once

#include "ui/Colores.h"

// Colours of the main window and its panes, as VB numbers.
namespace mainwindow::paleta
{

inline constexpr ui::ColorVB kVerde = ui::paleta::kVerde; // menu bar, view and side-bar buttons
inline constexpr ui::ColorVB kVerdeClaro = ui::paleta::kVerdeClaro; // open view button, hover
inline constexpr ui::ColorVB kGrisMuyClaro =
    ui::paleta::kCasiBlanco; // module backs, idle toolbar button
inline constexpr ui::ColorVB kGrisOscuro = ui::paleta::kGrisOscuro; // title bar and main menu
inline constexpr ui::ColorVB kGrisEncima = ui::paleta::kGrisEncima; // their buttons under the mouse
inline constexpr ui::ColorVB kBlanco = ui::paleta::kBlanco;
inline constexpr ui::ColorVB kGris = ui::paleta::kGris; // a side-bar line that is no link
inline constexpr ui::ColorVB kAzulEnlace =
    ui::paleta::kAzulEnlace; // a side-bar line that is a link

} // namespace mainwindow::paleta
