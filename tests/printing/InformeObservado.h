#pragma once

#include "engine/APLwSysRep.h"
#include "engine/Instancias.h"

#include <QDialog>
#include <QMap>
#include <QPointer>

#include <functional>
#include <optional>

// A report as the report host window received it: the layout's caption,
// detail controls, margin and orientation, taken while the host was up, and
// whether the calling window was showing then.
struct InformeObservado {
    bool mostrado = false;
    bool ventanaVisible = true;
    int reporte = 0;
    QString caption;
    QMap<QString, engine::Control> controles;
    std::optional<int> margen;
    bool horizontal = false;

    // A handler for PlataformaPrueba::alEjecutar that records the host window
    // into `v` and hands every other modal window to `otro`.
    static std::function<int(QDialog &)> observar(InformeObservado &v, QWidget *ventana,
                                                  std::function<int(QDialog &)> otro)
    {
        QPointer<QWidget> w = ventana;
        return [&v, w, otro](QDialog &d) {
            auto *host = qobject_cast<engine::APLwSysRep *>(&d);
            if (!host)
                return otro ? otro(d) : int(QDialog::Rejected);
            v.mostrado = true;
            v.ventanaVisible = w && w->isVisible();
            v.reporte = host->ZUVLCvFormReport();
            if (engine::Informe *inf = engine::instanciaCargada(v.reporte)) {
                v.caption = inf->caption();
                if (const engine::Banda *detalle = inf->banda(2))
                    for (const engine::Control &c : detalle->controles())
                        v.controles.insert(c.nombre, c);
                v.margen = inf->margenes().izquierdo;
                v.horizontal = inf->horizontal();
            }
            return int(QDialog::Rejected);
        };
    }
};
