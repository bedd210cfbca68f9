#pragma once

#include "core/VentanaSecundaria.h"

#include <QString>

class QFrame;
class QLineEdit;

namespace admin
{

// What a password typed in the users window must be: the length rule of
// every password, typed the same twice.
struct RevisionClave {
    bool fueraDeRegla = false; // not 4 to 10 characters once trimmed
    bool distinta = false;     // the repetition differs
    bool valida() const { return !fueraDeRegla && !distinta; }
};
RevisionClave revisarClave(const QString &clave, const QString &repetida);

// The modal dialog "Establecer nueva contraseña": the password of another
// account, typed masked and twice. It only asks; the caller stores the hash.
// Enter accepts it as "Aceptar" does, Esc cancels it.
class DialogoClaveNueva : public core::VentanaSecundaria
{
    Q_OBJECT

public:
    explicit DialogoClaveNueva(QWidget *padre = nullptr);
    // The password typed, as typed (the caller hashes it).
    QString clave() const;

private:
    void aceptar();

    QLineEdit *m_clave;
    QLineEdit *m_repetida;
    QFrame *m_bordeClave;
    QFrame *m_bordeRepetida;
};

} // namespace admin
