#include "data/EntradasRecuperacion.h"

#include "data/Bd.h"
#include "data/EscrituraArchivo.h"
#include "data/LecturaArchivo.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <memory>
#include <numeric>

#include <fcntl.h>
#include <sys/stat.h>

namespace data
{

namespace Recuperacion
{

QString nuevaIdentidad()
{
    // 122 random bits from the system's generator.
    return QUuid::createUuid().toString(QUuid::Id128);
}

bool esIdentidad(const QString &texto)
{
    if (texto.size() != kLargoIdentidad)
        return false;
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

namespace
{

// A line ends in LF, with a CR before it or not: `fin` is past the LF.
// Returns where the line before `fin` starts, -1 when no line ends there.
qsizetype inicioLineaAntes(QByteArrayView bytes, qsizetype fin)
{
    if (fin <= 0 || bytes.at(fin - 1) != '\n')
        return -1;
    const qsizetype anterior = fin >= 2 ? bytes.lastIndexOf('\n', fin - 2) : -1;
    return anterior + 1;
}

// The line that starts at `inicio` and ends before the LF at `fin` - 1,
// without its CR.
QByteArrayView lineaEntre(QByteArrayView bytes, qsizetype inicio, qsizetype fin)
{
    qsizetype z = fin - 1;
    if (z > inicio && bytes.at(z - 1) == '\r')
        --z;
    return bytes.sliced(inicio, z - inicio);
}

// The tail read from a file: room for the closing empty line, the entry's
// line in UTF-8 and the end of the line before it.
constexpr qint64 kCola = 256;

} // namespace

QString identidadEnBytes(QByteArrayView bytes)
{
    // The closing empty line, then the entry's line before it.
    const qsizetype vacia = inicioLineaAntes(bytes, bytes.size());
    if (vacia < 0 || !lineaEntre(bytes, vacia, bytes.size()).isEmpty())
        return QString();
    const qsizetype inicio = inicioLineaAntes(bytes, vacia);
    // Only a line whole within the bytes: after a line break, never the
    // file's first line (a copy starts with its header).
    if (inicio <= 0)
        return QString();
    const QByteArrayView linea = lineaEntre(bytes, inicio, vacia);
    const QByteArrayView etiqueta(kEtiquetaEntrada);
    if (!linea.startsWith(etiqueta))
        return QString();
    QByteArrayView resto = linea.sliced(etiqueta.size());
    // "¶" in Windows-1252 or in UTF-8, the same both times.
    for (const QByteArrayView separador : {QByteArrayView("\xB6"), QByteArrayView("\xC2\xB6")}) {
        if (!resto.startsWith(separador) || !resto.endsWith(separador) ||
            resto.size() != 2 * separador.size() + kLargoIdentidad)
            continue;
        const QString identidad =
            QString::fromLatin1(resto.sliced(separador.size(), kLargoIdentidad));
        return esIdentidad(identidad) ? identidad : QString();
    }
    return QString();
}

namespace
{

// What a copy's reader holds already once its header is read: a copy this
// short is read on from there, without a second trip to the disk.
constexpr qint64 kLecturaSeguida = 16 * 1024;

// The identity the open copy `f` of `tamano` bytes names, read from its end.
QString identidadEn(QFile &f, qint64 tamano)
{
    const qint64 desde = tamano > kCola ? tamano - kCola : 0;
    QByteArray cola;
    if (const qint64 leido = f.pos(); leido <= desde && tamano - leido <= kLecturaSeguida) {
        cola = f.read(tamano - leido).mid(desde - leido);
    } else {
        if (!f.seek(desde))
            return QString();
        cola = f.read(kCola);
    }
    // A tail that starts inside the file has its first line cut: it is no
    // line of its own.
    if (tamano > kCola) {
        const qsizetype primera = cola.indexOf('\n');
        return primera < 0 ? QString() : identidadEnBytes(QByteArrayView(cola).sliced(primera));
    }
    return identidadEnBytes(cola);
}

} // namespace

QString identidadDe(const QString &ruta)
{
    QFile f;
    if (!abrirComun(f, ruta, nullptr))
        return QString();
    return identidadEn(f, f.size());
}

bool marcarIdentidad(const QString &ruta, const QString &identidad, QString *error)
{
    const auto fallar = [error](const QString &motivo) {
        if (error)
            *error = motivo;
        return false;
    };
    if (!esIdentidad(identidad))
        return fallar(QString("«%1» no es la identidad de un documento.").arg(identidad));
    // What the reader of copies takes at most.
    constexpr qint64 kTamanoCopia = 64 * 1024 * 1024;
    QByteArray bytes;
    QString motivo;
    if (!Lectura::leer(ruta, kTamanoCopia, Lectura::Enlace::Rechazar, &bytes, &motivo))
        return fallar(motivo);
    if (!identidadEnBytes(bytes).isEmpty())
        return fallar(QString("El archivo %1 ya nombra su documento.").arg(ruta));
    const qsizetype vacia = inicioLineaAntes(bytes, bytes.size());
    if (vacia <= 0 || !lineaEntre(bytes, vacia, bytes.size()).isEmpty())
        return fallar(QString("El archivo %1 no termina como un documento recuperado.").arg(ruta));
    struct stat antes = {};
    if (::lstat(QFile::encodeName(ruta).constData(), &antes) != 0)
        return fallar(QString("No se pudo examinar el archivo %1.").arg(ruta));
    const QByteArray salto = bytes.endsWith("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    const QByteArray separador =
        bytes.startsWith("\xEF\xBB\xBF") || bytes.isValidUtf8() ? "\xC2\xB6" : "\xB6";
    const QByteArray linea =
        kEtiquetaEntrada + separador + identidad.toLatin1() + separador + salto;
    bytes.insert(vacia, linea);
    if (!escribirArchivo(ruta, bytes, /*privado=*/true, &motivo))
        return fallar(motivo);
    // Its time is when its text was written: the newest copy stays the newest.
    const struct timespec horas[2] = {{0, UTIME_OMIT}, antes.st_mtim};
    if (::utimensat(AT_FDCWD, QFile::encodeName(ruta).constData(), horas, AT_SYMLINK_NOFOLLOW) != 0)
        return fallar(QString("No se pudo devolver su hora al archivo %1.").arg(ruta));
    return true;
}

bool EntradaRecuperacion::pendiente() const
{
    return apartada() || std::any_of(copias.cbegin(), copias.cend(), [](const CopiaEntrada &c) {
               return c.clase == Clase::Pendiente;
           });
}

QStringList EntradaRecuperacion::bases() const
{
    QStringList r;
    for (const CopiaEntrada &c : copias)
        if (!r.contains(c.base))
            r << c.base;
    return r;
}

QStringList EntradaRecuperacion::identidades() const
{
    QStringList r;
    for (const CopiaEntrada &c : copias)
        if (!c.identidad.isEmpty() && !r.contains(c.identidad))
            r << c.identidad;
    return r;
}

bool EntradaRecuperacion::tiene(const QString &nombre) const
{
    return std::any_of(copias.cbegin(), copias.cend(),
                       [&nombre](const CopiaEntrada &c) { return c.nombre == nombre; });
}

namespace
{

// The set each copy belongs to, copies joined by a shared identity or base.
class Conjuntos
{
public:
    explicit Conjuntos(int n) : m_padre(n) { std::iota(m_padre.begin(), m_padre.end(), 0); }
    int raiz(int i)
    {
        while (m_padre[i] != i)
            i = m_padre[i] = m_padre[m_padre[i]];
        return i;
    }
    void unir(int a, int b) { m_padre[raiz(a)] = raiz(b); }

private:
    QVector<int> m_padre;
};

} // namespace

EntradasUsuario entradasDe(const QString &carpeta, const QString &usuario)
{
    EntradasUsuario r;
    QVector<CopiaEntrada> copias;
    // One listing of the folder, and each copy opened once: its header, then
    // the line at its end that names its entry.
    for (const QFileInfo &info : archivosDeTexto(carpeta)) {
        const NombreRecuperacion n = clasificar(info.fileName());
        CopiaEntrada c;
        QString motivo;
        QFile f;
        if (!abrirComun(f, info.filePath(), &motivo) ||
            !leerCabecera(f, info.filePath(), c.cabecera, &motivo)) {
            r.ilegibles.append({info, n.clase, motivo});
            continue;
        }
        if (c.cabecera.autor != usuario)
            continue;
        c.nombre = info.fileName();
        c.clase = n.clase;
        c.base = n.base;
        c.modificado = info.lastModified();
        c.identidad = identidadEn(f, info.size());
        c.apartada = esApartada(info);
        copias << c;
    }
    std::sort(r.ilegibles.begin(), r.ilegibles.end(),
              [](const CopiaIlegible &a, const CopiaIlegible &b) {
                  return a.info.fileName() < b.info.fileName();
              });
    Conjuntos conjuntos(int(copias.size()));
    QHash<QString, int> porClave;
    for (int i = 0; i < copias.size(); ++i) {
        const CopiaEntrada &c = copias.at(i);
        if (c.apartada)
            continue;
        // Bases and identities never meet as text: each key has its mark.
        for (const QString &clave :
             {"b:" + c.base, c.identidad.isEmpty() ? QString() : "e:" + c.identidad}) {
            if (clave.isEmpty())
                continue;
            const auto hallada = porClave.constFind(clave);
            if (hallada == porClave.cend())
                porClave.insert(clave, i);
            else
                conjuntos.unir(i, *hallada);
        }
    }
    QHash<int, int> entradaDe;
    for (int i = 0; i < copias.size(); ++i) {
        const int raiz = conjuntos.raiz(i);
        auto it = entradaDe.constFind(raiz);
        if (it == entradaDe.cend()) {
            it = entradaDe.insert(raiz, int(r.entradas.size()));
            r.entradas.append(EntradaRecuperacion());
        }
        r.entradas[*it].copias << copias.at(i);
    }
    for (EntradaRecuperacion &e : r.entradas)
        // Newest first; among copies of one moment, a pending one (what the
        // clinician asked to keep), then by name.
        std::sort(e.copias.begin(), e.copias.end(),
                  [](const CopiaEntrada &a, const CopiaEntrada &b) {
                      if (a.modificado != b.modificado)
                          return a.modificado > b.modificado;
                      if (a.clase != b.clase)
                          return a.clase == Clase::Pendiente;
                      return a.nombre < b.nombre;
                  });
    std::sort(r.entradas.begin(), r.entradas.end(),
              [](const EntradaRecuperacion &a, const EntradaRecuperacion &b) {
                  return a.ultima().nombre < b.ultima().nombre;
              });
    return r;
}

const EntradaRecuperacion *entradaCon(const EntradasUsuario &entradas, const QString &nombre)
{
    for (const EntradaRecuperacion &e : entradas.entradas)
        if (e.tiene(nombre))
            return &e;
    return nullptr;
}

const EntradaRecuperacion *entradaDe(const EntradasUsuario &entradas, const QString &identidad,
                                     const QString &base)
{
    for (const EntradaRecuperacion &e : entradas.entradas)
        for (const CopiaEntrada &c : e.copias)
            if (!e.apartada() && ((!identidad.isEmpty() && c.identidad == identidad) ||
                                  (!base.isEmpty() && c.base == base)))
                return &e;
    return nullptr;
}

EntradaRecuperacion entradaDelArchivo(const QString &carpeta, const QString &usuario,
                                      const QString &archivo, QStringList *bases)
{
    EntradaRecuperacion entrada;
    const EntradasUsuario entradas = entradasDe(carpeta, usuario);
    if (const EntradaRecuperacion *e = entradaCon(entradas, archivo))
        entrada = *e;
    *bases = QStringList{clasificar(archivo).esTexto() ? clasificar(archivo).base : archivo};
    for (const QString &b : entrada.bases())
        if (!bases->contains(b))
            *bases << b;
    return entrada;
}

QHash<QString, EntradaGuardada> entradasGuardadas(const QString &cadena,
                                                  const QStringList &identidades, QString *error)
{
    QHash<QString, EntradaGuardada> guardadas;
    if (error)
        error->clear();
    QStringList validas;
    for (const QString &i : identidades)
        if (esIdentidad(i) && !validas.contains(i))
            validas << i;
    if (validas.isEmpty() || cadena.isEmpty())
        return guardadas;
    Conexion c(cadena);
    if (!c.abierta()) {
        if (error)
            *error = c.error().descripcion;
        return guardadas;
    }
    // A few hundred at a time: every store takes that many bound values.
    constexpr int kPorConsulta = 200;
    for (int desde = 0; desde < validas.size(); desde += kPorConsulta) {
        const QStringList parte = validas.mid(desde, kPorConsulta);
        QStringList marcas;
        QVariantList valores;
        for (const QString &i : parte) {
            marcas << QStringLiteral("?");
            valores << i;
        }
        const ResultadoBd r =
            c.consultar(QStringLiteral("SELECT Identidad, NoHistoria, NoDocumento FROM "
                                       "DocumentosIdentidad WHERE Identidad IN (%1)")
                            .arg(marcas.join(QStringLiteral(", "))),
                        valores);
        if (!r.ok) {
            if (error)
                *error = r.error.descripcion;
            return {};
        }
        for (const QSqlRecord &f : r.filas)
            guardadas.insert(f.value(0).toString(), {f.value(1).toString(), f.value(2).toInt()});
    }
    return guardadas;
}

bool guardadaEn(const QHash<QString, EntradaGuardada> &guardadas, const EntradaRecuperacion &e,
                EntradaGuardada *donde)
{
    if (e.apartada())
        return false;
    for (const QString &i : e.identidades())
        if (const auto hallada = guardadas.constFind(i); hallada != guardadas.cend()) {
            if (donde)
                *donde = *hallada;
            return true;
        }
    return false;
}

int retirarBase(const QString &carpeta, const EntradaRecuperacion &e, const QString &base,
                Apartadas apartadas, const Retirable &retirable)
{
    int retiradas = 0;
    for (const bool conIdentidad : {false, true})
        for (const CopiaEntrada &c : e.copias) {
            const QString ruta = carpeta + c.nombre;
            if (c.base != base || c.identidad.isEmpty() == conIdentidad || !esArchivoComun(ruta))
                continue;
            // Set aside since it was read, by a take-up of another window:
            // it stays.
            if (apartadas == Apartadas::Quedan && (c.apartada || esApartada(QFileInfo(ruta))))
                continue;
            // What the store has no place for stays, a copy of its own.
            if (retirable && !retirable(ruta)) {
                apartar(ruta);
                continue;
            }
            if (QFile::remove(ruta))
                ++retiradas;
        }
    // The pictures go with the last text file of their base.
    if (textosDe(carpeta, base).isEmpty())
        quitarImagenes(carpeta, base);
    return retiradas;
}

int retirar(const QString &carpeta, const EntradaRecuperacion &e,
            const std::function<bool(const QString &base)> &tomar,
            const std::function<void(const QString &base)> &soltar, const Retirable &retirable)
{
    int retiradas = 0;
    for (const QString &base : e.bases()) {
        if (!tomar(base))
            continue;
        retiradas += retirarBase(carpeta, e, base, Apartadas::Quedan, retirable);
        soltar(base);
    }
    return retiradas;
}

int retirarGuardadas(const QString &carpeta, const QString &usuario, const QString &cadena,
                     const Retirable &retirable)
{
    if (carpeta.isEmpty())
        return 0;
    const EntradasUsuario entradas = entradasDe(carpeta, usuario);
    QStringList identidades;
    for (const EntradaRecuperacion &e : entradas.entradas)
        identidades << e.identidades();
    const QHash<QString, EntradaGuardada> guardadas = entradasGuardadas(cadena, identidades);
    int retiradas = 0;
    QHash<QString, std::shared_ptr<Bloqueo>> tomados;
    const auto tomar = [&](const QString &base) {
        qint64 otro = 0;
        std::unique_ptr<Bloqueo> b = bloquear(carpeta, base, &otro);
        if (!b)
            return false;
        tomados.insert(base, std::move(b));
        return true;
    };
    const auto soltar = [&](const QString &base) { tomados.remove(base); };
    for (const EntradaRecuperacion &e : entradas.entradas)
        if (guardadaEn(guardadas, e))
            retiradas += retirar(carpeta, e, tomar, soltar, retirable);
    return retiradas;
}

} // namespace Recuperacion

} // namespace data
