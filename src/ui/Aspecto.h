#pragma once

#include "ui/Colores.h"

#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace ui
{

class BotonPlano;

// "<array>(<index>)", the object name of a control array's element.
QString nombreArreglo(const char *arreglo, int indice);
// A border shape: its colour drawn and kept as "BorderColor".
void colorBorde(QFrame *f, ColorVB color);
void colorTexto(QWidget *w, ColorVB color);
// Back and text colours of a control and of the boxes and lists it holds.
void colorear(QWidget *w, ColorVB fondo, ColorVB texto = paleta::kGrisCarbon);
// What a back colour paints: the control's own back, or also the back of the
// boxes and lists it holds (QPalette::Base).
enum class Relleno { Ventana, VentanaYCajas };
// A back of colour `color` filling the whole control: the one way a control
// is given a plain back.
void fondo(QWidget *w, ColorVB color, Relleno relleno = Relleno::Ventana);
void fondo(QWidget *w, const QColor &color, Relleno relleno = Relleno::Ventana);
// A white back filling the whole control.
void fondoBlanco(QWidget *w);
// A picture of an image list, its key kept as "Imagen" ("" removes the picture).
void imagen(QLabel *l, const QString &lista, const QString &clave);
void imagen(BotonPlano *b, const QString &lista, const QString &clave);
// A flat button with the hand pointer.
BotonPlano *boton(QWidget *padre, const QString &nombreObjeto, const QString &texto);

} // namespace ui
