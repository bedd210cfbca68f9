#include "core/LecturaImagen.h"

#include "ui/Mensajes.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace core
{

namespace
{
const char *const kImagenNoAgregada = "Algo sucedió y no se pudo agregar la imagen seleccionada";
} // namespace

void permitirImagenesGrandes()
{
    const int actual = QImageReader::allocationLimit();
    if (actual != 0 && actual < kLimiteDecodificadaMb)
        QImageReader::setAllocationLimit(kLimiteDecodificadaMb);
}

bool jpegCompleto(const QByteArray &datos)
{
    const auto *p = reinterpret_cast<const uchar *>(datos.constData());
    const qsizetype n = datos.size();
    if (n < 2 || p[0] != 0xFF || p[1] != 0xD8)
        return true;
    // Marker segments carry their length; the entropy-coded data after a
    // start of scan run to the next marker that is neither a stuffed 0xFF
    // nor a restart. Progressive pictures have several scans.
    qsizetype i = 2;
    while (i < n) {
        if (p[i++] != 0xFF)
            continue;
        while (i < n && p[i] == 0xFF)
            ++i;
        if (i >= n)
            return false;
        const uchar marca = p[i++];
        if (marca == 0xD9)
            return true;
        if (marca == 0x00 || marca == 0x01 || (marca >= 0xD0 && marca <= 0xD7))
            continue;
        if (i + 2 > n)
            return false;
        const int largo = (p[i] << 8) | p[i + 1];
        if (largo < 2 || i + largo >= n)
            return false;
        i += largo;
    }
    return false;
}

LecturaImagen leerImagen(const QString &ruta, data::Lectura::Enlace enlace)
{
    LecturaImagen r;
    QFile archivo;
    if (!data::Lectura::abrir(archivo, ruta, data::Lectura::kImagen, enlace, &r.motivo)) {
        // A file that is not there is told as it always was; what is there
        // and cannot be read says why.
        const QFileInfo info(ruta);
        r.falla = info.exists() || info.isSymLink() ? LecturaImagen::Falla::Ilegible
                                                    : LecturaImagen::Falla::NoEsImagen;
        return r;
    }
    if (archivo.size() == 0) {
        r.falla = LecturaImagen::Falla::NoEsImagen;
        r.motivo = QString("El archivo %1 está vacío.").arg(ruta);
        return r;
    }
    // Read once and decoded from what was read: a caller that keeps the
    // bytes keeps the very picture it was given, whatever the file becomes.
    QByteArray datos;
    if (!data::Lectura::leerAbierto(archivo, ruta, &datos, &r.motivo)) {
        r.falla = LecturaImagen::Falla::Ilegible;
        return r;
    }
    permitirImagenesGrandes();
    QBuffer buffer(&datos);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lector(&buffer);
    lector.setAutoTransform(true);
    r.formato = lector.format();
    r.tamano = lector.size();
    const int limite = QImageReader::allocationLimit();
    if (limite > 0 && r.tamano.isValid() &&
        qint64(r.tamano.width()) * r.tamano.height() * 4 > qint64(limite) << 20) {
        r.falla = LecturaImagen::Falla::DemasiadoGrande;
        return r;
    }
    r.imagen = lector.read();
    if (r.imagen.isNull()) {
        // A file that begins as a picture of a known format and cannot be
        // decoded is a damaged picture; other formats guess from less.
        static const QList<QByteArray> kConocidos = {"jpeg", "png", "gif", "bmp", "tiff", "webp"};
        r.falla = kConocidos.contains(r.formato) ? LecturaImagen::Falla::Danada
                                                 : LecturaImagen::Falla::NoEsImagen;
        return r;
    }
    if (r.formato == "jpeg" && !jpegCompleto(datos)) {
        r.imagen = QImage();
        r.falla = LecturaImagen::Falla::Danada;
        return r;
    }
    r.datos = datos;
    return r;
}

QString motivoImagen(const LecturaImagen &lectura, const QString &ruta)
{
    switch (lectura.falla) {
    case LecturaImagen::Falla::Ninguna:
        return QString();
    case LecturaImagen::Falla::Ilegible:
        return lectura.motivo;
    case LecturaImagen::Falla::Danada:
        if (lectura.formato == "jpeg")
            return QString("La imagen %1 está dañada: el archivo termina antes que la imagen.")
                .arg(ruta);
        return QString("La imagen %1 (%2) está dañada: no se pudo leer.")
            .arg(ruta, QString::fromLatin1(lectura.formato).toUpper());
    case LecturaImagen::Falla::DemasiadoGrande:
        return QString("La imagen %1 es demasiado grande (%2 × %3 píxeles): se leen imágenes de "
                       "hasta %4 megapíxeles.")
            .arg(ruta, QString::number(lectura.tamano.width()),
                 QString::number(lectura.tamano.height()),
                 QString::number(qint64(kLimiteDecodificadaMb) * 1024 * 1024 / 4 / 1000000));
    case LecturaImagen::Falla::NoEsImagen:
        // A file that is not there, or is empty, says so.
        if (!lectura.motivo.isEmpty())
            return lectura.motivo;
        break;
    }
    return QString("El archivo %1 no es una imagen en un formato que se pueda leer.").arg(ruta);
}

QString mensajeNoAgregada(const LecturaImagen &lectura, const QString &ruta)
{
    return QString::fromUtf8(kImagenNoAgregada) + ". " + motivoImagen(lectura, ruta);
}

LecturaImagen tomarImagen(QWidget *ventana, const QString &ruta, data::Lectura::Enlace enlace)
{
    LecturaImagen lectura = leerImagen(ruta, enlace);
    if (lectura.imagen.isNull())
        ui::Mensajes::informar(ventana, mensajeNoAgregada(lectura, ruta),
                               ui::IconoMensaje::Exclamacion);
    return lectura;
}

} // namespace core
