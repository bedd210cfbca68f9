#pragma once

#include "core/VentanaSecundaria.h"

#include <QImage>
#include <QString>

class QLabel;

namespace ui
{
class BotonPlano;
}

namespace images
{

struct ResultadoEditorImagen {
    bool aceptado = false; // "¡Listo!" pressed
    QImage imagen;         // the canvas picture at full resolution when accepted
};

// Shows APLwImagenes modally over `padre` with `titulo` as caption and title
// text; proceso is the entry mode (ZUVLCvProceso: 1 create, 2 view-only).
// Leaves ZUVGLvDialogoAceptado False on return.
ResultadoEditorImagen abrirEditorImagen(QWidget *padre, const QImage &imagen, const QString &titulo,
                                        int proceso);

// The image window: the picture on its canvas, "¡Listo!" to take it and the
// close box to leave it. This version shows the picture as it came; drawing
// on it is not offered yet.
class APLwImagenes : public core::VentanaSecundaria
{
    Q_OBJECT

public:
    explicit APLwImagenes(QWidget *padre = nullptr);

    // Set before the window is shown.
    int ZUVLCvProceso = 0;
    QImage ZUVLCvIMG;

    // The canvas and its picture at full resolution.
    QLabel *Lienzo = nullptr;
    QImage imagenLienzo() const { return m_lienzo; }
    void setImagenLienzo(const QImage &imagen);

    QLabel *BarraTituloTXT = nullptr;
    ui::BotonPlano *BotonListo = nullptr;

    // Loads ZUVLCvIMG on the canvas and the caption everywhere.
    void preparar(const QString &titulo);

private:
    QImage m_lienzo;
};

} // namespace images
