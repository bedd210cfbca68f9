/*
 * Builds the program's main window and ties its parts together: title bar, menu bar, two module
 * panes that take turns, side bars and drop-downs. The constructor creates the controls and
 * registers them by object name; proIniciar_Interfaz then applies the session's permissions and
 * opens the first permitted module. proDiseno reads the geometries into m_diseno, computes in
 * twips and writes them back. FormScroll and the visible module's page bar follow each other. A
 * filter on the application handles keys, wheel and activation, and closing runs through
 * closeEvent and proTerminar, with m_cerrando marking that the questions are settled.
 */
#include "mainwindow/APLwAPP.h"

#include "core/Lanzador.h"
#include "core/PanelModulo.h"
#include "core/RuedaRaton.h"
#include "core/Servicios.h"
#include "data/Carpetas.h"
#include "data/Sesion.h"
#include "mainwindow/APLwAPPLogica.h"
#include "mainwindow/AspectoAPP.h"
#include "mainwindow/BarraDocumentos.h"
#include "mainwindow/BarraDocumentosMenus.h"
#include "mainwindow/BarraLateral.h"
#include "mainwindow/BusquedaPacientes.h"
#include "mainwindow/Cierre.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/Instalar.h"
#include "mainwindow/ListaDocumentos.h"
#include "mainwindow/ListaDocumentosConsulta.h"
#include "mainwindow/ListaDocumentosGrid.h"
#include "mainwindow/Paleta.h"
#include "mainwindow/Pendientes.h"
#include "ui/AjusteTexto.h"
#include "ui/Aspecto.h"
#include "ui/BarraTitulo.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/CursorEspera.h"
#include "ui/Emergente.h"
#include "ui/EtiquetaRecortada.h"
#include "ui/Iconos.h"
#include "ui/PiezasPanel.h"
#include "ui/Plataforma.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QWindow>

#include <memory>

