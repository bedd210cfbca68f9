/*
 * Runs the window where a user searches, writes, saves, deletes and prints stored prescription
 * texts. The constructor builds and connects the widgets, then Form_Load reads the sheet design
 * and, if that works, fills the window. m_proceso is 1 for a new text and 2 for a stored one,
 * whose key sits in the kTag property of ItemText[1], with m_nombreLeido and m_textoLeido holding
 * the row as it was read. Choosing a row, adding and closing first pass
 * proFormDatos_ConfirmarSalida, which looks at m_cambios. Database reads fill ZUVPREvFilas, and
 * proUI_ListaDatosFiltrar copies the matching rows to the grid.
 */
#include "prescriptions/APLwPrescripciones.h"

#include "core/ErrorRegistro.h"
#include "core/Lanzador.h"
#include "core/PreguntaCambios.h"
#include "core/RegistroAusente.h"
#include "core/Textos.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "documents/DisenoHoja.h"
#include "documents/HojaPrescripcion.h"
#include "prescriptions/AccionesImpresion.h"
#include "prescriptions/FormaBorde.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/CursorEspera.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/ListaFlotante.h"
#include "ui/Mensajes.h"
#include "ui/Propiedades.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeWidget>

#include <cmath>
#include <functional>

namespace prescriptions
{

namespace
{

using namespace ui::campo;

constexpr ui::ColorVB kCelesteMando = ui::paleta::kCeleste;
constexpr ui::ColorVB kBarraMando = ui::paleta::kGrisOscuro;
// Size in twips of the frame the sheet is seen through. It has to fit the rest of the layout: 5100
// of list plus 11700 gives the window's width of 16800, and a top of 2160 plus 7290 gives 9450,
// where the command bar starts.
constexpr int kAnchoArea = 11700;
constexpr int kAltoArea = 7290;
// Handed to proFormDatos_Mostrar as the field to search by, which that method ignores.
constexpr const char *kClave = "[PrescripcionMedicaNo]";
// Added to the date and the patient on screen only. hojaImpresion passes empty strings for both,
// so this mark never reaches the paper.
constexpr const char *kMuestra = " <Muestra no imprimible>";

// Each title made here is marked as required, and proFormDatos_Validar relies on that mark to
// refuse an empty field. An ampersand in the text becomes an Alt shortcut once the caller gives
// the label a buddy. The size is adjusted after the font is set, because it depends on it.
QLabel *tituloCampo(QWidget *padre, const char *nombre, const QString &texto, int izquierda,
                    int arriba)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(QString::fromUtf8(nombre));
    l->setFont(ui::fuente("Open Sans", 9.75));
    ui::marcarRequerido(l, true);
    l->adjustSize();
    ui::Twips::mover(l, izquierda, arriba);
    return l;
}

// The box has no frame of its own: the caller places it inside a FormaBorde, whose colour shows
// focus, a missing value or a locked field. The length counts characters, not bytes.
QLineEdit *cajaTexto(QWidget *padre, const char *nombre, int largo)
{
    auto *t = new QLineEdit(padre);
    t->setObjectName(QString::fromUtf8(nombre));
    t->setFrame(false);
    t->setMaxLength(largo);
    return t;
}

ui::BotonPlano *boton(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *b = new ui::BotonPlano(texto, padre);
    b->setObjectName(QString::fromUtf8(nombre));
    ui::Iconos::manoEn(b);
    return b;
}

// Every command button starts disabled, so none can act before the set-up has finished.
// proUI_Inicializar enables Agregar; proFormDatos_Nuevo and proFormDatos_Mostrar decide about the
// other three.
ui::BotonPlano *botonDeMando(QWidget *padre, const char *nombre, const QString &texto,
                             int izquierda, ui::ColorVB fondo)
{
    ui::BotonPlano *b = boton(padre, nombre, texto);
    b->setFont(ui::fuente("Open Sans", 11.25));
    b->setColores(ui::vbColor(fondo), ui::vbColor(fondo).darker(110),
                  ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
    ui::Twips::colocar(b, izquierda, 9690, 2190, 600);
    b->setEnabled(false);
    return b;
}

// Rounds halves to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where std::round would give 3
// and 4.
int redondearPar(double valor)
{
    return int(std::nearbyint(valor)); // the default rounding sends halves to the even neighbour
}

} // namespace

// Works out a scroll bar in twips from the sheet's length and the visible length. The 720 is a
// margin of 360 at both ends. For a sheet of 10000 in an area of 7290 the maximum is 10000 + 720 -
// 7290 = 3430, the large step 7290 * 3430 / 10000 = 2500 and the small step 2500 / 3 = 833, cut to
// a whole number. At the maximum the sheet starts at 360 - 3430 = -3070 and ends at 6930, 360
// short of the area's edge. The sheet's length is a divisor and must not be zero.
BarraHoja barraHoja(double hoja, double area)
{
    BarraHoja b;
    b.maximo = redondearPar(hoja + 720 - area);
    b.pasoGrande = redondearPar(area * 100 * b.maximo / hoja / 100);
    b.pasoPequeno = b.pasoGrande / 3;
    return b;
}

// The order of the last three calls matters: conectar uses the widgets construir creates, and
// Form_Load changes fields and reads the session once the handlers are in place.
APLwPrescripciones::APLwPrescripciones(QWidget *padre)
    : VentanaSecundaria(padre, ui::BarraTitulo::Estilo::Programa)
{
    setObjectName("APLwPrescripciones");
    setTitulo("Prescripciones médicas");
    setMantenerMarco(true);
    setDescartarApostrofo(true);
    setFont(ui::fuente("Open Sans Light", 9.75));
    ui::colorear(this, ui::paleta::kBlanco);
    botonCerrar()->setToolTip("Ctrl + Q");
    botonCerrar()->setColores(ui::vbColor(ui::paleta::kGrisHumo),
                              ui::vbColor(ui::paleta::kRojoCierre),
                              ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
    setTamanoTwips(16800, 10530);
    construir();
    conectar();
    Form_Load();
}

APLwPrescripciones::~APLwPrescripciones() = default;

// Hands core a function that creates the window, so that whoever opens it through core needs only
// the VentanaPrescripciones identifier and a parent, not this class.
void APLwPrescripciones::registrar()
{
    core::instalarVentana(core::VentanaPrescripciones,
                          [](QWidget *padre) { return new APLwPrescripciones(padre); });
}

// Widgets created later lie above their earlier siblings. Where that order is not the one wanted,
// the code calls raise() or lower(), so moving these calls around can hide something.
void APLwPrescripciones::construir()
{
    construirLista();
    construirCampos();
    construirHoja();
    construirBotones();
}

// Builds both sheets, numbered from 1, and leaves them hidden with the two scroll bars. Form_Load
// shows the one sheet the user's design asks for and, where needed, a bar.
void APLwPrescripciones::construirHoja()
{
    auto *linea = new QFrame(this);
    linea->setObjectName("LineaDatos");
    linea->setStyleSheet(QString("QFrame { border-top: 1px dotted %1; }")
                             .arg(ui::vbColor(ui::paleta::kGrisBorde).name()));
    ui::Twips::colocar(linea, 5100, 2130, 11700, 15);

    PrescripcionFRM = new QFrame(this);
    PrescripcionFRM->setObjectName("PrescripcionFRM");
    ui::colorear(PrescripcionFRM, ui::paleta::kCasiBlanco);
    ui::Twips::colocar(PrescripcionFRM, 5100, 2160, kAnchoArea, kAltoArea);
    for (int i = 1; i <= 2; ++i) {
        Formulario[i] = new documents::HojaPrescripcion(
            i, PrescripcionFRM, documents::HojaPrescripcion::Estilo::Prescripciones);
        ui::Twips::mover(Formulario[i], 1800, 360);
        Formulario[i]->hide();
    }
    PrescripcionScroll_V = new QScrollBar(Qt::Vertical, PrescripcionFRM);
    PrescripcionScroll_V->setObjectName("PrescripcionScroll_V");
    ui::Twips::colocar(PrescripcionScroll_V, 11400, 15, 285, 7275);
    PrescripcionScroll_V->hide();
    PrescripcionScroll_H = new QScrollBar(Qt::Horizontal, PrescripcionFRM);
    PrescripcionScroll_H->setObjectName("PrescripcionScroll_H");
    ui::Twips::colocar(PrescripcionScroll_H, 15, 6990, 11370, 285);
    PrescripcionScroll_H->hide();
}

// Builds the name and the availability, each as a title, a border and a box inside that border,
// plus the floating list of availabilities. The index 1 is part of the object names and of the
// arrays the other methods use.
void APLwPrescripciones::construirCampos()
{
    ItemTitulo[1] = tituloCampo(this, "ItemTitulo(1)", "&Nombre", 5550, 900);
    ItemBorde[1] = new FormaBorde(this);
    ItemBorde[1]->setObjectName("ItemBorde(1)");
    ui::Twips::colocar(ItemBorde[1], 5550, 1200, 4785, 555);
    ItemText[1] = cajaTexto(this, "ItemText(1)", 25);
    ui::Twips::colocar(ItemText[1], 5670, 1350, 4545, 375);
    ItemTitulo[1]->setBuddy(ItemText[1]);

    ItemListTitulo[1] = tituloCampo(this, "ItemListTitulo(1)", "&Disponibilidad", 10620, 900);
    ItemListBorde[1] = new FormaBorde(this);
    ItemListBorde[1]->setObjectName("ItemListBorde(1)");
    ui::Twips::colocar(ItemListBorde[1], 10620, 1200, 2745, 555);
    ItemList[1] = cajaTexto(this, "ItemList(1)", 20);
    // The availability can only be chosen from the list, never typed. Being read-only it also
    // ignores the delete keys by itself, so ItemList_KeyDown clears it instead.
    ItemList[1]->setReadOnly(true);
    ui::Twips::colocar(ItemList[1], 10740, 1350, 1965, 375);
    ItemListTitulo[1]->setBuddy(ItemList[1]);
    ItemListBoton[1] = boton(this, "ItemListBoton(1)", QString());
    ItemListBoton[1]->setToolTip("F4");
    ItemListBoton[1]->setColores(ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco),
                                 ui::vbColor(ui::paleta::kNegro), ui::vbColor(ui::paleta::kNegro));
    ItemListBoton[1]->setImagen(ui::Iconos::imagen("ico16x16", "icoDown"));
    ItemListBoton[1]->setImagenEncima(ui::Iconos::imagen("ico16x16", "icoDownFocus"));
    // The button takes no focus, so pressing it does not first pull the focus out of the field
    // being edited.
    ItemListBoton[1]->setFocusPolicy(Qt::NoFocus);
    ui::Twips::colocar(ItemListBoton[1], 12810, 1230, 525, 495);
    for (QWidget *w : {static_cast<QWidget *>(ItemText[1]), static_cast<QWidget *>(ItemList[1])})
        ui::colorear(w, ui::paleta::kBlanco);

    // Created before the sheet's frame and therefore beneath it. ItemListBoton_Click raises it
    // each time it opens.
    ItemListResultados = new QFrame(this);
    ItemListResultados->setObjectName("ItemListResultados");
    ItemListResultadosBorde = new FormaBorde(ItemListResultados);
    ItemListResultadosBorde->setObjectName("ItemListResultadosBorde");
    ItemListResultadosLista = ui::ListaFlotante::construir(ItemListResultados);
    ItemListResultados->hide();
}

// Builds the left column. ListaDatosMarco paints the full height, 600 + 9930 = 10530, while
// ListaDatosFRM ends at 9555 and leaves the strip below it for the search box.
void APLwPrescripciones::construirLista()
{
    ListaDatosMarco = new QFrame(this);
    ListaDatosMarco->setObjectName("ListaDatosMarco");
    ui::colorear(ListaDatosMarco, ui::paleta::kBlancoHumo);
    ui::Twips::colocar(ListaDatosMarco, 0, 600, 5100, 9930);
    ListaDatosFRM = new QFrame(this);
    ListaDatosFRM->setObjectName("ListaDatosFRM");
    ui::colorear(ListaDatosFRM, ui::paleta::kBlancoHumo);
    ui::Twips::colocar(ListaDatosFRM, 0, 600, 5100, 8955);
    ListaDatos = new ui::Rejilla(ListaDatosFRM);
    ListaDatos->setObjectName("ListaDatos");
    ListaDatos->setFont(ui::fuente("Open Sans Light", 15.75));
    ListaDatos->setShowGrid(false);
    ListaDatos->setFrameShape(QFrame::NoFrame);
    ListaDatos->horizontalHeader()->hide();
    ListaDatos->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListaDatos->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid never takes the keyboard focus, so clicking a row leaves the focus where it was.
    ListaDatos->setFocusPolicy(Qt::NoFocus);
    ListaDatos->setStyleSheet(QString("QTableWidget { background: %1; color: %2; }"
                                      "QTableWidget::item { border-bottom: 1px solid %3; }"
                                      "QTableWidget::item:selected { background: %3; }")
                                  .arg(ui::vbColor(ui::paleta::kBlancoHumo).name(),
                                       ui::vbColor(ui::paleta::kGrisCarbon).name(),
                                       ui::vbColor(ui::paleta::kGrisFondo).name()));
    ListaDatos->setColoresSeleccion(ui::vbColor(ui::paleta::kGrisFondo),
                                    ui::vbColor(ui::paleta::kAzulEnlace));
    ui::Twips::colocar(ListaDatos, 0, 0, 5100, 8805);

    ListaDatosBuscarMCO = new FormaBorde(this);
    ListaDatosBuscarMCO->setObjectName("ListaDatosBuscarMCO");
    ui::colorear(ListaDatosBuscarMCO, ui::paleta::kBlanco);
    ui::Twips::colocar(ListaDatosBuscarMCO, 180, 9630, 4770, 750);
    ListaDatosBuscarTXT = cajaTexto(this, "ListaDatosBuscarTXT", 50);
    ListaDatosBuscarTXT->setFont(ui::fuente("Open Sans Light", 15.75));
    ListaDatosBuscarTXT->setToolTip("Ctrl + B");
    ui::colorear(ListaDatosBuscarTXT, ui::paleta::kBlanco);
    ui::Twips::colocar(ListaDatosBuscarTXT, 360, 9780, 4125, 525);
    ListaDatosBuscarBTN = boton(this, "ListaDatosBuscarBTN", QString());
    ListaDatosBuscarBTN->setColores(
        ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco),
        ui::vbColor(ui::paleta::kNegro), ui::vbColor(ui::paleta::kNegro));
    ListaDatosBuscarBTN->setFocusPolicy(Qt::NoFocus);
    ui::Twips::colocar(ListaDatosBuscarBTN, 4650, 9908, 195, 225);
    // Shown only while the search box holds more than blanks; ListaDatosBuscarTXT_Change keeps
    // that rule.
    ListaDatosBuscarBTN->hide();
}

