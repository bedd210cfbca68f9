#pragma once

#include "engine/Motor.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QtMath>

#include <initializer_list>

// Page `indice` of `pag` painted on white at 96 dpi: 15 twips a pixel.
inline QImage pintarA96(const engine::Paginacion &pag, int indice = 0)
{
    QImage img(qCeil(pag.papel.width() / 15), qCeil(pag.papel.height() / 15), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    engine::Motor::pintarPagina(p, pag, indice, 1.0 / 15);
    return img;
}

// The smallest rectangle holding every pixel of one of `colores`.
inline QRect zonaDeColores(const QImage &img, std::initializer_list<QColor> colores)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            for (const QColor &c : colores)
                if (img.pixelColor(x, y) == c)
                    r |= QRect(x, y, 1, 1);
    return r;
}

// Where the control named `nombre` stands on page `indice`, in pixels at 96
// dpi; empty when it is not on that page.
inline QRectF lugarA96(const engine::Paginacion &pag, const QString &nombre, int indice = 0)
{
    for (const engine::Elemento &e : pag.paginas[size_t(indice)].elementos)
        if (e.control->nombre == nombre)
            return QRectF(e.rect.topLeft() / 15, e.rect.size() / 15);
    return QRectF();
}
