#include "documents/Suplentes.h"

namespace documents
{

// This only prepares a window that the launcher opens next; its own
// stand-in tells the user, once.
void DocumentosSuplente::proDocumentos_proPUTarchivosEncontrado(bool, const QString &) {}

void registrarSuplentes()
{
    static DocumentosSuplente documentos;
    core::registrar(&documentos);
}

} // namespace documents
