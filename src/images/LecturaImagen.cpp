/*
 * Reads a picture file into memory and sorts failures into not a picture, too large and damaged.
 * leerImagen refuses by the announced size before decoding, and checks a JPEG's markers
 * afterwards, because a decoder can return a picture from a truncated file. mensajeNoAgregada
 * turns the result into the user's text.
 */
#include "images/LecturaImagen.h"

#include "images/ModeloLienzo.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace images
{

static_assert(qint64(kLimiteDecodificadaMb) << 20 == ModeloLienzo::kPresupuestoDeshacer,
              "the decode limit follows the image editor's undo budget");

namespace
{
const char *const kNoSeAgrego = "Algo sucedió y no se pudo agregar la imagen seleccionada";
} // namespace

void permitirImagenesGrandes()
{
    // In Qt a limit of 0 means none, so it stays, as does a higher one.
    const int actual = QImageReader::allocationLimit();
    if (actual != 0 && actual < kLimiteDecodificadaMb)
        QImageReader::setAllocationLimit(kLimiteDecodificadaMb);
}

// Starts at the device's current position and needs one that can seek. Data that does not begin
// with FF D8 is not JPEG and passes as true.
bool jpegCompleto(QIODevice &datos)
{
    char a = 0, b = 0;
    if (!datos.getChar(&a) || !datos.getChar(&b) || uchar(a) != 0xFF || uchar(b) != 0xD8)
        return true;
    // Marker segments carry their length; the entropy-coded data after a
    // start of scan run to the next marker that is neither a stuffed 0xFF
    // nor a restart. Progressive pictures have several scans.
    char c = 0;
    while (datos.getChar(&c)) {
        if (uchar(c) != 0xFF)
            continue;
        char m = 0;
        // Several 0xFF may come before a marker's code.
        do {
            if (!datos.getChar(&m))
                return false;
        } while (uchar(m) == 0xFF);
        const uchar marca = uchar(m);
        if (marca == 0xD9)
            return true;
        if (marca == 0x00 || marca == 0x01 || (marca >= 0xD0 && marca <= 0xD7))
            continue;
        char h = 0, l = 0;
        if (!datos.getChar(&h) || !datos.getChar(&l))
            return false;
        // The length counts its own two bytes: 00 10 gives 16, so 14 more are skipped. Below 2 the
        // seek would go backwards.
        const int largo = (uchar(h) << 8) | uchar(l);
        if (largo < 2 || !datos.seek(datos.pos() + largo - 2) || datos.atEnd())
            return false;
    }
    return false;
}

LecturaImagen leerImagen(const QString &ruta)
{
    LecturaImagen r;
    // A pipe or a device named like a picture would hold the window.
    if (!QFileInfo(ruta).isFile()) {
        r.falla = LecturaImagen::Falla::NoEsImagen;
        return r;
    }
    permitirImagenesGrandes();
    QImageReader lector(ruta);
    lector.setDecideFormatFromContent(true);
    r.tamano = lector.size();
    const int limite = QImageReader::allocationLimit();
    // Four bytes per pixel, in 64 bits so that the product cannot overflow: with a limit of 512,
    // 12000 x 12000 needs 576,000,000 bytes against 536,870,912 and is refused.
    if (limite > 0 && r.tamano.isValid() &&
        qint64(r.tamano.width()) * r.tamano.height() * 4 > qint64(limite) << 20) {
        r.falla = LecturaImagen::Falla::DemasiadoGrande;
        return r;
    }
    const bool jpeg = lector.format() == "jpeg";
    r.imagen = lector.read();
    if (r.imagen.isNull()) {
        r.falla = LecturaImagen::Falla::NoEsImagen;
        return r;
    }
    QFile archivo(ruta);
    if (jpeg && (!archivo.open(QIODevice::ReadOnly) || !jpegCompleto(archivo))) {
        r.imagen = QImage();
        r.falla = LecturaImagen::Falla::Danada;
    }
    return r;
}

QString mensajeNoAgregada(const LecturaImagen &lectura)
{
    if (lectura.falla == LecturaImagen::Falla::DemasiadoGrande)
        return QString("La imagen seleccionada es demasiado grande (%1 × %2 píxeles) y no se "
                       "pudo agregar")
            .arg(lectura.tamano.width())
            .arg(lectura.tamano.height());
    return QString::fromUtf8(kNoSeAgrego);
}

} // namespace images
