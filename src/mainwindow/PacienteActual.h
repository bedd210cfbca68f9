#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace mainwindow
{

// What the main window calls in the patient module (its form lives inside the
// main window). This is a stand-in until the patient module replaces it: it
// only keeps the two public variables the main window tests.
class ModuloPacientes
{
public:
    virtual ~ModuloPacientes() = default;

    // Loads the Pacientes row whose `columna` equals `valor` into the form.
    virtual void proPAC_FormDatos_Mostrar(const QString &columna, const QString &valor) {}
    // Empties the form with the new-patient defaults.
    virtual void proPAC_FormDatos_Limpiar() {}
    // True locks the form read-only.
    virtual void proPAC_FormDatos_Habilitar(bool soloLectura) {}
    virtual void proPAC_FormDatos_Cambios(bool cambios) { ZUVPACvFormDatosCambios = cambios; }

    int ZUVPACvFormDatosProceso = 0; // 0 none, 1 creating, 2 modifying
    bool ZUVPACvFormDatosCambios = false;
};

// The current patient of the main window: resetting, opening, making a
// patient current, finding a history number by name, and locking the menus
// while a new patient is entered. It writes the current-patient variables of
// the signed-in state, sets the named controls of the window it serves, and
// asks the side bar and the documents pane through its signals.
class PacienteActual : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kSinPaciente = "BUSCAR PACIENTE";

    explicit PacienteActual(QObject *parent = nullptr);
    ~PacienteActual() override;

    // The window whose controls are found by their names
    // (BarraMenuBuscarBTN, ModuloPAC_PacienteNombre, BarraMenuVer(1), ...).
    void establecerVentana(QWidget *ventana);
    QWidget *ventana() const { return m_ventana; }
    // The patient module; without one, the stand-in above serves.
    void establecerModuloPacientes(ModuloPacientes *modulo);
    ModuloPacientes *moduloPacientes() const { return m_modulo; }
    // How a message reaches the user (tests replace it); by default a
    // message box without icon that does not block the caller.
    void establecerAvisos(std::function<void(const QString &)> avisar);

    // Back to the state without a patient.
    void proAPP_proPacienteLIMPIAR();
    // Opens a patient: its documents (when the user may see them), its
    // identity and form, and the documents pane.
    void proAPP_proPacienteABRIR(const QString &noHistoria, const QString &nombre);
    // Makes a patient current; `refrescarBarra` also reloads the side bar.
    void proAPP_proPacienteMOSTRAR(const QString &noHistoria, const QString &nombre,
                                   bool refrescarBarra);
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
    // was opened.
    bool atenderSolicitud(const QString &nombre);

    void proAPP_proMenusBLOQUEAR();
    void proAPP_proMenusRESTAURAR();

    // A new entry needs a current patient with a history number.
    static bool admiteNuevasEntradas();

    QString textoBotonBuscar() const { return m_textoBoton; }
    QString textoEncabezado() const { return m_textoEncabezado; }

    static QString textoSolicitudRechazada();

Q_SIGNALS:
    // The search button's caption and the form heading (text and Tag).
    void botonBuscarCambiado(const QString &texto);
    void encabezadoCambiado(const QString &texto, const QString &tag);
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
    QWidget *control(const QString &nombre) const;
    void avisar(const QString &texto);

    QPointer<QWidget> m_ventana;
    ModuloPacientes *m_modulo = nullptr;
    ModuloPacientes m_moduloProvisional;
    std::function<void(const QString &)> m_avisar;
    QPointer<QMessageBox> m_aviso;
    QString m_textoBoton = kSinPaciente;
    QString m_textoEncabezado;
};

} // namespace mainwindow
