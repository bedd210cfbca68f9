#pragma once

#include <QApplication>

namespace structures
{

// The hourglass while a handler of the structure window reads or writes the
// store or a file.
struct Ocupado {
    Ocupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ocupado() { QApplication::restoreOverrideCursor(); }
    Ocupado(const Ocupado &) = delete;
    Ocupado &operator=(const Ocupado &) = delete;
};

// The structure window's name, under which its panels report errors too.
inline constexpr const char *kVentanaEstructuras = "APLwDocumentosAdmin";

} // namespace structures
