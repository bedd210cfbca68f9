#pragma once

#include "engine/Disenos.h"

#include <QString>

// Fields of a clinical document two to a row, 1400 twips apart, each value
// a few lines long: a document that runs over pages with breaks between the
// lines of its values. What the layout benchmarks and the layout's
// linear-time test print.
inline void componerCamposEnFilas(engine::Informe &doc, int campos)
{
    for (int i = 0; i < campos; ++i) {
        engine::asegurarRanura(doc, i);
        const QString n = QString::number(i);
        engine::Control *t = doc.control(3, "Titulo" + n);
        engine::Control *l = doc.control(3, "Linea" + n);
        engine::Control *v = doc.control(3, "Texto" + n);
        const int left = 47 + (i % 2) * 5670, top = (i / 2) * 1400;
        t->left = l->left = v->left = left;
        t->top = top;
        l->top = top + 236;
        v->top = top + 283;
        t->width = l->width = v->width = 5500;
        v->height = 900;
        t->caption = QStringLiteral("CAMPO %1").arg(i + 1);
        v->caption = QStringLiteral("Hallazgo %1: paciente refiere evolución estable, sin "
                                    "signos de alarma; se indica control y seguimiento en "
                                    "treinta días con resultados de laboratorio.")
                         .arg(i + 1);
        t->visible = l->visible = v->visible = true;
    }
}
