// The record-entry window's content members (they hand over to the entry's
// content), its selection handlers and what it answers its fields.
#include "editor/APLwDocumentos.h"

#include "data/Sesion.h"
#include "documents/ContenidoEntrada.h"
#include "documents/GeometriaImagen.h"
#include "documents/HojaPrescripcion.h"
#include "documents/PaginaCampos.h"
#include "documents/PanelImagenes.h"
#include "documents/PanelPrescripciones.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace editor
{

using namespace documents;

QString APLwDocumentos::sqlCamposActivos()
{
    return ContenidoEntrada::sqlCamposActivos();
}

// m_contenido is used without a null check here and in the other forwarding members, so it has to
// exist before any of them is called.
PaginaCampos *APLwDocumentos::proModulo_Documento_Load(const QString &estructura,
                                                       const QString &titulo)
{
    return m_contenido->proModulo_Documento_Load(estructura, titulo);
}

void APLwDocumentos::proModulo_Documento_Agregar(const QString &estructura, const QString &titulo,
                                                 bool seleccionar, int noDocumento)
{
    m_contenido->proModulo_Documento_Agregar(estructura, titulo, seleccionar, noDocumento);
}

void APLwDocumentos::compartirPlazoListas(int ms)
{
    m_contenido->compartirPlazoListas(ms);
}

PaginaCampos *APLwDocumentos::proGeneral_Documento_Mostrar(const QString &estructura,
                                                           int noDocumento)
{
    return m_contenido->proGeneral_Documento_Mostrar(estructura, noDocumento);
}

void APLwDocumentos::proFormDatos_Mostrar(const QString &paciente, const QString &noHistoria,
                                          const QString &estructura, const QString &titulo,
                                          int noDocumento)
{
    m_contenido->proFormDatos_Mostrar(paciente, noHistoria, estructura, titulo, noDocumento);
}

void APLwDocumentos::proFormDatos_MostrarGuardado()
{
    m_contenido->proFormDatos_MostrarGuardado();
}

void APLwDocumentos::proModulo_Documento_AplicarPlantilla(const QString &nombre, bool preguntar)
{
    m_contenido->proModulo_Documento_AplicarPlantilla(nombre, preguntar);
}

void APLwDocumentos::proModulo_Documento_Quitar(int fila)
{
    m_contenido->proModulo_Documento_Quitar(fila);
}

void APLwDocumentos::proModulo_Imagen_Agregar(const QString &ruta, const QString &nombre,
                                              bool seleccionar, data::Lectura::Enlace enlace)
{
    m_contenido->proModulo_Imagen_Agregar(ruta, nombre, seleccionar, enlace);
}

bool APLwDocumentos::proModulo_Imagen_AgregarMiniatura(const QString &ruta, const QString &nombre,
                                                       data::Lectura::Enlace enlace)
{
    return m_contenido->proModulo_Imagen_AgregarMiniatura(ruta, nombre, enlace);
}

void APLwDocumentos::proModulo_Imagen_Quitar(int n)
{
    m_contenido->proModulo_Imagen_Quitar(n);
}

// Needs no entry: the answer depends only on the picture's size and `lado`, so it goes straight to
// the geometry helper instead of through m_contenido.
QString APLwDocumentos::proModulo_Imagen_TamanoMiniatura(const QImage &imagen, int lado)
{
    return GeometriaImagen::tamanoMiniatura(imagen.size(), lado);
}

void APLwDocumentos::proModulo_Imagen_Mostrar(const QImage &imagen)
{
    m_contenido->proModulo_Imagen_Mostrar(imagen);
}

bool APLwDocumentos::proModulo_Imagen_GuardarArchivo(const QString &temporal, const QString &final,
                                                     int n)
{
    return m_contenido->proModulo_Imagen_GuardarArchivo(temporal, final, n);
}

void APLwDocumentos::proModulo_Prescripcion_Agregar(const QString &nombre, const QString &texto,
                                                    bool insertar, int fila, bool seleccionar)
{
    m_contenido->proModulo_Prescripcion_Agregar(nombre, texto, insertar, fila, seleccionar);
}

void APLwDocumentos::proModulo_Prescripcion_Load(const QString &usuario)
{
    m_contenido->proModulo_Prescripcion_Load(usuario);
}

bool APLwDocumentos::proFormDatos_Verificar()
{
    return m_contenido->proFormDatos_Verificar();
}

core::ResultadoGuardar APLwDocumentos::guardar()
{
    return m_contenido->guardar();
}

bool APLwDocumentos::proFormDatos_Guardar()
{
    return m_contenido->proFormDatos_Guardar();
}

EntradaClinica APLwDocumentos::entradaActual() const
{
    return m_contenido->entradaActual();
}

PaginaCampos *APLwDocumentos::pagina(int fila) const
{
    return m_contenido->pagina(fila);
}

int APLwDocumentos::documentos() const
{
    return m_contenido->documentos();
}

int APLwDocumentos::documentoSeleccionado() const
{
    return m_contenido->documentoSeleccionado();
}

// Rows count from 1 while the list counts from 0. With three documents, row 1 reads index 0 and
// row 3 reads index 2; rows 0 and 4 give "".
QString APLwDocumentos::estructuraDocumento(int fila) const
{
    const QVector<DocumentoModelo> &documentos = m_estado.ZUVDOCvDocumentos;
    return fila >= 1 && fila <= documentos.size() ? documentos.at(fila - 1).estructura : QString();
}

QVector<QPair<QString, QString>> APLwDocumentos::prescripciones() const
{
    return m_contenido->prescripciones();
}

// Returns the panel itself and not a copy, so the reference shows later changes and is good only
// while the panel exists.
const PanelImagenes &APLwDocumentos::imagenesEntrada() const
{
    return *m_contenido->partes().panelImagenes;
}

QString APLwDocumentos::captionGuardar() const
{
    return BotonGuardar->text();
}

void APLwDocumentos::DocumentoPAGscroll_Change()
{
    m_contenido->DocumentoPAGscroll_Change();
}

// The button's caption doubles as the progress text. It is set before the signal goes out, so a
// slot that asks captionGuardar() already gets the new one.
void APLwDocumentos::ponerAvance(const QString &caption)
{
    BotonGuardar->setText(caption);
    Q_EMIT avanceGuardar(caption);
}

void APLwDocumentos::ponerClasificacion(const QString &texto)
{
    ItemListTXT1->setText(texto);
}

// Every start and stop of the clock comes here. Its tick also keeps the lock
// on the entry's copies and makes the automatic ones, so it stops only where
// no more typing comes (the read-only view), for the store's own checks (each
// way out of them starts it again) and when the clinician pauses it.
void APLwDocumentos::relojEntrada(bool enMarcha)
{
    if (enMarcha)
        PanelResumenTiempo->start();
    else
        PanelResumenTiempo->stop();
}

void APLwDocumentos::paginaDesplazada(int valor)
{
    FormScroll->setValue(valor);
}

// Documents, prescriptions and pictures share one page area and one title box, so each of the
// three selection handlers clears the other kinds' selection, records its own kind and hides what
// the others show. A row without a page returns before anything is touched, leaving the former
// selection in place.
void APLwDocumentos::seleccionDocumento(int fila)
{
    PaginaCampos *elegida = pagina(fila);
    if (!elegida)
        return;
    m_contenido->limpiarSeleccionPrescripciones();
    proFormUI_SeleccionOcultar();
    // Called directly the row is selected too: the layout reads the selection.
    m_contenido->marcarDocumento(fila);
    // The kind now selected: 1 here, 2 in seleccionPrescripcion() and 3 in seleccionImagen().
    m_estado.ZUVDOCvFormDatosTipo = 1;
    // value() gives an empty model for a row outside the list, so the title would come out blank
    // instead of reading past the end.
    FormDatosTituloTXT->setText(m_estado.ZUVDOCvDocumentos.value(fila - 1).titulo);
    // Only in process 1 do the selection handlers touch the title's lock and the remove button; in
    // any other they stay as they were.
    if (m_estado.ZUVDOCvFormDatosProceso == 1) {
        // A document's title is not edited, and the main document stays.
        FormDatosTituloTXT->setReadOnly(true);
        // Row 1 is the main document and cannot be removed; from row 2 on the button is enabled.
        BotonQuitar->setEnabled(fila != 1);
    }
    for (int i = 1; i <= documentos(); ++i)
        if (PaginaCampos *p = pagina(i); p && p != elegida)
            p->hide();
    // Only the top is reset: the present left is converted from pixels back to twips and passed in
    // again. The scroll bar goes to 0 along with it, so page and bar agree on the starting
    // position.
    ui::Twips::mover(elegida, ui::Twips::dePixeles(elegida->x()), kPaginaArriba);
    m_partes->DocumentoPAGscroll->setValue(0);
    elegida->show();
    proFormUI_Distribuir();
    m_partes->DocumentoPAGscroll->raise();
    for (HojaPrescripcion *h : m_partes->Formulario)
        h->hide();
    m_partes->ImagenPAG->hide();
    // Moves the focus to the scroll control only when it can be seen; isVisible() is also false
    // while the window itself is hidden.
    if (FormScroll->isVisible())
        FormScroll->setFocus();
}

// Prescriptions have no page of their own: the sheet numbered ZUVDOCvFormularioIndice is reused
// and its text replaced on each selection. Nothing happens while no sheet is chosen (index below
// 1) or when the row is outside the list.
void APLwDocumentos::seleccionPrescripcion(int fila)
{
    const QVector<PrescripcionModelo> &prescripciones = m_estado.ZUVDOCvPrescripciones;
    if (m_estado.ZUVDOCvFormularioIndice < 1 || fila < 1 || fila > prescripciones.size())
        return;
    // A reference into the state's own list, used until the text is put on the sheet; nothing
    // called before then may add or remove prescriptions.
    const PrescripcionModelo &elegida = prescripciones.at(fila - 1);
    m_contenido->limpiarSeleccionDocumentos();
    proFormUI_SeleccionOcultar();
    m_contenido->marcarPrescripcion(fila);
    m_estado.ZUVDOCvFormDatosTipo = 2;
    FormDatosTituloTXT->setText(elegida.nombre);
    if (m_estado.ZUVDOCvFormDatosProceso == 1) {
        // Unlike a document's title, a prescription's name can be edited, and its first row can be
        // removed too.
        FormDatosTituloTXT->setReadOnly(false);
        BotonQuitar->setEnabled(true);
    }
    // Sheet numbers count from 1 and the container from 0: index 2 takes Formulario[1].
    HojaPrescripcion *hoja = m_partes->Formulario[m_estado.ZUVDOCvFormularioIndice - 1];
    m_contenido->ponerTextoHoja(m_estado.ZUVDOCvFormularioIndice, elegida.texto);
    ui::Twips::mover(hoja, ui::Twips::dePixeles(hoja->x()), kPaginaArriba);
    m_partes->DocumentoPAGscroll->setValue(0);
    for (int i = 1; i <= documentos(); ++i)
        if (PaginaCampos *p = pagina(i))
            p->hide();
    // One pass shows the chosen sheet and hides the rest, so two sheets are never left visible
    // together.
    for (HojaPrescripcion *h : m_partes->Formulario)
        h->setVisible(h == hoja);
    hoja->raise();
    m_partes->ImagenPAG->hide();
    proFormUI_ScrollAjustar();
    if (FormScroll->isVisible())
        FormScroll->setFocus();
}

// Pictures count from 1, and a number outside the list changes nothing. `imagen` points into the
// state's list, so the calls made before the picture is shown must not alter that list.
void APLwDocumentos::seleccionImagen(int n)
{
    const ImagenModelo *imagen = n >= 1 && n <= m_estado.ZUVDOCvImagenes.size()
                                     ? &m_estado.ZUVDOCvImagenes.at(n - 1)
                                     : nullptr;
    if (!imagen)
        return;
    m_contenido->limpiarSeleccionDocumentos();
    m_contenido->limpiarSeleccionPrescripciones();
    proFormUI_SeleccionMarcar(n);
    m_estado.ZUVDOCvFormDatosTipo = 3;
    FormDatosTituloTXT->setText(imagen->nombre);
    if (m_estado.ZUVDOCvFormDatosProceso == 1) {
        FormDatosTituloTXT->setReadOnly(false);
        BotonQuitar->setEnabled(true);
    }
    proModulo_Imagen_Mostrar(imagen->imagen);
    proFormUI_ScrollAjustar();
    for (int i = 1; i <= documentos(); ++i)
        if (PaginaCampos *p = pagina(i))
            p->hide();
    for (HojaPrescripcion *h : m_partes->Formulario)
        h->hide();
    // Shown last, when its picture is in place and the pages and sheets that share the area are
    // hidden.
    m_partes->ImagenPAG->show();
}

// Handles events in a fixed order: first the window's keys, then the focus of the title and search
// boxes, then eventoControl(), and last a press on the page area. Returning true at any step keeps
// the event from the later steps and from the control itself.
bool APLwDocumentos::eventFilter(QObject *objeto, QEvent *evento)
{
    // The window watches the whole application's keys: only those for its own
    // controls count.
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType() &&
        static_cast<QWidget *>(objeto)->window() == this) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // Has first claim on each key: one it takes reaches neither the title's Enter below nor
        // the key handling in eventoControl().
        if (teclaPrevia(tecla))
            return true;
        if (objeto == FormDatosTituloTXT &&
            (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
            FormDatosTituloTXT_Enter();
            return true;
        }
    }
    // These calls only react to the focus change; the event goes on, so the boxes still do their
    // own focus handling.
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        const bool entra = evento->type() == QEvent::FocusIn;
        if (objeto == FormDatosTituloTXT)
            FormDatosTituloTXT_Foco(entra);
        else if (objeto == BotonAgregarMenuPresBuscarTXT)
            BotonAgregarMenuPresBuscarTXT_Foco(entra);
    }
    if (eventoControl(objeto, evento))
        return true;
    // A click on the page area (not on a field) leaves the fields: the open
    // menu closes and the wheel scrolls the page.
    if (evento->type() == QEvent::MouseButtonPress && m_partes &&
        (objeto == m_partes->DocumentoFRM || qobject_cast<PaginaCampos *>(objeto))) {
        cerrarMenuEmergente();
        FormScroll->setFocus();
    }
    return QWidget::eventFilter(objeto, evento);
}

