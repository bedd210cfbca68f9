// The record-entry window's frame: its controls, opening, layout, title bar,
// keys, read-only view and close prompt.
#include "editor/APLwDocumentos.h"

#include "core/Lanzador.h"
#include "core/PreguntaCambios.h"
#include "core/RuedaRaton.h"
#include "core/Servicios.h"
#include "core/Textos.h"
#include "data/EntradasRecuperacion.h"
#include "data/Sesion.h"
#include "documents/ContenidoEntrada.h"
#include "documents/HojaPrescripcion.h"
#include "documents/PaginaCampos.h"
#include "documents/PanelImagenes.h"
#include "documents/PanelPrescripciones.h"
#include "documents/ReglasEventos.h"
#include "documents/VistaGuardada.h"
#include "editor/AvisoRecuperacion.h"
#include "editor/DatosPanelPaciente.h"
#include "editor/DistribucionEditor.h"
#include "ui/Aspecto.h"
#include "ui/BarraTitulo.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/CursorEspera.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Propiedades.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace editor
{

using namespace documents;

namespace
{

using D = DistribucionEditor;
// The window and the entry's content each declare this measure. If one is changed alone the build
// stops here, where otherwise the page would sit at two different heights.
static_assert(APLwDocumentos::kPaginaArriba == ContenidoEntrada::kPaginaArriba,
              "the page's top is one measure");

constexpr ui::ColorVB kGrisTitulo = ui::paleta::kCasiBlanco; // the title box at rest
// Asked on closing when the session is in mode 1 and has not been lost. Saving then means keeping
// a pending copy, not storing the entry.
const QString kCerrarRespaldo = QStringLiteral(
    "¡Oh oh! usted realizó algunos cambios pero accedió a través de un RESPALDO DE SEGURIDAD "
    "¿desea guardarlos como PENDIENTE? y recuperar luego");
// Asked on closing once m_sinSesion is set. It is chosen before the backup question, because both
// conditions hold in that case.
const QString kCerrarSinSesion = QStringLiteral(
    "¡Oh oh! usted realizó algunos cambios ¿desea guardarlos como PENDIENTE? y recuperar luego");

// The size the window is built with: the page frame 9000 twips high and as
// wide as a page with its scroll bar, between the two columns.
constexpr int kAnchoInicial =
    D::kAnchoPanelPaciente + PaginaCampos::kAncho + 300 + D::kAnchoContenido;
constexpr int kAltoInicial = D::kArribaBotones + D::kAltoBotones + 9000;

// The frame belongs to its parent, which deletes it, so callers keep the pointer without owning
// it.
QFrame *marco(QWidget *padre, const char *nombre)
{
    auto *f = new QFrame(padre);
    f->setObjectName(nombre);
    return f;
}

// Every toolbar button starts at x = 0 with its final width and height. distribuir() later moves
// it along the bar without resizing it, so a new button also needs its move there or it stays at
// the left edge.
ui::BotonPlano *botonBarra(QWidget *padre, const char *nombre, const QString &texto, int ancho)
{
    auto *b = new ui::BotonPlano(texto, padre);
    b->setObjectName(nombre);
    b->setFont(ui::fuente("Open Sans", 9.75));
    b->setColores(ui::vbColor(ui::paleta::kGrisFondo), ui::vbColor(ui::paleta::kGrisBorde),
                  ui::vbColor(ui::paleta::kGrisCarbon), ui::vbColor(ui::paleta::kGrisCarbon));
    ui::Twips::colocar(b, 0, 150, ancho, 600);
    ui::Iconos::manoEn(b);
    return b;
}

} // namespace

APLwDocumentos::APLwDocumentos(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName("APLwDocumentos");
    setFont(ui::fuente("Open Sans", 9.75));
    construirMarco();
    // The window is still hidden here and resizeEvent() does nothing for a hidden window, so the
    // layout has to be called by hand after the resize.
    resize(ui::Twips::aPixeles(kAnchoInicial), ui::Twips::aPixeles(kAltoInicial));
    distribuir(true);
    // Keys reach the window before its controls (and the apostrophe never
    // reaches a field); the events of its controls that it handles reach it
    // the same way.
    qApp->installEventFilter(this);
}

APLwDocumentos::~APLwDocumentos()
{
    // Taken off first, so that no application event runs through the filter while the window's
    // members are being destroyed.
    qApp->removeEventFilter(this);
}

// Builds the controls in order of need: the content has to exist before m_partes is used, and the
// menus and lists before the stacking. Positions set here are partly provisional, since
// distribuir() places whatever depends on the window's size.
void APLwDocumentos::construirMarco()
{
    FormBarraTitulo = new ui::BarraTitulo(this, ui::BarraTitulo::Estilo::Programa);
    FormBarraTitulo->agregarBotonesVentana();
    // Three buttons, minimise, maximise and close, share the strip, so the close button takes a
    // third of its width.
    FormBarraTitulo->setAnchoCerrar(D::kAnchoBarraBotonesTitulo / 3);
    FormBarraTituloTTL = FormBarraTitulo->titulo();
    FormBarraTituloTTL->setObjectName("FormBarraTituloTTL");
    FormBarraTitulo->marcoBotones()->setObjectName("FormBarraTituloBRR");
    FormBarraTituloBTN_Min = FormBarraTitulo->botonMinimizar();
    FormBarraTituloBTN_Min->setObjectName("FormBarraTituloBTN_Min");
    FormBarraTituloBTN_Max = FormBarraTitulo->botonMaximizar();
    FormBarraTituloBTN_Max->setObjectName("FormBarraTituloBTN_Max");
    FormBarraTituloBTN_Cerrar = FormBarraTitulo->botonCerrar();
    FormBarraTituloBTN_Cerrar->setObjectName("FormBarraTituloBTN_Cerrar");
    FormBarraTituloBTN_Cerrar->setImagen(ui::Iconos::imagen("ico24x24", "icoFormClose"));
    FormBarraTituloBTN_Max->setImagen(ui::Iconos::imagen("ico24x24", "icoFormMax"));
    FormBarraTituloBTN_Min->setImagen(ui::Iconos::imagen("ico24x24", "icoFormMin"));
    connect(FormBarraTitulo, &ui::BarraTitulo::pulsada, this, &APLwDocumentos::cerrarMenuEmergente);
    // The double click and the maximise button share one slot, so ZUVDOCvMaximizada stays in step
    // whichever of them is used.
    connect(FormBarraTitulo, &ui::BarraTitulo::dobleClic, this,
            &APLwDocumentos::FormBarraTituloBTN_Max_Click);
    connect(FormBarraTituloBTN_Max, &QAbstractButton::clicked, this,
            &APLwDocumentos::FormBarraTituloBTN_Max_Click);
    connect(FormBarraTituloBTN_Min, &QAbstractButton::clicked, this, &QWidget::showMinimized);
    // Goes through closeEvent(), so the question about unsaved changes is asked here as for any
    // other close.
    connect(FormBarraTituloBTN_Cerrar, &QAbstractButton::clicked, this, &QWidget::close);

    // The toolbar.
    BotonesFRM = marco(this, "BotonesFRM");
    ui::fondo(BotonesFRM, ui::paleta::kGrisFondo, ui::Relleno::VentanaYCajas);
    FormDatosTituloFRM = marco(BotonesFRM, "FormDatosTituloFRM");
    FormDatosTituloMCO = marco(FormDatosTituloFRM, "FormDatosTituloMCO");
    FormDatosTituloMCO->setFrameShape(QFrame::Box);
    // The box round the title appears only while the title has the focus and can be edited;
    // FormDatosTituloTXT_Foco() shows and hides it.
    FormDatosTituloMCO->hide();
    FormDatosTituloTXT = new QLineEdit(FormDatosTituloFRM);
    FormDatosTituloTXT->setObjectName("FormDatosTituloTXT");
    FormDatosTituloTXT->setFrame(false);
    FormDatosTituloTXT->setFont(ui::fuente("Open Sans Semibold", 12));
    ui::fondo(FormDatosTituloTXT, kGrisTitulo, ui::Relleno::VentanaYCajas);
    FormDatosTituloTXT->installEventFilter(this);
    // textChanged also fires when code sets the text, for example the clear() in
    // proFormUI_Limpiar(), so the changes flag can be raised without the user typing.
    // proFormDatos_Abrir() sets the flag at the end of opening and so has the last word.
    connect(FormDatosTituloTXT, &QLineEdit::textChanged, this,
            &APLwDocumentos::FormDatosTituloTXT_Change);
    BotonAgregar = botonBarra(BotonesFRM, "BotonAgregar", "Agregar", D::kAnchoBotonMenu);
    BotonQuitar = botonBarra(BotonesFRM, "BotonQuitar", "Quitar", D::kAnchoBotonMenu);
    BotonOpciones = botonBarra(BotonesFRM, "BotonOpciones", "Opciones", D::kAnchoBotonMenu);
    BotonGuardar = botonBarra(BotonesFRM, "BotonGuardar", "Guardar", D::kAnchoBotonGuardar);
    BotonGuardar->setToolTip("Ctrl + G");
    BotonGuardar->setColores(ui::vbColor(ui::paleta::kVerdeGuardar),
                             ui::vbColor(ui::paleta::kVerdeGuardar),
                             ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
    BotonImprimir = botonBarra(BotonesFRM, "BotonImprimir", "Imprimir", D::kAnchoBotonImprimir);
    BotonImprimirOpciones =
        botonBarra(BotonesFRM, "BotonImprimirOpciones", QString(), D::kAnchoBotonImprimirOpciones);
    BotonImprimirOpciones->setImagen(ui::Iconos::imagen("ico16x16", "icoDown"));
    // Printing starts hidden because the bar is built for editing. proFormUI_SoloLectura() swaps
    // the two groups of buttons.
    BotonImprimir->hide();
    BotonImprimirOpciones->hide();
    BotonesSEP = marco(BotonesFRM, "BotonesSEP");
    BotonesSEP->setFrameShape(QFrame::HLine);
    connect(BotonGuardar, &QAbstractButton::clicked, this, &APLwDocumentos::BotonGuardar_Click);

    // The patient panel.
    PanelPaciente = marco(this, "PanelPaciente");
    ui::fondo(PanelPaciente, ui::paleta::kBlanco, ui::Relleno::VentanaYCajas);
    auto *seccion1 = marco(PanelPaciente, "PanelPacienteSecccion1");
    ui::Twips::colocar(seccion1, 0, 0, D::kAnchoPanelPaciente, D::kAltoSeccion1);
    PanelPacienteTTL = rotuloEntrada(seccion1, "PanelPacienteTTL", QString(), 210, 120,
                                     D::kAnchoPanelPaciente - 300, 360, false);
    PanelPacienteTTL->setFont(ui::fuente("Open Sans Semibold", 11.25));
    PanelPacienteSecccion2 = marco(PanelPaciente, "PanelPacienteSecccion2");
    ui::Twips::colocar(PanelPacienteSecccion2, 0, D::kAltoSeccion1, D::kAnchoPanelPaciente,
                       D::kAltoSeccion2);
    // Hidden until there is a photograph. distribuir() does not look at its visibility but at its
    // tag, which has to read "LOAD" for section 3 to move down and leave it room.
    PanelPacienteSecccion2->hide();
    PanelPacienteSecccion3 = marco(PanelPaciente, "PanelPacienteSecccion3");
    construirPanelPaciente();

    // The page frame and the content column (summary, documents,
    // prescriptions, images): the entry's content builds them.
    MedidasColumna columna;
    columna.ancho = D::kAnchoContenido;
    columna.altoResumen = D::kAltoResumen;
    columna.altoDocumentos = D::kAltoDocumentos;
    columna.altoPrescripciones = D::kAltoPrescripciones;
    m_contenido = std::make_unique<ContenidoEntrada>(*this, *this, m_estado, columna);
    // Points into m_contenido and owns nothing, so it is valid only while that object lives.
    m_partes = &m_contenido->partes();

    // The wheel's scroll bar, parked outside the visible area.
    FormScroll = new QScrollBar(Qt::Vertical, this);
    FormScroll->setObjectName("FormScroll");
    FormScroll->setRange(0, 100);
    FormScroll->resize(17, 100);
    // Passes the wheel's movement on to the page's bar. isVisibleTo() asks whether that bar is
    // shown within this window, so a page that fits, with its bar hidden, does not move.
    connect(FormScroll, &QScrollBar::valueChanged, this, [this](int valor) {
        if (m_partes->DocumentoPAGscroll->isVisibleTo(this))
            m_partes->DocumentoPAGscroll->setValue(valor);
    });
    connect(m_partes->DocumentoPAGscrollH, &QScrollBar::valueChanged, this,
            &APLwDocumentos::moverItemH);

    // The entry's clock in the summary.
    PanelResumenCONT = rotuloEntrada(m_partes->PanelResumen, "PanelResumenCONT", "0:00", 240, 2700,
                                     1500, 330, false);
    ui::Iconos::manoEn(PanelResumenCONT);
    PanelResumenTiempo = new QTimer(this);
    PanelResumenTiempo->setObjectName("PanelResumenTiempo");
    // One tick a minute (60000 ms). Setting the interval does not start the timer; relojEntrada()
    // is what turns the clock on and off.
    PanelResumenTiempo->setInterval(60000);
    connect(PanelResumenTiempo, &QTimer::timeout, this, &APLwDocumentos::PanelResumenTiempo_Timer);

    // A press on a sheet's date caption reaches the sheet, and closes a pop-up there.
    for (HojaPrescripcion *h : m_partes->Formulario)
        cerrarAlPulsar(h);
    cerrarAlPulsar(m_partes->ImagenPAG);
    cerrarAlPulsar(BotonesFRM);
    cerrarAlPulsar(m_partes->PanelResumen);
    for (int i = 1; i <= 3; ++i)
        cerrarAlPulsar(m_partes->PanelResumen_LBL[i]);
    cerrarAlPulsar(PanelPacienteTTL);
    // The patient's rows and the empty area round them.
    cerrarAlPulsar(PanelPacienteINFO);
    cerrarAlPulsar(PanelPacienteINFO->viewport());
    cerrarAlPulsar(PanelPacienteINFO->widget());
    // The array has empty slots, so each pointer is tested before use.
    for (QLabel *fila : PanelPaciente_LBL)
        if (fila)
            cerrarAlPulsar(fila);
    cerrarAlPulsar(this);

    // The menus and lists have to exist before apilar() raises them.
    construirMenus();
    construirListas();
    conectarBarra();

    // Stacking: the toolbar and the columns over the page, the pop-ups over all.
    apilar();
}

// raise() puts a control above all its siblings, so the calls run from the bottom layer to the top
// one and the last one raised covers the rest. Call it again after raising anything else in the
// window, as proFormUI_Inicializar() does.
void APLwDocumentos::apilar()
{
    BotonesFRM->raise();
    m_partes->PanelContenido->raise();
    PanelPaciente->raise();
    BotonImprimirMenu->raise();
    BotonAgregarMenu->raise();
    BotonOpcionesMenu->raise();
    ItemListadoFRM->raise();
}

QSize APLwDocumentos::tamanoTwips() const
{
    return QSize(ui::Twips::dePixeles(width()), ui::Twips::dePixeles(height()));
}

// Gives the control that scrolls in the page frame: the selected document's page for type 1, the
// current sheet for type 2. Sheets count from 1, so index 0 means none is loaded. Images, type 3,
// give null because they are fitted to the frame and not scrolled.
QWidget *APLwDocumentos::itemMostrado() const
{
    if (m_estado.ZUVDOCvFormDatosTipo == 1)
        return pagina(documentoSeleccionado());
    if (m_estado.ZUVDOCvFormDatosTipo == 2 && m_estado.ZUVDOCvFormularioIndice >= 1)
        return m_partes->Formulario[m_estado.ZUVDOCvFormularioIndice - 1];
    return nullptr;
}

QSize APLwDocumentos::tamanoItemMostrado() const
{
    QWidget *item = itemMostrado();
    // An empty size tells the layout that there is nothing to scroll. Past this test a document's
    // page is known to exist, so it can be used below without another check.
    if (!item)
        return QSize(0, 0);
    // A document's page is as high as its lowest field says.
    return QSize(ui::Twips::dePixeles(item->width()),
                 m_estado.ZUVDOCvFormDatosTipo == 1 ? pagina(documentoSeleccionado())->altoTwips()
                                                    : ui::Twips::dePixeles(item->height()));
}

void APLwDocumentos::distribuir(bool todo)
{
    MedidasEditor m;
    const QSize t = tamanoTwips();
    m.ancho = t.width();
    m.alto = t.height();
    // isHidden() is true only for a control hidden on purpose. isVisible() would be false for
    // every child while the window itself is not yet shown, and the first layout would leave out
    // the panel.
    m.panelPacienteVisible = !PanelPaciente->isHidden();
    m.fotoPaciente = PanelPacienteSecccion2->property(ui::kTag).toString() == "LOAD";
    m.proceso = m_estado.ZUVDOCvFormDatosProceso;
    m.tipo = m_estado.ZUVDOCvFormDatosTipo;
    const QSize item = tamanoItemMostrado();
    m.altoPagina = item.height();
    m.anchoPagina = item.width();
    const DistribucionEditor d = DistribucionEditor::calcular(m);

    if (todo) {
        ui::Twips::colocar(FormBarraTitulo, d.barraTitulo);
        ui::Twips::colocar(m_partes->PanelContenido, d.panelContenido);
        // The list's height is cut by 30 twips and never falls below zero: 630 gives 600, while 20
        // gives 0 and not -10.
        m_contenido->ajustarImagenes(d.altoPanelImagenes, std::max(0, d.altoImagenesLista - 30));
        ui::Twips::colocar(BotonesFRM, d.botones);
        // A line one pixel high on the toolbar's last row. It reads the toolbar's size in pixels,
        // so the toolbar has to be placed first.
        BotonesSEP->setGeometry(0, BotonesFRM->height() - 1, BotonesFRM->width(), 1);
        ui::Twips::colocar(FormDatosTituloFRM, D::kIzquierdaTituloDatos, 150, d.anchoTituloDatos,
                           600);
        ui::Twips::colocar(FormDatosTituloMCO, 0, 0, d.anchoTituloDatos, 600);
        ui::Twips::colocar(FormDatosTituloTXT, 120, 120, d.anchoTituloTexto, 360);
        // Process 1 is an entry being written, with the editing buttons; any other process shows
        // the printing pair. Only the group in use is moved.
        if (m_estado.ZUVDOCvFormDatosProceso == 1) {
            ui::Twips::mover(BotonAgregar, d.botonAgregar, 150);
            ui::Twips::mover(BotonQuitar, d.botonQuitar, 150);
            ui::Twips::mover(BotonGuardar, d.botonGuardar, 150);
            ui::Twips::mover(BotonOpciones, d.botonOpciones, 150);
        } else {
            ui::Twips::mover(BotonImprimir, d.botonImprimir, 150);
            ui::Twips::mover(BotonImprimirOpciones, d.botonImprimirOpciones, 150);
            BotonImprimirOpciones->raise();
        }
        ui::Twips::colocar(PanelPaciente, d.panelPaciente);
        // Section 3 starts right under section 1, or under section 2 when a photograph is loaded,
        // so no gap is left for a missing picture.
        ui::Twips::colocar(PanelPacienteSecccion3, 0,
                           D::kAltoSeccion1 + (m.fotoPaciente ? D::kAltoSeccion2 : 0),
                           D::kAnchoPanelPaciente, d.altoSeccion3);
        PanelPacienteINFO->setGeometry(PanelPacienteSecccion3->rect());
    }

    QRect documento = d.documentoFRM;
    if (AvisoCopias && !AvisoCopias->isHidden()) {
        // The notice of failing copies takes the top of the page's column and
        // the page moves down under it: the patient's name, the summary and
        // the page's head stay in sight.
        const QRect columna = ui::Twips::aPixeles(documento);
        // The notice's height depends on how its text wraps in the column's width, so it is asked
        // for again at each layout.
        const int alto = AvisoCopias->heightForWidth(columna.width());
        AvisoCopias->setGeometry(columna.x(), columna.y(), columna.width(), alto);
        AvisoCopias->raise();
        // setTop() moves the upper edge and keeps the lower one, so the page frame gets shorter by
        // the notice's height and does not slide off the bottom. With a top of 1000 and a notice
        // of 300 twips the frame starts at 1300.
        documento.setTop(documento.top() + ui::Twips::dePixeles(alto));
    }
    // The frame has to have its new size before the bars are adjusted, because
    // proFormUI_ScrollAjustar() measures the control itself.
    ui::Twips::colocar(m_partes->DocumentoFRM, documento);
    // The bars, where the item lies across the frame, and the frame's picture.
    proFormUI_ScrollAjustar();
    // The image is drawn again because the frame it fits may have changed size. The selection
    // counts from 1 and can be 0 or point past a list that has shrunk, hence the range test before
    // at().
    const int mostrada = m_contenido->imagenSeleccionada();
    if (m_estado.ZUVDOCvFormDatosTipo == 3 && mostrada >= 1 &&
        mostrada <= m_estado.ZUVDOCvImagenes.size())
        proModulo_Imagen_Mostrar(m_estado.ZUVDOCvImagenes.at(mostrada - 1).imagen);
    if (todo)
        ui::Twips::mover(FormScroll, d.formScroll.x(), d.formScroll.y());
}

// The short layout, for when something inside changes but the window keeps its size, such as
// hiding the patient panel.
void APLwDocumentos::proFormUI_Distribuir()
{
    distribuir(false);
}

// Works out both bars from the frame's present size and the size of the item shown. The frame's
// rectangle starts at 0, 0, so the resulting positions are relative to the frame, which is where
// the bars live.
void APLwDocumentos::proFormUI_ScrollAjustar()
{
    DistribucionEditor d;
    d.documentoFRM = QRect(QPoint(), QSize(ui::Twips::dePixeles(m_partes->DocumentoFRM->width()),
                                           ui::Twips::dePixeles(m_partes->DocumentoFRM->height())));
    DistribucionEditor::ajustarScroll(d, tamanoItemMostrado());
    if (!d.scrollVisible) {
        m_partes->DocumentoPAGscroll->hide();
    } else {
        m_estado.ZUVDOCvScrollRecorrido = d.recorrido;
        ui::Twips::colocar(m_partes->DocumentoPAGscroll, d.scroll);
        m_partes->DocumentoPAGscroll->setPageStep(d.largeChange);
        m_partes->DocumentoPAGscroll->setSingleStep(d.smallChange);
        m_partes->DocumentoPAGscroll->show();
        m_partes->DocumentoPAGscroll->raise();
    }
    QScrollBar *barraH = m_partes->DocumentoPAGscrollH;
    {
        // Changing the range can force the bar to a new value and emit valueChanged, which would
        // move the item with the old m_izquierdaItem. The signals are held back and moverItemH()
        // is called once below, when everything is up to date.
        const QSignalBlocker bloqueo(barraH);
        // A bar that is not needed gets the range 0 to 0, which also returns its value to 0, so an
        // item scrolled sideways goes back to its place when it fits again.
        barraH->setRange(0, d.scrollHVisible ? d.recorridoH : 0);
        barraH->setPageStep(qMax(1, d.scrollH.width()));
        // A tenth of the bar's width, but at least 1: a width of 8 would give 0 in whole numbers
        // and the arrows would do nothing.
        barraH->setSingleStep(qMax(1, d.scrollH.width() / 10));
    }
    if (d.scrollHVisible) {
        ui::Twips::colocar(barraH, d.scrollH);
        barraH->show();
        barraH->raise();
    } else {
        barraH->hide();
    }
    // Has to be set before moverItemH(), which starts from it.
    m_izquierdaItem = d.izquierdaItem;
    moverItemH();
    // The frame's picture at the foot of what the bar across leaves.
    ui::Twips::mover(m_partes->DocumentoFRM_IMGfdo, 0,
                     d.altoUtil - ui::Twips::dePixeles(m_partes->DocumentoFRM_IMGfdo->height()));
    // The wheel's bar copies the page's bar. The limits go before the value because setValue()
    // cuts the value to the current range. The value comes back to the page's bar through the
    // connection made in construirMarco(), but setting the same value emits nothing, so there is
    // no loop.
    FormScroll->setMaximum(m_partes->DocumentoPAGscroll->maximum());
    FormScroll->setPageStep(m_partes->DocumentoPAGscroll->pageStep());
    FormScroll->setSingleStep(m_partes->DocumentoPAGscroll->singleStep());
    FormScroll->setValue(m_partes->DocumentoPAGscroll->value());
}

void APLwDocumentos::moverItemH()
{
    // The item moves left by what the bar across has travelled: a left edge of 300 with the bar at
    // 120 puts it at 180. Its height on the page is kept, so this does not disturb the vertical
    // scroll.
    if (QWidget *item = itemMostrado())
        ui::Twips::mover(item, m_izquierdaItem - m_partes->DocumentoPAGscrollH->value(),
                         ui::Twips::dePixeles(item->y()));
}

void APLwDocumentos::resizeEvent(QResizeEvent *evento)
{
    // Hidden or minimised windows are not laid out, as their size is not the one to be used. Code
    // that changes the size before showing the window has to call distribuir() itself.
    QWidget::resizeEvent(evento);
    if (!isVisible() || isMinimized())
        return;
    distribuir(true);
}

// Gives the window its opening size and state. It counts as maximised from the start, so it cannot
// be dragged, and the layout is called here because the window may still be hidden.
void APLwDocumentos::Form_Load()
{
    core::proVentanaIcono(this, "IconoAPL", true);
    const QRect trabajo = ui::plataforma().areaTrabajo(this);
    // Top 0, over a task bar at the top; the maximise button uses the work area's top.
    setGeometry(trabajo.x(), 0, trabajo.width(), trabajo.height());
    m_estado.ZUVDOCvMaximizada = true;
    FormBarraTitulo->setMovible(false);
    // closeEvent() deletes this object and clears the pointer.
    ZUVDOCvMouseScroll = new core::ZUVmMouseScroll(FormScroll, this);
    ZUVDOCvMouseScroll->InitMouseWheel(FormScroll);
    distribuir(true);
}

void APLwDocumentos::FormBarraTituloBTN_Max_Click()
{
    // The window keeps its own maximised flag and sets its geometry by hand; Qt's window state is
    // not used. Code that changes the size some other way has to keep the flag right too.
    if (m_estado.ZUVDOCvMaximizada) {
        const QRect pantalla = ui::Twips::dePixeles(ui::plataforma().areaPantalla(this));
        // Centres a window of 19200 by 9000 twips by taking half of each side from the screen's
        // centre. On a screen of 28800 by 16200 at 0, 0 the corner falls at 14400 - 9600 = 4800
        // and 8100 - 4500 = 3600. Adding the screen's own x and y keeps it on the same monitor.
        ui::Twips::colocar(this, pantalla.x() + pantalla.width() / 2 - 9600,
                           pantalla.y() + pantalla.height() / 2 - 4500, 19200, 9000);
        m_estado.ZUVDOCvMaximizada = false;
    } else {
        setGeometry(ui::plataforma().areaTrabajo(this));
        m_estado.ZUVDOCvMaximizada = true;
    }
    // Only a window that is not maximised can be dragged by its title bar.
    FormBarraTitulo->setMovible(!m_estado.ZUVDOCvMaximizada);
    distribuir(true);
}

void APLwDocumentos::ponerTitulo(const QString &titulo)
{
    // The window has no system frame, so the caption has to be set twice: here for the system's
    // window list and below for the bar that is drawn.
    setWindowTitle(titulo);
    FormBarraTitulo->setTitulo(titulo);
}

// Opens the window for one entry. The frame and controls are made ready first, then process 1
// starts a new entry or takes up a recovered one, and process 2 shows a stored one. The caption
// and a full layout come last, when the patient and the size of the content are known.
void APLwDocumentos::proFormUI_Inicializar(const core::ParametrosEditor &p)
{
    Form_Load();
    prepararControles(p.inProceso == 1);
    // Raising the page frame puts it over the toolbar and the columns as well, so the stacking has
    // to be done again straight after.
    m_partes->DocumentoFRM->raise();
    apilar();
    m_partes->DocumentoPAGscroll->setFocus();
    if (p.inProceso == 1) {
        if (p.inRECUPERAR)
            proGeneral_Recuperar_Recuperar(p.inPacienteNombre, p.inPacienteNoKX,
                                           p.inDocumentoNombre, p.inDocumentoTitulo,
                                           p.inRECUPERARarchivo, p.ventanaAvisos);
        else
            proFormDatos_Nuevo(p.inPacienteNombre, p.inPacienteNoKX, p.inDocumentoNombre,
                               p.inDocumentoTitulo, p.inCREANDO_DocumentoPlantilla);
    } else if (p.inProceso == 2) {
        // Comes before the check of the reading right, so a user without it gets a read-only
        // window with no entry in it (process 0).
        proFormUI_SoloLectura();
        // A stored entry is read only with the right to read clinical documents.
        if (data::sesion().ZUVGLvPermisoDocumentosClinicosAcceso)
            proFormDatos_Mostrar(p.inPacienteNombre, p.inPacienteNoKX, p.inDocumentoNombre,
                                 p.inDocumentoTitulo, p.inMOSTRANDO_DocumentoNo);
        else
            m_estado.ZUVDOCvFormDatosProceso = 0;
    }
    // The caption names the patient the entry is of: a copy taken up for a
    // patient whose name another workstation changed takes the name found.
    const QString paciente = m_estado.ZUVDOCvPacienteNombre.isEmpty()
                                 ? p.inPacienteNombre
                                 : m_estado.ZUVDOCvPacienteNombre;
    ponerTitulo(paciente + " - " + p.inDocumentoTitulo);
    distribuir(true);
}

void APLwDocumentos::proFormDatos_Nuevo(const QString &paciente, const QString &noHistoria,
                                        const QString &estructura, const QString &titulo,
                                        const QString &plantilla)
{
    // The heading comes first because it sets process 1, the author and the entry's identity, and
    // the document is then added to an entry that already has them.
    proFormDatos_Encabezado(paciente, noHistoria, estructura, titulo);
    proFormUI_PanelPaciente_Load(paciente);
    proModulo_Documento_Agregar(estructura, titulo, true, 0);
    if (!plantilla.isEmpty())
        proModulo_Documento_AplicarPlantilla(plantilla, false);
    // A new entry, template values included, is unchanged until the user changes it.
    proFormDatos_Abrir(false);
}

// Fills the state that belongs to the entry as a whole. The author and the signature are taken
// from whoever is signed in at this moment, so this has to run while the session is the author's.
void APLwDocumentos::proFormDatos_Encabezado(const QString &paciente, const QString &noHistoria,
                                             const QString &estructura, const QString &titulo,
                                             const QString &identidad)
{
    const data::Sesion &s = data::sesion();
    m_estado.ZUVDOCvFormDatosProceso = 1;
    m_estado.ZUVDOCvFormDatosFecha = s.ZUVGLvSesionFecha;
    m_estado.ZUVDOCvPacienteNombre = paciente;
    m_estado.ZUVDOCvPacienteNoHistoria = noHistoria;
    m_estado.ZUVDOCvUsuarioAutor = s.ZUVGLvUsuarioNombre;
    m_estado.ZUVDOCvFirmaImagen = s.ZUVGLvPrefFirmaImagen;
    m_estado.ZUVDOCvFirmaLinea1 = s.ZUVGLvPrefFirmaLinea1;
    m_estado.ZUVDOCvFirmaLinea2 = s.ZUVGLvPrefFirmaLinea2;
    // An identity handed in is kept, so the entry goes on being the same one; with none, a fresh
    // one is made.
    m_estado.identidadEntrada =
        identidad.isEmpty() ? data::Recuperacion::nuevaIdentidad() : identidad;
    // The sign-in date with the clock time of the opening.
    m_contenido->ponerResumen(
        textoResumenFecha(s.ZUVGLvSesionFecha, ui::plataforma().ahora().time()), titulo, estructura,
        s.ZUVGLvUsuarioNombre);
}

void APLwDocumentos::proFormDatos_EntradaPropia()
{
    // Breaks the link with the identity held until now. Content, patient and changes flag stay as
    // they are.
    m_estado.identidadEntrada = data::Recuperacion::nuevaIdentidad();
}

void APLwDocumentos::proFormDatos_SinEntrada()
{
    // With process 0 and no changes, the title handlers return at once and closing asks nothing.
    m_estado.ZUVDOCvFormDatosProceso = 0;
    m_estado.ZUVDOCvFormDatosCambios = false;
}

// The last step of opening an entry. Filling the controls may have raised the changes flag, so it
// is set at the end, to the value the caller knows to be right.
void APLwDocumentos::proFormDatos_Abrir(bool cambios)
{
    relojEntrada(true);
    BotonGuardar->setEnabled(data::sesion().ZUVGLvPermisoDocumentosClinicosCrear);
    // Keeping an entry as pending has its own right, so this option can be on while the save
    // button is off, or the reverse.
    BotonOpcionesMenuBTN[2]->setEnabled(permisoGuardarPendiente());
    m_estado.ZUVDOCvFormDatosCambios = cambios;
}

// Empties the window's controls and lists. It leaves the process and the identity alone; those are
// handled by proFormDatos_SinEntrada() and proFormDatos_EntradaPropia().
void APLwDocumentos::proFormUI_Limpiar()
{
    FormDatosTituloTXT->clear();
    proFormUI_PanelPaciente_Poner(DatosPanelPaciente());
    PanelResumenCONT->setText("0:00");
    // Removes from the last document to the first, so the numbers of those that remain do not
    // shift. The loop ends only because each call lowers the count.
    while (documentos() > 0)
        proModulo_Documento_Quitar(documentos());
    m_contenido->limpiarResumen();
    m_contenido->vaciarListas();
    ItemListTXT1->clear();
    opcionesPrescripcionIniciales();
}

// Turns the editing window into a viewer. It does not load anything and does not set the process.
void APLwDocumentos::proFormUI_SoloLectura()
{
    FormDatosTituloTXT->setEnabled(false);
    for (ui::BotonPlano *b : {BotonAgregar, BotonQuitar, BotonOpciones, BotonGuardar}) {
        // Hiding is not enough: Ctrl+G clicks the save button whenever it is enabled, visible or
        // not, so it has to be disabled as well.
        b->hide();
        b->setEnabled(false);
    }
    // Without the printing right the buttons are still shown, but disabled.
    const bool imprimir = data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir;
    for (ui::BotonPlano *b : {BotonImprimir, BotonImprimirOpciones}) {
        b->show();
        b->setEnabled(imprimir);
    }
    PanelResumenCONT->hide();
    relojEntrada(false);
    // A stored entry has no copies to fail: the band would say its text is
    // only in this window.
    avisarCopiasAutomaticas(QString());
    ItemListTXT1->setEnabled(false);
    ItemListTXT1->setReadOnly(true);
    ItemListBTN[1]->hide();
    ItemListBTN[1]->setEnabled(false);
    for (HojaPrescripcion *h : m_partes->Formulario)
        h->setTextoSoloLectura(true);
}

void APLwDocumentos::BotonOpcionesMenuBTN_Click(int indice)
{
    if (indice == 1) {
        // Flips the panel: hidden becomes shown and the other way round. The colour below is
        // chosen after the flip, so it reflects the new state. Ctrl+P comes here too, without the
        // menu being open.
        PanelPaciente->setVisible(PanelPaciente->isHidden());
        proFormUI_Distribuir();
        BotonOpcionesMenuBTN[1]->setColorFondo(ui::vbColor(
            PanelPaciente->isHidden() ? ui::paleta::kGrisHumo : ui::paleta::kGrisGrafito));
    } else if (indice == 2) {
        proOpciones_GuardarPendiente();
    } else if (indice == 3) {
        proOpciones_CIE10();
    }
    // Reached for every index, so the menu closes even when an option did nothing.
    proMenu_Cerrar();
}

// Tells closeEvent() whether the window may close. With no changes it says yes without asking;
// otherwise the answer depends on the question and on whether the chosen action worked.
bool APLwDocumentos::proFormDatos_Cerrar()
{
    if (!m_estado.ZUVDOCvFormDatosCambios)
        return true;
    // Without a session nothing is stored either: a pending copy or nothing.
    const bool respaldo = data::sesion().ZUVGLvSesionModo == 1 || m_sinSesion;
    // Saving takes one of two roads: a pending copy in backup mode or without a session, the
    // normal store otherwise. The result starts as not saved, so a failure on either road, or a
    // save already running, is reported as such.
    const auto guardar = [this, respaldo] {
        core::ResultadoGuardar r = core::ResultadoGuardar::NoGuardado;
        if (respaldo) {
            ui::CursorEspera espera;
            if (core::recuperacionDocumentos().proGeneral_Recuperar_Guardar(this, 0)) {
                // Cleared only once the copy has been written; after a failure the entry still
                // counts as changed.
                m_estado.ZUVDOCvFormDatosCambios = false;
                r = core::ResultadoGuardar::Guardado;
            }
        } else if (!m_guardando) {
            // Marks the store as running, so that a second close arriving meanwhile does not start
            // another one.
            m_guardando = true;
            // this-> is needed because the lambda has the same name as the method.
            r = this->guardar();
            m_guardando = false;
        }
        // The entry stays on screen when it was kept nowhere.
        return r;
    };
    // Discarding also removes the entry's recovery copy, so that what the user gave up is not left
    // behind to be recovered.
    const auto descartar = [this] {
        m_estado.ZUVDOCvFormDatosCambios = false;
        core::recuperacionDocumentos().proGeneral_Recuperar_Eliminar(this);
    };
    // The loss of the session is tested first because it also makes respaldo true; in the other
    // order its own question would never be shown.
    return core::confirmarSalidaConCambios(this, guardar, descartar,
                                           m_sinSesion ? kCerrarSinSesion
                                           : respaldo  ? kCerrarRespaldo
                                                       : QString(core::kCambiosSinGuardar));
}

void APLwDocumentos::cerrarComoPendiente()
{
    // Set before anything else, so that if the window has to ask on closing it offers a pending
    // copy and not the normal store.
    m_sinSesion = true;
    if (m_estado.ZUVDOCvFormDatosCambios && !m_guardando &&
        core::recuperacionDocumentos().proGeneral_Recuperar_Guardar(this, 0))
        m_estado.ZUVDOCvFormDatosCambios = false;
    // A question about what it holds is asked in front of it, not behind the
    // main window.
    if (m_estado.ZUVDOCvFormDatosCambios) {
        raise();
        activateWindow();
    }
    // close() returns false while closeEvent() refuses, so the question comes back until the user
    // saves or discards. When the pending copy above was written there are no changes left and the
    // first close succeeds.
    while (!close()) {
    }
}

void APLwDocumentos::closeEvent(QCloseEvent *evento)
{
    // Ignoring the event keeps the window open and makes close() return false, which
    // cerrarComoPendiente() relies on.
    if (!proFormDatos_Cerrar()) {
        evento->ignore();
        return;
    }
    // A window can be closed more than once in its life, so the pointer is cleared after the
    // delete and tested before it.
    if (ZUVDOCvMouseScroll) {
        delete ZUVDOCvMouseScroll;
        ZUVDOCvMouseScroll = nullptr;
    }
    evento->accept();
}

void APLwDocumentos::FormDatosTituloTXT_Change()
{
    // Text put in by code for an entry that is not being written, or in a title that cannot be
    // edited, must not count as a change.
    if (m_estado.ZUVDOCvFormDatosProceso != 1 || FormDatosTituloTXT->isReadOnly())
        return;
    // Only documents are renamed with each keystroke. Prescriptions and images wait for Enter,
    // though typing already marks the entry as changed.
    if (m_estado.ZUVDOCvFormDatosTipo == 1)
        m_contenido->renombrarDocumento(documentoSeleccionado(),
                                        FormDatosTituloTXT->text().trimmed());
    m_estado.ZUVDOCvFormDatosCambios = true;
}

void APLwDocumentos::FormDatosTituloTXT_Enter()
{
    if (m_estado.ZUVDOCvFormDatosProceso != 1 || FormDatosTituloTXT->isReadOnly())
        return;
    // Spaces at both ends are dropped, so "  Control " becomes "Control". The same is done while
    // typing, so a document ends up with the same name either way.
    const QString nombre = FormDatosTituloTXT->text().trimmed();
    if (m_estado.ZUVDOCvFormDatosTipo == 1)
        m_contenido->renombrarDocumento(documentoSeleccionado(), nombre);
    else if (m_estado.ZUVDOCvFormDatosTipo == 2)
        m_contenido->renombrarPrescripcion(m_contenido->prescripcionSeleccionada(), nombre);
    else if (m_estado.ZUVDOCvFormDatosTipo == 3)
        m_contenido->renombrarImagen(m_contenido->imagenSeleccionada(), nombre);
}

void APLwDocumentos::FormDatosTituloTXT_Foco(bool entra)
{
    // Leaving the title restores its resting look whether or not it is editable, since it may have
    // become read-only while it had the focus.
    const bool editable =
        m_estado.ZUVDOCvFormDatosProceso == 1 && !FormDatosTituloTXT->isReadOnly();
    if (entra) {
        cerrarMenuEmergente();
        if (!editable)
            return;
        ui::fondo(FormDatosTituloTXT, ui::paleta::kBlanco, ui::Relleno::VentanaYCajas);
        ui::fondo(FormDatosTituloMCO, ui::paleta::kBlanco, ui::Relleno::VentanaYCajas);
        FormDatosTituloMCO->show();
        // The box has just been shown at the same place, so the text is raised to stay in front of
        // it.
        FormDatosTituloTXT->raise();
        // Put off until the current event is over, because a mouse press that brings the focus
        // goes on to place the cursor and would undo the selection.
        QTimer::singleShot(0, FormDatosTituloTXT, &QLineEdit::selectAll);
        return;
    }
    ui::fondo(FormDatosTituloTXT, kGrisTitulo, ui::Relleno::VentanaYCajas);
    ui::fondo(FormDatosTituloMCO, kGrisTitulo, ui::Relleno::VentanaYCajas);
    FormDatosTituloMCO->hide();
}

// Sees a key before the control that has the focus. True means the key is used up here and goes no
// further; false lets it continue.
bool APLwDocumentos::teclaPrevia(QKeyEvent *evento)
{
    // The keypad flag is dropped so that a key from the numeric pad compares equal to the same key
    // elsewhere.
    const Qt::KeyboardModifiers mods = evento->modifiers() & ~Qt::KeypadModifier;
    const int tecla = evento->key();
    if (tecla == Qt::Key_F1 && mods == Qt::NoModifier) {
        const QRect area = core::areaVentana(this);
        core::proVentanaModalMostrar(core::VentanaAyudas, area.x(), area.y(), area.width(),
                                     area.height());
        return true;
    }
    // Esc goes on to the control too: a field's own list or calendar closes on it.
    if (tecla == Qt::Key_Escape && mods == Qt::NoModifier) {
        cerrarMenuEmergente();
        return false;
    }
    if (tecla == Qt::Key_G && mods == Qt::ControlModifier) {
        // A disabled button does nothing, but the key is still used up, so Ctrl+G never reaches a
        // field.
        if (BotonGuardar->isEnabled())
            BotonGuardar->click();
        return true;
    }
    // Handled through the button, so the key obeys the same enabled state as a click and then
    // follows the normal path through closeEvent().
    if (tecla == Qt::Key_F4 && mods == Qt::AltModifier) {
        if (FormBarraTituloBTN_Cerrar->isEnabled())
            FormBarraTituloBTN_Cerrar->click();
        return true;
    }
    if (tecla == Qt::Key_P && mods == Qt::ControlModifier) {
        // Ctrl+P shows or hides the patient panel; it does not print.
        BotonOpcionesMenuBTN_Click(1);
        return true;
    }
    // The apostrophe never reaches a field.
    return evento->text() == QLatin1String("'");
}

} // namespace editor
