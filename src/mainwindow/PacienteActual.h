#pragma once

#include "core/Servicios.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QLineEdit;

namespace mainwindow
{

class BarraLateral;

using BotonesPaciente = core::BotonesPaciente;

// The controls of the main window that show the current patient or that the
// menu lock takes away.
struct ControlesPaciente {
    QAbstractButton *buscar = nullptr; // BarraMenuBuscarBTN
    QAbstractButton *ver = nullptr;    // BarraMenuVer(1)
    QLineEdit *encabezado = nullptr;   // ModuloPAC_PacienteNombre
    BarraLateral *barra = nullptr;     // ModuloPACBarraL
    BotonesPaciente botones;
};

// The current patient of the main window: resetting, opening, making a
// patient current, finding a history number by name, and locking the menus
// while a new patient is entered. It writes the current-patient variables of
// the signed-in state, sets the window's controls it is given, and asks the
// side bar and the documents pane through its signals.
class PacienteActual : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kSinPaciente = "BUSCAR PACIENTE";

    explicit PacienteActual(QObject *parent = nullptr);
    ~PacienteActual() override;

    // The window its messages and error reports belong to.
    void establecerVentana(QWidget *ventana);
    QWidget *ventana() const { return m_ventana; }
    // The controls it shows the patient on; missing ones are left out.
    void establecerControles(const ControlesPaciente &controles);
    // The patient module's toolbar and header, once the window placed them;
    // the header shows the identity already set.
    void establecerModulo(const BotonesPaciente &botones, QLineEdit *encabezado);

    // Back to the state without a patient.
    void proAPP_proPacienteLIMPIAR();
    // The one road that makes a patient current, whoever asks (search,
    // command line, appointment diary, the patient form's duplicate offer and
    // saves): its documents (when the user may see them), its identity and
    // form, the side bar, the documents list and pane, and their buttons.
    // Nothing of the patient shown before survives it.
    void proAPP_proPacienteABRIR(const QString &noHistoria, const QString &nombre);
    // History number of the patient with exactly this name; "" when none or
    // when the patient has no history number.
    QString proAPP_proPacienteGETnoKX(const QString &nombre);
    // The same lookup telling "no such patient" (nullopt) apart from a
    // patient without history number ("").
    std::optional<QString> historiaDe(const QString &nombre);

    // Opens the patient with exactly this name (command line, appointment
    // diary). A name that no patient has opens nothing: false.
    bool abrirPorNombre(const QString &nombre);
    // An open-patient request of the appointment diary: refused with a
    // message while the patient form holds unsaved changes; otherwise the
    // patients module is shown and the patient opened. False when nothing
    // was opened; one that arrives while a patient is being opened (a
    // message of the opening is up) is served once that opening is over.
    bool atenderSolicitud(const QString &nombre);

    void proAPP_proMenusBLOQUEAR();
    void proAPP_proMenusRESTAURAR();

    // A new entry needs a current patient with a history number.
    static bool admiteNuevasEntradas();

    QString textoBotonBuscar() const { return m_textoBoton; }
    QString textoEncabezado() const { return m_textoEncabezado; }
    // The heading's companion value: the current patient's name as stored.
    QString nombreEncabezado() const { return m_nombreEncabezado; }

    static QString textoSolicitudRechazada();

Q_SIGNALS:
    // The search button's caption and the form heading (text and the name as stored).
    void botonBuscarCambiado(const QString &texto);
    void encabezadoCambiado(const QString &texto, const QString &nombre);
    // Load the patient's document list (proBD_GETdocumentos).
    void documentosCargar(const QString &noHistoria);
    // Side bar: clear (proModuloPAC_proBarraLIMPIAR), fill (proModuloPAC_proBarraCARGAR).
    void barraLimpiar();
    void barraCargar(const QString &noHistoria);
    // Documents pane reset (proModuloDOC_proDocLIMPIAR) and grid clear
    // (proModuloDOC_proListaLIMPIAR).
    void documentoLimpiar(bool recargarLista);
    void listaLimpiar();
    // Show a module (1 patients, 2 documents).
    void moduloCambiar(int modulo);
    // The current patient changed (empty texts: no patient).
    void pacienteCambiado(const QString &noHistoria, const QString &nombre);

private:
    // Identity, form and side bar of the patient being opened; its document
    // list is already loaded. False when the store no longer has the
    // patient: nobody is current then, and the user was told.
    bool proAPP_proPacienteMOSTRAR(const QString &noHistoria, const QString &nombre);
    // proAPP_proPacienteABRIR() without serving a request that waited on it.
    void abrir(const QString &noHistoria, const QString &nombre);
    void avisar(const QString &texto);
    void mostrarIdentidad(const QString &textoBoton, const QString &encabezado,
                          const QString &nombre);

    QPointer<QWidget> m_ventana;
    ControlesPaciente m_controles;
    QString m_textoBoton = kSinPaciente;
    QString m_textoEncabezado;
    QString m_nombreEncabezado;
    // The menu lock, a state of its own: whatever a reload shows meanwhile,
    // only proAPP_proMenusRESTAURAR() ends it. With it, its memory of the menu
    // bar's buttons (the side bar keeps its own).
    bool m_menusBloqueados = false;
    bool m_verHabilitado = false;
    bool m_buscarHabilitado = false;
    // A patient is being opened (a message of it may be up), and the last
    // request that arrived meanwhile (null: none).
    bool m_abriendo = false;
    QString m_solicitudEnEspera;
};

} // namespace mainwindow
