#include "data/EntradasRecuperacion.h"

#include "data/Bd.h"

#include <QFile>
#include <QHash>
#include <QUuid>

#include <algorithm>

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

EntradasUsuario entradasDe(const QString &carpeta, const QString &usuario)
{
    EntradasUsuario r;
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
        r.copias.append(c);
    }
    std::sort(r.ilegibles.begin(), r.ilegibles.end(),
              [](const CopiaIlegible &a, const CopiaIlegible &b) {
                  return a.info.fileName() < b.info.fileName();
              });
    std::sort(r.copias.begin(), r.copias.end(),
              [](const CopiaEntrada &a, const CopiaEntrada &b) { return a.nombre < b.nombre; });
    return r;
}

const CopiaEntrada *copiaDe(const EntradasUsuario &entradas, const QString &nombre)
{
    for (const CopiaEntrada &c : entradas.copias)
        if (c.nombre == nombre)
            return &c;
    return nullptr;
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

} // namespace Recuperacion

} // namespace data
