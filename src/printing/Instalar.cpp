#include "printing/Instalar.h"

#include "core/Servicios.h"
#include "data/Sesion.h"
#include "printing/APLwDocumentosImprimirTodos.h"
#include "printing/InformeDocumento.h"
#include "printing/PanelVisor.h"
#include "printing/VisorDocumento.h"

#include <QPointer>
#include <QWidget>

namespace printing
{

namespace
{

// The stored-document viewer on its pane, which the main window places: the
// viewer is built in the pane's page the first time a document is opened
// there (again when a new main window brings a new pane), and the printing of
// what it shows.
class ServicioVisor : public core::VisorDocumentos
{
public:
    core::PanelDocumentos *nuevoPanel(QWidget *padre) override
    {
        m_panel = new PanelVisor(padre);
        return m_panel;
    }

    void proModuloDOC_proDocABRIR(const QString &noHistoria, const QString &tabla, int documentoNo,
                                  const QString &titulo, const QString &fecha,
                                  const QString &usuario, bool mostrarModulo) override
    {
        if (!m_panel)
            return;
        if (!m_visor || m_visor->pagina() != m_panel->pagina())
            m_visor = new VisorDocumento(m_panel->pagina());
        m_visor->proModuloDOC_proDocABRIR(*m_panel, noHistoria, tabla, documentoNo, titulo, fecha,
                                          usuario, mostrarModulo);
    }

    void proModuloDOC_proDocPUTimprimir(bool vistaPrevia, bool dialogo, const QString &titulo,
                                        const QString &noHistoria, const QString &fecha,
                                        const QString &usuario) override
    {
        // Only what the pane read of the document shown is printed.
        if (!m_visor || !m_visor->cargado()) {
            avisarDatosNoCargados(m_panel ? m_panel->window() : nullptr);
            return;
        }
        const data::Sesion &s = data::sesion();
        DocumentoImpreso d;
        d.titulo = titulo;
        d.fecha = fecha;
        d.usuario = usuario;
        d.firmaImagen = s.ZUVGLvDocMostradoFirmaImagen;
        d.firmaLinea1 = s.ZUVGLvDocMostradoFirmaLinea1;
        d.firmaLinea2 = s.ZUVGLvDocMostradoFirmaLinea2;
        d.elementos = m_visor->diseno().elementos;
        imprimirDocumento(vistaPrevia, dialogo, noHistoria, d, m_visor->pagina()->window());
    }

private:
    QPointer<PanelVisor> m_panel;
    QPointer<VisorDocumento> m_visor;
};

} // namespace

void instalar()
{
    static ServicioVisor visor;
    core::instalarServicio(&visor);
    APLwDocumentosImprimirTodos::registrar();
}

} // namespace printing
