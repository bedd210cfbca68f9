/*
 * Turns a list configuration into the text of a list: it reads the configuration, runs its
 * statement on one of the session's two connections and joins the rows. Failures come back as list
 * text too, so callers have no separate error path; those with a reason are also logged.
 */
#include "documents/LectorListas.h"

#include "core/ErrorRegistro.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "documents/AnfitrionCampos.h"
#include "documents/ReglasCampos.h"

namespace documents
{

QString LectorListas::subDocumentoOBJ_LoadBBD_Buscar(const QString &inConfiguracion,
                                                     const QString &inValorBuscado)
{
    if (inConfiguracion.isEmpty())
        return kErrorLista;
    // A search gets the full query limit for itself, not what is left of the page's shared one.
    return leerLista(inConfiguracion, inValorBuscado, "subDocumentoOBJ_LoadBBD_Buscar",
                     data::Bd::kMsConsultaUsuario);
}

QString LectorListas::leerLista(const QString &configuracion, const QString &valor,
                                const QString &rutina, int milisegundos)
{
    const ConfiguracionLista config = leerConfiguracionLista(configuracion);
    // What the log shows: the statement with its marker, never the typed value.
    const QString detalle = QString(config.consulta).replace('`', '\'');
    // Without a selector neither connection can be chosen, so this is checked, and logged, before
    // the statement is looked at. A missing statement returns the plain error with no log entry.
    if (!config.tieneSelector) {
        data::ErrorBd error;
        error.numero = data::Errores::kFueraDeIntervalo;
        error.descripcion = "La configuración de la lista no indica el almacén de la consulta.";
        error.fuente = "Clinara";
        registrarFallo(error, rutina, detalle);
        return textoErrorLista(error.motivo());
    }
    if (config.consulta.isEmpty())
        return kErrorLista;
    if (milisegundos <= 0) {
        // The page's earlier lists took all of its time: this one is not run.
        data::ErrorBd error;
        error.numero = data::Errores::kLimiteConsulta;
        // The limit is shown in seconds: 1000 gives "1 segundo" and 2500 gives "2.5 segundos".
        error.descripcion =
            QString("La consulta no se ejecutó: las listas de la página ya usaron su límite de "
                    "%1 %2.")
                .arg(QString::number(m_msPlazoListas / 1000.0),
                     m_msPlazoListas == 1000 ? "segundo" : "segundos");
        error.fuente = "Clinara";
        registrarFallo(error, rutina, detalle);
        return textoErrorLista(error.motivo());
    }
    const data::Sesion &s = data::sesion();
    // The selector picks the connection. The typed value travels apart from the statement and is
    // not pasted into it here.
    const data::ResultadoBd r =
        m_consultor(config.principal ? s.ZUVGLvConexionDatos : s.ZUVGLvConexionReferencia,
                    config.consulta, valor, milisegundos);
    if (!r.ok) {
        registrarFallo(r.error, rutina, detalle);
        // A statement refused or failed says so, and why, in the list's one
        // item: never an empty list or "nothing found".
        return textoErrorLista(r.error.motivo());
    }
    return textoListaFilas(r.filas);
}

void LectorListas::registrarFallo(const data::ErrorBd &error, const QString &rutina,
                                  const QString &detalle)
{
    core::proErrorRegistrar(error.numero, error.descripcion,
                            error.fuente.isEmpty() ? QStringLiteral("Clinara") : error.fuente,
                            m_anfitrion.nombreVentana(), rutina, m_anfitrion.usuarioNombre(),
                            detalle, m_anfitrion.ventanaAnfitriona(), false);
}

} // namespace documents
