#include "mainwindow/ComponentesAPP.h"

#include "core/Lanzador.h"
#include "data/Sesion.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/BarraDocumentos.h"
#include "mainwindow/BarraDocumentosServicios.h"
#include "mainwindow/BarraLateral.h"
#include "mainwindow/BusquedaPacientes.h"
#include "mainwindow/Entregas.h"
#include "mainwindow/ListaDocumentos.h"
#include "mainwindow/ListaDocumentosConsulta.h"
#include "mainwindow/PacienteActual.h"
#include "mainwindow/Pendientes.h"
#include "mainwindow/SolicitudesUdp.h"
#include "printing/engine/APLwSysRep.h"
#include "ui/Iconos.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace mainwindow
{

// The window's own drop-downs, beside this namespace's interface to them.
using Desplegables_ = ::Desplegables;

namespace
{

// The window whose open drop-down a report closes before it shows.
QPointer<APLwAPP> g_ventanaMenus;

void cerrarMenuDeLaVentana()
{
    if (g_ventanaMenus && g_ventanaMenus->desplegables().abierto())
        g_ventanaMenus->proAPP_proMenuListaCERRAR();
}

// Puts `nuevo` where the window's placeholder frame of the same name was:
// same parent, place, visibility and stacking; the placeholder goes.
template <typename T> T *ocupar(APLwAPP &ventana, const QString &nombre, T *nuevo)
{
    QWidget *viejo = nullptr;
    for (QWidget *w : ventana.findChildren<QWidget *>(nombre))
        if (w != nuevo)
            viejo = w;
    if (!viejo)
        return nuevo;
    nuevo->setParent(viejo->parentWidget());
    nuevo->setGeometry(viejo->geometry());
    // The frame's colour: a drop-down must hide what lies under it.
    if (viejo->autoFillBackground()) {
        QPalette paleta = nuevo->palette();
        paleta.setColor(QPalette::Window, viejo->palette().color(QPalette::Window));
        nuevo->setPalette(paleta);
        nuevo->setAutoFillBackground(true);
    }
    nuevo->stackUnder(viejo);
    nuevo->setVisible(!viejo->isHidden());
    delete viejo;
    return nuevo;
}

} // namespace

ComponentesAPP *componentesDe(const APLwAPP &ventana)
{
    return ventana.findChild<ComponentesAPP *>(QString(), Qt::FindDirectChildrenOnly);
}

ComponentesAPP::ComponentesAPP(APLwAPP &ventana) : QObject(&ventana), m_ventana(ventana)
{
    setObjectName("ComponentesAPP");
    instalarControles();
    conectarPaciente();
    llenarProcedimientos();

    // Open-patient requests of the appointment diary. A port already taken
    // leaves the window without requests, silently.
    m_solicitudes = new SolicitudesUdp(this);
    m_solicitudes->escuchar();
    connect(m_solicitudes, &SolicitudesUdp::abrirPaciente, m_paciente,
            &PacienteActual::atenderSolicitud);

    g_ventanaMenus = &ventana;
    informes::cerrarMenuAbierto = &cerrarMenuDeLaVentana;
    core::setCierreMenus(&cerrarMenuDeLaVentana);
}

ComponentesAPP::~ComponentesAPP()
{
    if (g_ventanaMenus == &m_ventana || !g_ventanaMenus) {
        informes::cerrarMenuAbierto = nullptr;
        core::setCierreMenus(nullptr);
    }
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

void ComponentesAPP::instalarControles()
{
    APLwAPP &v = m_ventana;

    m_busqueda = ocupar(v, "BarraMenuBuscar", new PanelBusquedaPacientes(&v));
    m_busqueda->establecerIconos(
        [](const QString &clave) { return ui::Iconos::icono("ico32x32", clave); });

    m_plantillas = ocupar(v, "FormMenuDOCS", new MenuPlantillas(this, &v));
    m_imprimir = ocupar(v, "FormMenuImprimir", new MenuImprimir(this, &v));
    m_barra = ocupar(v, "ModuloPACBarraL", new BarraLateral(this, m_plantillas, &v));
    m_lista = ocupar(v, "ModuloDOCBarraL", new ListaDocumentos(this, &v));
    m_barraDoc =
        ocupar(v, "ModuloDOC_BRR", new BarraDocumentos(this, m_plantillas, m_imprimir, &v));

    m_barra->establecerLista(m_lista);
    m_lista->establecerBarra(m_barraDoc);
    PanelDocumento panel;
    panel.titulo = v.control<QLabel>("ModuloDOC_LBLTitulo");
    panel.contadores[0] = v.control<QLabel>("ModuloDOC_ContenidoDocsLBL");
    panel.contadores[1] = v.control<QLabel>("ModuloDOC_ContenidoPresLBL");
    panel.contadores[2] = v.control<QLabel>("ModuloDOC_ContenidoImgsLBL");
    panel.estado = v.control<QLabel>("ModuloDOC_LBLEstado");
    panel.pagina = v.control("ModuloDOC_FRM");
    m_lista->establecerPanel(panel);

    // The closing routine's part for the documents side's drop-downs.
    Desplegables_ &d = v.desplegables();
    d.alCerrar(Desplegables_::PlantillasBarra, [this] { m_plantillas->hide(); });
    d.alCerrar(Desplegables_::PlantillasDocumentos, [this] { m_barraDoc->cerrar(5); });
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
        // A new patient is entered in the patients module's form.
        proAPP_proMenuListaCERRAR();
        m_paciente->proAPP_proPacienteLIMPIAR();
        m_ventana.BarraMenuVerLista1_Item_Click(1);
        m_paciente->moduloPacientes()->proPAC_FormDatos_Limpiar();
    });
    connect(m_lista, &ListaDocumentos::imagenesPedidas, this,
            [this] { Entregas::mostrar(&m_ventana, Entregas::mostrarImagenes(&m_ventana)); });
}

