#pragma once

#include "core/PanelModulo.h"

#include <QHash>
#include <QRectF>
#include <QString>

namespace printing
{

// The documents pane's layout in twips, as a function of the pane's size, so
// that it can be checked without a window. The parts are keyed by object
// name: title, toolbar, status, picture and page frame relative to the pane;
// the page, the frame's picture and the page's bar relative to the frame.
struct DisenoPanelVisor {
    QHash<QString, QRectF> g = disenadas();
    core::BarraPagina barra; // ModuloDOC_FRMscroll
    double recorrido = 0;    // the page's scroll travel
    // Where the page lies across the frame and whether it needs the bar
    // across it (ModuloDOC_FRMscrollH, its range in twips); `valorH` is that
    // bar's value.
    core::LugarPagina lugar;
    int valorH = 0;
    // What the toolbar's buttons take side by side: on a narrow pane the
    // toolbar keeps that much and the title gives way.
    double anchoBotones = 0;
    // The pane is on screen: a page laid out again goes back to its top.
    bool visible = false;

    QRectF &operator[](const QString &nombre) { return g[nombre]; }
    QRectF r(const QString &nombre) const { return g.value(nombre); }

    // The designed geometry of the parts.
    static QHash<QString, QRectF> disenadas();
    // The part's container: "ModuloDOC_FRM" for the page, the frame's
    // picture and the page's bar, else the pane "ModuloDOC".
    static QString contenedor(const QString &nombre);
    // One pass for a pane of `ancho` x `alto` twips.
    void aplicar(double ancho, double alto);
    // The page took its document's height: its place, travel and bars again.
    void relayPagina();
    // The page's left edge for the bar across at `valorH`.
    void moverPaginaH();
};

} // namespace printing
