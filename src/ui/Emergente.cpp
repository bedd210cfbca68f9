#include "ui/Emergente.h"

#include <QWidget>

#include <algorithm>

namespace ui
{

void mantenerDentroDeVentana(QWidget *emergente)
{
    QWidget *padre = emergente ? emergente->parentWidget() : nullptr;
    // A window not on screen has not laid out its controls yet: their
    // geometry says nothing of what will show.
    if (!padre || !padre->isVisible())
        return;
    // What of the parent shows inside its window: each ancestor up to the
    // window clips it (a scrolled page shows only through its viewport).
    QRect area = padre->rect();
    for (QWidget *w = padre; w && !w->isWindow();) {
        QWidget *arriba = w->parentWidget();
        if (!arriba)
            break;
        area &= QRect(padre->mapFrom(arriba, QPoint(0, 0)), arriba->size());
        w = arriba;
    }
    if (area.isEmpty())
        return;
    QRect r = emergente->geometry();
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    r.moveLeft(std::max(r.left(), area.left()));
    r.moveTop(std::max(r.top(), area.top()));
    if (r.topLeft() != emergente->pos())
        emergente->move(r.topLeft());
}

} // namespace ui
