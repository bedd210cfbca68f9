/*
 * Builds the fixed widgets of one entry's content and offers small operations on them. The
 * constructor creates the page frame, then the column of summary, documents, prescriptions and
 * images, and ties the last two panels to lists held in the shared editor state. Selections made
 * by the user leave through signals towards the editor host, while typing on a prescription sheet
 * and page scrolling are handled by this class. Typed text goes from the sheet to the selected
 * prescription and raises the change flag, unless the program itself is writing the sheet. Sheets
 * are numbered from 1 outside the array that holds them.
 */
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

// The one flag `titulo` decides font, size and colour together, so titles and values cannot drift
// apart. The label is a child of `padre`, which destroys it, so callers may ignore the returned
// pointer.
QLabel *rotuloEntrada(QWidget *padre, const QString &nombre, const QString &texto, int izquierda,
                      int arriba, int ancho, int alto, bool titulo)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setFont(ui::fuente(titulo ? "Open Sans Semibold" : "Open Sans", titulo ? 8.25 : 9.75));
    // palette() gives a copy, so the changed colour takes effect only once it is set back on the
    // label.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText,
               ui::vbColor(titulo ? ui::paleta::kGris : ui::paleta::kGrisCarbon));
    l->setPalette(p);
    ui::Twips::colocar(l, izquierda, arriba, ancho, alto);
    return l;
}

// The order matters: both builders must run before setModelo, because construirColumna creates the
// two panels. The panels receive pointers into `estado`, and the hosts are kept by reference, so
// all three arguments must outlive this object.
ContenidoEntrada::ContenidoEntrada(AnfitrionCampos &campos, AnfitrionEditor &editor,
                                   EstadoEditor &estado, const MedidasColumna &medidas)
    : m_campos(campos), m_editor(editor), m_estado(estado)
{
    QWidget *w = ventana();
    construirPagina(w);
    construirColumna(w, medidas);
    m_c.panelPrescripciones->setModelo(&m_estado.ZUVDOCvPrescripciones);
    m_c.panelImagenes->setModelo(&m_estado.ZUVDOCvImagenes);
}

void ContenidoEntrada::construirPagina(QWidget *w)
{
    auto *frm = new QFrame(w);
    frm->setObjectName("DocumentoFRM");
    ui::fondo(frm, ui::paleta::kBlanco, ui::Relleno::VentanaYCajas);
    // The window sees the frame's events first, in its own eventFilter.
    frm->installEventFilter(w);
    m_c.DocumentoFRM = frm;
    m_c.DocumentoFRM_IMGfdo = new QLabel(frm);
    m_c.DocumentoFRM_IMGfdo->setObjectName("DocumentoFRM_IMGfdo");
    m_c.DocumentoFRM_IMGfdo->resize(ui::Twips::aPixeles(3000), ui::Twips::aPixeles(1500));
    // Sent to the bottom of the stacking order, so that pages, sheets and the picture lie over the
    // background.
    m_c.DocumentoFRM_IMGfdo->lower();
    QScrollBar *barra = new QScrollBar(Qt::Vertical, frm);
    barra->setObjectName("DocumentoPAGscroll");
    barra->hide();
    barra->setRange(0, 100);
    QObject::connect(barra, &QScrollBar::valueChanged, frm,
                     [this] { DocumentoPAGscroll_Change(); });
    m_c.DocumentoPAGscroll = barra;
    // The empty range holds the value at 0 until another range is set. Unlike the vertical bar, it
    // gets no handler here.
    m_c.DocumentoPAGscrollH = new QScrollBar(Qt::Horizontal, frm);
    m_c.DocumentoPAGscrollH->setObjectName("DocumentoPAGscrollH");
    m_c.DocumentoPAGscrollH->setRange(0, 0);
    m_c.DocumentoPAGscrollH->hide();
    m_c.ImagenPAG = new QLabel(frm);
    m_c.ImagenPAG->setObjectName("ImagenPAG");
    // The pixmap is stretched to the label's rectangle, so the proportions of the picture depend
    // on the geometry that proModulo_Imagen_Mostrar gives the label.
    m_c.ImagenPAG->setScaledContents(true);
    m_c.ImagenPAG->hide();
    // Both sheets take the same place and start hidden. Each passes on its own number, 1 or 2,
    // which textoHojaCambiado compares with the sheet in use; the array index is one less.
    for (int i = 0; i < 2; ++i) {
        auto *hoja = new HojaPrescripcion(i + 1, frm);
        ui::Twips::mover(hoja, 300, kPaginaArriba);
        hoja->hide();
        QObject::connect(hoja, &HojaPrescripcion::textoPrescripcionCambiado, hoja,
                         [this, i] { textoHojaCambiado(i + 1); });
        m_c.Formulario[i] = hoja;
    }
}