namespace mainwindow
{

using namespace aspecto;

namespace
{

// An event filter made of a function, for the few controls whose mouse events
// the window handles itself.
class Filtro : public QObject
{
public:
    Filtro(QObject *padre, std::function<bool(QObject *, QEvent *)> f)
        : QObject(padre), m_f(std::move(f))
    {
    }
    // The function's answer is the filter's: true swallows the event, false lets it go on to the
    // control.
    bool eventFilter(QObject *o, QEvent *e) override { return m_f(o, e); }

private:
    std::function<bool(QObject *, QEvent *)> m_f;
};

// The picture of a title-bar button, white on the dark bar.
QPixmap imagenTitulo(const char *clave)
{
    return ui::Iconos::dibujarEn(clave, QSize(24, 24), ui::vbColor(ui::paleta::kBlanco));
}

// Raises each in turn: the last lies above all the others.
void alFrente(std::initializer_list<QWidget *> controles)
{
    for (QWidget *w : controles)
        w->raise();
}

// The view switch's button, closed or with its list open.
void aspectoVer(ui::BotonPlano *boton, bool abierto)
{
    colores(boton, abierto ? kVerdeClaro : kVerde, kVerdeClaro, kBlanco, kBlanco);
}

// Window-level designed geometry of the controls the layout does not place.
const QRectF kVer1(210, 0, 2700, 690);
// Starts where the first button ends: 210 + 2700 = 2910. The drop-down lists take their widths
// from the same two rectangles.
const QRectF kVer2(2910, 0, 3300, 690);
// Twips per list item: the first list, with two items, is 960 high.
constexpr double kAltoItemVer = 480;

} // namespace

// ---------------------------------------------------------------------------------
// Load

APLwAPP::APLwAPP(QWidget *parent) : QWidget(parent)
{
    setObjectName("APLwAPP");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle("Clinara");
    setFont(fuente(9));
    ui::fondo(this, kGrisMuyClaro);

    // The window's own controls; their stacking is set once all exist.
    construirBarraTitulo();
    construirBarraMenu();
    construirModulos();
    construirBarraLateral();

    // Has no page of its own: it stands for the page bar of whichever module is shown, and its
    // range is replaced by ajustarBarras or proFormScroll_Sincronizar.
    m_formScroll = new QScrollBar(Qt::Vertical, this);
    m_formScroll->setObjectName("FormScroll");
    m_formScroll->setRange(0, 100);
    connect(m_formScroll, &QScrollBar::valueChanged, this, &APLwAPP::formScrollCambio);
    (new core::ZUVmMouseScroll(m_formScroll, this))->InitMouseWheel(m_formScroll);

    m_marcoSys = ui::nuevoMarco(this, "APLwSysLB", ui::paleta::kPlata);
    m_marcoSys->hide();

    construirDesplegables();

    // The components, each in its place in the frames above.
    m_componentes = new mainwindow::ComponentesAPP(*this);
    // The components must exist by here: the stacking, the registration by name and the close
    // actions below all reach into their frames. The first escribirGeometrias in turn writes only
    // what registrarPaneles has registered.
    acomodarComponentes();
    // The patient pane may have taken the module's form from a window before.
    if (m_pac->encabezado())
        pacientesPuestos();
    apilar();
    registrarPaneles();
    registrarCierres();
    escribirGeometrias();

    // Work area, with the top edge at 0 whatever the work area's top is; on a
    // screen smaller than the least window size the window keeps that size.
    const QRect area = ui::plataforma().areaTrabajo(this);
    setMinimumSize(ui::kAnchoMinimoVentana, ui::kAltoMinimoVentana);
    setGeometry(ui::areaConMinimo(QRect(area.left(), 0, area.width(), area.height())));
    // The window fills the work area by its geometry and not by Qt's maximised state, so this flag
    // is what BarraTituloBarraBTN_Max_Click goes by.
    m_maximizada = true;
    m_barraTitulo->setMovible(false);

    // Key preview, wheel routing and activation for every control of the window.
    qApp->installEventFilter(this);

    // Comes last, once every control exists, has its place and the event filter is in.
    mainwindow::anunciarVentana(this);
}

APLwAPP::~APLwAPP()
{
    // The application outlives the window, so the filter is taken out here, before the child
    // controls are deleted and send their last events.
    qApp->removeEventFilter(this);
}

void APLwAPP::construirBarraTitulo()
{
    // The program's own bar: dark grey hatched with upward diagonals.
    m_barraTitulo = new ui::BarraTitulo(this, ui::BarraTitulo::Estilo::Programa);
    // Object names are more than labels here: registrarPaneles uses them as keys of the geometry
    // table, so a renamed part loses its place in the layout.
    m_barraTitulo->setObjectName("BarraTitulo");
    // The layout pass places the title and the buttons.
    m_barraTitulo->setAcomodoPropio(false);
    m_barraTitulo->setAnchoCerrar(845);
    m_barraTitulo->agregarBotonesVentana();
    m_barraTitulo->marcoBotones()->setObjectName("BarraTituloBarraBTN");

    m_botonMenu = nuevoBoton(m_barraTitulo, "BarraTituloBTN_Menu");
    m_botonMenu->setImagen(imagenTitulo("icoFormMenu"));
    m_botonMenu->setToolTip("Menú (Ctrl + M)");
    colores(m_botonMenu, kGrisOscuro, kGrisEncima, kBlanco, kBlanco);
    connect(m_botonMenu, &QPushButton::clicked, this, &APLwAPP::BarraTituloBTN_Menu_Click);

    QLabel *titulo = m_barraTitulo->titulo();
    titulo->setObjectName("BarraTituloTXT");
    titulo->setText("CLINARA");
    titulo->setFont(fuente(11, true));
    titulo->setStyleSheet(QString("color: %1; letter-spacing: 3px;").arg(ui::css(kBlanco)));

    // One row per window button, so that the three get name, picture, help text and colours in the
    // same way; the close button differs by its hover colour.
    const struct {
        ui::BotonPlano *boton;
        const char *nombre, *imagen, *ayuda;
        ui::ColorVB encima;
    } botones[] = {
        {m_barraTitulo->botonMinimizar(), "BarraTituloBarraBTN_Min", "icoFormMin", "Minimizar",
         kGrisEncima},
        {m_barraTitulo->botonMaximizar(), "BarraTituloBarraBTN_Max", "icoFormMax",
         "Maximizar o restaurar", kGrisEncima},
        {m_barraTitulo->botonCerrar(), "BarraTituloBarraBTN_Cerrar", "icoFormClose", "Cerrar",
         ui::paleta::kRojoTeja},
    };
    for (const auto &b : botones) {
        b.boton->setObjectName(b.nombre);
        b.boton->setImagen(imagenTitulo(b.imagen));
        b.boton->setToolTip(b.ayuda);
        colores(b.boton, kGrisOscuro, b.encima, kBlanco, kBlanco);
    }
    connect(m_barraTitulo->botonMinimizar(), &QPushButton::clicked, this,
            [this] { setWindowState(windowState() | Qt::WindowMinimized); });
    connect(m_barraTitulo->botonMaximizar(), &QPushButton::clicked, this, [this] {
        const ui::CursorEspera espera;
        BarraTituloBarraBTN_Max_Click();
    });
    // Like the Salir entry and the Terminar shortcut, this arrives at closeEvent, so each of these
    // ways out asks the same questions.
    connect(m_barraTitulo->botonCerrar(), &QPushButton::clicked, this, &QWidget::close);

    // A press only closes the open drop-down; the bar drags the window unless
    // it fills the work area; a double click maximises or restores.
    connect(m_barraTitulo, &ui::BarraTitulo::pulsada, this, [this] {
        if (m_desplegables.abierto())
            proAPP_proMenuListaCERRAR();
    });
    connect(m_barraTitulo, &ui::BarraTitulo::dobleClic, this, [this] {
        const ui::CursorEspera espera;
        BarraTituloBarraBTN_Max_Click();
    });
}

void APLwAPP::construirBarraMenu()
{
    m_barraMenu = ui::nuevoMarco(this, "BarraMenu", kVerde);
    for (int i = 1; i <= 2; ++i) {
        ui::BotonPlano *ver = nuevoBoton(m_barraMenu, QString("BarraMenuVer(%1)").arg(i),
                                         i == 1 ? "<módulo>" : "Todos los profesionales");
        ver->setFont(fuente(10, true));
        ver->setImagen(
            ui::Iconos::dibujarEn("icoDownW", QSize(16, 16), ui::vbColor(ui::paleta::kBlanco)));
        ver->setImagenDetras(true);
        aspectoVer(ver, false);
        ui::Twips::colocar(ver, i == 1 ? kVer1 : kVer2);
        // The index is captured by value; a reference to the loop variable would be dangling when
        // the click comes. Handlers and object names count from 1, the arrays from 0.
        connect(ver, &QPushButton::clicked, this, [this, i] { BarraMenuVer_Click(i); });
        m_ver[i - 1] = ver;
    }
    // Serves as a label: its text changes with the module, but it cannot be pressed, and
    // habilitarVistaYBusqueda disables it again.
    m_ver[1]->setEnabled(false);

    m_filtro = ui::nuevoMarco(m_barraMenu, "BarraMenuFiltro", ui::paleta::kVerdeFiltro);
    m_buscar = nuevoBoton(m_filtro, "BarraMenuBuscarBTN", "BUSCAR PACIENTE");
    m_buscar->setFont(fuente(10, true));
    m_buscar->setImagen(
        ui::Iconos::dibujarEn("icoSearch", QSize(18, 18), ui::vbColor(ui::paleta::kBlanco)));
    m_buscar->setToolTip("Buscar paciente (Ctrl + B)");
    colores(m_buscar, ui::paleta::kVerdeFiltro, ui::paleta::kVerdeFiltroEncima, kBlanco, kBlanco);
    // m_componentes is read when the click comes, not now: the constructor creates the components
    // after this bar.
    connect(m_buscar, &QPushButton::clicked, this,
            [this] { m_componentes->BarraMenuBuscarBTN_Click(); });

    // Returns false, so the press still reaches the bar after closing the drop-down. The window is
    // the filter's parent and deletes it.
    m_barraMenu->installEventFilter(new Filtro(this, [this](QObject *, QEvent *e) {
        if (e->type() == QEvent::MouseButtonPress && m_desplegables.abierto())
            proAPP_proMenuListaCERRAR();
        return false;
    }));
}

void APLwAPP::construirModulos()
{
    // Each module's pane lays out its own parts in the rectangle the window
    // gives it; a click on an empty part of it closes the open drop-down and
    // gives FormScroll the focus, so that the wheel scrolls the page, which
    // FormScroll follows.
    const auto moverRueda = [this](int valor) { m_formScroll->setValue(valor); };

    // Patients module: the patient module's pane, with the module's form in
    // it once the module has built it.
    m_pac = core::moduloPacientes().nuevoPanel(this);
    // The designed place is only a start; from the first layout on, proDiseno places both panes
    // through their own colocar.
    ui::Twips::colocar(m_pac, m_diseno.r("ModuloPAC"));
    connect(m_pac, &core::PanelModulo::clicVacio, this, &APLwAPP::clicEnModulo);
    // Closes a circle: the page moves FormScroll, whose valueChanged moves the page. It ends by
    // itself, since a bar given the value it already has emits nothing.
    connect(m_pac, &core::PanelModulo::paginaMovida, this, moverRueda);
    connect(m_pac, &core::PanelPacientes::imprimirPedido, this, &APLwAPP::FormMenuImprimir_Mostrar);
    connect(m_pac, &core::PanelPacientes::contenidoPuesto, this, &APLwAPP::pacientesPuestos);

    // Documents module: the stored-document viewer's pane; the window's
    // documents toolbar goes between its title and its page frame.
    m_doc = core::visorDocumentos().nuevoPanel(this);
    ui::Twips::colocar(m_doc, m_diseno.r("ModuloDOC"));
    connect(m_doc, &core::PanelModulo::clicVacio, this, &APLwAPP::clicEnModulo);
    connect(m_doc, &core::PanelModulo::paginaMovida, this, moverRueda);
    connect(m_doc, &core::PanelDocumentos::documentoElegido, this, &APLwAPP::documentoElegido);
    connect(m_doc, &core::PanelDocumentos::paginaLista, this, &APLwAPP::documentoPuesto);
    // Until mostrarPrimerModulo has looked at the permissions, the patient pane is the one in
    // place.
    m_doc->hide();
}

void APLwAPP::pacientesPuestos()
{
    // The pane can report its content while the window is still being built and there are no
    // components yet. That call does nothing, and the constructor calls again once they exist if
    // the header is there.
    if (m_componentes)
        m_componentes->instalarPaciente(m_pac->botones(), m_pac->encabezado());
}

void APLwAPP::clicEnModulo()
{
    if (m_desplegables.abierto())
        proAPP_proMenuListaCERRAR();
    m_formScroll->setFocus();
}

void APLwAPP::construirBarraLateral()
{
    // The two side bars are components built in this frame.
    m_lateral = ui::nuevoMarco(this, "BarraLateral", ui::paleta::kGrisFondo);
    m_lateral->installEventFilter(new Filtro(this, [this](QObject *, QEvent *e) {
        if (e->type() == QEvent::MouseButtonPress && m_desplegables.abierto())
            proAPP_proMenuListaCERRAR();
        return false;
    }));
}

void APLwAPP::construirDesplegables()
{
    for (int i = 1; i <= 2; ++i) {
        QFrame *lista = ui::nuevoMarco(this, QString("BarraMenuVerLista(%1)").arg(i), kVerdeClaro);
        const QRectF boton = i == 1 ? kVer1 : kVer2;
        QStringList items;
        if (i == 1)
            items << "Paciente"
                  << "Documentos";
        else
            items << "<nombreprofesional>";
        for (int k = 0; k < items.size(); ++k) {
            // The first list counts from 1, because BarraMenuVerLista1_Item_Click takes 1 for
            // patients and 2 for documents; the second counts from 0.
            const int indice = i == 1 ? k + 1 : k;
            ui::BotonPlano *item = nuevoBoton(
                lista, QString("BarraMenuVerLista%1_Item(%2)").arg(i).arg(indice), items.at(k));
            item->setFont(fuente(10));
            colores(item, kVerdeClaro, kVerde, kBlanco, kBlanco);
            item->setAlineacion(Qt::AlignLeft, 14);
            // Placed inside the list, one below the other: the first list's items have their tops
            // at 0 and 480 twips.
            ui::Twips::colocar(item, QRectF(0, k * kAltoItemVer, boton.width(), kAltoItemVer));
            if (i == 1) {
                m_itemVer[k] = item;
                connect(item, &QPushButton::clicked, this,
                        [this, indice] { BarraMenuVerLista1_Item_Click(indice); });
            }
        }
        // Only the size is final. alternarDesplegable moves the list under its button each time
        // before it is shown.
        ui::Twips::colocar(lista,
                           QRectF(boton.left(), 0, boton.width(), items.size() * kAltoItemVer));
        lista->hide();
        m_listaVer[i - 1] = lista;
    }

    m_menu = new MenuPrincipal(this);
    connect(m_menu, &MenuPrincipal::elegida, this, &APLwAPP::FormMenuBTN_Click);
}

void APLwAPP::acomodarComponentes()
{
    // The designed back colours of the components' frames: a drop-down must
    // hide what lies under it.
    ui::fondo(m_componentes->busqueda(), kVerdeClaro);
    ui::fondo(m_componentes->menuImprimir(), kBlanco);
    ui::fondo(m_componentes->barraLateral(), ui::paleta::kGrisFondo);
    ui::fondo(m_componentes->listaDocumentos(), ui::paleta::kGrisFondo);
}

void APLwAPP::apilar()
{
    // Design order: each lies above the ones before it.
    mainwindow::ComponentesAPP *c = m_componentes;
    alFrente({m_barraTitulo, m_barraMenu, m_pac, m_doc, m_lateral, m_formScroll, m_marcoSys,
              c->menuImprimir(), m_listaVer[0], m_listaVer[1], c->menuPlantillas(), c->busqueda(),
              m_menu});
}

// Collects the controls that leerGeometrias and escribirGeometrias carry between window and table.
// The two module panes are left out on purpose: proDiseno hands them their rectangles through
// colocar, and they arrange their own parts.
void APLwAPP::registrarPaneles()
{
    mainwindow::ComponentesAPP *c = m_componentes;
    mainwindow::PanelBusquedaPacientes *busqueda = c->busqueda();
    mainwindow::BarraLateral *barra = c->barraLateral();
    mainwindow::ListaDocumentos *lista = c->listaDocumentos();
    // Each pane is laid out under its object name, the name the geometry table gives it.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_barraTitulo, m_botonMenu, m_barraTitulo->titulo(), m_barraTitulo->marcoBotones(),
             m_barraMenu, m_filtro, m_buscar,
             // the patient search
             busqueda, busqueda->marcoLista(), busqueda->lista(), busqueda->estado(),
             busqueda->botonInicio(),
             // the side bars
             m_lateral, barra, barra->marcoGrid(), barra->grid(), barra->estado(), lista,
             lista->buscador(), lista->marcoGrid(), lista->grid(), lista->estado(),
             lista->marcoBotones(),
             // the two modules
             m_formScroll}) {
        // A name the geometry table lacks stops a debug build here, at the control that has it,
        // before a layout looks it up.
        Q_ASSERT(m_diseno.g.contains(w->objectName()));
        m_paneles.insert(w->objectName(), w);
    }
}

