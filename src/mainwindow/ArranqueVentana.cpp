/*
 * Fills the start-up hooks with functions that create the main window, prepare its interface and
 * open a patient by name. They share g_ventana, which the first hook sets, so opening a patient
 * does nothing before that.
 */
#include "mainwindow/ArranqueVentana.h"

#include "core/ArranqueHooks.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/PacienteActual.h"

#include <QPointer>

namespace
{

// The main window the sign-in created; the later hooks act on it.
QPointer<APLwAPP> g_ventana;

} // namespace

void instalarVentanaPrincipal()
{
    core::Arranque &a = core::arranque();
    a.crearVentanaPrincipal = []() -> QWidget * {
        auto *v = new APLwAPP;
        // Closing deletes the window; g_ventana, a QPointer, then turns null by itself.
        v->setAttribute(Qt::WA_DeleteOnClose);
        g_ventana = v;
        return v;
    };
    a.proIniciar_Interfaz = [](QWidget *ventana) {
        auto *v = qobject_cast<APLwAPP *>(ventana);
        // A widget of another type, or null, has nothing to prepare and answers true.
        return v ? v->proIniciar_Interfaz() : true;
    };
    a.abrirPaciente = [](const QString &nombre) {
        if (!g_ventana)
            return;
        if (mainwindow::ComponentesAPP *c = mainwindow::componentesDe(*g_ventana))
            c->paciente()->abrirPorNombre(nombre);
    };
}
