#pragma once

#include "data/LecturaArchivo.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QIODevice;
class QRegularExpression;
class QSaveFile;

namespace data
{

// While it lives, a writer is at work in folder `carpeta`: barrerTemporales()
// leaves that folder as it is, in this process and in any other. Every
// EscrituraArchivo holds one from abrir() until its file is in place or
// dropped; a writer whose files wait for each other (a copy's pictures for
// its text) holds one over all of them.
class EscrituraEnCarpeta
{
public:
    explicit EscrituraEnCarpeta(const QString &carpeta);
    ~EscrituraEnCarpeta();
    EscrituraEnCarpeta(const EscrituraEnCarpeta &) = delete;
    EscrituraEnCarpeta &operator=(const EscrituraEnCarpeta &) = delete;

private:
    int m_fd = -1;
};

// Removes from `carpeta` what writers killed half-way left in it: the
// temporary an EscrituraArchivo writes beside a file whose name `propios`
// matches whole ("<name>.XXXXXX"), and the files whose names `trabajo`
// matches whole (a writer's working files, never a result of its own).
// Nothing goes while a writer is at work in the folder (EscrituraEnCarpeta),
// and only regular files go: a link, a folder or a pipe stays, whatever its
// name. Returns how many went.
int barrerTemporales(const QString &carpeta, const QRegularExpression &propios,
                     const QRegularExpression &trabajo);

// Writes one file whole or not at all, for every writer of the program: the
// bytes go to a temporary file beside it, which takes the file's name only
// once all of them are on the disk (flushed, checked, fsync'd). Any failure
// drops the temporary and leaves the old file as it was.
//
// Not QSaveFile::commit() alone: on Qt 6.4 it renames the temporary over the
// file even when its own last flush failed (a full disk), and the old file is
// replaced by a cut one.
class EscrituraArchivo
{
public:
    // With `privado` the file is written 0600.
    explicit EscrituraArchivo(const QString &ruta, bool privado = false);
    ~EscrituraArchivo(); // drops a write that was not confirmed
    EscrituraArchivo(const EscrituraArchivo &) = delete;
    EscrituraArchivo &operator=(const EscrituraArchivo &) = delete;

    bool abrir();
    // The open temporary, for writers that take a device (pictures): a writer
    // that fails calls cancelar() instead of confirmar().
    QIODevice *dispositivo();
    // False (and the write dropped) when the bytes could not be written.
    bool escribir(const QByteArray &bytes);
    // Appends the whole of file `origen`, opened as data::Lectura opens a
    // file of at most `limite` bytes; false (and the write dropped) when it
    // cannot be read or written, and for an empty file or one that changed
    // size while it was copied: a copy is never an empty or cut file.
    bool copiar(const QString &origen, qint64 limite, Lectura::Enlace enlace);
    // A writer on dispositivo() failed, saying `motivo`: the write is dropped,
    // and error() gives the file's own reason when it has one (a full disk
    // reaches a picture or PDF writer only as a failed write). Returns false.
    bool rechazar(const QString &motivo);
    // Everything written so far on the disk (flushed, checked, fsync'd), the
    // file not yet in place: what can fail for lack of room fails here.
    bool asegurar();
    // Puts the file in place. False, with error(), when anything written did
    // not reach the disk; the old file is then untouched.
    bool confirmar();
    void cancelar();

    const QString &ruta() const { return m_ruta; }
    // "No se pudo escribir el archivo <ruta>: <reason>", the reader's own
    // message when the source of a copy was refused, or "".
    const QString &error() const { return m_error; }

private:
    bool fallar(const QString &motivo);
    QString motivoEscritura() const;

    QString m_ruta;
    bool m_privado;
    std::unique_ptr<EscrituraEnCarpeta> m_enCarpeta;
    std::unique_ptr<QSaveFile> m_archivo;
    QString m_error;
};

// What EscrituraArchivo::copiar() says of `origen` as the source of a copy:
// "" when it would copy it (a regular file that is not empty, within
// `limite`), otherwise why not, naming the file. A caller that asks before it
// copies tells the user the very reason the copy would give.
QString comprobarOrigenCopia(const QString &origen, qint64 limite, Lectura::Enlace enlace);

// Writes `bytes` as the whole of `ruta`; false with `error` set (it may be
// null) when the old file stays.
bool escribirArchivo(const QString &ruta, const QByteArray &bytes, bool privado,
                     QString *error = nullptr);
// Writes the whole of file `origen` as `destino` the same way (see copiar()).
bool copiarArchivo(const QString &origen, const QString &destino, bool privado, qint64 limite,
                   Lectura::Enlace enlace, QString *error = nullptr);
// Renames `origen` to `destino`, replacing it in one step (rename(2));
// false with `error` (it may be null) saying why.
bool renombrarArchivo(const QString &origen, const QString &destino, QString *error = nullptr);

} // namespace data
