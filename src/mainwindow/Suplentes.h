#pragma once

#include "core/Servicios.h"

#include <QStringList>
#include <QVector>

namespace mainwindow
{

// The documents' windows until their libraries register themselves: the
// record-entry window, the viewer, the pending-documents and options windows
// do not exist yet, so their procedures open nothing. What was asked of them
// is kept, one line per call, so that the main window's side can be checked.
class DocumentosSuplente : public core::Documentos
{
public:
    void proFormUI_Inicializar(const core::ParametrosEditor &p) override;
    void proModuloDOC_proDocABRIR(const QString &noHistoria, const QString &tabla, int documentoNo,
                                  const QString &titulo, const QString &fecha,
                                  const QString &usuario, bool mostrarModulo) override;
    void proModuloDOC_proDocPUTimprimir(bool vistaPrevia, bool dialogo, const QString &titulo,
                                        const QString &noHistoria, const QString &fecha,
                                        const QString &usuario) override;
    void proDocumentos_proPUTarchivosEncontrado(bool inMostrarArchivosAutomaticos,
                                                const QString &inFiltrarSOLOPacienteNoKX) override;
    void APLwOpciones_TabBoton_Click(int pestana) override;

    QVector<core::ParametrosEditor> editores;
    QStringList llamadas;
};

// The entry's recovery copies until the record-entry window makes them: each
// call is kept as "Recuperar_Guardar <modo>" or "Recuperar_Eliminar".
class RecuperacionSuplente : public core::RecuperacionDocumentos
{
public:
    void proGeneral_Recuperar_Guardar(QWidget *ventana, int modo) override;
    void proGeneral_Recuperar_Eliminar(QWidget *ventana) override;
    QStringList llamadas;
};

// The save confirmation (window code 12) until its window exists: a bare
// dialog named "APLwDocumentosGuardar" whose acceptance sets
// `ZUVGLvDialogoAceptado`, as the real window does.
void registrarConfirmacionGuardarSuplente();

} // namespace mainwindow