void APLwAPP::registrarCierres()
{
    m_desplegables.alCerrar(ControlDesplegables::MenuPrincipal, [this] { m_menu->hide(); });
    // Both view lists share one code, so the action resets both buttons and hides both lists
    // without asking which was open.
    m_desplegables.alCerrar(ControlDesplegables::ListaVer, [this] {
        for (int i = 0; i < 2; ++i) {
            aspectoVer(m_ver[i], false);
            m_listaVer[i]->hide();
        }
    });
    m_desplegables.alCerrar(ControlDesplegables::BuscarPaciente,
                            [this] { m_componentes->busqueda()->hide(); });
}

// ---------------------------------------------------------------------------------
// Interface preparation

bool APLwAPP::proIniciar_Interfaz()
{
    // The order matters towards the end: the grids get their columns in prepararBarrasYPaneles
    // before limpiarBarras empties the bars, and the module is chosen last, when its permissions,
    // lists and menus are ready. Calling limpiarBarras after mostrarPrimerModulo would wipe what
    // the module had put there.
    ponerCursoresDeMano();
    ponerImagenesDeTitulo();
    ponerUsuarioDelMenu();
    habilitarMenuPrincipal();
    habilitarVistaYBusqueda();
    prepararBarrasYPaneles();
    construirMenuPlantillas();
    cargarPendientes();
    traerDesplegablesAlFrente();
    limpiarBarras();
    mostrarPrimerModulo();
    return true;
}

