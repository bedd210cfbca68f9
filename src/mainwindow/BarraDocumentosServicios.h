#pragma once

#include "core/Lanzador.h"
#include "core/Servicios.h"

#include <QString>

class QWidget;

namespace mainwindow
{

using ParametrosEditor = core::ParametrosEditor;

// Opens the window of `codigo` modally over the rectangle of `ventana`'s
// top-level window.
void proVentanaModalMostrar(core::CodigoVentana codigo, QWidget *ventana);

} // namespace mainwindow