void ComponentesAPP::conectarPaciente()
{
    m_paciente = new PacienteActual(this);
    m_paciente->establecerVentana(&m_ventana);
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
    QWidget *boton = m_ventana.control("BarraMenuBuscarBTN");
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

void ComponentesAPP::quitarInicio()
{
    QMessageBox caja(QMessageBox::Question, "Clinara", Entregas::preguntaQuitarInicio(),
                     QMessageBox::NoButton, &m_ventana);
    QPushButton *si = caja.addButton("Sí", QMessageBox::YesRole);
    caja.addButton("No", QMessageBox::NoRole);
    caja.exec();
    if (caja.clickedButton() != si)
        return;
    if (Entregas::quitarInicio(&m_ventana))
        if (QWidget *b = m_ventana.control("FormMenuBTN_QuitarInicio"))
            b->setEnabled(false);
}

void ComponentesAPP::llenarProcedimientos()
{
    ProcedimientosAPP &p = m_ventana.procedimientos();
    p.BarraMenuBuscarBTN_Click = [this] { BarraMenuBuscarBTN_Click(); };
    p.proAPP_proRecuperacionCARGAR = [] { Pendientes::proAPP_proRecuperacionCARGAR(); };
    p.proModuloPAC_proBarraLIMPIAR = [this] { m_barra->proModuloPAC_proBarraLIMPIAR(); };
    p.proModuloPAC_proBarraCARGAR = [this](const QString &h) {
        m_barra->proModuloPAC_proBarraCARGAR(h);
    };
    p.proModuloPAC_proBarraPENDIENTES = [this](const QString &h) {
        m_barra->proModuloPAC_proBarraPENDIENTES(h);
    };
    p.proBD_GETdocumentos = [this](const QString &h) {
        ConsultaDocumentos::proBD_GETdocumentos(h, &m_ventana);
    };
    p.proModuloDOC_proListaLIMPIAR = [this] { m_lista->proModuloDOC_proListaLIMPIAR(); };
    p.proModuloDOC_proListaCARGAR = [this] { m_lista->proModuloDOC_proListaCARGAR(); };
    p.proMenuPlantillasConstruir = [this] { m_plantillas->proConstruir(); };

    p.FormMenuBTN_Informes_Click = [this] {
        Entregas::mostrar(&m_ventana, Entregas::abrirInformes(&m_ventana));
    };
    p.FormMenuBTN_Respaldo_Click = [this] {
        Entregas::mostrar(&m_ventana, Entregas::iniciarRespaldo(&m_ventana));
    };
    p.FormMenuBTN_QuitarInicio_Click = [this] { quitarInicio(); };

    p.proVentanaModalMostrar = [](int codigo, const QRect &r) {
        core::proVentanaModalMostrar(codigo, r.x(), r.y(), r.width(), r.height());
    };
    p.proDocumentos_proPUTarchivosEncontrado = [](bool automaticos, const QString &noHistoria) {
        proDocumentos_proPUTarchivosEncontrado(automaticos, noHistoria);
    };
    // The documents side reaches the launcher through its own services.
    Servicios &s = servicios();
    if (!s.proVentanaModalMostrar)
        s.proVentanaModalMostrar = [](int codigo, int x, int y, int ancho, int alto) {
            core::proVentanaModalMostrar(codigo, x, y, ancho, alto);
        };
}

} // namespace mainwindow

void instalarComponentesAPP(APLwAPP &ventana)
{
    new mainwindow::ComponentesAPP(ventana);
}