// findChildren sees only the buttons that exist at the call; any made later needs its cursor set
// where it is made.
void APLwAPP::ponerCursoresDeMano()
{
    // Every button of the window, also those the other modules put in its frames.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setCursor(Qt::PointingHandCursor);
}

void APLwAPP::ponerImagenesDeTitulo()
{
    m_botonMenu->setImagen(imagenTitulo("icoFormMenu"));
    m_barraTitulo->botonCerrar()->setImagen(imagenTitulo("icoFormClose"));
    m_barraTitulo->botonMaximizar()->setImagen(imagenTitulo("icoFormMax"));
    m_barraTitulo->botonMinimizar()->setImagen(imagenTitulo("icoFormMin"));
}

void APLwAPP::ponerUsuarioDelMenu()
{
    m_menu->tituloUsuario()->setText(data::sesion().ZUVGLvUsuarioNombre);
}

// Decides by permission, session mode and machine which menu entries can be used. It governs the
// keyboard too, because atajoHabilitado asks these same buttons whether they are enabled.
void APLwAPP::habilitarMenuPrincipal()
{
    const data::Sesion &s = data::sesion();
    const bool normal = s.ZUVGLvSesionModo == 0;
    // Entries without a row keep the state they have. Conditions on one row add up: Respaldo needs
    // the main machine and the permission, and DocumentosAdmin needs mode 0 besides the permission
    // that is enough for DocumentosRecuperar. The file behind QuitarInicio is looked for once,
    // here, so its entry does not follow later changes by itself.
    const struct {
        MenuPrincipal::Entrada entrada;
        bool habilitada;
    } entradas[] = {
        {MenuPrincipal::Usuarios, s.ZUVGLvPermisoUsuariosAcceso},
        {MenuPrincipal::Contrasena, normal},
        {MenuPrincipal::Preferencias, normal},
        {MenuPrincipal::QuitarInicio, QFileInfo(data::Carpetas::usuario() + "IS.zuvis").isFile()},
        {MenuPrincipal::Opciones, s.ZUVGLvPermisoConfiguracionAcceso},
        {MenuPrincipal::Informes, s.ZUVGLvPermisoInformesAcceso},
        {MenuPrincipal::Respaldo, s.ZUVGLvEquipoPrincipal && s.ZUVGLvPermisoRespaldoAcceso},
        {MenuPrincipal::Entidades, s.ZUVGLvPermisoEntidadesAcceso},
        {MenuPrincipal::Profesionales, s.ZUVGLvPermisoProfesionalesAcceso},
        {MenuPrincipal::DocumentosAdmin, normal && s.ZUVGLvPermisoDocumentosClinicosAcceso},
        {MenuPrincipal::DocumentosRecuperar, s.ZUVGLvPermisoDocumentosClinicosAcceso},
        {MenuPrincipal::PlantillasPrescripciones, normal},
        {MenuPrincipal::FomularioMedico, normal},
        {MenuPrincipal::CIE10, normal},
    };
    for (const auto &e : entradas)
        m_menu->boton(e.entrada)->setEnabled(e.habilitada);
}

// Either permission opens the view switch and the search, while each item needs its own. A user
// with documents only can open the list, but finds Paciente disabled.
void APLwAPP::habilitarVistaYBusqueda()
{
    const data::Sesion &s = data::sesion();
    const bool algunModulo =
        s.ZUVGLvPermisoDocumentosClinicosAcceso || s.ZUVGLvPermisoPacientesAcceso;
    m_ver[0]->setEnabled(algunModulo);
    m_itemVer[0]->setEnabled(s.ZUVGLvPermisoPacientesAcceso);
    m_itemVer[1]->setEnabled(s.ZUVGLvPermisoDocumentosClinicosAcceso);
    m_ver[1]->setEnabled(false);
    m_buscar->setEnabled(algunModulo);
}

void APLwAPP::prepararBarrasYPaneles()
{
    mainwindow::ComponentesAPP *c = m_componentes;
    mainwindow::PanelBusquedaPacientes *busqueda = c->busqueda();
    mainwindow::BarraLateral *barra = c->barraLateral();
    mainwindow::ListaDocumentos *lista = c->listaDocumentos();

    for (QWidget *w : std::initializer_list<QWidget *>{busqueda->texto(), busqueda->marcoLista(),
                                                       barra->marcoGrid(), lista->marcoGrid()})
        w->setCursor(Qt::PointingHandCursor);
    barra->linea(4)->setProperty("iconoMouse", "curHand");
    barra->botonAgregar()->setIcon(
        QIcon(ui::Iconos::dibujarEn("icoDownW", QSize(16, 16), ui::vbColor(ui::paleta::kBlanco))));
    lista->botonLimpiar()->setIcon(
        QIcon(ui::Iconos::dibujarEn("icoErase", QSize(16, 16), ui::vbColor(ui::paleta::kGris))));
    c->barraDocumentos()->boton(1)->setIcon(
        QIcon(ui::Iconos::dibujarEn("icoDownG", QSize(16, 16), ui::vbColor(kVerde))));

    // The three grids' picture lists and columns.
    busqueda->definirColumnas();
    mainwindow::GridDocumentos::preparar(barra->grid());
    mainwindow::GridDocumentos::preparar(lista->grid());
}

void APLwAPP::construirMenuPlantillas()
{
    m_componentes->menuPlantillas()->proConstruir();
}

void APLwAPP::cargarPendientes()
{
    mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();
}

void APLwAPP::traerDesplegablesAlFrente()
{
    // The drop-downs above the side bars, the main menu above everything.
    mainwindow::ComponentesAPP *c = m_componentes;
    alFrente({c->listaDocumentos(), c->barraLateral(), c->menuImprimir(), m_listaVer[0],
              m_listaVer[1], c->menuPlantillas(), c->busqueda(), m_menu});
}

void APLwAPP::limpiarBarras()
{
    m_componentes->barraLateral()->proModuloPAC_proBarraLIMPIAR();
    m_componentes->listaDocumentos()->proModuloDOC_proListaLIMPIAR();
}

