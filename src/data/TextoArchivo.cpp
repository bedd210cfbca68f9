#include "data/TextoArchivo.h"

#include "data/EscrituraArchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>

#include <unistd.h>

namespace data
{
namespace Texto
{

namespace
{
// Windows-1252 bytes 0x80..0x9F; 0 marks the five undefined positions.
const char16_t k1252Alto[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int byte1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (k1252Alto[i] != 0 && k1252Alto[i] == u)
            return 0x80 + i;
    return -1;
}
} // namespace

bool cabeEn1252(const QString &texto, QChar *primerCaracterAjeno)
{
    for (QChar c : texto) {
        if (byte1252(c) < 0) {
            if (primerCaracterAjeno)
                *primerCaracterAjeno = c;
            return false;
        }
    }
    return true;
}

QByteArray a1252(const QString &texto)
{
    QByteArray r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        const int b = byte1252(c);
        r.append(b < 0 ? '?' : char(b));
    }
    return r;
}

QString de1252(QByteArrayView bytes)
{
    // One character per byte, written in place: a large file decodes in a
    // blink rather than one append at a time.
    QString r(bytes.size(), Qt::Uninitialized);
    QChar *d = r.data();
    for (const char ch : bytes) {
        const uchar b = uchar(ch);
        *d++ = b >= 0x80 && b <= 0x9F && k1252Alto[b - 0x80] != 0 ? QChar(k1252Alto[b - 0x80])
                                                                  : QChar(b);
    }
    return r;
}

namespace
{

// The UTF-16 a byte-order mark announces, or nothing.
std::optional<QStringConverter::Encoding> utf16Marcado(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

} // namespace

QString decodificar(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (const auto utf16 = utf16Marcado(bytes)) {
        QStringDecoder decodificador(*utf16, QStringConverter::Flag::Stateless);
        return decodificador(QByteArrayView(bytes).sliced(2));
    }
    // Checked before it is decoded: a large Windows-1252 file is not decoded
    // twice.
    return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : de1252(bytes);
}

namespace
{

// The reasons both verdicts share; `texto` is left decoded when there is none.
QString motivoSinLeer(const QByteArray &bytes, QString &texto)
{
    if (bytes.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)) ||
        bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        return QString("está escrito en UTF-32, una codificación que no se lee; guárdelo en "
                       "UTF-8 o Windows-1252.");
    const auto utf16 = utf16Marcado(bytes);
    if (utf16) {
        // What is no UTF-16 decodes to replacement characters, told below.
        texto = decodificar(bytes);
    } else if (bytes.contains('\0')) {
        // Text of ASCII letters saved as UTF-16 without its mark has every
        // other byte null, and as UTF-32 three bytes of every four: said so,
        // and still not read.
        qsizetype nulos[4] = {};
        for (qsizetype i = 0; i < bytes.size(); ++i)
            if (bytes.at(i) == '\0')
                ++nulos[i % 4];
        // A column of bytes is "full" when nine of every ten are null and
        // "empty" when at most one of ten is (the letters' own bytes): a
        // file of nulls alone, or two bytes with one null, is neither.
        const auto llena = [](qsizetype n, qsizetype de) { return de > 0 && n * 10 >= de * 9; };
        const auto vacia = [](qsizetype n, qsizetype de) { return n * 10 <= de; };
        const qsizetype cuarto = bytes.size() / 4;
        const int llenas = int(std::count_if(std::begin(nulos), std::end(nulos),
                                             [&](qsizetype n) { return llena(n, cuarto); }));
        const int vacias = int(std::count_if(std::begin(nulos), std::end(nulos),
                                             [&](qsizetype n) { return vacia(n, cuarto); }));
        if (cuarto >= 2 && llenas == 3 && vacias == 1)
            return QString("parece escrito en UTF-32 sin su marca de orden de bytes, una "
                           "codificación que no se lee; guárdelo en UTF-8 o Windows-1252.");
        const qsizetype pares = nulos[0] + nulos[2], impares = nulos[1] + nulos[3];
        const qsizetype mitad = bytes.size() / 2;
        if (mitad >= 2 && ((llena(pares, mitad) && vacia(impares, mitad)) ||
                           (llena(impares, mitad) && vacia(pares, mitad))))
            return QString("parece escrito en UTF-16 sin su marca de orden de bytes, una "
                           "codificación que no se lee sin ella; guárdelo en UTF-8, Windows-1252 "
                           "o UTF-16 con su marca.");
        return QString("tiene bytes nulos: no es un archivo de texto.");
    } else {
        texto = decodificar(bytes);
    }
    if (texto.trimmed().isEmpty() ||
        (texto.size() == 1 && texto.front() == QChar(QChar::ByteOrderMark)))
        return QString("está vacío.");
    return QString();
}

// The first line holding a character `rechazado` refuses; 0 when none does.
template <typename Rechazado> qsizetype lineaCon(const QString &texto, Rechazado rechazado)
{
    qsizetype linea = 1;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u'\n')
            ++linea;
        else if (rechazado(u))
            return linea;
    }
    return 0;
}

} // namespace

