#pragma once

namespace mainwindow
{
class APLwAPP;

// Registers the main window's side of the program's wiring: the sign-in's
// road into the main window, the main window's procedures for the other
// windows, and the stand-ins of the documents' windows that later parts of
// the program replace.
void instalar();
// The main window the program's interfaces reach from now on; every main
// window says so once it is built.
void anunciarVentana(APLwAPP *ventana);

} // namespace mainwindow