// Stacks the slots from top to bottom by adding up the heights in `m`: documents start at
// altoResumen, prescriptions at altoResumen + altoDocumentos, and images below all three. A
// changed height therefore moves everything under it.
void ContenidoEntrada::construirColumna(QWidget *w, const MedidasColumna &m)
{
    auto marco = [](QWidget *padre, const char *nombre) {
        auto *f = new QFrame(padre);
        f->setObjectName(nombre);
        return f;
    };
    m_c.PanelContenido = marco(w, "PanelContenido");
    ui::fondo(m_c.PanelContenido, ui::paleta::kBlanco, ui::Relleno::VentanaYCajas);
    QFrame *resumen = m_c.PanelResumen = marco(m_c.PanelContenido, "PanelResumen");
    ui::Twips::colocar(resumen, 0, 0, m.ancho, m.altoResumen);
    const char *const titulos[] = {"FECHA Y HORA", "DOCUMENTO PRINCIPAL", "USUARIO AUTOR"};
    // Each title and its value take a step of 600 twips: titles at 120, 720 and 1320, values at
    // 360, 960 and 1560. The last value ends at 1845, just above the classification title at 1920.
    for (int i = 1; i <= 3; ++i) {
        rotuloEntrada(resumen, QString("PanelResumenTTL(%1)").arg(i),
                      QString::fromUtf8(titulos[i - 1]), 240, 120 + (i - 1) * 600, 3600, 240, true);
        m_c.PanelResumen_LBL[i] =
            rotuloEntrada(resumen, QString("PanelResumen_LBL(%1)").arg(i), QString(), 240,
                          360 + (i - 1) * 600, 3800, 285, false);
    }
    rotuloEntrada(resumen, "ItemListTTL(1)", "CLASIFICACIÓN DEL DOCUMENTO", 240, 1920, 3600, 240,
                  true);

    QFrame *documentos = m_c.PanelDocumentos = marco(m_c.PanelContenido, "PanelDocumentos");
    ui::Twips::colocar(documentos, 0, m.altoResumen, m.ancho, m.altoDocumentos);
    m_c.PanelDocumentosCANT = new QLabel("0", documentos);
    m_c.PanelDocumentosCANT->setObjectName("PanelDocumentosCANT");
    ui::Twips::colocar(m_c.PanelDocumentosCANT, 240, 0, 3600, 300);
    ui::Rejilla *lista = m_c.PanelDocumentosLST = new ui::Rejilla(documentos);
    lista->setObjectName("PanelDocumentosLST");
    lista->setImagenes(ui::Iconos::lista("ico32x32"));
    lista->agregarColumna("Titulo");
    lista->agregarColumna("Documento");
    // The second column carries data beside the title without showing it; the first stretches over
    // the width left.
    lista->setColumnaVisible(2, false);
    lista->setColumnaEstirada(1);
    // The list starts 300 twips down, under the count, and is 360 shorter than its slot, which
    // leaves 60 free at the bottom. altoDocumentos must therefore be greater than 360.
    ui::Twips::colocar(lista, 240, 300, 3800, m.altoDocumentos - 360);
    QObject::connect(lista, &ui::Rejilla::seleccionCambiada, lista,
                     [this](int fila, int) { m_editor.seleccionDocumento(fila); });

    PanelPrescripciones *prescripciones = m_c.panelPrescripciones =
        new PanelPrescripciones(m_c.PanelContenido);
    // The panel keeps to its slot of the column, its list to what the count leaves.
    prescripciones->colocar(240, m.altoResumen + m.altoDocumentos, m.altoPrescripciones);
    QObject::connect(prescripciones, &PanelPrescripciones::seleccionCambiada, prescripciones,
                     [this](int fila) { m_editor.seleccionPrescripcion(fila); });
    PanelImagenes *imagenes = m_c.panelImagenes = new PanelImagenes(m_c.PanelContenido);
    // Only the position is set here; the height comes later through ajustarImagenes.
    ui::Twips::mover(imagenes, 240, m.altoResumen + m.altoDocumentos + m.altoPrescripciones);
    QObject::connect(imagenes, &PanelImagenes::miniaturaPulsada, imagenes,
                     [this](int n) { m_editor.seleccionImagen(n); });
    // The thumbnail number is dropped, as the host's double-click handler takes no argument.
    QObject::connect(imagenes, &PanelImagenes::miniaturaDobleClic, imagenes,
                     [this](int) { m_editor.imagenDobleClic(); });
}

