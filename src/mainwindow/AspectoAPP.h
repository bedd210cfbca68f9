#pragma once

#include "mainwindow/Paleta.h"

#include <QFont>
#include <QRectF>
#include <QString>

class QWidget;

namespace ui
{
class BotonPlano;
}

// The main window's look shared by the window and its main menu: colours as
// VB numbers, its font and its flat buttons.
namespace mainwindow::aspecto
{

using namespace paleta;

QFont fuente(double puntos, bool negrita = false);

// Back, back under the mouse, caption and caption under the mouse.
void colores(ui::BotonPlano *boton, ui::ColorVB fondo, ui::ColorVB fondoEncima, ui::ColorVB texto,
             ui::ColorVB textoEncima);
// A flat button of the window: named, without focus, a greyed caption when disabled.
ui::BotonPlano *nuevoBoton(QWidget *padre, const QString &nombre, const QString &texto = {});

} // namespace mainwindow::aspecto
