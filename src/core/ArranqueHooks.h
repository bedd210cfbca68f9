#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace core
{

// The procedures the sign-in window calls in other parts of the program, in
// one place so that their owners can wire the real ones at start-up. Each
// hook left empty falls back to the small stand-in described beside it.
struct Arranque {
    // `APLwAPP`: builds the main window without showing it. Stand-in: a plain
    // window that names the signed-in account.
    std::function<QWidget *()> crearVentanaPrincipal;
    // `funBD_Datos`: loads the signed-in account's working data; false after
    // a failure it has already reported. Stand-in: the account name and the
    // sign-in date only.
    std::function<bool(const QString &nombre)> funBD_Datos;
    // `proIniciar_Restricciones`: narrows the rights on a backup copy.
    // Stand-in: the session becomes read-only (access mode 1).
    std::function<void(bool respaldo)> proIniciar_Restricciones;
    // `proIniciar_Interfaz`: dresses the main window for the account.
    // Stand-in: nothing to do, true.
    std::function<bool(QWidget *ventanaPrincipal)> proIniciar_Interfaz;
    // Opens the patient named on the command line once the main window shows
    // (`proAPP_proPacienteGETnoKX` then `proAPP_proPacienteABRIR`). Stand-in:
    // the name waits in `pacienteSolicitado` for the main window.
    std::function<void(const QString &nombrePaciente)> abrirPaciente;
    // The password dialog for an inactive account that must choose its first
    // password (no current password asked). True once a password was stored.
    // Stand-in: none; the sign-in is refused with a message.
    std::function<bool(QWidget *padre, const QString &cuenta)> fijarPrimeraContrasena;
    // `proVentanaModalMostrar`: the modal-window launcher (code 1 is help).
    // Stand-in: nothing opens.
    std::function<void(int codigo, int izquierda, int arriba, int ancho, int alto)>
        proVentanaModalMostrar;

    // The patient named by an "LC_T5" command line, kept for the main window.
    QString pacienteSolicitado;

    // Each empty hook replaced by its stand-in.
    QWidget *ventanaPrincipal() const;
    bool cargarDatos(const QString &nombre) const;
    void restricciones(bool respaldo) const;
    bool interfaz(QWidget *ventana) const;
    void abrirPacienteSolicitado();
};

// The process-wide hooks.
Arranque &arranque();

} // namespace core
