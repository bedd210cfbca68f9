#include "ui/Twips.h"

#include <QWidget>

namespace ui
{

void Twips::colocar(QWidget *control, int izquierda, int arriba, int ancho, int alto)
{
    control->setGeometry(aPixeles(QRect(izquierda, arriba, ancho, alto)));
}

void Twips::mover(QWidget *control, int izquierda, int arriba)
{
    control->move(aPixeles(izquierda), aPixeles(arriba));
}

} // namespace ui
