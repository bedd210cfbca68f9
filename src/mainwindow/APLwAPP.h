#pragma once

#include "core/Servicios.h"
#include "mainwindow/Diseno.h"
#include "mainwindow/MenuPrincipal.h"
#include "mainwindow/Menus.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace ui
{
class BarraTitulo;
class BotonPlano;
} // namespace ui

namespace mainwindow
{
class ComponentesAPP;

// The program's main window. It is the frame of everything the signed-in user
// does: drawn title bar, main menu, menu bar with the view switch and the
// patient search button, the patients module (ModuloPAC) and the documents
// module (ModuloDOC) sharing one rectangle, the side bar (BarraLateral) and the
// drop-downs. The window builds its own controls and frames; its components
// (ComponentesAPP) are built once in their places in them and reach each
// other directly, and the patient module through its interface
// (core::moduloPacientes()). The window places the patient module's pane
// (core::ModuloPacientes::nuevoPanel()) and the stored-document viewer's pane
// (core::VisorDocumentos::nuevoPanel()) in one rectangle; each lays out its
// own parts there, and tells the window what it must answer by signals.
class APLwAPP : public QWidget
{
    Q_OBJECT

public:
    // Form_Load: builds the window hidden, sized to the desktop work area.
    explicit APLwAPP(QWidget *parent = nullptr);
    ~APLwAPP() override;

    // --- Members other windows and components use ---------------------------------
    // True while the window fills the work area.
    bool ZUVLCvVentanaMaximizada() const { return m_maximizada; }
    // Scroll travel of the patient form page and of the stored-document page, twips.
    double ZUVLCvFormRecorrido() const;
    double ZUVLCvDocRecorrido() const;
    // Code of the open drop-down, 0 when none.
    int ZUVLCvVisibleMenuLista() const { return m_desplegables.codigo(); }

    mainwindow::ComponentesAPP *componentes() const { return m_componentes; }
    ControlDesplegables &desplegables() { return m_desplegables; }
    QScrollBar *FormScroll() const { return m_formScroll; }

    // --- The window's controls (their object names in brackets) -------------------
    ui::BarraTitulo *barraTitulo() const { return m_barraTitulo; }      // BarraTitulo
    ui::BotonPlano *botonMenu() const { return m_botonMenu; }           // BarraTituloBTN_Menu
    ui::BotonPlano *botonVer(int i) const { return m_ver[i - 1]; }      // BarraMenuVer(i), 1 or 2
    ui::BotonPlano *botonBuscar() const { return m_buscar; }            // BarraMenuBuscarBTN
    mainwindow::MenuPrincipal *menuPrincipal() const { return m_menu; } // FormMenu
    QFrame *barraPaciente() const;                                      // ModuloPAC_BRR
    core::PanelPacientes *moduloPaciente() const { return m_pac; }      // ModuloPAC
    core::PanelDocumentos *moduloDocumentos() const { return m_doc; }   // ModuloDOC
    QLabel *tituloDocumentos() const;                                   // ModuloDOC_LBLTitulo
    QFrame *barraLateral() const { return m_lateral; }                  // BarraLateral

    // --- Procedures ----------------------------------------------------------------
    // proIniciar_Interfaz: dresses the window for the signed-in user (permissions,
    // menus, template menu, grids, first module). Called once before the first show.
    bool proIniciar_Interfaz();

    // proAPP_proMenuListaCERRAR: closes the open drop-down.
    void proAPP_proMenuListaCERRAR();
    // Opens or closes drop-down `codigo` with its frame's top-left corner at
    // `posicionTwips` (window coordinates). The side bar's add-document button
    // (code 4) leaves another open drop-down visible; every other opener closes it.
    bool alternarDesplegable(int codigo, QWidget *marco, const QPointF &posicionTwips);
    // The patient toolbar's print button: the print drop-down shown at
    // `posicion` (window pixels), named open as code 6.
    void FormMenuImprimir_Mostrar(const QPoint &posicion);

    // Module switch: 1 patients, 2 documents.
    void BarraMenuVerLista1_Item_Click(int indice);
    void proFormScroll_Sincronizar();

    // Activation: serves the pending refresh code, then leaves 7. The window
    // calls it itself whenever it becomes the program's active window after
    // another window of the program was; coming back from another
    // application is no activation.
    void Form_Activate();
    // Opens a window code through the launcher with this window's rectangle.
    void proVentanaModalMostrar(int codigo);
    // The guarded shut-down: the patient form's question and every open editor's
    // close prompt; then the preference write-back and the end of the program.
    // False when something kept the window open.
    bool proTerminar();
    // The session has ended, its account gone, and the patient form's changes
    // were settled by its own question: the window closes without another
    // question or the preference's write-back, and the program goes on.
    void terminarSesion();
    // The click of BarraTituloBarraBTN_Max: work area <-> centred 19200 x 9000 twips.
    void BarraTituloBarraBTN_Max_Click();
    // The window's caption and the drawn title (upper case), e.g. on a backup copy.
    void ponerTitulo(const QString &titulo);
    // `APLwSysLB`: the grey frame moved to the screen rectangle of `ventana`
    // (a secondary window), brought to the front and shown.
    void marcoBajo(const QWidget *ventana);

