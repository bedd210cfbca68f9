#include "data/EscrituraArchivo.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>

#include <cerrno>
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

// What a save file's temporary beside `nombre` is called: the name, a dot
// and six letters (the unnamed temporary of Linux gets this name only for
// the moment before it replaces the file).
const QRegularExpression &temporalDeGuardado()
{
    static const QRegularExpression r(QStringLiteral(R"(^(.+)\.[A-Za-z0-9]{6}$)"));
    return r;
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

int barrerTemporales(const QString &carpeta, const QRegularExpression &propios,
                     const QRegularExpression &trabajo)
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
    // Whole names only. Anchored, so that an alternative matching a part of
    // a name (".zuvkxdrimg" of ".zuvkxdrimgnuevo") does not hide one that
    // matches all of it; an empty pattern matches no name.
    const auto entero = [](const QRegularExpression &r) {
        return QRegularExpression(QRegularExpression::anchoredPattern(r.pattern()),
                                  r.patternOptions());
    };
    const QRegularExpression propio = entero(propios);
    const QRegularExpression deTrabajo = entero(trabajo);
    int barridos = 0;
    const QDir dir(carpeta);
    for (const QString &nombre :
         dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch temporal = temporalDeGuardado().match(nombre);
        if (!(temporal.hasMatch() && propio.match(temporal.captured(1)).hasMatch()) &&
            !deTrabajo.match(nombre).hasMatch())
            continue;
        struct stat datos = {};
        const QByteArray ruta = QFile::encodeName(dir.filePath(nombre));
        if (::lstat(ruta.constData(), &datos) == 0 && S_ISREG(datos.st_mode) &&
            ::unlink(ruta.constData()) == 0)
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
    // The first failure is the one that says why.
    if (m_error.isEmpty())
        m_error = QString("No se pudo escribir el archivo %1: %2").arg(m_ruta, motivo);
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
    // Its temporary is no leftover while it is written.
    m_enCarpeta = std::make_unique<EscrituraEnCarpeta>(QFileInfo(m_ruta).absolutePath());
    m_archivo = std::make_unique<QSaveFile>(m_ruta);
    if (!m_archivo->open(QIODevice::WriteOnly))
        return fallar(m_archivo->errorString());
    // The temporary takes the old file's mode; a private file is private
    // from its first byte.
    if (m_privado && !m_archivo->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fallar(m_archivo->errorString());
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
    if (::fsync(m_archivo->handle()) != 0) {
        const int numero = errno;
        return fallar(QString::fromLocal8Bit(std::strerror(numero)));
    }
    return true;
}

bool EscrituraArchivo::confirmar()
{
    if (!asegurar())
        return false;
    if (!m_archivo->commit()) {
        const QString motivo = m_archivo->errorString();
        m_archivo.reset();
        return fallar(motivo);
    }
    m_archivo.reset();
    m_enCarpeta.reset();
    return true;
}

void EscrituraArchivo::cancelar()
{
    if (m_archivo) {
        m_archivo->cancelWriting();
        m_archivo.reset(); // the temporary goes with it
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
