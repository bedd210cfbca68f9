#pragma once

#include "ui/Colores.h"

#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace ui
{
class BotonPlano;
} // namespace ui

namespace structures
{

// Twips: the width of the window's side panels.
inline constexpr int kPanelAncho = 3900;

// "<array>(<index>)", the object name of a control array's element.
QString nombreArreglo(const char *arreglo, int indice);
// A border shape: its colour drawn and kept as "BorderColor".
void colorBorde(QFrame *f, ui::ColorVB color);
void colorTexto(QWidget *w, ui::ColorVB color);
// A white back filling the whole control.
void fondoBlanco(QWidget *w);
// A picture of an image list, its key kept as "Imagen".
void imagen(QLabel *l, const QString &lista, const QString &clave);
void imagen(ui::BotonPlano *b, const QString &lista, const QString &clave);
// A flat button with the hand pointer.
ui::BotonPlano *boton(QWidget *padre, const QString &nombreObjeto, const QString &texto);

} // namespace structures
