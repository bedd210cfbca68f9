/*
 * Uses the error log as the memory of which changed names the Administrador has yet to hear about.
 * registrar() adds the report's lines through anotar(); avisar() has sinAvisar() read them back
 * from the log's tail, shows them as the detail of one message, then adds a mark line that empties
 * the next reading. Writer and reader are tied together only by the log and the constants in its
 * window and process fields.
 */
#include "core/InformeNombres.h"

#include "core/ErrorRegistro.h"
#include "core/InicioSesion.h"
#include "data/LecturaArchivo.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "ui/Mensajes.h"

#include <QDir>
#include <QFile>

namespace core
{
namespace InformeNombres
{

namespace
{

void anotar(const QString &descripcion, const char *proceso, const QString &usuario)
{
    proErrorRegistrar(0, descripcion, QStringLiteral("Clinara"), QLatin1String(kVentana),
                      QLatin1String(proceso), usuario, QString(), nullptr, false);
}

} // namespace

void registrar(const QStringList &informe)
{
    for (const QString &linea : informe)
        anotar(linea, kProceso, QString());
}

void registrarFalla(const QString &falla)
{
    if (!falla.isEmpty())
        anotar(falla, kProcesoFalla, QString());
}

QStringList sinAvisar()
{
    QFile archivo;
    if (!data::Lectura::abrir(archivo, rutaRegistro(), data::Lectura::kSinLimite,
                              data::Lectura::Enlace::Rechazar))
        return {};
    // The report is written at a start; its mark at the next sign-in of the
    // Administrador: both near the log's end.
    const qint64 desde = qMax<qint64>(0, archivo.size() - data::Lectura::kTexto);
    if (!archivo.seek(desde))
        return {};
    QByteArray bytes = archivo.read(data::Lectura::kTexto);
    // A start in mid-file may cut a line in two, so everything through the first line break goes.
    // Without a break indexOf() gives -1 and nothing is removed.
    if (desde > 0)
        bytes.remove(0, bytes.indexOf('\n') + 1);
    QStringList pendientes;
    for (const QString &linea : data::Texto::lineas(data::Texto::de1252(bytes))) {
        const QStringList campos = camposRegistro(linea);
        // Field 3 is the window, 4 the process, 9 the description. Lines of kProcesoFalla pass
        // this test but match neither process below, so they are never told.
        if (campos.size() != 10 || campos.at(3) != QLatin1String(kVentana))
            continue;
        // Log lines A, B, mark, C leave only C.
        if (campos.at(4) == QLatin1String(kProcesoAvisado))
            pendientes.clear();
        else if (campos.at(4) == QLatin1String(kProceso))
            pendientes << campos.at(9);
    }
    return pendientes;
}

QString textoAviso(const QString &registro)
{
    return QString("Clinara cambió nombres de tablas y columnas de documentos en la base de datos: "
                   "ahora las nombra en minúsculas, como las halla una consulta sin comillas. "
                   "Las funciones, los disparadores y los informes propios de la clínica que "
                   "las nombren entre comillas con su nombre anterior deben nombrarlas como se "
                   "llaman ahora, y las consultas guardadas que quedaron como estaban deben "
                   "revisarse. El detalle está en el registro de errores (%1).")
        .arg(registro);
}

void avisar(QWidget *ventana)
{
    const data::Sesion &s = data::sesion();
    if (s.ZUVGLvUsuarioNombre != QLatin1String(InicioSesion::kAdministrador))
        return;
    const QStringList pendientes = sinAvisar();
    if (pendientes.isEmpty())
        return;
    ui::Mensajes::informarConDetalle(ventana, textoAviso(QDir::toNativeSeparators(rutaRegistro())),
                                     pendientes.join('\n'), ui::IconoMensaje::Exclamacion);
    // The mark follows the message: a program that ends before the call above returns tells the
    // same lines again at a later sign-in.
    anotar(QStringLiteral("Se avisó al Administrador de los nombres cambiados."), kProcesoAvisado,
           s.ZUVGLvUsuarioNombre);
}

} // namespace InformeNombres
} // namespace core
