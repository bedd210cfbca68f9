#include "data/LecturaArchivo.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace data
{
namespace Lectura
{

namespace
{

QString sistema(int numero)
{
    return QString::fromLocal8Bit(std::strerror(numero));
}

QString noComun(const QString &ruta)
{
    return QString("%1 no es un archivo común (es una carpeta, un dispositivo o una tubería).")
        .arg(ruta);
}

QString demasiadoGrande(const QString &ruta, qint64 tamano, qint64 limite)
{
    return QString("El archivo %1 es demasiado grande (%2): un archivo de este tipo tiene a lo "
                   "sumo %3.")
        .arg(ruta, textoTamano(tamano), textoTamano(limite));
}

// Why `ruta` could not be opened, `numero` being the system's reason.
QString noAbierto(const QString &ruta, int numero, Enlace enlace)
{
    struct stat datos = {};
    if (numero == ELOOP && enlace != Enlace::Seguir &&
        ::lstat(QFile::encodeName(ruta).constData(), &datos) == 0 && S_ISLNK(datos.st_mode))
        return QString("El archivo %1 es un enlace a otro archivo: no se lee a través de un "
                       "enlace.")
            .arg(ruta);
    if (numero == ENOENT && ::lstat(QFile::encodeName(ruta).constData(), &datos) == 0 &&
        S_ISLNK(datos.st_mode))
        return QString("El archivo %1 es un enlace a %2, que no existe.")
            .arg(ruta, QFileInfo(ruta).symLinkTarget());
    if (numero == ENOENT)
        return QString("No se encontró el archivo %1.").arg(ruta);
    if (numero == EACCES || numero == EPERM)
        return QString("No hay permiso para leer el archivo %1.").arg(ruta);
    return QString("No se pudo abrir el archivo %1: %2").arg(ruta, sistema(numero));
}

// The folder a file of `ruta` lies in, every link resolved; "" when it
// cannot be resolved.
QString carpetaReal(const QString &ruta)
{
    return QFileInfo(QFileInfo(ruta).absolutePath()).canonicalFilePath();
}

// Whether what the descriptor `fd` opened lies in the folder of the link
// `ruta` itself: the file the kernel opened, not what the name says now, so
// the link cannot be turned elsewhere between the check and the read.
bool abiertoEnSuCarpeta(int fd, const QString &ruta)
{
    char destino[4096];
    const QByteArray enlace = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = ::readlink(enlace.constData(), destino, sizeof destino - 1);
    if (n <= 0)
        return false;
    const QString real = QFile::decodeName(QByteArray(destino, int(n)));
    const QString carpeta = carpetaReal(ruta);
    return !carpeta.isEmpty() && QFileInfo(real).absolutePath() == carpeta;
}

// The descriptor of `ruta` checked as abrir() says; -1 with `error` otherwise.
int abrirDescriptor(const QString &ruta, qint64 limite, Enlace enlace, QString *error)
{
    const auto fallar = [error](const QString &motivo) {
        if (error)
            *error = motivo;
        return -1;
    };
    // Non-blocking, so that a pipe with no writer does not hold the opening;
    // the descriptor is checked, not the name.
    int banderas = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (enlace != Enlace::Seguir)
        banderas |= O_NOFOLLOW;
    const QByteArray nombre = QFile::encodeName(ruta);
    int fd = ::open(nombre.constData(), banderas);
    if (fd < 0 && errno == ELOOP && enlace == Enlace::Compartida) {
        // A link of a shared folder: read only as a second name of a file
        // of that same folder.
        fd = ::open(nombre.constData(), banderas & ~O_NOFOLLOW);
        if (fd >= 0 && !abiertoEnSuCarpeta(fd, ruta)) {
            ::close(fd);
            fd = -1;
            errno = ELOOP;
        }
    }
    if (fd < 0)
        return fallar(noAbierto(ruta, errno, enlace));
    struct stat datos = {};
    if (::fstat(fd, &datos) != 0) {
        const int numero = errno;
        ::close(fd);
        return fallar(noAbierto(ruta, numero, enlace));
    }
    if (!S_ISREG(datos.st_mode)) {
        ::close(fd);
        return fallar(noComun(ruta));
    }
    if (limite >= 0 && datos.st_size > limite) {
        ::close(fd);
        return fallar(demasiadoGrande(ruta, datos.st_size, limite));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

bool abrir(QFile &archivo, const QString &ruta, qint64 limite, Enlace enlace, QString *error)
{
    const int fd = abrirDescriptor(ruta, limite, enlace, error);
    if (fd < 0)
        return false;
    if (!archivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error)
            *error = QString("No se pudo abrir el archivo %1: %2").arg(ruta, archivo.errorString());
        return false;
    }
    return true;
}

bool leer(const QString &ruta, qint64 limite, Enlace enlace, QByteArray *bytes, QString *error)
{
    QFile archivo;
    return abrir(archivo, ruta, limite, enlace, error) && leerAbierto(archivo, ruta, bytes, error);
}

bool leerAbierto(QFile &archivo, const QString &ruta, QByteArray *bytes, QString *error)
{
    // Read into a buffer of the size the file had when it was opened; a byte
    // more than that tells a file still growing.
    const qint64 tamano = archivo.size();
    QByteArray leidos(qsizetype(tamano), Qt::Uninitialized);
    qint64 total = 0;
    while (total < tamano) {
        const qint64 n = archivo.read(leidos.data() + total, tamano - total);
        if (n < 0) {
            if (error)
                *error =
                    QString("No se pudo leer el archivo %1: %2").arg(ruta, archivo.errorString());
            return false;
        }
        if (n == 0)
            break;
        total += n;
    }
    leidos.truncate(total);
    char mas = 0;
    if (archivo.read(&mas, 1) > 0) {
        if (error)
            *error = QString("El archivo %1 cambió mientras se leía; intente de nuevo.").arg(ruta);
        return false;
    }
    *bytes = leidos;
    return true;
}

QString comprobar(const QString &ruta, Enlace enlace)
{
    // By its name only: closing a descriptor of our own would drop the
    // locks the library holds on the same file (POSIX locks belong to the
    // process), and a store may be open in this process already.
    const QByteArray nombre = QFile::encodeName(ruta);
    struct stat datos = {};
    const int r = enlace == Enlace::Seguir ? ::stat(nombre.constData(), &datos)
                                           : ::lstat(nombre.constData(), &datos);
    if (r != 0)
        return errno == ENOENT ? QString() : noAbierto(ruta, errno, enlace);
    if (S_ISLNK(datos.st_mode)) {
        if (enlace != Enlace::Compartida)
            return noAbierto(ruta, ELOOP, enlace);
        const QString real = QFileInfo(ruta).canonicalFilePath();
        if (real.isEmpty())
            return noAbierto(ruta, ENOENT, enlace);
        if (QFileInfo(real).absolutePath() != carpetaReal(ruta))
            return noAbierto(ruta, ELOOP, enlace);
        if (::stat(nombre.constData(), &datos) != 0)
            return noAbierto(ruta, errno, enlace);
    }
    if (!S_ISREG(datos.st_mode))
        return noComun(ruta);
    // As this process may open it (its effective rights), not as the
    // library would later say it: "unable to open database file".
    if (::faccessat(AT_FDCWD, nombre.constData(), R_OK, AT_EACCESS) != 0)
        return noAbierto(ruta, errno, enlace);
    return QString();
}

QFileInfoList archivosCompartidos(const QString &carpeta, const QStringList &patrones,
                                  qint64 limite)
{
    QFileInfoList r;
    if (carpeta.isEmpty())
        return r;
    // The patterns in their letter case: the readers build a file's name
    // with its extension as the program writes it, and "X.MVVPDC" is another
    // file, which they would not find.
    const QFileInfoList todos = QDir(carpeta).entryInfoList(
        patrones, QDir::Files | QDir::CaseSensitive, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &f : todos) {
        if (!comprobar(f.filePath(), Enlace::Compartida).isEmpty() || !f.isFile())
            continue;
        if (limite >= 0 && f.size() > limite)
            continue;
        r << f;
    }
    return r;
}

QString comprobarCarpeta(const QString &carpeta, const QString &raiz)
{
    // Without the last separator, or the link itself would not be seen.
    const QString nombre = QDir::cleanPath(QFileInfo(carpeta).absoluteFilePath());
    const QFileInfo info(nombre);
    if (!info.exists()) {
        if (info.isSymLink())
            return QString("La carpeta %1 es un enlace a %2, que no existe.")
                .arg(nombre, info.symLinkTarget());
        return QString("No se encontró la carpeta %1.").arg(nombre);
    }
    if (!info.isDir())
        return QString("%1 no es una carpeta.").arg(nombre);
    const QString real = info.canonicalFilePath();
    const QString base = QFileInfo(raiz).canonicalFilePath();
    if (base.isEmpty() || (real != base && !real.startsWith(base + QLatin1Char('/'))))
        return QString("La carpeta %1 lleva por un enlace fuera de %2: no se lee a través de un "
                       "enlace.")
            .arg(nombre, QDir::cleanPath(raiz));
    if (::faccessat(AT_FDCWD, QFile::encodeName(nombre).constData(), R_OK | X_OK, AT_EACCESS) != 0)
        return QString("No hay permiso para leer la carpeta %1.").arg(nombre);
    return QString();
}

QString textoTamano(qint64 bytes)
{
    // Rounded up, so that a file just past a limit never reads as the limit itself.
    const auto unidad = [bytes](qint64 tamano, const char *nombre) {
        const qint64 decimas = (bytes * 10 + tamano - 1) / tamano;
        QString t = QString::number(decimas / 10);
        if (decimas % 10 != 0)
            t += ',' + QString::number(decimas % 10);
        return t + ' ' + QLatin1String(nombre);
    };
    if (bytes >= 1024 * 1024)
        return unidad(1024 * 1024, "MB");
    if (bytes >= 1024)
        return unidad(1024, "KB");
    return QString("%1 bytes").arg(bytes);
}

} // namespace Lectura
} // namespace data
