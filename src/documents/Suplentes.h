#pragma once

#include "core/Servicios.h"

namespace documents
{

// The documents' windows the main window starts, until they exist: the
// pending-documents window. It opens nothing (the launcher's stand-in of its
// window, which opens right after it, tells the user it is not in this
// version).
class DocumentosSuplente : public core::Documentos
{
public:
    void proDocumentos_proPUTarchivosEncontrado(bool inMostrarArchivosAutomaticos,
                                                const QString &inFiltrarSOLOPacienteNoKX) override;
};

// Registers the stand-ins above; each goes when the real one is registered.
void registrarSuplentes();

} // namespace documents
