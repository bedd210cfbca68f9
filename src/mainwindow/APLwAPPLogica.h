#pragma once

#include <QString>
#include <Qt>

#include <functional>

namespace data
{
struct Sesion;
}

namespace mainwindow
{

// What a key pressed anywhere in the main window asks for.
struct AccionAtajo {
    enum Tipo {
        Ninguna,           // no row matched
        Nada,              // a row matched that does nothing (F5, Ctrl+I, Ctrl+R, Ctrl+P)
        Ventana,           // open window `codigo` through the launcher
        Terminar,          // Alt+F4: the guarded shut-down
        CerrarDesplegable, // Esc with a drop-down open
        MenuPrincipal,     // the main-menu button's click
        Pendientes,        // fill the pending-documents window, then window 14
        Buscar,            // the search button's click
    };
    Tipo tipo = Ninguna;
    int codigo = 0;
};

// The shortcut table of the main window. `habilitado` tells whether a control
// (by object name) is enabled; Ctrl rows follow the buttons they press.
// "Ctrl" means Ctrl alone; function keys and Esc match with any modifiers.
AccionAtajo atajoAPP(int tecla, Qt::KeyboardModifiers modificadores,
                     const std::function<bool(const QString &)> &habilitado,
                     bool desplegableAbierto);

// What activation reloads for a pending refresh code.
enum class Recarga {
    Nada,
    Documentos, // the current patient's documents, side bar and documents grid
    Pendientes, // the pending documents' count of the side bar
};

// Serves ZUVGLvRefrescarCodigo once: 10 asks for the documents, 40 for the
// pending documents, any other value for nothing. The code is left at 7.
Recarga servirRefresco(data::Sesion &s);

} // namespace mainwindow
