#include "data/ArchivosRecuperacion.h"

#include "data/Carpetas.h"
#include "data/EscrituraArchivo.h"
#include "data/LecturaArchivo.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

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

// A picture's number and extension as the writer names it, after "-IMGS-":
// nn (two digits at least, no other leading zero), then "-k" when written anew.
const QString kNumeroImagen =
    QStringLiteral(R"((0[1-9]|[1-9]\d{1,8})(-[1-9]\d{0,8})?\.zuvkxdrimg)");

// The part of a picture's name after "<base>-IMGS-", whole ("$" would also
// match before a line break that ends a name).
const QRegularExpression &restoImagen()
{
    static const QRegularExpression r(
        QRegularExpression::anchoredPattern(kNumeroImagen + QStringLiteral("(tmp|nuevo)?")));
    return r;
}

} // namespace

NombreRecuperacion clasificar(const QString &nombre)
{
    NombreRecuperacion r;
    // The automatic extension first: it begins with the pending one.
    for (const auto &[extension, clase] :
         {std::pair{kAutomatico, Clase::Automatica}, std::pair{kPendiente, Clase::Pendiente}}) {
        const QLatin1String e(extension);
        if (nombre.size() > e.size() && nombre.endsWith(e, Qt::CaseInsensitive)) {
            r.clase = clase;
            r.base = nombre.chopped(e.size());
            return r;
        }
    }
    const QLatin1String bloqueo(kBloqueo);
    if (nombre.size() > bloqueo.size() && nombre.endsWith(bloqueo)) {
        r.clase = Clase::Bloqueo;
        r.base = nombre.chopped(bloqueo.size());
        return r;
    }
    // The last mark: a base may hold the mark itself.
    const QLatin1String marca(kMarcaImagenes);
    const qsizetype i = nombre.lastIndexOf(marca);
    if (i <= 0)
        return r;
    const QRegularExpressionMatch m = restoImagen().match(nombre.mid(i + marca.size()));
    if (m.hasMatch()) {
        r.clase = m.captured(3).isEmpty() ? Clase::Imagen : Clase::Trabajo;
        r.base = nombre.left(i);
    }
    return r;
}

bool esImagenPropia(const QString &nombre, const QString &base, bool trabajo)
{
    const NombreRecuperacion c = clasificar(nombre);
    return (c.clase == Clase::Imagen || (trabajo && c.clase == Clase::Trabajo)) &&
           (base.isEmpty() || c.base == base);
}

namespace
{

// Every name of the folder: folders, links that lead nowhere, pipes and
// devices included.
QStringList nombresCarpeta(const QString &carpeta)
{
    return carpeta.isEmpty() ? QStringList()
                             : QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot,
                                                       QDir::Name);
}

} // namespace

QStringList textosDe(const QString &carpeta, const QString &base)
{
    QStringList textos;
    for (const QString &nombre : nombresCarpeta(carpeta)) {
        const NombreRecuperacion c = clasificar(nombre);
        if (c.esTexto() && c.base == base)
            textos << nombre;
    }
    return textos;
}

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
    // Each reader bounds what it reads itself (five header lines, a copy of some MB).
    return Lectura::abrir(archivo, ruta, Lectura::kSinLimite, Lectura::Enlace::Rechazar, error);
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

QFileInfoList archivos(const QString &carpeta, Clase clase)
{
    QFileInfoList lista;
    if (carpeta.isEmpty())
        return lista;
    const QFileInfoList todos = QDir(carpeta).entryInfoList(
        QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : todos)
        if (clasificar(info.fileName()).clase == clase && noComun(info.filePath()).isEmpty())
            lista << info;
    return lista;
}

QStringList pendientesDe(const QString &carpeta, const QString &usuario, QStringList *ilegibles)
{
    QStringList encontrados;
    for (const QFileInfo &info : archivos(carpeta, Clase::Pendiente)) {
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
    // A picture stays while any text file of its base is there, whatever
    // the letter case of its extension.
    QSet<QString> conTexto;
    for (const QString &nombre : nombresCarpeta(carpeta))
        if (const NombreRecuperacion c = clasificar(nombre); c.esTexto())
            conTexto.insert(c.base);
    const QDir dir(carpeta);
    int barridas = 0;
    const QFileInfoList todos =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : todos) {
        const NombreRecuperacion c = clasificar(info.fileName());
        if (!c.esImagen() || conTexto.contains(c.base) || !esArchivoComun(info.filePath()) ||
            info.lastModified() >= antesDe)
            continue;
        if (QFile::remove(info.filePath()))
            ++barridas;
    }
    return barridas;
}