void APLwPrescripciones::construirBotones()
{
    BotonAgregar = botonDeMando(this, "BotonAgregar", "Agregar", 5520, kCelesteMando);
    BotonEliminar = botonDeMando(this, "BotonEliminar", "Eliminar", 7830, kCelesteMando);
    BotonImprimir = botonDeMando(this, "BotonImprimir", "Imprimir", 10140, kCelesteMando);
    BotonGuardar = botonDeMando(this, "BotonGuardar", "Guardar", 14220, ui::paleta::kVerdeGuardar);
    FormDatosBarraH = new QFrame(this);
    FormDatosBarraH->setObjectName("FormDatosBarraH");
    ui::colorear(FormDatosBarraH, kBarraMando);
    ui::Twips::colocar(FormDatosBarraH, 5100, 9450, 11700, 1080);
    BotonAgregar->setToolTip("Ctrl + A");
    BotonEliminar->setToolTip("Ctrl + E");
    BotonImprimir->setToolTip("Ctrl + I");
    BotonGuardar->setToolTip("Ctrl + G");
    // The bar was created after the buttons and covers the same strip, from 9450 to 10530. Without
    // raising them it would hide the buttons and take their clicks.
    for (ui::BotonPlano *b : {BotonAgregar, BotonEliminar, BotonImprimir, BotonGuardar})
        b->raise();
    construirOpcionesImpresion();
}