// Tries the modules in a fixed order: patients, then documents, then neither. A pane the user may
// not see gets a notice instead of content, so the documents branch has already marked the patient
// pane.
void APLwAPP::mostrarPrimerModulo()
{
    const data::Sesion &s = data::sesion();
    // The patient toolbar stays out of sight until the patient module fills it.
    QFrame *barraPac = m_pac->barra();
    barraPac->setVisible(!barraPac->children().isEmpty());
    if (s.ZUVGLvPermisoPacientesAcceso) {
        // The switch comes before the module's own start, so that proPAC_UI_Iniciar runs with the
        // pane shown and ZUVGLvModuloVisible set.
        BarraMenuVerLista1_Item_Click(1);
        core::moduloPacientes().proPAC_UI_Iniciar();
        // Tested a second time, since the module's start may have put the first buttons into the
        // toolbar.
        barraPac->setVisible(!barraPac->children().isEmpty());
        return;
    }
    m_pac->negarAcceso("SIN PERMISO DE ACCESO A LA INFORMACIÓN");
    if (s.ZUVGLvPermisoDocumentosClinicosAcceso) {
        BarraMenuVerLista1_Item_Click(2);
        return;
    }
    m_doc->negarAcceso("SIN PERMISO DE ACCESO A LOS DOCUMENTOS");
    // With neither permission no switch is made, so the button's text, the pane with its notice
    // and the side bar are set directly.
    m_ver[0]->setText("Paciente");
    m_pac->show();
    m_componentes->barraLateral()->show();
}

// ---------------------------------------------------------------------------------
// Drop-downs, main menu, view switch

void APLwAPP::proAPP_proMenuListaCERRAR()
{
    m_desplegables.cerrar();
}

// Opens the frame at a point given in window twips, or closes it when it is already open.
// BarraMenuVer_Click takes a true result to mean that the frame now shows. A null frame changes
// nothing and gives false.
bool APLwAPP::alternarDesplegable(int codigo, QWidget *marco, const QPointF &posicionTwips)
{
    if (!marco)
        return false;
    // Moved and pushed back inside the window while still hidden when it opens, so that it does
    // not appear in one place and jump to another.
    marco->move(ui::Twips::aPixeles(posicionTwips.x()), ui::Twips::aPixeles(posicionTwips.y()));
    ui::mantenerDentroDeVentana(marco);
    // isHidden asks for the frame's own state; isVisible would also be false whenever the window
    // itself is not on screen.
    return m_desplegables.alternar(
        codigo, [marco] { return !marco->isHidden(); },
        [marco](bool ver) {
            marco->setVisible(ver);
            if (ver)
                marco->raise();
        },
        codigo != ControlDesplegables::PlantillasBarra);
}

// Does not alternate as the other menus do: a request while a drop-down is open closes that one,
// and the print menu then shows at the new point, which comes in pixels and not in twips.
void APLwAPP::FormMenuImprimir_Mostrar(const QPoint &posicion)
{
    if (m_desplegables.abierto())
        proAPP_proMenuListaCERRAR();
    QWidget *menu = m_componentes->menuImprimir();
    menu->move(posicion);
    ui::mantenerDentroDeVentana(menu);
    menu->show();
    menu->raise();
    // This menu was shown without alternar, so the open state is recorded by hand. Without it
    // abierto() would not report the menu, and a press elsewhere would leave it standing.
    m_desplegables.fijar(ControlDesplegables::ImprimirPaciente);
}

void APLwAPP::BarraTituloBTN_Menu_Click()
{
    const ui::CursorEspera espera;
    // The button's place inside the title bar is used as a place in the window, which takes the
    // bar to start at the window's top-left corner.
    const QRectF b = ui::Twips::dePixeles(m_botonMenu->geometry());
    alternarDesplegable(ControlDesplegables::MenuPrincipal, m_menu,
                        QPointF(b.left(), b.top() + b.height()));
}

void APLwAPP::BarraMenuVer_Click(int indice)
{
    const ui::CursorEspera espera;
    ui::BotonPlano *boton = m_ver[indice - 1];
    const QRectF b = ui::Twips::dePixeles(boton->geometry());
    // The button's coordinates count from the menu bar, so the bar's own are added. With the bar
    // at left 0 and top 600, the second list opens at x 2910 and y 0 + 600 + 690 = 1290.
    const QRectF menu = ui::Twips::dePixeles(m_barraMenu->geometry());
    const bool ver =
        alternarDesplegable(ControlDesplegables::ListaVer, m_listaVer[indice - 1],
                            QPointF(b.left() + menu.left(), b.top() + menu.top() + b.height()));
    // Only the open look is set here; the ListaVer action in registrarCierres puts the closed one
    // back.
    if (ver)
        aspectoVer(boton, true);
}

void APLwAPP::BarraMenuVerLista1_Item_Click(int indice)
{
    // Comes first, so that the list the click came from is gone before the panes change places.
    if (m_desplegables.abierto())
        proAPP_proMenuListaCERRAR();
    const ui::CursorEspera espera;
    data::Sesion &s = data::sesion();
    if (indice == 1 || indice == 2)
        m_ver[0]->setText(m_itemVer[indice - 1]->text());
    QWidget *barraPac = m_componentes->barraLateral();
    QWidget *barraDoc = m_componentes->listaDocumentos();
    // The panes change places only on a real change of module. Choosing the visible one again
    // renews the button's text and the focus, and leaves the page where it is.
    if (indice == 1 && s.ZUVGLvModuloVisible != 1) {
        s.ZUVGLvModuloVisible = 1;
        m_ver[1]->setText("Todos los profesionales");
        m_pac->show();
        barraPac->show();
        m_doc->hide();
        barraDoc->hide();
        proFormScroll_Sincronizar();
    } else if (indice == 2 && s.ZUVGLvModuloVisible != 2) {
        s.ZUVGLvModuloVisible = 2;
        // Without the preference the text put there by the patient branch, or at construction,
        // stays.
        if (s.ZUVGLvPrefDCExclusividad)
            m_ver[1]->setText(s.ZUVGLvUsuarioNombre);
        m_pac->hide();
        barraPac->hide();
        m_doc->show();
        barraDoc->show();
        proFormScroll_Sincronizar();
    }
    // With the focus on FormScroll the arrow and page keys scroll the page at once.
    if (m_formScroll->isVisible())
        m_formScroll->setFocus();
}

