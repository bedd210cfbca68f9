#include "data/EscrituraArchivo.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace data
{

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

bool EscrituraArchivo::abrir()
{
    cancelar();
    m_error.clear();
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
        return fallar(m_archivo->errorString());
    return true;
}

bool EscrituraArchivo::confirmar()
{
    if (!m_archivo)
        return fallar(QString("no está abierto"));
    // What is still in the buffer is written here, where its failure is seen.
    const bool vaciado = m_archivo->flush();
    if (!vaciado || m_archivo->error() != QFileDevice::NoError)
        return fallar(m_archivo->errorString());
    if (::fsync(m_archivo->handle()) != 0)
        return fallar(QString::fromLocal8Bit(std::strerror(errno)));
    if (!m_archivo->commit()) {
        const QString motivo = m_archivo->errorString();
        m_archivo.reset();
        return fallar(motivo);
    }
    m_archivo.reset();
    return true;
}

void EscrituraArchivo::cancelar()
{
    if (!m_archivo)
        return;
    m_archivo->cancelWriting();
    m_archivo.reset(); // the temporary goes with it
}

bool escribirArchivo(const QString &ruta, const QByteArray &bytes, bool privado, QString *error)
{
    EscrituraArchivo archivo(ruta, privado);
    const bool ok = archivo.abrir() && archivo.escribir(bytes) && archivo.confirmar();
    if (!ok && error)
        *error = archivo.error();
    return ok;
}

} // namespace data
