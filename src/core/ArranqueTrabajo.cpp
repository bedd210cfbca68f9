/*
 * Fills three of the shared hooks with lambdas over the real loader, restrictions and password
 * dialog, then registers three windows. The loader and restriction lambdas look up their window by
 * object name when they run, not when they are installed, so installation can come before any
 * window exists.
 */
#include "core/ArranqueTrabajo.h"

#include "core/ArranqueHooks.h"
#include "core/DatosTrabajo.h"
#include "core/Restricciones.h"
#include "core/ZUVwAcerca.h"
#include "core/ZUVwAyudas.h"
#include "core/ZUVwContrasena.h"

#include <QApplication>
#include <QWidget>

namespace core
{

namespace
{
// The top-level window of that name (the sign-in window, the main window
// loaded but not shown yet).
QWidget *ventanaLlamada(const char *nombre)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(nombre))
            return w;
    }
    // With no match the hook still runs, only with a null window.
    return nullptr;
}
} // namespace

void instalarArranqueTrabajo()
{
    Arranque &a = arranque();
    a.funBD_Datos = [](const QString &nombre) {
        return funBD_Datos(nombre, ventanaLlamada("ZUVwIniciarSesion"));
    };
    a.proIniciar_Restricciones = [](bool respaldo) {
        proIniciar_Restricciones(respaldo, ventanaLlamada("APLwAPP"));
    };
    a.fijarPrimeraContrasena = [](QWidget *padre, const QString &cuenta) {
        ZUVwContrasena dialogo(padre, cuenta, true);
        return dialogo.exec() == QDialog::Accepted;
    };
    ZUVwAyudas::registrar();
    ZUVwAcerca::registrar();
    ZUVwContrasena::registrar();
}

} // namespace core