void APLwAPP::FormMenuBTN_Click(MenuPrincipal::Entrada entrada)
{
    // An entry with a window code of its own needs nothing more; a code of 0 goes on to the
    // switch, for the entries with extra steps.
    if (const int codigo = MenuPrincipal::codigoVentana(entrada)) {
        proVentanaModalMostrar(codigo);
        return;
    }
    switch (entrada) {
    case MenuPrincipal::Opciones:
        // The tab is asked for first, and the options window opens only when that call returns
        // true.
        if (core::administracion().APLwOpciones_TabBoton_Click(2))
            proVentanaModalMostrar(core::VentanaOpciones);
        break;
    case MenuPrincipal::DocumentosRecuperar:
        // Called before the window opens, in the same order as the Pendientes shortcut in
        // teclaAPP; the two ways in must stay alike.
        core::documentos().proDocumentos_proPUTarchivosEncontrado(false, QString());
        proVentanaModalMostrar(core::VentanaDocumentosPendientes);
        break;
    case MenuPrincipal::Salir:
        close();
        break;
    case MenuPrincipal::Informes:
    case MenuPrincipal::Respaldo:
    case MenuPrincipal::QuitarInicio:
        if (m_desplegables.abierto())
            proAPP_proMenuListaCERRAR();
        if (entrada == MenuPrincipal::Informes)
            m_componentes->FormMenuBTN_Informes_Click();
        else if (entrada == MenuPrincipal::Respaldo)
            m_componentes->FormMenuBTN_Respaldo_Click();
        else
            m_componentes->FormMenuBTN_QuitarInicio_Click();
        break;
    default:
        break;
    }
}

QRect APLwAPP::rectanguloTwips() const
{
    return ui::Twips::dePixeles(geometry());
}

void APLwAPP::proVentanaModalMostrar(int codigo)
{
    const ui::CursorEspera espera;
    // Sent before the window opens; a directly connected receiver has finished by the time the
    // modal call begins.
    Q_EMIT ventanaSolicitada(codigo);
    const QRect area = rectanguloTwips();
    // The core:: prefix is needed: without it the name would find this method, which hides the
    // function of the same name.
    core::proVentanaModalMostrar(core::CodigoVentana(codigo), area.x(), area.y(), area.width(),
                                 area.height());
}

// ---------------------------------------------------------------------------------
// Title bar

void APLwAPP::BarraTituloBarraBTN_Max_Click()
{
    // Changes between two computed places. The restored one is worked out from the whole screen
    // each time, so a position the user had dragged the window to is not remembered. Both pass
    // through areaConMinimo, which keeps the least window size on small screens.
    if (m_maximizada) {
        setGeometry(ui::areaConMinimo(ui::Twips::aPixeles(
            diseno::ventanaRestaurada(ui::Twips::dePixeles(ui::plataforma().areaPantalla(this))))));
        m_maximizada = false;
    } else {
        setGeometry(ui::areaConMinimo(ui::plataforma().areaTrabajo(this)));
        m_maximizada = true;
    }
    // A window that fills the work area must not be dragged away by its bar; a restored one may.
    m_barraTitulo->setMovible(!m_maximizada);
}

void APLwAPP::marcoBajo(const QWidget *ventana)
{
    if (!ventana)
        return;
    // The other window's place is in screen coordinates, but the frame is a child of this window,
    // so the corner is mapped and the size kept.
    const QRect global = ventana->frameGeometry();
    m_marcoSys->setGeometry(QRect(mapFromGlobal(global.topLeft()), global.size()));
    m_marcoSys->raise();
    m_marcoSys->show();
    // The frame goes with the window over it (see eventFilter), not only when
    // this window is activated again: without a window manager to hand the
    // activation back it would stay on screen until the next click.
    if (m_ventanaSobreMarco != ventana) {
        // Otherwise the end of a window that no longer has the frame would hide it from under the
        // current one.
        if (m_ventanaSobreMarco)
            disconnect(m_ventanaSobreMarco, &QObject::destroyed, m_marcoSys, &QWidget::hide);
        m_ventanaSobreMarco = ventana;
        // The Hide branch of eventFilter forgets the window but leaves this connection in place.
        // When the same window is shown again, UniqueConnection keeps a second one from being
        // added.
        connect(ventana, &QObject::destroyed, m_marcoSys, &QWidget::hide, Qt::UniqueConnection);
    }
}

void APLwAPP::ponerTitulo(const QString &titulo)
{
    // The system's caption keeps the letter case it was given; only the window's own bar shows
    // capitals.
    setWindowTitle(titulo);
    QLabel *texto = m_barraTitulo->titulo();
    texto->setText(titulo.toUpper());
    // The label is as wide as its text; the layout pass centres it.
    const QRectF antes = ui::Twips::dePixeles(texto->geometry());
    const double ancho = ui::Twips::dePixeles(texto->sizeHint().width() + 20);
    ui::Twips::colocar(texto, QRectF(antes.left(), 120, ancho, 330));
    proDiseno();
}

// ---------------------------------------------------------------------------------
// Layout and scrolling

void APLwAPP::leerGeometrias()
{
    // Starts each pass from the places the controls have now, so that a change made outside the
    // layout, such as the title width set by ponerTitulo, is taken into account.
    for (auto it = m_paneles.cbegin(); it != m_paneles.cend(); ++it)
        m_diseno[it.key()] = ui::Twips::dePixeles(it.value()->geometry());
    m_diseno.formScroll.valor = m_formScroll->value();
    m_diseno.moduloVisible = data::sesion().ZUVGLvModuloVisible;
}

void APLwAPP::escribirGeometrias()
{
    for (auto it = m_paneles.cbegin(); it != m_paneles.cend(); ++it)
        it.value()->setGeometry(ui::Twips::aPixeles(m_diseno.r(it.key())));
}

void APLwAPP::ajustarBarras()
{
    const diseno::Barra &b = m_diseno.formScroll;
    // setRange can cut the old value down and report it, and formScrollCambio would then write
    // that passing value into the page.
    const QSignalBlocker bloqueo(m_formScroll);
    // The range goes before the value, because setValue cuts whatever lies outside it: with the
    // maximum still at 100, a value of 250 would become 100.
    m_formScroll->setRange(0, b.maximo);
    m_formScroll->setPageStep(b.cambioGrande);
    // A step of 0 would leave the wheel and the arrows without effect.
    m_formScroll->setSingleStep(qMax(1, b.cambioPequeno));
    m_formScroll->setValue(b.valor);
}

// Goes by the module in the table, not in the session, so moduloVisible must be renewed before the
// call. With any value but 1 or 2 there is no bar, and the callers keep the numbers already in the
// table.
const QScrollBar *APLwAPP::barraVisible() const
{
    switch (m_diseno.moduloVisible) {
    case 1:
        return m_pac->barraPagina();
    case 2:
        return m_doc->barraPagina();
    default:
        return nullptr;
    }
}

void APLwAPP::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    proDiseno();
}

