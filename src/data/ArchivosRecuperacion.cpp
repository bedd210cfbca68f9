#include "data/ArchivosRecuperacion.h"

#include "data/Carpetas.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace data
{

namespace Recuperacion
{

namespace
{

// A header line longer than this is no header: the file is not read further.
constexpr qint64 kLargoLineaCabecera = 64 * 1024;

// Control characters other than a tab never come out of the writer: such a
// line is a binary or mis-encoded file.
bool lineaDeTexto(const QString &linea)
{
    for (const QChar c : linea)
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F ||
            c == QChar::ReplacementCharacter)
            return false;
    return true;
}

} // namespace

QString noComun(const QString &ruta)
{
    struct stat datos = {};
    if (::lstat(QFile::encodeName(ruta).constData(), &datos) != 0)
        return errno == ENOENT ? QString()
                               : QString("No se pudo examinar el archivo %1: %2")
                                     .arg(ruta, QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISREG(datos.st_mode))
        return QString();
    if (S_ISLNK(datos.st_mode))
        return QString("El archivo %1 es un enlace: una copia de recuperación no se lee ni se "
                       "escribe a través de un enlace.")
            .arg(ruta);
    return QString("%1 no es un archivo común (es una carpeta, un dispositivo o una tubería).")
        .arg(ruta);
}

bool abrirComun(QFile &archivo, const QString &ruta, QString *error)
{
    const auto fallar = [error](const QString &motivo) {
        if (error)
            *error = motivo;
        return false;
    };
    // No link is followed and a pipe does not hold the opening; what was
    // opened is checked, not the name, so nothing can be swapped in between.
    const int fd =
        ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int numero = errno;
        const QString motivo = noComun(ruta);
        return fallar(numero == ELOOP && !motivo.isEmpty()
                          ? motivo
                          : QString("No se pudo abrir el archivo %1: %2")
                                .arg(ruta, QString::fromLocal8Bit(std::strerror(numero))));
    }
    struct stat datos = {};
    if (::fstat(fd, &datos) != 0 || !S_ISREG(datos.st_mode)) {
        ::close(fd);
        return fallar(
            QString("%1 no es un archivo común (es una carpeta, un dispositivo o una tubería).")
                .arg(ruta));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!archivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fallar(
            QString("No se pudo abrir el archivo %1: %2").arg(ruta, archivo.errorString()));
    }
    return true;
}

QString carpeta()
{
    const QString s = sesion().ZUVGLvCarpetaRecuperacion;
    return s.isEmpty() ? Carpetas::recuperacion() : s;
}

bool leerCabecera(const QString &ruta, CabeceraRecuperacion &cabecera, QString *error)
{
    const auto fallar = [error](const QString &motivo) {
        if (error)
            *error = motivo;
        return false;
    };
    QFile f;
    QString motivo;
    if (!abrirComun(f, ruta, &motivo))
        return fallar(motivo);
    QStringList lineas;
    bool utf8 = false;
    while (lineas.size() < 5 && !f.atEnd()) {
        QByteArray linea = f.readLine(kLargoLineaCabecera);
        if (!linea.endsWith('\n') && !f.atEnd())
            return fallar(QString("El archivo %1 no es un documento recuperado.").arg(ruta));
        while (linea.endsWith('\n') || linea.endsWith('\r'))
            linea.chop(1);
        if (lineas.isEmpty() && linea.startsWith("\xEF\xBB\xBF")) {
            utf8 = true;
            linea.remove(0, 3);
        }
        const QString texto = utf8 ? QString::fromUtf8(linea) : Texto::decodificar(linea);
        if (linea.contains('\0') || !lineaDeTexto(texto))
            return fallar(QString("El archivo %1 no es un documento recuperado.").arg(ruta));
        lineas << texto;
    }
    if (lineas.size() < 5)
        return fallar(
            QString("El archivo %1 tiene %2 líneas y un documento recuperado tiene al menos 5.")
                .arg(ruta)
                .arg(lineas.size()));
    cabecera = {lineas[0], lineas[1], lineas[2], lineas[3], lineas[4]};
    return true;
}

QFileInfoList archivos(const QString &carpeta, const QString &extension)
{
    QFileInfoList lista;
    if (carpeta.isEmpty())
        return lista;
    const QFileInfoList todos = QDir(carpeta).entryInfoList(
        QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : todos)
        if (info.fileName().endsWith(extension, Qt::CaseInsensitive) &&
            info.fileName().size() > extension.size() && noComun(info.filePath()).isEmpty())
            lista << info;
    return lista;
}

QStringList pendientesDe(const QString &carpeta, const QString &usuario, QStringList *ilegibles)
{
    QStringList encontrados;
    for (const QFileInfo &info : archivos(carpeta, kPendiente)) {
        CabeceraRecuperacion c;
        if (!leerCabecera(info.filePath(), c)) {
            if (ilegibles)
                *ilegibles << info.fileName();
            continue;
        }
        if (c.autor == usuario)
            encontrados << c.noHistoria;
    }
    return encontrados;
}

int barrerImagenesHuerfanas(const QString &carpeta, const QDateTime &antesDe)
{
    if (carpeta.isEmpty())
        return 0;
    const QDir dir(carpeta);
    int barridas = 0;
    const QFileInfoList todos =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : todos) {
        const QString nombre = info.fileName();
        const int marca = nombre.lastIndexOf(QLatin1String(kMarcaImagenes));
        if (marca <= 0 || !nombre.contains(QLatin1String(kImagen), Qt::CaseInsensitive) ||
            info.isSymLink() || info.lastModified() >= antesDe)
            continue;
        const QString base = nombre.left(marca);
        if (QFileInfo(dir.filePath(base + kPendiente)).exists() ||
            QFileInfo(dir.filePath(base + kAutomatico)).exists())
            continue;
        if (QFile::remove(info.filePath()))
            ++barridas;
    }
    return barridas;
}

void recargarPendientes()
{
    Sesion &s = sesion();
    s.ZUVGLvPendientesPacientes = pendientesDe(carpeta(), s.ZUVGLvUsuarioNombre);
}

} // namespace Recuperacion

} // namespace data