// Writes the state and the labels in one go, so that the main document held and the one shown
// agree. limpiarResumen undoes both halves.
void ContenidoEntrada::ponerResumen(const QString &fecha, const QString &titulo,
                                    const QString &estructura, const QString &autor)
{
    m_estado.ZUVDOCvEstructuraPrincipal = estructura;
    m_estado.ZUVDOCvTituloPrincipal = titulo;
    m_c.PanelResumen_LBL[1]->setText(fecha);
    m_c.PanelResumen_LBL[2]->setText(titulo);
    // The Tag, written for the eye only: the code is read from the state.
    m_c.PanelResumen_LBL[2]->setProperty("Tag", estructura);
    m_c.PanelResumen_LBL[3]->setText(autor);
}

void ContenidoEntrada::ponerFechaResumen(const QString &fecha)
{
    m_c.PanelResumen_LBL[1]->setText(fecha);
}

void ContenidoEntrada::limpiarResumen()
{
    m_estado.ZUVDOCvEstructuraPrincipal.clear();
    m_estado.ZUVDOCvTituloPrincipal.clear();
    for (int i = 1; i <= 3; ++i) {
        m_c.PanelResumen_LBL[i]->clear();
        m_c.PanelResumen_LBL[i]->setProperty("Tag", QVariant());
    }
}

// Setting the text can make the sheet emit its change signal, which runs textoHojaCambiado before
// the call returns. The flag makes that handler leave at once; without it, loading a text would
// overwrite the selected prescription and mark the entry as changed.
void ContenidoEntrada::ponerTextoHoja(int indice, const QString &texto)
{
    m_cargandoHoja = true;
    m_c.Formulario[indice - 1]->setTextoPrescripcion(texto);
    m_cargandoHoja = false;
}

int ContenidoEntrada::documentoSeleccionado() const
{
    return m_c.PanelDocumentosLST->filaSeleccionada();
}

int ContenidoEntrada::prescripcionSeleccionada() const
{
    return m_c.panelPrescripciones->filaSeleccionada();
}

int ContenidoEntrada::imagenSeleccionada() const
{
    return m_c.panelImagenes->ZUVDOCvImagenSeleccion();
}

void ContenidoEntrada::marcarDocumento(int fila)
{
    ui::Rejilla *lista = m_c.PanelDocumentosLST;
    if (lista->filaSeleccionada() != fila) {
        // Blocks the grid's signals until the end of this scope, so seleccionCambiada does not
        // reach the host. A row already selected needs nothing.
        const QSignalBlocker bloqueo(lista);
        lista->setFilaSeleccionada(fila);
    }
}

void ContenidoEntrada::marcarPrescripcion(int fila)
{
    m_c.panelPrescripciones->marcar(fila);
}

