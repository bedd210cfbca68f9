#pragma once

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

inline constexpr long kVerde = 7263660;      // menu bar, view buttons
inline constexpr long kVerdeClaro = 7857593; // open view button, hover
inline constexpr long kGrisMuyClaro = 16579836;
inline constexpr long kBlanco = 16777215;
inline constexpr long kGrisOscuro = 0x4F4F4F; // title bar and main menu
inline constexpr long kGrisEncima = 0x5F5F5F; // their buttons under the mouse

QFont fuente(double puntos, bool negrita = false);

// Back, back under the mouse, caption and caption under the mouse.
void colores(ui::BotonPlano *boton, long fondo, long fondoEncima, long texto, long textoEncima);
// A flat button of the window: named, without focus, a greyed caption when disabled.
ui::BotonPlano *nuevoBoton(QWidget *padre, const QString &nombre, const QString &texto = {});

// Places `control` at a rectangle in twips of its parent.
void colocar(QWidget *control, const QRectF &twips);

} // namespace mainwindow::aspecto
