#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace data
{

// Every file a user or another program names is opened through here: an
// imported structure, a template, a picture, the source of an attachment or
// a photo, the reference CSV files, a settings file. A pipe or a device never
// holds or floods the program, and a file larger than what the program makes
// of its kind is refused before anything of it is read.
namespace Lectura
{

// What each kind of file may weigh; far more than any real one.
inline constexpr qint64 kTexto = 16 * 1024 * 1024;       // structures, templates, settings
inline constexpr qint64 kReferencias = 64 * 1024 * 1024; // a reference CSV file
inline constexpr qint64 kImagen = 128 * 1024 * 1024;     // a picture file
inline constexpr qint64 kAdjunto = 512 * 1024 * 1024;    // an attached document
inline constexpr qint64 kClave = 4 * 1024;               // the per-user cipher key
inline constexpr qint64 kSinLimite = -1;                 // a store, which SQLite reads page by page

// Whether a link at the name is followed. A file the user picked in a dialog
// may be a link to where it really lies (Seguir). One the program finds by
// name is not read through a link that could lead to any file of the
// computer's user: in the program's own per-user folders (recovery copies,
// the cipher key) no link is read (Rechazar); in a shared folder (the data
// folder's Archivo, Plantillas and Referencias, the hand-off folder) a link
// is read only when the file it leads to lies in the link's own folder, a
// second name of a file there (Compartida). Either refusal says the same:
// the file is a link, not read through it.
enum class Enlace { Seguir, Rechazar, Compartida };

// Opens `ruta` for reading: without waiting on a pipe, a regular file only
// (no folder, device, pipe or socket), no larger than `limite` bytes (unless
// kSinLimite). What was opened is what is checked, so nothing can be swapped
// in between. False, with `error` (may be null) saying why in the program's
// words, naming the file.
bool abrir(QFile &archivo, const QString &ruta, qint64 limite, Enlace enlace,
           QString *error = nullptr);
// The whole of such a file; one that grows while it is read is refused too.
bool leer(const QString &ruta, qint64 limite, Enlace enlace, QByteArray *bytes,
          QString *error = nullptr);
// The whole of `archivo`, which abrir() opened from `ruta`, by the same rule.
bool leerAbierto(QFile &archivo, const QString &ruta, QByteArray *bytes, QString *error = nullptr);
// The same checks, by the name alone and without the bound, for a file that
// another library opens itself (SQLite), with whether this process may read
// it: "" when it may be opened; a file that is not there passes.
QString comprobar(const QString &ruta, Enlace enlace);

// The files of the shared folder `carpeta` whose names match `patrones`
// (sorted by name, letter case aside) that a read with Enlace::Compartida
// takes: regular files, or links to a regular file of the folder itself, no
// larger than `limite` (unless kSinLimite), readable by this process. A
// listing never offers what the read would refuse. Hidden files are left
// out; the folder "" lists nothing (never the current folder).
QFileInfoList archivosCompartidos(const QString &carpeta, const QStringList &patrones,
                                  qint64 limite);

// Whether the folder `carpeta`, reached by browsing the shared folder `raiz`,
// may be listed: "" when it is `raiz` or lies in it, every link resolved;
// otherwise why not, naming it, in the words of a read's refusal (a link
// leading out of `raiz`, one leading nowhere, a folder gone or unreadable).
QString comprobarCarpeta(const QString &carpeta, const QString &raiz);

// "300 MB", "16 KB": a size as the messages say it.
QString textoTamano(qint64 bytes);

} // namespace Lectura
} // namespace data
