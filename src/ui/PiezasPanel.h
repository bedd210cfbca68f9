#pragma once

#include "ui/Colores.h"

#include <QFont>
#include <QString>

class QFrame;
class QLabel;
class QScrollBar;
class QWidget;

// The pieces the main window's module panes are made of, shared by the window
// and by the modules that build their own panes.
namespace ui
{

// A named frame without border, its back filled with `color` (a VB number;
// none when negative); nuevoMarco() makes one, prepararMarco() dresses one.
QFrame *nuevoMarco(QWidget *padre, const QString &nombre, ColorVB color = -1);
void prepararMarco(QFrame *marco, const QString &nombre, ColorVB color);
// A named label with a see-through back.
QLabel *nuevaEtiqueta(QWidget *padre, const QString &nombre, const QString &texto,
                      Qt::Alignment alineacion = Qt::AlignCenter);
// The flat scroll bar of a module's page: 0 to 100, a thin grey track and
// handle, no arrows; hidden until the layout shows it.
QScrollBar *nuevaBarraPlana(QWidget *padre, const QString &nombre,
                            Qt::Orientation orientacion = Qt::Vertical);
// The panes' font, Open Sans.
QFont fuentePanel(double puntos, bool negrita = false);
// The picture at the foot of a module's page frame ("imgFondo"): like an
// image control, the label takes the picture's size.
void ponerFondo(QLabel *imagen);

} // namespace ui
