/*
 * Holds the rules for file names and types and the steps that put a copy in the folder. rutaDentro
 * turns a name into a path, or into nothing when nombrePermitido refuses it or it leads outside.
 * copiarNuevo copies a document in one go and refuses a destination already there, while
 * CopiaPendiente splits the work: preparar writes a temporary file and colocar puts it in place,
 * so a caller can do other work in between.
 */
#include "patients/ArchivosPaciente.h"

#include "core/LecturaImagen.h"
#include "data/EscrituraArchivo.h"
#include "data/TextoArchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/stat.h>

namespace patients::archivos
{

namespace
{

// Entries are lower case without the dot, because tipoAdjuntable lowers the extension before it
// looks here; textoTiposAdjuntables spells out the same list and has to change with it.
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
    // The added slash keeps "/x/Archivo2/a.pdf" from passing as inside "/x/Archivo", and refuses
    // the name ".", which resolves to the folder itself.
    if (resuelta.isEmpty() || !resuelta.startsWith(raiz + QLatin1Char('/')))
        return QString();
    return ruta;
}

// Only the text after the last dot counts: "informe.PDF" passes, "informe.pdf.exe" and "informe"
// do not. The content is not read.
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

// If codificar leaves 123 as it is, day 05, month 03, year 24 at 14:07:09 and "rx.pdf" give
// "123DA050324140709 - rx.pdf". The same source name twice within one second gives the same
// result, and copiarNuevo refuses the second copy.
QString nombreAdjunto(const QString &noHistoria, const QDateTime &momento,
                      const QString &nombreOrigen)
{
    return data::NombreArchivo::codificar(noHistoria) + QStringLiteral("DA") +
           momento.toString(QStringLiteral("ddMMyyHHmmss")) + QStringLiteral(" - ") + nombreOrigen;
}

bool esImagen(const QString &ruta, QString *error)
{
    // Read as the report that prints it reads it.
    const core::LecturaImagen leida = core::leerImagen(ruta, data::Lectura::Enlace::Compartida);
    if (leida.imagen.isNull() && error)
        *error = core::motivoImagen(leida, ruta);
    return !leida.imagen.isNull();
}

// Defined here because the header only declares EscrituraArchivo, and unique_ptr needs the full
// type to destroy it.
CopiaPendiente::CopiaPendiente() = default;
CopiaPendiente::~CopiaPendiente() = default; // an unplaced copy is dropped

bool CopiaPendiente::preparar(const QString &origen, const QString &destino,
                              data::Lectura::Enlace enlace)
{
    m_copia = std::make_unique<data::EscrituraArchivo>(destino);
    return asegurar(m_copia->abrir() && m_copia->copiar(origen, data::Lectura::kImagen, enlace));
}

bool CopiaPendiente::preparar(const QByteArray &datos, const QString &destino)
{
    // Replaces an earlier pending copy even when datos turns out empty, so colocar cannot place
    // the old picture by mistake.
    m_copia = std::make_unique<data::EscrituraArchivo>(destino);
    if (datos.isEmpty()) {
        m_error = QString("No hay una imagen para escribir en %1").arg(destino);
        m_copia.reset();
        return false;
    }
    return asegurar(m_copia->abrir() && m_copia->escribir(datos));
}

bool CopiaPendiente::asegurar(bool escrita)
{
    // Whole on the disk now, so a full disk is known before the row is touched.
    if (escrita && m_copia->asegurar())
        return true;
    // Read before reset(), which destroys the object that holds the text.
    m_error = m_copia->error();
    m_copia.reset();
    return false;
}

bool CopiaPendiente::colocar()
{
    if (!m_copia)
        return false;
    // rename(2) replaces the old file in one step, so a reader sees the old
    // photo or the new one, never half of it.
    const bool ok = m_copia->confirmar();
    if (ok)
        QFile::setPermissions(m_copia->ruta(), kPermisosCopia);
    else
        m_error = m_copia->error();
    // Dropped on failure too, so another try has to start again from preparar.
    m_copia.reset();
    return ok;
}

bool copiarNuevo(const QString &origen, const QString &destino, data::Lectura::Enlace enlace,
                 QString *error)
{
    // exists() follows a link and is false for a broken one, so isSymLink() is asked as well.
    if (QFileInfo::exists(destino) || QFileInfo(destino).isSymLink()) {
        if (error)
            *error = QStringLiteral("El archivo ya existe");
        return false;
    }
    data::EscrituraArchivo copia(destino);
    if (copia.abrir() && copia.copiar(origen, data::Lectura::kAdjunto, enlace) &&
        copia.confirmar()) {
        QFile::setPermissions(destino, kPermisosCopia);
        return true;
    }
    if (error)
        *error = copia.error();
    return false;
}

bool prepararParaAbrir(const QString &ruta, bool escribible, QString *error)
{
    QFile f;
    if (!data::Lectura::abrir(f, ruta, data::Lectura::kSinLimite, data::Lectura::Enlace::Compartida,
                              error))
        return false;
    // By the open descriptor: what was checked is what changes.
    struct stat st = {};
    if (::fstat(f.handle(), &st) == 0) {
        // 0755 becomes 0644 here; the next line leaves that as it is when escribible, or makes it
        // 0444. The 0777 mask also drops the set-user and set-group bits.
        mode_t modo = st.st_mode & 0777 & ~mode_t(S_IXUSR | S_IXGRP | S_IXOTH);
        modo = escribible ? (modo | S_IWUSR) : (modo & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH));
        // Only the file's owner or a privileged process may do this, so for another user's file
        // the call ends in the error below.
        if (::fchmod(f.handle(), modo) == 0)
            return true;
    }
    if (error)
        *error = QString("No se pudieron cambiar los permisos del archivo %1: %2")
                     .arg(ruta, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

} // namespace patients::archivos
