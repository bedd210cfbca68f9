/*
 * Converts a picture file by decoding it whole into memory, then encoding it into a temporary file
 * that takes the destination's name only on commit.
 */
#include "documents/APLmFunciones.h"

#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace APLmFunciones
{

bool proIMG_Convertir(const QString &origen, const QString &destino, const QString &formato,
                      int calidad, const QString &, QString *error)
{
    // Always returns false, so a failing step can report and leave in one statement; a null
    // `error` just drops the message.
    auto fallo = [error](const QString &motivo) {
        if (error)
            *error = motivo;
        return false;
    };
    QImageReader lector(origen);
    const QImage imagen = lector.read();
    if (imagen.isNull())
        return fallo(QString("No se pudo leer la imagen %1: %2").arg(origen, lector.errorString()));
    QSaveFile archivo(destino);
    if (!archivo.open(QIODevice::WriteOnly))
        return fallo(QString("No se pudo crear %1: %2").arg(destino, archivo.errorString()));
    QImageWriter escritor(&archivo, formato.toLatin1());
    escritor.setQuality(calidad);
    if (!escritor.write(imagen)) {
        // Discards the partial output: the temporary file goes and an existing destination keeps
        // its content.
        archivo.cancelWriting();
        return fallo(QString("No se pudo escribir %1: %2").arg(destino, escritor.errorString()));
    }
    if (!archivo.commit())
        return fallo(QString("No se pudo guardar %1: %2").arg(destino, archivo.errorString()));
    return true;
}

} // namespace APLmFunciones
