/*
 * Places widgets by twips, rounded to whole pixels of the parent; each colocar() ignores a null
 * control, whereas mover() needs a real one.
 */
#include "ui/Twips.h"

#include <QWidget>

namespace ui
{

void Twips::colocar(QWidget *control, int izquierda, int arriba, int ancho, int alto)
{
    if (control)
        control->setGeometry(aPixeles(QRect(izquierda, arriba, ancho, alto)));
}

void Twips::colocar(QWidget *control, const QRectF &twips)
{
    if (control)
        control->setGeometry(aPixeles(twips));
}

void Twips::colocar(QWidget *control, int izquierda, int arriba)
{
    if (!control)
        return;
    // The size comes from the control's own sizeHint().
    control->adjustSize();
    mover(control, izquierda, arriba);
}

void Twips::mover(QWidget *control, int izquierda, int arriba)
{
    control->move(aPixeles(izquierda), aPixeles(arriba));
}

} // namespace ui
