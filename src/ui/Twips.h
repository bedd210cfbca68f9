#pragma once

#include <QRect>
#include <QtMath>

class QWidget;

namespace ui
{

// The program's one length unit: twips, 1440 to the inch, 20 to the point,
// 15 to a (logical) screen pixel at 96 dpi. Plain ints and doubles, no 16-bit
// limits. Whole pixels round to the nearest, halves away from zero; a
// rectangle rounds its edges, not its size, so that neighbours stay flush.
struct Twips {
    static constexpr double porPixel = 15.0;
    static constexpr double porPulgada = 1440.0;
    static constexpr double porPunto = 20.0;
    static constexpr double porCentimetro = 566.92914;

    // Exact conversions, no rounding.
    static constexpr double enPixeles(double twips) { return twips / porPixel; }
    static constexpr double desdePixeles(double pixeles) { return pixeles * porPixel; }
    static constexpr double desdeCentimetros(double cm) { return cm * porCentimetro; }
    static constexpr double enCentimetros(double twips) { return twips / porCentimetro; }
    // Device units of a printer or screen of `dpi` dots per inch.
    static constexpr double aDispositivo(double twips, double dpi)
    {
        return twips * dpi / porPulgada;
    }
    static constexpr double desdeDispositivo(double unidades, double dpi)
    {
        return unidades * porPulgada / dpi;
    }
    // Device units per twip at `dpi`: the scale a painter takes to draw in twips.
    static constexpr double escala(double dpi) { return dpi / porPulgada; }

    // Whole pixels for widget geometry.
    static int aPixeles(double twips) { return qRound(enPixeles(twips)); }
    static int dePixeles(double pixeles) { return qRound(desdePixeles(pixeles)); }
    static QRect aPixeles(const QRectF &twips)
    {
        const int izquierda = aPixeles(twips.left());
        const int arriba = aPixeles(twips.top());
        return QRect(izquierda, arriba, aPixeles(twips.left() + twips.width()) - izquierda,
                     aPixeles(twips.top() + twips.height()) - arriba);
    }
    static QRect dePixeles(const QRect &pixeles)
    {
        return QRect(dePixeles(pixeles.x()), dePixeles(pixeles.y()), dePixeles(pixeles.width()),
                     dePixeles(pixeles.height()));
    }
    // Places `control` at left, top, width, height given in twips (parent
    // coordinates); nothing for no control.
    static void colocar(QWidget *control, int izquierda, int arriba, int ancho, int alto);
    static void colocar(QWidget *control, const QRectF &twips);
    // Places `control` at left, top in twips, sized to what it holds.
    static void colocar(QWidget *control, int izquierda, int arriba);
    // Moves `control` to left, top in twips, keeping its size.
    static void mover(QWidget *control, int izquierda, int arriba);
};

} // namespace ui
