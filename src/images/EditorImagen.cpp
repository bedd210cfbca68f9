/*
 * Runs the image editor as one modal call. The session's accepted flag is cleared before the
 * window opens and taken after it closes, so only a picture the user accepted is handed back.
 */
#include "images/EditorImagen.h"

#include "data/Sesion.h"
#include "images/APLwImagenes.h"
#include "ui/Plataforma.h"

#include <memory>

namespace images
{

ResultadoEditorImagen abrirEditorImagen(QWidget *padre, const QImage &imagen, const QString &titulo,
                                        int proceso)
{
    ResultadoEditorImagen resultado;
    if (imagen.isNull())
        return resultado;
    // Drops an acceptance left by an earlier dialog, which would otherwise count for this one.
    data::sesion().tomarDialogoAceptado();
    // A new window per opening: nothing of the last one's state carries over.
    auto ventana = std::make_unique<APLwImagenes>(imagen, proceso, padre);
    ventana->setTitulo(titulo);
    ui::plataforma().ejecutar(*ventana);
    if (data::sesion().tomarDialogoAceptado()) {
        resultado.aceptado = true;
        resultado.imagen = ventana->imagen();
    }
    return resultado;
}

} // namespace images