// Returns true only for events that must not reach the control. Most branches act and fall through
// to false, so the control still gets the event after the window has reacted.
bool APLwDocumentos::eventoControl(QObject *objeto, QEvent *evento)
{
    // Nothing is handled while the window is being built.
    if (!m_partes)
        return false;
    const QEvent::Type tipo = evento->type();
    // The type is tested before the cast, which is valid only for a mouse event; `pulsada` can
    // therefore be used below as proof that the event is a left press.
    const bool pulsada = tipo == QEvent::MouseButtonPress &&
                         static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton;
    // A press passed on from a pop-up is not a click on the window.
    if (pulsada && objeto->property("cierraMenu").toBool() &&
        (objeto != this || !childAt(static_cast<QMouseEvent *>(evento)->position().toPoint()))) {
        cerrarMenuEmergente();
        if (objeto == BotonesFRM || qobject_cast<HojaPrescripcion *>(objeto))
            FormScroll->setFocus();
        // The press is not consumed: it closes the menu and still does its normal work on the
        // control.
        return false;
    }
    if (objeto == PanelResumenCONT && pulsada) {
        cerrarMenuEmergente();
        PanelResumenCONT_Click();
        return true;
    }
    if (objeto == m_partes->ImagenPAG && tipo == QEvent::MouseButtonDblClick) {
        PanelImagenesLST_IMG_DblClick();
        return true;
    }
    // Focus entering a sheet's text box records which sheet has it, as registrarFoco() does for
    // whoever calls it. There is no return, so the text box still receives its focus event.
    for (HojaPrescripcion *h : m_partes->Formulario)
        if (h->esCuadroTexto(objeto) && tipo == QEvent::FocusIn) {
            cerrarMenuEmergente();
            m_estado.ZUVDOCvFocoControl = documents::FocoControl::prescripcion(h->indice());
        }
    for (int i = 1; i <= 2; ++i) {
        QLineEdit *caja = ItemListTXT[i];
        if (objeto == caja) {
            if (tipo == QEvent::FocusIn) {
                if (i == 1)
                    cerrarMenuEmergente();
                // The selection waits for the next turn of the event loop: when a click gives the
                // focus, the press that follows would undo a selection made now. With the box as
                // context, the call is dropped if the box is destroyed first.
                if (!caja->isReadOnly())
                    QTimer::singleShot(0, caja, &QLineEdit::selectAll);
                ItemListTXT_Foco(i, true);
            } else if (tipo == QEvent::FocusOut) {
                ItemListTXT_Foco(i, false);
            } else if (pulsada && caja->isReadOnly() && caja->text().isEmpty()) {
                // A read-only box that is empty answers a single press as its button would; one
                // that already holds text does not. An editable box needs a double click, because
                // a single press there places the cursor.
                ItemListBTN_Click(i);
            } else if (tipo == QEvent::MouseButtonDblClick && !caja->isReadOnly()) {
                ItemListBTN_Click(i);
            } else if (tipo == QEvent::KeyPress) {
                // The key handler's answer decides whether the box still gets the key.
                return ItemListTXT_Tecla(i, static_cast<QKeyEvent *>(evento));
            }
        }
        // Focus leaving the button counts as focus leaving its box, so the pair is treated as one
        // control.
        if (objeto == static_cast<QObject *>(ItemListBTN[i]) && tipo == QEvent::FocusOut)
            ItemListTXT_Foco(i, false);
    }
    if (objeto == ItemListadoLST) {
        // Both boxes share this list; the index says which one it is open for. The range check
        // before each use keeps an index other than 1 or 2 away from the per-box handler.
        const int i = m_estado.ZUVDOCvItemListINDEX;
        if (tipo == QEvent::FocusIn && i >= 1 && i <= 2) {
            ItemListTXT_Foco(i, true);
            ui::fondo(ItemListadoFRM, ui::paleta::kGrisAzulado);
        } else if (tipo == QEvent::FocusOut) {
            if (i >= 1 && i <= 2)
                ItemListTXT_Foco(i, false);
            ui::fondo(ItemListadoFRM, ui::paleta::kGrisBorde);
            // Losing the focus hides the list, so whatever moves the focus elsewhere also closes
            // it without taking a value.
            ItemListadoFRM->hide();
        } else if (tipo == QEvent::KeyPress) {
            // Enter takes the current item and Escape closes the list, both consumed; other keys
            // return false and stay with the list for moving through it.
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                ItemListadoLST_Tomar();
                return true;
            }
            if (tecla == Qt::Key_Escape) {
                ItemListadoLST_Ocultar();
                return true;
            }
        }
    }
    return false;
}

