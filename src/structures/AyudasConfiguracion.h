#pragma once

#include <QString>

namespace structures
{

// What "Info" shows for a configurable kind: the box's caption and the help.
struct AyudaConfiguracion {
    QString titulo;
    QString texto; // lines joined by CR LF
};

// The help of `objeto` (its kind's descriptor's); empty for a kind that takes
// no configuration.
AyudaConfiguracion ayudaConfiguracion(const QString &objeto);

// The help texts of the configurable kinds, each given by its descriptor.
AyudaConfiguracion ayudaNumeroIncrementable();
AyudaConfiguracion ayudaListado();
AyudaConfiguracion ayudaListadoBD();
AyudaConfiguracion ayudaBuscarBD();
AyudaConfiguracion ayudaFecha();
AyudaConfiguracion ayudaCalculado();

} // namespace structures
