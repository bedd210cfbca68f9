/*
 * Registers a not-available factory for the window that prints all documents.
 */
#include "printing/Suplentes.h"

#include "core/Lanzador.h"

namespace printing
{

void registrarSuplentes()
{
    core::registrarVentana(core::VentanaDocumentosImprimirTodos, core::fabricaNoDisponible());
}

} // namespace printing
