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
                                              bool seleccionar)
{
    m_contenido->proModulo_Imagen_Agregar(ruta, nombre, seleccionar);
}

bool APLwDocumentos::proModulo_Imagen_AgregarMiniatura(const QString &ruta, const QString &nombre)
{
    return panelImagenes->proModulo_Imagen_AgregarMiniatura(ruta, nombre);
}

void APLwDocumentos::proModulo_Imagen_Quitar(int n)
{
    panelImagenes->proModulo_Imagen_Quitar(n);
}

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
    return PanelDocumentosLST->filaSeleccionada();
}

QString APLwDocumentos::estructuraDocumento(int fila) const
{
    return PanelDocumentosLST->celda(fila, 2);
}

QString APLwDocumentos::estructuraPrincipal() const
{
    return PanelResumen_LBL[2]->property("Tag").toString();
}

QString APLwDocumentos::tituloPrincipal() const
{
    return PanelResumen_LBL[2]->text();
}

QVector<QPair<QString, QString>> APLwDocumentos::prescripciones() const
{
    return m_contenido->prescripciones();
}

QString APLwDocumentos::captionGuardar() const
{
    return BotonGuardar->text();
}

void APLwDocumentos::DocumentoPAGscroll_Change()
{
    m_contenido->DocumentoPAGscroll_Change();
}

void APLwDocumentos::ponerAvance(const QString &caption)
{
    BotonGuardar->setText(caption);
    Q_EMIT avanceGuardar(caption);
}

void APLwDocumentos::seleccionDocumento(int fila)
{
    PaginaCampos *elegida = pagina(fila);
    if (!elegida)
        return;
    panelPrescripciones->PanelPrescripcionesLST->limpiarSeleccion();
    proFormUI_SeleccionOcultar();
    // Called directly the row is selected too: the layout reads the selection.
    if (PanelDocumentosLST->filaSeleccionada() != fila) {
        const QSignalBlocker bloqueo(PanelDocumentosLST);
        PanelDocumentosLST->setFilaSeleccionada(fila);
    }
    m_estado.ZUVDOCvFormDatosTipo = 1;
    FormDatosTituloTXT->setText(PanelDocumentosLST->celda(fila, 1));
    if (m_estado.ZUVDOCvFormDatosProceso == 1) {
        // A document's title is not edited, and the main document stays.
        FormDatosTituloTXT->setReadOnly(true);
        BotonQuitar->setEnabled(fila != 1);
    }
    for (int i = 1; i <= documentos(); ++i)
        if (PaginaCampos *p = pagina(i); p && p != elegida)
            p->hide();
    ui::Twips::mover(elegida, ui::Twips::dePixeles(elegida->x()), kPaginaArriba);
    DocumentoPAGscroll->setValue(0);
    elegida->show();
    proFormUI_Distribuir();
    DocumentoPAGscroll->raise();
    for (HojaPrescripcion *h : Formulario)
        h->hide();
    ImagenPAG->hide();
    if (FormScroll->isVisible())
        FormScroll->setFocus();
}

void APLwDocumentos::seleccionPrescripcion(int fila)
{
    ui::Rejilla *lista = panelPrescripciones->PanelPrescripcionesLST;
    if (m_estado.ZUVDOCvFormularioIndice < 1 || fila < 1 || fila > lista->filas())
        return;
    PanelDocumentosLST->limpiarSeleccion();
    proFormUI_SeleccionOcultar();
    if (lista->filaSeleccionada() != fila) {
        const QSignalBlocker bloqueo(lista);
        lista->setFilaSeleccionada(fila);
    }
    m_estado.ZUVDOCvFormDatosTipo = 2;
    FormDatosTituloTXT->setText(lista->celda(fila, 1));
    if (m_estado.ZUVDOCvFormDatosProceso == 1) {
        FormDatosTituloTXT->setReadOnly(false);
        BotonQuitar->setEnabled(true);
    }
    HojaPrescripcion *hoja = Formulario[m_estado.ZUVDOCvFormularioIndice - 1];
    m_cargandoHoja = true;
    hoja->setTextoPrescripcion(lista->celda(fila, 2));
    m_cargandoHoja = false;
    ui::Twips::mover(hoja, ui::Twips::dePixeles(hoja->x()), kPaginaArriba);
    DocumentoPAGscroll->setValue(0);
    for (int i = 1; i <= documentos(); ++i)
        if (PaginaCampos *p = pagina(i))
            p->hide();
    for (HojaPrescripcion *h : Formulario)
        h->setVisible(h == hoja);
    hoja->raise();
    ImagenPAG->hide();
    proFormUI_ScrollAjustar();
    if (FormScroll->isVisible())
        FormScroll->setFocus();
}

