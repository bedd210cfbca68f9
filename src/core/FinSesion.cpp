#include "core/FinSesion.h"

#include "core/RegistroAusente.h"
#include "core/Servicios.h"
#include "core/ZUVwIniciarSesion.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

namespace core
{

namespace
{

// One end at a time: a second window finding the account gone meanwhile
// ends nothing more.
bool g_pendiente = false;

// Run from the event loop once the window that found the account gone is
// deleted, never inside it: the main window goes only once no handler of it
// is running.
void terminar()
{
    // A window still open over the main window waits inside a loop of its
    // own: hidden, that loop ends, and this runs again once it has.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        modal->hide();
        QMetaObject::invokeMethod(qApp, &terminar, Qt::QueuedConnection);
        return;
    }
    g_pendiente = false;
    // What the windows hold is kept as closing the main window keeps it, while
    // the session still stands: the patient form's own question (storing the
    // patient is sound: its follow-up line names the account as it was when
    // the patient was typed, as every line of it does), then the record-entry
    // windows as pending copies. A session whose account is gone cannot
    // stay, so the question comes back until the form's changes are stored
    // or the person drops them with "No".
    while (!moduloPacientes().proPAC_FormDatos_ConfirmarSalir()) {
    }
    editorDocumentos().cerrarEditoresComoPendientes();
    data::reiniciarSesion();
    // On screen before the main window closes: the program ends with its
    // last window.
    auto *inicio = new ZUVwIniciarSesion;
    inicio->setAttribute(Qt::WA_DeleteOnClose);
    inicio->volverACuentas();
    ventanaAPP().terminarSesion();
    // Nothing of the session stays on screen for the next person at the
    // sign-in: a report preview left open (it holds nothing typed) goes too.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != inicio && w->isVisible())
            w->close();
}

} // namespace

void terminarSesionCuentaAusente(QWidget *ventana)
{
    avisarRegistroAusente(
        ventana, "la cuenta '" + data::Texto::recortado(data::sesion().ZUVGLvUsuarioNombre) + "'");
    if (g_pendiente)
        return;
    g_pendiente = true;
    // The launcher deletes the window once its loop has ended, still inside
    // whatever handler of the main window opened it.
    QObject::connect(ventana, &QObject::destroyed, qApp,
                     [] { QMetaObject::invokeMethod(qApp, &terminar, Qt::QueuedConnection); });
}

} // namespace core