    // The window's rectangle in twips, as passed to the launcher.
    QRect rectanguloTwips() const;
    // Layout state of the last pass (geometry in twips, scroll bars).
    const diseno::Estado &diseno() const { return m_diseno; }

Q_SIGNALS:
    // A window code was asked of the launcher (also when no launcher is installed).
    void ventanaSolicitada(int codigo);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;

private:
    // Load.
    void construirBarraTitulo();
    void construirBarraMenu();
    void construirModulos();
    void construirBarraLateral();
    void construirDesplegables();
    void acomodarComponentes();
    void apilar();
    void registrarPaneles();
    void registrarCierres();

    // The steps of proIniciar_Interfaz, in order.
    void ponerCursoresDeMano();
    void ponerImagenesDeTitulo();
    void ponerUsuarioDelMenu();
    void habilitarMenuPrincipal();
    void habilitarVistaYBusqueda();
    void prepararBarrasYPaneles();
    void construirMenuPlantillas();
    void cargarPendientes();
    void traerDesplegablesAlFrente();
    void limpiarBarras();
    void mostrarPrimerModulo();

    void proDiseno(); // the layout pass
    void leerGeometrias();
    void escribirGeometrias();
    void ajustarBarras();
    // The documents pane's notices: a stored document was chosen (the
    // documents toolbar's open and print buttons follow the account's
    // rights); its page was laid out (FormScroll takes its bar, at the top).
    void documentoElegido();
    void documentoPuesto();
    // A click on an empty part of a module: the open drop-down closes and
    // FormScroll takes the focus, so that the wheel scrolls the page.
    void clicEnModulo();
    // The visible module's page bar, nullptr when none.
    const QScrollBar *barraVisible() const;
    // A page's bar as FormScroll mirrors it.
    static void copiarBarra(const QScrollBar *desde, diseno::Barra &hacia);
    // The patient pane holds the module's form now: its buttons and header
    // go to the current patient.
    void pacientesPuestos();
    void formScrollCambio(int valor);

    void BarraTituloBTN_Menu_Click();
    void BarraMenuVer_Click(int indice);
    void FormMenuBTN_Click(mainwindow::MenuPrincipal::Entrada entrada);
    void ventanaActivada(QWidget *ventana);
    bool atajoHabilitado(const QString &nombre) const;
    bool teclaAPP(QKeyEvent *evento);
    bool ruedaAPP(QWheelEvent *evento);

    bool m_maximizada = false; // `ZUVLCvVentanaMaximizada`
    mainwindow::ComponentesAPP *m_componentes = nullptr;
    ControlDesplegables m_desplegables;
    diseno::Estado m_diseno;
    // The panes the layout pass places, by the names of its geometry table.
    QHash<QString, QWidget *> m_paneles;

    // Title bar and main menu.
    ui::BarraTitulo *m_barraTitulo = nullptr;
    ui::BotonPlano *m_botonMenu = nullptr;
    mainwindow::MenuPrincipal *m_menu = nullptr;
    // Menu bar: the view switch with its two lists, and the search button.
    QFrame *m_barraMenu = nullptr;
    ui::BotonPlano *m_ver[2] = {};
    QFrame *m_listaVer[2] = {};
    ui::BotonPlano *m_itemVer[2] = {}; // BarraMenuVerLista1_Item(1), (2)
    QFrame *m_filtro = nullptr;
    ui::BotonPlano *m_buscar = nullptr;
    // Patients module: the patient module's pane.
    core::PanelPacientes *m_pac = nullptr;
    // Documents module: the viewer's pane.
    core::PanelDocumentos *m_doc = nullptr;
    // Side bar, main scroll bar and the grey frame under secondary windows.
    QFrame *m_lateral = nullptr;
    QScrollBar *m_formScroll = nullptr;
    QFrame *m_marcoSys = nullptr;                // APLwSysLB
    QPointer<const QWidget> m_ventanaSobreMarco; // the window that placed it

    // The program's window that was active last; coming back to this window
    // from another application finds this window itself here.
    QPointer<QWidget> m_ultimaActiva;

    bool m_cerrando = false;
    bool m_disenando = false;
};

} // namespace mainwindow
