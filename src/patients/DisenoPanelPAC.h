#pragma once

#include "core/PanelModulo.h"

#include <QHash>
#include <QRectF>
#include <QString>

namespace patients
{

// The patient pane's layout in twips, as a function of the pane's size, so
// that it can be checked without a window. The parts are keyed by object
// name: status, header, toolbar frame and page frame relative to the pane;
// the page, the frame's picture and the page's bar relative to the frame.
struct DisenoPanelPAC {
    QHash<QString, QRectF> g = disenadas();
    core::BarraPagina barra; // ModuloPAC_FRMscroll
    // The page's scroll travel: its designed height less the frame's.
    double recorrido = recorridoDisenado();

    QRectF &operator[](const QString &nombre) { return g[nombre]; }
    QRectF r(const QString &nombre) const { return g.value(nombre); }

    // The designed geometry of the parts.
    static QHash<QString, QRectF> disenadas();
    static double recorridoDisenado();
    // The part's container: "ModuloPAC_FRM" for the page, the frame's
    // picture and the page's bar, else the pane "ModuloPAC".
    static QString contenedor(const QString &nombre);
    // One pass for a pane of `ancho` x `alto` twips: the page back at its top.
    void aplicar(double ancho, double alto);
};

} // namespace patients