// Builds the panel that opens above the print button: two alignments on top and three print
// actions below. It is as wide as the button, 2190, and its top of 9690 - 3120 makes its lower
// edge meet the button's upper one.
void APLwPrescripciones::construirOpcionesImpresion()
{
    BotonImprimirOpciones = new QFrame(this);
    BotonImprimirOpciones->setObjectName("BotonImprimirOpciones");
    ui::colorear(BotonImprimirOpciones, kCelesteMando, ui::paleta::kBlanco);
    ui::Twips::colocar(BotonImprimirOpciones, 10140, 9690 - 3120, 2190, 3120);
    const QFont fuente = ui::fuente("Open Sans", 11.25);
    BotonImprimirOpcionesLBL = new QLabel("Alinear hoja al:", BotonImprimirOpciones);
    BotonImprimirOpcionesLBL->setObjectName("BotonImprimirOpcionesLBL");
    BotonImprimirOpcionesLBL->setFont(fuente);
    ui::colorTexto(BotonImprimirOpcionesLBL, ui::paleta::kBlanco);
    BotonImprimirOpcionesLBL->adjustSize();
    ui::Twips::mover(BotonImprimirOpcionesLBL, 90, 90);
    const char *const alineaciones[] = {"Centro", "Lado"};
    for (int i = 1; i <= 2; ++i) {
        // The bytes behind constData() live only until this call ends. That is enough because
        // boton copies the name into a QString; keeping the pointer would not be valid.
        ui::BotonPlano *b =
            boton(BotonImprimirOpciones,
                  QString("BotonImprimirOpcionesOPT(%1)").arg(i).toUtf8().constData(),
                  QString::fromUtf8(alineaciones[i - 1]));
        b->setFont(fuente);
        b->setFocusPolicy(Qt::NoFocus);
        ui::Twips::colocar(b, i == 1 ? 90 : 1140, 450, 960, 570);
        BotonImprimirOpcionesOPT[i] = b;
    }
    auto *separador = new QFrame(BotonImprimirOpciones);
    separador->setObjectName("BotonImprimirOpcionesSEP");
    separador->setStyleSheet(QString("QFrame { border-top: 1px dotted %1; }")
                                 .arg(ui::vbColor(ui::paleta::kBlanco).name()));
    ui::Twips::colocar(separador, 0, 1110, 2190, 15);
    // Tops and heights in twips follow on from each other: 1125 + 600 = 1725, 1725 + 600 = 2325
    // and 2325 + 780 = 3105, which leaves 15 of the 3120 as the lower edge. A change to one height
    // moves the rows after it and the panel's height. The position in this table, counted from 1,
    // is the index passed to accionImpresion.
    const struct {
        const char *texto;
        int arriba;
        int alto;
    } acciones[] = {{"Ver en pantalla", 1125, 600},
                    {"Escoger impresora", 1725, 600},
                    {"Imprimir en la impresora actual", 2325, 780}};
    for (int i = 1; i <= 3; ++i) {
        ui::BotonPlano *b =
            boton(BotonImprimirOpciones,
                  QString("BotonImprimirOpcionesBTN(%1)").arg(i).toUtf8().constData(),
                  QString::fromUtf8(acciones[i - 1].texto));
        b->setFont(fuente);
        b->setFocusPolicy(Qt::NoFocus);
        b->setVariasLineas(true);
        b->setColores(ui::vbColor(ui::paleta::kBlanco), ui::vbColor(kCelesteMando),
                      ui::vbColor(kCelesteMando), ui::vbColor(ui::paleta::kBlanco));
        ui::Twips::colocar(b, 15, acciones[i - 1].arriba, 2160, acciones[i - 1].alto);
        BotonImprimirOpcionesBTN[i] = b;
    }
    BotonImprimirOpciones->hide();
}

