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

// Every name of the folder: folders, links that lead nowhere, pipes and
// devices included.
QStringList nombresCarpeta(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                   QDir::NoDotAndDotDot);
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

QString EscritorRecuperacion::parteLibre(int n, const QSet<QString> &ocupadas) const
{
    const QString parte = parteImagen(n);
    if (!ocupadas.contains(parte))
        return parte;
    for (int k = 1;; ++k) {
        const QString otra = parte + QLatin1Char('-') + QString::number(k);
        if (!ocupadas.contains(otra))
            return otra;
    }
}

QSet<QString> EscritorRecuperacion::partesOcupadas(const QString &carpeta, const QString &base)
{
    QSet<QString> ocupadas;
    for (const QString &nombre : nombresCarpeta(carpeta)) {
        const NombreRecuperacion n = clasificar(nombre);
        if (n.base != base)
            continue;
        // A text that cannot be read cannot be taken up either: what it
        // names pairs with nothing.
        ContenidoRecuperacion c;
        QString error;
        if (n.esTexto() && QFileInfo(carpeta + nombre).isFile() &&
            ArchivoRecuperacion::leerArchivo(carpeta + nombre, &c, &error))
            for (const ImagenRecuperacion &i : std::as_const(c.imagenes))
                ocupadas.insert(i.parte);
        if (n.esImagen())
            ocupadas.insert(nombre.left(nombre.indexOf(QLatin1String(kImagen))));
    }
    return ocupadas;
}

bool EscritorRecuperacion::guardar(ContenidoRecuperacion contenido,
                                   const QVector<ImagenEntrada> &imagenes, bool temporal,
                                   const Convertidor &convertir, ImagenesEscritas *escritas,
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
    // A changed picture goes to a file of its own, under a name that neither
    // copy of the base names: until the text that names it takes its name,
    // the last copy keeps its text and its pictures together, whatever stops
    // this one.
    struct Nueva {
        int n;
        qint64 clave;
        QString parte;
        IdentidadArchivo archivo;
    };
    QVector<Nueva> nuevas;
    QSet<QString> ocupadas = partesOcupadas(m_carpeta, m_base);
    const auto descartar = [this, &nuevas]() {
        for (const Nueva &p : std::as_const(nuevas))
            QFile::remove(m_carpeta + p.parte + kImagen);
    };
    for (int n = 1; n <= imagenes.size(); ++n) {
        const ImagenEntrada &imagen = imagenes.at(n - 1);
        const ImagenEscrita escrita = escritas->value(n);
        const QString suya = m_carpeta + escrita.parte + kImagen;
        // Its file must still be the one written: one put in its place, or
        // written into, is written anew under another name.
        const bool igual = escritas->contains(n) && escrita.clave == imagen.clave &&
                           ArchivoRecuperacion::numeroImagen(escrita.parte, m_base) == n &&
                           escrita.archivo.valida() && identidad(suya) == escrita.archivo;
        if (igual) {
            contenido.imagenes.append({imagen.nombre, escrita.parte});
            punto(QString("imagen %1").arg(n));
            continue;
        }
        escritas->remove(n);
        const QString parte = parteLibre(n, ocupadas);
        ocupadas.insert(parte);
        const QString final = m_carpeta + parte + kImagen;
        // Private like the text files: a picture is clinical data too.
        if (!convertir(n, final + "tmp", final) ||
            !QFile::setPermissions(final, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            QFile::remove(final);
            m_fallidas << n;
            punto(QString("imagen %1").arg(n));
            continue;
        }
        nuevas.append({n, imagen.clave, parte, identidad(final)});
        contenido.imagenes.append({imagen.nombre, parte});
        punto(QString("imagen %1").arg(n));
    }
    // An automatic copy without a picture the last one had would lose it.
    if (!temporal && !m_fallidas.isEmpty()) {
        descartar();
        *error = QString("No se pudo guardar la imagen %1 del documento.").arg(m_fallidas.first());
        return false;
    }
    // One window, one text file under its name: once it keeps a pending
    // copy, its automatic saves write that one, so that no second file of
    // its typing stands beside it whose time alone would say which is newer.
    const QString destino = ruta(temporal || data::esArchivoComun(ruta(true)));
    data::EscrituraArchivo texto(destino, /*privado=*/true);
    QByteArray esperado;
    if (!prepararTexto(texto, ArchivoRecuperacion::lineas(contenido), &esperado, error)) {
        descartar();
        return false;
    }
    punto("confirmar");
    // The text's rename: the one step from the last copy to this one.
    if (!texto.confirmar()) {
        *error = texto.error();
        descartar();
        return false;
    }
    for (const Nueva &p : std::as_const(nuevas))
        escritas->insert(p.n, {p.clave, p.parte, p.archivo});
    punto("leer");
    // The pictures the last copy named go only once this one is known whole.
    QByteArray escrito;
    if (!data::Lectura::leer(destino, ArchivoRecuperacion::kTamanoMaximo,
                             data::Lectura::Enlace::Rechazar, &escrito) ||
        escrito != esperado) {
        *error = QString("La copia %1 no se pudo leer entera después de escribirla.").arg(destino);
        return false;
    }
    // The pending copy takes the place of the window's automatic one: the
    // same window's typing, which the pending one holds now.
    if (destino == ruta(true))
        for (const QString &nombre : textosDe(m_carpeta, m_base))
            if (clasificar(nombre).clase == Clase::Automatica &&
                data::esArchivoComun(m_carpeta + nombre))
                QFile::remove(m_carpeta + nombre);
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
    // The checked writer writes through a link at its name, onto its target.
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
    bool quedaTexto = false;
    for (const QString &nombre : nombresCarpeta(carpeta)) {
        const NombreRecuperacion n = clasificar(nombre);
        const QString ruta = carpeta + nombre;
        if (n.base != base || !n.esTexto() || !data::esArchivoComun(ruta))
            continue;
        if (!QFile::remove(ruta))
            quedaTexto = true;
    }
    if (quedaTexto) {
        limpiarImagenes(carpeta, base);
        return;
    }
    for (const QString &nombre : nombresCarpeta(carpeta))
        if (clasificar(nombre).base == base && clasificar(nombre).esImagen() &&
            data::esArchivoComun(carpeta + nombre))
            QFile::remove(carpeta + nombre);
}

void EscritorRecuperacion::limpiarImagenes(const QString &carpeta, const QString &base)
{
    const QStringList nombres = nombresCarpeta(carpeta);
    QSet<QString> nombradas;
    for (const QString &texto : nombres) {
        const NombreRecuperacion n = clasificar(texto);
        const QString ruta = carpeta + texto;
        if (!n.esTexto() || n.base != base || !QFileInfo(ruta).isFile())
            continue;
        ContenidoRecuperacion c;
        QString error;
        // A text that cannot be read may still name any of them: all stay.
        if (!ArchivoRecuperacion::leerArchivo(ruta, &c, &error))
            return;
        for (const ImagenRecuperacion &i : std::as_const(c.imagenes))
            nombradas.insert(i.parte + kImagen);
    }
    for (const QString &nombre : nombres)
        if (esImagenPropia(nombre, base, true) && !nombradas.contains(nombre) &&
            data::esArchivoComun(carpeta + nombre))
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
