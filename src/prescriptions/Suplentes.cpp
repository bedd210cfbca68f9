/*
 * Registers core::fabricaNoDisponible() as the factory for core::VentanaPrescripciones.
 */
#include "prescriptions/Suplentes.h"

#include "core/Lanzador.h"

namespace prescriptions
{

void registrarSuplentes()
{
    core::registrarVentana(core::VentanaPrescripciones, core::fabricaNoDisponible());
}

} // namespace prescriptions
