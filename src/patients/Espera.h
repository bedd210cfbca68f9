#pragma once

#include <QApplication>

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

} // namespace patients
