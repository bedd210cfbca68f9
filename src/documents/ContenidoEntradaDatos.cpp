// What the entry shows beside its pages: its header, images and prescriptions.
#include "documents/ContenidoEntrada.h"

#include "core/ErrorRegistro.h"
#include "core/Lanzador.h"
#include "core/Servicios.h"
#include "core/Textos.h"
#include "data/Bd.h"
#include "data/Carpetas.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "documents/AnfitrionCampos.h"
#include "documents/AnfitrionEditor.h"
#include "documents/AplicarPlantilla.h"
#include "documents/CampoPagina.h"
#include "documents/DisenoHoja.h"
#include "documents/EntradaGuardada.h"
#include "documents/EstadoEditor.h"
#include "documents/GeometriaImagen.h"
#include "documents/HojaPrescripcion.h"
#include "documents/PaginaCampos.h"
#include "documents/PanelImagenes.h"
#include "documents/PanelPrescripciones.h"
#include "documents/ReglasCampos.h"
#include "documents/ReglasEventos.h"
#include "documents/VerificarEntrada.h"
#include "documents/VistaGuardada.h"
#include "structures/Campo.h"
#include "structures/LectorPlantilla.h"
#include "structures/TipoCampo.h"
#include "ui/Aspecto.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QTimer>

namespace documents
{

// Shows a stored entry in two stages: one connection reads the header, documents, prescriptions
// and images, then the rows are added to the window. The process turns to 2 only once a header is
// found. A failed connection or header query is reported, whereas a header that does not exist
// ends the call silently; in these cases lecturaIncompleta stays true.
void ContenidoEntrada::proFormDatos_Mostrar(const QString &paciente, const QString &noHistoria,
                                            const QString &estructura, const QString &titulo,
                                            int noDocumento)
{
    m_editor.proFormUI_Limpiar();
    m_editor.proFormUI_SoloLectura();
    m_estado.ZUVDOCvPacienteNombre = paciente;
    m_estado.ZUVDOCvPacienteNoHistoria = noHistoria;
    // Whatever stops the reading below leaves the entry shown in part.
    m_estado.lecturaIncompleta = true;
    const data::Sesion &s = data::sesion();
    // informar captures this variable by reference, so it must hold the statement about to run
    // each time; the error detail then names the one that failed.
    QString sql = entrada::sqlEncabezado();
    auto informar = [&](data::ErrorBd error) {
        error.detalle =
            QString("%1 [NoHistoria = %2, NoDocumento = %3]").arg(sql, noHistoria).arg(noDocumento);
        core::proErrorRegistrar(error, m_campos.nombreVentana(), "proFormDatos_Mostrar", ventana(),
                                true);
    };
    // All four queries bind these same two values, in this order.
    const QVariantList clave{noHistoria, noDocumento};
    // Rows are read first and added after, so no window message runs while a
    // query is half-way.
    data::ResultadoBd documentos, prescripciones, imagenes;
    {
        // The block ends the connection's scope before any row is added. That matters beyond
        // messages, since adding the first prescription can start a database read of its own for
        // the sheet design.
        data::Conexion c(s.ZUVGLvConexionDatos);
        if (!c.abierta()) {
            informar(c.error());
            m_estado.ZUVDOCvFormDatosCambios = false;
            return;
        }
        const data::ResultadoBd encabezado = c.consultar(sql, clave);
        if (!encabezado.ok) {
            informar(encabezado.error);
            m_estado.ZUVDOCvFormDatosCambios = false;
            return;
        }
        if (encabezado.vacio()) {
            m_estado.ZUVDOCvFormDatosCambios = false;
            return;
        }
        const entrada::Encabezado e = entrada::leerEncabezado(encabezado.filas.first());
        m_estado.ZUVDOCvFormDatosProceso = 2;
        // Must come before ponerResumen, which needs m_horaDocumento, and before the prescriptions
        // are added, as their sheet is loaded with the author and date stored here.
        tomarEncabezado(e);
        ponerResumen(textoResumenFecha(e.Fecha, m_horaDocumento), titulo, estructura,
                     e.RegistroUsuario);
        m_estado.ZUVDOCvClasificacion = e.Clasificacion;
        m_editor.ponerClasificacion(e.Clasificacion);

        sql = entrada::sqlDocumentos();
        documentos = c.consultar(sql, clave);
        // Each query runs only if the one before succeeded. So `sql` still holds the failing
        // statement when the loop below reports it, and that loop stops there before it meets a
        // result that was never filled.
        if (documentos.ok) {
            sql = entrada::sqlPrescripciones();
            prescripciones = c.consultar(sql, clave);
        }
        if (documentos.ok && prescripciones.ok) {
            sql = entrada::sqlImagenes();
            imagenes = c.consultar(sql, clave);
        }
    }
    m_editor.proFormUI_PanelPaciente_Load(paciente);
    // Cleared before the rows are added; the loop sets it again at the first failed result.
    m_estado.lecturaIncompleta = false;
    // Goes in the order of the queries and tells the kinds apart by address. If the prescriptions
    // query failed, for example, the documents are added, the error is reported and the images are
    // left out.
    for (const data::ResultadoBd *r : {&documentos, &prescripciones, &imagenes}) {
        if (!r->ok) {
            m_estado.lecturaIncompleta = true;
            informar(r->error);
            break;
        }
        if (r == &documentos) {
            for (const QSqlRecord &f : r->filas)
                proModulo_Documento_Agregar(f.value("Documento").toString(), titulo, true,
                                            f.value("NoDocumento").toInt());
        } else if (r == &prescripciones) {
            // The arguments ask for a new row at the end: with `insertar` false the row number 0
            // is not used, and nothing is selected.
            for (const QSqlRecord &f : r->filas)
                proModulo_Prescripcion_Agregar(f.value("Nombre").toString(),
                                               f.value("Prescripcion").toString(), false, 0, false);
        } else {
            QVector<entrada::Imagen> lista;
            for (const QSqlRecord &f : r->filas)
                lista.append({f.value("Nombre").toString(), f.value("Archivo").toString()});
            // Sorted before the thumbnails are made, because they are added one at a time and keep
            // that order.
            entrada::ordenarImagenes(lista);
            for (const entrada::Imagen &i : lista) {
                const QString ruta =
                    data::NombreArchivo::dentroDe(s.ZUVGLvCarpetaArchivo, i.Archivo);
                // A file of the shared archive folder; one that is gone is
                // skipped as it always was, anything else read says why.
                const QFileInfo info(ruta);
                // exists() follows links and is false for one whose target is gone. The isSymLink
                // test lets such a link through to the panel, while a plain missing file or an
                // empty path is passed over.
                if (!ruta.isEmpty() && (info.exists() || info.isSymLink()))
                    proModulo_Imagen_Agregar(ruta, i.Nombre, false,
                                             data::Lectura::Enlace::Compartida);
            }
        }
    }
    // Comes last so that nothing done while filling the window counts as a change by the user.
    m_estado.ZUVDOCvFormDatosCambios = false;
}

// Used both when opening an entry and after storing one, so the two ways leave the same state. The
// time is kept in this object rather than in the shared state, and the signature's path is worked
// out from the references folder, the author and the stored preference.
void ContenidoEntrada::tomarEncabezado(const entrada::Encabezado &e)
{
    m_estado.ZUVDOCvFormDatosFecha = e.Fecha;
    m_horaDocumento = leerHoraGuardada(e.Hora);
    m_estado.ZUVDOCvUsuarioAutor = e.RegistroUsuario;
    m_estado.ZUVDOCvFirmaImagen = entrada::rutaFirma(data::sesion().ZUVGLvCarpetaReferencias,
                                                     e.RegistroUsuario, e.KXpreferenciaDCFirma);
    m_estado.ZUVDOCvFirmaLinea1 = e.FirmaL1;
    m_estado.ZUVDOCvFirmaLinea2 = e.FirmaL2;
}

// Reads only the header itself; proGeneral_Documento_Mostrar then builds the view of each page.
// Every failure is found before the first page is replaced, so on false the pages on screen are
// untouched and the caller can still convert them.
bool ContenidoEntrada::mostrarComoGuardada()
{
    if (m_noDocumentoGuardado <= 0)
        return false;
    const QString sql = entrada::sqlEncabezado();
    const data::ResultadoBd r =
        data::Bd::consultar(data::sesion().ZUVGLvConexionDatos, sql,
                            {m_estado.ZUVDOCvPacienteNoHistoria, m_noDocumentoGuardado});
    if (!r.ok || r.vacio()) {
        data::ErrorBd error = r.error;
        // The query worked but found no row, so there is no database error to pass on and one is
        // composed here.
        if (r.ok) {
            error.numero = data::Errores::kAplicacion;
            error.descripcion = "La entrada guardada no se encontró para mostrarla.";
            error.fuente = "Documentos";
        }
        error.detalle = QString("%1 [NoHistoria = %2, NoDocumento = %3]")
                            .arg(sql, m_estado.ZUVDOCvPacienteNoHistoria)
                            .arg(m_noDocumentoGuardado);
        // Logged under the name of the calling procedure, not of this one.
        core::proErrorRegistrar(error, m_campos.nombreVentana(), "proFormDatos_MostrarGuardado",
                                ventana(), false);
        return false;
    }
    tomarEncabezado(entrada::leerEncabezado(r.filas.first()));
    ponerFechaResumen(textoResumenFecha(m_estado.ZUVDOCvFormDatosFecha, m_horaDocumento));
    // Row f matches index f - 1 in both the state's documents and m_paginas, so the two lists must
    // keep the same order and length. The new view is built before the old page is deleted, and it
    // then takes over the slot.
    for (int f = 1; f <= m_paginas.size(); ++f) {
        PaginaCampos *vista = proGeneral_Documento_Mostrar(
            m_estado.ZUVDOCvDocumentos.at(f - 1).estructura, m_noDocumentoGuardado);
        delete m_paginas.at(f - 1);
        m_paginas[f - 1] = vista;
    }
    return true;
}

// Turns the entry just stored into a read-only view. The process becomes 2 first, so sheet signals
// arriving meanwhile are no longer taken as typing.
void ContenidoEntrada::proFormDatos_MostrarGuardado()
{
    m_editor.proFormUI_SoloLectura();
    m_estado.ZUVDOCvFormDatosProceso = 2;
    // A stored entry has one view whichever way it opens: its pages are built
    // again from what the store wrote, as opening it builds them (the date
    // and time it holds, its values by their kinds' rules). Only when the
    // store cannot be read back do the pages on screen turn read-only as
    // they stand.
    if (!mostrarComoGuardada()) {
        const QDate fecha = data::sesion().ZUVGLvSesionFecha;
        // The clock is read once, so the summary and the stamp on the pages show the same time
        // even if a minute passes in between.
        const QTime hora = ui::plataforma().ahora().time();
        ponerFechaResumen(textoResumenFecha(fecha, hora));
        const QString sello = textoSelloFecha(fecha, hora);
        // qAsConst keeps the loop from detaching the Qt container. A slot may be null, and is then
        // skipped.
        for (PaginaCampos *p : qAsConst(m_paginas))
            if (p)
                convertirEnVista(*p, sello);
    }
    if (!m_paginas.isEmpty()) {
        m_c.PanelDocumentosLST->setFilaSeleccionada(1);
        // Called directly, so the first document is shown whether or not selecting its row
        // signalled a change.
        m_editor.seleccionDocumento(1);
    }
    m_estado.ZUVDOCvFormDatosCambios = false;
}

// If the panel makes no thumbnail, the count, the selection and the change flag all stay as they
// were.
void ContenidoEntrada::proModulo_Imagen_Agregar(const QString &ruta, const QString &nombre,
                                                bool seleccionar, data::Lectura::Enlace enlace)
{
    PanelImagenes *panel = m_c.panelImagenes;
    if (!panel->proModulo_Imagen_AgregarMiniatura(ruta, nombre, enlace))
        return;
    panel->mostrarCantidad();
    if (seleccionar)
        m_editor.seleccionImagen(panel->ZUVDOCvImagenesCant());
    // Pictures added while a stored entry is being opened arrive with process 2 and do not mark it
    // as changed.
    if (m_estado.ZUVDOCvFormDatosProceso == 1)
        m_estado.ZUVDOCvFormDatosCambios = true;
}

void ContenidoEntrada::proModulo_Imagen_Mostrar(const QImage &imagen)
{
    // The fit is worked out with the frame in twips, and the resulting rectangle goes back to
    // pixels for the widget.
    const QSize area(ui::Twips::dePixeles(m_c.DocumentoFRM->width()),
                     ui::Twips::dePixeles(m_c.DocumentoFRM->height()));
    const QRect lugar = ui::Twips::aPixeles(GeometriaImagen::ajustarEnPagina(imagen.size(), area));
    QLabel *pag = m_c.ImagenPAG;
    // The label scales its contents, so the old picture goes before the geometry changes;
    // otherwise it could appear stretched into the new rectangle.
    pag->clear();
    pag->setGeometry(lugar);
    pag->setPixmap(QPixmap::fromImage(imagen));
    pag->show();
    // Brings the picture above the other children of the frame, such as the prescription sheets
    // that share its area.
    pag->raise();
}

bool ContenidoEntrada::proModulo_Imagen_GuardarArchivo(const QString &temporal,
                                                       const QString &final, int n)
{
    QString motivo;
    if (m_c.panelImagenes->guardarArchivo(temporal, final, n, &motivo))
        return true;
    core::proErrorRegistrar(data::Errores::kAplicacion, motivo, "APLmFunciones",
                            m_campos.nombreVentana(), "proModulo_Imagen_GuardarArchivo",
                            data::sesion().ZUVGLvUsuarioNombre,
                            QString("%1-%2-%3").arg(temporal, final).arg(n), ventana(), true);
    return false;
}

// Adds a prescription, or with `insertar` replaces the text of row `fila`, in which case `nombre`
// does not rename it. The sheet design is loaded on first use. If that load fails, the text is
// still added and the next call tries the load again.
void ContenidoEntrada::proModulo_Prescripcion_Agregar(const QString &nombre, const QString &texto,
                                                      bool insertar, int fila, bool seleccionar)
{
    if (!m_estado.ZUVDOCvFormularioCargado)
        proModulo_Prescripcion_Load(m_estado.ZUVDOCvUsuarioAutor);
    PanelPrescripciones *panel = m_c.panelPrescripciones;
    // An entry being written holds what its box can: a longer text would be
    // stored, recovered and printed unbounded. A stored entry shows its texts
    // as they were stored (the sheet bounds what it shows).
    if (m_estado.ZUVDOCvFormDatosProceso == 1) {
        // A text of exactly kLargoTextoMaximo is accepted; one more is refused whole, with a
        // message, and never cut.
        if (const qsizetype largo = largoPuesto(texto); largo > structures::kLargoTextoMaximo) {
            ui::Mensajes::informar(ventana(), textoPrescripcionDeMas(nombre, largo),
                                   ui::IconoMensaje::Exclamacion);
            return;
        }
    }
    if (insertar) {
        panel->reemplazarTexto(fila, texto);
    } else {
        // From here `fila` is the new row, so the selection below serves both branches. A result
        // of 0 means no row was added.
        fila = panel->agregar(nombre, texto);
        if (fila == 0)
            return;
    }
    if (seleccionar) {
        panel->setFilaSeleccionada(fila);
        m_editor.seleccionPrescripcion(fila);
    }
    if (m_estado.ZUVDOCvFormDatosProceso == 1)
        m_estado.ZUVDOCvFormDatosCambios = true;
}

// Prepares the sheet that the user's design names, with date and patient taken from the state,
// which must be filled beforehand. On a read error it returns with the state unchanged.
void ContenidoEntrada::proModulo_Prescripcion_Load(const QString &usuario)
{
    DisenoHoja diseno;
    data::ErrorBd error;
    if (!leerDisenoHoja(data::sesion().ZUVGLvConexionDatos, usuario, &diseno, &error)) {
        core::proErrorRegistrar(error, m_campos.nombreVentana(), "proModulo_Prescripcion_Load",
                                ventana(), true);
        return;
    }
    // The design's index must be 1 or 2, since the array has two elements.
    HojaPrescripcion *hoja = m_c.Formulario[diseno.indice - 1];
    hoja->aplicar(diseno, textoFechaHoja(m_estado.ZUVDOCvFormDatosFecha, diseno.patronFecha),
                  textoPacienteHoja(m_estado.ZUVDOCvPacienteNombre,
                                    m_estado.ZUVDOCvPacienteNoHistoria, diseno.incluirNoHistoria));
    // From now on textoHojaCambiado accepts typing from this sheet only.
    m_estado.ZUVDOCvFormularioIndice = diseno.indice;
    m_estado.ZUVDOCvFormularioCargado = true;
}

} // namespace documents
