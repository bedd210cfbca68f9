#pragma once

#include "data/LecturaArchivo.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

namespace data
{
class EscrituraArchivo;
}

// The files a patient keeps in the `Archivo` folder (the photo and the
// attached files): how their names are built and checked, and how a copy
// lands there. Pure rules and file-system steps, no window and no store.
namespace patients::archivos
{

// A name built from data (a history number, a source file's name, a typed
// display name) that may become part of a file name: no / \ : * ? " < > |,
// no ".." and no control characters.
bool nombrePermitido(const QString &nombre);
// `carpeta` + `nombre` when `nombre` is permitted and the resolved path lies
// inside `carpeta`; "" otherwise.
QString rutaDentro(const QString &carpeta, const QString &nombre);

// The one list of types that may be attached, compared ignoring case.
bool tipoAdjuntable(const QString &nombreArchivo);
QString textoTiposAdjuntables();

// The display name proposed for a source file: its name without the last
// extension, at most 30 characters.
QString nombreVisible(const QString &nombreOrigen);
// The last extension with its dot ("" without one).
QString extension(const QString &nombreOrigen);
// `<NoHistoria>DA<ddMMyyHHmmss> - <source name>`, the number as
// data::NombreArchivo::codificar gives it.
QString nombreAdjunto(const QString &noHistoria, const QDateTime &momento,
                      const QString &nombreOrigen);

// Whether the file reads as a picture, as the reports read one
// (core::leerImagen, no link followed); `error` says why not.
bool esImagen(const QString &ruta, QString *error = nullptr);

// Copies a picture (a file read as data::Lectura reads one, or the bytes
// of one already read) over `destino` through a temporary file beside it,
// renamed into place only by `colocar()`; until then `destino` is untouched.
// The copy carries no execute permission.
class CopiaPendiente
{
public:
    CopiaPendiente();
    ~CopiaPendiente();
    CopiaPendiente(const CopiaPendiente &) = delete;
    CopiaPendiente &operator=(const CopiaPendiente &) = delete;

    // Writes the temporary copy of the stored photo `origen` of the shared
    // archive folder; false (with `error()`) when it cannot.
    bool preparar(const QString &origen, const QString &destino, data::Lectura::Enlace enlace);
    // The same for a picture the user chose, as it was read and shown.
    bool preparar(const QByteArray &datos, const QString &destino);
    // Renames the copy into place, replacing an existing file.
    bool colocar();
    const QString &error() const { return m_error; }

private:
    // The copy written so far (`escrita`) on the disk, or dropped with its reason.
    bool asegurar(bool escrita);

    std::unique_ptr<data::EscrituraArchivo> m_copia;
    QString m_error;
};

// Copies `origen` to a new file `destino` (never over an existing one); the
// copy carries no execute permission. The source is read as data::Lectura
// reads a document of at most Lectura::kAdjunto bytes, a link followed as
// `enlace` says.
bool copiarNuevo(const QString &origen, const QString &destino, data::Lectura::Enlace enlace,
                 QString *error = nullptr);

// Readies the attached document `ruta` of the shared archive folder for the
// program it is handed to: no execute permission, and the owner's write
// permission only when `escribible`. Acts on the file as a read of that
// folder opens it (a link only as a second name of a file there), so a link
// put in its place after the checks changes nothing elsewhere. False, with
// `error`, when it cannot.
bool prepararParaAbrir(const QString &ruta, bool escribible, QString *error = nullptr);

} // namespace patients::archivos
