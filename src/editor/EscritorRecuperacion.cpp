#include "editor/EscritorRecuperacion.h"

#include "data/EscrituraArchivo.h"
#include "data/TextoArchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace editor
{

namespace
{

using namespace data::Recuperacion;

QStringList nombresCarpeta(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

EscritorRecuperacion::EscritorRecuperacion(const QString &carpeta, const QString &base)
    : m_carpeta(carpeta), m_base(base)
{
}

QString EscritorRecuperacion::ruta(bool temporal) const
{
    return m_carpeta + m_base + QString::fromLatin1(temporal ? kPendiente : kAutomatico);
}

QString EscritorRecuperacion::parteImagen(int n) const
{
    return m_base + kMarcaImagenes + QString("%1").arg(n, 2, 10, QChar('0'));
}

bool EscritorRecuperacion::guardar(ContenidoRecuperacion contenido,
                                   const QVector<ImagenEntrada> &imagenes, bool temporal,
                                   const Convertidor &convertir, QHash<int, qint64> *escritas,
                                   QString *error)
{
    m_fallidas.clear();
    contenido.imagenes.clear();
    // What an earlier save killed half-way left goes first; this save's own
    // files wait for each other under one guard.
    data::Recuperacion::barrerTemporales(m_carpeta);
    const data::EscrituraEnCarpeta enCarpeta(m_carpeta);
    // The reader refuses a copy with more line breaks, or a record of more
    // lines: it would never come back.
    *error = ArchivoRecuperacion::lineasDeMas(contenido);
    if (error->isEmpty())
        *error = ArchivoRecuperacion::saltosDeMas(ArchivoRecuperacion::lineas(contenido));
    if (!error->isEmpty())
        return false;
    // The new pictures wait beside their slots until the text that names
    // them is on the disk too: the last copy keeps its text and its pictures
    // together when anything of this one fails.
    struct Preparada {
        int n;
        qint64 clave;
        QString nuevo;
        QString final;
    };
    QVector<Preparada> preparadas;
    const auto descartar = [&preparadas]() {
        for (const Preparada &p : std::as_const(preparadas))
            QFile::remove(p.nuevo);
    };
    for (int n = 1; n <= imagenes.size(); ++n) {
        const ImagenEntrada &imagen = imagenes.at(n - 1);
        const QString parte = parteImagen(n);
        const QString final = m_carpeta + parte + kImagen;
        const bool igual = escritas->contains(n) && escritas->value(n) == imagen.clave &&
                           QFileInfo(final).isFile() && noComun(final).isEmpty();
        if (!igual) {
            const QString nuevo = final + "nuevo";
            const QString temporal = m_carpeta + parte + kImagen + "tmp";
            escritas->remove(n);
            // Working names only: whatever lies there goes, a link included,
            // so the converter never writes through one.
            for (const QString &trabajo : {temporal, nuevo})
                if (!noComun(trabajo).isEmpty())
                    QFile::remove(trabajo);
            // Private like the text files: a picture is clinical data too.
            if (!convertir(n, temporal, nuevo) ||
                !QFile::setPermissions(nuevo, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
                QFile::remove(nuevo);
                m_fallidas << n;
                punto(QString("imagen %1").arg(n));
                continue;
            }
            preparadas.append({n, imagen.clave, nuevo, final});
        }
        contenido.imagenes.append({imagen.nombre, parte});
        punto(QString("imagen %1").arg(n));
    }
    // An automatic copy without a picture the last one had would lose it.
    if (!temporal && !m_fallidas.isEmpty()) {
        descartar();
        *error = QString("No se pudo guardar la imagen %1 del documento.").arg(m_fallidas.first());
        return false;
    }
    data::EscrituraArchivo texto(ruta(temporal), /*privado=*/true);
    QByteArray esperado;
    if (!prepararTexto(texto, ArchivoRecuperacion::lineas(contenido), &esperado, error)) {
        descartar();
        return false;
    }
    // Both are whole on the disk: the pictures take their slots and the text
    // its name, renames in one folder that need no room.
    for (const Preparada &p : std::as_const(preparadas)) {
        if (!data::renombrarArchivo(p.nuevo, p.final, error)) {
            descartar();
            return false;
        }
        escritas->insert(p.n, p.clave);
    }
    punto("confirmar");
    if (!texto.confirmar()) {
        *error = texto.error();
        return false;
    }
    punto("leer");
    // The pictures the last copy named go only once this one is known whole.
    QByteArray escrito;
    if (!data::Lectura::leer(ruta(temporal), ArchivoRecuperacion::kTamanoMaximo,
                             data::Lectura::Enlace::Rechazar, &escrito) ||
        escrito != esperado) {
        *error = QString("La copia %1 no se pudo leer entera después de escribirla.")
                     .arg(ruta(temporal));
        return false;
    }
    if (temporal)
        QFile::remove(ruta(false));
    limpiarImagenes(m_carpeta, m_base);
    return true;
}

bool EscritorRecuperacion::prepararTexto(data::EscrituraArchivo &f, const QStringList &lineas,
                                         QByteArray *esperado, QString *error)
{
    QString todo;
    for (const QString &l : lineas)
        todo += l + "\r\n";
    const bool ansi = data::Texto::cabeEn1252(todo);
    *esperado = ansi ? data::Texto::a1252(todo) : "\xEF\xBB\xBF" + todo.toUtf8();
    // The reader refuses a larger file: such a copy would never come back.
    const qint64 tamano = esperado->size();
    if (tamano > ArchivoRecuperacion::kTamanoMaximo) {
        *error = QString("El documento es demasiado grande para su copia de recuperación: %1 "
                         "bytes, y una copia tiene a lo sumo %2.")
                     .arg(tamano)
                     .arg(ArchivoRecuperacion::kTamanoMaximo);
        return false;
    }
    // A save file writes through a link at its name, onto the link's target.
    *error = noComun(f.ruta());
    if (!error->isEmpty())
        return false;
    bool ok = f.abrir() && (ansi || f.escribir("\xEF\xBB\xBF"));
    int n = 0;
    for (const QString &l : lineas) {
        if (!ok)
            break;
        const QString linea = l + "\r\n";
        ok = f.escribir(ansi ? data::Texto::a1252(linea) : linea.toUtf8());
        punto(QString("linea %1").arg(++n));
    }
    if (!ok || !f.asegurar()) {
        *error = f.error();
        return false;
    }
    return true;
}

void EscritorRecuperacion::eliminar(const QString &carpeta, const QString &base)
{
    if (carpeta.isEmpty() || base.isEmpty())
        return;
    const QString texto = base + ".";
    const QString imagenes = base + kMarcaImagenes;
    for (const QString &nombre : nombresCarpeta(carpeta))
        if (nombre.startsWith(texto) || nombre.startsWith(imagenes))
            QFile::remove(carpeta + nombre);
}

void EscritorRecuperacion::limpiarImagenes(const QString &carpeta, const QString &base)
{
    QSet<QString> nombradas;
    for (const char *ext : {kPendiente, kAutomatico}) {
        const QString ruta = carpeta + base + ext;
        if (!QFileInfo(ruta).isFile())
            continue;
        ContenidoRecuperacion c;
        QString error;
        // A text that cannot be read may still name any of them: all stay.
        if (!ArchivoRecuperacion::leerArchivo(ruta, &c, &error))
            return;
        for (const ImagenRecuperacion &i : std::as_const(c.imagenes))
            nombradas.insert(i.parte + kImagen);
    }
    const QString prefijo = base + kMarcaImagenes;
    for (const QString &nombre : nombresCarpeta(carpeta))
        if (nombre.startsWith(prefijo) && !nombradas.contains(nombre))
            QFile::remove(carpeta + nombre);
}

QString EscritorRecuperacion::nuevaBase(const QString &carpeta, const QDate &fecha,
                                        const QString &noHistoria, const QString &estructura,
                                        const QSet<QString> &ocupadas, QString *error)
{
    const QString historia = data::NombreArchivo::codificar(noHistoria);
    const QString codigo = data::NombreArchivo::codificar(estructura);
    for (const QString &parte : {historia, codigo}) {
        const QString motivo = data::NombreArchivo::validar(parte);
        if (!motivo.isEmpty()) {
            *error = motivo;
            return QString();
        }
    }
    const QStringList nombres = nombresCarpeta(carpeta);
    const QString raiz = fecha.toString("yyyyMMdd") + "-" + historia + "-" + codigo + "-";
    for (;;) {
        const QString base =
            raiz + QString("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
        if (ocupadas.contains(base))
            continue;
        bool usada = false;
        for (const QString &n : nombres)
            if (n.startsWith(base)) {
                usada = true;
                break;
            }
        if (!usada)
            return base;
    }
}

} // namespace editor
