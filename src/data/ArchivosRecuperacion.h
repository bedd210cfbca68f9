#pragma once

#include <QDateTime>
#include <QFile>
#include <QFileInfoList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

namespace data
{

// The five header lines of a recovery file: what the start-up count, the
// pending-documents window and the take-up read before anything else.
struct CabeceraRecuperacion {
    QString estructura; // structure code of the main document
    QString titulo;
    QString noHistoria;
    QString paciente;
    QString autor; // the account that wrote it
};

// The recovery folder of this computer's user and the files in it. Every
// name is compared literally: nothing globs data.
namespace Recuperacion
{

inline constexpr const char *kPendiente = ".zuvkxdr";      // a temporary save
inline constexpr const char *kAutomatico = ".zuvkxdrauto"; // an automatic save
inline constexpr const char *kImagen = ".zuvkxdrimg";      // a picture of either
inline constexpr const char *kMarcaImagenes = "-IMGS-";    // base + this + nn
inline constexpr const char *kBloqueo = ".zuvkxdrbloqueo"; // a program holds the base's copies

// What a name of the recovery folder is. One rule for every place that lists,
// reads, takes up, writes or sweeps the folder.
enum class Clase {
    Ninguna,    // not the program's own
    Pendiente,  // "<base>.zuvkxdr", a temporary save
    Automatica, // "<base>.zuvkxdrauto", an automatic save
    Imagen,     // a picture of the copies of <base> (esImagenPropia)
    Trabajo,    // a picture's working file
    Bloqueo,    // "<base>.zuvkxdrbloqueo"
};
struct NombreRecuperacion {
    Clase clase = Clase::Ninguna;
    QString base;
    bool esTexto() const { return clase == Clase::Pendiente || clase == Clase::Automatica; }
    bool esImagen() const { return clase == Clase::Imagen || clase == Clase::Trabajo; }
};
// The kind and base of `nombre`. A text file's extension counts in any letter
// case ("X.ZUVKXDR" is pending, as where the system ignores letter case), and
// its base is not empty; pictures and locks count only as the program writes
// them.
NombreRecuperacion clasificar(const QString &nombre);
// The names in `carpeta` of the text files of `base` (any kind of entry: one
// that is not a regular file still stands for its copy), in name order.
QStringList textosDe(const QString &carpeta, const QString &base);

// Whether `nombre` is a picture the writer makes: "<base>-IMGS-<nn>.zuvkxdrimg",
// or "<base>-IMGS-<nn>-<k>.zuvkxdrimg" for the same picture written anew
// beside the old one (nn two digits at least, no other leading zero; k from
// 1); of base `base` when it is not empty. With `trabajo` its working files
// count too ("...zuvkxdrimgtmp", and "...zuvkxdrimgnuevo" of older builds).
// Only such names are ever removed as pictures of a copy.
bool esImagenPropia(const QString &nombre, const QString &base = QString(), bool trabajo = false);

// The session's recovery folder, or the per-user one before sign-in set it.
QString carpeta();
// Whether a recovery file may be read or written at `ruta`, the link itself
// when it is one: "" for a regular file or nothing there; otherwise (a link,
// a folder, a device, a pipe) why not. A link is never followed: one that
// leads out of the folder would have its target read, or written over.
QString noComun(const QString &ruta);
// Opens `ruta` for reading when it is a regular file and no link, without
// waiting on a pipe; false, with `error` saying why, otherwise.
bool abrirComun(QFile &archivo, const QString &ruta, QString *error);
// Reads lines 1 to 5. False, with `error` saying why, for a file that cannot
// be opened, has fewer than five lines or holds bytes no text file has.
bool leerCabecera(const QString &ruta, CabeceraRecuperacion &cabecera, QString *error = nullptr);
// The same of `f`, opened already (abrirComun) at `ruta`, from where it stands.
bool leerCabecera(QFile &f, const QString &ruta, CabeceraRecuperacion &cabecera,
                  QString *error = nullptr);
// The regular files of `carpeta` whose names are of `clase` (clasificar), in
// name order; links and other kinds of file are left out.
QFileInfoList archivos(const QString &carpeta, Clase clase);
// The same for every text file, pending and automatic, in one listing.
QFileInfoList archivosDeTexto(const QString &carpeta);
// History numbers of the pending rows of `usuario` (line 5, exact) in
// `carpeta`: one per row with a pending copy (EntradasRecuperacion.h), the
// number its newest copy names; unreadable pending files count nothing and
// are named in `ilegibles`.
QStringList pendientesDe(const QString &carpeta, const QString &usuario,
                         QStringList *ilegibles = nullptr);
// Rebuilds the session's pending list from the folder (never appends).
void recargarPendientes();
// Of two text files of `usuario` that hold one copy (the same header, the
// same body once each picture line's file is named without its base, and
// pictures of the same bytes), an automatic one and an older one whose base
// has both its pending and automatic files, removes the older with the pictures no text
// file of its base names any more: what a take-up stopped between its own
// copy and the removal of the file it took leaves. Returns how many went.
int quitarCopiasRepetidas(const QString &carpeta, const QString &usuario);
// Deletes the picture files (esImagenPropia, working forms included, regular
// files only) last written before `antesDe` whose base has no text file:
// what a save stopped before its text file was committed left. Returns how
// many went.
int barrerImagenesHuerfanas(const QString &carpeta, const QDateTime &antesDe);
// Deletes the temporaries and working files that a save killed half-way
// left (the checked writer's marked temporaries, a picture's
// "...zuvkxdrimgtmp" or an older build's "...zuvkxdrimgnuevo"), while no save
// is under way in the folder, in this program or another
// (data::barrerTemporales). Returns how many went.
int barrerTemporales(const QString &carpeta);
// A program's hold on the copies of one base (bloquear): the regular file
// "<base>.zuvkxdrbloqueo" kept open with the system's lock on it and this
// program's process number in it. The system lets go of the lock when the
// program ends, however it ends, so that another program takes over the file
// of one that was killed. Only a regular file is a lock: nothing else under
// that name is ever opened, and nothing there is opened in a way that waits
// (a pipe would hold the whole program until another process opened its
// other end).
class Bloqueo
{
public:
    // Lets go of the lock, and removes its file while the file under its
    // name is still the one held.
    ~Bloqueo();
    Bloqueo(const Bloqueo &) = delete;
    Bloqueo &operator=(const Bloqueo &) = delete;

