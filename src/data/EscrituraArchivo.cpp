#include "data/EscrituraArchivo.h"

#include "data/TextoArchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace data
{

namespace
{

QString textoVacio(const QString &origen)
{
    return QString("El archivo %1 está vacío: no hay nada que copiar.").arg(origen);
}

int abrirCarpeta(const QString &carpeta)
{
    return ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

QString textoErrno(int numero)
{
    return QString::fromLocal8Bit(std::strerror(numero));
}

// Six letters or digits drawn at random: the temporaries of two writers of
// one file never share a name.
QString colaAzar()
{
    static const char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString cola;
    for (int i = 0; i < 6; ++i)
        cola += QLatin1Char(kLetras[QRandomGenerator::global()->bounded(int(sizeof kLetras) - 1)]);
    return cola;
}

// The file a write of `ruta` puts in place: the target of the links at that
// name, followed as far as they go (a dangling one too), as Qt's save file does.
QString destinoDe(const QString &ruta)
{
    QFileInfo info(ruta);
    int profundidad = 128;
    while (--profundidad > 0 && info.isSymLink())
        info.setFile(info.symLinkTarget());
    return profundidad > 0 ? info.filePath() : ruta;
}

// Gives the open temporary `fd` the owner and group the file at its name has
// (`antes`). Only root may give a file to another account: for any other the
// file becomes its writer's, in its group. False, with errno, when the group
// cannot be kept.
bool conservarDueno(int fd, const struct stat &antes)
{
    struct stat ahora = {};
    if (::fstat(fd, &ahora) != 0)
        return false;
    if (ahora.st_uid == antes.st_uid && ahora.st_gid == antes.st_gid)
        return true;
    if (::fchown(fd, antes.st_uid, antes.st_gid) == 0 || ahora.st_gid == antes.st_gid)
        return true;
    return ::fchown(fd, uid_t(-1), antes.st_gid) == 0;
}

} // namespace

EscrituraEnCarpeta::EscrituraEnCarpeta(const QString &carpeta) : m_fd(abrirCarpeta(carpeta))
{
    if (m_fd < 0)
        return;
    // A sweep holds the folder for as long as it takes to list it; a write
    // waits that long, and after a second goes on unguarded rather than hold
    // the program (a sweep then cannot take its file, only fail its rename).
    for (int intento = 0; intento < 100; ++intento) {
        if (::flock(m_fd, LOCK_SH | LOCK_NB) == 0 || errno != EWOULDBLOCK)
            return;
        QThread::msleep(10);
    }
}

EscrituraEnCarpeta::~EscrituraEnCarpeta()
{
    if (m_fd >= 0)
        ::close(m_fd); // the lock goes with it
}

QString nombreTemporal(const QString &nombre, const QString &cola)
{
    // A name of the system's largest length still gets its temporary: the
    // name is cut, never the mark, between whole characters, in one pass
    // over its bytes (names reach the system as UTF-8). Every character takes
    // a byte at least: past the room's worth of characters none can fit.
    const QString marca = QLatin1String(kMarcaTemporal) + cola;
    const qsizetype cabe = NAME_MAX - 1 - QFile::encodeName(marca).size();
    QByteArray parte = QFile::encodeName(nombre.size() > cabe ? nombre.left(cabe + 1) : nombre);
    if (parte.size() > cabe) {
        qsizetype corte = qMax<qsizetype>(cabe, 0);
        while (corte > 0 && (uchar(parte.at(corte)) & 0xC0) == 0x80)
            --corte;
        parte.truncate(corte);
    }
    return QLatin1Char('.') + QFile::decodeName(parte) + marca;
}

bool esNombreTemporal(const QString &nombre)
{
    // Anchored at the very end: "$" also matches before a last line break,
    // and a name may end in one.
    static const QRegularExpression r(
        QRegularExpression::anchoredPattern(
            QStringLiteral("\\..*") + QRegularExpression::escape(QLatin1String(kMarcaTemporal)) +
            QStringLiteral("[A-Za-z0-9]{6}")),
        QRegularExpression::DotMatchesEverythingOption);
    return r.match(nombre).hasMatch();
}

bool esArchivoComun(const QString &ruta)
{
    struct stat datos = {};
    return ::lstat(QFile::encodeName(ruta).constData(), &datos) == 0 && S_ISREG(datos.st_mode);
}

int barrerTemporales(const QString &carpeta, const QRegularExpression &trabajo)
{
    if (carpeta.isEmpty())
        return 0;
    const int fd = abrirCarpeta(carpeta);
    if (fd < 0)
        return 0;
    // Only while no writer, of this process or another, is at work here.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return 0;
    }
    // Whole names only; an empty pattern matches no name.
    const QRegularExpression deTrabajo(QRegularExpression::anchoredPattern(trabajo.pattern()),
                                       trabajo.patternOptions());
    int barridos = 0;
    const QDir dir(carpeta);
    for (const QString &nombre :
         dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!esNombreTemporal(nombre) &&
            (trabajo.pattern().isEmpty() || !deTrabajo.match(nombre).hasMatch()))
            continue;
        if (esArchivoComun(dir.filePath(nombre)) &&
            ::unlink(QFile::encodeName(dir.filePath(nombre)).constData()) == 0)
            ++barridos;
    }
    ::close(fd);
    return barridos;
}

