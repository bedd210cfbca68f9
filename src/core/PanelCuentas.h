#pragma once

#include "core/InicioSesion.h"
#include "core/PanelInicioSesion.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace core
{

// F10 and Ctrl+F10 on the account panel, without the panel. Ctrl+F10 asks for
// the trusted mode, F10 for the administrator mode while that account may sign
// in (otherwise the mode stays); either key shows or hides the mode
// indicator, and hiding it brings the normal mode back.
struct ModoIngreso {
    int modo = InicioSesion::Normal;
    bool indicador = false;
    // The indicator's picture: 2 trusted, 3 administrator, 0 none yet.
    int imagen = 0;

    ModoIngreso alternar(bool control, bool administradorExiste) const;
};

// The account panel `mContraseña_Frame`: the accounts that may sign in, the
// password, the two "Recordar" boxes, the password hint and the mode
// indicator.
class PanelCuentas : public PanelInicioSesion
{
    Q_OBJECT

public:
    explicit PanelCuentas(QWidget *padre);

    // Fills the list: active accounts in dark text, inactive ones in grey; a
    // placeholder row when nobody may sign in, not even the administrator.
    // Nothing is left selected.
    void mostrarCuentas(const InicioSesion::ListaCuentas &lista);
    // Selects the account named exactly `nombre` and puts the focus on the
    // password; `recordada` also ticks "Recordar nombre de usuario". False
    // when no row bears that name.
    bool seleccionar(const QString &nombre, bool recordada);

    bool sinFilas() const;
    // No account is listed: nothing, or the placeholder row alone.
    bool sinCuentas() const { return m_sinCuentas; }
    // The selected account, "" when none.
    QString cuentaElegida() const;
    // The selected account's row shows it active.
    bool cuentaActiva() const;
    QString clave() const;
    bool recordarNombre() const;
    bool recordarClave() const;

    // Red outlines around what is missing.
    void marcarFaltantes(bool cuenta, bool clave);
    // After a failed attempt the password is selected for typing again.
    void seleccionarClave();
    void enfocarLista();
    // The hint shown while the mouse is pressed on it.
    void ponerFrase(const QString &texto);

    // F10 (`control` false) or Ctrl+F10 with sign-in mode `modo`: the mode
    // that applies now. The focus goes to the password.
    int alternarModo(bool control, int modo);
    bool administradorExiste() const { return m_administradorExiste; }

Q_SIGNALS:
    // "Iniciar sesión" pressed, or Enter in the password.
    void iniciarSesion();
    // The mouse went down on the hint while `cuenta` is selected.
    void fraseSolicitada(const QString &cuenta);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    BordeCampo *m_bordeLista;
    QTableWidget *m_lista;
    BordeCampo *m_bordeClave;
    QLabel *m_indicador;
    QLineEdit *m_clave;
    QCheckBox *m_recordarNombre;
    QCheckBox *m_recordarClave;
    QLabel *m_frase;
    bool m_administradorExiste = false;
    bool m_sinCuentas = true;
};

} // namespace core
