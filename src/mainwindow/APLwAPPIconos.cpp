/*
 * Paints the window's small icons and its corner emblem at run time with QPainter. imagen chooses
 * a drawing by key and places its points as fractions of the side, so one recipe serves different
 * sizes. icono wraps that pixmap in a QIcon, while emblema works separately from a pixel size.
 */
#include "mainwindow/APLwAPPIconos.h"

#include <QPainter>
#include <QPainterPath>

namespace IconosAPP
{

QPixmap imagen(const QString &clave, int lado, const QColor &color)
{
    // The pixmap holds two pixels per logical unit: lado 16 gives 32 x 32 pixels, still drawn with
    // coordinates from 0 to 16.
    const qreal dpr = 2.0;
    QPixmap p(int(lado * dpr), int(lado * dpr));
    p.setDevicePixelRatio(dpr);
    // A new pixmap starts with undefined contents, so it is cleared before anything is painted.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const qreal s = lado;
    // The stroke is a twelfth of the side but at least 1.5: side 24 gives 2, while side 16 would
    // give 1.33 and is raised.
    QPen pen(color, qMax<qreal>(1.5, s / 12.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    g.setPen(pen);
    g.setBrush(Qt::NoBrush);
    if (clave == "icoFormMenu") {
        for (int i = 0; i < 3; ++i) {
            const qreal y = s * (0.3 + 0.2 * i);
            g.drawLine(QPointF(s * 0.22, y), QPointF(s * 0.78, y));
        }
    } else if (clave == "icoFormMin") {
        g.drawLine(QPointF(s * 0.3, s * 0.62), QPointF(s * 0.7, s * 0.62));
    } else if (clave == "icoFormMax") {
        g.drawRect(QRectF(s * 0.3, s * 0.3, s * 0.4, s * 0.36));
        g.drawLine(QPointF(s * 0.3, s * 0.36), QPointF(s * 0.7, s * 0.36));
    } else if (clave == "icoFormClose") {
        g.drawLine(QPointF(s * 0.32, s * 0.32), QPointF(s * 0.68, s * 0.68));
        g.drawLine(QPointF(s * 0.68, s * 0.32), QPointF(s * 0.32, s * 0.68));
    } else if (clave.startsWith("icoSearch")) {
        // The key is matched by prefix, so suffixed variants share this drawing and differ only by
        // the colour passed in.
        g.drawEllipse(QRectF(s * 0.2, s * 0.2, s * 0.42, s * 0.42));
        g.drawLine(QPointF(s * 0.56, s * 0.56), QPointF(s * 0.8, s * 0.8));
    } else if (clave.startsWith("icoDown")) {
        QPainterPath flecha;
        flecha.moveTo(s * 0.28, s * 0.4);
        flecha.lineTo(s * 0.5, s * 0.62);
        flecha.lineTo(s * 0.72, s * 0.4);
        g.drawPath(flecha);
    } else if (clave == "icoDoc") {
        QPainterPath hoja;
        hoja.moveTo(s * 0.28, s * 0.15);
        hoja.lineTo(s * 0.6, s * 0.15);
        hoja.lineTo(s * 0.74, s * 0.3);
        hoja.lineTo(s * 0.74, s * 0.85);
        hoja.lineTo(s * 0.28, s * 0.85);
        hoja.closeSubpath();
        g.drawPath(hoja);
        for (int i = 0; i < 3; ++i)
            g.drawLine(QPointF(s * 0.38, s * (0.45 + 0.12 * i)),
                       QPointF(s * 0.64, s * (0.45 + 0.12 * i)));
    } else {
        // An unknown key still gives a visible mark, a small circle, instead of an empty picture.
        g.drawEllipse(QRectF(s * 0.3, s * 0.3, s * 0.4, s * 0.4));
    }
    return p;
}

QIcon icono(const QString &clave, int lado, const QColor &color)
{
    return QIcon(imagen(clave, lado, color));
}

QPixmap emblema(const QSize &tamano)
{
    QPixmap p(tamano);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // A soft green cross in a ring: the program's mark, kept faint in a corner.
    const qreal lado = qMin(tamano.width(), tamano.height()) * 0.8;
    const QPointF c(tamano.width() / 2.0, tamano.height() / 2.0);
    g.setPen(QPen(QColor(172, 213, 110, 90), lado / 14.0));
    g.drawEllipse(c, lado / 2.0, lado / 2.0);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(172, 213, 110, 70));
    // Both bars are centred on c. A 100 x 100 picture has lado 80, so the ring's radius is 40 and
    // each bar is 16 wide and about 53 long.
    const qreal b = lado / 5.0;
    g.drawRoundedRect(QRectF(c.x() - b / 2, c.y() - lado / 3.0, b, lado * 2 / 3.0), 2, 2);
    g.drawRoundedRect(QRectF(c.x() - lado / 3.0, c.y() - b / 2, lado * 2 / 3.0, b), 2, 2);
    return p;
}

} // namespace IconosAPP