EscrituraArchivo::EscrituraArchivo(const QString &ruta, bool privado)
    : m_ruta(ruta), m_privado(privado)
{
}

EscrituraArchivo::~EscrituraArchivo()
{
    cancelar();
}

bool EscrituraArchivo::fallar(const QString &motivo)
{
    // The first failure is the one that says why. A path too long to be read
    // in a message is named by its start and its end.
    constexpr int kLargoNombrado = 160;
    const QString ruta =
        m_ruta.size() <= kLargoNombrado
            ? m_ruta
            : m_ruta.left(kLargoNombrado - 40) + QStringLiteral("…") + m_ruta.right(39);
    if (m_error.isEmpty())
        m_error = QString("No se pudo escribir el archivo %1: %2").arg(ruta, motivo);
    cancelar();
    return false;
}

QString EscrituraArchivo::motivoEscritura() const
{
    // A write the disk cut short leaves Qt with no reason ("Unknown error"):
    // one byte more, into the temporary that is dropped anyway, fails with
    // the system's own (no room, the file-size limit, ...).
    const int fd = m_archivo->handle();
    if (fd >= 0 && ::write(fd, "", 1) < 0) {
        const int numero = errno;
        return QString::fromLocal8Bit(std::strerror(numero));
    }
    return m_archivo->errorString();
}

bool EscrituraArchivo::abrir()
{
    cancelar();
    m_error.clear();
    m_destino = destinoDe(m_ruta);
    const QFileInfo info(m_destino);
    // A path the system cannot take is refused before anything is written,
    // saying which part of it is too long.
    const NombreArchivo::LargoRuta largo = NombreArchivo::medirRuta(m_destino);
    if (largo.parte != NombreArchivo::LargoRuta::Cabe)
        return fallar(largo.motivo());
    const QByteArray destino = QFile::encodeName(m_destino);
    struct stat antes = {};
    const bool existe = ::stat(destino.constData(), &antes) == 0;
    if (existe && S_ISDIR(antes.st_mode))
        return fallar(textoErrno(EISDIR));
    // A file the user made read-only stays as it is.
    if (existe && ::access(destino.constData(), W_OK) != 0)
        return fallar(textoErrno(errno));
    // Its temporary is no leftover while it is written.
    m_enCarpeta = std::make_unique<EscrituraEnCarpeta>(info.absolutePath());
    // Private from its first byte while it may replace a private file.
    const mode_t inicial = m_privado || existe ? 0600 : 0666;
    const QByteArray carpeta = QFile::encodeName(info.absolutePath());
    // Without a name while it is written, where the system allows it: a
    // kill then leaves nothing behind, and the name with the mark lives only
    // from the moment before it replaces the file.
    int fd = ::open(carpeta.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, inicial);
    m_sinNombre = fd >= 0;
    int numero = errno;
    for (int intento = 0; fd < 0 && intento < 100; ++intento) {
        m_temporal =
            info.absolutePath() + QLatin1Char('/') + nombreTemporal(info.fileName(), colaAzar());
        fd = ::open(QFile::encodeName(m_temporal).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, inicial);
        numero = errno;
        if (fd < 0 && numero != EEXIST)
            break;
    }
    if (fd < 0) {
        m_temporal.clear();
        return fallar(textoErrno(numero));
    }
    m_archivo = std::make_unique<QFile>();
    if (!m_archivo->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fallar(m_archivo->errorString());
    }
    // The file keeps the owner and group it had, and its mode unless it is
    // private: a file a group shares (0660) stays readable to the group's
    // other accounts.
    if (existe && !conservarDueno(fd, antes))
        return fallar(
            QString("no se le pudo dejar el grupo que tenía (%1)").arg(textoErrno(errno)));
    if (!m_privado && existe && ::fchmod(fd, antes.st_mode & 0777) != 0)
        return fallar(textoErrno(errno));
    return true;
}

QIODevice *EscrituraArchivo::dispositivo()
{
    return m_archivo.get();
}

bool EscrituraArchivo::escribir(const QByteArray &bytes)
{
    if (!m_archivo)
        return fallar(QString("no está abierto"));
    if (m_archivo->write(bytes) != bytes.size())
        return fallar(motivoEscritura());
    return true;
}

