#pragma once

#include "data/FilaRetenida.h"
#include "ui/Plataforma.h"

#include <QWidget>

class QLabel;

namespace core
{
class PanelConexionError;
class PanelCuentas;
class PanelInicioSesion;
class PanelRespaldo;

// The sign-in window: the program's start-up road. It builds the connection
// strings, tests the main store, signs an account in (typed, remembered, from
// the command line or on a backup copy), runs the loading road that shows the
// main window, and is then closed. Three panels take turns on its right side:
// accounts, connection failure and backup copy; each owns its controls, the
// window runs the road.
class ZUVwIniciarSesion : public QWidget
{
    Q_OBJECT

public:
    explicit ZUVwIniciarSesion(QWidget *parent = nullptr);
    ~ZUVwIniciarSesion() override;

    // The start-up road for the command line that remains after the program's
    // own options.
    void iniciar(const QString &lineaComando);
    // The sign-in again after a session whose account is gone ended
    // (terminarSesionCuentaAusente()): the accounts as they now stand, as
    // after the sign-in's own account gone, with no remembered sign-in tried.
    void volverACuentas();

    bool funConexionProbar(const QString &cadena);
    bool funProcesoIngresar();
    void proIngresoMostrarCuentas();
    bool funIniciarSesion(bool automatico, const QString &nombre, const QString &contrasena,
                          bool activo);
    void proMostrarInfo_Contrasena(const QString &nombre);
    void proAccesoRespaldoMostrar();

    int ingresoModo() const { return ZUVLCvIngresoModo; }
    int ingresoIntentos() const { return ZUVLCvIngresoIntentos; }
    bool conexionRespaldo() const { return ZUVLCvConexionRespaldo; }
    QString estado() const;

Q_SIGNALS:
    // Every status text, as it is painted.
    void estadoCambiado(const QString &texto);

protected:
    // Key preview: every key pressed anywhere on the window reaches it first.
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    void construir();
    // On screen, centred, with the stores of the settings read at the start.
    void abrir();

    void proEstado(const QString &texto);
    void mostrarPanel(PanelInicioSesion *panel);
    void mensaje(ui::IconoMensaje icono, const QString &texto);
    void fallar(const QString &primeraFrase);
    bool teclaPrevia(QKeyEvent *evento);

    void proIngresoLineaComando(const QString &cuenta);
    void botonIniciarSesion();
    bool caminoCarga(const data::FilaRetenida &cuenta, const QString &nombre);
    // The account `nombre`, listed or checked, is gone from the store: the
    // user is told once and signs in again from the list as it now stands.
    void cuentaAusente(const QString &nombre);
    void fallaCarga(int numero, const QString &descripcion, const QString &fuente,
                    const QString &paso);
    void botonRespaldoContinuar();

    int ZUVLCvIngresoModo = 0;
    bool ZUVLCvConexionRespaldo = false;
    int ZUVLCvIngresoIntentos = 0;
    bool m_fallido = false; // a failure text is showing: only Esc leaves
    bool m_arrastrar = false;
    // The patient an "LC_T5" command line names, opened once the main window shows.
    QString m_pacienteSolicitado;

    QLabel *m_titulo = nullptr; // Label1
    QLabel *m_estado = nullptr; // Label6
    PanelCuentas *m_cuentas = nullptr;
    PanelConexionError *m_conexionError = nullptr;
    PanelRespaldo *m_respaldo = nullptr;
};

} // namespace core