int barrerTemporales(const QString &carpeta)
{
    // The writer's own working names, beside the checked writer's temporaries.
    static const QRegularExpression trabajo(QStringLiteral(".+") + QLatin1String(kMarcaImagenes) +
                                            kNumeroImagen + QStringLiteral("(tmp|nuevo)"));
    return data::barrerTemporales(carpeta, trabajo);
}

namespace
{

// A text file's copy as quitarCopiasRepetidas compares it.
struct CopiaLeida {
    QString ruta;
    QString base;
    QDateTime escrita;
    QString cuerpo;       // the lines up to the first empty body line
    QStringList imagenes; // the picture files its lines name, in order
};

bool leerCopia(const QFileInfo &info, CopiaLeida *copia)
{
    // What a take-up leaves is an entry's copy, a few kilobytes; a larger
    // file is left as it is rather than read whole at every start.
    constexpr qint64 kTamanoCopia = 8 * 1024 * 1024;
    QFile f;
    if (!abrirComun(f, info.filePath(), nullptr) || f.size() > kTamanoCopia)
        return false;
    const QStringList lineas = Texto::lineas(Texto::decodificar(f.readAll()));
    const QString nombre = info.fileName();
    copia->ruta = info.filePath();
    copia->base = clasificar(nombre).base;
    copia->escrita = info.lastModified();
    const QChar separador(0xB6);
    const QString marca = copia->base + QLatin1String(kMarcaImagenes);
    for (int i = 0; i < lineas.size(); ++i) {
        QString linea = lineas.at(i);
        if (i >= 5 && linea.isEmpty())
            break;
        const int z = linea.lastIndexOf(separador);
        const int y = z > 0 ? linea.lastIndexOf(separador, z - 1) : -1;
        if (i >= 5 && linea.startsWith(QLatin1String("[IMG]")) && y >= 0 &&
            linea.mid(y + 1).startsWith(marca)) {
            const QString parte = linea.mid(y + 1, z - y - 1);
            copia->imagenes << info.dir().filePath(parte + kImagen);
            // Compared without its base, and without the mark of a picture
            // written anew: two copies may keep one picture under two names.
            QString propia = parte.mid(copia->base.size());
            static const QRegularExpression reescrita(QStringLiteral(R"(^(-IMGS-\d+)-\d+$)"));
            propia.replace(reescrita, QStringLiteral("\\1"));
            linea = linea.left(y + 1) + propia + linea.mid(z);
        }
        copia->cuerpo += linea + QLatin1Char('\n');
    }
    return true;
}

// Whether `base` has both a pending and an automatic copy, regular files.
bool ambasCopias(const QString &carpeta, const QString &base)
{
    bool pendiente = false;
    bool automatica = false;
    for (const QString &nombre : textosDe(carpeta, base)) {
        if (!esArchivoComun(carpeta + nombre))
            continue;
        (clasificar(nombre).clase == Clase::Pendiente ? pendiente : automatica) = true;
    }
    return pendiente && automatica;
}

bool mismosBytes(const QString &a, const QString &b)
{
    QFile fa, fb;
    if (!abrirComun(fa, a, nullptr) || !abrirComun(fb, b, nullptr) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd())
        if (fa.read(1 << 20) != fb.read(1 << 20))
            return false;
    return true;
}

bool mismaCopia(const CopiaLeida &a, const CopiaLeida &b)
{
    if (a.cuerpo != b.cuerpo || a.imagenes.size() != b.imagenes.size())
        return false;
    for (int i = 0; i < a.imagenes.size(); ++i)
        if (a.imagenes.at(i) != b.imagenes.at(i) &&
            !mismosBytes(a.imagenes.at(i), b.imagenes.at(i)))
            return false;
    return true;
}

} // namespace