// Keeps one selection across the three lists. The mark is tried first, so a number without a
// thumbnail leaves the other two selections as they were.
bool ContenidoEntrada::marcarImagen(int n)
{
    if (!m_c.panelImagenes->marcar(n))
        return false;
    limpiarSeleccionDocumentos();
    limpiarSeleccionPrescripciones();
    return true;
}

void ContenidoEntrada::ocultarSeleccionImagen()
{
    m_c.panelImagenes->ocultarMarca();
}

void ContenidoEntrada::limpiarSeleccionDocumentos()
{
    m_c.PanelDocumentosLST->limpiarSeleccion();
}

void ContenidoEntrada::limpiarSeleccionPrescripciones()
{
    m_c.panelPrescripciones->limpiarSeleccion();
}

void ContenidoEntrada::renombrarPrescripcion(int fila, const QString &nombre)
{
    m_c.panelPrescripciones->renombrar(fila, nombre);
}

int ContenidoEntrada::quitarPrescripcion(int fila)
{
    m_c.panelPrescripciones->quitar(fila);
    return m_c.panelPrescripciones->cantidad();
}

bool ContenidoEntrada::proModulo_Imagen_AgregarMiniatura(const QString &ruta, const QString &nombre,
                                                         data::Lectura::Enlace enlace)
{
    return m_c.panelImagenes->proModulo_Imagen_AgregarMiniatura(ruta, nombre, enlace);
}

void ContenidoEntrada::proModulo_Imagen_Quitar(int n)
{
    m_c.panelImagenes->proModulo_Imagen_Quitar(n);
}

bool ContenidoEntrada::renombrarImagen(int n, const QString &nombre)
{
    return m_c.panelImagenes->renombrar(n, nombre);
}

bool ContenidoEntrada::reemplazarImagen(int n, const QImage &imagen)
{
    return m_c.panelImagenes->reemplazarImagen(n, imagen);
}

void ContenidoEntrada::mostrarCantidadImagenes()
{
    m_c.panelImagenes->mostrarCantidad();
}

int ContenidoEntrada::cantidadImagenesMostrada() const
{
    return m_c.panelImagenes->cantidadMostrada();
}

// For documents only the count label is reset; the rows of the grid are not removed here.
void ContenidoEntrada::vaciarListas()
{
    m_c.PanelDocumentosCANT->setText("0");
    m_c.panelPrescripciones->vaciar();
    ocultarSeleccionImagen();
    m_c.panelImagenes->mostrarCantidadCero();
}

void ContenidoEntrada::ajustarImagenes(int altoPanel, int altoLista)
{
    m_c.panelImagenes->ajustarAlto(altoPanel, altoLista);
}

void ContenidoEntrada::manoEnListas()
{
    ui::Iconos::manoEn(m_c.PanelDocumentosLST);
    m_c.panelPrescripciones->manoEnLista();
}

// Takes typing into the entry only while it is being written (process 1) and only from the sheet
// in use. With ZUVDOCvFormularioIndice at 1, for example, a signal from sheet 2 is ignored.
void ContenidoEntrada::textoHojaCambiado(int indice)
{
    // Every change reaches the list at once, so that a store, an automatic
    // save or a close never misses the last typing.
    if (m_cargandoHoja || m_estado.ZUVDOCvFormDatosProceso != 1 ||
        indice != m_estado.ZUVDOCvFormularioIndice)
        return;
    const int fila = m_c.panelPrescripciones->filaSeleccionada();
    // With no prescription selected there is no row to receive the text, so neither the list nor
    // the change flag is touched.
    if (fila < 1)
        return;
    m_c.panelPrescripciones->reemplazarTexto(fila, m_c.Formulario[indice - 1]->textoPrescripcion());
    m_estado.ZUVDOCvFormDatosCambios = true;
}

// Deletes no widget: the parts were created with Qt parents, and those destroy them.
ContenidoEntrada::~ContenidoEntrada() = default;

QWidget *ContenidoEntrada::ventana() const
{
    return m_campos.ventanaAnfitriona();
}

} // namespace documents
