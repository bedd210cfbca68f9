#pragma once

#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QString>

namespace documents
{

// Where the images panel puts things, in twips, from picture sizes in screen
// pixels. Plain functions so that the arithmetic is tested without a window.
namespace GeometriaImagen
{

// Margin of the thumbnail grid and the gap between its squares.
inline constexpr int kMargen = 45;

// Top-left corner of thumbnail `n` (from 1) of side `lado`: two columns, rows
// lado + 45 apart.
QPoint posicionMiniatura(int n, int lado);

// "left¶top¶width¶height" in twips placing a picture of `pixeles` in a square
// of `lado` twips: the shorter side fills the square, the longer one is
// scaled in proportion, centred and cut by the frame.
QString tamanoMiniatura(const QSize &pixeles, int lado);
// The rectangle of a geometry text; an empty one when the text is not four numbers.
QRectF leerGeometria(const QString &texto);

// The place, in twips inside the page area, of a picture of `pixeles` shown
// on a page area of `areaTwips`: shrunk to fit (never enlarged), centred,
// 60 twips in from the edge.
QRectF ajustarEnPagina(const QSize &pixeles, const QSize &areaTwips);

} // namespace GeometriaImagen
} // namespace documents