// Joins signals to handlers. Both fields and the sheet end in campoCambiado, and since textChanged
// also fires when the code sets the text, the methods that fill the fields must reset m_cambios
// afterwards.
void APLwPrescripciones::conectar()
{
    connect(ItemText[1], &QLineEdit::textChanged, this, [this] { campoCambiado(); });
    connect(ItemList[1], &QLineEdit::textChanged, this, [this] { campoCambiado(); });
    // Both sheets are connected, but only the one in use counts as an edit. The index is compared
    // when the signal arrives, because Form_Load sets m_formularioIndice after this runs.
    for (int i = 1; i <= 2; ++i)
        connect(Formulario[i], &documents::HojaPrescripcion::textoPrescripcionCambiado, this,
                [this, i] {
                    if (i == m_formularioIndice)
                        campoCambiado();
                });
    connect(ItemListBoton[1], &QAbstractButton::clicked, this, [this] { ItemListBoton_Click(1); });
    connect(ItemListResultadosLista, &QTreeWidget::itemClicked, this,
            [this] { ItemListResultadosLista_Elegir(); });
    // Queued: the grid finishes its own selection change before a save asked
    // for here relists it.
    connect(
        ListaDatos, &ui::Rejilla::seleccionCambiada, this,
        [this](int fila, int) { ListaDatos_Seleccion(fila); }, Qt::QueuedConnection);
    connect(ListaDatosBuscarTXT, &QLineEdit::textChanged, this,
            [this] { ListaDatosBuscarTXT_Change(); });
    connect(ListaDatosBuscarBTN, &QAbstractButton::clicked, this,
            [this] { ListaDatosBuscarBTN_Click(); });
    connect(PrescripcionScroll_V, &QScrollBar::valueChanged, this,
            [this] { PrescripcionScroll_V_Change(); });
    connect(PrescripcionScroll_H, &QScrollBar::valueChanged, this,
            [this] { PrescripcionScroll_H_Change(); });
    connect(BotonAgregar, &QAbstractButton::clicked, this, [this] { BotonAgregar_Click(); });
    connect(BotonEliminar, &QAbstractButton::clicked, this, [this] { BotonEliminar_Click(); });
    connect(BotonGuardar, &QAbstractButton::clicked, this, [this] { BotonGuardar_Click(); });
    connect(BotonImprimir, &QAbstractButton::clicked, this, [this] { BotonImprimir_Click(); });
    for (int i = 1; i <= 2; ++i)
        connect(BotonImprimirOpcionesOPT[i], &QAbstractButton::clicked, this,
                [this, i] { BotonImprimirOpcionesOPT_Click(i); });
    for (int i = 1; i <= 3; ++i)
        connect(BotonImprimirOpcionesBTN[i], &QAbstractButton::clicked, this,
                [this, i] { BotonImprimirOpcionesBTN_Click(i); });
    // eventFilter compares the sender with these four widgets. A field added to it must be added
    // here too, or its focus border and keys will not work.
    for (QWidget *w : {static_cast<QWidget *>(ItemText[1]), static_cast<QWidget *>(ItemList[1]),
                       static_cast<QWidget *>(ListaDatosBuscarTXT),
                       static_cast<QWidget *>(ItemListResultadosLista)})
        w->installEventFilter(this);
}

void APLwPrescripciones::reportar(const data::ErrorBd &error, const char *proceso)
{
    core::proErrorRegistrar(error, objectName(), QString::fromUtf8(proceso), this, true);
}

// The sheet in use, or null while no design has been loaded. Callers must check it. The index is
// tested first, so Formulario is never read outside 1 and 2.
documents::HojaPrescripcion *APLwPrescripciones::hoja() const
{
    return m_formularioIndice == 1 || m_formularioIndice == 2 ? Formulario[m_formularioIndice]
                                                              : nullptr;
}

// With no sheet the text is empty, which proFormDatos_Validar then refuses, so nothing can be
// saved or printed in that state.
QString APLwPrescripciones::textoPrescripcion() const
{
    documents::HojaPrescripcion *h = hoja();
    return h ? h->textoPrescripcion() : QString();
}

void APLwPrescripciones::setTextoPrescripcion(const QString &texto)
{
    if (documents::HojaPrescripcion *h = hoja())
        h->setTextoPrescripcion(texto);
}

// ---- The sample sheet

void APLwPrescripciones::prepararBarra(QScrollBar *barra, double hoja, double area)
{
    const BarraHoja b = barraHoja(hoja, area);
    barra->setRange(0, b.maximo);
    barra->setPageStep(b.pasoGrande);
    barra->setSingleStep(b.pasoPequeno);
    barra->show();
}

// Reads the user's sheet design and puts the matching sheet on screen with sample date and
// patient. If the read fails, the error is reported and the set-up stops there: both sheets stay
// hidden, the list stays unfilled and the command buttons stay disabled as they were built.
void APLwPrescripciones::Form_Load()
{
    const data::Sesion &s = data::sesion();
    documents::DisenoHoja diseno;
    data::ErrorBd error;
    if (!documents::leerDisenoHoja(s.ZUVGLvConexionDatos, s.ZUVGLvUsuarioNombre, &diseno, &error)) {
        reportar(error, "Form_Load");
        return;
    }
    documents::HojaPrescripcion *h = Formulario[diseno.indice];
    h->aplicar(diseno,
               documents::textoFechaHoja(s.ZUVGLvSesionFecha, diseno.patronFecha) + kMuestra,
               documents::textoPacienteHoja("Nombre del paciente", "No. Identificación",
                                            diseno.incluirNoHistoria) +
                   kMuestra);
    // Must be set before proUI_Inicializar, which reaches the sheet through hoja(), as do the
    // scroll handlers.
    m_formularioIndice = diseno.indice;
    // A stored pre-printed design gets one bar, along its longer side: horizontal when it is wider
    // than high, vertical otherwise, a square sheet included. proUI_Inicializar later decides
    // about the vertical bar again.
    if (diseno.conRegistro && diseno.indice == documents::DisenoHoja::kPreimpreso) {
        if (diseno.tamano.width() > diseno.tamano.height())
            prepararBarra(PrescripcionScroll_H, h->tamanoTwips().width(), kAnchoArea);
        else
            prepararBarra(PrescripcionScroll_V, h->tamanoTwips().height(), kAltoArea);
    }
    h->show();
    // Sends the sheet to the back of its frame so that it passes under the scroll bars instead of
    // covering them.
    h->lower();
    proUI_Inicializar();
}

// Moves the sheet up as the bar goes down, starting from the margin of 360 twips. At a value of
// 1000 its top is at 360 - 1000 = -640 twips, above the visible area, and the frame clips the
// rest.
void APLwPrescripciones::PrescripcionScroll_V_Change()
{
    if (documents::HojaPrescripcion *h = hoja())
        h->move(h->x(), ui::Twips::aPixeles(360 - PrescripcionScroll_V->value()));
}

void APLwPrescripciones::PrescripcionScroll_H_Change()
{
    if (documents::HojaPrescripcion *h = hoja())
        h->move(ui::Twips::aPixeles(360 - PrescripcionScroll_H->value()), h->y());
}

// ---- Set-up and the list

void APLwPrescripciones::proUI_Inicializar()
{
    ItemListBoton[1]->setImagen(ui::Iconos::imagen("ico16x16", "icoDown"));
    botonCerrar()->setImagen(ui::Iconos::imagen("ico24x24", "icoFormClose"));
    ListaDatosFRM->setCursor(ui::Iconos::cursor());
    ListaDatos->quitarColumnas();
    ListaDatos->agregarColumna("DataKey", QString(), Qt::AlignLeft | Qt::AlignVCenter, -1, 0,
                               false);
    ListaDatos->setColumnaEstirada(
        ListaDatos->agregarColumna("DataValue", QString(), Qt::AlignLeft | Qt::AlignVCenter));
    ListaDatos->setImagenes(ui::Iconos::lista("ico48x48"));
    ListaDatos->setAltoFilas(50);
    ListaDatosBuscarBTN->setImagen(ui::Iconos::imagen("ico16x16", "icoErase"));
    proUI_ListaDatosCargarBD();
    proUI_ListaDatosFiltrar(QString());
    ui::Iconos::listaIconosPequenos(ItemListResultadosLista, "ico24x1");
    proUI_ItemListCargar();
    // Run as if the option had been clicked, to light the alignment the session remembers. It
    // writes the same preference back, so nothing changes.
    BotonImprimirOpcionesOPT_Click(data::sesion().ZUVGLvPrefPrescripcionesImpCentro ? 1 : 2);
    BotonAgregar->setEnabled(true);
    if (m_proceso != 0)
        proFormDatos_Habilitar(true);
    else
        proFormDatos_Nuevo();
    // Here only the height counts, whatever the design. A sheet higher than kAltoArea gets the
    // vertical bar, and a lower one has it hidden even if Form_Load had shown it.
    documents::HojaPrescripcion *h = hoja();
    if (h && h->tamanoTwips().height() > kAltoArea)
        prepararBarra(PrescripcionScroll_V, h->tamanoTwips().height(), kAltoArea);
    else
        PrescripcionScroll_V->hide();
}