QString motivoNoTexto(const QByteArray &bytes)
{
    QString texto;
    const QString motivo = motivoSinLeer(bytes, texto);
    if (!motivo.isEmpty())
        return motivo;
    const qsizetype linea = lineaCon(texto, [](char16_t u) {
        return (u < 0x20 && u != u'\t' && u != u'\r' && u != u'\f') || (u >= 0x7F && u <= 0x9F) ||
               u == QChar::ReplacementCharacter;
    });
    return linea ? QString("no es un archivo de texto: su línea %1 tiene caracteres de control.")
                       .arg(linea)
                 : QString();
}

QString motivoIlegible(const QByteArray &bytes)
{
    QString texto;
    const QString motivo = motivoSinLeer(bytes, texto);
    if (!motivo.isEmpty())
        return motivo;
    // Only bytes the mark's encoding cannot read count: a U+FFFD the file
    // itself holds (valid UTF-8) is a character like any other.
    bool errores = false;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        errores = !QByteArrayView(bytes).sliced(3).isValidUtf8();
    } else if (const auto utf16 = utf16Marcado(bytes)) {
        QStringDecoder decodificador(*utf16, QStringConverter::Flag::Stateless);
        static_cast<void>(QString(decodificador(QByteArrayView(bytes).sliced(2))));
        // A byte left over after the last pair is an error the decoder
        // only replaces.
        errores = decodificador.hasError() || bytes.size() % 2 != 0;
    }
    if (!errores)
        return QString();
    const qsizetype linea =
        lineaCon(texto, [](char16_t u) { return u == QChar::ReplacementCharacter; });
    return QString("no es un archivo de texto: su línea %1 tiene bytes que no se leen como texto.")
        .arg(qMax<qsizetype>(linea, 1));
}

QString codificarSaltos(const QString &valor)
{
    QString r = valor;
    r.replace("\r\n", "{ENTER}");
    r.replace('\n', "{ENTER}");
    r.replace('\r', "{ENTER}");
    return r;
}

QString decodificarSaltos(const QString &valor)
{
    QString r = valor;
    return r.replace("{ENTER}", "\r\n");
}

QStringList lineas(const QString &texto)
{
    // Split in place: a large text is held once beside its lines, not three
    // times.
    QStringList r;
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype fin = texto.indexOf(QLatin1Char('\n'), inicio);
        if (fin < 0)
            break;
        const bool cr = fin > inicio && texto.at(fin - 1) == QLatin1Char('\r');
        r << texto.mid(inicio, fin - inicio - (cr ? 1 : 0));
        inicio = fin + 1;
    }
    if (inicio < texto.size())
        r << texto.mid(inicio);
    return r;
}

Resultado escribirBytes(const QString &ruta, const QByteArray &bytes, bool permisosPrivados)
{
    Resultado r;
    r.ok = escribirArchivo(ruta, bytes, permisosPrivados, &r.error);
    return r;
}

