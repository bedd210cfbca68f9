#pragma once

#include <QRect>
#include <QtMath>

class QWidget;

namespace ui
{

// Screen lengths are given in twips: 15 twips per (logical) pixel at 96 dpi.
// Plain ints, no 16-bit limits.
struct Twips {
    static constexpr double porPixel = 15.0;
    static constexpr double porCentimetro = 566.92914;

    static int aPixeles(double twips) { return qRound(twips / porPixel); }
    static int dePixeles(double pixeles) { return qRound(pixeles * porPixel); }
    static QRect aPixeles(const QRect &twips)
    {
        return QRect(aPixeles(twips.x()), aPixeles(twips.y()), aPixeles(twips.width()),
                     aPixeles(twips.height()));
    }
    static QRect dePixeles(const QRect &pixeles)
    {
        return QRect(dePixeles(pixeles.x()), dePixeles(pixeles.y()), dePixeles(pixeles.width()),
                     dePixeles(pixeles.height()));
    }
    // Places `control` at left, top, width, height given in twips (parent coordinates).
    static void colocar(QWidget *control, int izquierda, int arriba, int ancho, int alto);
    // Moves `control` to left, top in twips, keeping its size.
    static void mover(QWidget *control, int izquierda, int arriba);
};

} // namespace ui