// ---- Commands

void APLwPrescripciones::BotonAgregar_Click()
{
    ui::CursorEspera espera;
    if (proFormDatos_ConfirmarSalida())
        proFormDatos_Nuevo();
}

void APLwPrescripciones::BotonEliminar_Click()
{
    ui::CursorEspera espera;
    proFormDatos_Eliminar();
}

void APLwPrescripciones::BotonGuardar_Click()
{
    ui::CursorEspera espera;
    if (proFormDatos_Guardar())
        proUI_ListaDatosCargarBD();
}

// Opens the panel, or closes it if it is open. Its place is taken from the button's present
// geometry; both are children of the window, so their coordinates can be compared directly.
void APLwPrescripciones::BotonImprimir_Click()
{
    const QRect b = BotonImprimir->geometry();
    BotonImprimirOpciones->move(b.left(), b.top() - BotonImprimirOpciones->height());
    BotonImprimirOpciones->raise();
    BotonImprimirOpciones->setVisible(BotonImprimirOpciones->isHidden());
}

// Index 1 is centred and 2 is to the side. The choice is kept in the session, not in this window,
// and choosing closes the panel without printing.
void APLwPrescripciones::BotonImprimirOpcionesOPT_Click(int indice)
{
    lucirAlineacion(BotonImprimirOpcionesOPT, indice);
    data::sesion().ZUVGLvPrefPrescripcionesImpCentro = indice == 1;
    BotonImprimirOpciones->hide();
}

// Closes the panel first, so it does not stay open behind a message or a print window. The text is
// validated before accionImpresion gets the index; the lambda carries its two flags on to
// proFormDatos_Imprimir.
void APLwPrescripciones::BotonImprimirOpcionesBTN_Click(int indice)
{
    BotonImprimirOpciones->hide();
    if (proFormDatos_Validar())
        accionImpresion(*this, indice, [this](bool pantalla, bool escoger) {
            proFormDatos_Imprimir(pantalla, escoger);
        });
}

// Collects what is on screen, not what is stored, so edits that are not saved yet are printed too.
// Without a sheet the result carries only the form number.
printing::HojaPrescripcionDatos APLwPrescripciones::hojaImpresion() const
{
    documents::HojaPrescripcion *h = hoja();
    if (!h) {
        printing::HojaPrescripcionDatos d;
        d.tipo = m_formularioIndice;
        return d;
    }
    // The date and the patient are written by hand on the printed sheet.
    return printing::datosDeHoja(*h, m_formularioIndice, ItemText[1]->text(), QString(), QString(),
                                 textoPrescripcion());
}

// Validates again because it can be called without passing through the panel's buttons.
void APLwPrescripciones::proFormDatos_Imprimir(bool inPantalla, bool inEscogerImpresora)
{
    if (!proFormDatos_Validar())
        return;
    printing::ImpresionHoja impresion =
        printing::ImpresionHoja::deVentana(this, inPantalla, inEscogerImpresora);
    impresion.detalle = QString("Formulario %1").arg(m_formularioIndice);
    impresion.seguirSinImagen = true;
    printing::imprimirHojaPrescripcion(hojaImpresion(), impresion);
}

// ---- Keys and clicks

bool APLwPrescripciones::teclaPrevia(QKeyEvent *evento)
{
    const Qt::KeyboardModifiers mods = evento->modifiers() & ~Qt::KeypadModifier;
    const int tecla = evento->key();
    if (tecla == Qt::Key_F5 && mods == Qt::NoModifier) {
        ui::CursorEspera espera;
        proUI_ListaDatosCargarBD();
        proUI_ListaDatosFiltrar(QString());
        return true;
    }
    // Esc does nothing here; Ctrl+I, the print button's tooltip, neither.
    if (tecla == Qt::Key_Escape)
        return true;
    if (mods == Qt::ControlModifier) {
        // Answers true even when the widget is disabled: the shortcut then does nothing, but it is
        // not passed on to the base class either.
        const auto siHabilitado = [](QWidget *w, const std::function<void()> &accion) {
            if (w->isEnabled())
                accion();
            return true;
        };
        switch (tecla) {
        case Qt::Key_B:
            return siHabilitado(ListaDatosBuscarTXT, [this] { ListaDatosBuscarTXT->setFocus(); });
        case Qt::Key_A:
            return siHabilitado(BotonAgregar, [this] { BotonAgregar_Click(); });
        case Qt::Key_E:
            return siHabilitado(BotonEliminar, [this] { BotonEliminar_Click(); });
        case Qt::Key_G:
            return siHabilitado(BotonGuardar, [this] { BotonGuardar_Click(); });
        case Qt::Key_Q:
            cerrarSiHabilitado();
            return true;
        default:
            break;
        }
    }
    return VentanaSecundaria::teclaPrevia(evento);
}

void APLwPrescripciones::mousePressEvent(QMouseEvent *evento)
{
    Form_Click();
    VentanaSecundaria::mousePressEvent(evento);
}

void APLwPrescripciones::Form_Click()
{
    ocultarResultados();
}

// Refreshes only ZUVPREvFilas. The grid keeps its old rows until proUI_ListaDatosFiltrar runs,
// which is why the two are usually called together and in this order.
void APLwPrescripciones::proUI_ListaDatosCargarBD()
{
    const data::Sesion &s = data::sesion();
    const data::ResultadoBd r =
        AlmacenPrescripciones::cargar(s.ZUVGLvConexionDatos, s.ZUVGLvUsuarioNombre, &ZUVPREvFilas);
    if (!r.ok)
        reportar(r.error, "proUI_ListaDatosCargarBD");
}

