#include "editor/ArchivoRecuperacion.h"

#include "data/TextoArchivo.h"
#include "documents/PanelPrescripciones.h"

#include <QFile>
#include <QHash>

namespace editor
{

namespace ArchivoRecuperacion
{

static_assert(kPrescripcionesMaximo == documents::PanelPrescripciones::kMaximo);

namespace
{

const QString kDoc = QStringLiteral("[DOC]");
const QString kPre = QStringLiteral("[PRE]");
const QString kImg = QStringLiteral("[IMG]");
const QString kEnt = QString::fromLatin1(data::Recuperacion::kEtiquetaEntrada);

bool esEtiqueta(QStringView primera)
{
    return primera == kDoc || primera == kPre || primera == kImg || primera == kEnt;
}

// The parts after the tag: the first up to the next "¶", the rest up to the
// line's last "¶" (a value may hold "¶" itself).
void partes(const QString &linea, QString *uno, QString *resto)
{
    const int a = linea.indexOf(kSeparador);
    const int z = linea.lastIndexOf(kSeparador);
    if (a < 0) {
        *uno = linea;
        resto->clear();
        return;
    }
    const int b = linea.indexOf(kSeparador, a + 1);
    if (b < 0 || b > z) {
        *uno = linea.mid(a + 1);
        resto->clear();
        return;
    }
    *uno = linea.mid(a + 1, b - a - 1);
    *resto = b == z ? QString() : linea.mid(b + 1, z - b - 1);
}

QString textoLineasDeMas(int documento)
{
    return QString("El documento %1 del archivo tiene más de %2 líneas de campos, y un documento "
                   "tiene a lo sumo %2 campos.")
        .arg(documento)
        .arg(kLineasRegistroMaximo);
}

QString textoSaltosDeMas(qsizetype saltos)
{
    return QString("El documento tiene %1 saltos de línea y una copia de recuperación tiene a lo "
                   "sumo %2.")
        .arg(saltos)
        .arg(kSaltosMaximo);
}

// Reads a file's bytes line by line as the lines come, each decoded alone in
// the encoding chosen once for the whole file (as data::Texto::decodificar
// chooses it); nothing past the line the reading stops at is decoded. A body
// line whose value is longer than kValorArchivoMaximo characters is not
// decoded whole: it keeps its tag or name (a prescription its name too), and
// `omitido` gives the value's length, for a value that long is refused
// whatever it holds. A file of tens of megabytes in one value, or of a million
// short lines, so costs little more than a look at its bytes.
class LectorLineas
{
public:
    explicit LectorLineas(const QByteArray &bytes) : m_bytes(bytes)
    {
        m_siguiente = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        m_utf8 = m_siguiente == 3 || bytes.isValidUtf8();
        m_separador = m_utf8 ? QByteArrayView("\xC2\xB6") : QByteArrayView("\xB6");
    }

    // Reads the next line; false, with nothing read, at the end of the file.
    bool siguiente()
    {
        if (m_siguiente >= m_bytes.size())
            return false;
        const qsizetype inicio = m_siguiente;
        qsizetype fin = m_bytes.indexOf('\n', inicio);
        m_siguiente = fin < 0 ? m_bytes.size() : fin + 1;
        if (fin < 0)
            fin = m_bytes.size();
        else if (fin > inicio && m_bytes.at(fin - 1) == '\r')
            --fin;
        const QByteArrayView linea = m_bytes.sliced(inicio, fin - inicio);
        m_omitido = 0;
        // The header's lines are read whole: they are checked as they are.
        m_actual =
            m_leidas >= 5 && linea.size() > kValorArchivoMaximo ? larga(linea) : texto(linea);
        ++m_leidas;
        return true;
    }
    int leidas() const { return m_leidas; }
    const QString &actual() const { return m_actual; }
    qsizetype omitido() const { return m_omitido; }
    bool ultima() const { return m_siguiente >= m_bytes.size(); }

private:
    QString texto(QByteArrayView b) const
    {
        return m_utf8 ? QString::fromUtf8(b) : data::Texto::de1252(b);
    }

    // UTF-16 units `b` decodes to.
    qsizetype caracteres(QByteArrayView b) const
    {
        if (!m_utf8)
            return b.size();
        qsizetype n = 0;
        for (const char c : b) {
            const uchar u = uchar(c);
            n += ((u & 0xC0) != 0x80) + (u >= 0xF0);
        }
        return n;
    }

