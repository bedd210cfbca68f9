#pragma once

#include "ui/Aspecto.h"

namespace structures
{

// The hourglass while a handler of the structure window reads or writes the
// store or a file.
using Ocupado = ui::Ocupado;

// The structure window's name, under which its panels report errors too.
inline constexpr const char *kVentanaEstructuras = "APLwDocumentosAdmin";

} // namespace structures
