#pragma once

#include "core/VentanaSecundaria.h"
#include "data/Bd.h"
#include "data/FilaRetenida.h"

#include "ui/Colores.h"
#include "ui/Plataforma.h"

#include <array>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;

namespace core
{

// Changing an account's own password: checks the four fields, compares the
// current password with the stored one and stores the new one hashed, with
// its phrase and the account marked active, in one statement. No value
// typed here ever reaches a log: statements carry placeholders.
class CambioContrasena
{
public:
    enum class Resultado {
        Administrador,    // the built-in account cannot be changed here
        CamposConError,   // red borders only, no message
        ActualIncorrecta, // the current password does not match
        IgualALaActual,   // a forced change typed the password it had
        Cambiada,
        Falla // a statement failed: `error()` for the reporter
    };

    // `obligado`: the change a sign-in forces (a password someone else set,
    // or none yet); the new password must then differ from the one the
    // account had, or from its name when it had none.
    CambioContrasena(const QString &usuario, const QString &cadena, bool obligado = false);

    // The account a sign-in checked, held as it was read (data::filaCuenta()):
    // the change writes it or nothing. Without it the account changed is the
    // signed-in one as the session holds it (data::cuentaSesion()), or, for
    // another, the one named `usuario` when the change is asked for.
    void retener(const data::FilaRetenida &cuenta) { m_cuenta = cuenta; }
    // The account given to retener(), as the last change left it stored.
    const std::optional<data::FilaRetenida> &cuenta() const { return m_cuenta; }

    // Fields 0..3: current password, new password, its repetition, phrase.
    Resultado cambiar(const std::array<QString, 4> &campos);

    // Field i is required; the current password becomes required after a
    // mismatch. At first only the new password and its repetition are.
    bool requerido(int i) const { return m_requerido[size_t(i)]; }
    // Field i was found in error by the last attempt.
    bool conError(int i) const { return m_error[size_t(i)]; }
    // The last attempt typed a new password whose length the rule refuses.
    bool fueraDeRegla() const { return m_fueraDeRegla; }
    const data::ErrorBd &error() const { return m_fallo; }

    static QString mensaje(Resultado r); // "" when nothing is shown
    static ui::IconoMensaje icono(Resultado r);

private:
    data::FilaRetenida retenida() const;

    QString m_usuario;
    QString m_cadena;
    bool m_obligado = false;
    std::optional<data::FilaRetenida> m_cuenta;
    std::array<bool, 4> m_requerido{false, true, true, false};
    std::array<bool, 4> m_error{};
    bool m_fueraDeRegla = false;
    data::ErrorBd m_fallo;
};

// The password-change dialog ("Cambiar contraseña"). As the change a sign-in
// forces on an inactive account (`primera`), it asks for no current password
// (the sign-in has it, or the account never had one), refuses the one the
// account had, and the caller goes on only when it was accepted.
class ZUVwContrasena : public VentanaSecundaria
{
    Q_OBJECT

public:
    explicit ZUVwContrasena(QWidget *padre = nullptr, const QString &usuario = QString(),
                            bool primera = false);
    // The change a sign-in forces on the account it checked, held as it was
    // read: renamed, deleted or replaced meanwhile, nothing is written, the
    // user is told once and the dialog closes (cuentaAusente()).
    ZUVwContrasena(QWidget *padre, const data::FilaRetenida &cuentaComprobada);
    // Makes it the launcher's window code 4; called once at start-up.
    static void registrar();

    // The current password, already verified by the caller: filled in and
    // locked, so only the new one is asked.
    void fijarActual(const QString &actual);

    // A message with the program's title and an "Aceptar" button (through the
    // platform, which a test replaces).
    void mostrarMensaje(ui::IconoMensaje icono, const QString &texto);

    // Colours of the field boxes.
    static QColor colorFoco() { return ui::vbColor(ui::paleta::kGrisAzulado); }
    static QColor colorNormal() { return ui::vbColor(ui::paleta::kGrisBorde); }
    static QColor colorError() { return ui::vbColor(ui::paleta::kRojoFalta); }
    QColor colorBorde(int i) const; // i = 1..4

    // The account checked at sign-in, as the change left it stored.
    data::FilaRetenida cuenta() const;
    // The account checked at sign-in was gone when the change was asked for.
    bool cuentaAusente() const { return m_ausente; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void aceptar();
    void pintarBorde(int i, const QColor &color);

    QString m_usuario;
    CambioContrasena m_cambio;
    std::array<QLabel *, 4> m_titulos{};
    std::array<QFrame *, 4> m_bordes{};
    std::array<QLineEdit *, 4> m_textos{};
    bool m_ausente = false;
};

// The window's name with its "ñ", as other code calls it.
using ZUVwContraseña = ZUVwContrasena;

} // namespace core
