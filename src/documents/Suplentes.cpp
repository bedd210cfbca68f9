#include "documents/Suplentes.h"

#include "core/Lanzador.h"
#include "ui/Mensajes.h"

namespace documents
{

namespace
{

void noDisponible()
{
    ui::Mensajes::informar(nullptr, core::kNoDisponible, ui::IconoMensaje::Informacion);
}

} // namespace

void DocumentosSuplente::proFormUI_Inicializar(const core::ParametrosEditor &)
{
    noDisponible();
}

// These two only prepare a window that the launcher opens next; its own
// stand-in tells the user, once.
void DocumentosSuplente::proDocumentos_proPUTarchivosEncontrado(bool, const QString &) {}

void DocumentosSuplente::APLwOpciones_TabBoton_Click(int) {}

void registrarSuplentes()
{
    static DocumentosSuplente documentos;
    core::registrar(&documentos);
}

} // namespace documents
