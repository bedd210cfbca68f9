#pragma once

namespace mainwindow
{
class APLwAPP;

// Registers the main window's side of the program's wiring: the sign-in's
// road into the main window and the main window's procedures for the other
// windows.
void instalar();
// The main window the program's interfaces reach from now on; every main
// window says so once it is built.
void anunciarVentana(APLwAPP *ventana);

} // namespace mainwindow
