// The entry's document pages: loading, adding, showing stored ones, templates, scrolling.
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
#include "structures/PlantillaDocumento.h"
#include "structures/RevisionLlenado.h"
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

namespace
{

constexpr ui::ColorVB kColorFilaDocumento = ui::paleta::kPlata;

} // namespace

// Shared by the loading of a blank page and the showing of a stored one, so both take the same
// active fields in the same order. The two markers are bound in order: the structure code, then
// true.
QString ContenidoEntrada::sqlCamposActivos()
{
    return "SELECT * FROM EstructuraDocumentosD WHERE Documento = ? AND Activo = ? ORDER BY Orden";
}

// Builds a blank page field by field from the structure's rows. A page comes back on every path,
// even after an error, holding whatever was built until then; the caller learns of the failure
// only through lecturaIncompleta.
PaginaCampos *ContenidoEntrada::proModulo_Documento_Load(const QString &estructura,
                                                         const QString &titulo)
{
    auto *p = new PaginaCampos(m_campos, m_c.DocumentoFRM);
    p->installEventFilter(ventana());
    // The deadline already runs since compartirPlazoListas(), so each page loaded after that call
    // gets only what the earlier ones left of it.
    if (m_msPlazoListas > 0)
        p->iniciarPagina(m_plazoListas, m_msPlazoListas);
    else
        p->iniciarPagina();
    const QString sql = sqlCamposActivos();
    // A page built without all its fields is no entry of the structure:
    // it is never stored (ContenidoEntrada::guardar()).
    auto informar = [&](const data::ErrorBd &error) {
        m_estado.lecturaIncompleta = true;
        core::proErrorRegistrar(error, m_campos.nombreVentana(), "proModulo_Documento_Load",
                                ventana(), true);
    };
    const data::ResultadoBd filas =
        data::Bd::consultar(data::sesion().ZUVGLvConexionDatos, sql, {estructura, true});
    if (!filas.ok) {
        informar(filas.error);
        return p;
    }
    int indice = 0;
    QVector<structures::CampoRegistro> registros;
    for (const QSqlRecord &fila : filas.filas) {
        // Counted from 1, and raised before the row is read, so the error message names the row
        // that failed.
        ++indice;
        structures::CampoRegistro r;
        QString motivo;
        const bool leida = structures::leerCampo(fila, &r, &motivo);
        // construirFila() runs only on a row that could be read. That is why leida later picks the
        // reason: true means the page refused the field, false that the row itself was unreadable.
        if (leida && p->construirFila(indice, campoActualDesde(r))) {
            registros.append(r);
            continue;
        }
        data::ErrorBd error;
        error.numero = data::Errores::kAplicacion;
        error.descripcion = QString("No se pudo construir el campo %1 (fila %2) de %3: %4")
                                .arg(fila.value("Campo").toString())
                                .arg(indice)
                                .arg(estructura, leida ? p->ultimoError() : motivo);
        error.fuente = "EstructuraDocumentosD";
        error.detalle = sql;
        informar(error);
        // The first bad field ends the page: the fields after it are not tried, and neither
        // terminarPagina() nor the check of the formulas is reached.
        return p;
    }
    p->terminarPagina();
    // Said before anything is typed, not at "Guardar" after it: an entry of
    // such a structure can never be stored.
    if (const QString aviso = structures::avisoFormulasGuardadas(titulo, estructura, registros);
        !aviso.isEmpty())
        ui::Mensajes::informar(ventana(), aviso, ui::IconoMensaje::Exclamacion);
    return p;
}

// Starts one clock for all the pages loaded after this call, so it belongs right before them. With
// 0 or less, each page starts without a shared deadline.
void ContenidoEntrada::compartirPlazoListas(int ms)
{
    m_msPlazoListas = ms;
    m_plazoListas = QDeadlineTimer(ms);
}

// Keeps three lists in step: document n is item n - 1 of m_paginas and of ZUVDOCvDocumentos, and
// row n of the grid. The other methods go from one to another by that number alone. noDocumento
// counts only when a stored document is shown.
void ContenidoEntrada::proModulo_Documento_Agregar(const QString &estructura, const QString &titulo,
                                                   bool seleccionar, int noDocumento)
{
    PaginaCampos *p = m_estado.ZUVDOCvFormDatosProceso == 1
                          ? proModulo_Documento_Load(estructura, titulo)
                          : proGeneral_Documento_Mostrar(estructura, noDocumento);
    m_paginas.append(p);
    m_estado.ZUVDOCvDocumentos.append({estructura, titulo});

    ui::Rejilla *lista = m_c.PanelDocumentosLST;
    const int n = lista->filas() + 1;
    const int icono = lista->imagenes().indice("icoDoc") - 1;
    lista->setCelda(n, 1, titulo, ui::Rejilla::UnaLineaCentrada, icono,
                    ui::vbColor(kColorFilaDocumento));
    lista->setCelda(n, 2, estructura);
    m_c.PanelDocumentosCANT->setText(QString::number(n));
    // Selected only now that the page and its model are in their lists, so that pagina(n) finds it
    // when the editor is told.
    if (seleccionar) {
        lista->setFilaSeleccionada(n);
        m_editor.seleccionDocumento(n);
    }
    // Adding a page changes a new entry; putting up the pages of a stored one does not.
    if (m_estado.ZUVDOCvFormDatosProceso == 1)
        m_estado.ZUVDOCvFormDatosCambios = true;
}

