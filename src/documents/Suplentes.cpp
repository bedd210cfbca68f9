#include "documents/Suplentes.h"

namespace documents
{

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
