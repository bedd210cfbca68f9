#pragma once

#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPoint;
class QScrollBar;
class QWidget;

namespace core
{

class PanelDocumentos;
class PanelPacientes;

// The roads from the lower libraries up to the ones built on them. Each is a
// small interface declared here, implemented once above and registered once
// at start-up by that library's instalar(); the start-up stops with a clear
// message when one is missing (serviciosFaltantes()).

// What the sign-in road needs of the main window.
class InicioVentanaPrincipal
{
public:
    virtual ~InicioVentanaPrincipal() = default;
    // `mainwindow::APLwAPP` built and loaded, not shown yet.
    virtual QWidget *crearVentanaPrincipal() = 0;
    // `proIniciar_Interfaz`: dresses the window for the signed-in account.
    virtual bool proIniciar_Interfaz(QWidget *ventana) = 0;
    // The window is on screen: its listeners start, and the patient named on
    // the command line (may be empty) is opened.
    virtual void ventanaPrincipalMostrada(QWidget *ventana, const QString &pacienteSolicitado) = 0;
};

// The patient toolbar's buttons, which the main window's procedures enable.
struct BotonesPaciente {
    QAbstractButton *nuevo = nullptr;    // ModuloPAC_BRRBTN(1)
    QAbstractButton *eliminar = nullptr; // ModuloPAC_BRRBTN(2)
    QAbstractButton *imprimir = nullptr; // ModuloPAC_BRRBTN(3)
    QAbstractButton *guardar = nullptr;  // ModuloPAC_BRRBTN_G
    QAbstractButton *cancelar = nullptr; // ModuloPAC_BRRBTN_C
};

// The main window's procedures that other windows and modules call, and its
// grey frame `APLwSysLB` that an open secondary window keeps under itself.
// Without a main window on screen each of them does nothing. What happens in
// a module's pane reaches the window as the pane's signals
// (core/PanelModulo.h), not through here.
class VentanaAPP
{
public:
    virtual ~VentanaAPP() = default;
    virtual void proAPP_proMenuListaCERRAR() = 0;
    virtual void proAPP_proMenusBLOQUEAR() = 0;
    virtual void proAPP_proMenusRESTAURAR() = 0;
    // The one road that makes a patient current: it loads that patient's
    // documents, side bar and documents list with it.
    virtual void proAPP_proPacienteABRIR(const QString &noHistoria, const QString &nombre) = 0;
    virtual void proAPP_proPacienteLIMPIAR() = 0;
    // The view switch: 1 patients, 2 documents.
    virtual void BarraMenuVerLista1_Item_Click(int indice) = 0;
    // `ZUVLCvVisibleMenuLista`: the open drop-down, 0 none.
    virtual int ZUVLCvVisibleMenuLista() = 0;
    // The window's caption, and the drawn title bar's text in upper case.
    virtual void ponerTitulo(const QString &titulo) = 0;
    // Moves the grey frame to `ventana`'s rectangle, brings it to the front
    // and shows it.
    virtual void marcoBajo(const QWidget *ventana) = 0;
    // The rows of the documents list `ModuloDOCBarraL_LST` as it shows them
    // (after its search text), in its order, each with the list's six
    // columns; none without a main window.
    virtual QVector<QStringList> filasDocumentosMostradas() { return {}; }
    // The session has ended, its account gone (core::terminarSesionCuentaAusente()),
    // the patient form's changes settled: the main window closes, asking and
    // writing nothing more, and the program goes on.
    virtual void terminarSesion() {}
};

// The patient form's controls as they show now.
struct FormularioPaciente {
    QString nombre;            // ModuloPAC_PacienteNombre
    QMap<int, QString> textos; // ModuloPAC_Form_ItemText(n), by n
    QMap<int, QString> listas; // ModuloPAC_Form_ItemList(n), by n
    QString edad;              // ModuloPAC_Form_ItemEdad
    QImage foto;               // ModuloPAC_Form_ItemImage; null without a photo
};

// The patient module's procedures and the state of its form, which it alone
// owns; everyone else asks through here.
class ModuloPacientes
{
public:
    virtual ~ModuloPacientes() = default;
    virtual void proPAC_UI_Iniciar() = 0;
    // True when the caller may go on (no unsaved changes, or the user settled them).
    virtual bool proPAC_FormDatos_ConfirmarSalir() = 0;
    virtual void proPAC_FormDatos_Nuevo() = 0;
    // Shows the stored patient whose `columna` equals `valor`. False when the
    // store holds no such patient any more (another workstation deleted it
    // or changed its name): the module has then brought the form and the
    // main window back to no patient, and said so.
    virtual bool proPAC_FormDatos_Mostrar(const QString &columna, const QString &valor) = 0;
    virtual void proPAC_FormDatos_Limpiar() = 0;
    // True locks the form read-only.
    virtual void proPAC_FormDatos_Habilitar(bool soloLectura) = 0;
    virtual void proPAC_FormDatos_Cambios(bool cambios) = 0;
    virtual void proPAC_FormDatos_Imprimir(bool vistaPrevia, bool dialogo) = 0;
    // `ZUVPACvFormDatosProceso`: 0 none, 1 creating, 2 modifying.
    virtual int ZUVPACvFormDatosProceso() const = 0;
    virtual void fijarFormDatosProceso(int proceso) = 0;
    // `ZUVPACvFormDatosCambios`: the form holds changes neither saved nor discarded.
    virtual bool ZUVPACvFormDatosCambios() const = 0;
    // The texts and photo the form shows; empty before the form is built.
    virtual FormularioPaciente formularioMostrado() { return {}; }
    // Builds the module's pane (`ModuloPAC`) in `padre`, the main window that
    // places it; the form lies in the pane built last.
    virtual PanelPacientes *nuevoPanel(QWidget *padre) = 0;
};

// Arguments of the record-entry window's start procedure.
struct ParametrosEditor {
    int inProceso = 0; // 1 new entry, 2 show a stored entry
    QString inPacienteNombre;
    QString inPacienteNoKX;
    QString inDocumentoTitulo;
    QString inDocumentoNombre;
    QString inCREANDO_DocumentoPlantilla;
    int inMOSTRANDO_DocumentoNo = 0;
    bool inRECUPERAR = false;
    QString inRECUPERARarchivo;
    // The window a take-up that is refused is told over (the pending
    // documents), which stays open; the new window when null.
    QWidget *ventanaAvisos = nullptr;
};

// The record-entry windows, built by the editor library alone.
class EditorDocumentos
{
public:
    virtual ~EditorDocumentos() = default;
    // `APLwDocumentos.proFormUI_Inicializar` on a new record-entry window,
    // then shown modeless; the window deletes itself when it closes. False
    // when a recovery file could not be taken up: no window then shows.
    virtual bool proFormUI_Inicializar(const ParametrosEditor &p) = 0;
    // Before the program ends: the close prompt (`proFormDatos_Cerrar`) of
    // every open record-entry window, in the order they opened; false at the
    // first that keeps its window, and the program goes on.
    virtual bool confirmarCierreEditores() = 0;
    // The session ends, its account gone: every open record-entry window keeps
    // what was typed as a pending copy, as its close on a backup copy does,
    // and closes; nothing is stored.
    virtual void cerrarEditoresComoPendientes() {}
};

// The clinical documents' windows the main window starts: the
// pending-documents window.
class Documentos
{
public:
    virtual ~Documentos() = default;
    // `APLwDocumentosPendientes.proDocumentos_proPUTarchivosEncontrado`.
    virtual void
    proDocumentos_proPUTarchivosEncontrado(bool inMostrarArchivosAutomaticos,
                                           const QString &inFiltrarSOLOPacienteNoKX) = 0;
};

// The administration windows the main window prepares before it launches them.
class Administracion
{
public:
    virtual ~Administracion() = default;
    // `APLwOpciones.TabBoton_Click` on the options window's single instance:
    // builds the window when none waits for the launcher and selects tab
    // `pestana`. False, after telling the user, when the signed-in account may
    // not open that tab; the caller then launches nothing.
    virtual bool APLwOpciones_TabBoton_Click(int pestana) = 0;
};

// The record-entry window's recovery copies of an entry (its pending and
// automatic saves), kept apart until the window does them itself.
class RecuperacionDocumentos
{
public:
    virtual ~RecuperacionDocumentos() = default;
    // `APLwDocumentos.proGeneral_Recuperar_Guardar`: keeps the entry of
    // `ventana` on this computer; `modo` 0 is the temporary save. True when
    // the entry was kept.
    virtual bool proGeneral_Recuperar_Guardar(QWidget *ventana, int modo) = 0;
    // `APLwDocumentos.proGeneral_Recuperar_Eliminar`: the person discards
    // the entry of `ventana`: the copies under the window's name go, as when
    // it is stored.
    virtual void proGeneral_Recuperar_Eliminar(QWidget *ventana) = 0;
    // The entry of `ventana` is stored: the copies under the window's name
    // go (its own, and the one it was taken up from). Any other copy is the
    // person's, a row in the pending window until deleted there.
    virtual void entradaGuardada(QWidget *ventana) = 0;
};

// The stored-document viewer on the main window's documents pane, and the
// printing of the document it shows.
class VisorDocumentos
{
public:
    virtual ~VisorDocumentos() = default;
    // Builds the documents module's pane (`ModuloDOC`: title, status, counters,
    // page frame, page and scroll bar) in `padre`, the main window that places
    // it; the viewer shows documents on the pane built last.
    virtual PanelDocumentos *nuevoPanel(QWidget *padre) = 0;
    // Shows the stored document on the pane; `mostrarModulo` switches the main
    // window to the documents module first.
    virtual void proModuloDOC_proDocABRIR(const QString &noHistoria, const QString &tabla,
                                          int documentoNo, const QString &titulo,
                                          const QString &fecha, const QString &usuario,
                                          bool mostrarModulo) = 0;
    // Previews (in the report host) or prints the shown document.
    virtual void proModuloDOC_proDocPUTimprimir(bool vistaPrevia, bool dialogo,
                                                const QString &titulo, const QString &noHistoria,
                                                const QString &fecha, const QString &usuario) = 0;
};

// Registration, once each, by the implementing library's instalar(). A second
// registration of the same interface is refused (false) and changes nothing.
bool registrar(InicioVentanaPrincipal *servicio);
bool registrar(VentanaAPP *servicio);
bool registrar(ModuloPacientes *servicio);
bool registrar(Documentos *servicio);
bool registrar(RecuperacionDocumentos *servicio);
bool registrar(VisorDocumentos *servicio);
bool registrar(EditorDocumentos *servicio);
bool registrar(Administracion *servicio);

// A start-up registration's result: a refused one (the interface or window
// code already had one, or nothing was given) is kept by `nombre`, and the
// start stops on it as on a missing one. Returns `aceptado`.
bool anotarRegistro(bool aceptado, const QString &nombre);
// The start-up registrations refused so far, by name, in order.
QStringList registrosRechazados();

// registrar() at start-up: a refused registration is noted (anotarRegistro).
void instalarServicio(InicioVentanaPrincipal *servicio);
void instalarServicio(VentanaAPP *servicio);
void instalarServicio(ModuloPacientes *servicio);
void instalarServicio(Documentos *servicio);
void instalarServicio(RecuperacionDocumentos *servicio);
void instalarServicio(VisorDocumentos *servicio);
void instalarServicio(EditorDocumentos *servicio);
void instalarServicio(Administracion *servicio);

// The registered implementations. Asking for one that was never registered is
// a fault of the program's wiring: it stops with a message naming it.
InicioVentanaPrincipal &inicioVentanaPrincipal();
VentanaAPP &ventanaAPP();
ModuloPacientes &moduloPacientes();
Documentos &documentos();
RecuperacionDocumentos &recuperacionDocumentos();
VisorDocumentos &visorDocumentos();
EditorDocumentos &editorDocumentos();
Administracion &administracion();
// The patient form as it shows now; empty when no patient module is
// registered (a window built on its own has no main window to read).
FormularioPaciente formularioPacienteMostrado();

// What the program cannot start without, still missing: the interfaces above
// by name, and every launcher window code without a factory as
// "ventana <code> (<window>)". An empty list: the wiring is complete.
QStringList serviciosFaltantes();

namespace detalle
{
// The one place each interface's implementation is kept.
template <typename T> T *&ranura();
template <> InicioVentanaPrincipal *&ranura<InicioVentanaPrincipal>();
template <> VentanaAPP *&ranura<VentanaAPP>();
template <> ModuloPacientes *&ranura<ModuloPacientes>();
template <> Documentos *&ranura<Documentos>();
template <> RecuperacionDocumentos *&ranura<RecuperacionDocumentos>();
template <> VisorDocumentos *&ranura<VisorDocumentos>();
template <> EditorDocumentos *&ranura<EditorDocumentos>();
template <> Administracion *&ranura<Administracion>();
// The interface's name in the start-up messages ("VentanaAPP").
template <typename T> const char *nombre();
template <> const char *nombre<InicioVentanaPrincipal>();
template <> const char *nombre<VentanaAPP>();
template <> const char *nombre<ModuloPacientes>();
template <> const char *nombre<Documentos>();
template <> const char *nombre<RecuperacionDocumentos>();
template <> const char *nombre<VisorDocumentos>();
template <> const char *nombre<EditorDocumentos>();
template <> const char *nombre<Administracion>();
} // namespace detalle

// Puts `sustituto` in the place of the registered implementation of T for as
// long as it lives (nullptr leaves the interface missing), and puts the
// original back when it goes. Tests use it to replace one piece of the wiring.
template <typename T> class Sustitucion
{
public:
    explicit Sustitucion(T *sustituto) : m_original(detalle::ranura<T>())
    {
        detalle::ranura<T>() = sustituto;
    }
    ~Sustitucion() { detalle::ranura<T>() = m_original; }
    Sustitucion(const Sustitucion &) = delete;
    Sustitucion &operator=(const Sustitucion &) = delete;

private:
    T *m_original;
};

// The launcher's window codes 1, 2 and 4 (help, about, password) and the rest
// of this library's start-up registrations.
void instalar();

} // namespace core
