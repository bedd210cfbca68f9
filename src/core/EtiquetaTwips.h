#pragma once

#include "ui/Aspecto.h"
#include "ui/Colores.h"
#include "ui/Twips.h"

#include <QLabel>

namespace core
{

// A caption of a secondary window: text, font and colour on a transparent
// back, sized to its text and placed at (left, top) twips.
inline QLabel *etiquetaTwips(QWidget *padre, const QString &nombre, const QString &texto,
                             int izquierda, int arriba, const QFont &fuente, const QColor &color)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setFont(fuente);
    QPalette paleta = l->palette();
    paleta.setColor(QPalette::WindowText, color);
    l->setPalette(paleta);
    l->adjustSize();
    ui::Twips::mover(l, izquierda, arriba);
    return l;
}

// The back and text colours of the family's dialogs.
inline void pintarDialogo(QWidget *ventana)
{
    ui::fondo(ventana, ui::paleta::kCasiBlanco);
    ui::colorTexto(ventana, ui::paleta::kGrisCarbon);
}

} // namespace core
