#pragma once

#include "data/LecturaArchivo.h"

#include <QImage>
#include <QSize>
#include <QString>

class QByteArray;

namespace core
{

// What reading a picture file gave: the picture, or why there is none.
struct LecturaImagen {
    enum class Falla { Ninguna, NoEsImagen, Danada, DemasiadoGrande, Ilegible };
    QImage imagen;
    Falla falla = Falla::Ninguna;
    QSize tamano;   // the picture's own size, when the file says it
    QString motivo; // Ilegible: why the file could not be read, naming it
};

// Decoded pictures may take as much as the image editor keeps for its undo
// steps: a phone's 48-megapixel photo (192 MB decoded) passes, Qt's default
// of 128 MB would refuse it.
inline constexpr int kLimiteDecodificadaMb = 512;
// Raises Qt's decode limit for the whole program to that bound; a higher
// limit set elsewhere stays.
void permitirImagenesGrandes();

// The one picture reader: every picture shown, printed, converted or copied
// is read here. It reads the picture of a file by its content, the file
// opened as data::Lectura opens a picture file (a link followed as `enlace`
// says), turned as the file says (a photo taken sideways shows upright). A
// file that cannot be read so (a pipe, a device, a link, one too large), a
// file that is no picture, a picture past the decode limit (refused before
// decoding) and a damaged one (Qt hands back what it could decode of a cut
// JPEG, the rest grey) give no picture.
LecturaImagen leerImagen(const QString &ruta, data::Lectura::Enlace enlace);

// Whether the JPEG data `datos` reach their end marker; a file cut short
// does not. Data that are no JPEG count as complete.
bool jpegCompleto(const QByteArray &datos);

// "La imagen seleccionada es demasiado grande..." with the size, the
// reader's own reason for a file it refused, or the program's message for a
// picture that could not be added.
QString mensajeNoAgregada(const LecturaImagen &lectura);

// Why the picture of `ruta` could not be read, naming the file, for what
// shows or prints it; "" when it was read.
QString motivoImagen(const LecturaImagen &lectura, const QString &ruta);

} // namespace core