// Rebuilds the grid from the rows already in memory, without going to the database.
// filtrarPrescripciones returns positions in ZUVPREvFilas, not copies, so they are valid only
// until that list is read again. No row is left selected; a caller that wants one calls
// volverAFilaDe afterwards.
void APLwPrescripciones::proUI_ListaDatosFiltrar(const QString &buscar)
{
    const QVector<int> filas = filtrarPrescripciones(ZUVPREvFilas, buscar);
    const ui::ListaImagenes &iconos = ListaDatos->imagenes();
    const int propia = iconos.indice("icoPrescripcionU") - 1;
    const int compartida = iconos.indice("icoPrescripcionT") - 1;
    m_eligiendo = true;
    ListaDatos->setRedibujar(false);
    ListaDatos->limpiar();
    ListaDatos->setFilas(filas.size());
    const int clave = ListaDatos->columna("DataKey");
    const int nombre = ListaDatos->columna("DataValue");
    for (int i = 0; i < filas.size(); ++i) {
        const FilaPrescripcion &f = ZUVPREvFilas.at(filas.at(i));
        // Grid rows count from 1 and the vector from 0, hence i + 1. The key goes in with each row
        // so that ListaDatos_Seleccion can find the record whatever the filter or order.
        ListaDatos->setCelda(i + 1, clave, f.clave);
        // A row without an owner is a shared text and gets the shared icon; one with an owner gets
        // the personal icon.
        ListaDatos->setCelda(i + 1, nombre, f.nombre, ui::Rejilla::UnaLineaCentrada,
                             f.dueno.isEmpty() ? compartida : propia);
    }
    ListaDatos->setRedibujar(true);
    ListaDatos->limpiarSeleccion();
    m_eligiendo = false;
}

void APLwPrescripciones::ListaDatosBuscarTXT_Change()
{
    ui::CursorEspera espera;
    const QString texto = ListaDatosBuscarTXT->text().trimmed();
    proUI_ListaDatosFiltrar(texto);
    ListaDatosBuscarBTN->setVisible(!texto.isEmpty());
}

// Clearing the box fires textChanged, and ListaDatosBuscarTXT_Change then lists the rows again
// with an empty search.
void APLwPrescripciones::ListaDatosBuscarBTN_Click()
{
    ListaDatosBuscarTXT->clear();
    ListaDatosBuscarTXT->setFocus();
    ListaDatosBuscarBTN->hide();
}

// Shows the row just chosen, unless the user decides to stay with unsaved changes. Rows count from
// 1, so anything lower means that no row is selected.
void APLwPrescripciones::ListaDatos_Seleccion(int fila)
{
    if (m_eligiendo || fila < 1)
        return;
    // The key is taken now: a save asked for below reloads and relists.
    const QString clave = ListaDatos->celda(fila, "DataKey");
    if (!proFormDatos_ConfirmarSalida()) {
        // The grid has already moved to the new row, while the fields still hold the earlier text.
        // The selection goes back to that text's key so that both agree.
        ListaDatos->volverAFilaDe(ItemText[1]->property(ui::kTag).toString());
        return;
    }
    ui::CursorEspera espera;
    proFormDatos_Mostrar(kClave, clave);
    // A save asked for above relists: the row chosen is the text's, wherever it stands now.
    ListaDatos->volverAFilaDe(clave);
}

// ---- The availability drop-down

void APLwPrescripciones::proUI_ItemListCargar()
{
    ZUVPREvListas = {{"1", "Solo para mí"}, {"1", "Todos"}};
}

void APLwPrescripciones::proUI_ItemListResultados(int lista)
{
    const QString numero = QString::number(lista);
    QStringList textos;
    for (const auto &fila : std::as_const(ZUVPREvListas))
        if (fila.first == numero)
            textos << fila.second;
    ui::ListaFlotante::llenar(ItemListResultadosLista, textos);
}

// Fills the floating list and opens it right under the field's border. QRect::bottom() is the last
// row of pixels inside the border, so the + 1 reaches the first one outside it, and 15 twips more
// leave a small gap.
void APLwPrescripciones::ItemListBoton_Click(int indice)
{
    if (indice != 1)
        return;
    ZUVPREvListaAbierta = indice;
    proUI_ItemListResultados(indice);
    const QRect borde = ItemListBorde[indice]->geometry();
    const int alto = ui::Twips::aPixeles(1200);
    ItemListResultados->setGeometry(borde.x(), borde.bottom() + 1 + ui::Twips::aPixeles(15),
                                    borde.width(), alto);
    ItemListResultadosBorde->setGeometry(0, 0, borde.width(), alto);
    const int margen = ui::Twips::aPixeles(45);
    ItemListResultadosLista->setGeometry(1, 1, borde.width() - margen, alto - 2);
    ItemListResultadosLista->setColumnWidth(0, borde.width() - ui::Twips::aPixeles(400));
    ItemListResultados->raise();
    ItemListResultados->show();
    // The focus is needed for more than the keys: eventFilter closes the list when it loses the
    // focus, so a list that never had it would stay open.
    ItemListResultadosLista->setFocus();
}

// Copies the chosen text to the field, which counts as an edit through textChanged, then closes
// the list and returns the focus to the field. Reached by a click and by Enter in the list.
void APLwPrescripciones::ItemListResultadosLista_Elegir()
{
    QTreeWidgetItem *elegido = ItemListResultadosLista->currentItem();
    if (!elegido || !elegido->isSelected() || ZUVPREvListaAbierta != 1)
        return; // nothing chosen yet: the field stays as it was
    ItemList[1]->setText(elegido->text(0));
    ocultarResultados();
    ItemList[1]->setFocus();
}

void APLwPrescripciones::ocultarResultados()
{
    ItemListResultados->hide();
}

// Keys of the closed availability field: F4 and Enter open the list, Delete and Backspace empty
// the field. An emptied field is accepted here, but proFormDatos_Validar refuses it when saving or
// printing. True means the key was used.
bool APLwPrescripciones::ItemList_KeyDown(int tecla)
{
    if (tecla == Qt::Key_F4 || tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        ItemListBoton_Click(1);
        return true;
    }
    if ((tecla == Qt::Key_Delete || tecla == Qt::Key_Backspace) && ItemList[1]->isReadOnly()) {
        ItemList[1]->clear();
        return true;
    }
    return false;
}

// Gives the fields and the floating list their keys and their border colours. A key that was
// handled returns true and goes no further; focus events are only observed and continue to the
// base class.
bool APLwPrescripciones::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (objeto == ItemList[1]) {
        // A click opens the list only while the field is empty. Once it has a value, F4, Enter or
        // the button does so.
        if (tipo == QEvent::MouseButtonRelease && ItemList[1]->text().isEmpty())
            ItemListBoton_Click(1);
        else if (tipo == QEvent::KeyPress &&
                 ItemList_KeyDown(static_cast<QKeyEvent *>(evento)->key()))
            return true;
    }
    if (objeto == ItemListResultadosLista) {
        if (tipo == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                ItemListResultadosLista_Elegir();
                return true;
            }
            if (tecla == Qt::Key_Escape) {
                ocultarResultados();
                return true;
            }
        } else if (tipo == QEvent::FocusOut) {
            ItemListResultadosBorde->setColorBorde(FormaBorde::kNormal);
            ItemListBorde[1]->setColorBorde(FormaBorde::kNormal);
            ocultarResultados();
        } else if (tipo == QEvent::FocusIn) {
            // Going from the field to its list takes the focus from the field, which paints its
            // border as normal. It is painted again here, so that field and list look focused
            // together while the list is open.
            ItemListResultadosBorde->setColorBorde(FormaBorde::kFoco);
            ItemListBorde[1]->setColorBorde(FormaBorde::kFoco);
        }
    }
    // Picks the border that belongs to the sender. It is null for the floating list and any other
    // object, and only the three line edits give a border, which makes the cast to QLineEdit below
    // valid.
    FormaBorde *borde = objeto == ItemText[1]           ? ItemBorde[1]
                        : objeto == ItemList[1]         ? ItemListBorde[1]
                        : objeto == ListaDatosBuscarTXT ? ListaDatosBuscarMCO
                                                        : nullptr;
    if (borde && tipo == QEvent::FocusIn) {
        static_cast<QLineEdit *>(objeto)->selectAll();
        borde->setColorBorde(FormaBorde::kFoco);
    } else if (borde && tipo == QEvent::FocusOut) {
        borde->setColorBorde(FormaBorde::kNormal);
    }
    return VentanaSecundaria::eventFilter(objeto, evento);
}

