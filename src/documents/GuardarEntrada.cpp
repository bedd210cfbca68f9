#include "documents/GuardarEntrada.h"

#include "core/PacienteGuardado.h"
#include "core/TextoFecha.h"
#include "data/Errores.h"
#include "data/EscrituraArchivo.h"
#include "data/TextoArchivo.h"
#include "documents/ArreglosCampos.h"
#include "documents/PaginaCampos.h"
#include "structures/Campo.h"
#include "structures/TiposCampo.h"
#include "ui/Plataforma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace documents
{

namespace
{

QString clave(const QString &noHistoria, int noDocumento)
{
    return QString(" [NoHistoria %1, NoDocumento %2]").arg(noHistoria).arg(noDocumento);
}

} // namespace

QVector<QPair<QString, QVariant>> columnasPagina(const PaginaCampos &pagina)
{
    QVector<QPair<QString, QVariant>> columnas;
    for (const CampoPagina &c : pagina.campos()) {
        QVariant valor;
        if (c.adaptador().leer(c, &valor))
            columnas.append({c.nombre(), valor});
    }
    return columnas;
}

QVariant clasificacionGuardada(const QString &texto)
{
    const QString t = core::funTextoCapitalizar(texto);
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

QString troncoImagen(const QString &noHistoria, int noDocumento, int n, const QDateTime &momento)
{
    return data::NombreArchivo::codificar(noHistoria) + "DOC" +
           QString("%1").arg(noDocumento, 3, 10, QChar('0')) + "IMG" +
           QString("%1").arg(n, 2, 10, QChar('0')) + "-" + momento.toString("ddMMyyHHmmss");
}

QString textoDocumentoGuardado(const QString &noHistoria, int noDocumento)
{
    return QString("el documento No. %1 de la historia '%2'").arg(noDocumento).arg(noHistoria);
}

QString textoYaGuardada(const QString &noHistoria, int noDocumento)
{
    return "¡Este documento ya se guardó! Es " + textoDocumentoGuardado(noHistoria, noDocumento) +
           ", y un documento se guarda una sola vez: no se guardó otra vez. Lo escrito en esta "
           "ventana sigue en ella; si algo falta en el documento guardado, cópielo a un "
           "documento nuevo.";
}

GuardadoEntrada::GuardadoEntrada(const QString &cadena, const QString &carpetaPrograma,
                                 const QString &carpetaArchivo, EscritorImagen escritor)
    : m_cadena(cadena), m_programa(carpetaPrograma), m_archivo(carpetaArchivo),
      m_escritor(std::move(escritor))
{
}

bool GuardadoEntrada::fallar(const QString &descripcion, const QString &detalle)
{
    m_error.numero = data::Errores::kAplicacion;
    m_error.descripcion = descripcion;
    m_error.fuente = QStringLiteral("Clinara");
    m_error.detalle = detalle + clave(m_noHistoria, m_noDocumento);
    return false;
}

bool GuardadoEntrada::ejecutar(data::Conexion &c, const QString &sql, const QVariantList &valores)
{
    const data::ResultadoBd r = c.ejecutar(sql, valores);
    if (r.ok)
        return true;
    m_error = r.error;
    m_error.detalle = sql + clave(m_noHistoria, m_noDocumento);
    return false;
}

bool GuardadoEntrada::escribirDocumento(data::Conexion &c, const DocumentoEntrada &d)
{
    const QString tabla = c.identificador(d.estructura);
    if (tabla.isEmpty())
        return fallar(QString("El código de estructura \"%1\" no es un nombre de tabla válido.")
                          .arg(d.estructura),
                      "DocumentosC");
    if (!ejecutar(c,
                  "INSERT INTO DocumentosC (NoHistoria, NoDocumento, Documento) VALUES (?, ?, ?)",
                  {m_noHistoria, m_noDocumento, d.estructura}))
        return false;
    QString columnas;
    QString marcas;
    QVariantList valores{m_noHistoria, m_noDocumento};
    for (const auto &[nombre, valor] : d.columnas) {
        const QString columna = c.identificador(nombre);
        if (columna.isEmpty())
            return fallar(
                QString("El campo \"%1\" no tiene un nombre de columna válido.").arg(nombre),
                QStringLiteral("INSERT INTO %1").arg(tabla));
        columnas += ", " + columna;
        marcas += ", ?";
        valores << valor;
    }
    // Table and columns are checked, quoted identifiers; every value is bound.
    return ejecutar(c,
                    QStringLiteral("INSERT INTO %1 (NoHistoria, NoDocumento%2) VALUES (?, ?%3)")
                        .arg(tabla, columnas, marcas),
                    valores);
}

namespace
{

// The program's own picture names: stem, then ".mvvdd" or ".mvvddtmp".
const QRegularExpression &nombreImagenPropio()
{
    static const QRegularExpression nombre(
        QStringLiteral("^(.+)DOC\\d{3,}IMG\\d{2,}-\\d{12}\\.mvvdd(tmp)?$"));
    return nombre;
}

// A store's list of the pictures it is about to write, beside its temporary
// files, named after its first picture.
const QString kExtensionLista = QStringLiteral(".mvvddlst");
const QRegularExpression &listaPropia()
{
    static const QRegularExpression nombre(
        QStringLiteral("^(.+)DOC\\d{3,}IMG\\d{2,}-\\d{12}\\.mvvddlst$"));
    return nombre;
}

} // namespace

bool GuardadoEntrada::escribirImagenes(data::Conexion &c, const EntradaClinica &e)
{
    if (e.imagenes.isEmpty())
        return true;
    const QString temporales = m_programa + "Quorvanta KX/";
    if (m_archivo.isEmpty() || !QDir(m_archivo).exists())
        return fallar("La carpeta de archivo de imágenes no existe.", "ZUVGLvCarpetaArchivo");
    if (!QDir().mkpath(temporales))
        return fallar("No se pudo crear la carpeta de archivos temporales.", temporales);
    QStringList troncos;
    for (int n = 1; n <= e.imagenes.size(); ++n)
        troncos << troncoImagen(m_noHistoria, m_noDocumento, n, ui::plataforma().ahora());
    // The names go on record before any picture is written: a store killed
    // half-way leaves that list, and the next store removes what it names
    // without listing the archive folder, which holds every picture ever kept.
    m_lista = data::NombreArchivo::dentroDe(temporales, troncos.first() + kExtensionLista);
    if (m_lista.isEmpty())
        return fallar("El nombre del archivo de imagen no es válido.", troncos.first());
    QStringList finales;
    for (const QString &tronco : std::as_const(troncos))
        finales << tronco + ".mvvdd";
    const data::Texto::Resultado lista =
        data::Texto::escribirLineas(m_lista, finales, data::Texto::Respaldo::Utf8, true);
    if (!lista.ok)
        return fallar("No se pudo anotar la lista de imágenes en curso: " + lista.error, m_lista);
    for (int n = 1; n <= e.imagenes.size(); ++n) {
        const QString &tronco = troncos.at(n - 1);
        const QString temporal = data::NombreArchivo::dentroDe(temporales, tronco + ".mvvddtmp");
        const QString final = data::NombreArchivo::dentroDe(m_archivo, tronco + ".mvvdd");
        if (temporal.isEmpty() || final.isEmpty())
            return fallar("El nombre del archivo de imagen no es válido.", tronco);
        // Listed before writing, so a half-written file goes with a failure too.
        m_archivos << temporal << final;
        QString motivo;
        if (!m_escritor || !m_escritor(n, temporal, final, &motivo))
            return fallar(motivo.isEmpty() ? QString("No se pudo escribir la imagen.") : motivo,
                          "proModulo_Imagen_GuardarArchivo " + tronco);
        if (!ejecutar(c,
                      "INSERT INTO DocumentosD (NoHistoria, NoDocumento, Nombre, Archivo) VALUES "
                      "(?, ?, ?, ?)",
                      {m_noHistoria, m_noDocumento, e.imagenes.at(n - 1), tronco + ".mvvdd"}))
            return false;
    }
    return true;
}

void GuardadoEntrada::barrerRestos(data::Conexion &c, const QDateTime &inicio)
{
    const auto restoViejo = [&](const QFileInfo &f) {
        return !f.isSymLink() && f.lastModified() < inicio;
    };
    const QString temporales = m_programa + "Quorvanta KX/";
    // Only the program's own names, and regular files.
    for (const QFileInfo &f : QDir(temporales).entryInfoList({"*.mvvddtmp"}, QDir::Files))
        if (nombreImagenPropio().match(f.fileName()).hasMatch() && restoViejo(f) &&
            data::esArchivoComun(f.filePath()))
            QFile::remove(f.filePath());
    // The checked writer's temporaries of a picture or a list a store killed
    // as it put them in place. (The archive folder is never listed: it holds
    // every picture the clinic ever kept.)
    data::barrerTemporales(temporales, QRegularExpression());
    // Without an archive folder the lists wait for a store that has one.
    if (m_archivo.isEmpty())
        return;
    for (const QFileInfo &f :
         QDir(temporales).entryInfoList({"*" + kExtensionLista}, QDir::Files)) {
        if (!restoViejo(f) || !listaPropia().match(f.fileName()).hasMatch() ||
            !data::esArchivoComun(f.filePath()))
            continue;
        QStringList nombres;
        if (!data::Texto::leerLineas(f.filePath(), nombres, nullptr,
                                     data::Lectura::Enlace::Compartida))
            continue;
        bool barrida = true;
        for (const QString &nombre : std::as_const(nombres)) {
            const QString ruta = data::NombreArchivo::dentroDe(m_archivo, nombre);
            if (ruta.isEmpty() || !nombreImagenPropio().match(nombre).hasMatch() ||
                nombre.endsWith("tmp"))
                continue;
            // A picture its row names was stored after all (killed after COMMIT).
            const data::ResultadoBd r =
                c.consultar("SELECT COUNT(*) AS n FROM DocumentosD WHERE Archivo = ?", {nombre});
            if (!r.ok) {
                barrida = false;
                continue;
            }
            if (r.valor(0, "n").toInt() == 0 && !QFileInfo(ruta).isSymLink())
                QFile::remove(ruta);
        }
        if (barrida)
            QFile::remove(f.filePath());
    }
}

ResultadoGuardado GuardadoEntrada::guardar(const EntradaClinica &e)
{
    const QDateTime inicio = QDateTime::currentDateTime();
    m_error = data::ErrorBd();
    m_archivos.clear();
    m_lista.clear();
    m_noHistoria = e.noHistoria;
    m_noDocumento = 0;
    ResultadoGuardado r;

    const QString motivoNombre =
        data::NombreArchivo::validar(data::NombreArchivo::codificar(e.noHistoria));
    paso(5);
    bool hecho = false;
    {
        data::Conexion c(m_cadena);
        const auto trabajo = [&]() -> bool {
            if (!e.imagenes.isEmpty() && !motivoNombre.isEmpty())
                return fallar(motivoNombre, "NoHistoria");
            if (!c.abierta() || !c.iniciarTransaccion()) {
                m_error = c.error();
                return false;
            }
            // Numbering is serialised: SQLite took the write lock at BEGIN.
            if (!c.esSqlite() &&
                !ejecutar(c, "LOCK TABLE Documentos IN SHARE ROW EXCLUSIVE MODE", {}))
                return false;
            // Under the lock no other store is writing pictures: what an
            // interrupted one left can go.
            barrerRestos(c, inicio);
            // An entry belongs to the stored patient it was written for. One
            // deleted, renamed or given another number by another workstation
            // meanwhile, or whose number went to another patient, would leave
            // it where nobody opens it or in another patient's history: the
            // store is refused, and its caller keeps the entry on this
            // computer. On a server the row is held until COMMIT, so that such
            // a change waits for this entry.
            const data::ResultadoBd paciente =
                core::leerPaciente(c, e.noHistoria, e.paciente, true);
            if (!paciente.ok) {
                m_error = paciente.error;
                return false;
            }
            if (paciente.vacio()) {
                r.pacienteAusente = true;
                fallar("El paciente del documento ya no se encuentra: puede que otro usuario lo "
                       "haya eliminado o cambiado mientras se escribía.",
                       "SELECT NoHistoria, Nombre FROM Pacientes");
                m_error.numero = data::Errores::kSinRegistroActual;
                return false;
            }
            // One entry is stored once: its copies (a pending one and an
            // automatic one, another program's) all name it.
            if (!e.identidad.isEmpty()) {
                const QString sqlIdentidad = "SELECT NoHistoria, NoDocumento FROM "
                                             "DocumentosIdentidad WHERE Identidad = ?";
                const data::ResultadoBd ya = c.consultar(sqlIdentidad, {e.identidad});
                if (!ya.ok) {
                    m_error = ya.error;
                    m_error.detalle = sqlIdentidad + clave(m_noHistoria, 0);
                    return false;
                }
                if (!ya.vacio()) {
                    r.yaGuardada = true;
                    r.yaGuardadaEn = ya.valor(0, "NoHistoria").toString();
                    r.yaGuardadaNo = ya.valor(0, "NoDocumento").toInt();
                    fallar("El documento ya se guardó: sus copias de recuperación lo nombran.",
                           sqlIdentidad);
                    return false;
                }
            }
            const QString sqlNumero =
                "SELECT MAX(NoDocumento) AS NoDocumento FROM Documentos WHERE NoHistoria = ?";
            const data::ResultadoBd n = c.consultar(sqlNumero, {e.noHistoria});
            if (!n.ok) {
                m_error = n.error;
                m_error.detalle = sqlNumero + clave(m_noHistoria, 0);
                return false;
            }
            const QVariant maximo = n.valor(0, "NoDocumento");
            m_noDocumento = maximo.isNull() ? 1 : maximo.toInt() + 1;
            paso(4);
            if (!ejecutar(c,
                          "INSERT INTO Documentos (NoHistoria, NoDocumento, Clasificacion, Fecha, "
                          "Hora, RegistroUsuario) VALUES (?, ?, ?, ?, ?, ?)",
                          {e.noHistoria, m_noDocumento, clasificacionGuardada(e.clasificacion),
                           e.fecha, e.hora.toString("HH:mm:ss"), e.autor}))
                return false;
            if (!e.identidad.isEmpty() &&
                !ejecutar(c,
                          "INSERT INTO DocumentosIdentidad (Identidad, NoHistoria, NoDocumento) "
                          "VALUES (?, ?, ?)",
                          {e.identidad, e.noHistoria, m_noDocumento}))
                return false;
            paso(3);
            for (const DocumentoEntrada &d : e.documentos)
                if (!escribirDocumento(c, d))
                    return false;
            paso(2);
            for (const auto &[nombre, texto] : e.prescripciones)
                if (!ejecutar(c,
                              "INSERT INTO DocumentosP (NoHistoria, NoDocumento, Nombre, "
                              "Prescripcion) VALUES (?, ?, ?, ?)",
                              {e.noHistoria, m_noDocumento, nombre, texto}))
                    return false;
            paso(1);
            if (!escribirImagenes(c, e))
                return false;
            if (!c.confirmar()) {
                m_error = c.error();
                m_error.detalle = "COMMIT" + clave(m_noHistoria, m_noDocumento);
                return false;
            }
            return true;
        };
        hecho = trabajo();
        if (!hecho && c.abierta())
            c.deshacer();
    }
    // Temporary files never stay; the pictures stay only with a stored entry.
    for (const QString &ruta : std::as_const(m_archivos))
        if (ruta.endsWith(".mvvddtmp") || !hecho)
            QFile::remove(ruta);
    if (!m_lista.isEmpty())
        QFile::remove(m_lista);
    if (!hecho)
        m_archivos.clear();
    else
        m_archivos.erase(std::remove_if(m_archivos.begin(), m_archivos.end(),
                                        [](const QString &a) { return a.endsWith(".mvvddtmp"); }),
                         m_archivos.end());
    r.ok = hecho;
    r.noDocumento = hecho ? m_noDocumento : 0;
    r.error = m_error;
    if (!hecho && !r.error.hayError())
        r.error.descripcion = QStringLiteral("No se pudo guardar el documento.");
    return r;
}

} // namespace documents
