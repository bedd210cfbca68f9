#pragma once

#include "data/LecturaArchivo.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QFile;
class QIODevice;
class QRegularExpression;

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

// The mark the checked writer puts in the name of every temporary it writes
// beside a file: "." + the file's name + this + six letters or digits, the
// name cut where the system would refuse it as too long. Nothing else of the
// program makes such a name, and a person has no reason to: it is what tells
// a leftover of a killed write from a file of the user's.
inline constexpr const char *kMarcaTemporal = ".clinara-temporal-";
// The temporary's name beside file `nombre`, with tail `cola`.
QString nombreTemporal(const QString &nombre, const QString &cola);
// Whether `nombre` carries the writer's mark, as nombreTemporal() makes it.
bool esNombreTemporal(const QString &nombre);

// Whether a regular file, not a link, lies at `ruta`: what a sweep may remove.
bool esArchivoComun(const QString &ruta);

// Removes from `carpeta`, one of the program's own local folders, what
// writers killed half-way left in it: the regular files whose names carry the
// writer's mark (kMarcaTemporal), and those whose names `trabajo` matches
// whole (a writer's working files, named by a mark of the program's own and
// never a result). Nothing goes while a writer is at work in the folder
// (EscrituraEnCarpeta), and only regular files go: a link, a folder or a pipe
// stays, whatever its name. A name that only looks like a temporary (another
// program's "<name>.XXXXXX", a copy the user made) stays too. Returns how
// many went.
int barrerTemporales(const QString &carpeta, const QRegularExpression &trabajo);

// Writes one file whole or not at all, for every writer of the program: the
// bytes go to a temporary file beside it, without a name where the system
// allows it, which gets a name with the writer's mark (nombreTemporal) and
// takes the file's name by rename(2) only once all of them are on the disk
// (flushed, checked, fsync'd). Any failure drops the
// temporary and leaves the old file as it was. A link at the name is followed:
// its target is the file written. A file already there keeps its owner and
// group (only root gives a file to another account: for any other writer the
// file becomes its own, in the group it had) and, unless private, its mode; a
// new one gets the usual mode less the umask.
//
// Not QSaveFile: its temporary is "<name>.XXXXXX", a name any copy of the
// user's may have, and on Qt 6.4 it renames the temporary over the file even
// when its own last flush failed (a full disk).
class EscrituraArchivo
{
public:
    // With `privado` the file is written 0600: a secret of the account's
    // own (the cipher key, the remembered sign-in, a recovery copy).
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
    QString m_destino;        // the file put in place: m_ruta, or the target of a link there
    QString m_temporal;       // the temporary beside it, once it has a name
    bool m_sinNombre = false; // the temporary has no name yet (O_TMPFILE)
    std::unique_ptr<EscrituraEnCarpeta> m_enCarpeta;
    std::unique_ptr<QFile> m_archivo;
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
