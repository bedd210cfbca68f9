/*
 * Takes a print or preview from report code to outcome. It gets a layout from its design, opens
 * the data command, binds the rows, and lets the caller's `llenar` change controls through
 * Llenado. The layout is then set aside in a batch, shown, or printed. Failures along the way are
 * counted and reported but mostly do not stop the run; the count and the Desenlace return together
 * in ResultadoMarco. imprimirLote prints a batch gathered this way in a single call.
 */
#include "engine/MarcoImpresion.h"

#include "core/ErrorRegistro.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "engine/APLwSysRep.h"
#include "engine/Disenos.h"
#include "engine/EntornoDatos.h"
#include "engine/Instancias.h"
#include "engine/Salida.h"

#include <QFileInfo>

#include <memory>

namespace engine
{

namespace
{

// The runtime's own numbers and texts for the failures a fill can meet.
constexpr int errSubindice = 9;
constexpr int errArchivo = 53;
constexpr int errImagen = 481;
constexpr int errImpresora = 482;

void informar(const Impresion &impresion, int numero, const QString &descripcion,
              const QString &origen, const QString &detalle, bool mostrar = true)
{
    // Turning informarFallos off silences the log entry as well as the message; the callers'
    // failure counts still rise.
    if (!impresion.informarFallos)
        return;
    core::proErrorRegistrar(numero, descripcion, origen, impresion.objeto, impresion.rutina,
                            data::sesion().ZUVGLvUsuarioNombre, detalle, impresion.formulario,
                            mostrar);
}

// The file a job went to was not written: the print told the user why, so
// the failure is only logged, with that reason.
void archivoNoEscrito(const Impresion &impresion, const QString &error)
{
    informar(impresion, errImpresora, QStringLiteral("Error de impresora"),
             QStringLiteral("Clinara"), error, /*mostrar=*/false);
}

// Three different results fold into Fallido, so a caller that must tell a missing printer or an
// unwritten file apart looks at the ResultadoImpresion itself.
Desenlace desenlaceDe(ResultadoImpresion r)
{
    switch (r) {
    case ResultadoImpresion::Impreso:
        return Desenlace::Impreso;
    case ResultadoImpresion::Cancelado:
        return Desenlace::Cancelado;
    case ResultadoImpresion::Fallo:
    case ResultadoImpresion::SinImpresora:
    case ResultadoImpresion::ArchivoNoEscrito:
        break;
    }
    return Desenlace::Fallido;
}

} // namespace

// m_propio is worked out before cargar() runs, while cargado() still tells whether somebody else
// had loaded the environment. It reads m_entorno, so that member has to be initialized first.
EntornoCargado::EntornoCargado()
    : m_entorno(APLrepEntornoDatos::instancia()), m_propio(!m_entorno.cargado())
{
    m_entorno.cargar();
}

EntornoCargado::~EntornoCargado()
{
    // Nested use is covered by this test: an inner object finds the environment already loaded and
    // leaves it for the outer one to unload.
    if (m_propio)
        m_entorno.descargar();
}

Llenado::Llenado(Informe &informe, const Impresion &impresion)
    : m_informe(informe), m_impresion(impresion)
{
}

// A control that is not there counts as a failure and gives nullptr, but the filling can go on
// with the next one. The detail names the spot, as in X.Sections(2).Controls("Y").
Control *Llenado::control(int banda, const QString &nombre)
{
    if (Control *c = m_informe.control(banda, nombre))
        return c;
    fallo(errSubindice, QStringLiteral("El subíndice está fuera del intervalo"),
          QStringLiteral("%1.Sections(%2).Controls(\"%3\")")
              .arg(m_informe.nombre())
              .arg(banda)
              .arg(nombre));
    return nullptr;
}

bool Llenado::ponerCaption(int banda, const QString &nombre, const QString &texto)
{
    Control *c = control(banda, nombre);
    if (!c)
        return false;
    c->caption = texto;
    return true;
}

bool Llenado::ponerImagen(int banda, const QString &nombre, const QString &ruta)
{
    Control *c = control(banda, nombre);
    if (!c)
        return false;
    QString motivo;
    if (c->cargarImagen(ruta, &motivo))
        return true;
    // exists() follows links and is false for one whose target is gone. The isSymLink test sends
    // such a link to the image failure, with its own reason, rather than to "file not found".
    if (QFileInfo::exists(ruta) || QFileInfo(ruta).isSymLink())
        fallo(errImagen, motivo, ruta);
    else
        fallo(errArchivo, QStringLiteral("No se encontró el archivo"), ruta);
    return false;
}

void Llenado::fallo(int numero, const QString &descripcion, const QString &detalle,
                    const QString &origen)
{
    // Counted here and not in informar, so that the total is right even when reporting is off.
    ++m_fallos;
    informar(m_impresion, numero, descripcion, origen, detalle);
}

void Llenado::fallo(const data::ErrorBd &error)
{
    fallo(error.numero, error.descripcion, error.detalle, error.fuente);
}

ResultadoMarco imprimirInforme(const Impresion &impresion, const Llenar &llenar)
{
    ResultadoMarco resultado;
    // One preview at a time: the open one goes, and with it the layout it held.
    if (impresion.vistaPrevia)
        proReporteCerrar();

    // A preview fills the code's single instance, which the host window
    // takes over; a print fills a copy of its own, so that a preview still
    // open beside it keeps what it shows. Either starts from the design.
    std::unique_ptr<Informe> copia;
    // A plain view of the layout, owned either by `copia` or by the instance registry; it must not
    // be deleted through this pointer.
    Informe *informe = nullptr;
    if (impresion.vistaPrevia) {
        // Without this, instancia would return the layout as an earlier preview left it, with its
        // changed controls.
        descargar(impresion.reporte);
        informe = instancia(impresion.reporte);
    } else {
        copia = crearInforme(impresion.reporte);
        informe = copia.get();
    }
    // There is no Llenado yet to count this failure, so it is added to the result by hand.
    if (!informe) {
        ++resultado.fallos;
        informar(impresion, errSubindice, QStringLiteral("El subíndice está fuera del intervalo"),
                 QStringLiteral("Clinara"), QStringLiteral("Informe %1").arg(impresion.reporte));
        return resultado;
    }

    Llenado llenado(*informe, impresion);
    // Lives until the function returns, so the environment stays loaded through binding, filling
    // and printing, and is released on every early return.
    EntornoCargado entorno;
    data::ErrorBd error;
    const bool abierto = impresion.filtroColumna.isEmpty()
                             ? (*entorno).abrir(impresion.comando, &error)
                             : (*entorno).abrirFiltrado(impresion.comando, impresion.filtroColumna,
                                                        impresion.filtroValor, &error);
    if (!abierto) {
        // An error that brings no detail is logged with the command's SQL, so the entry shows what
        // was being opened.
        if (error.detalle.isEmpty())
            error.detalle = APLrepEntornoDatos::sqlComando(impresion.comando);
        llenado.fallo(error);
    }
    // A layout whose command did not open prints its detail once, unbound.
    (*entorno).enlazar(*informe);

    informe->fijarCaption(impresion.caption);
    // With no `llenar` the layout goes out as bound. One that returns false ends the run here:
    // nothing is shown or printed, but its failures are still counted.
    const bool salir = !llenar || llenar(llenado);
    resultado.fallos = llenado.fallos();
    if (!salir)
        return resultado;

    // A preview is never set aside, even when a batch is given. For a print, ownership moves to
    // the batch, which must live until imprimirLote has run.
    if (impresion.lote && !impresion.vistaPrevia) {
        impresion.lote->push_back(std::move(copia));
        resultado.desenlace = Desenlace::Apartado;
        return resultado;
    }
    if (impresion.vistaPrevia) {
        // The window gets just the code; the layout filled above is the one the registry holds
        // under it.
        proReporteMostrar(impresion.reporte, impresion.modal, impresion.formulario);
        resultado.desenlace = Desenlace::Vista;
        return resultado;
    }
    QString motivo;
    const ResultadoImpresion impreso =
        imprimir(*informe, impresion.dialogo, impresion.formulario, &motivo);
    resultado.desenlace = desenlaceDe(impreso);
    // SinImpresora and ArchivoNoEscrito also map to Desenlace::Fallido, so they are tested before
    // the general case, which would otherwise report them as a plain printer error.
    if (impreso == ResultadoImpresion::SinImpresora) {
        avisarSinImpresora(impresion.formulario);
    } else if (impreso == ResultadoImpresion::ArchivoNoEscrito) {
        archivoNoEscrito(impresion, motivo);
        // archivoNoEscrito does not pass through Llenado, so the count is raised here. The branch
        // below does pass through it and copies the new total instead.
        ++resultado.fallos;
    } else if (resultado.desenlace == Desenlace::Fallido) {
        llenado.fallo(errImpresora, QStringLiteral("Error de impresora"), informe->caption());
        resultado.fallos = llenado.fallos();
    }
    return resultado;
}

ResultadoMarco imprimirLote(const Impresion &impresion,
                            const std::vector<std::unique_ptr<Informe>> &lote)
{
    ResultadoMarco resultado;
    // An empty batch returns before imprimir is called, so no print job is begun for it.
    if (lote.empty())
        return resultado;
    // Borrowed pointers in batch order; `lote` keeps ownership and outlives the call.
    std::vector<const Informe *> informes;
    informes.reserve(lote.size());
    for (const std::unique_ptr<Informe> &i : lote)
        informes.push_back(i.get());
    QString error;
    const ResultadoImpresion impreso =
        imprimir(informes, impresion.dialogo, impresion.formulario, &error);
    resultado.desenlace = desenlaceDe(impreso);
    // The batch goes out as one print, so a failure counts once however many layouts it held.
    if (impreso == ResultadoImpresion::SinImpresora) {
        resultado.fallos = 1;
        avisarSinImpresora(impresion.formulario);
    } else if (impreso == ResultadoImpresion::ArchivoNoEscrito) {
        resultado.fallos = 1;
        archivoNoEscrito(impresion, error);
    } else if (resultado.desenlace == Desenlace::Fallido) {
        resultado.fallos = 1;
        informar(impresion, errImpresora, QStringLiteral("Error de impresora"),
                 QStringLiteral("Clinara"), impresion.caption);
    }
    return resultado;
}

} // namespace engine