namespace
{

// The bytes of a file of `lineas`; false, with `ajeno` the first character
// Windows-1252 lacks, when `respaldo` refuses them.
bool bytesLineas(const QStringList &lineas, Respaldo respaldo, QByteArray *bytes, QChar *ajeno)
{
    QString texto;
    for (const QString &l : lineas) {
        texto += l;
        texto += "\r\n";
    }
    if (cabeEn1252(texto, ajeno))
        *bytes = a1252(texto);
    else if (respaldo == Respaldo::Utf8)
        *bytes = "\xEF\xBB\xBF" + texto.toUtf8();
    else
        return false;
    return true;
}

} // namespace

QStringList releidas(const QStringList &lineas, Respaldo respaldo)
{
    QByteArray bytes;
    QChar ajeno;
    return bytesLineas(lineas, respaldo, &bytes, &ajeno) ? Texto::lineas(decodificar(bytes))
                                                         : QStringList();
}

Resultado escribirLineas(const QString &ruta, const QStringList &lineas, Respaldo respaldo,
                         bool permisosPrivados)
{
    QChar ajeno;
    QByteArray bytes;
    if (!bytesLineas(lineas, respaldo, &bytes, &ajeno)) {
        Resultado r;
        r.error = QString("El carácter \"%1\" no se puede guardar en el archivo %2. "
                          "Cámbielo por otro e intente de nuevo.")
                      .arg(ajeno, QFileInfo(ruta).fileName());
        return r;
    }
    return escribirBytes(ruta, bytes, permisosPrivados);
}

bool leerLineas(const QString &ruta, QStringList &salida, QString *error, Lectura::Enlace enlace)
{
    QByteArray bytes;
    if (!Lectura::leer(ruta, Lectura::kTexto, enlace, &bytes, error))
        return false;
    salida = lineas(decodificar(bytes));
    return true;
}

QString oracion(const QString &motivo)
{
    const QString t = motivo.trimmed();
    if (t.isEmpty() || t.endsWith(QLatin1Char('.')) || t.endsWith(QLatin1Char('!')) ||
        t.endsWith(QLatin1Char('?')) || t.endsWith(QChar(0x2026)))
        return t;
    return t + QLatin1Char('.');
}

QString recortado(const QString &texto, int largo)
{
    if (largo <= 0)
        return texto.isEmpty() ? QString() : QString(QChar(0x2026));
    // Enough code units for `largo` characters of any ordinary script; a
    // character built of more (a long run of combining marks) is cut
    // earlier, still whole.
    const qsizetype leidos = qMin(texto.size(), qsizetype(largo) * 8 + 8);
    QString r = texto.left(leidos);
    // A line break or a tab separates words; any other control character,
    // and a mark that turns what follows it back to front, would act on the
    // message itself, and shows as the replacement character.
    r.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar &c : r) {
        const char16_t u = c.unicode();
        if (u == '\r' || u == '\n' || u == '\t' || u == 0x85 || u == 0x2028 || u == 0x2029)
            c = QLatin1Char(' ');
        else if (u < 0x20 || (u >= 0x7f && u <= 0x9f) || (u >= 0x202a && u <= 0x202e) ||
                 (u >= 0x2066 && u <= 0x2069))
            c = QChar::ReplacementCharacter;
    }
    const bool entero = leidos == texto.size();
    QTextBoundaryFinder caracteres(QTextBoundaryFinder::Grapheme, r);
    qsizetype corte = 0;
    for (int contados = 0; contados < largo; ++contados) {
        const qsizetype siguiente = caracteres.toNextBoundary();
        // The end of what was read ends a character only at the text's end.
        if (siguiente < 0 || (siguiente == r.size() && !entero))
            break;
        corte = siguiente;
    }
    if (entero && corte == r.size())
        return r;
    r.truncate(corte);
    return r + QChar(0x2026);
}

} // namespace Texto

