#pragma once

#include "mainwindow/BarraDocumentosMenus.h"
#include "mainwindow/PacienteActual.h"

#include <QObject>

class QLineEdit;

namespace mainwindow
{
class APLwAPP;

class BarraDocumentos;
class BarraLateral;
class ListaDocumentos;
class PanelBusquedaPacientes;
class SolicitudesUdp;

// The components of the main window: the patient search, the current
// patient, the two side bars, the documents toolbar, the template and print
// menus and the open-patient requests. Built once, each in its place in the
// window's frames (the drop-downs on the window itself, the side bars in
// `BarraLateral`, the toolbar in `ModuloDOC`), and wired to each other and to
// the window's controls. It is also the drop-down interface the documents
// side uses, backed by the window's own drop-downs.
class ComponentesAPP : public QObject, public Desplegables
{
    Q_OBJECT

public:
    // `ventana` has built its own frames and controls.
    explicit ComponentesAPP(APLwAPP &ventana);
    ~ComponentesAPP() override;

    int ZUVLCvVisibleMenuLista() const override;
    void fijarVisibleMenuLista(int codigo) override;
    void proAPP_proMenuListaCERRAR() override;

    // The click of BarraMenuBuscarBTN: opens the search empty under the
    // button once the patient form's unsaved changes are settled, or closes it.
    void BarraMenuBuscarBTN_Click();
    // The main menu's hand-offs.
    void FormMenuBTN_Informes_Click();
    void FormMenuBTN_Respaldo_Click();
    void FormMenuBTN_QuitarInicio_Click();
    // Starts listening for the appointment diary's open-patient requests.
    void iniciarSolicitudes();
    // The patient module's toolbar and header, once the window placed them:
    // the current patient sets the buttons and the header, and closing the
    // print menu gives the print button (a flat button) the closed look.
    void instalarPaciente(const BotonesPaciente &botones, QLineEdit *encabezado);

    PanelBusquedaPacientes *busqueda() const { return m_busqueda; }
    PacienteActual *paciente() const { return m_paciente; }
    BarraLateral *barraLateral() const { return m_barra; }
    ListaDocumentos *listaDocumentos() const { return m_lista; }
    BarraDocumentos *barraDocumentos() const { return m_barraDoc; }
    MenuPlantillas *menuPlantillas() const { return m_plantillas; }
    MenuImprimir *menuImprimir() const { return m_imprimir; }
    SolicitudesUdp *solicitudes() const { return m_solicitudes; }

private:
    void construir();
    void conectar();
    void conectarPaciente();
    // A request with the key and no name: the error window, unless one for
    // such a request is open already; those that come meanwhile are counted
    // and logged once, in one line, when it closes.
    void solicitudSinNombre(const QString &detalle);

    APLwAPP &m_ventana;
    PanelBusquedaPacientes *m_busqueda = nullptr;
    PacienteActual *m_paciente = nullptr;
    BarraLateral *m_barra = nullptr;
    ListaDocumentos *m_lista = nullptr;
    BarraDocumentos *m_barraDoc = nullptr;
    MenuPlantillas *m_plantillas = nullptr;
    MenuImprimir *m_imprimir = nullptr;
    SolicitudesUdp *m_solicitudes = nullptr;
    bool m_errorSolicitudAbierto = false;
    int m_solicitudesCalladas = 0;
    QString m_ultimaCallada;
    BotonesPaciente m_botonesPaciente;
};

} // namespace mainwindow
