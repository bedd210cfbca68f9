#pragma once

#include "admin/APLwOpciones.h"
#include "core/Servicios.h"

#include <QPointer>

class QDialog;

namespace admin
{

// The options window as the main window reaches it: one instance at a time,
// prepared on a tab before the launcher opens it. Rights are checked here,
// not only by the main window's buttons.
class Administracion : public core::Administracion
{
public:
    bool APLwOpciones_TabBoton_Click(int pestana) override;

    // The launcher's window code 8: the window prepared above, or a new one;
    // none in a backup-copy session.
    QDialog *crearOpciones(QWidget *padre);

    // The window waiting for the launcher (null when none).
    APLwOpciones *pendiente() const { return m_pendiente.data(); }

    // Registers the service and window code 8, once.
    static void registrar();

private:
    QPointer<APLwOpciones> m_pendiente;
};

} // namespace admin