    // Whether this program holds the lock now; when not, motivo() says why.
    bool tomado() const { return m_fd >= 0; }
    const QString &motivo() const { return m_motivo; }
    // Makes sure the lock stands: the file under its name is still the one
    // held, with the process number in it (written once there is room for
    // it); a lock removed or replaced by hand, or not made yet, is taken
    // again. False when another running program holds the copies now,
    // `otro` then its process number (-1 when it wrote none); true
    // otherwise, also while no lock can be made (tomado() tells).
    bool reafirmar(qint64 *otro);

private:
    friend std::unique_ptr<Bloqueo> bloquear(const QString &, const QString &, qint64 *, QString *);
    explicit Bloqueo(QString ruta) : m_ruta(std::move(ruta)) {}

    QString m_ruta;
    int m_fd = -1;
    bool m_conNumero = false;
    QString m_motivo;
};
// Holds the copies of `base` in `carpeta` for this program while the result
// lives. Null when another running program holds them, `otro` then its
// process number (-1 when it wrote none). Null too when something that is no
// regular file stands under the lock's name (a folder, a link, a pipe): no
// program can hold those copies while it is there, so a program that took
// them up could share them with another unawares; `estorbo` then says what
// stands there, in the checked reader's words. Otherwise the hold, which is
// tomado() unless no lock can be made yet (no room, no permission): the
// copies then go unguarded, and reafirmar() tries again.
std::unique_ptr<Bloqueo> bloquear(const QString &carpeta, const QString &base, qint64 *otro,
                                  QString *estorbo = nullptr);
// Removes the lock files that no running program holds (regular files only,
// none opened in a way that waits). Returns how many went.
int barrerBloqueos(const QString &carpeta);
// Whether a running program holds the copies of `base` in `carpeta` now,
// this one included: asked, never taken. `proceso`, when given, gets the
// process number the lock names (-1 none).
bool enUso(const QString &carpeta, const QString &base, qint64 *proceso = nullptr);

// A file as it is on the disk: which one (device and inode), its size, and
// when it was last written and last changed. A write into it, a file renamed
// over it or another in its place gives another identity; no program sets a
// change time back.
struct IdentidadArchivo {
    quint64 dispositivo = 0;
    quint64 nodo = 0;
    qint64 tamano = -1;
    qint64 escrito = 0;  // nanoseconds
    qint64 cambiado = 0; // nanoseconds
    bool valida() const { return tamano >= 0; }
    friend bool operator==(const IdentidadArchivo &a, const IdentidadArchivo &b)
    {
        return a.dispositivo == b.dispositivo && a.nodo == b.nodo && a.tamano == b.tamano &&
               a.escrito == b.escrito && a.cambiado == b.cambiado;
    }
    friend bool operator!=(const IdentidadArchivo &a, const IdentidadArchivo &b)
    {
        return !(a == b);
    }
};
// The identity of the regular file at `ruta`, never of a link's target;
// invalid when no regular file is there.
IdentidadArchivo identidad(const QString &ruta);

// A save takes seconds: a picture this much older than the sweep, without a
// text file of its base, belongs to no save under way.
inline constexpr int kEdadImagenHuerfana = 10 * 60;

} // namespace Recuperacion

} // namespace data
