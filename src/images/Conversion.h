#pragma once

#include <QImage>
#include <QString>

class QIODevice;

namespace images
{

// Format identifiers the callers pass: JPEG and TIFF carry their settings
// (quality, compression); the others only pick the format.
inline constexpr const char *kFormatoJPEG = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr const char *kFormatoTIFF = "{B96B3CB1-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr const char *kFormatoBMP = "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr const char *kFormatoPNG = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr const char *kFormatoGIF = "{B96B3CB0-0728-11D3-9D7B-0000F81EF32E}";

// Writes the picture of file `origen` at `destino` in the format of `formatoID`.
// The exact JPEG identifier applies `calidad` (0-100), the exact TIFF one the
// compression `compresion` ("LZW" or none); an identifier in another letter
// case picks its format without the setting. The target is replaced only once
// the new file is complete and the source is never touched. False, with
// `error` saying why and an existing target whole, when the source cannot be
// read, the identifier is unknown or the file cannot be written.
bool proIMG_Convertir(const QString &origen, const QString &destino, const QString &formatoID,
                      int calidad, const QString &compresion, QString *error = nullptr);
// The same for a picture in memory.
bool proIMG_Convertir(const QImage &imagen, const QString &destino, const QString &formatoID,
                      int calidad, const QString &compresion, QString *error = nullptr);

// Writes `imagen` at `destino` in the writer's `formato` ("bmp", "png", ...)
// with its default settings, whole or not at all, 0600 with `privado`.
// False, with `error` and an existing target whole, when it cannot.
bool escribirImagen(const QImage &imagen, const QString &destino, const QByteArray &formato,
                    bool privado, QString *error = nullptr);

// The writer's format ("jpeg", "tiff", "png", "bmp", "gif") for an identifier
// in any letter case; "" for an unknown one.
QByteArray formatoDeIdentificador(const QString &formatoID);
// Writes `imagen` as a GIF of at most 256 colours; false with `error` set.
bool escribirGif(const QImage &imagen, QIODevice *dispositivo, QString *error);

} // namespace images