void APLwDocumentos::seleccionImagen(int n)
{
    const MiniaturaImagen *m =
        n >= 1 && n <= panelImagenes->ZUVDOCvImagenesCant ? panelImagenes->miniatura(n) : nullptr;
    if (!m)
        return;
    PanelDocumentosLST->limpiarSeleccion();
    panelPrescripciones->PanelPrescripcionesLST->limpiarSeleccion();
    proFormUI_SeleccionMarcar(n);
    m_estado.ZUVDOCvFormDatosTipo = 3;
    FormDatosTituloTXT->setText(m->toolTip());
    if (m_estado.ZUVDOCvFormDatosProceso == 1) {
        FormDatosTituloTXT->setReadOnly(false);
        BotonQuitar->setEnabled(true);
    }
    proModulo_Imagen_Mostrar(m->imagen());
    proFormUI_ScrollAjustar();
    for (int i = 1; i <= documentos(); ++i)
        if (PaginaCampos *p = pagina(i))
            p->hide();
    for (HojaPrescripcion *h : Formulario)
        h->hide();
    ImagenPAG->show();
}

void APLwDocumentos::Formulario_TextoPresc_Change(int indice)
{
    // Every change reaches the list at once, so that a store, an automatic
    // save or a close never misses the last typing.
    if (m_cargandoHoja || m_estado.ZUVDOCvFormDatosProceso != 1 ||
        indice != m_estado.ZUVDOCvFormularioIndice)
        return;
    ui::Rejilla *lista = panelPrescripciones->PanelPrescripcionesLST;
    const int fila = lista->filaSeleccionada();
    if (fila < 1)
        return;
    lista->setCelda(fila, 2, Formulario[indice - 1]->textoPrescripcion());
    m_estado.ZUVDOCvFormDatosCambios = true;
}

bool APLwDocumentos::eventFilter(QObject *objeto, QEvent *evento)
{
    // The window watches the whole application's keys: only those for its own
    // controls count.
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType() &&
        static_cast<QWidget *>(objeto)->window() == this) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (teclaPrevia(tecla))
            return true;
        if (objeto == FormDatosTituloTXT &&
            (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
            FormDatosTituloTXT_Enter();
            return true;
        }
    }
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
    if (evento->type() == QEvent::MouseButtonPress &&
        (objeto == DocumentoFRM || qobject_cast<PaginaCampos *>(objeto))) {
        cerrarMenuEmergente();
        FormScroll->setFocus();
    }
    return QWidget::eventFilter(objeto, evento);
}

bool APLwDocumentos::eventoControl(QObject *objeto, QEvent *evento)
{
    // Nothing is handled while the window is being built.
    if (!m_contenido)
        return false;
    const QEvent::Type tipo = evento->type();
    const bool pulsada = tipo == QEvent::MouseButtonPress &&
                         static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton;
    // A press passed on from a pop-up is not a click on the window.
    if (pulsada && objeto->property("cierraMenu").toBool() &&
        (objeto != this || !childAt(static_cast<QMouseEvent *>(evento)->position().toPoint()))) {
        cerrarMenuEmergente();
        if (objeto == BotonesFRM || qobject_cast<HojaPrescripcion *>(objeto))
            FormScroll->setFocus();
        return false;
    }
    if (objeto == PanelResumenCONT && pulsada) {
        cerrarMenuEmergente();
        PanelResumenCONT_Click();
        return true;
    }
    if (objeto == ImagenPAG && tipo == QEvent::MouseButtonDblClick) {
        PanelImagenesLST_IMG_DblClick();
        return true;
    }
    for (HojaPrescripcion *h : Formulario)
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
                if (!caja->isReadOnly())
                    QTimer::singleShot(0, caja, &QLineEdit::selectAll);
                ItemListTXT_Foco(i, true);
            } else if (tipo == QEvent::FocusOut) {
                ItemListTXT_Foco(i, false);
            } else if (pulsada && caja->isReadOnly() && caja->text().isEmpty()) {
                ItemListBTN_Click(i);
            } else if (tipo == QEvent::MouseButtonDblClick && !caja->isReadOnly()) {
                ItemListBTN_Click(i);
            } else if (tipo == QEvent::KeyPress) {
                return ItemListTXT_Tecla(i, static_cast<QKeyEvent *>(evento));
            }
        }
        if (objeto == static_cast<QObject *>(ItemListBTN[i]) && tipo == QEvent::FocusOut)
            ItemListTXT_Foco(i, false);
    }
    if (objeto == ItemListadoLST) {
        const int i = m_estado.ZUVDOCvItemListINDEX;
        if (tipo == QEvent::FocusIn && i >= 1 && i <= 2) {
            ItemListTXT_Foco(i, true);
            ui::fondo(ItemListadoFRM, ui::paleta::kGrisAzulado);
        } else if (tipo == QEvent::FocusOut) {
            if (i >= 1 && i <= 2)
                ItemListTXT_Foco(i, false);
            ui::fondo(ItemListadoFRM, ui::paleta::kGrisBorde);
            ItemListadoFRM->hide();
        } else if (tipo == QEvent::KeyPress) {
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

void APLwDocumentos::campoCambiado(Arreglo, int)
{
    if (m_estado.ZUVDOCvFormDatosProceso == 1)
        m_estado.ZUVDOCvFormDatosCambios = true;
}

void APLwDocumentos::registrarFoco(const documents::FocoControl &foco)
{
    m_estado.ZUVDOCvFocoControl = foco;
}

bool APLwDocumentos::firma(FirmaDocumento *firma) const
{
    *firma = {m_estado.ZUVDOCvFirmaImagen, m_estado.ZUVDOCvFirmaLinea1,
              m_estado.ZUVDOCvFirmaLinea2};
    return true;
}

} // namespace editor
