#pragma once

#include "core/Servicios.h"

namespace documents
{

// The documents' windows the main window starts, until they exist: the
// stored-document viewer and its printing, the pending-documents and options
// windows. Each tells the user it is not in
// this version and opens nothing (the last two through the launcher's
// stand-ins of their windows, which open right after them).
class DocumentosSuplente : public core::Documentos
{
public:
    void proModuloDOC_proDocABRIR(const QString &noHistoria, const QString &tabla, int documentoNo,
                                  const QString &titulo, const QString &fecha,
                                  const QString &usuario, bool mostrarModulo) override;
    void proModuloDOC_proDocPUTimprimir(bool vistaPrevia, bool dialogo, const QString &titulo,
                                        const QString &noHistoria, const QString &fecha,
                                        const QString &usuario) override;
    void proDocumentos_proPUTarchivosEncontrado(bool inMostrarArchivosAutomaticos,
                                                const QString &inFiltrarSOLOPacienteNoKX) override;
    void APLwOpciones_TabBoton_Click(int pestana) override;
};

// Registers the stand-ins above; each goes when the real one is registered.
void registrarSuplentes();

} // namespace documents
