#pragma once

#include "core/Servicios.h"

#include <QString>

namespace patients
{

// Whether a main window is installed (the form also lives without one).
inline bool hayVentanaAPP()
{
    return !core::serviciosFaltantes().contains(QStringLiteral("VentanaAPP"));
}

} // namespace patients
