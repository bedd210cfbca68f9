#pragma once

#include <QColor>

// Layout geometry is kept in twips (1440 to the inch, 20 to the point) and
// only turned into device units when a page is painted.
namespace informes::twips
{

constexpr double porPulgada = 1440.0;
constexpr double porPunto = 20.0;
constexpr double porCentimetro = 566.92914;

inline double aDispositivo(double valor, double dpi)
{
    return valor * dpi / porPulgada;
}
inline double desdeDispositivo(double unidades, double dpi)
{
    return unidades * porPulgada / dpi;
}
// Device units per twip at `dpi`: the scale a painter takes to draw in twips.
inline double escala(double dpi)
{
    return dpi / porPulgada;
}

// A VB colour number: R + 256 * G + 65536 * B.
inline QColor colorVb(int valor)
{
    return QColor(valor & 0xFF, (valor >> 8) & 0xFF, (valor >> 16) & 0xFF);
}

} // namespace informes::twips
