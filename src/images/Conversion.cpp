/*
 * Turns pictures into image files of a chosen format and reports each failure as a bool plus an
 * optional message. Both conversions end in one routine that opens the output, encodes into it and
 * then confirms or rejects it. GIF goes through giflib and the other formats through QImageWriter,
 * with quality or compression set just before writing. The conversion from a path decodes the
 * source and passes the picture to the conversion from memory; a separate entry point takes a
 * ready format name and no settings.
 */
#include "images/Conversion.h"
#include "core/LecturaImagen.h"

#include "data/EscrituraArchivo.h"
#include "ui/Colores.h"

#include <QImageWriter>
#include <QPainter>

#include <gif_lib.h>

#include <functional>

namespace images
{

namespace
{

// Returns false so that a caller can set the message and leave in one statement; a null error
// pointer just drops the message.
bool fallo(QString *error, const QString &motivo)
{
    if (error)
        *error = motivo;
    return false;
}

// giflib calls this for its output, with the device given to EGifOpen in UserData. A short count
// or the -1 of a failed write differs from the requested length, which giflib treats as an error.
int escribirEnDispositivo(GifFileType *gif, const GifByteType *datos, int cantidad)
{
    auto *dispositivo = static_cast<QIODevice *>(gif->UserData);
    return int(dispositivo->write(reinterpret_cast<const char *>(datos), cantidad));
}

} // namespace

namespace
{

// Written beside the target and renamed over it once whole: a failure keeps
// the old file.
bool escribir(const QImage &imagen, const QString &destino, const QByteArray &formato, bool privado,
              const std::function<void(QImageWriter &)> &ajustar, QString *error)
{
    // Tested before the output is opened, so an empty picture never gets as far as the target.
    if (imagen.isNull())
        return fallo(error, QString("No hay imagen que escribir en %1").arg(destino));
    data::EscrituraArchivo archivo(destino, privado);
    if (!archivo.abrir())
        return fallo(error, archivo.error());
    bool escrito = false;
    QString motivo;
    if (formato == "gif") {
        escrito = escribirGif(imagen, archivo.dispositivo(), &motivo);
    } else {
        QImageWriter escritor(archivo.dispositivo(), formato);
        // Settings must reach the writer before write(), which encodes with whatever is set by
        // then. The GIF branch never calls ajustar.
        ajustar(escritor);
        escrito = escritor.write(imagen);
        motivo = escritor.errorString();
    }
    // A writer that failed on a full disk says only "Unknown error": the
    // file's own reason is the one to show.
    if (!escrito) {
        archivo.rechazar(motivo);
        return fallo(error, archivo.error());
    }
    // A successful encode is not enough: the confirmation can still fail, and only its success
    // makes the result true.
    if (!archivo.confirmar())
        return fallo(error, archivo.error());
    return true;
}

} // namespace

// Ignores case in the identifier and returns the lower-case name that escribir compares with; an
// unknown identifier gives an empty array, which callers test as the error.
QByteArray formatoDeIdentificador(const QString &formatoID)
{
    static const struct {
        const char *id;
        const char *formato;
    } tabla[] = {{kFormatoJPEG, "jpeg"},
                 {kFormatoTIFF, "tiff"},
                 {kFormatoBMP, "bmp"},
                 {kFormatoPNG, "png"},
                 {kFormatoGIF, "gif"}};
    for (const auto &f : tabla)
        if (formatoID.compare(QLatin1String(f.id), Qt::CaseInsensitive) == 0)
            return f.formato;
    return QByteArray();
}

// Writes one still picture to an open device. Going through RGB32 first drops the alpha channel,
// so the palette is built from opaque colours.
bool escribirGif(const QImage &imagen, QIODevice *dispositivo, QString *error)
{
    // Qt reads GIF but does not write it; giflib takes the indexed picture.
    const QImage indexada = imagen.convertToFormat(QImage::Format_RGB32)
                                .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    const QVector<QRgb> paleta = indexada.colorTable();
    // A GIF colour map holds a power of two entries, so this finds the smallest exponent that
    // fits, at least 1. With 200 colours, bits ends at 8 and the map has 256 entries, the last 56
    // filled with black below.
    int bits = 1;
    while ((1 << bits) < paleta.size())
        ++bits;
    ColorMapObject *mapa = GifMakeMapObject(1 << bits, nullptr);
    if (!mapa)
        return fallo(error, "No hay memoria para la paleta GIF");
    for (int i = 0; i < mapa->ColorCount; ++i) {
        const QRgb c = i < paleta.size() ? paleta.at(i) : 0;
        mapa->Colors[i] =
            GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    int codigo = 0;
    GifFileType *gif = EGifOpen(dispositivo, escribirEnDispositivo, &codigo);
    if (!gif) {
        GifFreeMapObject(mapa);
        return fallo(error, QString("No se pudo escribir el GIF: %1").arg(GifErrorString(codigo)));
    }
    // The chain and the loop stop at the first failed call. Rows are passed one by one with the
    // width as length, because Qt may pad each scan line beyond its pixels.
    bool ok =
        EGifPutScreenDesc(gif, indexada.width(), indexada.height(), bits, 0, mapa) == GIF_OK &&
        EGifPutImageDesc(gif, 0, 0, indexada.width(), indexada.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < indexada.height(); ++y)
        ok = EGifPutLine(gif, const_cast<GifByteType *>(indexada.constScanLine(y)),
                         indexada.width()) == GIF_OK;
    // Read before closing, since EGifCloseFile frees gif. The close runs even after a failed row
    // to release it, and the map made here is freed separately.
    const QString motivo = GifErrorString(gif->Error);
    const bool cerrado = EGifCloseFile(gif, &codigo) == GIF_OK;
    GifFreeMapObject(mapa);
    if (!ok || !cerrado)
        return fallo(error, QString("No se pudo escribir el GIF: %1").arg(motivo));
    return true;
}

bool proIMG_Convertir(const QString &origen, const QString &destino, const QString &formatoID,
                      int calidad, const QString &compresion, QString *error)
{
    // The identifier is checked before the source is read, so that a wrong
    // call costs no decoding.
    if (formatoDeIdentificador(formatoID).isEmpty())
        return fallo(error, QString("Formato de imagen desconocido: %1").arg(formatoID));
    // The program's own temporary, just written: no link is read there.
    const core::LecturaImagen lectura = core::leerImagen(origen, data::Lectura::Enlace::Rechazar);
    if (lectura.imagen.isNull())
        return fallo(error, core::motivoImagen(lectura, origen));
    return proIMG_Convertir(lectura.imagen, destino, formatoID, calidad, compresion, error);
}

bool proIMG_Convertir(const QImage &imagen, const QString &destino, const QString &formatoID,
                      int calidad, const QString &compresion, QString *error)
{
    const QByteArray formato = formatoDeIdentificador(formatoID);
    if (formato.isEmpty())
        return fallo(error, QString("Formato de imagen desconocido: %1").arg(formatoID));
    QImage salida = imagen;
    // JPEG has no transparency: what was see-through turns white, not black.
    if (formato == "jpeg" && !imagen.isNull() && imagen.hasAlphaChannel()) {
        salida = QImage(imagen.size(), QImage::Format_RGB32);
        salida.fill(ui::vbColor(ui::paleta::kBlanco));
        // The temporary painter ends with this statement, so salida is no longer being painted
        // when it is written.
        QPainter(&salida).drawImage(0, 0, imagen);
    }
    // Capturing by reference is enough because escribir runs this before it returns.
    const auto ajustar = [&](QImageWriter &escritor) {
        if (formatoID == QLatin1String(kFormatoJPEG))
            escritor.setQuality(calidad);
        else if (formatoID == QLatin1String(kFormatoTIFF))
            escritor.setCompression(compresion.compare("LZW", Qt::CaseInsensitive) == 0 ? 1 : 0);
    };
    return escribir(salida, destino, formato, false, ajustar, error);
}

// Here formato is a writer name such as "png", not an identifier, and it is not checked first; GIF
// is recognised only as lower-case "gif".
bool escribirImagen(const QImage &imagen, const QString &destino, const QByteArray &formato,
                    bool privado, QString *error)
{
    const auto sinAjustes = [](QImageWriter &) {};
    return escribir(imagen, destino, formato, privado, sinAjustes, error);
}

} // namespace images
