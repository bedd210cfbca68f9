#pragma once

#include <QHash>

#include <functional>

namespace mainwindow
{

// The drop-downs of the main window: at most one is named open at a time by
// its code (ZUVLCvVisibleMenuLista), and one routine closes whichever it names.
//   0 none, 1 main menu, 2 view lists, 3 patient search, 4 template menu beside
//   the side bar, 5 template menu under the documents toolbar, 6 print menu of
//   the patient card, 7 print menu of the shown document.
class ControlDesplegables
{
public:
    enum Codigo {
        Ninguno = 0,
        MenuPrincipal = 1,
        ListaVer = 2,
        BuscarPaciente = 3,
        PlantillasBarra = 4,
        PlantillasDocumentos = 5,
        ImprimirPaciente = 6,
        ImprimirDocumento = 7,
    };

    // What closing drop-down `codigo` does (hide its frame, give its button the closed look).
    void alCerrar(int codigo, std::function<void()> accion);

    int codigo() const { return m_codigo; }
    // Names `codigo` open without touching any frame (an opener that shows
    // its own frame).
    void fijar(int codigo) { m_codigo = codigo; }
    bool abierto() const { return m_codigo != Ninguno; }

    // proAPP_proMenuListaCERRAR: closes the named drop-down and sets the code to 0.
    void cerrar();

    // An opener's click. `visible` reads and `mostrar` sets its frame's visibility.
    // With `cerrarOtros` an open drop-down is closed first (every opener but the
    // side bar's add-document button, which leaves the other one visible).
    // Returns whether the frame is now shown.
    bool alternar(int codigo, const std::function<bool()> &visible,
                  const std::function<void(bool)> &mostrar, bool cerrarOtros = true);

private:
    int m_codigo = Ninguno;
    QHash<int, std::function<void()>> m_cierres;
};

} // namespace mainwindow
