/*
 * Saves three groups of options (the account's, the application's and the general ones) and, apart
 * from them, files that go with them. usuario, aplicacion and generales write on the connection
 * they are given and neither begin nor end a transaction themselves. The aplicar functions copy
 * the values into the session, so they belong after a save that succeeded. ArchivoReferencia
 * changes one file in two steps, preparar and confirmar, with cancelar to give up in between.
 */
#include "admin/GuardarOpciones.h"

#include "core/DatosTrabajo.h"
#include "data/CuentaRetenida.h"
#include "data/Errores.h"
#include "data/EscrituraArchivo.h"
#include "data/Sesion.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace admin
{

namespace GuardarOpciones
{

namespace
{

QVariant textoONulo(const QString &texto)
{
    // The null keeps its text type, so an emptied line is bound as a NULL string and not as an
    // empty text.
    return texto.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(texto);
}

int unoOCero(bool valor)
{
    return valor ? 1 : 0;
}

// A one-row update: any other count of changed rows is a failure, which
// rolls the whole save back.
bool unaFila(data::Conexion &c, const QString &sql, const QVariantList &valores,
             data::ErrorBd *error)
{
    const data::ResultadoBd r = c.ejecutarUno(sql, valores);
    if (r.ok && r.filasAfectadas == 1)
        return true;
    // The statement ran but changed no row, or several: there is no store error to pass on, so one
    // is made here.
    if (r.ok) {
        *error = {data::Errores::kSinRegistroActual,
                  QStringLiteral("La actualización cambió %1 registros en lugar de uno.")
                      .arg(r.filasAfectadas),
                  QStringLiteral("Clinara"), sql};
        return false;
    }
    *error = r.error;
    return false;
}

} // namespace

// Two steps on the same connection: the update, made through the retained row, then a fresh read
// of the account, found by the name it was read with. That reading goes out in `escrita` for
// aplicarUsuario to put in the session, in place of the one this save has made out of date. If
// either step fails, `escrita` is left alone.
bool usuario(data::Conexion &c, const PreferenciasUsuario &p, const data::FilaRetenida &cuenta,
             QSqlRecord *escrita, data::ErrorBd *error)
{
    data::ResultadoBd r = cuenta.actualizar(
        c,
        QStringLiteral("KXpreferenciaDCMostrar = ?, KXpreferenciaDCExclusividad = ?, "
                       "KXpreferenciaDCConfidencialidad = ?, KXpreferenciaDCFirma = ?, "
                       "KXpreferenciaDCFirmaL1 = ?, KXpreferenciaDCFirmaL2 = ?, "
                       "KXpreferenciaDCFirmaEnPrescMed = ?"),
        {p.mostrar, unoOCero(p.exclusividad), unoOCero(p.confidencialidad),
         unoOCero(!p.firma.isEmpty()), textoONulo(p.linea1), textoONulo(p.linea2),
         unoOCero(p.firmaEnPrescripciones)});
    if (r.ok)
        r = data::releerCuentaSesion(c, cuenta.valor(QStringLiteral("Nombre")).toString());
    if (!r.ok)
        *error = r.error;
    else
        *escrita = r.filas.value(0);
    return r.ok;
}

namespace
{

// One option's values, in the order of its columns in the statement below.
struct Asignacion {
    // An on/off option and its interval share one entry, so a change in either writes both.
    QVariantList valores;
};

// Each column is assigned only when the flag bound before its value says this
// window changed that option; the rest keep what the store holds. The
// statements are fixed: only values are bound.
const char *const kActualizarKX =
    "UPDATE OpcionesKX SET "
    "Actualizar = CASE WHEN ? = 1 THEN ? ELSE Actualizar END, "
    "ActualizarCada = CASE WHEN ? = 1 THEN ? ELSE ActualizarCada END, "
    "PacientesInfoBasica = CASE WHEN ? = 1 THEN ? ELSE PacientesInfoBasica END, "
    "PacientesFormatoEdad = CASE WHEN ? = 1 THEN ? ELSE PacientesFormatoEdad END, "
    "AdjuntoAbrirAgregado = CASE WHEN ? = 1 THEN ? ELSE AdjuntoAbrirAgregado END, "
    "AdjuntoModificar = CASE WHEN ? = 1 THEN ? ELSE AdjuntoModificar END, "
    "AdjuntoEliminar = CASE WHEN ? = 1 THEN ? ELSE AdjuntoEliminar END, "
    "DClinicoMostrarContenido = CASE WHEN ? = 1 THEN ? ELSE DClinicoMostrarContenido END, "
    "DClinicoGuardarAuto = CASE WHEN ? = 1 THEN ? ELSE DClinicoGuardarAuto END, "
    "DClinicoGuardarAutoCada = CASE WHEN ? = 1 THEN ? ELSE DClinicoGuardarAutoCada END";
const char *const kActualizarZUV =
    "UPDATE OpcionesZUV SET "
    "UbicacionZUVDatos = CASE WHEN ? = 1 THEN ? ELSE UbicacionZUVDatos END, "
    "InformesLinea1 = CASE WHEN ? = 1 THEN ? ELSE InformesLinea1 END, "
    "InformesLinea2 = CASE WHEN ? = 1 THEN ? ELSE InformesLinea2 END, "
    "InformesLinea3 = CASE WHEN ? = 1 THEN ? ELSE InformesLinea3 END, "
    "InformesImagen = CASE WHEN ? = 1 THEN ? ELSE InformesImagen END, "
    "PredetPacienteTipoDocID = CASE WHEN ? = 1 THEN ? ELSE PredetPacienteTipoDocID END, "
    "PredetPacienteEstadoCivil = CASE WHEN ? = 1 THEN ? ELSE PredetPacienteEstadoCivil END, "
    "PredetPacienteGenero = CASE WHEN ? = 1 THEN ? ELSE PredetPacienteGenero END, "
    "PredetPacienteEntidad = CASE WHEN ? = 1 THEN ? ELSE PredetPacienteEntidad END, "
    "PredetPacienteVinculacionInt = CASE WHEN ? = 1 THEN ? ELSE PredetPacienteVinculacionInt END";

// The values must follow the column order of kActualizarKX: 8 entries for its 10 columns, the
// first and the last holding two values. An interval counts as 0 while its switch is off, so going
// from 5 to 10 with the switch off is no change.
QList<Asignacion> asignaciones(const OpcionesAplicacion &a)
{
    return {{{a.actualizar, a.actualizar ? a.actualizarCada : 0}},
            {{a.infoBasica}},
            {{a.formatoEdad}},
            {{a.adjuntoAbrirAgregado}},
            {{a.adjuntoModificar}},
            {{a.adjuntoEliminar}},
            {{a.mostrarContenido}},
            {{a.guardarAuto, a.guardarAuto ? a.guardarAutoCada : 0}}};
}

// One entry for each of the 10 columns of kActualizarZUV, in their order. Of the heading picture
// only its presence is compared: replacing one picture with another leaves the flag true, so that
// alone changes nothing in the row.
QList<Asignacion> asignaciones(const OpcionesGenerales &g)
{
    return {{{g.ubicacion}},
            {{textoONulo(g.linea1)}},
            {{textoONulo(g.linea2)}},
            {{textoONulo(g.linea3)}},
            {{!g.encabezado.isEmpty()}},
            {{g.tipoDocId}},
            {{g.estadoCivil}},
            {{g.genero}},
            {{textoONulo(g.entidad)}},
            {{g.vinculacion}}};
}

// Only the options that differ from what the window was filled with: another
// workstation may have changed the rest since this one signed in.
template <typename Opciones>
bool cambiadas(data::Conexion &c, const char *sentencia, const Opciones &antes,
               const Opciones &ahora, data::ErrorBd *error)
{
    const QList<Asignacion> previas = asignaciones(antes);
    const QList<Asignacion> nuevas = asignaciones(ahora);
    bool alguna = false;
    QVariantList valores;
    for (qsizetype i = 0; i < nuevas.size(); ++i) {
        // Worked case: with `actualizar` on, its interval goes from 5 to 10 and nothing else
        // changes. The first entry differs, so it binds 1, true, 1, 10; the other 8 columns bind 0
        // and a value their CASE ignores. The statement thus gets its 20 values whatever changed.
        const bool cambio = nuevas[i].valores != previas[i].valores;
        alguna = alguna || cambio;
        for (const QVariant &v : nuevas[i].valores)
            valores << unoOCero(cambio) << v;
    }
    // With nothing changed no statement runs, and the save counts as done.
    if (!alguna)
        return true;
    return unaFila(c, QString::fromLatin1(sentencia), valores, error);
}

} // namespace

bool aplicacion(data::Conexion &c, const OpcionesAplicacion &antes, const OpcionesAplicacion &a,
                data::ErrorBd *error)
{
    return cambiadas(c, kActualizarKX, antes, a, error);
}

bool generales(data::Conexion &c, const OpcionesGenerales &antes, const OpcionesGenerales &g,
               data::ErrorBd *error)
{
    return cambiadas(c, kActualizarZUV, antes, g, error);
}

void aplicarUsuario(data::Sesion &s, const PreferenciasUsuario &p, const QString &rutaFirma,
                    const QSqlRecord &escrita)
{
    s.cuentaLeida = escrita;
    s.ZUVGLvPrefDCExclusividad = p.exclusividad;
    s.ZUVGLvPrefFirmaLinea1 = p.linea1.trimmed();
    s.ZUVGLvPrefFirmaLinea2 = p.linea2.trimmed();
    s.ZUVGLvPrefFirmaEnPrescMed = p.firmaEnPrescripciones;
    // An untouched signature keeps the path the session already has; a removed one empties it.
    if (p.firmaCambiada)
        s.ZUVGLvPrefFirmaImagen = p.firma.isEmpty() ? QString() : rutaFirma;
}

void aplicarAplicacion(data::Sesion &s, const OpcionesAplicacion &a)
{
    s.ZUVGLvOpcActualizar = a.actualizar;
    s.ZUVGLvOpcActualizarCada = a.actualizar ? a.actualizarCada : 0;
    s.ZUVGLvOpcPacientesInfoBasica = a.infoBasica;
    s.ZUVGLvPacientesFormatoEdad = a.formatoEdad;
    s.ZUVGLvOpcAdjuntoAbrirAgregado = a.adjuntoAbrirAgregado;
    s.ZUVGLvOpcAdjuntoModificar = a.adjuntoModificar;
    s.ZUVGLvOpcAdjuntoEliminar = a.adjuntoEliminar;
    s.ZUVGLvOpcDClinicoMostrarContenido = a.mostrarContenido;
    s.ZUVGLvOpcDClinicoGuardarAuto = a.guardarAuto;
    s.ZUVGLvOpcDClinicoGuardarAutoCada = a.guardarAuto ? a.guardarAutoCada : 0;
}

void aplicarGenerales(data::Sesion &s, const OpcionesGenerales &g, const data::Sesion &carpetas,
                      const QString &rutaEncabezado)
{
    // The folders come already worked out in `carpetas`, which carpetasNuevas can fill beforehand;
    // g.ubicacion is not read here.
    s.ZUVGLvCarpetaDatos = carpetas.ZUVGLvCarpetaDatos;
    s.ZUVGLvCarpetaArchivo = carpetas.ZUVGLvCarpetaArchivo;
    s.ZUVGLvCarpetaPlantillas = carpetas.ZUVGLvCarpetaPlantillas;
    s.ZUVGLvCarpetaReferencias = carpetas.ZUVGLvCarpetaReferencias;
    s.ZUVGLvInformesLinea1 = g.linea1;
    s.ZUVGLvInformesLinea2 = g.linea2;
    s.ZUVGLvInformesLinea3 = g.linea3;
    s.ZUVGLvPredetPacienteTipoDocID = g.tipoDocId;
    s.ZUVGLvPredetPacienteEstadoCivil = g.estadoCivil;
    s.ZUVGLvPredetPacienteGenero = g.genero;
    s.ZUVGLvPredetPacienteEntidad = g.entidad;
    s.ZUVGLvPredetPacienteVinculacionInt = g.vinculacion;
    if (g.encabezadoCambiado)
        s.ZUVGLvInformesImagen = g.encabezado.isEmpty() ? QString() : rutaEncabezado;
}

void carpetasNuevas(data::Sesion &destino, bool equipoPrincipal, const QString &ubicacion)
{
    core::DatosTrabajo::asignarCarpetas(
        destino, core::DatosTrabajo::carpetaDatos(equipoPrincipal, ubicacion));
}

} // namespace GuardarOpciones

ArchivoReferencia::ArchivoReferencia() = default;

ArchivoReferencia::~ArchivoReferencia()
{
    cancelar();
}

// Empty `datos` asks for a removal: no copy is made, and confirmar deletes the file. m_destino is
// set last, so after a failure nothing is pending and confirmar does nothing. The cancelar at the
// start makes a second call replace the first.
bool ArchivoReferencia::preparar(const QString &destino, const QByteArray &datos,
                                 data::ErrorBd *error)
{
    cancelar();
    if (!datos.isEmpty()) {
        auto copia = std::make_unique<data::EscrituraArchivo>(destino);
        // The picture the user was shown, not the file as it is now.
        if (!copia->abrir() || !copia->escribir(datos) || !copia->asegurar()) {
            *error = {
                75,
                QStringLiteral("Error de acceso a la ruta o el archivo: %1").arg(copia->error()),
                QStringLiteral("Clinara"), destino};
            return false;
        }
        m_copia = std::move(copia);
    }
    m_destino = destino;
    return true;
}

bool ArchivoReferencia::confirmar(data::ErrorBd *error)
{
    // The pending destination is cleared before anything is tried, so each preparar allows one
    // attempt: a second call finds nothing to do and answers true, even after a failed first one.
    const QString destino = m_destino;
    m_destino.clear();
    if (destino.isEmpty())
        return true;
    bool ok = true;
    QString motivo;
    if (m_copia) {
        ok = m_copia->confirmar();
        // Read before the reset, which lets go of the object that holds the text.
        motivo = m_copia->error();
        m_copia.reset();
    } else if (QFileInfo::exists(destino)) {
        // Reached only for a removal, and only when the file is there: one already gone counts as
        // success.
        QFile archivo(destino);
        ok = archivo.remove();
        motivo = archivo.errorString();
    }
    if (!ok)
        *error = {75, QStringLiteral("Error de acceso a la ruta o el archivo: %1").arg(motivo),
                  QStringLiteral("Clinara"), destino};
    return ok;
}

void ArchivoReferencia::cancelar()
{
    m_copia.reset(); // drops the copy
    m_destino.clear();
}

} // namespace admin
