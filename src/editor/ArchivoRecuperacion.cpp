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

bool esEtiqueta(QStringView primera)
{
    return primera == kDoc || primera == kPre || primera == kImg;
}

// Reads the body as the lines come: a line counts only when it is not empty
// and is not the file's last line.
class LectorCuerpo
{
public:
    LectorCuerpo(const QStringList &lineas) : m_lineas(lineas) {}
    bool usable() const { return m_i < m_lineas.size() - 1 && !m_lineas.at(m_i).isEmpty(); }
    const QString &actual() const { return m_lineas.at(m_i); }
    // Up to the first "¶" only: a line may hold a great many.
    QStringView primera() const
    {
        const QString &l = actual();
        const qsizetype a = l.indexOf(kSeparador);
        return QStringView(l).left(a < 0 ? l.size() : a);
    }
    void siguiente() { ++m_i; }
    void ir(int i) { m_i = i; }

private:
    const QStringList &m_lineas;
    int m_i = 0;
};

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

// The text up to its first empty line after the header, that line included:
// the reader stops there, so what follows is never split into lines.
QString hastaLineaVacia(const QString &texto)
{
    int inicio = 0;
    for (int n = 1; inicio < texto.size(); ++n) {
        int fin = texto.indexOf(QLatin1Char('\n'), inicio);
        if (fin < 0)
            return texto;
        const int largo = fin - inicio - (fin > inicio && texto.at(fin - 1) == '\r' ? 1 : 0);
        if (n > 5 && largo == 0)
            return texto.left(fin + 1);
        inicio = fin + 1;
    }
    return texto;
}

QString textoSaltosDeMas(qsizetype saltos)
{
    return QString("El documento tiene %1 saltos de línea y una copia de recuperación tiene a lo "
                   "sumo %2.")
        .arg(saltos)
        .arg(kSaltosMaximo);
}

// The writer numbers picture n "nn" with two digits at least; 0 for any other
// text, so "1", "001" and "01" never name one file three times.
int numeroImagen(const QString &parte, const QString &base)
{
    const QString prefijo = base + QLatin1String(data::Recuperacion::kMarcaImagenes);
    if (base.isEmpty() || !parte.startsWith(prefijo))
        return 0;
    const QString cifras = parte.mid(prefijo.size());
    if (cifras.size() > 9)
        return 0;
    for (const QChar c : cifras)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    const int n = cifras.toInt();
    return n > 0 && QString("%1").arg(n, 2, 10, QLatin1Char('0')) == cifras ? n : 0;
}

} // namespace

QString saltosDeMas(const QStringList &lineas)
{
    const QLatin1String enter("{ENTER}");
    qsizetype saltos = 0;
    for (int i = 5; i < lineas.size(); ++i)
        saltos += lineas.at(i).count(enter);
    return saltos > kSaltosMaximo ? textoSaltosDeMas(saltos) : QString();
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
    l << QString();
    return l;
}

bool leer(const QStringList &lineas, const QString &base, ContenidoRecuperacion *c, QString *error,
          QStringList *rechazadas)
{
    *c = ContenidoRecuperacion();
    if (lineas.size() < 5) {
        *error = QString("El archivo tiene %1 líneas y un documento recuperado tiene al menos 5.")
                     .arg(lineas.size());
        return false;
    }
    for (int i = 0; i < 5; ++i)
        for (const QChar ch : lineas.at(i))
            if (ch.unicode() < 0x20 && ch != QLatin1Char('\t')) {
                *error = QString("La línea %1 del archivo no es texto.").arg(i + 1);
                return false;
            }
    *error = saltosDeMas(lineas);
    if (!error->isEmpty())
        return false;
    c->cabecera = {lineas[0], lineas[1], lineas[2], lineas[3], lineas[4]};
    LectorCuerpo l(lineas);
    l.ir(5);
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
        while (l.usable() && !esEtiqueta(l.primera())) {
            const QString &linea = l.actual();
            const int a = linea.indexOf(kSeparador);
            const int z = linea.lastIndexOf(kSeparador);
            CampoRecuperacion f;
            f.nombre = a < 0 ? linea : linea.left(a);
            const qsizetype largo = a < 0 ? 0 : (z > a ? z : linea.size()) - a - 1;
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
        p.texto = data::Texto::decodificarSaltos(p.texto);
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

bool leerArchivo(const QString &ruta, ContenidoRecuperacion *c, QString *error,
                 QStringList *rechazadas)
{
    *c = ContenidoRecuperacion();
    QFile f;
    if (!data::Recuperacion::abrirComun(f, ruta, error))
        return false;
    if (f.size() > kTamanoMaximo) {
        *error = QString("El archivo %1 tiene %2 bytes y un documento recuperado tiene a lo sumo "
                         "%3.")
                     .arg(ruta)
                     .arg(f.size())
                     .arg(kTamanoMaximo);
        return false;
    }
    // Each form of the text is let go once the next is made: a large file
    // is held twice at most, not four times.
    QString texto;
    {
        const QByteArray bytes = f.readAll();
        f.close();
        if (bytes.contains('\0')) {
            *error = QString("El archivo %1 no es un documento recuperado.").arg(ruta);
            return false;
        }
        // Counted on the bytes, before the text is decoded and split.
        if (const qsizetype saltos = bytes.count("{ENTER}"); saltos > kSaltosMaximo) {
            *error = ruta + ": " + textoSaltosDeMas(saltos);
            return false;
        }
        texto = data::Texto::decodificar(bytes);
    }
    texto = hastaLineaVacia(texto);
    QStringList l = data::Texto::lineas(texto);
    texto = QString();
    const int barra = ruta.lastIndexOf('/');
    if (!leer(l, baseDe(ruta.mid(barra + 1)), c, error, rechazadas)) {
        *error = ruta + ": " + *error;
        return false;
    }
    return true;
}

QString baseDe(const QString &nombreArchivo)
{
    for (const char *ext : {data::Recuperacion::kAutomatico, data::Recuperacion::kPendiente}) {
        const QString e = QString::fromLatin1(ext);
        if (nombreArchivo.endsWith(e, Qt::CaseInsensitive))
            return nombreArchivo.left(nombreArchivo.size() - e.size());
    }
    return nombreArchivo;
}

} // namespace ArchivoRecuperacion

} // namespace editor
