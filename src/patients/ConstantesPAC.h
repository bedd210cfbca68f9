#pragma once

#include "ui/Colores.h"

#include <QtGlobal>

namespace patients
{

// Module name under which the patient form's procedures report their errors.
inline constexpr const char *kModulo = "APLmAPP_proPAC";
// Border colour of the input that has the focus.
inline constexpr qint64 kBordeFoco = ui::paleta::kGrisAzulado;

} // namespace patients
