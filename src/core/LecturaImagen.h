#pragma once

#include "data/LecturaArchivo.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QWidget;

namespace core
{

// What reading a picture file gave: the picture, or why there is none.
struct LecturaImagen {
    enum class Falla { Ninguna, NoEsImagen, Danada, DemasiadoGrande, Ilegible };
    QImage imagen;
    Falla falla = Falla::Ninguna;
    QSize tamano;       // the picture's own size, when the file says it
    QString motivo;     // why the file could not be read, or is empty, naming it
    QByteArray formato; // the format its content says, when it says one
    // The file's bytes as they were read, which `imagen` was decoded from;
    // empty when there is no picture. A road that stores the picture the
    // user was shown writes these, never the file again.
    QByteArray datos;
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

// Why the picture of `ruta` could not be read, naming the file and saying
// the reader's own reason (not there, not readable, empty, no picture,
// damaged, too large); "" when it was read. Every road that refuses a
// picture says this.
QString motivoImagen(const LecturaImagen &lectura, const QString &ruta);

// The program's message for a picture of `ruta` that could not be added:
// "Algo sucedió y no se pudo agregar la imagen seleccionada", then
// motivoImagen().
QString mensajeNoAgregada(const LecturaImagen &lectura, const QString &ruta);

// The one way a picture is taken from a file the user chose, or the program
// found for them to add (the options' header and signature pictures, the
// patient's photo, the images panel from a file, a template or a stored
// entry): read by leerImagen(); when that gives no picture, the one refusal
// (mensajeNoAgregada(): the file and why) is told over `ventana` and the
// reading comes back with no picture, nothing else changed.
LecturaImagen tomarImagen(QWidget *ventana, const QString &ruta, data::Lectura::Enlace enlace);

} // namespace core
