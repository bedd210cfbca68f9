#pragma once

#include "data/ArchivosRecuperacion.h"
#include "editor/ArchivoRecuperacion.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <functional>

namespace data
{
class EscrituraArchivo;
}

namespace editor
{

// A picture of the entry as the writer sees it: its name and the
// QImage::cacheKey of its picture now.
struct ImagenEntrada {
    QString nombre;
    qint64 clave = 0;
};

// Where the last save left picture n of the entry: the key it had, the file
// part its copy names ("<base>-IMGS-<nn>", or with "-<k>" after it) and the
// file as it was once written.
struct ImagenEscrita {
    qint64 clave = 0;
    QString parte;
    data::Recuperacion::IdentidadArchivo archivo;
};
using ImagenesEscritas = QHash<int, ImagenEscrita>;

// Writes an entry's recovery copy into the recovery folder. Its changed
// pictures go to files under names no text file of the base names (nor any
// file of the folder has), so nothing the last copy names is written over;
// then the text file goes onto the disk through data::EscrituraArchivo, and
// its rename is the one step that switches the copy from old to new. Only
// then are the base's pictures that neither text file names removed. A
// failure leaves the last copy as it was, its text with its pictures; a kill
// at any point leaves either the last copy or the new one, each text naming
// its own pictures, every file whole.
class EscritorRecuperacion
{
public:
    // Writes picture n as a JPEG at `final`, by way of `temporal`.
    using Convertidor = std::function<bool(int n, const QString &temporal, const QString &final)>;

    EscritorRecuperacion(const QString &carpeta, const QString &base);

    // `aviso` is called at each step ("imagen <n>", "linea <n>", "confirmar",
    // "leer"); a test helper stops the process there.
    void alPunto(std::function<void(const QString &punto)> aviso) { m_alPunto = std::move(aviso); }

    // `contenido` without pictures; they come from `imagenes` through
    // `convertir`. A picture whose key is in `escritas` under its number, with
    // a file part of that number whose file is still the one written (its
    // identity unchanged), is not written again; `escritas` is kept up to
    // date. `temporal` writes the pending file, otherwise the automatic
    // one, or the pending one when there is one (the window's only file then;
    // its automatic copy goes). False, with `error`, when the text file could not be written or
    // read back as written: no picture is then removed. An automatic save with a picture that could
    // not be written writes no text either, so the last automatic copy stays whole with its
    // pictures.
    bool guardar(ContenidoRecuperacion contenido, const QVector<ImagenEntrada> &imagenes,
                 bool temporal, const Convertidor &convertir, ImagenesEscritas *escritas,
                 QString *error);

    // The pictures whose conversion failed in the last save (no line for them).
    const QList<int> &imagenesFallidas() const { return m_fallidas; }

    QString ruta(bool temporal) const;
    // "<base>-IMGS-<nn>": nn in two digits at least.
    QString parteImagen(int n) const;
    // A file part for a new file of picture n that `ocupadas` does not hold:
    // parteImagen(n), or it followed by "-1", "-2"...
    QString parteLibre(int n, const QSet<QString> &ocupadas) const;
    // The file parts of `base` that its text files name, or that a file of
    // the folder has (a picture or its working file): a new picture goes
    // under none of them.
    static QSet<QString> partesOcupadas(const QString &carpeta, const QString &base);

    // Deletes the files of one window's name in `carpeta`: the text files of
    // `base` and its pictures (data::Recuperacion::clasificar), regular files
    // only; nothing else, whatever its name begins with. Failures are ignored.
    static void eliminar(const QString &carpeta, const QString &base);
    // Deletes the pictures of `base` that no text file of it names (regular
    // files the writer makes, working ones included); none while a text file
    // of it cannot be read.
    static void limpiarImagenes(const QString &carpeta, const QString &base);
    // A base for a new entry: "yyyyMMdd-<NoHistoria>-<code>-<8 hex digits>",
    // drawn again while a file of the folder starts with it or `ocupadas`
    // holds it. The number and the code go through NombreArchivo::codificar,
    // so every patient gets copies; "" only when one of them is empty.
    static QString nuevaBase(const QString &carpeta, const QDate &fecha, const QString &noHistoria,
                             const QString &estructura, const QSet<QString> &ocupadas,
                             QString *error);

private:
    void punto(const QString &p)
    {
        if (m_alPunto)
            m_alPunto(p);
    }
    // Writes the text file's `lineas` into `f`, on the disk but not yet in
    // place; `esperado` is what the file must read back.
    bool prepararTexto(data::EscrituraArchivo &f, const QStringList &lineas, QByteArray *esperado,
                       QString *error);

    QString m_carpeta;
    QString m_base;
    QList<int> m_fallidas;
    std::function<void(const QString &)> m_alPunto;
};

} // namespace editor