// Shows a stored document in two reads over one connection: its row in the table named by the
// structure, then the structure's active fields, which say how to lay that row out. Errors are
// reported on the way and do not stop the view from being built.
PaginaCampos *ContenidoEntrada::proGeneral_Documento_Mostrar(const QString &estructura,
                                                             int noDocumento)
{
    auto *p = new PaginaCampos(m_campos, m_c.DocumentoFRM);
    p->installEventFilter(ventana());
    const QString cadena = data::sesion().ZUVGLvConexionDatos;
    QString sql = sqlCamposActivos();
    // Takes its own copy of the error because it rewrites the detail. sql is captured by
    // reference, so the log carries the statement in use when the failure came, which is why sql
    // is reassigned before each query.
    auto informar = [&](data::ErrorBd error) {
        m_estado.lecturaIncompleta = true;
        error.detalle = QString("%1 [NoHistoria = %2, NoDocumento = %3]")
                            .arg(sql, m_estado.ZUVDOCvPacienteNoHistoria)
                            .arg(noDocumento);
        core::proErrorRegistrar(error, m_campos.nombreVentana(), "proGeneral_Documento_Mostrar",
                                ventana(), true);
    };
    auto fallo = [&](const QString &descripcion, const QString &fuente) {
        data::ErrorBd error;
        error.numero = data::Errores::kAplicacion;
        error.descripcion = descripcion;
        error.fuente = fuente;
        informar(error);
    };

    data::Conexion c(cadena);
    // A table name cannot be bound as a value, so it has to go into the statement's text; an empty
    // result here means the code cannot serve as a name, and no query is made.
    const QString tabla = c.identificador(estructura);
    QSqlRecord fila;
    QVector<CampoActual> campos;
    if (!c.abierta()) {
        informar(c.error());
    } else if (tabla.isEmpty()) {
        fallo(QString("El código de estructura \"%1\" no es válido.").arg(estructura),
              "EstructuraDocumentos");
    } else {
        sql = entrada::sqlDocumento(tabla);
        const data::ResultadoBd documento =
            c.consultar(sql, {m_estado.ZUVDOCvPacienteNoHistoria, noDocumento});
        if (!documento.ok) {
            informar(documento.error);
        } else if (documento.vacio()) {
            // Its row gone: the page shows nothing of it.
            m_estado.lecturaIncompleta = true;
        } else {
            fila = documento.filas.first();
            sql = sqlCamposActivos();
            const data::ResultadoBd filas = c.consultar(sql, {estructura, true});
            if (!filas.ok)
                informar(filas.error);
            for (const QSqlRecord &r : filas.filas) {
                structures::CampoRegistro registro;
                QString motivo;
                if (!structures::leerCampo(r, &registro, &motivo)) {
                    fallo(motivo, "EstructuraDocumentosD");
                    break;
                }
                const CampoActual campo = campoActualDesde(registro);
                // Only a field with a value box needs a column in the stored row; the others are
                // laid out without one. Past this check the view can count on a column for each
                // such field.
                if (tieneCajaValor(campo.Objeto) && fila.indexOf(campo.Campo) < 0) {
                    fallo(
                        QString("La tabla %1 no tiene la columna %2.").arg(estructura, campo.Campo),
                        estructura);
                    break;
                }
                campos.append(campo);
            }
        }
    }
    // Reached on every path. After an early failure campos and fila are empty; after a bad field
    // the view has the fields that came before it.
    construirVista(*p, campos, fila,
                   textoSelloFecha(m_estado.ZUVDOCvFormDatosFecha, m_horaDocumento));
    return p;
}

