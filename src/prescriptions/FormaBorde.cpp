/*
 * Draws a coloured outline for a field and repaints when the colour actually changes.
 */
#include "prescriptions/FormaBorde.h"

#include <QPainter>

namespace prescriptions
{

FormaBorde::FormaBorde(QWidget *padre, ui::ColorVB color) : QFrame(padre), m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FormaBorde::setColorBorde(ui::ColorVB color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void FormaBorde::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(ui::vbColor(m_color));
    // A one-pixel outline reaches one past the rectangle's size, so the shrink keeps the right and
    // bottom edges visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace prescriptions
