#pragma once

#include <QString>

namespace structures
{

// What "Info" shows for a configurable kind: the box's caption and the help.
struct AyudaConfiguracion {
    QString titulo;
    QString texto; // lines joined by CR LF
};

// The help of `objeto`; empty for a kind that takes no configuration.
AyudaConfiguracion ayudaConfiguracion(const QString &objeto);

} // namespace structures
