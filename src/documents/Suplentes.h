#pragma once

#include "core/Servicios.h"

namespace documents
{

// The documents' windows the main window starts, until they exist: the
// pending-documents and options windows. Each opens nothing (the launcher's
// stand-ins of their windows, which open right after them, tell the user it
// is not in this version).
class DocumentosSuplente : public core::Documentos
{
public:
    void proDocumentos_proPUTarchivosEncontrado(bool inMostrarArchivosAutomaticos,
                                                const QString &inFiltrarSOLOPacienteNoKX) override;
    void APLwOpciones_TabBoton_Click(int pestana) override;
};

// Registers the stand-ins above; each goes when the real one is registered.
void registrarSuplentes();

} // namespace documents