bool EscrituraArchivo::copiar(const QString &origen, qint64 limite, Lectura::Enlace enlace)
{
    // The source is refused in its own words, which name it.
    const auto rechazarOrigen = [this](const QString &motivo) {
        if (m_error.isEmpty())
            m_error = motivo;
        cancelar();
        return false;
    };
    QFile fuente;
    QString motivo;
    if (!Lectura::abrir(fuente, origen, limite, enlace, &motivo))
        return rechazarOrigen(motivo);
    const qint64 tamano = fuente.size();
    if (tamano == 0)
        return rechazarOrigen(textoVacio(origen));
    qint64 copiados = 0;
    while (copiados <= tamano) {
        const QByteArray bloque = fuente.read(1 << 20);
        if (bloque.isEmpty()) {
            if (fuente.error() != QFileDevice::NoError)
                return fallar(QString("no se pudo leer %1: %2").arg(origen, fuente.errorString()));
            break;
        }
        copiados += bloque.size();
        if (copiados <= tamano && !escribir(bloque))
            return false;
    }
    if (copiados != tamano)
        return rechazarOrigen(
            QString("El archivo %1 cambió mientras se copiaba; intente de nuevo.").arg(origen));
    return true;
}

bool EscrituraArchivo::rechazar(const QString &motivo)
{
    if (m_archivo && m_archivo->error() != QFileDevice::NoError)
        return fallar(motivoEscritura());
    return fallar(motivo);
}

bool EscrituraArchivo::asegurar()
{
    if (!m_archivo)
        return fallar(QString("no está abierto"));
    // What is still in the buffer is written here, where its failure is seen.
    const bool vaciado = m_archivo->flush();
    if (!vaciado || m_archivo->error() != QFileDevice::NoError)
        return fallar(motivoEscritura());
    if (::fsync(m_archivo->handle()) != 0)
        return fallar(textoErrno(errno));
    return true;
}

bool EscrituraArchivo::confirmar()
{
    if (!asegurar())
        return false;
    // The unnamed temporary takes its marked name now.
    if (m_sinNombre) {
        const QByteArray propio = "/proc/self/fd/" + QByteArray::number(m_archivo->handle());
        const QFileInfo info(m_destino);
        int numero = EEXIST;
        for (int intento = 0; numero == EEXIST && intento < 100; ++intento) {
            m_temporal = info.absolutePath() + QLatin1Char('/') +
                         nombreTemporal(info.fileName(), colaAzar());
            numero = ::linkat(AT_FDCWD, propio.constData(), AT_FDCWD,
                              QFile::encodeName(m_temporal).constData(), AT_SYMLINK_FOLLOW) == 0
                         ? 0
                         : errno;
        }
        if (numero != 0) {
            m_temporal.clear();
            return fallar(textoErrno(numero));
        }
        m_sinNombre = false;
    }
    m_archivo->close();
    m_archivo.reset();
    // The one step that replaces the old file.
    if (std::rename(QFile::encodeName(m_temporal).constData(),
                    QFile::encodeName(m_destino).constData()) != 0)
        return fallar(textoErrno(errno));
    m_temporal.clear();
    m_enCarpeta.reset();
    return true;
}

void EscrituraArchivo::cancelar()
{
    m_sinNombre = false;
    if (m_archivo) {
        m_archivo->close();
        m_archivo.reset();
    }
    if (!m_temporal.isEmpty()) {
        ::unlink(QFile::encodeName(m_temporal).constData());
        m_temporal.clear();
    }
    m_enCarpeta.reset();
}

QString comprobarOrigenCopia(const QString &origen, qint64 limite, Lectura::Enlace enlace)
{
    QFile fuente;
    QString motivo;
    if (!Lectura::abrir(fuente, origen, limite, enlace, &motivo))
        return motivo;
    return fuente.size() == 0 ? textoVacio(origen) : QString();
}

bool escribirArchivo(const QString &ruta, const QByteArray &bytes, bool privado, QString *error)
{
    EscrituraArchivo archivo(ruta, privado);
    const bool ok = archivo.abrir() && archivo.escribir(bytes) && archivo.confirmar();
    if (!ok && error)
        *error = archivo.error();
    return ok;
}

bool copiarArchivo(const QString &origen, const QString &destino, bool privado, qint64 limite,
                   Lectura::Enlace enlace, QString *error)
{
    EscrituraArchivo archivo(destino, privado);
    const bool ok =
        archivo.abrir() && archivo.copiar(origen, limite, enlace) && archivo.confirmar();
    if (!ok && error)
        *error = archivo.error();
    return ok;
}

bool renombrarArchivo(const QString &origen, const QString &destino, QString *error)
{
    if (std::rename(QFile::encodeName(origen).constData(),
                    QFile::encodeName(destino).constData()) == 0)
        return true;
    const int numero = errno;
    if (error)
        *error = QString("No se pudo cambiar el nombre de %1 a %2: %3")
                     .arg(origen, destino, QString::fromLocal8Bit(std::strerror(numero)));
    return false;
}

} // namespace data
