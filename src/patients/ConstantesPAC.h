#pragma once

#include "ui/Colores.h"

#include <QtGlobal>

namespace patients
{

// Module name under which the patient form's procedures report their errors.
inline constexpr const char *kModulo = "APLmAPP_proPAC";
// Border colour of the input that has the focus.
inline constexpr qint64 kBordeFoco = ui::paleta::kGrisAzulado;
// The 255-character columns a typed list item fills: birthplace, residence
// and a new occupation.
inline constexpr int kLargoListaEscrita = 255;

} // namespace patients
