/*
 * Gives core a recovery service whose saves all report false.
 */
#include "editor/Suplentes.h"

#include "core/Lanzador.h"

namespace editor
{

bool RecuperacionSuplente::proGeneral_Recuperar_Guardar(QWidget *, int)
{
    return false;
}

void RecuperacionSuplente::proGeneral_Recuperar_Eliminar(QWidget *) {}

void registrarSuplentes()
{
    // Static, so the address handed to core outlives this call.
    static RecuperacionSuplente recuperacion;
    core::registrar(&recuperacion);
    core::registrarVentana(core::VentanaDocumentosPendientes, core::fabricaNoDisponible());
}

} // namespace editor
