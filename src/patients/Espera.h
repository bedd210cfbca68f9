#pragma once

#include "core/Servicios.h"

#include <QApplication>
#include <QString>

namespace patients
{

// The hourglass for the length of a handler.
class Espera
{
public:
    Espera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Espera() { QApplication::restoreOverrideCursor(); }
    Espera(const Espera &) = delete;
    Espera &operator=(const Espera &) = delete;
};

// Whether a main window is installed (the form also lives without one).
inline bool hayVentanaAPP()
{
    return !core::serviciosFaltantes().contains(QStringLiteral("VentanaAPP"));
}

} // namespace patients
