#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace images
{

struct ResultadoEditorImagen {
    bool aceptado = false; // "¡Listo!" pressed
    QImage imagen;         // the canvas picture at full resolution when accepted
};

// Shows APLwImagenes modally over `padre` with `titulo` as caption and title text;
// proceso is the entry mode (ZUVLCvProceso: 1 create, 2 view-only). Leaves
// ZUVGLvDialogoAceptado False on return.
ResultadoEditorImagen abrirEditorImagen(QWidget *padre, const QImage &imagen, const QString &titulo,
                                        int proceso);

} // namespace images