// ---- The record

void APLwPrescripciones::campoCambiado()
{
    if (!m_cambios && m_proceso != 0)
        proFormDatos_Cambios(true);
}

// Keeps m_cambios and the save button in step. Assigning m_cambios directly leaves the button as
// it is, which proFormDatos_Nuevo uses on purpose.
void APLwPrescripciones::proFormDatos_Cambios(bool cambios)
{
    m_cambios = cambios;
    BotonGuardar->setText(cambios ? "Guardar" : "Guardado");
    BotonGuardar->setImagen(cambios ? QPixmap() : ui::Iconos::imagen("ico16x16", "icoSaved"));
}

void APLwPrescripciones::proFormDatos_Limpiar()
{
    ItemText[1]->clear();
    ItemList[1]->clear();
    setTextoPrescripcion(QString());
}

// Mind the direction of the argument: true locks the fields and false opens them. The sheet and
// the command buttons are not touched. It also repaints both borders, which removes a mark left by
// proFormDatos_Validar.
void APLwPrescripciones::proFormDatos_Habilitar(bool bloquear)
{
    for (QWidget *w : {static_cast<QWidget *>(ItemText[1]), static_cast<QWidget *>(ItemList[1]),
                       static_cast<QWidget *>(ItemListBoton[1])})
        w->setEnabled(!bloquear);
    for (QLabel *titulo : {ItemTitulo[1], ItemListTitulo[1]}) {
        const bool requerido = ui::esRequerido(titulo);
        ui::colorTexto(titulo, bloquear    ? kTituloBloqueado
                               : requerido ? kTituloRequerido
                                           : kTituloOpcional);
    }
    for (FormaBorde *b : {ItemBorde[1], ItemListBorde[1]})
        b->setColorBorde(bloquear ? kBordeBloqueado : FormaBorde::kNormal);
}

// Empties the window for a new text, personal by default. Delete and print stay disabled until the
// text has been stored, because proFormDatos_Mostrar is what enables them. The empty tag is what
// tells the other methods that no stored row is behind the fields.
void APLwPrescripciones::proFormDatos_Nuevo()
{
    proFormDatos_Limpiar();
    proFormDatos_Habilitar(false);
    ListaDatos->limpiarSeleccion();
    ItemText[1]->setProperty(ui::kTag, QString());
    m_nombreLeido.clear();
    m_textoLeido.clear();
    BotonEliminar->setEnabled(false);
    BotonImprimir->setEnabled(false);
    BotonGuardar->setEnabled(true);
    ItemList[1]->setText("Solo para mí");
    m_proceso = 1;
    // Called for the button, which should offer to save; the flag it sets is taken back just
    // below. The first real edit then finds m_cambios false and sets it again.
    proFormDatos_Cambios(true);
    // Nothing typed yet: a new text is never offered for saving.
    m_cambios = false;
}

// Reads one text by its key and puts it on screen as the stored text being edited. An empty key
// changes nothing. The fields are replaced without asking, so callers must have settled unsaved
// changes first.
void APLwPrescripciones::proFormDatos_Mostrar(const QString &inCampoBuscar,
                                              const QString &inTextoBuscar)
{
    Q_UNUSED(inCampoBuscar) // always the key column
    if (inTextoBuscar.isEmpty())
        return;
    proFormDatos_Limpiar();
    FichaPrescripcion ficha;
    bool hallada = false;
    const data::Sesion &s = data::sesion();
    const data::ResultadoBd r = AlmacenPrescripciones::leer(
        s.ZUVGLvConexionDatos, s.ZUVGLvUsuarioNombre, inTextoBuscar, &ficha, &hallada);
    if (!r.ok || !hallada) {
        // Nothing stored is shown: the window starts a new text, as after a
        // delete, with nothing to save over, delete or print.
        if (!r.ok)
            reportar(r.error, "proFormDatos_Mostrar");
        // The name for the message comes from the rows in memory. It has to be looked up before
        // proUI_ListaDatosCargarBD replaces them, since the missing text may no longer be among
        // the new ones.
        QString nombre;
        for (const FilaPrescripcion &f : std::as_const(ZUVPREvFilas))
            if (f.clave == inTextoBuscar)
                nombre = f.nombre;
        proFormDatos_Nuevo();
        if (r.ok) {
            // Deleted, or made private by its owner, elsewhere since the list
            // was read: the list follows the store.
            proUI_ListaDatosCargarBD();
            proUI_ListaDatosFiltrar(QString());
            core::avisarRegistroAusente(this,
                                        "la prescripción '" + data::Texto::recortado(nombre) + "'");
        }
        return;
    }
    m_proceso = 2;
    BotonEliminar->setEnabled(true);
    BotonImprimir->setEnabled(true);
    BotonGuardar->setEnabled(true);
    proFormDatos_Habilitar(false);
    // Key, name and text as read are kept apart from the editable fields. guardar and
    // proFormDatos_Eliminar use them to point at the row as it was, even after the user has typed
    // another name.
    ItemText[1]->setProperty(ui::kTag, inTextoBuscar);
    m_nombreLeido = ficha.nombre;
    m_textoLeido = ficha.texto;
    ItemText[1]->setText(ficha.nombre);
    ItemList[1]->setText(ficha.compartida ? "Todos" : "Solo para mí");
    setTextoPrescripcion(ficha.texto);
    // Must come last: filling the fields above fires textChanged, and campoCambiado would
    // otherwise leave a text that was only opened marked as changed.
    proFormDatos_Cambios(false);
}

// Shared by saving and printing. Both required fields are checked without stopping at the first,
// so each empty one gets its border marked; that case shows no message. An empty sheet does show
// one. Blanks alone count as empty.
bool APLwPrescripciones::proFormDatos_Validar()
{
    if (m_proceso != 1 && m_proceso != 2) {
        ui::Mensajes::informar(this,
                               "¡Upps lo siento!, pero no indicaste si estabas creando o "
                               "modificando. Deberás comenzar de nuevo",
                               ui::IconoMensaje::Exclamacion);
        return false;
    }
    bool marcado = false;
    const struct {
        QLabel *titulo;
        QLineEdit *campo;
        FormaBorde *borde;
    } campos[] = {{ItemTitulo[1], ItemText[1], ItemBorde[1]},
                  {ItemListTitulo[1], ItemList[1], ItemListBorde[1]}};
    for (const auto &c : campos) {
        if (ui::esRequerido(c.titulo) && c.campo->text().trimmed().isEmpty()) {
            c.borde->setColorBorde(FormaBorde::kFalta);
            marcado = true;
        }
    }
    if (textoPrescripcion().trimmed().isEmpty()) {
        ui::Mensajes::informar(this, "No se puede guardar una prescripción está vacía");
        return false;
    }
    return !marcado;
}