// Fills the selected page from a template file. The question is put only if the caller asks for it
// and the entry has changes; the name, the path and the file's structure are then checked in turn
// before any field is touched.
void ContenidoEntrada::proModulo_Documento_AplicarPlantilla(const QString &nombre, bool preguntar)
{
    if (preguntar && m_estado.ZUVDOCvFormDatosCambios &&
        !ui::Mensajes::preguntar(ventana(),
                                 "El documento clínico continene información que la plantilla "
                                 "sobreescribirá sin opción de deshacer. ¿Desea aplicar la "
                                 "plantilla?"))
        return;
    if (nombre.isEmpty())
        return;
    auto registrar = [this, &nombre](const QString &descripcion) {
        core::proErrorRegistrar(data::Errores::kAplicacion, descripcion, "Clinara",
                                m_campos.nombreVentana(), "proModulo_Documento_AplicarPlantilla",
                                m_campos.usuarioNombre(), nombre, ventana(), false);
    };
    const QString motivo = data::NombreArchivo::validar(nombre);
    // The path is worked out only for a name that passed validation. An empty path therefore has
    // two causes, and the log gives the name's own fault first.
    const QString ruta = motivo.isEmpty()
                             ? structures::rutaPlantilla(m_campos.carpetaPlantillas(), nombre)
                             : QString();
    if (ruta.isEmpty()) {
        const QString porQue =
            structures::motivoNombrePlantilla(m_campos.carpetaPlantillas(), nombre);
        registrar(motivo.isEmpty() ? QString("La plantilla \"%1\" no es un nombre de archivo "
                                             "de la carpeta de plantillas%2.")
                                         .arg(data::Texto::recortado(nombre),
                                              porQue.isEmpty() ? QString() : ": " + porQue)
                                   : motivo);
        return;
    }
    // A missing template is no failure; anything else there that cannot be
    // read (a folder, a pipe, a link, a file too large) is logged as such.
    const QFileInfo info(ruta);
    // exists() follows a link to its target, so a broken link counts as absent; isSymLink() lets
    // it go on to the reading, where it is logged.
    if (!info.exists() && !info.isSymLink())
        return;
    const int fila = m_c.PanelDocumentosLST->filaSeleccionada();
    // With no row selected the first page is taken: row 0 gives page 1, and index 0 in the model
    // below.
    PaginaCampos *p = pagina(fila < 1 ? 1 : fila);
    if (!p)
        return;
    QStringList lineas;
    QString porQue;
    // A file of another structure put under this name since the list was
    // drawn is not applied, as no list offers it.
    const int indice = (fila < 1 ? 1 : fila) - 1;
    const DocumentoModelo documento = m_estado.ZUVDOCvDocumentos.value(indice);
    // An empty reason means the file was read and belongs to this document's structure.
    if (!(porQue =
              structures::leerPlantillaDe(ruta, documento.estructura, documento.titulo, &lineas))
             .isEmpty()) {
        registrar(porQue);
        return;
    }
    aplicarPlantilla(*p, lineas, registrar);
    if (m_estado.ZUVDOCvFormDatosProceso == 1)
        m_estado.ZUVDOCvFormDatosCambios = true;
}

// Removes document fila, counted from 1, from the page list, the model and the grid, and ignores a
// number out of range.
void ContenidoEntrada::proModulo_Documento_Quitar(int fila)
{
    if (fila < 1 || fila > m_paginas.size())
        return;
    // Taken out of the list before it is deleted, so m_paginas never holds a pointer to a dead
    // page.
    delete m_paginas.takeAt(fila - 1);
    m_estado.ZUVDOCvDocumentos.removeAt(fila - 1);
    m_c.PanelDocumentosLST->removeRow(fila - 1);
    m_c.PanelDocumentosCANT->setText(QString::number(m_c.PanelDocumentosLST->filas()));
    // The document that moves up into the gap is selected, or the new last one. Of three, removing
    // 2 selects 2, the former third; removing 3 gives qMin(3, 2) = 2. Removing the only one gives
    // 0 and selects nothing.
    const int siguiente = qMin(fila, m_paginas.size());
    if (siguiente > 0) {
        m_c.PanelDocumentosLST->setFilaSeleccionada(siguiente);
        m_editor.seleccionDocumento(siguiente);
    }
}

// Rows count from 1; nullptr for any other number, such as 0 when nothing is selected, so callers
// must test the result.
PaginaCampos *ContenidoEntrada::pagina(int fila) const
{
    return fila >= 1 && fila <= m_paginas.size() ? m_paginas.at(fila - 1) : nullptr;
}

// Moves the sheet on show, a field page or a fixed form, to match the bar. The range is worked out
// again on each call, since the sheet's height and the room may have changed.
void ContenidoEntrada::DocumentoPAGscroll_Change()
{
    const int valor = m_c.DocumentoPAGscroll->value();
    QWidget *hoja = nullptr;
    PaginaCampos *pag = nullptr;
    if (m_estado.ZUVDOCvFormDatosTipo == 1)
        hoja = pag = pagina(m_c.PanelDocumentosLST->filaSeleccionada());
    else if (m_estado.ZUVDOCvFormDatosTipo == 2 && m_estado.ZUVDOCvFormularioIndice >= 1)
        hoja = m_c.Formulario[m_estado.ZUVDOCvFormularioIndice - 1];
    if (hoja) {
        // A page keeps its own height in twips; a form has only its pixels, converted here.
        const int alto = pag ? pag->altoTwips() : ui::Twips::dePixeles(hoja->height());
        // The room above the bar across, where the layout put it.
        const QScrollBar *barraH = m_c.DocumentoPAGscrollH;
        // isHidden() asks about the bar itself, so the answer does not depend on whether the
        // window is already on screen.
        const int util = barraH->isHidden() ? m_c.DocumentoFRM->height() : barraH->y();
        m_estado.ZUVDOCvScrollRecorrido = rangoDesplazamiento(alto, ui::Twips::dePixeles(util));
        ui::Twips::mover(hoja, ui::Twips::dePixeles(hoja->x()),
                         arribaPagina(valor, m_estado.ZUVDOCvScrollRecorrido));
    }
    // Told even when there is no sheet to move.
    m_editor.paginaDesplazada(valor);
}

} // namespace documents