void APLwAPP::proDiseno()
{
    // Placing controls can bring another resize into this method, and m_disenando cuts that off. A
    // hidden or minimised window is skipped as well; showEvent and changeEvent ask for the layout
    // later.
    if (!isVisible() || isMinimized() || m_disenando)
        return;
    m_disenando = true;
    const ui::CursorEspera espera;
    leerGeometrias();
    diseno::aplicar(m_diseno, ui::Twips::dePixeles(width()), ui::Twips::dePixeles(height()));
    escribirGeometrias();
    m_pac->colocar(ui::Twips::aPixeles(m_diseno.r("ModuloPAC")));
    m_doc->colocar(ui::Twips::aPixeles(m_diseno.r("ModuloDOC")));
    // Read only after colocar, because a pane's new height changes how far its page can scroll.
    // Copied earlier, FormScroll would get the range of the former size.
    if (const QScrollBar *b = barraVisible())
        copiarBarra(b, m_diseno.formScroll);
    ajustarBarras();
    m_disenando = false;
}

void APLwAPP::copiarBarra(const QScrollBar *desde, diseno::Barra &hacia)
{
    // The minimum is not copied: FormScroll's range is set from 0.
    hacia.valor = desde->value();
    hacia.maximo = desde->maximum();
    hacia.cambioGrande = desde->pageStep();
    hacia.cambioPequeno = desde->singleStep();
}

double APLwAPP::ZUVLCvFormRecorrido() const
{
    return m_pac->recorrido();
}

QFrame *APLwAPP::barraPaciente() const
{
    return m_pac->barra();
}

double APLwAPP::ZUVLCvDocRecorrido() const
{
    return m_doc->recorrido();
}

QLabel *APLwAPP::tituloDocumentos() const
{
    return m_doc->titulo();
}

void APLwAPP::documentoPuesto()
{
    // The documents page back at its top: FormScroll takes its bar from 0,
    // and the patient page, if it shows, goes back to its top too.
    m_diseno.formScroll.valor = 0;
    QScrollBar *pac = m_pac->barraPagina();
    // Only a patient page that is in view and has its bar in use is moved; with the documents
    // module shown, it keeps its place for the return.
    if (data::sesion().ZUVGLvModuloVisible == 1 && pac && !pac->isHidden())
        pac->setValue(0);
    const QScrollBar *doc = m_doc->barraPagina();
    m_diseno.formScroll.maximo = doc->maximum();
    m_diseno.formScroll.cambioGrande = doc->pageStep();
    m_diseno.formScroll.cambioPequeno = doc->singleStep();
    // Set once more, because moving the patient page above can come back through formScrollCambio,
    // which writes this field.
    m_diseno.formScroll.valor = 0;
    ajustarBarras();
}

void APLwAPP::documentoElegido()
{
    const data::Sesion &s = data::sesion();
    BarraDocumentos *barra = m_componentes->barraDocumentos();
    // These buttons depend on a chosen document as well as on rights: button 2 follows the access
    // permission and button 3 the one for printing, so a user may read without being able to
    // print.
    barra->boton(2)->setEnabled(s.ZUVGLvPermisoDocumentosClinicosAcceso);
    barra->boton(3)->setEnabled(s.ZUVGLvPermisoDocumentosClinicosImprimir);
}

void APLwAPP::proFormScroll_Sincronizar()
{
    // Must come first, since barraVisible chooses the page by this field; with the old value
    // FormScroll would take the bar of the module just left.
    m_diseno.moduloVisible = data::sesion().ZUVGLvModuloVisible;
    if (const QScrollBar *b = barraVisible())
        copiarBarra(b, m_diseno.formScroll);
    // The session already names the new module here. An unblocked setRange or setValue would call
    // formScrollCambio, which would move the new page before FormScroll has taken its position.
    const QSignalBlocker bloqueo(m_formScroll);
    m_formScroll->setRange(0, m_diseno.formScroll.maximo);
    m_formScroll->setPageStep(m_diseno.formScroll.cambioGrande);
    m_formScroll->setSingleStep(qMax(1, m_diseno.formScroll.cambioPequeno));
    m_formScroll->setValue(m_diseno.formScroll.valor);
}

void APLwAPP::formScrollCambio(int valor)
{
    const int modulo = data::sesion().ZUVGLvModuloVisible;
    // Kept in the table even when no page bar takes the value, so the field agrees with what
    // FormScroll shows.
    m_diseno.formScroll.valor = valor;
    QScrollBar *barra = modulo == 1   ? m_pac->barraPagina()
                        : modulo == 2 ? m_doc->barraPagina()
                                      : nullptr;
    // A hidden bar is left alone: its page is not being scrolled through it.
    if (barra && !barra->isHidden())
        barra->setValue(valor);
}

bool APLwAPP::ruedaAPP(QWheelEvent *evento)
{
    // One notch is one small step of FormScroll, whichever page is shown.
    std::unique_ptr<QEvent> copia(evento->clone());
    // sendEvent delivers at once, so the copy can be freed on return. The copy passes through
    // eventFilter as well, but FormScroll lies outside both panes, so the filter answers false
    // there and the event reaches the bar instead of going round.
    QCoreApplication::sendEvent(m_formScroll, copia.get());
    return true;
}

// ---------------------------------------------------------------------------------
// Activation, keys, closing

void APLwAPP::changeEvent(QEvent *evento)
{
    QWidget::changeEvent(evento);
    // Back from minimised: everything is laid out again.
    if (evento->type() == QEvent::WindowStateChange && !isMinimized())
        proDiseno();
}

void APLwAPP::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // The first size arrives before the window counts as visible.
    proDiseno();
}

void APLwAPP::ventanaActivada(QWidget *ventana)
{
    // The program's active window changes only between its own windows: when
    // another application had the focus, coming back finds the same window
    // here, and that is no activation (the window stays where the user put it).
    const bool desdeOtraVentana = m_ultimaActiva != ventana;
    // Noted for every window of the program, not just this one: a dialog opened in between is what
    // makes the return to this window count. The very first activation counts too, as no window
    // has been noted yet.
    m_ultimaActiva = ventana;
    if (ventana == this && desdeOtraVentana)
        Form_Activate();
}

void APLwAPP::Form_Activate()
{
    const ui::CursorEspera espera;
    // Brings the window back to the top edge of the screen and keeps its horizontal place.
    if (!isMinimized() && y() != 0)
        move(x(), 0);
    // This window is active again, so no other one needs the frame under it.
    m_marcoSys->hide();
    const QString h = data::sesion().ZUVGLvPacienteNoHistoria;
    switch (servirRefresco(data::sesion())) {
    case Recarga::Documentos:
        // The query for the patient's documents goes first; the side bar and the documents list
        // are loaded after it.
        mainwindow::ConsultaDocumentos::proBD_GETdocumentos(h, this);
        m_componentes->barraLateral()->proModuloPAC_proBarraCARGAR(h);
        m_componentes->listaDocumentos()->proModuloDOC_proListaCARGAR();
        break;
    case Recarga::Pendientes:
        m_componentes->barraLateral()->proModuloPAC_proBarraPENDIENTES(h);
        break;
    case Recarga::Nada:
        break;
    }
}

