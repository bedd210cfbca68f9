/*
 * Opens a window modally over the area of the caller's top-level window, passing the rectangle as
 * left, top, width and height.
 */
#include "mainwindow/BarraDocumentosServicios.h"

#include <QWidget>

namespace mainwindow
{

void proVentanaModalMostrar(core::CodigoVentana codigo, QWidget *ventana)
{
    const QRect r = core::areaVentana(ventana ? ventana->window() : nullptr);
    core::proVentanaModalMostrar(codigo, r.left(), r.top(), r.width(), r.height());
}

} // namespace mainwindow
