/*
 * Keeps attached documents as pairs of a row in DocumentosAdjuntos and a file in the folder, and
 * holds the two in step. registrar copies the file before it inserts the row and removes the copy
 * if the insert fails, while eliminar deletes the row first and the file last, inside the
 * transaction that can still bring the row back. Renaming and deleting both go through
 * delPaciente, which rereads the patient before the change. Failure details stay in members that
 * later calls overwrite, so read them right after the call that failed.
 */
#include "patients/AdjuntosPaciente.h"

#include "core/PacienteGuardado.h"
#include "core/Regional.h"
#include "data/Errores.h"
#include "data/TextoArchivo.h"
#include "patients/ArchivosPaciente.h"
#include "patients/RegistroPaciente.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSqlRecord>

namespace patients::adjuntos
{

bool nombreSimple(const QString &nombre)
{
    return !nombre.isEmpty() && !nombre.contains(QLatin1Char('/')) &&
           !nombre.contains(QLatin1Char('\\')) && nombre != QLatin1String("..") &&
           nombre != QLatin1String(".");
}

QDateTime momentoGuardado(const QVariant &valor)
{
    return core::Regional::leerMomentoGuardado(valor);
}

std::optional<FilaAdjunto> leer(const QSqlRecord &fila, const QString &carpeta)
{
    FilaAdjunto a;
    a.nombre = textoLeido(fila.value(QStringLiteral("Nombre")));
    a.archivo = textoLeido(fila.value(QStringLiteral("Archivo")));
    // No separator is added, so carpeta has to end in one: "/x/Archivo/" and "a.pdf" give
    // "/x/Archivo/a.pdf".
    a.ruta = carpeta + a.archivo;
    const QFileInfo info(a.ruta);
    if (carpeta.isEmpty() || !nombreSimple(a.archivo) || !info.isFile())
        return std::nullopt;
    a.tipo = QMimeDatabase().mimeTypeForFile(info).comment();
    a.usuario = textoLeido(fila.value(QStringLiteral("RegistroUsuario")));
    QDateTime guardado = momentoGuardado(fila.value(QStringLiteral("RegistroFecha")));
    if (!guardado.isValid())
        guardado = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
    a.guardado = core::Format(guardado, "dd/mm/yy - hh:mm");
    return a;
}

QString textoFaltante(const QString &nombre, const QString &ruta)
{
    return "No se encontró el documento adjunto '" + data::Texto::recortado(nombre) +
           "'\r\n\r\nUbicación: " + ruta;
}

// An optional that holds false still tests true in a condition, so callers must tell an empty
// result from a false one. Passing the row's own file as archivo lets "Informe" be renamed to
// "informe".
std::optional<bool> Repositorio::nombreUsado(const QString &noHistoria, const QString &nombre,
                                             const QString &archivo)
{
    const data::ResultadoBd r = data::Bd::consultar(
        m_cadena,
        QStringLiteral("SELECT Nombre, Archivo FROM DocumentosAdjuntos WHERE NoHistoria = ?"),
        {noHistoria});
    if (!r.ok) {
        m_error = r.error;
        return std::nullopt;
    }
    // Compared here: the stores' own case folding differs outside ASCII.
    for (const QSqlRecord &f : r.filas)
        if (textoLeido(f.value(0)).compare(nombre, Qt::CaseInsensitive) == 0 &&
            textoLeido(f.value(1)) != archivo)
            return true;
    return false;
}

bool Repositorio::falloArchivo(const QString &descripcion, const QString &ruta)
{
    // Starts from a fresh error so that no field of an earlier database failure survives beside
    // the file's.
    m_error = data::ErrorBd();
    m_error.numero = data::Errores::kAccesoArchivo;
    m_error.descripcion = descripcion;
    m_error.fuente = QStringLiteral("Clinara");
    m_error.detalle = ruta;
    return false;
}

bool Repositorio::registrar(const QString &noHistoria, const QString &paciente,
                            const QString &origen, data::Lectura::Enlace enlace,
                            const QString &nombre, const QString &archivo, const QDateTime &momento,
                            const QString &usuario)
{
    m_ausente = false;
    const QString destino = archivos::rutaDentro(m_carpeta, archivo);
    if (destino.isEmpty())
        return falloArchivo(QStringLiteral("Nombre de archivo no permitido"), archivo);
    QString motivo;
    // Copied before the transaction opens, so the patient's row is not held during a long copy,
    // and an inserted row has its file from the start.
    if (!archivos::copiarNuevo(origen, destino, enlace, &motivo))
        return falloArchivo(motivo, destino);
    data::ErrorBd error;
    const bool ok = data::Bd::transaccion(
        m_cadena,
        [&](data::Conexion &c) {
            // The row is held until the insert commits: a patient deleted or
            // changed meanwhile, or whose number went to another one, keeps
            // no file.
            const data::ResultadoBd suyo = core::leerPaciente(c, noHistoria, paciente, true);
            if (!suyo.ok) {
                error = suyo.error;
                return false;
            }
            // error is left as it is here, so pacienteAusente() is what tells this case from a
            // database failure.
            if (suyo.vacio()) {
                m_ausente = true;
                return false;
            }
            const data::ResultadoBd r = c.ejecutar(
                QStringLiteral(
                    "INSERT INTO DocumentosAdjuntos (NoHistoria, Nombre, Archivo, RegistroFecha, "
                    "RegistroUsuario) VALUES (?, ?, ?, ?, ?)"),
                {noHistoria, nombre, archivo, momento, usuario});
            error = r.error;
            return r.ok;
        },
        &error);
    if (!ok) {
        // copiarNuevo refuses an existing destination, so the file removed here is the one this
        // call made.
        QFile::remove(destino);
        m_error = error;
        return false;
    }
    return true;
}

// The name is held besides the number and the file, so a row renamed since the list was read no
// longer matches.
data::FilaRetenida Repositorio::filaAdjunto(const QString &noHistoria, const QString &archivo,
                                            const QString &nombre)
{
    return data::FilaRetenida(QStringLiteral("DocumentosAdjuntos"))
        .con(QStringLiteral("NoHistoria"), noHistoria)
        .con(QStringLiteral("Archivo"), archivo)
        .con(QStringLiteral("Nombre"), nombre);
}

// cambio runs only after the patient has been found, and its result decides whether the
// transaction commits; it reports through the error passed to it, not through m_error.
bool Repositorio::delPaciente(const data::FilaRetenida &adjunto, const QString &paciente,
                              const std::function<bool(data::Conexion &, data::ErrorBd &)> &cambio)
{
    m_ausente = false;
    m_bloqueado = false;
    data::ErrorBd error;
    const bool ok = data::Bd::transaccion(
        m_cadena,
        [&](data::Conexion &c) {
            // The files of a patient deleted, renamed or replaced elsewhere
            // are no longer the ones the list showed for it.
            const data::ResultadoBd suyo = core::leerPaciente(
                c, adjunto.valor(QStringLiteral("NoHistoria")).toString(), paciente, true);
            if (!suyo.ok) {
                error = suyo.error;
                return false;
            }
            if (suyo.vacio()) {
                m_ausente = true;
                return false;
            }
            return cambio(c, error);
        },
        &error);
    m_error = error;
    return ok;
}

// Only the display name changes; the stored file keeps its own, so the disk is not touched.
bool Repositorio::renombrar(const data::FilaRetenida &adjunto, const QString &paciente,
                            const QString &nuevo)
{
    return delPaciente(adjunto, paciente, [&](data::Conexion &c, data::ErrorBd &error) {
        const data::ResultadoBd r = adjunto.actualizar(c, QStringLiteral("Nombre = ?"), {nuevo});
        error = r.error;
        return r.ok;
    });
}

bool Repositorio::eliminar(const data::FilaRetenida &adjunto, const QString &paciente)
{
    return delPaciente(adjunto, paciente, [&](data::Conexion &c, data::ErrorBd &error) {
        // The row goes first because a rollback can restore it, while a removed file cannot be
        // brought back.
        const data::ResultadoBd r = adjunto.eliminar(c);
        if (!r.ok) {
            error = r.error;
            return false;
        }
        // A file already gone is no reason to keep the row.
        const QString ruta =
            archivos::rutaDentro(m_carpeta, adjunto.valor(QStringLiteral("Archivo")).toString());
        const QFileInfo info(ruta);
        // rutaDentro gives an empty path for a name it refuses or one that resolves outside the
        // folder; the row then goes and the disk is left alone.
        if (ruta.isEmpty() || (!info.exists() && !info.isSymLink()))
            return true;
        if (!info.isDir() && QFile::remove(ruta))
            return true;
        m_bloqueado = true;
        falloArchivo(QStringLiteral("No se pudo eliminar el archivo"), ruta);
        // Passed on through error because delPaciente copies that over m_error, which would wipe
        // what falloArchivo just stored.
        error = m_error;
        return false;
    });
}

} // namespace patients::adjuntos
