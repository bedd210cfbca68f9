#include "mainwindow/APLwAPP.h"

// Each module's component is created here on the window, once; it builds its
// controls inside the window's frames and fills its procedures.
void instalarComponentesAPP(APLwAPP &ventana)
{
    Q_UNUSED(ventana);
}
