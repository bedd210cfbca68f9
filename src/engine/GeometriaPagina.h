#pragma once

#include "engine/Motor.h"

#include <QSizeF>

namespace engine
{

// Where a report's pages lie on a sheet of paper: one rule for the printer,
// the PDF file and the preview on screen, so that each shows the same pages.
struct GeometriaPagina {
    QSizeF papel;        // the sheet, in twips
    double factor = 1.0; // the drawing's size to the layout's own, at most 1
    // The page the layout is laid out on, in its own twips: the sheet, or a
    // larger page drawn smaller on it.
    QSizeF pagina() const { return papel / factor; }
};

// A layout whose printed pieces reach past the sheet's width (a letter page
// on half letter) is laid out on a page as much wider as it needs, and as
// much higher, and drawn that much smaller, whole, rather than losing its
// right side past the sheet's edge: the header's right column, the page
// footer's, the signature lines. One whose pieces fit is drawn at its size.
GeometriaPagina geometriaPagina(const Informe &informe, const QSizeF &papel);

// A report laid out on the sheet `papel` (twips) by that rule: the pages, and
// the geometry they are drawn with (Motor::pintarPagina at the device's
// scale times `geometria.factor`).
struct PaginasEnPapel {
    GeometriaPagina geometria;
    Paginacion paginacion;
};
PaginasEnPapel paginarEnPapel(const Informe &informe, const QSizeF &papel,
                              const QDateTime &momento = ui::plataforma().ahora());

} // namespace engine