    // A line long enough to hold a value too long for any field: decoded
    // whole only when its value is not.
    QString larga(QByteArrayView linea)
    {
        const qsizetype a = linea.indexOf(m_separador);
        if (a < 0)
            return texto(linea);
        // A prescription's name comes before its text.
        qsizetype cabeza = a + m_separador.size();
        if (linea.first(a) == QByteArrayView("[PRE]")) {
            const qsizetype b = linea.indexOf(m_separador, cabeza);
            if (b < 0)
                return texto(linea);
            cabeza = b + m_separador.size();
        }
        const qsizetype z = linea.lastIndexOf(m_separador);
        const QByteArrayView valor =
            linea.sliced(cabeza, (z >= cabeza ? z : linea.size()) - cabeza);
        const qsizetype largo = valor.size() > kValorArchivoMaximo ? caracteres(valor) : 0;
        if (largo <= kValorArchivoMaximo)
            return texto(linea);
        m_omitido = largo;
        return texto(linea.first(cabeza));
    }

    QByteArrayView m_bytes;
    qsizetype m_siguiente = 0;
    int m_leidas = 0;
    bool m_utf8 = true;
    QByteArrayView m_separador;
    QString m_actual;
    qsizetype m_omitido = 0;
};

// Reads the body as the lines come: a line counts only when it is not empty
// and is not the file's last line.
class LectorCuerpo
{
public:
    explicit LectorCuerpo(LectorLineas &lineas) : m_lineas(lineas) { siguiente(); }
    bool usable() const { return m_hay && !m_lineas.ultima() && !actual().isEmpty(); }
    const QString &actual() const { return m_lineas.actual(); }
    // Up to the first "¶" only: a line may hold a great many.
    QStringView primera() const
    {
        const QString &l = actual();
        const qsizetype a = l.indexOf(kSeparador);
        return QStringView(l).left(a < 0 ? l.size() : a);
    }
    // The characters of the value left out of a line not decoded whole (0
    // for a line read whole).
    qsizetype omitido() const { return m_lineas.omitido(); }
    void siguiente() { m_hay = m_lineas.siguiente(); }

private:
    LectorLineas &m_lineas;
    bool m_hay = false;
};

// Counts "{ENTER}" in `bytes`: a look for its first byte, which a file of
// tens of megabytes passes in a blink.
qsizetype contarSaltos(QByteArrayView bytes)
{
    static constexpr QByteArrayView kEnter("{ENTER}");
    qsizetype n = 0;
    for (qsizetype i = bytes.indexOf('{'); i >= 0; i = bytes.indexOf('{', i + 1))
        if (bytes.sliced(i).startsWith(kEnter)) {
            ++n;
            i += kEnter.size() - 1;
        }
    return n;
}

} // namespace

int numeroImagen(const QString &parte, const QString &base)
{
    // The writer's own picture names only: "1", "001" and "01" never name
    // one file three times.
    if (base.isEmpty() || !data::Recuperacion::esImagenPropia(
                              parte + QLatin1String(data::Recuperacion::kImagen), base))
        return 0;
    const QString resto =
        parte.mid(base.size() + qsizetype(qstrlen(data::Recuperacion::kMarcaImagenes)));
    return resto.section(QLatin1Char('-'), 0, 0).toInt();
}

QString saltosDeMas(const QStringList &lineas)
{
    const QLatin1String enter("{ENTER}");
    qsizetype saltos = 0;
    for (int i = 5; i < lineas.size(); ++i)
        saltos += lineas.at(i).count(enter);
    return saltos > kSaltosMaximo ? textoSaltosDeMas(saltos) : QString();
}

QString lineasDeMas(const ContenidoRecuperacion &c)
{
    for (int d = 0; d < c.documentos.size(); ++d)
        if (c.documentos.at(d).campos.size() > kLineasRegistroMaximo)
            return textoLineasDeMas(d + 1);
    return QString();
}

QStringList lineas(const ContenidoRecuperacion &c)
{
    const QString s = kSeparador;
    QStringList l{c.cabecera.estructura, c.cabecera.titulo, c.cabecera.noHistoria,
                  c.cabecera.paciente, c.cabecera.autor};
    for (const DocumentoRecuperacion &d : c.documentos) {
        l << kDoc + s + d.estructura;
        for (const CampoRecuperacion &f : d.campos)
            l << f.nombre + s + data::Texto::codificarSaltos(f.valor) + s;
    }
    for (const PrescripcionRecuperacion &p : c.prescripciones)
        l << kPre + s + p.nombre + s + data::Texto::codificarSaltos(p.texto) + s;
    for (const ImagenRecuperacion &i : c.imagenes)
        l << kImg + s + i.nombre + s + i.parte + s;
    // Last, where a reader of the three records above stops before it.
    if (data::Recuperacion::esIdentidad(c.identidad))
        l << kEnt + s + c.identidad + s;
    l << QString();
    return l;
}

namespace
{

// Why a file ends before its five header lines, in the user's words.
QString motivoSinCabecera(const QByteArray &bytes, int lineas)
{
    if (bytes.isEmpty())
        return QString("El archivo está vacío.");
    // Lines ended by CR alone (an old Mac's) read as one line.
    const qsizetype cr = bytes.indexOf('\r');
    if (cr >= 0 && cr + 1 < bytes.size() && bytes.at(cr + 1) != '\n')
        return QString("Las líneas del archivo terminan solo en CR, y las de un documento "
                       "recuperado terminan en CR LF.");
    return QString("El archivo se corta en su línea %1, dentro de las 5 líneas con que empieza "
                   "todo documento recuperado.")
        .arg(lineas);
}

bool leerBytes(const QByteArray &bytes, const QString &base, ContenidoRecuperacion *c,
               QString *error, QStringList *rechazadas)
{
    *c = ContenidoRecuperacion();
    LectorLineas lineas(bytes);
    QStringList cabecera;
    while (cabecera.size() < 5 && lineas.siguiente())
        cabecera << lineas.actual();
    if (cabecera.size() < 5) {
        *error = motivoSinCabecera(bytes, cabecera.size());
        return false;
    }
    for (int i = 0; i < 5; ++i)
        for (const QChar ch : cabecera.at(i))
            if (ch.unicode() < 0x20 && ch != QLatin1Char('\t')) {
                *error = QString("La línea %1 del archivo no es texto.").arg(i + 1);
                return false;
            }
    if (const qsizetype saltos = contarSaltos(bytes); saltos > kSaltosMaximo) {
        *error = textoSaltosDeMas(saltos);
        return false;
    }
    c->cabecera = {cabecera[0], cabecera[1], cabecera[2], cabecera[3], cabecera[4]};
    // Read where the listing and the sweeps read it: the last line.
    c->identidad = data::Recuperacion::identidadEnBytes(bytes);
    LectorCuerpo l(lineas);
    while (l.usable() && l.primera() == kDoc) {
        if (c->documentos.size() == kDocumentosMaximo) {
            *error = QString("El archivo tiene más de %1 documentos.").arg(kDocumentosMaximo);
            *c = ContenidoRecuperacion();
            return false;
        }
        DocumentoRecuperacion d;
        // A name given again keeps its place and takes the later value: a
        // record of many lines holds each field once.
        QHash<QString, int> porNombre;
        const qsizetype a = l.actual().indexOf(kSeparador);
        d.estructura = a < 0 ? QString() : l.actual().mid(a + 1);
        l.siguiente();
        int lineasCampos = 0;
        while (l.usable() && !esEtiqueta(l.primera())) {
            // Refused as soon as it holds more lines than any page writes,
            // before millions of them are read.
            if (++lineasCampos > kLineasRegistroMaximo) {
                *error = textoLineasDeMas(c->documentos.size() + 1);
                *c = ContenidoRecuperacion();
                return false;
            }
            const QString &linea = l.actual();
            const int a = linea.indexOf(kSeparador);
            const int z = linea.lastIndexOf(kSeparador);
            CampoRecuperacion f;
            f.nombre = a < 0 ? linea : linea.left(a);
            const qsizetype largo = l.omitido() > 0 ? l.omitido()
                                    : a < 0         ? 0
                                                    : (z > a ? z : linea.size()) - a - 1;
            if (largo > kValorArchivoMaximo)
                f.largoDeMas = largo;
            else if (a >= 0 && z > a)
                f.valor = linea.mid(a + 1, z - a - 1);
            else if (a >= 0)
                f.valor = linea.mid(a + 1);
            if (const auto hallado = porNombre.constFind(f.nombre); hallado != porNombre.cend()) {
                d.campos[*hallado] = f;
            } else {
                porNombre.insert(f.nombre, d.campos.size());
                d.campos << f;
            }
            l.siguiente();
        }
        c->documentos << d;
    }
    while (l.usable() && l.primera() == kPre) {
        if (c->prescripciones.size() == kPrescripcionesMaximo) {
            ++c->prescripcionesFuera;
            l.siguiente();
            continue;
        }
        PrescripcionRecuperacion p;
        partes(l.actual(), &p.nombre, &p.texto);
        p.largoDeMas = l.omitido() > 0                        ? l.omitido()
                       : p.texto.size() > kValorArchivoMaximo ? p.texto.size()
                                                              : 0;
        p.texto = p.largoDeMas > 0 ? QString() : data::Texto::decodificarSaltos(p.texto);
        c->prescripciones << p;
        l.siguiente();
    }
    int ultima = 0;
    while (l.usable() && l.primera() == kImg) {
        // The file part is the last one: a picture's name may hold "¶".
        const QString &linea = l.actual();
        const int z = linea.lastIndexOf(kSeparador);
        const int y = z > 0 ? linea.lastIndexOf(kSeparador, z - 1) : -1;
        const int a = linea.indexOf(kSeparador);
        ImagenRecuperacion i;
        if (y > a) {
            i.nombre = linea.mid(a + 1, y - a - 1);
            i.parte = linea.mid(y + 1, z - y - 1);
        }
        // The writer numbers the pictures upwards in panel order: a number
        // not above the last one names a picture taken already.
        const int n = numeroImagen(i.parte, base);
        if (n > ultima) {
            c->imagenes << i;
            ultima = n;
        } else if (rechazadas) {
            *rechazadas << i.parte;
        }
        l.siguiente();
    }
    return true;
}

} // namespace

bool leer(const QStringList &lineas, const QString &base, ContenidoRecuperacion *c, QString *error,
          QStringList *rechazadas)
{
    // The lines as a file in UTF-8 holds them: one reader for both.
    QByteArray bytes;
    for (const QString &linea : lineas)
        bytes += linea.toUtf8() + '\n';
    return leerBytes(bytes, base, c, error, rechazadas);
}

bool leerArchivo(const QString &ruta, ContenidoRecuperacion *c, QString *error,
                 QStringList *rechazadas)
{
    *c = ContenidoRecuperacion();
    QFile f;
    if (!data::Lectura::abrir(f, ruta, kTamanoMaximo, data::Lectura::Enlace::Rechazar, error))
        return false;
    // Read once into a buffer of the file's size, not grown as it fills: a
    // file of tens of megabytes is copied once and only its short lines are
    // decoded. Not mapped: a file cut short by another program while mapped
    // would end the program, and with it what other windows typed.
    QByteArray bytes(f.size(), Qt::Uninitialized);
    qint64 leidos = 0;
    while (leidos < bytes.size()) {
        const qint64 n = f.read(bytes.data() + leidos, bytes.size() - leidos);
        if (n < 0) {
            *error = QString("No se pudo leer el archivo %1: %2").arg(ruta, f.errorString());
            return false;
        }
        if (n == 0)
            break;
        leidos += n;
    }
    bytes.truncate(leidos);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        *error = QString("El archivo está escrito en UTF-16, y un documento recuperado se escribe "
                         "en Windows-1252 o en UTF-8.");
        return false;
    }
    if (bytes.contains('\0')) {
        *error = QString("El archivo tiene bytes nulos, que ningún documento recuperado tiene.");
        return false;
    }
    const int barra = ruta.lastIndexOf('/');
    return leerBytes(bytes, baseDe(ruta.mid(barra + 1)), c, error, rechazadas);
}

QString baseDe(const QString &nombreArchivo)
{
    const data::Recuperacion::NombreRecuperacion n = data::Recuperacion::clasificar(nombreArchivo);
    return n.esTexto() ? n.base : nombreArchivo;
}

} // namespace ArchivoRecuperacion

} // namespace editor
