/*
 * Registers the options window with a factory for unavailable windows.
 */
#include "admin/Suplentes.h"

#include "core/Lanzador.h"

namespace admin
{

void registrarSuplentes()
{
    core::registrarVentana(core::VentanaOpciones, core::fabricaNoDisponible());
}

} // namespace admin
