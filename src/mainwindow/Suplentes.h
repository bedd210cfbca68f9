#pragma once

#include "core/Servicios.h"

#include <QStringList>
#include <QVector>

namespace mainwindow
{

// The patient module until its own library registers itself: it owns the
// form's state (mode and unsaved changes) and asks the documented question
// before leaving; it has no form yet, so it cannot save.
class ModuloPacientesSuplente : public core::ModuloPacientes
{
public:
    void proPAC_UI_Iniciar() override {}
    bool proPAC_FormDatos_ConfirmarSalir() override;
    void proPAC_FormDatos_Nuevo() override;
    void proPAC_FormDatos_Mostrar(const QString &, const QString &) override { m_proceso = 2; }
    void proPAC_FormDatos_Limpiar() override {}
    void proPAC_FormDatos_Habilitar(bool) override {}
    void proPAC_FormDatos_Cambios(bool cambios) override { m_cambios = cambios; }
    void proPAC_FormDatos_Imprimir(bool vistaPrevia, bool dialogo) override
    {
        impresiones << QString("pac %1 %2").arg(vistaPrevia).arg(dialogo);
    }
    int ZUVPACvFormDatosProceso() const override { return m_proceso; }
    void fijarFormDatosProceso(int proceso) override { m_proceso = proceso; }
    bool ZUVPACvFormDatosCambios() const override { return m_cambios; }

    // The card prints asked for, one line each, until the card exists.
    QStringList impresiones;

private:
    int m_proceso = 0;
    bool m_cambios = false;
};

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

} // namespace mainwindow
