#include "data/ArchivosRecuperacion.h"

#include "data/Carpetas.h"
#include "data/EntradasRecuperacion.h"
#include "data/EscrituraArchivo.h"
#include "data/LecturaArchivo.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>

#include <algorithm>
#include <functional>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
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
    QFile f;
    QString motivo;
    if (!abrirComun(f, ruta, &motivo)) {
        if (error)
            *error = motivo;
        return false;
    }
    return leerCabecera(f, ruta, cabecera, error);
}

bool leerCabecera(QFile &f, const QString &ruta, CabeceraRecuperacion &cabecera, QString *error)
{
    const auto fallar = [error](const QString &motivo) {
        if (error)
            *error = motivo;
        return false;
    };
    QStringList lineas;
    bool utf8 = false;
    // One buffer for the five lines, not one of the bound's size for each:
    // a folder of thousands of copies is read at every start.
    QByteArray espacio(kLargoLineaCabecera + 1, Qt::Uninitialized);
    while (lineas.size() < 5 && !f.atEnd()) {
        const qint64 leidos = f.readLine(espacio.data(), espacio.size());
        if (leidos < 0)
            break;
        QByteArray linea(espacio.constData(), qsizetype(leidos));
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

namespace
{

QFileInfoList archivosDe(const QString &carpeta, const std::function<bool(Clase)> &tomar)
{
    QFileInfoList lista;
    if (carpeta.isEmpty())
        return lista;
    const QFileInfoList todos = QDir(carpeta).entryInfoList(
        QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : todos)
        if (tomar(clasificar(info.fileName()).clase) && noComun(info.filePath()).isEmpty())
            lista << info;
    return lista;
}

} // namespace

QFileInfoList archivos(const QString &carpeta, Clase clase)
{
    return archivosDe(carpeta, [clase](Clase c) { return c == clase; });
}

QFileInfoList archivosDeTexto(const QString &carpeta)
{
    return archivosDe(carpeta,
                      [](Clase c) { return c == Clase::Pendiente || c == Clase::Automatica; });
}

QStringList pendientesDe(const QString &carpeta, const QString &usuario, QStringList *ilegibles)
{
    const EntradasUsuario entradas = entradasDe(carpeta, usuario);
    if (ilegibles)
        for (const CopiaIlegible &c : entradas.ilegibles)
            if (c.clase == Clase::Pendiente)
                *ilegibles << c.info.fileName();
    QStringList encontrados;
    for (const CopiaEntrada &c : entradas.copias)
        if (c.pendiente())
            encontrados << c.cabecera.noHistoria;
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

// What two copies must hold alike to be one copy: their bodies, and the
// bytes of each picture they name (a picture that cannot be read counts by
// its name). Equal digests are equal copies.
QByteArray huellaCopia(const CopiaLeida &c, QHash<QString, QByteArray> *imagenes)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(c.cuerpo.toUtf8());
    for (const QString &ruta : c.imagenes) {
        auto it = imagenes->constFind(ruta);
        if (it == imagenes->cend()) {
            QCryptographicHash bytes(QCryptographicHash::Sha256);
            QFile f;
            it = imagenes->insert(ruta, abrirComun(f, ruta, nullptr) && bytes.addData(&f)
                                            ? bytes.result()
                                            : "sin leer:" + ruta.toUtf8());
        }
        h.addData(it.value());
        h.addData("\n");
    }
    return h.result();
}

} // namespace

int quitarCopiasRepetidas(const QString &carpeta, const QString &usuario)
{
    if (carpeta.isEmpty())
        return 0;
    // One listing of the folder: each base's text files (any kind of entry
    // keeps its pictures; regular ones count as its copies) and pictures.
    struct Base {
        int textos = 0;
        int pendientes = 0;
        int automaticas = 0;
        QStringList imagenes;
    };
    QHash<QString, Base> bases;
    for (const QString &nombre : nombresCarpeta(carpeta)) {
        const NombreRecuperacion c = clasificar(nombre);
        if (c.esTexto()) {
            Base &b = bases[c.base];
            ++b.textos;
            if (esArchivoComun(carpeta + nombre))
                ++(c.clase == Clase::Pendiente ? b.pendientes : b.automaticas);
        } else if (c.esImagen()) {
            bases[c.base].imagenes << nombre;
        }
    }
    // Only files of one header can hold one copy: the others are not read.
    struct Copia {
        QFileInfo info;
        QString base;
        bool automatica = false;
        QDateTime escrita;
        int lectura = 0; // 0 not read, 1 read, -1 unreadable
        QByteArray huella;
    };
    QHash<QString, QVector<Copia>> porCabecera;
    for (const Clase clase : {Clase::Pendiente, Clase::Automatica})
        for (const QFileInfo &info : archivos(carpeta, clase)) {
            CabeceraRecuperacion c;
            if (leerCabecera(info.filePath(), c) && c.autor == usuario)
                porCabecera[QStringList{c.estructura, c.titulo, c.noHistoria, c.paciente, c.autor}
                                .join(QLatin1Char('\n'))]
                    .append({info, clasificar(info.fileName()).base, clase == Clase::Automatica,
                             info.lastModified(), 0, QByteArray()});
        }
    QHash<QString, QByteArray> imagenes;
    QSet<QString> vaciadas;
    int quitadas = 0;
    for (QVector<Copia> &orden : porCabecera) {
        // Newest first: each copy is compared with the newer automatic
        // copies of other bases still there, in one pass. A file is read
        // only once a copy of the header could go, and at most once.
        std::sort(orden.begin(), orden.end(),
                  [](const Copia &a, const Copia &b) { return a.escrita > b.escrita; });
        const auto leida = [&](Copia &c) {
            if (c.lectura == 0) {
                CopiaLeida l;
                c.lectura = leerCopia(c.info, &l) ? 1 : -1;
                if (c.lectura == 1)
                    c.huella = huellaCopia(l, &imagenes);
            }
            return c.lectura == 1;
        };
        // The automatic copies passed and still there: those newer than the
        // copy at hand (`listas`, counted by digest and by base) and those
        // written at its moment or later, waiting.
        QVector<int> esperando;
        int siguiente = 0;
        QHash<QByteArray, int> porHuella;
        QHash<QByteArray, QHash<QString, int>> porHuellaYBase;
        QHash<QString, int> listasPorBase;
        int listas = 0;
        for (int i = 0; i < orden.size(); ++i) {
            Copia &vieja = orden[i];
            for (; siguiente < esperando.size() &&
                   orden.at(esperando.at(siguiente)).escrita > vieja.escrita;
                 ++siguiente) {
                ++listas;
                ++listasPorBase[orden.at(esperando.at(siguiente)).base];
            }
            Base &b = bases[vieja.base];
            // Only what a take-up stopped between its own copy and the
            // removal of the file it took leaves: that file, still beside
            // the other copy of its base, and the window's automatic copy
            // under a base of its own.
            bool quitada = false;
            if (b.pendientes > 0 && b.automaticas > 0 &&
                listas - listasPorBase.value(vieja.base) > 0 && leida(vieja)) {
                // Each waits here once, whether or not it was read already
                // as a copy that could go.
                for (int k = 0; k < siguiente; ++k) {
                    Copia &nueva = orden[esperando.at(k)];
                    if (leida(nueva)) {
                        ++porHuella[nueva.huella];
                        ++porHuellaYBase[nueva.huella][nueva.base];
                    }
                }
                // Read at most once: those read are passed over next time.
                esperando.remove(0, siguiente);
                siguiente = 0;
                quitada = porHuella.value(vieja.huella) -
                                  porHuellaYBase.value(vieja.huella).value(vieja.base) >
                              0 &&
                          QFile::remove(vieja.info.filePath());
            }
            if (quitada) {
                ++quitadas;
                --b.textos;
                --(vieja.automatica ? b.automaticas : b.pendientes);
                if (b.textos == 0)
                    vaciadas.insert(vieja.base);
            } else if (vieja.automatica) {
                esperando << i;
            }
        }
    }
    // The pictures go with the last text file of their base.
    for (const QString &base : std::as_const(vaciadas))
        for (const QString &nombre : bases.value(base).imagenes)
            if (esImagenPropia(nombre, base, true) && esArchivoComun(carpeta + nombre))
                QFile::remove(carpeta + nombre);
    return quitadas;
}

namespace
{

// Whether the name `ruta` leads to the very file open as `fd`, a regular one.
bool mismoArchivo(const QByteArray &ruta, int fd)
{
    struct stat nombre = {};
    struct stat abierto = {};
    return ::lstat(ruta.constData(), &nombre) == 0 && ::fstat(fd, &abierto) == 0 &&
           S_ISREG(nombre.st_mode) && nombre.st_dev == abierto.st_dev &&
           nombre.st_ino == abierto.st_ino;
}

// The process number on a lock's first line; -1 when it holds none.
qint64 numeroEn(int fd)
{
    char bytes[32] = {};
    const ssize_t n = ::pread(fd, bytes, sizeof bytes - 1, 0);
    if (n <= 0)
        return -1;
    bool ok = false;
    const qint64 numero = QByteArray(bytes, int(n)).split('\n').value(0).trimmed().toLongLong(&ok);
    return ok && numero > 0 ? numero : -1;
}

// This program's process number, name and computer, in the lines a lock of
// every build of the program holds.
bool escribirNumero(int fd)
{
    const QByteArray texto = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                             QCoreApplication::applicationName().toUtf8() + '\n' +
                             QSysInfo::machineHostName().toUtf8() + '\n';
    return ::ftruncate(fd, 0) == 0 &&
           ::pwrite(fd, texto.constData(), size_t(texto.size()), 0) == texto.size();
}

enum class Toma { Tomada, DeOtro, Imposible };

QString motivoErrno(int numero)
{
    return QString::fromLocal8Bit(std::strerror(numero));
}

// Opens the regular file at `ruta` (made when nothing is there) without
// following a link or waiting, read and write, or read only when it is
// there and may not be written (a lock left read-only: `soloLectura`).
int abrirBloqueo(const QByteArray &ruta, bool crear, bool *soloLectura, QString *motivo)
{
    // In the checked reader's words, by the name alone: a link, a folder, a
    // pipe or a device is none, and a file this program may not read is
    // named so.
    const QString noLeible = Lectura::comprobar(QFile::decodeName(ruta), Lectura::Enlace::Rechazar);
    struct stat antes = {};
    const bool habia = ::lstat(ruta.constData(), &antes) == 0;
    if (habia && !S_ISREG(antes.st_mode)) {
        *motivo = noLeible;
        return -1;
    }
    if (!habia && !crear) {
        *motivo = motivoErrno(ENOENT);
        return -1;
    }
    constexpr int kSinEsperar = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    *soloLectura = false;
    int fd = ::open(ruta.constData(), O_RDWR | kSinEsperar | (crear ? O_CREAT : 0), 0600);
    if (fd < 0 && habia && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        fd = ::open(ruta.constData(), O_RDONLY | kSinEsperar);
        *soloLectura = fd >= 0;
    }
    if (fd < 0) {
        *motivo = !noLeible.isEmpty() ? noLeible
                                      : QString("No se pudo abrir ni crear el archivo %1: %2")
                                            .arg(QFile::decodeName(ruta), motivoErrno(errno));
        return -1;
    }
    struct stat abierto = {};
    if (::fstat(fd, &abierto) != 0 || !S_ISREG(abierto.st_mode)) {
        ::close(fd);
        *motivo = QString("El archivo %1 no es un archivo común.").arg(QFile::decodeName(ruta));
        return -1;
    }
    return fd;
}

// Takes the lock at `ruta`, `*fd` then its open file. A lock of a program
// that is gone is taken over as it is; one left read-only is made anew.
Toma tomar(const QByteArray &ruta, int *fd, qint64 *otro, QString *motivo)
{
    *fd = -1;
    for (int intento = 0; intento < 5; ++intento) {
        bool soloLectura = false;
        const int f = abrirBloqueo(ruta, true, &soloLectura, motivo);
        if (f < 0)
            return Toma::Imposible;
        if (::flock(f, LOCK_EX | LOCK_NB) != 0) {
            const int numero = errno;
            const qint64 suyo = numeroEn(f);
            // A lock no longer under the name (a sweep took it between the
            // two steps) holds nothing: it is tried again.
            const bool vigente = mismoArchivo(ruta, f);
            ::close(f);
            if (numero != EWOULDBLOCK) {
                *motivo = motivoErrno(numero);
                return Toma::Imposible;
            }
            if (!vigente)
                continue;
            *otro = suyo;
            return Toma::DeOtro;
        }
        // The name may have been removed, or given to another file, while
        // this one was opened: only the file under the name is the lock.
        if (!mismoArchivo(ruta, f)) {
            ::close(f);
            continue;
        }
        if (soloLectura) {
            const bool quitado = ::unlink(ruta.constData()) == 0;
            const int numero = errno;
            ::close(f);
            if (!quitado) {
                *motivo = motivoErrno(numero);
                return Toma::Imposible;
            }
            continue;
        }
        *fd = f;
        return Toma::Tomada;
    }
    *motivo = QString("%1 cambió de archivo una y otra vez mientras se tomaba.")
                  .arg(QFile::decodeName(ruta));
    return Toma::Imposible;
}

} // namespace

Bloqueo::~Bloqueo()
{
    if (m_fd < 0)
        return;
    const QByteArray ruta = QFile::encodeName(m_ruta);
    if (mismoArchivo(ruta, m_fd))
        ::unlink(ruta.constData());
    ::close(m_fd); // the system's lock goes with it
}

bool Bloqueo::reafirmar(qint64 *otro)
{
    *otro = 0;
    const QByteArray ruta = QFile::encodeName(m_ruta);
    if (m_fd >= 0 && mismoArchivo(ruta, m_fd)) {
        if (!m_conNumero)
            m_conNumero = escribirNumero(m_fd);
        return true;
    }
    // Removed or replaced under it, or never made: taken again.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_motivo.clear();
    switch (tomar(ruta, &m_fd, otro, &m_motivo)) {
    case Toma::Tomada:
        // No room for the number yet: the lock holds all the same, and the
        // number is written at a later reafirmar().
        m_conNumero = escribirNumero(m_fd);
        return true;
    case Toma::DeOtro:
        m_motivo = QString("otro programa tiene %1.").arg(m_ruta);
        return false;
    case Toma::Imposible:
        break;
    }
    return true;
}

std::unique_ptr<Bloqueo> bloquear(const QString &carpeta, const QString &base, qint64 *otro,
                                  QString *estorbo)
{
    *otro = 0;
    std::unique_ptr<Bloqueo> bloqueo(new Bloqueo(carpeta + base + kBloqueo));
    if (carpeta.isEmpty() || base.isEmpty()) {
        bloqueo->m_motivo = QString("no hay carpeta de recuperación o nombre de copia.");
        return bloqueo;
    }
    if (!bloqueo->reafirmar(otro))
        return nullptr;
    struct stat datos = {};
    if (!bloqueo->tomado() &&
        ::lstat(QFile::encodeName(bloqueo->m_ruta).constData(), &datos) == 0 &&
        !S_ISREG(datos.st_mode)) {
        if (estorbo)
            *estorbo = bloqueo->m_motivo;
        return nullptr;
    }
    return bloqueo;
}

int barrerBloqueos(const QString &carpeta)
{
    int barridos = 0;
    for (const QString &nombre : nombresCarpeta(carpeta)) {
        if (clasificar(nombre).clase != Clase::Bloqueo)
            continue;
        const QByteArray ruta = QFile::encodeName(carpeta + nombre);
        bool soloLectura = false;
        QString motivo;
        const int fd = abrirBloqueo(ruta, false, &soloLectura, &motivo);
        if (fd < 0)
            continue;
        // Only the file of a program that is gone, still under its name.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && mismoArchivo(ruta, fd) &&
            ::unlink(ruta.constData()) == 0)
            ++barridos;
        ::close(fd);
    }
    return barridos;
}

bool enUso(const QString &carpeta, const QString &base, qint64 *proceso)
{
    if (carpeta.isEmpty() || base.isEmpty())
        return false;
    const QByteArray ruta = QFile::encodeName(carpeta + base + kBloqueo);
    bool soloLectura = false;
    QString motivo;
    const int fd = abrirBloqueo(ruta, false, &soloLectura, &motivo);
    if (fd < 0)
        return false;
    // A shared hold for a moment: it is refused only while a program holds
    // the lock.
    const bool tomado = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (tomado && proceso)
        *proceso = numeroEn(fd);
    ::close(fd);
    return tomado;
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
