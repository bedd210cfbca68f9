#include "prescriptions/Suplentes.h"

#include "core/Lanzador.h"

namespace prescriptions
{

void registrarSuplentes()
{
    core::registrarVentana(core::VentanaPrescripciones, core::fabricaNoDisponible());
    core::registrarVentana(core::VentanaFormulario, core::fabricaNoDisponible());
}

} // namespace prescriptions