// This and the two answers below read the session at each call and keep no copy, so a change in
// the session is seen the next time a field asks.
QDate APLwDocumentos::fechaSesion() const
{
    return data::sesion().ZUVGLvSesionFecha;
}

QString APLwDocumentos::carpetaPlantillas() const
{
    return data::sesion().ZUVGLvCarpetaPlantillas;
}

QString APLwDocumentos::usuarioNombre() const
{
    return data::sesion().ZUVGLvUsuarioNombre;
}

// Which field changed does not matter, only that one did. Changes outside process 1 are not
// counted, so values set then do not mark the entry as modified.
void APLwDocumentos::campoCambiado(Arreglo, int)
{
    if (m_estado.ZUVDOCvFormDatosProceso == 1)
        m_estado.ZUVDOCvFormDatosCambios = true;
}

void APLwDocumentos::registrarFoco(const documents::FocoControl &foco)
{
    m_estado.ZUVDOCvFocoControl = foco;
}

// `firma` must point to a valid object, since it is written without a check. The answer is true
// even when the picture and both lines are empty, so it does not tell whether there is a signature
// to show.
bool APLwDocumentos::firma(FirmaDocumento *firma) const
{
    *firma = {m_estado.ZUVDOCvFirmaImagen, m_estado.ZUVDOCvFirmaLinea1,
              m_estado.ZUVDOCvFirmaLinea2};
    return true;
}

} // namespace editor
