/*
 * Works out which part of a widget shows through its ancestors and fits pop-up frames into it.
 * mantenerDentroDeVentana asks areaVisible about the pop-up's parent, so that area and the
 * pop-up's geometry share one coordinate system and compare directly. lugarEmergente is plain
 * arithmetic on the rectangles its caller passes.
 */
#include "ui/Emergente.h"

#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace ui
{

QRect areaVisible(const QWidget *w)
{
    // A window not on screen has not laid out its controls yet: their
    // geometry says nothing of what will show.
    if (!w || !w->isVisible())
        return {};
    QRect area = w->rect();
    for (const QWidget *v = w; v && !v->isWindow();) {
        const QWidget *arriba = v->parentWidget();
        if (!arriba)
            break;
        // Every clip is mapped into w's own coordinates before it is intersected: for a page
        // scrolled down by 200, its viewport starts at y = 200.
        area &= QRect(w->mapFrom(arriba, QPoint(0, 0)), arriba->size());
        // A scroll bar laid along an edge of the area (the page's own, beside
        // it) keeps its strip.
        for (const QObject *o : arriba->children()) {
            const auto *barra = qobject_cast<const QScrollBar *>(o);
            if (!barra || barra == v || !barra->isVisible())
                continue;
            const QRect b(w->mapFrom(arriba, barra->pos()), barra->size());
            if (!b.intersects(area))
                continue;
            // The centres tell which edge the bar lies along: in an area spanning x 0 to 99, a
            // vertical bar starting at 90 brings the right edge to 89.
            if (barra->orientation() == Qt::Vertical && b.center().x() >= area.center().x())
                area.setRight(std::min(area.right(), b.left() - 1));
            else if (barra->orientation() == Qt::Vertical)
                area.setLeft(std::max(area.left(), b.right() + 1));
            else if (b.center().y() >= area.center().y())
                area.setBottom(std::min(area.bottom(), b.top() - 1));
            else
                area.setTop(std::max(area.top(), b.bottom() + 1));
        }
        v = arriba;
    }
    return area;
}

void mantenerDentroDeVentana(QWidget *emergente)
{
    QWidget *padre = emergente ? emergente->parentWidget() : nullptr;
    const QRect area = areaVisible(padre);
    if (area.isEmpty())
        return;
    QRect r = emergente->geometry();
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    // These two come last so that a frame larger than the area overflows right or down, not past
    // its top left corner.
    r.moveLeft(std::max(r.left(), area.left()));
    r.moveTop(std::max(r.top(), area.top()));
    if (r.topLeft() != emergente->pos())
        emergente->move(r.topLeft());
}

QRectF lugarEmergente(const QRectF &ancla, qreal izquierda, qreal ancho, qreal alto,
                      qreal separacion, const QRectF &area)
{
    QRectF r(izquierda, ancla.bottom() + separacion, ancho, alto);
    if (area.isEmpty())
        return r;
    // With a field from y 80 to 100, separation 2 and an area from 0 to 150, there is 48 below and
    // 78 above, so a pop-up 60 high goes above, its top at 18. Equal room keeps it below.
    const qreal abajo = area.bottom() - r.top();
    const qreal arriba = ancla.top() - separacion - area.top();
    if (r.bottom() > area.bottom() && arriba > abajo)
        r.moveBottom(ancla.top() - separacion);
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    return r;
}

} // namespace ui
