#pragma once

#include "engine/Informe.h"

// One process-wide instance per report code: created from the design when a
// routine first addresses it, discarded by `descargar` so that the next use
// starts from the design again.
namespace engine
{

// The instance of a report code (30 to 34); nullptr for any other code.
Informe *instancia(int codigo);
// The instance when it exists, without creating it.
Informe *instanciaCargada(int codigo);
void descargar(int codigo);

} // namespace engine