void APLwAPP::mousePressEvent(QMouseEvent *evento)
{
    if (m_desplegables.abierto())
        proAPP_proMenuListaCERRAR();
    QWidget::mousePressEvent(evento);
}

bool APLwAPP::atajoHabilitado(const QString &nombre) const
{
    // The controls the shortcut table names.
    if (nombre == QLatin1String("BarraTituloBTN_Menu"))
        return m_botonMenu->isEnabled();
    if (nombre == QLatin1String("BarraMenuBuscarBTN"))
        return m_buscar->isEnabled();
    if (nombre == QLatin1String("BarraMenuBuscar_TXT"))
        return m_componentes->busqueda()->texto()->isEnabled();
    // A negative number means that the name is no menu entry, and the shortcut is then refused
    // without asking the menu for a button.
    const int entrada = MenuPrincipal::entrada(nombre);
    return entrada >= 0 && m_menu->boton(MenuPrincipal::Entrada(entrada))->isEnabled();
}

// The result is the event filter's: true swallows the key, false lets it go on to the control with
// the focus. Keys that open a window or close the program are swallowed, while those that only
// open or close a drop-down go on.
bool APLwAPP::teclaAPP(QKeyEvent *evento)
{
    // Nothing typed in this window ever receives an apostrophe.
    if (evento->text() == QLatin1String("'"))
        return true;
    // atajoAPP only decides; the actions are carried out below. It gets the test for enabled
    // controls as a function, so a shortcut follows the same permissions as its button.
    const AccionAtajo a = atajoAPP(
        evento->key(), evento->modifiers(),
        [this](const QString &nombre) { return atajoHabilitado(nombre); },
        m_desplegables.abierto());
    switch (a.tipo) {
    case AccionAtajo::Ninguna:
    case AccionAtajo::Nada:
        return false;
    case AccionAtajo::Ventana:
        // Consumed: once the window has come and gone the focus may be
        // elsewhere, and the key must not reach this filter a second time.
        proVentanaModalMostrar(a.codigo);
        return true;
    case AccionAtajo::Terminar:
        // The close may be refused by closeEvent; the key counts as used either way.
        close();
        return true;
    case AccionAtajo::CerrarDesplegable:
        proAPP_proMenuListaCERRAR();
        return false;
    case AccionAtajo::MenuPrincipal:
        BarraTituloBTN_Menu_Click();
        return false;
    case AccionAtajo::Pendientes:
        core::documentos().proDocumentos_proPUTarchivosEncontrado(false, QString());
        proVentanaModalMostrar(a.codigo);
        return true;
    case AccionAtajo::Buscar:
        // click() does nothing on a disabled button and otherwise takes the same way as the mouse.
        m_buscar->click();
        return false;
    }
    return false;
}

// Installed on the application, so it sees the events of other windows and of objects that are no
// widgets. Activation and hiding are only watched and go on as usual; keys and wheel are the ones
// that can be swallowed here.
bool APLwAPP::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    // The type is tested before the cast because a QWindow also receives events, and casting it to
    // QWidget would be invalid.
    if (tipo == QEvent::WindowActivate && objeto->isWidgetType() &&
        static_cast<QWidget *>(objeto)->isWindow())
        ventanaActivada(static_cast<QWidget *>(objeto));
    if (tipo == QEvent::Hide && objeto == m_ventanaSobreMarco) {
        m_marcoSys->hide();
        m_ventanaSobreMarco.clear();
    }
    if (tipo != QEvent::KeyPress && tipo != QEvent::Wheel)
        return QWidget::eventFilter(objeto, evento);
    // A key or wheel event is first delivered to the QWindow behind the widgets, which gives null
    // here and passes. Dialogs have a window of their own, so they keep their keys, the apostrophe
    // included.
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w || w->window() != this)
        return QWidget::eventFilter(objeto, evento);

    if (tipo == QEvent::KeyPress) {
        // Seen once, at the control that receives it first (the focus widget,
        // or the window itself when nothing has the focus).
        QWidget *foco = QApplication::focusWidget();
        if (w != (foco && foco->window() == this ? foco : this))
            return false;
        return teclaAPP(static_cast<QKeyEvent *>(evento));
    }

    // Wheel over the visible module's page (not over a control that scrolls itself).
    const int modulo = data::sesion().ZUVGLvModuloVisible;
    // Any module number but 2 counts as the patient pane.
    QWidget *frm = modulo == 2 ? static_cast<QWidget *>(m_doc) : m_pac;
    if (!(frm == w || frm->isAncestorOf(w)))
        return false;
    // Climbs from the control under the mouse to the pane, and the first control that handles the
    // wheel itself decides. Over a table the mouse is on its viewport; one step up is the scroll
    // area, so the answer is false and the table scrolls. The page's own bar is the exception: its
    // wheel goes to FormScroll.
    for (QWidget *p = w; p && p != frm; p = p->parentWidget())
        if (qobject_cast<QAbstractScrollArea *>(p) || qobject_cast<QAbstractSlider *>(p) ||
            qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p))
            return p == m_pac->barraPagina() || p == m_doc->barraPagina()
                       ? ruedaAPP(static_cast<QWheelEvent *>(evento))
                       : false;
    // Nothing on the way scrolls by itself, so the wheel moves the page.
    return ruedaAPP(static_cast<QWheelEvent *>(evento));
}

bool APLwAPP::proTerminar()
{
    // Once the end is decided, a further call agrees without asking or ending the program a second
    // time.
    if (m_cerrando)
        return true;
    CierreGuardado cierre;
    cierre.agregar([] { return core::moduloPacientes().proPAC_FormDatos_ConfirmarSalir(); });
    cierre.agregar([] { return core::editorDocumentos().confirmarCierreEditores(); });
    // A refusal leaves m_cerrando false, so the window goes on working and the next attempt asks
    // everything again.
    if (!cierre.consultar())
        return false;
    // Set before the platform ends the program, so that a close event arriving meanwhile is
    // accepted without new questions.
    m_cerrando = true;
    escribirPreferenciaImpCentro(data::sesion(), this);
    ui::plataforma().terminar(0);
    return true;
}

void APLwAPP::terminarSesion()
{
    if (m_cerrando)
        return;
    // Set before close(), so closeEvent accepts at once. proTerminar is then not called: this
    // window goes, while the program runs on for the next session.
    m_cerrando = true;
    // The patient form's changes were stored or dropped before (its own
    // question): the next session's form starts with no patient.
    core::moduloPacientes().fijarFormDatosProceso(0);
    close();
}

void APLwAPP::closeEvent(QCloseEvent *evento)
{
    // With m_cerrando set, proTerminar is not reached. Otherwise it does more than answer: on a
    // yes it also stores the preference and ends the program. A no is turned into an ignored
    // event, which keeps the window open.
    if (m_cerrando || proTerminar())
        evento->accept();
    else
        evento->ignore();
}

} // namespace mainwindow