namespace NombreArchivo
{

namespace
{

bool caracterRechazado(QChar c)
{
    return c.unicode() < 0x20 || c == '/' || c == '\\' || c == '*' || c == '?' || c == ':' ||
           c == '"' || c == '<' || c == '>' || c == '|' || c == '[' || c == ']';
}

bool esHex(QChar c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool hexEn(const QString &texto, int i)
{
    return i + 1 < texto.size() && esHex(texto.at(i)) && esHex(texto.at(i + 1));
}

// "u" and four hex digits at `i`: the code of a character past ASCII.
bool unicodeEn(const QString &texto, int i)
{
    return i + 4 < texto.size() && texto.at(i) == 'u' && hexEn(texto, i + 1) && hexEn(texto, i + 3);
}

} // namespace

QString validar(const QString &nombre)
{
    const QString t = nombre.trimmed();
    if (t.isEmpty() || t == "." || t == "..")
        return "El nombre del archivo no es válido.";
    for (QChar c : nombre) {
        if (caracterRechazado(c))
            return QString("El nombre \"%1\" tiene caracteres que no se permiten en un nombre de "
                           "archivo.")
                .arg(Texto::recortado(nombre));
    }
    if (nombre.contains(".."))
        return QString("El nombre \"%1\" no se permite en un nombre de archivo.")
            .arg(Texto::recortado(nombre));
    return QString();
}

QString codificar(const QString &parte)
{
    const bool soloBlancos = parte.trimmed().isEmpty();
    // Blanks around a lone dot leave "." once trimmed: that dot is encoded.
    const bool puntoSolo = parte.trimmed() == QLatin1String(".");
    QString r;
    r.reserve(parte.size());
    for (int i = 0; i < parte.size(); ++i) {
        const QChar c = parte.at(i);
        const bool punto = c == '.' && (puntoSolo || (i > 0 && parte.at(i - 1) == '.') ||
                                        (i + 1 < parte.size() && parte.at(i + 1) == '.'));
        // Half a surrogate pair has no form in a file name: the system would
        // put another character in its place.
        const bool mitad =
            (c.isHighSurrogate() && !(i + 1 < parte.size() && parte.at(i + 1).isLowSurrogate())) ||
            (c.isLowSurrogate() && !(i > 0 && parte.at(i - 1).isHighSurrogate()));
        const bool escapar = caracterRechazado(c) || punto || mitad ||
                             (soloBlancos && c.isSpace()) ||
                             (c == '%' && (hexEn(parte, i + 1) || unicodeEn(parte, i + 1)));
        if (!escapar)
            r += c;
        else if (c.unicode() < 0x80)
            r += QLatin1Char('%') +
                 QString::number(c.unicode(), 16).rightJustified(2, QLatin1Char('0')).toUpper();
        else
            r += QLatin1String("%u") +
                 QString::number(c.unicode(), 16).rightJustified(4, QLatin1Char('0')).toUpper();
    }
    return r;
}

QString decodificar(const QString &nombre)
{
    QString r;
    r.reserve(nombre.size());
    for (int i = 0; i < nombre.size(); ++i) {
        if (nombre.at(i) == '%' && unicodeEn(nombre, i + 1)) {
            r += QChar(nombre.mid(i + 2, 4).toUShort(nullptr, 16));
            i += 5;
        } else if (nombre.at(i) == '%' && hexEn(nombre, i + 1)) {
            r += QChar(nombre.mid(i + 1, 2).toUShort(nullptr, 16));
            i += 2;
        } else {
            r += nombre.at(i);
        }
    }
    return r;
}

QString dentroDe(const QString &carpeta, const QString &nombre)
{
    if (!validar(nombre).isEmpty() || carpeta.isEmpty())
        return QString();
    const QString base = QDir::cleanPath(QDir(carpeta).absolutePath());
    const QString ruta = QDir::cleanPath(base + '/' + nombre);
    if (!ruta.startsWith(base + '/'))
        return QString();
    return ruta;
}

namespace
{

// The limits of the file system folder `carpeta` lies on, asked of the
// nearest folder of its path that exists.
void limites(QString carpeta, long *largoNombre, long *largoRuta)
{
    while (!QFileInfo(carpeta).isDir() && carpeta.size() > 1)
        carpeta = QFileInfo(carpeta).absolutePath();
    const QByteArray dondeVa = QFile::encodeName(carpeta);
    *largoNombre = ::pathconf(dondeVa.constData(), _PC_NAME_MAX);
    if (*largoNombre <= 0)
        *largoNombre = 255;
    *largoRuta = ::pathconf(dondeVa.constData(), _PC_PATH_MAX);
    if (*largoRuta <= 0)
        *largoRuta = PATH_MAX;
}

} // namespace

MedidaCarpeta::MedidaCarpeta(const QString &carpeta)
    : m_carpeta(
          QDir::cleanPath(QDir(carpeta.isEmpty() ? QStringLiteral(".") : carpeta).absolutePath()))
{
    limites(m_carpeta, &m_largoNombre, &m_largoRuta);
    for (const QString &parte : m_carpeta.split('/', Qt::SkipEmptyParts)) {
        const qsizetype bytes = QFile::encodeName(parte).size();
        if (bytes > m_largoNombre) {
            m_carpetaLarga.parte = LargoRuta::Carpeta;
            m_carpetaLarga.bytes = bytes;
            m_carpetaLarga.maximo = m_largoNombre;
            m_carpetaLarga.carpeta = parte;
            break;
        }
    }
}

LargoRuta MedidaCarpeta::medir(const QString &nombre, qsizetype reservaNombre) const
{
    if (m_carpetaLarga.parte != LargoRuta::Cabe)
        return m_carpetaLarga;
    LargoRuta r;
    const qsizetype bytesNombre = QFile::encodeName(nombre).size();
    if (bytesNombre > m_largoNombre - reservaNombre) {
        r.parte = LargoRuta::Nombre;
        r.bytes = bytesNombre;
        r.maximo = m_largoNombre - reservaNombre;
        return r;
    }
    // PATH_MAX counts the closing zero byte.
    const QString ruta = m_carpeta.endsWith('/') ? m_carpeta + nombre : m_carpeta + '/' + nombre;
    const qsizetype bytes = QFile::encodeName(ruta).size() + reservaNombre;
    if (bytes >= m_largoRuta) {
        r.parte = LargoRuta::Ruta;
        r.bytes = bytes - reservaNombre;
        r.maximo = m_largoRuta - 1 - reservaNombre;
    }
    return r;
}

LargoRuta medirRuta(const QString &ruta, qsizetype reservaNombre)
{
    const QString absoluta = QDir::cleanPath(QFileInfo(ruta).absoluteFilePath());
    const qsizetype corte = absoluta.lastIndexOf('/');
    return MedidaCarpeta(corte <= 0 ? QStringLiteral("/") : absoluta.left(corte))
        .medir(absoluta.mid(corte + 1), reservaNombre);
}

QString LargoRuta::motivo() const
{
    switch (parte) {
    case Cabe:
        break;
    case Nombre:
        return QString("su nombre tiene %1 bytes y el sistema admite a lo sumo %2.")
            .arg(bytes)
            .arg(maximo);
    case Carpeta:
        return QString("la carpeta \"%1\" de su ruta tiene un nombre de %2 bytes y el sistema "
                       "admite a lo sumo %3.")
            .arg(Texto::recortado(carpeta, 40))
            .arg(bytes)
            .arg(maximo);
    case Ruta:
        return QString("su ruta tiene %1 bytes y el sistema admite a lo sumo %2.")
            .arg(bytes)
            .arg(maximo);
    }
    return QString();
}

bool cabe(const QString &carpeta, const QString &nombre)
{
    return medirRuta(
               QDir(carpeta.isEmpty() ? QStringLiteral(".") : carpeta).absoluteFilePath(nombre))
               .parte == LargoRuta::Cabe;
}

} // namespace NombreArchivo
} // namespace data
