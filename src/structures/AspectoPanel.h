#pragma once

#include "ui/Aspecto.h"

namespace structures
{

// Twips: the width of the window's side panels.
inline constexpr int kPanelAncho = 3900;

using ui::boton;
using ui::colorBorde;
using ui::colorTexto;
using ui::fondoBlanco;
using ui::imagen;
using ui::nombreArreglo;

} // namespace structures
