#include "admin/GuardarOpciones.h"

#include "core/DatosTrabajo.h"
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

bool usuario(data::Conexion &c, const PreferenciasUsuario &p, const QString &nombre,
             data::ErrorBd *error)
{
    return unaFila(c,
                   QStringLiteral("UPDATE Usuarios SET KXpreferenciaDCMostrar = ?, "
                                  "KXpreferenciaDCExclusividad = ?, "
                                  "KXpreferenciaDCConfidencialidad = ?, KXpreferenciaDCFirma = ?, "
                                  "KXpreferenciaDCFirmaL1 = ?, KXpreferenciaDCFirmaL2 = ?, "
                                  "KXpreferenciaDCFirmaEnPrescMed = ? WHERE Nombre = ?"),
                   {p.mostrar, unoOCero(p.exclusividad), unoOCero(p.confidencialidad),
                    unoOCero(!p.firma.isEmpty()), textoONulo(p.linea1), textoONulo(p.linea2),
                    unoOCero(p.firmaEnPrescripciones), nombre},
                   error);
}

namespace
{

// One option's columns and values, as an update assigns them.
struct Asignacion {
    QString columnas;
    QVariantList valores;
};

QList<Asignacion> asignaciones(const OpcionesAplicacion &a)
{
    return {{QStringLiteral("Actualizar = ?, ActualizarCada = ?"),
             {a.actualizar, a.actualizar ? a.actualizarCada : 0}},
            {QStringLiteral("PacientesInfoBasica = ?"), {a.infoBasica}},
            {QStringLiteral("PacientesFormatoEdad = ?"), {a.formatoEdad}},
            {QStringLiteral("AdjuntoAbrirAgregado = ?"), {a.adjuntoAbrirAgregado}},
            {QStringLiteral("AdjuntoModificar = ?"), {a.adjuntoModificar}},
            {QStringLiteral("AdjuntoEliminar = ?"), {a.adjuntoEliminar}},
            {QStringLiteral("DClinicoMostrarContenido = ?"), {a.mostrarContenido}},
            {QStringLiteral("DClinicoGuardarAuto = ?, DClinicoGuardarAutoCada = ?"),
             {a.guardarAuto, a.guardarAuto ? a.guardarAutoCada : 0}}};
}

QList<Asignacion> asignaciones(const OpcionesGenerales &g)
{
    return {{QStringLiteral("UbicacionZUVDatos = ?"), {g.ubicacion}},
            {QStringLiteral("InformesLinea1 = ?"), {textoONulo(g.linea1)}},
            {QStringLiteral("InformesLinea2 = ?"), {textoONulo(g.linea2)}},
            {QStringLiteral("InformesLinea3 = ?"), {textoONulo(g.linea3)}},
            {QStringLiteral("InformesImagen = ?"), {!g.encabezado.isEmpty()}},
            {QStringLiteral("PredetPacienteTipoDocID = ?"), {g.tipoDocId}},
            {QStringLiteral("PredetPacienteEstadoCivil = ?"), {g.estadoCivil}},
            {QStringLiteral("PredetPacienteGenero = ?"), {g.genero}},
            {QStringLiteral("PredetPacienteEntidad = ?"), {textoONulo(g.entidad)}},
            {QStringLiteral("PredetPacienteVinculacionInt = ?"), {g.vinculacion}}};
}

// Only the options that differ from what the window was filled with: another
// workstation may have changed the rest since this one signed in.
template <typename Opciones>
bool cambiadas(data::Conexion &c, const QString &tabla, const Opciones &antes,
               const Opciones &ahora, data::ErrorBd *error)
{
    const QList<Asignacion> previas = asignaciones(antes);
    const QList<Asignacion> nuevas = asignaciones(ahora);
    QStringList columnas;
    QVariantList valores;
    for (qsizetype i = 0; i < nuevas.size(); ++i) {
        if (nuevas[i].valores == previas[i].valores)
            continue;
        columnas << nuevas[i].columnas;
        valores << nuevas[i].valores;
    }
    if (columnas.isEmpty())
        return true;
    return unaFila(c, "UPDATE " + tabla + " SET " + columnas.join(QStringLiteral(", ")), valores,
                   error);
}

} // namespace

bool aplicacion(data::Conexion &c, const OpcionesAplicacion &antes, const OpcionesAplicacion &a,
                data::ErrorBd *error)
{
    return cambiadas(c, QStringLiteral("OpcionesKX"), antes, a, error);
}

bool generales(data::Conexion &c, const OpcionesGenerales &antes, const OpcionesGenerales &g,
               data::ErrorBd *error)
{
    return cambiadas(c, QStringLiteral("OpcionesZUV"), antes, g, error);
}

void aplicarUsuario(data::Sesion &s, const PreferenciasUsuario &p, const QString &rutaFirma)
{
    s.ZUVGLvPrefDCExclusividad = p.exclusividad;
    s.ZUVGLvPrefFirmaLinea1 = p.linea1.trimmed();
    s.ZUVGLvPrefFirmaLinea2 = p.linea2.trimmed();
    s.ZUVGLvPrefFirmaEnPrescMed = p.firmaEnPrescripciones;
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

bool ArchivoReferencia::preparar(const QString &destino, const QString &origen,
                                 data::ErrorBd *error)
{
    cancelar();
    if (!origen.isEmpty()) {
        auto copia = std::make_unique<data::EscrituraArchivo>(destino);
        // A picture the user picked in the dialog.
        if (!copia->abrir() ||
            !copia->copiar(origen, data::Lectura::kImagen, data::Lectura::Enlace::Seguir)) {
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
    const QString destino = m_destino;
    m_destino.clear();
    if (destino.isEmpty())
        return true;
    bool ok = true;
    QString motivo;
    if (m_copia) {
        ok = m_copia->confirmar();
        motivo = m_copia->error();
        m_copia.reset();
    } else if (QFileInfo::exists(destino)) {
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
