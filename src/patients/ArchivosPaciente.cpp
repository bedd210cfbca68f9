#include "patients/ArchivosPaciente.h"

#include "data/TextoArchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace patients::archivos
{

namespace
{

const QStringList &tipos()
{
    static const QStringList t = {"xls", "xlsx", "doc", "docx", "pdf", "jpg", "jpeg", "png", "bmp"};
    return t;
}

// Readable by everyone, writable by the owner, executable by nobody.
constexpr QFile::Permissions kPermisosCopia = QFile::ReadOwner | QFile::WriteOwner |
                                              QFile::ReadUser | QFile::WriteUser |
                                              QFile::ReadGroup | QFile::ReadOther;

} // namespace

bool nombrePermitido(const QString &nombre)
{
    if (nombre.trimmed().isEmpty() || nombre.contains(QLatin1String("..")))
        return false;
    for (const QChar c : nombre)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString rutaDentro(const QString &carpeta, const QString &nombre)
{
    if (carpeta.isEmpty() || !nombrePermitido(nombre))
        return QString();
    const QString raiz = QFileInfo(carpeta).canonicalFilePath();
    if (raiz.isEmpty())
        return QString();
    const QString ruta = carpeta + nombre;
    const QFileInfo info(ruta);
    // An existing entry (a symbolic link included) must resolve inside the folder.
    const QString resuelta =
        info.exists() || info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath();
    if (resuelta.isEmpty() || !resuelta.startsWith(raiz + QLatin1Char('/')))
        return QString();
    return ruta;
}

bool tipoAdjuntable(const QString &nombreArchivo)
{
    const int punto = nombreArchivo.lastIndexOf(QLatin1Char('.'));
    if (punto < 0)
        return false;
    return tipos().contains(nombreArchivo.mid(punto + 1).toLower());
}

QString textoTiposAdjuntables()
{
    return QStringLiteral(
        "Solo se pueden adjuntar documentos xls, xlsx, doc, docx, pdf, jpg, jpeg, png o bmp");
}

QString extension(const QString &nombreOrigen)
{
    const int punto = nombreOrigen.lastIndexOf(QLatin1Char('.'));
    return punto < 0 ? QString() : nombreOrigen.mid(punto);
}

QString nombreVisible(const QString &nombreOrigen)
{
    return nombreOrigen.left(nombreOrigen.size() - extension(nombreOrigen).size()).left(30);
}

QString nombreAdjunto(const QString &noHistoria, const QDateTime &momento,
                      const QString &nombreOrigen)
{
    return data::NombreArchivo::codificar(noHistoria) + QStringLiteral("DA") +
           momento.toString(QStringLiteral("ddMMyyHHmmss")) + QStringLiteral(" - ") + nombreOrigen;
}

bool esImagen(const QString &ruta)
{
    QImageReader lector(ruta);
    lector.setDecideFormatFromContent(true);
    return lector.canRead();
}

CopiaPendiente::~CopiaPendiente()
{
    if (!m_temporal.isEmpty())
        QFile::remove(m_temporal);
}

bool CopiaPendiente::preparar(const QString &origen, const QString &destino)
{
    m_destino = destino;
    const QString temporal = destino + QStringLiteral("tmp");
    QFile::remove(temporal);
    QFile fuente(origen);
    if (!fuente.copy(temporal)) {
        m_error = fuente.errorString();
        return false;
    }
    m_temporal = temporal;
    QFile::setPermissions(m_temporal, kPermisosCopia);
    return true;
}

bool CopiaPendiente::colocar()
{
    if (m_temporal.isEmpty())
        return false;
    // rename(2) replaces the old file in one step, so a reader sees the old
    // photo or the new one, never half of it.
    if (std::rename(QFile::encodeName(m_temporal).constData(),
                    QFile::encodeName(m_destino).constData()) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_temporal.clear();
    return true;
}

bool copiarNuevo(const QString &origen, const QString &destino, QString *error)
{
    QFile fuente(origen);
    if (QFileInfo::exists(destino) || QFileInfo(destino).isSymLink() || !fuente.copy(destino)) {
        if (error)
            *error = QFileInfo::exists(destino) ? QStringLiteral("El archivo ya existe")
                                                : fuente.errorString();
        return false;
    }
    QFile::setPermissions(destino, kPermisosCopia);
    return true;
}

} // namespace patients::archivos