int quitarCopiasRepetidas(const QString &carpeta, const QString &usuario)
{
    // Only files of one header can hold one copy: the others are not read.
    QHash<QString, QFileInfoList> porCabecera;
    for (const Clase clase : {Clase::Pendiente, Clase::Automatica})
        for (const QFileInfo &info : archivos(carpeta, clase)) {
            CabeceraRecuperacion c;
            if (leerCabecera(info.filePath(), c) && c.autor == usuario)
                porCabecera[QStringList{c.estructura, c.titulo, c.noHistoria, c.paciente, c.autor}
                                .join(QLatin1Char('\n'))]
                    << info;
        }
    int quitadas = 0;
    for (const QFileInfoList &grupo : std::as_const(porCabecera)) {
        if (grupo.size() < 2)
            continue;
        // Newest first: each copy is compared with the newer ones still there.
        QFileInfoList orden = grupo;
        std::sort(orden.begin(), orden.end(), [](const QFileInfo &a, const QFileInfo &b) {
            return a.lastModified() > b.lastModified();
        });
        const auto baseDe = [](const QFileInfo &info) { return clasificar(info.fileName()).base; };
        // A file is read only for a pair the names and times leave possible:
        // a folder of large copies under one header is not read whole.
        QVector<CopiaLeida> leidas(orden.size());
        QVector<int> lectura(orden.size(), 0); // 0 not read, 1 read, -1 unreadable
        const auto copia = [&](int i) -> const CopiaLeida * {
            if (lectura.at(i) == 0)
                lectura[i] = leerCopia(orden.at(i), &leidas[i]) ? 1 : -1;
            return lectura.at(i) == 1 ? &leidas.at(i) : nullptr;
        };
        QVector<bool> quitada(orden.size(), false);
        for (int vieja = 1; vieja < orden.size(); ++vieja) {
            const QString baseVieja = baseDe(orden.at(vieja));
            if (!ambasCopias(carpeta, baseVieja))
                continue;
            for (int nueva = 0; nueva < vieja && !quitada.at(vieja); ++nueva) {
                // Only what that take-up leaves: the file it took still
                // beside the other copy of its base, and the window's own
                // automatic copy under a base of its own.
                if (quitada.at(nueva) || baseDe(orden.at(nueva)) == baseVieja ||
                    clasificar(orden.at(nueva).fileName()).clase != Clase::Automatica ||
                    !(orden.at(nueva).lastModified() > orden.at(vieja).lastModified()))
                    continue;
                const CopiaLeida *a = copia(nueva);
                const CopiaLeida *b = a ? copia(vieja) : nullptr;
                if (b && mismaCopia(*a, *b) && QFile::remove(b->ruta)) {
                    quitada[vieja] = true;
                    ++quitadas;
                }
            }
        }
        for (int i = 0; i < orden.size(); ++i) {
            const QString base = baseDe(orden.at(i));
            // The pictures go with the last text file of their base.
            if (!quitada.at(i) || !textosDe(carpeta, base).isEmpty())
                continue;
            for (const QString &nombre : QDir(carpeta).entryList(QDir::Files | QDir::Hidden))
                if (esImagenPropia(nombre, base, true) && esArchivoComun(carpeta + nombre))
                    QFile::remove(carpeta + nombre);
        }
    }
    return quitadas;
}

std::unique_ptr<QLockFile> bloquear(const QString &carpeta, const QString &base, qint64 *otro)
{
    *otro = 0;
    if (carpeta.isEmpty() || base.isEmpty())
        return nullptr;
    // A lock is stale once its program is gone; until then the system's own
    // lock on the file keeps any other program from removing it.
    auto bloqueo = std::make_unique<QLockFile>(carpeta + base + kBloqueo);
    if (bloqueo->tryLock(0))
        return bloqueo;
    // Only a regular file is a lock a program holds: a folder or a link
    // under its name is none, and holds the copies of no one.
    if (bloqueo->error() == QLockFile::LockFailedError &&
        noComun(carpeta + base + kBloqueo).isEmpty()) {
        qint64 pid = 0;
        QString maquina, programa;
        *otro = bloqueo->getLockInfo(&pid, &maquina, &programa) && pid > 0 ? pid : -1;
    }
    return nullptr;
}

int barrerBloqueos(const QString &carpeta)
{
    int barridos = 0;
    for (const QString &nombre : nombresCarpeta(carpeta)) {
        if (clasificar(nombre).clase != Clase::Bloqueo || !esArchivoComun(carpeta + nombre))
            continue;
        // Taken only from a program that is gone, and let go at once.
        QLockFile bloqueo(carpeta + nombre);
        if (bloqueo.tryLock(0)) {
            bloqueo.unlock();
            ++barridos;
        }
    }
    return barridos;
}

IdentidadArchivo identidad(const QString &ruta)
{
    struct stat d = {};
    if (::lstat(QFile::encodeName(ruta).constData(), &d) != 0 || !S_ISREG(d.st_mode))
        return {};
    const auto nanos = [](const timespec &t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return {quint64(d.st_dev), quint64(d.st_ino), qint64(d.st_size), nanos(d.st_mtim),
            nanos(d.st_ctim)};
}

void recargarPendientes()
{
    Sesion &s = sesion();
    s.ZUVGLvPendientesPacientes = pendientesDe(carpeta(), s.ZUVGLvUsuarioNombre);
}

} // namespace Recuperacion

} // namespace data
