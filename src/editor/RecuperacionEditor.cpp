/*
 * Writes and retires the recovery copies of the open document windows. One shared object keeps,
 * for each window, the base name its files carry, its locks, the pictures already written and a
 * flag against nested saves. A save makes sure of the folder, confirms the lock, draws a base if
 * there is none, and hands the window's content to EscritorRecuperacion. The lock is confirmed
 * before files are written or deleted, because another program may have taken the name; the window
 * then goes on under a new one. Storing or discarding the entry deletes the files and forgets the
 * base.
 */
#include "editor/RecuperacionEditor.h"

#include "core/ErrorRegistro.h"
#include "data/ArchivosRecuperacion.h"
#include "data/Carpetas.h"
#include "data/Errores.h"
#include "data/EscrituraArchivo.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "documents/PaginaCampos.h"
#include "documents/PanelImagenes.h"
#include "editor/APLwDocumentos.h"
#include "editor/AvisoRecuperacion.h"
#include "editor/ValoresRecuperacion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace editor
{

namespace
{

// The system's own words for why `carpeta` cannot be made, asked once more
// of the system itself.
QString motivoSinCarpeta(const QString &carpeta)
{
    const QByteArray ruta = QFile::encodeName(QDir::cleanPath(carpeta));
    // The folder is tried for real so that errno speaks of this very path. If it can be made now,
    // the trial folder is removed again and a general reason is given.
    if (::mkdir(ruta.constData(), 0700) == 0) {
        ::rmdir(ruta.constData());
        return QString("la carpeta no se pudo preparar");
    }
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

RecuperacionEditor &RecuperacionEditor::instancia()
{
    static RecuperacionEditor recuperacion;
    return recuperacion;
}

RecuperacionEditor::Estado &RecuperacionEditor::estado(QWidget *ventana)
{
    // The connection is made only with the first entry, so each window gets one. Without the
    // removal, a later window at the same address would inherit the old one's base and locks.
    if (!m_estados.contains(ventana))
        QObject::connect(ventana, &QObject::destroyed, ventana,
                         [this, ventana] { m_estados.remove(ventana); });
    return m_estados[ventana];
}

QString RecuperacionEditor::base(const QWidget *ventana) const
{
    return m_estados.value(ventana).base;
}

bool RecuperacionEditor::guardando(const QWidget *ventana) const
{
    return m_estados.value(ventana).guardando;
}

QSet<QString> RecuperacionEditor::basesDeOtras(const QWidget *ventana) const
{
    QSet<QString> bases;
    // A closed window waiting to be deleted holds nothing any more.
    for (auto it = m_estados.cbegin(); it != m_estados.cend(); ++it)
        if (it.key() != ventana && it.key()->isVisible() && !it->base.isEmpty())
            bases.insert(it->base);
    return bases;
}

bool RecuperacionEditor::adoptarBase(QWidget *ventana, const QString &base)
{
    qint64 otro = 0;
    // The name must be free among the other windows and then locked before anything is changed; on
    // refusal the window keeps its old base and its list of written pictures.
    if (basesDeOtras(ventana).contains(base) || !reservar(ventana, base, &otro))
        return false;
    Estado &e = estado(ventana);
    e.base = base;
    e.escritas.clear();
    return true;
}

bool RecuperacionEditor::reservar(QWidget *ventana, const QString &base, qint64 *otro,
                                  QString *estorbo)
{
    *otro = 0;
    if (base.isEmpty())
        return true;
    // A lock that a window of this program already has is shared through the pointer and
    // confirmed; only a base without one asks for a new lock. On failure nothing is added to the
    // window's locks.
    std::shared_ptr<data::Recuperacion::Bloqueo> bloqueo;
    for (const Estado &e : std::as_const(m_estados))
        if ((bloqueo = e.bloqueos.value(base)))
            break;
    // Where no lock can be made yet the copies go unguarded, as before there
    // was one, until one can (mantenerBloqueo).
    if (bloqueo ? !bloqueo->reafirmar(otro)
                : !(bloqueo = data::Recuperacion::bloquear(data::Recuperacion::carpeta(), base,
                                                           otro, estorbo)))
        return false;
    estado(ventana).bloqueos.insert(base, bloqueo);
    return true;
}

bool RecuperacionEditor::mantenerBloqueo(QWidget *ventana)
{
    if (!m_estados.contains(ventana) || m_estados[ventana].base.isEmpty())
        return true;
    Estado &e = m_estados[ventana];
    const QString base = e.base;
    qint64 otro = 0;
    if (reservar(ventana, base, &otro))
        return true;
    // The name is given up: with the base empty, asegurarBase() draws another at the next save,
    // and with `escritas` empty no picture counts as written under it.
    e.bloqueos.remove(base);
    e.base.clear();
    e.escritas.clear();
    const data::Sesion &s = data::sesion();
    core::proErrorRegistrar(
        data::Errores::kAplicacion,
        QString("Otro programa (proceso %1) tiene ahora la copia de recuperación %2: las copias "
                "de esta ventana siguen con otro nombre.")
            .arg(otro > 0 ? QString::number(otro) : QString("desconocido"), base),
        "Clinara", ventana->objectName(), "proGeneral_Recuperar_Guardar", s.ZUVGLvUsuarioNombre,
        base, ventana, false);
    return false;
}

void RecuperacionEditor::soltar(QWidget *ventana, const QString &base)
{
    // Only this window's share goes: the lock object lives on while another window's state points
    // to it. The window's base stays as it is.
    if (m_estados.contains(ventana))
        m_estados[ventana].bloqueos.remove(base);
}

bool RecuperacionEditor::deOtraVentana(const QWidget *ventana, const QString &base) const
{
    // A closed window waiting to be deleted holds nothing any more.
    for (auto it = m_estados.cbegin(); it != m_estados.cend(); ++it)
        if (it.key() != ventana && qobject_cast<const APLwDocumentos *>(it.key()) &&
            it.key()->isVisible() && (it->base == base || it->bloqueos.contains(base)))
            return true;
    return false;
}

bool RecuperacionEditor::deOtroPrograma(const QString &carpeta, const QString &base,
                                        qint64 *proceso) const
{
    // A lock held by this program settles the question first, so its own windows are not reported
    // as another program; `proceso` is then left as it was.
    for (const Estado &e : m_estados)
        if (e.bloqueos.contains(base))
            return false;
    return data::Recuperacion::enUso(carpeta, base, proceso);
}

ContenidoRecuperacion RecuperacionEditor::contenido(const APLwDocumentos &w)
{
    ContenidoRecuperacion c;
    const documents::EstadoEditor &e = w.estado();
    // Filled by position, so the order must follow the header's fields: structure, title, history
    // number, patient, author.
    c.cabecera = {e.ZUVDOCvEstructuraPrincipal, e.ZUVDOCvTituloPrincipal,
                  e.ZUVDOCvPacienteNoHistoria, e.ZUVDOCvPacienteNombre, e.ZUVDOCvUsuarioAutor};
    for (int f = 1; f <= e.ZUVDOCvDocumentos.size(); ++f) {
        DocumentoRecuperacion d;
        d.estructura = e.ZUVDOCvDocumentos.at(f - 1).estructura;
        // A document without a page still gives a record, with no fields, so the records keep the
        // count and order of the entry's documents.
        if (const documents::PaginaCampos *p = w.pagina(f))
            d.campos = camposDePagina(*p);
        c.documentos << d;
    }
    for (const documents::PrescripcionModelo &p : e.ZUVDOCvPrescripciones)
        c.prescripciones.append({p.nombre, p.texto});
    c.identidad = e.identidadEntrada;
    return c;
}

QVector<ImagenEntrada> RecuperacionEditor::imagenes(const APLwDocumentos &w)
{
    QVector<ImagenEntrada> lista;
    for (const documents::ImagenModelo &i : w.estado().ZUVDOCvImagenes)
        lista.append({i.nombre, i.imagen.cacheKey()});
    return lista;
}

bool RecuperacionEditor::proGeneral_Recuperar_Guardar(QWidget *ventana, int modo)
{
    auto *w = qobject_cast<APLwDocumentos *>(ventana);
    if (!w)
        return false;
    Estado &e = estado(w);
    // A save never starts inside another: the tick that comes then skips.
    if (e.guardando)
        return false;
    e.guardando = true;
    // Mode 0 is the temporary copy the clinician asks for; other modes are automatic saves.
    const bool ok = guardar(*w, modo == 0);
    // Looked up again instead of through `e`, in case the save changed m_estados. It is cleared
    // after a failure too, or the window's later saves would all be skipped.
    estado(w).guardando = false;
    return ok;
}

bool RecuperacionEditor::guardar(APLwDocumentos &w, bool temporal)
{
    data::Sesion &s = data::sesion();
    const QString carpeta = data::Recuperacion::carpeta();
    const auto fallar = [&w, &s, &carpeta, temporal](const QString &descripcion) {
        core::proErrorRegistrar(data::Errores::kAplicacion, descripcion, "Clinara", w.objectName(),
                                "proGeneral_Recuperar_Guardar", s.ZUVGLvUsuarioNombre,
                                w.captionGuardar(), &w, false);
        // The clinician must not believe the work protected: the window says so.
        if (!temporal)
            w.avisarCopiasAutomaticas(AvisoRecuperacion::texto(carpeta, descripcion));
        return false;
    };
    if (carpeta.isEmpty())
        return fallar("No hay carpeta de recuperación.");
    if (!data::Carpetas::crearPrivadaSiFalta(carpeta))
        return fallar(QString("No se pudo crear la carpeta de recuperación %1: %2.")
                          .arg(carpeta, motivoSinCarpeta(carpeta)));
    // A base whose copies another program took meanwhile is let go first.
    mantenerBloqueo(&w);
    QString error;
    // After a lost lock the base is empty and a new one is drawn here; a window that still has its
    // base passes straight through.
    if (!asegurarBase(w, carpeta, &error))
        return fallar(error);
    Estado &e = estado(&w);
    EscritorRecuperacion escritor(carpeta, e.base);
    APLwDocumentos *pw = &w;
    QString motivoImagen;
    const auto convertir = [pw, temporal, &motivoImagen](int n, const QString &tmp,
                                                         const QString &final) {
        // The temporary save is the clinician's own request: a picture it
        // leaves out is told at once. An automatic one never stops the
        // typing; its failure goes to the window's notice.
        if (temporal)
            return pw->proModulo_Imagen_GuardarArchivo(tmp, final, n);
        return pw->imagenesEntrada().guardarArchivo(tmp, final, n, &motivoImagen);
    };
    // The picture's own reason is added only when the writer reports failed pictures and the
    // automatic path gave one; the temporary path leaves `motivoImagen` empty.
    if (!escritor.guardar(contenido(w), imagenes(w), temporal, convertir, &e.escritas, &error))
        return fallar(escritor.imagenesFallidas().isEmpty() || motivoImagen.isEmpty()
                          ? error
                          : error + " " + data::Texto::oracion(motivoImagen));
    if (temporal) {
        w.proGeneral_Recuperar_Temporal();
        data::Recuperacion::recargarPendientes();
    }
    w.proGeneral_Recuperar_Hecho();
    s.pedirRefresco(40);
    return true;
}

bool RecuperacionEditor::asegurarBase(APLwDocumentos &w, const QString &carpeta, QString *error)
{
    if (!estado(&w).base.isEmpty())
        return true;
    // A base another program holds is drawn again.
    QSet<QString> ocupadas = basesDeOtras(&w);
    // Each name held elsewhere joins `ocupadas`, which the next draw is given to avoid; after ten
    // refusals the save fails. An empty draw ends the loop at once with the reason nuevaBase()
    // left.
    for (int intento = 0; intento < 10; ++intento) {
        const QString base = EscritorRecuperacion::nuevaBase(
            carpeta, w.estado().ZUVDOCvFormDatosFecha, w.estado().ZUVDOCvPacienteNoHistoria,
            w.estado().ZUVDOCvEstructuraPrincipal, ocupadas, error);
        if (base.isEmpty())
            return false;
        qint64 otro = 0;
        if (reservar(&w, base, &otro)) {
            estado(&w).base = base;
            return true;
        }
        ocupadas.insert(base);
    }
    *error = QString("No se pudo tomar un nombre para la copia de recuperación: otros programas "
                     "tienen todos los que se probaron.");
    return false;
}

void RecuperacionEditor::tomarImagenes(APLwDocumentos &w,
                                       const QVector<QPair<int, QString>> &tomadas)
{
    const QString carpeta = data::Recuperacion::carpeta();
    QString error;
    if (tomadas.isEmpty() || !asegurarBase(w, carpeta, &error))
        return;
    Estado &e = estado(&w);
    const QVector<ImagenEntrada> actuales = imagenes(w);
    const EscritorRecuperacion escritor(carpeta, e.base);
    // The names in use are read once and added to in the loop, so that two pictures taken in one
    // call do not get the same name.
    QSet<QString> ocupadas = EscritorRecuperacion::partesOcupadas(carpeta, e.base);
    const QString extension = QString::fromLatin1(data::Recuperacion::kImagen);
    for (const auto &[n, origen] : tomadas) {
        if (n < 1 || n > actuales.size())
            continue;
        const QString nombre = QFileInfo(origen).fileName();
        const QString parteOrigen =
            nombre.endsWith(extension) ? nombre.chopped(extension.size()) : QString();
        // A picture of the window's own base (the file's base taken over)
        // stays where it is; its next save keeps it when its number is its
        // place in the panel, and writes it anew otherwise.
        const int numero = ArchivoRecuperacion::numeroImagen(parteOrigen, e.base);
        if (numero > 0) {
            const data::Recuperacion::IdentidadArchivo archivo =
                data::Recuperacion::identidad(origen);
            // A file numbered 3 for the panel's second picture is not noted here, so the next save
            // does not count it as written.
            if (numero == n && origen == carpeta + nombre && archivo.valida())
                e.escritas.insert(n, {actuales.at(n - 1).clave, parteOrigen, archivo});
            continue;
        }
        const QString parte = escritor.parteLibre(n, ocupadas);
        // Added before the copy is tried, so the name of a failed copy is not offered to the next
        // picture.
        ocupadas.insert(parte);
        // On a failed copy the picture stays out of `escritas`, which leaves it to the next save.
        if (!data::copiarArchivo(origen, carpeta + parte + extension, /*privado=*/true,
                                 data::Lectura::kImagen, data::Lectura::Enlace::Rechazar))
            continue;
        e.escritas.insert(n, {actuales.at(n - 1).clave, parte,
                              data::Recuperacion::identidad(carpeta + parte + extension)});
    }
}

void RecuperacionEditor::entradaGuardada(QWidget *ventana)
{
    retirarEntrada(ventana);
}

void RecuperacionEditor::retirarEntrada(QWidget *ventana)
{
    // Files another program took meanwhile are that program's.
    mantenerBloqueo(ventana);
    // If mantenerBloqueo() has just lost the name, base() is empty and no file is deleted.
    if (const QString propia = base(ventana); !propia.isEmpty())
        EscritorRecuperacion::eliminar(data::Recuperacion::carpeta(), propia);
    // An entry stored or discarded writes no copy again: its window, left
    // open on the stored entry, lets go of its name, so that a copy met
    // meanwhile (a list read before the store) is not answered as open in
    // this window.
    if (m_estados.contains(ventana)) {
        Estado &e = m_estados[ventana];
        // The locks go after the files, so the window's name is still held while its copies are
        // deleted.
        e.bloqueos.clear();
        e.base.clear();
        e.escritas.clear();
    }
    data::Recuperacion::recargarPendientes();
}

void RecuperacionEditor::anotarSinLugar(const QString &ruta, bool sinLugar)
{
    // The file's identity is kept with its path, so the note speaks of the file as it is now and
    // not of a later one under the same name.
    if (sinLugar)
        m_sinLugar.insert(ruta, data::Recuperacion::identidad(ruta));
    else
        m_sinLugar.remove(ruta);
}

bool RecuperacionEditor::sinLugar(const QString &ruta) const
{
    const auto anotada = m_sinLugar.constFind(ruta);
    // The identity is read again on each call. A note about a file since replaced no longer
    // counts, though it stays in the map until anotarSinLugar() is called for that path.
    return anotada != m_sinLugar.cend() && *anotada == data::Recuperacion::identidad(ruta);
}

void RecuperacionEditor::proGeneral_Recuperar_Eliminar(QWidget *ventana)
{
    retirarEntrada(ventana);
}

} // namespace editor