// Reduces the result to yes or no: NoGuardado and Detenido both give false.
bool APLwPrescripciones::proFormDatos_Guardar()
{
    return guardar() == core::ResultadoGuardar::Guardado;
}

// Validates, stores and reads the text back, with the save button's label following the progress.
// A new text is inserted and a stored one updated. Each way out leaves the button with a final
// label, either directly or through proFormDatos_Cambios.
core::ResultadoGuardar APLwPrescripciones::guardar()
{
    constexpr core::ResultadoGuardar kNoGuardado = core::ResultadoGuardar::NoGuardado;
    BotonGuardar->setText("verificando...");
    if (!proFormDatos_Validar()) {
        BotonGuardar->setText("Guardar");
        return kNoGuardado;
    }
    const data::Sesion &s = data::sesion();
    FichaPrescripcion ficha;
    ficha.nombre = ItemText[1]->text();
    ficha.texto = textoPrescripcion();
    ficha.compartida = ItemList[1]->text() == "Todos";
    BotonGuardar->setText("guardando...");
    // The tag is empty for a new text, and insertar receives the address of this variable to give
    // back the new key. An update keeps the key it had. Either way it is the key shown afterwards.
    QString clave = ItemText[1]->property(ui::kTag).toString();
    // The update identifies its row by key and also by the name and text as they were read, not as
    // they are now typed. The new values travel separately in ficha.
    const data::ResultadoBd r =
        m_proceso == 1
            ? AlmacenPrescripciones::insertar(s.ZUVGLvConexionDatos, s.ZUVGLvUsuarioNombre, ficha,
                                              &clave)
            : AlmacenPrescripciones::actualizar(
                  s.ZUVGLvConexionDatos, s.ZUVGLvUsuarioNombre,
                  AlmacenPrescripciones::filaPrescripcion(clave, m_nombreLeido, m_textoLeido),
                  ficha);
    if (!r.ok) {
        BotonGuardar->setText("Guardar");
        if (m_proceso == 2 && r.error.numero == data::Errores::kSinRegistroActual) {
            // The row is gone, renamed or no longer this user's: the user
            // hears the one message, and what was typed becomes a new text,
            // stored by the next save.
            const QString nombre = m_nombreLeido;
            m_proceso = 1;
            ItemText[1]->setProperty(ui::kTag, QString());
            m_nombreLeido.clear();
            m_textoLeido.clear();
            BotonEliminar->setEnabled(false);
            BotonImprimir->setEnabled(false);
            // Marks the text as changed, so that leaving the window or choosing another row asks
            // about it and the typed text is not lost silently.
            proFormDatos_Cambios(true);
            // The list follows the store: the text as it now stands (renamed,
            // or none) is listed, and a click on its row shows it.
            proUI_ListaDatosCargarBD();
            proUI_ListaDatosFiltrar(QString());
            core::avisarRegistroAusente(this,
                                        "la prescripción '" + data::Texto::recortado(nombre) + "'");
            return core::ResultadoGuardar::Detenido;
        }
        reportar(r.error, "proFormDatos_Guardar");
        return kNoGuardado;
    }
    BotonGuardar->setText("OK");
    // Reading the text back makes m_proceso 2 and renews the key, name and text as read. Without
    // it a second save of a new text would insert it again, and one of a stored text would look
    // for values that have just been replaced.
    proFormDatos_Mostrar(kClave, clave);
    proUI_ListaDatosCargarBD();
    proUI_ListaDatosFiltrar(QString());
    return core::ResultadoGuardar::Guardado;
}

// Deletes the stored text after asking. A new text has an empty key and is left alone. When
// deletion goes ahead, the fields end up empty and any unsaved edits go with them.
void APLwPrescripciones::proFormDatos_Eliminar()
{
    const QString clave = ItemText[1]->property(ui::kTag).toString();
    if (clave.isEmpty())
        return;
    // The text asked about, as it was read, is the one deleted or nothing.
    const data::FilaRetenida fila =
        AlmacenPrescripciones::filaPrescripcion(clave, m_nombreLeido, m_textoLeido);
    // The question shows the name now in the field, while the row to delete was fixed above from
    // the values as read, so a name edited but not saved does not change what is deleted.
    if (!ui::Mensajes::preguntar(this,
                                 QString("¿Está seguro de eliminar la información de '%1'?")
                                     .arg(data::Texto::recortado(ItemText[1]->text())),
                                 ui::IconoMensaje::Exclamacion))
        return;
    const data::Sesion &s = data::sesion();
    BotonEliminar->setText("eliminando...");
    const data::ResultadoBd r =
        AlmacenPrescripciones::eliminar(s.ZUVGLvConexionDatos, s.ZUVGLvUsuarioNombre, fila);
    // Only other errors stop here, with the fields untouched and the label restored. A row that is
    // no longer there counts as the end the user wanted and goes on below.
    if (!r.ok && r.error.numero != data::Errores::kSinRegistroActual) {
        reportar(r.error, "proFormDatos_Eliminar");
        BotonEliminar->setText("Eliminar");
        return;
    }
    // Gone, renamed or made another's elsewhere meanwhile: said so, and the
    // window ends as after its own delete.
    if (!r.ok)
        core::avisarRegistroAusente(this, "la prescripción '" +
                                              data::Texto::recortado(m_nombreLeido) + "'");
    BotonEliminar->setText("actualizando...");
    proUI_ListaDatosCargarBD();
    proUI_ListaDatosFiltrar(QString());
    // Comes after the message above, which still uses m_nombreLeido; this call clears it together
    // with the key.
    proFormDatos_Nuevo();
    data::sesion().pedirRefresco(core::VentanaPrescripciones);
    BotonEliminar->setText("Eliminar");
}

// True means the current text may be left. Without changes it answers at once and asks nothing.
// Otherwise the dialogue receives two actions: guardar, whose result tells whether the text was
// stored, and one that drops the m_cambios mark.
bool APLwPrescripciones::proFormDatos_ConfirmarSalida()
{
    return !m_cambios || core::confirmarSalidaConCambios(
                             this, [this] { return guardar(); }, [this] { m_cambios = false; });
}

// Ignoring the event keeps the window open with the text as it was; the base class sees the event
// only when the text may be left.
void APLwPrescripciones::closeEvent(QCloseEvent *evento)
{
    if (!proFormDatos_ConfirmarSalida()) {
        evento->ignore();
        return;
    }
    VentanaSecundaria::closeEvent(evento);
}

} // namespace prescriptions
