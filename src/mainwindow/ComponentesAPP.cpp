#include "mainwindow/ComponentesAPP.h"

#include "core/ErrorRegistro.h"
#include "core/Lanzador.h"
#include "core/PanelModulo.h"
#include "core/Servicios.h"
#include "data/Sesion.h"
#include "engine/APLwSysRep.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/AspectoAPP.h"
#include "mainwindow/BarraDocumentos.h"
#include "mainwindow/BarraDocumentosServicios.h"
#include "mainwindow/BarraLateral.h"
#include "mainwindow/BusquedaPacientes.h"
#include "mainwindow/Entregas.h"
#include "mainwindow/ListaDocumentos.h"
#include "mainwindow/ListaDocumentosConsulta.h"
#include "mainwindow/MenuPrincipal.h"
#include "mainwindow/Pendientes.h"
#include "mainwindow/SolicitudesUdp.h"
#include "ui/BotonPlano.h"
#include "ui/Mensajes.h"
#include "ui/Twips.h"

#include <QLineEdit>
#include <QPointer>

namespace mainwindow
{

// The window's own drop-downs, beside this namespace's interface to them.
using Desplegables_ = ControlDesplegables;

ComponentesAPP::ComponentesAPP(APLwAPP &ventana) : QObject(&ventana), m_ventana(ventana)
{
    setObjectName("ComponentesAPP");
    construir();
    conectar();
    conectarPaciente();

    // Open-patient requests of the appointment diary; the start-up road
    // starts listening once the window is on screen.
    m_solicitudes = new SolicitudesUdp(this);
    // Queued as well: opening a patient may wait on a message (an attached
    // file that is gone), and a datagram arriving meanwhile is read only once
    // the socket's handler has returned; served from inside it, the socket
    // would stay silent for the rest of the run.
    connect(m_solicitudes, &SolicitudesUdp::abrirPaciente, m_paciente,
            &PacienteActual::atenderSolicitud, Qt::QueuedConnection);
    // Queued: the error window waits for the user, and the listener must go
    // on reading meanwhile (a good request still opens its patient).
    connect(m_solicitudes, &SolicitudesUdp::solicitudSinNombre, this,
            &ComponentesAPP::solicitudSinNombre, Qt::QueuedConnection);
}

void ComponentesAPP::solicitudSinNombre(const QString &detalle)
{
    // Any program of this computer may send such datagrams by the thousand:
    // one window at a time, and the rest in one line of the log.
    if (m_errorSolicitudAbierto) {
        ++m_solicitudesCalladas;
        m_ultimaCallada = detalle;
        return;
    }
    m_errorSolicitudAbierto = true;
    const QPointer<ComponentesAPP> vivo(this);
    core::proErrorRegistrar(9, "El subíndice está fuera del intervalo", "Clinara", "APLwAPP",
                            "MensajeriaWSK_GET_DataArrival", data::sesion().ZUVGLvUsuarioNombre,
                            detalle, &m_ventana, true);
    if (!vivo)
        return;
    m_errorSolicitudAbierto = false;
    if (m_solicitudesCalladas == 0)
        return;
    core::proErrorRegistrar(
        9,
        QString("Mientras se mostraba el error llegaron otras %1 solicitudes de abrir un paciente "
                "sin nombre; no se mostraron.")
            .arg(m_solicitudesCalladas),
        "Clinara", "APLwAPP", "MensajeriaWSK_GET_DataArrival", data::sesion().ZUVGLvUsuarioNombre,
        m_ultimaCallada, &m_ventana, false);
    m_solicitudesCalladas = 0;
    m_ultimaCallada.clear();
}

ComponentesAPP::~ComponentesAPP() = default;

void ComponentesAPP::iniciarSolicitudes()
{
    // A port already taken leaves the window without requests.
    m_solicitudes->escuchar();
}

int ComponentesAPP::ZUVLCvVisibleMenuLista() const
{
    return m_ventana.desplegables().codigo();
}

void ComponentesAPP::fijarVisibleMenuLista(int codigo)
{
    m_ventana.desplegables().fijar(codigo);
}

void ComponentesAPP::proAPP_proMenuListaCERRAR()
{
    m_ventana.proAPP_proMenuListaCERRAR();
}

void ComponentesAPP::construir()
{
    APLwAPP &v = m_ventana;
    // The drop-downs hang on the window; the window stacks them.
    m_busqueda = new PanelBusquedaPacientes(&v);
    m_busqueda->hide();
    m_plantillas = new MenuPlantillas(this, &v);
    m_imprimir = new MenuImprimir(this, &v);
    // The documents toolbar lies between the module's title and its page.
    m_barraDoc = new BarraDocumentos(this, m_plantillas, m_imprimir, v.moduloDocumentos());
    v.moduloDocumentos()->ponerBarra(m_barraDoc);
    // The two side bars share the window's side-bar frame; one shows at a time.
    m_barra = new BarraLateral(this, m_plantillas, v.barraLateral());
    m_lista = new ListaDocumentos(this, v.barraLateral());
    m_lista->hide();
}

void ComponentesAPP::conectar()
{
    APLwAPP &v = m_ventana;
    m_barra->establecerLista(m_lista);
    m_lista->establecerBarra(m_barraDoc);
    m_lista->establecerPanel(v.moduloDocumentos());

    // The closing routine's part for the documents side's drop-downs.
    Desplegables_ &d = v.desplegables();
    d.alCerrar(Desplegables_::PlantillasBarra, [this] { m_plantillas->hide(); });
    d.alCerrar(Desplegables_::PlantillasDocumentos, [this] { m_barraDoc->cerrar(5); });
    d.alCerrar(Desplegables_::ImprimirPaciente, [this] {
        if (auto *imprimir = qobject_cast<ui::BotonPlano *>(m_botonesPaciente.imprimir))
            aspecto::colores(imprimir, aspecto::kBlanco, aspecto::kBlanco, aspecto::kVerde,
                             aspecto::kVerdeClaro);
        m_imprimir->hide();
    });
    d.alCerrar(Desplegables_::ImprimirDocumento, [this] { m_barraDoc->cerrar(7); });

    connect(m_busqueda, &PanelBusquedaPacientes::pacienteElegido, this,
            [this](const QString &noHistoria, const QString &nombre) {
                proAPP_proMenuListaCERRAR();
                m_paciente->proAPP_proPacienteABRIR(noHistoria, nombre);
            });
    connect(m_busqueda, &PanelBusquedaPacientes::inicioPulsado, this, [this] {
        proAPP_proMenuListaCERRAR();
        m_paciente->proAPP_proPacienteLIMPIAR();
    });
    connect(m_busqueda, &PanelBusquedaPacientes::crearPacienteElegido, this, [this] {
        // An empty form in creation mode; the current patient stays. The
        // form is where the new patient is typed: asked from the documents
        // module, whose switch the creation locks, it would stay out of reach
        // behind the current patient's documents.
        proAPP_proMenuListaCERRAR();
        m_ventana.BarraMenuVerLista1_Item_Click(1);
        core::moduloPacientes().proPAC_FormDatos_Nuevo();
    });
    connect(m_lista, &ListaDocumentos::imagenesPedidas, this,
            [this] { Entregas::mostrar(&m_ventana, Entregas::mostrarImagenes(&m_ventana)); });
}

void ComponentesAPP::instalarPaciente(const BotonesPaciente &botones, QLineEdit *encabezado)
{
    m_botonesPaciente = botones;
    m_paciente->establecerModulo(botones, encabezado);
}

void ComponentesAPP::conectarPaciente()
{
    m_paciente = new PacienteActual(this);
    m_paciente->establecerVentana(&m_ventana);
    ControlesPaciente controles;
    controles.buscar = m_ventana.botonBuscar();
    controles.ver = m_ventana.botonVer(1);
    controles.barra = m_barra;
    m_paciente->establecerControles(controles);
    PacienteActual *p = m_paciente;
    connect(p, &PacienteActual::documentosCargar, this, [this](const QString &noHistoria) {
        ConsultaDocumentos::proBD_GETdocumentos(noHistoria, &m_ventana);
    });
    connect(p, &PacienteActual::barraLimpiar, m_barra, &BarraLateral::proModuloPAC_proBarraLIMPIAR);
    connect(p, &PacienteActual::barraCargar, m_barra, &BarraLateral::proModuloPAC_proBarraCARGAR);
    connect(p, &PacienteActual::documentoLimpiar, m_lista,
            &ListaDocumentos::proModuloDOC_proDocLIMPIAR);
    connect(p, &PacienteActual::listaLimpiar, m_lista,
            &ListaDocumentos::proModuloDOC_proListaLIMPIAR);
    connect(p, &PacienteActual::moduloCambiar, this,
            [this](int modulo) { m_ventana.BarraMenuVerLista1_Item_Click(modulo); });
}

void ComponentesAPP::BarraMenuBuscarBTN_Click()
{
    // Unsaved patient changes are settled before the search opens; closing
    // an open search asks nothing.
    if (m_ventana.desplegables().codigo() != Desplegables_::BuscarPaciente &&
        !core::moduloPacientes().proPAC_FormDatos_ConfirmarSalir())
        return;
    QWidget *boton = m_ventana.botonBuscar();
    // The drop-down hangs under the search button, at the side bar's left edge.
    const QPoint abajo = boton->mapTo(&m_ventana, QPoint(0, boton->height()));
    const bool abierto = m_ventana.alternarDesplegable(
        Desplegables_::BuscarPaciente, m_busqueda,
        QPointF(ui::Twips::dePixeles(abajo.x()), ui::Twips::dePixeles(abajo.y())));
    if (abierto) {
        m_busqueda->reiniciar();
        m_busqueda->texto()->setFocus();
    }
}

void ComponentesAPP::FormMenuBTN_Informes_Click()
{
    Entregas::mostrar(&m_ventana, Entregas::abrirInformes(&m_ventana));
}

void ComponentesAPP::FormMenuBTN_Respaldo_Click()
{
    Entregas::mostrar(&m_ventana, Entregas::iniciarRespaldo(&m_ventana));
}

void ComponentesAPP::FormMenuBTN_QuitarInicio_Click()
{
    if (!ui::Mensajes::preguntar(&m_ventana, Entregas::preguntaQuitarInicio(),
                                 ui::IconoMensaje::Exclamacion))
        return;
    if (Entregas::quitarInicio(&m_ventana))
        m_ventana.menuPrincipal()->boton(MenuPrincipal::QuitarInicio)->setEnabled(false);
}

} // namespace mainwindow
