/*
 * Shows and stores the user's preferences, the application options and the general options, one
 * tabbed page for each. The constructor builds the controls, connects them and fills them from the
 * session; what must come from the store is read by Form_Activate once the window is showing. One
 * floating list serves all the drop-down fields, and m_itemListIndice says which field it is
 * working for. Pages 2 and 3 depend on the configuration right, which is tested when filling,
 * checking and saving. On accepting, the input is checked, pictures are prepared, the rows are
 * stored in one transaction, and then the session and picture files follow.
 */
#include "admin/APLwOpciones.h"

#include "admin/ReglasOpciones.h"
#include "structures/PlantillaDocumento.h"

#include "core/ErrorRegistro.h"
#include "core/FinSesion.h"
#include "core/LecturaImagen.h"
#include "core/Servicios.h"
#include "core/TextoFecha.h"
#include "data/Bd.h"
#include "data/Carpetas.h"
#include "data/CuentaRetenida.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/CursorEspera.h"
#include "ui/FocoCampos.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/ListaFlotante.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Propiedades.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QTimer>
#include <QTreeWidget>

namespace admin
{

namespace
{

constexpr int kAnchoOpciones = 12990;
constexpr int kAltoOpciones = 10425;
constexpr ui::ColorVB kFondoVentana = ui::paleta::kBlancoHumo;
constexpr ui::ColorVB kBlanco = ui::paleta::kBlanco;
constexpr ui::ColorVB kBordeNormal = ui::paleta::kGrisBorde;
constexpr ui::ColorVB kBordeConFoco = ui::paleta::kGrisAzulado;
constexpr ui::ColorVB kBordeApagado = ui::paleta::kGrisNiebla;
constexpr ui::ColorVB kPestana = ui::paleta::kRojoFalta;
constexpr ui::ColorVB kRequerido = ui::paleta::kAzulRequerido;
constexpr ui::ColorVB kGris = ui::paleta::kGris;
constexpr ui::ColorVB kTextoCampo = ui::paleta::kGrisCarbon;

// Where each drop-down field lies: its page and border box (twips), and
// whether its floating list opens above it.
struct LugarLista {
    // Runs from 1 to 3 and also serves as the index into kPaginaIzquierda when the list is placed.
    int pestana;
    int izquierda;
    int arriba;
    int ancho;
    // Width in twips of the list's text column, kept narrower than the box: field 3 has a 2475 box
    // and a 2150 column, leaving 325 over.
    int columna;
    bool encima; // opens above its field
};

// Entry 0 is empty so that the index matches ItemList, whose fields run from 1 to 9. The positions
// and widths repeat those given to campoLista; moving a field means changing both, or its list
// opens in the old place.
const LugarLista kListas[10] = {
    {},
    {1, 1590, 1950, 2235, 1800, false},
    {1, 1380, 6600, 4305, 3900, true},
    {2, 3480, 510, 2475, 2150, false},
    {2, 480, 3090, 2475, 2150, false},
    {2, 9210, 3270, 2475, 2150, true},
    {3, 6210, 2220, 5205, 4850, false},
    {3, 6210, 3300, 5205, 4850, false},
    {3, 6210, 4380, 5205, 4850, false},
    {3, 6210, 5460, 5205, 4850, false},
};
// Height shared by the text and drop-down boxes. ItemListBoton_Click also adds it to find the
// lower edge of a field.
constexpr int kAltoBorde = 555;
// The pages' places: the floating list is placed from these, not from pixels.
constexpr int kPaginaIzquierda[4] = {0, 503, 503, 510};
// Used to place the pages and again to turn a field's place on its page into a place in the
// window, so both stay in step.
constexpr int kPaginaArriba = 1575;
// Fixed height of the floating list. A list opening upwards is raised by this much, so the height
// takes part in its position as well as in its size.
constexpr int kAltoResultados = 2505;

QString arreglo(const char *nombre, int indice)
{
    return ui::nombreArreglo(nombre, indice);
}

// The font is set before adjustSize because the label is measured with it; in the other order a
// wider font would be cut. Only the position is given by the caller, the size comes from the text.
QLabel *rotulo(QWidget *padre, const QString &nombre, const QString &texto, int izquierda,
               int arriba, const QFont &fuente, ui::ColorVB color)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setFont(fuente);
    ui::colorTexto(l, color);
    l->adjustSize();
    ui::Twips::mover(l, izquierda, arriba);
    return l;
}

QLabel *seccion(QWidget *padre, const char *nombre, const char *texto, int izquierda, int arriba)
{
    return rotulo(padre, QString::fromUtf8(nombre), QString::fromUtf8(texto), izquierda, arriba,
                  ui::fuente("Open Sans Semibold", 9.75), ui::paleta::kGrisPizarra);
}

ui::BotonPlano *botonTexto(QWidget *padre, const QString &nombre, const char *texto)
{
    ui::BotonPlano *b = ui::boton(padre, nombre, QString::fromUtf8(texto));
    b->setColores(ui::vbColor(ui::paleta::kGrisBorde), ui::vbColor(ui::paleta::kGrisAzulado),
                  ui::vbColor(kTextoCampo), ui::vbColor(kTextoCampo));
    return b;
}

// The frame is only decoration, so it lets mouse events through. Otherwise it could swallow clicks
// meant for what lies under it.
QFrame *cajaBorde(QWidget *padre, const QString &nombre, int izquierda, int arriba, int ancho,
                  int alto)
{
    auto *f = new QFrame(padre);
    f->setObjectName(nombre);
    ui::Twips::colocar(f, izquierda, arriba, ancho, alto);
    ui::colorBorde(f, kBordeNormal);
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    return f;
}

// A picture field: its box, the picture centred in it, and the buttons
// "<botones>Buscar" and "<botones>Quitar" under the box (twips).
QLabel *campoImagen(QWidget *p, const char *nombre, const QRect &caja, const QSize &imagen,
                    const char *botones, QFrame **borde, ui::BotonPlano **buscar,
                    ui::BotonPlano **quitar)
{
    *borde = cajaBorde(p, QString::fromUtf8(nombre) + "Borde", caja.left(), caja.top(),
                       caja.width(), caja.height());
    // Half the spare room goes on each side, in whole twips. For the signature, a 5205 by 1425 box
    // at 6210, 750 and a 3000 by 1350 picture give 6210 + 1102 = 7312 and 750 + 37 = 787.
    auto *l = new QLabel(p);
    l->setObjectName(QString::fromUtf8(nombre));
    l->setAlignment(Qt::AlignCenter);
    ui::Twips::colocar(l, caja.left() + (caja.width() - imagen.width()) / 2,
                       caja.top() + (caja.height() - imagen.height()) / 2, imagen.width(),
                       imagen.height());
    // The lower edge is worked out as top plus height because QRect::bottom() is one less. For the
    // signature box that is 750 + 1425 + 90 = 2265.
    const int arriba = caja.top() + caja.height() + 90;
    *buscar = botonTexto(p, QString::fromUtf8(botones) + "Buscar", "Buscar");
    ui::Twips::colocar(*buscar, caja.left(), arriba, 1200, 420);
    *quitar = botonTexto(p, QString::fromUtf8(botones) + "Quitar", "Quitar");
    ui::Twips::colocar(*quitar, caja.left() + 1290, arriba, 1200, 420);
    return l;
}

} // namespace

// The three closing calls depend on their order. Signals are connected before the values are
// loaded, so ticking an interval box while loading already updates its list field, and both work
// on controls that construir must have made.
APLwOpciones::APLwOpciones(QWidget *padre)
    : VentanaSecundaria(padre, ui::BarraTitulo::Estilo::Programa)
{
    setObjectName("APLwOpciones");
    setTitulo("Opciones");
    setDescartarApostrofo(true);
    setMantenerMarco(true);
    setFont(ui::fuente("Open Sans Light", 9.75));
    ui::colorear(this, kFondoVentana);
    barraTitulo()->titulo()->setFont(ui::fuente("Open Sans Light", 12, true));
    botonCerrar()->setToolTip("Ctrl + Q");
    botonCerrar()->setColores(ui::vbColor(ui::paleta::kGrisHumo),
                              ui::vbColor(ui::paleta::kRojoCierre),
                              ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
    setTamanoTwips(kAnchoOpciones, kAltoOpciones);
    const QRect pantalla = ui::plataforma().areaPantalla(this);
    // Centres the window by subtracting its own middle from that of the screen area, so the size
    // has to be set before this line.
    move(pantalla.center() - rect().center());
    construir();
    conectar();
    proUI_Inicializar();
}

APLwOpciones::~APLwOpciones() = default;

// --- Building the controls -------------------------------------------------------------------

void APLwOpciones::construir()
{
    // The tabs come first because their frames are the parents of the fields the next three calls
    // create.
    construirPestanas();
    construirPreferencias();
    construirAplicacion();
    construirGenerales();
    // Belongs to the window and not to a page, so it stays in view whichever tab is chosen.
    BotonAceptar = ui::boton(this, "BotonAceptar", "Aceptar");
    BotonAceptar->setFont(ui::fuente("Open Sans Semibold", 9.75));
    BotonAceptar->setColores(ui::vbColor(kPestana), ui::vbColor(kPestana),
                             ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
    ui::Twips::colocar(BotonAceptar, 510, 9510, 11985, 555);
    // Made last and as a child of the window, so it lies above the pages and can reach beyond the
    // edges of the one its field is on.
    construirResultados();
}

// The control arrays count from 1 and the local tables from 0, hence the i - 1. A page's number is
// the same as its button's throughout the class.
void APLwOpciones::construirPestanas()
{
    const char *const titulos[] = {"Preferencias del usuario", "Opciones de la aplicación",
                                   "Opciones &generales"};
    const int izquierdas[] = {510, 3420, 6450};
    const int anchos[] = {2835, 2955, 2955};
    for (int i = 1; i <= 3; ++i) {
        TabBoton[i] = ui::boton(this, arreglo("TabBoton", i), QString::fromUtf8(titulos[i - 1]));
        TabBoton[i]->setFont(ui::fuente("Open Sans Semibold", 9.75));
        ui::Twips::colocar(TabBoton[i], izquierdas[i - 1], 1050, anchos[i - 1], 555);
        TabContenido[i] = new QFrame(this);
        TabContenido[i]->setObjectName(arreglo("TabContenido", i));
        ui::colorear(TabContenido[i], kBlanco);
        ui::Twips::colocar(TabContenido[i], kPaginaIzquierda[i], kPaginaArriba, 11985, 7575);
        TabContenido[i]->setVisible(i == 1);
    }
    // Gives the tabs their first look. It runs before construirResultados, so ocultarResultados
    // has to cope with a list that is not built yet.
    TabBoton_Click(1);
}

// Creates caption, border and edit box under one index. The caption sits 330 twips above the box,
// and the required mark placed on it is what proFormDatos_Validar later reads to decide whether
// the field may be empty.
QLineEdit *APLwOpciones::campoTexto(int indice, QWidget *pagina, const char *titulo, bool requerido,
                                    int izquierda, int arriba, int ancho, int largo)
{
    ItemTitulo[indice] = rotulo(pagina, arreglo("ItemTitulo", indice), QString::fromUtf8(titulo),
                                izquierda, arriba - 330, font(), requerido ? kRequerido : kGris);
    ui::marcarRequerido(ItemTitulo[indice], requerido);
    ItemBorde[indice] =
        cajaBorde(pagina, arreglo("ItemBorde", indice), izquierda, arriba, ancho, kAltoBorde);
    auto *t = new QLineEdit(pagina);
    t->setObjectName(arreglo("ItemText", indice));
    t->setFrame(false);
    t->setMaxLength(largo);
    ui::colorear(t, kBlanco);
    // Centres the edit line in its box: 120 above, 315 of line and 120 below add up to the 555 of
    // kAltoBorde.
    ui::Twips::colocar(t, izquierda + 90, arriba + 120, ancho - 180, 315);
    // The buddy gives the & letter of the caption its effect: Alt with that letter moves the focus
    // to this field.
    ItemTitulo[indice]->setBuddy(t);
    ItemText[indice] = t;
    return t;
}

// Like campoTexto, but the field is read-only and has a button that opens the floating list. Its
// value changes through the list, the clearing key or code, so what it holds is normally an entry
// of m_listas.
QLineEdit *APLwOpciones::campoLista(int indice, QWidget *pagina, const char *titulo, bool requerido,
                                    int izquierda, int arriba, int ancho)
{
    ItemListTitulo[indice] =
        rotulo(pagina, arreglo("ItemListTitulo", indice), QString::fromUtf8(titulo), izquierda,
               arriba - 330, font(), requerido ? kRequerido : kGris);
    ui::marcarRequerido(ItemListTitulo[indice], requerido);
    ItemListBorde[indice] =
        cajaBorde(pagina, arreglo("ItemListBorde", indice), izquierda, arriba, ancho, kAltoBorde);
    auto *t = new QLineEdit(pagina);
    t->setObjectName(arreglo("ItemList", indice));
    t->setFrame(false);
    // Locked, with no cap of its own: it takes what its list offers whole (50
    // characters would cut a template's or a payer's longer name).
    t->setReadOnly(true);
    ui::colorear(t, kBlanco);
    // Leaves room for the button. In a 2475 box the text runs from 90 to 1965 and the button from
    // 2025 to 2415, which leaves 60 before the right border.
    ui::Twips::colocar(t, izquierda + 90, arriba + 120, ancho - 600, 315);
    ItemListTitulo[indice]->setBuddy(t);
    ItemList[indice] = t;

    ui::BotonPlano *b = ui::boton(pagina, arreglo("ItemListBoton", indice), QString());
    b->setColores(ui::vbColor(kBlanco), ui::vbColor(kBlanco), ui::vbColor(kTextoCampo),
                  ui::vbColor(kTextoCampo));
    ui::imagen(b, "ico16x16", "icoDown");
    b->setImagenEncima(ui::Iconos::imagen("ico16x16", "icoDownFocus"));
    b->setToolTip("F4");
    // The button takes no focus: pressing it leaves the field its focus look.
    b->setFocusPolicy(Qt::NoFocus);
    ui::Twips::colocar(b, izquierda + ancho - 450, arriba + 60, 390, kAltoBorde - 120);
    ItemListBoton[indice] = b;
    return t;
}

// The box takes the width of its caption through adjustSize. construirGenerales relies on that
// width to see whether a long caption still fits its page.
QCheckBox *APLwOpciones::casilla(int indice, QWidget *pagina, const char *titulo, int izquierda,
                                 int arriba)
{
    auto *c = new QCheckBox(QString::fromUtf8(titulo), pagina);
    c->setObjectName(QString("ItemCheck%1").arg(indice));
    ui::colorTexto(c, kTextoCampo);
    c->adjustSize();
    ui::Twips::mover(c, izquierda, arriba);
    ui::Iconos::manoEn(c);
    ItemCheck[indice] = c;
    return c;
}

void APLwOpciones::construirPreferencias()
{
    QFrame *p = TabContenido[1];
    seccion(p, "LabelAcceso", "Acceso a documentos clínicos", 480, 300);
    casilla(1, p, "&EXCLUSIVIDAD: Solo muestreme mis documentos", 480, 750);
    casilla(2, p, "&CONFIDENCIALIDAD: Solo yo veo mis documentos", 480, 1200);
    campoLista(1, p, "A &mostrar:", true, 1590, 1950, 2235);
    // Beside its field, not above it.
    ui::Twips::mover(ItemListTitulo[1], 480, 2070);

    ListView1Borde = cajaBorde(p, "ListView1Borde", 480, 2640, 5205, 3240);
    ListView1 = new QTreeWidget(p);
    ListView1->setObjectName("ListView1");
    ListView1->setHeaderLabels({"Documento", "Plantilla"});
    ListView1->setRootIsDecorated(false);
    ListView1->setFrameShape(QFrame::NoFrame);
    ListView1->header()->resizeSection(0, ui::Twips::aPixeles(2900));
    // Set 15 twips inside ListView1Borde on each side, so the border stays visible around it: 480
    // + 15 on the left and 5205 - 30 in width.
    ui::Twips::colocar(ListView1, 495, 2655, 5175, 3210);
    const char *const botones[] = {"Subir", "Bajar"};
    for (int i = 1; i <= 2; ++i) {
        ListView1Botones[i] = botonTexto(p, arreglo("ListView1Botones", i), botones[i - 1]);
        ui::Twips::colocar(ListView1Botones[i], i == 1 ? 3390 : 4545, 5970, 1140, 420);
        // Both start disabled. ListView1_ItemClick enables them once a row is picked and the mode
        // allows moving it.
        ListView1Botones[i]->setEnabled(false);
        // The focus stays in the list while it is rearranged.
        ListView1Botones[i]->setFocusPolicy(Qt::NoFocus);
    }
    campoLista(2, p, "&Plantilla:", false, 1380, 6600, 4305);
    ui::Twips::mover(ItemListTitulo[2], 480, 6720);

    seccion(p, "LabelFirma", "Firma", 6210, 300);
    // The border and the two buttons come back through the pointer arguments, since the return
    // value is taken by the picture label.
    ItemImageFirma =
        campoImagen(p, "ItemImageFirma", QRect(6210, 750, 5205, 1425), QSize(3000, 1350),
                    "BotonFirma", &ItemImageFirmaBorde, &BotonFirmaBuscar, &BotonFirmaQuitar);
    campoTexto(1, p, "Primera &línea - Nombre", true, 6210, 3270, 5205, 50);
    campoTexto(2, p, "Línea &adicional", false, 6210, 4350, 5205, 50);
    casilla(3, p, "Incluir esta firma en las prescripciones médicas", 6210, 5160);
}

// Lists 3 and 5 go with check boxes 4 and 10. They are built as not required, and proIntervalo
// changes that whenever the box beside them is ticked.
void APLwOpciones::construirAplicacion()
{
    QFrame *p = TabContenido[2];
    casilla(4, p, "&Actualizar información cada", 480, 600);
    campoLista(3, p, "Intervalo actualización", false, 3480, 510, 2475);
    seccion(p, "LabelPaciente", "Datos del paciente", 480, 1560);
    casilla(5, p, "&Solicitar poca información (No recomendado)", 480, 2010);
    campoLista(4, p, "&Formato para mostrar la edad ", true, 480, 3090, 2475);

    seccion(p, "LabelAdjuntos", "Documentos adjuntos", 6210, 390);
    casilla(6, p, "&Abrir los documentos adjuntos al agregarlos o insertarlos.", 6210, 840);
    casilla(7, p, "Permitr &modificar los documentos adjuntos.", 6210, 1260);
    casilla(8, p, "Permitr &eliminar los documentos adjuntos.", 6210, 1680);
    seccion(p, "LabelDocumentos", "Documentos clínicos", 6210, 2400);
    casilla(9, p, "Mostrar recuadro con el &contenido del documento.", 6210, 2850);
    casilla(10, p, "&Guardar información cada", 6210, 3360);
    campoLista(5, p, "Intervalo actualización", false, 9210, 3270, 2475);
    // The intervals' captions are never shown: the check boxes stand for them.
    ItemListTitulo[3]->hide();
    ItemListTitulo[5]->hide();
}

void APLwOpciones::construirGenerales()
{
    QFrame *p = TabContenido[3];
    campoTexto(3, p, "&Ubicación del centro de datos ZUV", true, 1590, 630, 9000, 255);
    // Widens the line campoTexto placed: it starts 15 twips further left, at 1665 instead of 1680,
    // and still ends at 10500.
    ui::Twips::colocar(ItemText[3], 1665, 750, 8835, 315);
    // Typing is locked at first. ItemText_KeyDown lets Ctrl+F10 switch the lock, and Ctrl+V can
    // replace the text even while it is locked.
    ItemText[3]->setReadOnly(true);
    BotonZUVDirInfo = botonTexto(p, "BotonZUVDirInfo", "Info");
    ui::Twips::colocar(BotonZUVDirInfo, 480, 630, 1005, kAltoBorde);
    BotonZUVDirBuscar = botonTexto(p, "BotonZUVDirBuscar", "Buscar");
    ui::Twips::colocar(BotonZUVDirBuscar, 10695, 630, 1005, kAltoBorde);

    seccion(p, "LabelInformes", "Informes", 480, 1500);
    rotulo(p, "LabelEncabezadoImagen", "Encabezado imagen (250x60px)", 480, 1860, font(), kGris);
    ItemImage1 = campoImagen(p, "ItemImage1", QRect(480, 2190, 5205, 975), QSize(3765, 915),
                             "BotonZUVInformeEnc", &ItemImage1Borde, &BotonZUVInformeEncBuscar,
                             &BotonZUVInformeEncQuitar);
    campoTexto(4, p, "Encabezado línea &1", false, 480, 4110, 5205, 50);
    campoTexto(5, p, "Encabezado línea &2", false, 480, 5070, 5205, 50);
    campoTexto(6, p, "Pié de página línea &1", false, 480, 6030, 5205, 80);

    seccion(p, "LabelPredeterminada", "Información predeterminada", 6210, 1500);
    campoLista(6, p, "Tipo &identificación", false, 6210, 2220, 5205);
    campoLista(7, p, "&Estado civil", false, 6210, 3300, 5205);
    campoLista(8, p, "&Género", false, 6210, 4380, 5205);
    campoLista(9, p, "Entida&d", false, 6210, 5460, 5205);
    QCheckBox *vinculacion = casilla(
        11, p, "Establecer la 'Vinculación' de la 'Entidad' de manera automática", 6210, 6240);
    // Its caption is longer than the column: it starts further left when the
    // page would cut it.
    const int ancho = ui::Twips::dePixeles(vinculacion->width());
    // The page is 11985 wide and keeps 120 free at the right. A caption 5800 twips wide would end
    // too far right from 6210, so it starts at 11985 - 120 - 5800 = 6065; a shorter one stays at
    // 6210.
    ui::Twips::mover(vinculacion, qMin(6210, 11985 - 120 - ancho), 6240);
}

// The geometry given here is provisional: ItemListBoton_Click places and sizes the list for its
// field on each opening. It starts hidden and is shown from there.
void APLwOpciones::construirResultados()
{
    ItemListResultados = new QFrame(this);
    ItemListResultados->setObjectName("ItemListResultados");
    ui::colorear(ItemListResultados, kBlanco);
    ui::Twips::colocar(ItemListResultados, 0, 0, 2475, kAltoResultados);
    ItemListResultadosBorde =
        cajaBorde(ItemListResultados, "ItemListResultadosBorde", 0, 0, 2475, kAltoResultados);
    ItemListResultadosLista = ui::ListaFlotante::construir(ItemListResultados);
    ItemListResultadosLista->setFont(ui::fuente("Open Sans Light", 11.25));
    ui::Twips::colocar(ItemListResultadosLista, 15, 15, 2430, 2475);
    ItemListResultados->hide();
}

void APLwOpciones::conectar()
{
    for (int i = 1; i <= 3; ++i)
        connect(TabBoton[i], &QAbstractButton::clicked, this, [this, i] { TabBoton_Click(i); });
    for (int i = 1; i <= 9; ++i)
        connect(ItemListBoton[i], &QAbstractButton::clicked, this,
                [this, i] { ItemListBoton_Click(i); });
    // The first number is the check box and the second the list it governs, the same pairs
    // proUI_Inicializar passes.
    connect(ItemCheck[4], &QCheckBox::toggled, this, [this] { proIntervalo(4, 3); });
    connect(ItemCheck[10], &QCheckBox::toggled, this, [this] { proIntervalo(10, 5); });
    connect(ItemListResultadosLista, &QTreeWidget::itemClicked, this,
            [this] { ItemListResultadosLista_Elegir(); });

    // Fields 1 and 2 act on the documents list when their text changes. The other drop-down fields
    // just hold their value until it is read for saving.
    for (int i = 1; i <= 2; ++i) {
        connect(ItemList[i], &QLineEdit::textChanged, this, [this, i] { ItemList_Change(i); });
        connect(ListView1Botones[i], &QAbstractButton::clicked, this,
                [this, i] { ListView1Botones_Click(i); });
    }
    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView1_ItemClick(item); });
    // Moving through the list with the keys selects as a click does.
    connect(ListView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // The focus test keeps a change of current row made while the user is elsewhere from being
        // taken for a selection.
        if (item && ListView1->hasFocus())
            ListView1_ItemClick(item);
    });
    // Listens to the whole application, because leaving the documents list can only be judged by
    // knowing which widget takes the focus next. alCambiarFoco drops the changes that belong to
    // other windows.
    m_foco = connect(qApp, &QApplication::focusChanged, this, &APLwOpciones::alCambiarFoco);
    // Cleans text that gets in by a road other than Ctrl+V, such as the field's own menu. Field 3
    // is left out because it has its own paste rule.
    for (int i : {1, 2, 4, 5, 6}) {
        QLineEdit *campo = ItemText[i];
        // textEdited is sent for the user's edits and not for setText, so writing the cleaned text
        // back does not call this again.
        connect(campo, &QLineEdit::textEdited, this, [campo](const QString &texto) {
            const QString limpio = textoPegado(texto);
            if (limpio != texto) {
                // Moves the cursor back by as many characters as were dropped, because setText
                // sends it to the end. With the cursor at 5 and three characters removed it
                // returns to 2, and qMax stops it at the start.
                const int cursor = campo->cursorPosition() - (texto.size() - limpio.size());
                campo->setText(limpio);
                campo->setCursorPosition(qMax(0, cursor));
            }
        });
    }

    connect(BotonAceptar, &QAbstractButton::clicked, this, &APLwOpciones::BotonAceptar_Click);
    connect(BotonFirmaBuscar, &QAbstractButton::clicked, this,
            &APLwOpciones::BotonFirmaBuscar_Click);
    connect(BotonFirmaQuitar, &QAbstractButton::clicked, this,
            &APLwOpciones::BotonFirmaQuitar_Click);
    connect(BotonZUVDirBuscar, &QAbstractButton::clicked, this,
            &APLwOpciones::BotonZUVDirBuscar_Click);
    connect(BotonZUVDirInfo, &QAbstractButton::clicked, this, &APLwOpciones::BotonZUVDirInfo_Click);
    connect(BotonZUVInformeEncBuscar, &QAbstractButton::clicked, this,
            &APLwOpciones::BotonZUVInformeEncBuscar_Click);
    connect(BotonZUVInformeEncQuitar, &QAbstractButton::clicked, this,
            &APLwOpciones::BotonZUVInformeEncQuitar_Click);
}

// --- Loading ------------------------------------------------------------------------------

void APLwOpciones::proUI_Inicializar()
{
    const data::Sesion &s = data::sesion();
    ui::Iconos::listaIconosPequenos(ItemListResultadosLista, "ico24x1");
    botonCerrar()->setImagen(ui::Iconos::imagen("ico24x24", "icoFormClose"));
    // The lists must be loaded before the fields are filled, since funListaTexto is used below to
    // turn stored codes into the text of their entries.
    proUI_ListasCargar();

    // Without this right the tabs cannot be pressed and the method stops after page 1, so the
    // fields on pages 2 and 3 keep their empty look.
    const bool configuracion = s.ZUVGLvPermisoConfiguracionAcceso;
    TabBoton[2]->setEnabled(configuracion);
    TabBoton[3]->setEnabled(configuracion);

    ItemCheck[1]->setChecked(s.ZUVGLvPrefDCExclusividad);
    ui::Iconos::manoEn(ItemImageFirma);
    mostrarImagen(ItemImageFirma, s.ZUVGLvPrefFirmaImagen, data::Lectura::Enlace::Compartida);
    ItemText[1]->setText(s.ZUVGLvPrefFirmaLinea1);
    ItemText[2]->setText(s.ZUVGLvPrefFirmaLinea2);
    ItemCheck[3]->setChecked(s.ZUVGLvPrefFirmaEnPrescMed);
    // The interval fields look disabled until a right fills them.
    proIntervalo(4, 3);
    // Called directly because setChecked sends no signal when the box already has that state. A
    // box that starts and stays unticked would otherwise leave its list looking enabled.
    proIntervalo(10, 5);
    if (!configuracion)
        return;

    ItemCheck[4]->setChecked(s.ZUVGLvOpcActualizar);
    proIntervalo(4, 3);
    // The session keeps the interval as a number and the field shows the list's text for it.
    // opcionesAplicacion goes the other way with funListaCodigo.
    ItemList[3]->setText(funListaTexto(3, QString::number(s.ZUVGLvOpcActualizarCada)));
    ItemCheck[5]->setChecked(s.ZUVGLvOpcPacientesInfoBasica);
    ItemList[4]->setText(s.ZUVGLvPacientesFormatoEdad);
    ItemCheck[6]->setChecked(s.ZUVGLvOpcAdjuntoAbrirAgregado);
    ItemCheck[7]->setChecked(s.ZUVGLvOpcAdjuntoModificar);
    ItemCheck[8]->setChecked(s.ZUVGLvOpcAdjuntoEliminar);
    ItemCheck[9]->setChecked(s.ZUVGLvOpcDClinicoMostrarContenido);
    ItemCheck[10]->setChecked(s.ZUVGLvOpcDClinicoGuardarAuto);
    proIntervalo(10, 5);
    ItemList[5]->setText(funListaTexto(5, QString::number(s.ZUVGLvOpcDClinicoGuardarAutoCada)));

    ui::Iconos::manoEn(ItemImage1);
    mostrarImagen(ItemImage1, s.ZUVGLvInformesImagen, data::Lectura::Enlace::Compartida);
    ItemText[4]->setText(s.ZUVGLvInformesLinea1);
    ItemText[5]->setText(s.ZUVGLvInformesLinea2);
    ItemText[6]->setText(s.ZUVGLvInformesLinea3);
    ItemList[6]->setText(funListaTexto(6, QString::number(s.ZUVGLvPredetPacienteTipoDocID)));
    ItemList[7]->setText(funListaTexto(7, QString::number(s.ZUVGLvPredetPacienteEstadoCivil)));
    ItemList[8]->setText(funListaTexto(8, QString::number(s.ZUVGLvPredetPacienteGenero)));
    ItemList[9]->setText(s.ZUVGLvPredetPacienteEntidad);
    ItemCheck[11]->setChecked(s.ZUVGLvPredetPacienteVinculacionInt);
    // Copies of what was loaded, handed to the save beside the values on screen at that moment.
    // They are read from the controls rather than from the session, so both sides have gone
    // through the same trimming and code conversion.
    m_aplicacionLlenada = opcionesAplicacion();
    m_generalesLlenadas = opcionesGenerales();
}

// Reads the picture for display only: the bytes kept for storing are not touched, and neither is
// the flag that says the user changed it.
void APLwOpciones::mostrarImagen(QLabel *imagen, const QString &ruta, data::Lectura::Enlace enlace)
{
    // The tag keeps the path even when its file is gone or is no picture.
    if (ruta.isEmpty()) {
        ponerImagen(imagen, ruta, QImage());
        return;
    }
    ponerImagen(imagen, ruta, core::leerImagen(ruta, enlace).imagen);
}

// The path kept in kTag is what validation and saving read, so it is set even when there is
// nothing to draw. A null image leaves the label blank, and any other is scaled to fit the label
// without losing its proportions.
void APLwOpciones::ponerImagen(QLabel *campo, const QString &ruta, const QImage &imagen)
{
    campo->setProperty(ui::kTag, ruta);
    campo->clear();
    if (imagen.isNull())
        return;
    campo->setPixmap(QPixmap::fromImage(
        imagen.scaled(campo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// A failure is reported and the window goes on opening with whatever m_listas holds.
void APLwOpciones::proUI_ListasCargar()
{
    const data::Sesion &s = data::sesion();
    data::ErrorBd error;
    if (!m_listas.cargar(s.ZUVGLvConexionDatos, s.ZUVGLvCarpetaPlantillas, &error))
        core::proErrorRegistrar(error, objectName(), "proUI_ListasCargar", this);
}

void APLwOpciones::showEvent(QShowEvent *evento)
{
    VentanaSecundaria::showEvent(evento);
    // Once the window stands on screen, so that an error window the reading
    // may show opens over it rather than inside its showing.
    if (!m_activado)
        QTimer::singleShot(0, this, &APLwOpciones::Form_Activate);
}

// Does the part of the loading that needs the store. Each failure ends the wait cursor, reports
// and returns, so the steps after it do not run and their fields stay as they were.
void APLwOpciones::Form_Activate()
{
    // Showing the window twice before the first timer fires would queue this twice. The flag is
    // raised before any reading, so a message opened further down cannot start it again either.
    if (m_activado)
        return;
    m_activado = true;
    data::Sesion &s = data::sesion();
    core::ventanaAPP().marcoBajo(this);

    // Must be ended by hand before a message or a closing, as the returns below do, or the wait
    // cursor would stay on over the message.
    ui::CursorEspera espera;
    // The signed-in account as the session holds it: renamed elsewhere, it
    // is gone, and whatever carries its name now is another account, whose
    // preferences are not shown here.
    const QString sqlUsuario = QStringLiteral("SELECT KXpreferenciaDCConfidencialidad, "
                                              "KXpreferenciaDCMostrar FROM Usuarios WHERE ...");
    data::ResultadoBd usuario;
    {
        // The connection lives in a block of its own, so it is gone before any message is shown
        // and is not held while the user reads it.
        data::Conexion c(s.ZUVGLvConexionDatos);
        usuario =
            c.abierta()
                ? data::cuentaSesion().leer(c, QStringLiteral("KXpreferenciaDCConfidencialidad, "
                                                              "KXpreferenciaDCMostrar"))
                : data::ResultadoBd{false, {}, -1, {}, c.error()};
    }
    // A reading that worked but found no row means the account is gone, which is handled apart
    // from a failed reading.
    if (usuario.ok && usuario.vacio()) {
        // Nothing here can be stored without it: said once, closed, and the
        // session ends.
        espera.terminar();
        core::terminarSesionCuentaAusente(this);
        reject();
        return;
    }
    data::ErrorBd error = usuario.error;
    if (!error.hayError()) {
        // The empty answer has already returned above, which is what allows first() here. The two
        // columns come in the order they were asked for: 0 is confidentiality, 1 is the documents
        // to show.
        const QSqlRecord fila = usuario.filas.first();
        ItemCheck[2]->setChecked(fila.value(0).toBool());
        const QVariant mostrar = fila.value(1);
        // A null preference is reported as an error and the documents list is not filled, while an
        // empty text is accepted and split. The confidentiality box has been set by then.
        if (mostrar.isNull())
            error = {94, QString::fromUtf8("Uso no válido de Null"), QString(), sqlUsuario};
        else
            m_preferenciaDCMostrar = mostrar.toString().split(QLatin1Char(';'));
    }
    if (error.hayError()) {
        espera.terminar();
        core::proErrorRegistrar(error, objectName(), "Form_Activate", this);
        return;
    }
    // Also sets the mode in field 1, so the documents and the mode are always filled from the same
    // stored value.
    error = proListaDocumentosLlenar(m_preferenciaDCMostrar);
    if (error.hayError()) {
        espera.terminar();
        core::proErrorRegistrar(error, objectName(), "Form_Activate", this);
        return;
    }
    if (!s.ZUVGLvPermisoConfiguracionAcceso)
        return;

    const QString sqlUbicacion = QStringLiteral("SELECT UbicacionZUVDatos FROM OpcionesZUV");
    // A query that works but returns no row is turned into an error below, since first() needs a
    // row to read.
    const data::ResultadoBd opciones = data::Bd::consultar(s.ZUVGLvConexionDatos, sqlUbicacion);
    error = opciones.error;
    if (opciones.ok && opciones.vacio())
        error = {data::Errores::kSinRegistroActual,
                 QString::fromUtf8("No hay un registro actual de opciones generales"), QString(),
                 sqlUbicacion};
    if (error.hayError()) {
        espera.terminar();
        core::proErrorRegistrar(error, objectName(), "Form_Activate", this);
        return;
    }
    // A new store leaves the location NULL: an empty field.
    ItemText[3]->setText(opciones.filas.first().value(0).toString());
    // The copy taken in proUI_Inicializar was made before the location was known. Only this member
    // is renewed, so anything the user changed meanwhile in the other fields still differs from
    // its loaded value.
    m_generalesLlenadas.ubicacion = opcionesGenerales().ubicacion;
}

// --- Tabs and interval boxes -------------------------------------------------------------

void APLwOpciones::TabBoton_Click(int indice)
{
    // Tabs 2 and 3 open only with the configuration right, whoever asks.
    if (indice < 1 || indice > 3 ||
        (indice > 1 && !data::sesion().ZUVGLvPermisoConfiguracionAcceso))
        return;
    // The floating list is a child of the window and not of the page, so it would stay on view
    // over the new page if it were not hidden here.
    ocultarResultados();
    for (int i = 1; i <= 3; ++i) {
        ui::BotonPlano *t = TabBoton[i];
        const bool elegida = i == indice;
        const QRect r = ui::Twips::dePixeles(t->geometry());
        // The chosen tab grows upwards and its foot stays put: 930 + 675 and 1050 + 555 both end
        // at 1605, just over the 1575 where the pages begin. Left and width are kept as they were.
        ui::Twips::colocar(t, r.left(), elegida ? 930 : 1050, r.width(), elegida ? 675 : 555);
        if (elegida) {
            t->setColores(ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco),
                          ui::vbColor(kPestana), ui::vbColor(kPestana));
            QFont f = t->font();
            // Opening a tab takes away the strike-out that marcar put on it. The marks on its
            // fields are left for the user to follow.
            f.setStrikeOut(false);
            t->setFont(f);
        } else {
            t->setColores(ui::vbColor(kPestana), ui::vbColor(kPestana),
                          ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
        }
        TabContenido[i]->setVisible(elegida);
    }
    m_pestana = indice;
}

// Ties an interval list to its check box. Ticked, the list is enabled and required, so validation
// refuses it empty; unticked, it is disabled, optional and drawn with the faded border, and its
// text is kept.
void APLwOpciones::proIntervalo(int casilla, int lista)
{
    const bool marcada = ItemCheck[casilla]->isChecked();
    ItemList[lista]->setEnabled(marcada);
    ItemListBoton[lista]->setEnabled(marcada);
    ui::marcarRequerido(ItemListTitulo[lista], marcada);
    ui::colorBorde(ItemListBorde[lista], marcada ? kBordeNormal : kBordeApagado);
}

// --- Keys, mouse and focus ---------------------------------------------------------------

bool APLwOpciones::teclaPrevia(QKeyEvent *evento)
{
    // While the floating list is open Esc belongs to it: it closes the list,
    // not the window.
    if (evento->key() == Qt::Key_Escape && ItemListResultados->isVisible()) {
        ocultarResultados();
        // The focus goes back to the field that opened the list, unless that field has been
        // disabled meanwhile and could not take it.
        if (m_itemListIndice > 0 && ItemList[m_itemListIndice]->isEnabled())
            ItemList[m_itemListIndice]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return VentanaSecundaria::teclaPrevia(evento);
}

bool APLwOpciones::eventFilter(QObject *objeto, QEvent *evento)
{
    // The base window sees each event first. What it consumes does not reach the rules below.
    if (VentanaSecundaria::eventFilter(objeto, evento))
        return true;
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // The limits 7 and 10 are one more than the highest field numbers, because slot 0 is
        // unused in both arrays. That is also why a result has to be above 0 to count as a field.
        if (const int t = ui::indiceEn(ItemText, 7, objeto); t > 0)
            return ItemText_KeyDown(t, tecla);
        if (const int l = ui::indiceEn(ItemList, 10, objeto); l > 0)
            return ItemList_KeyDown(l, tecla->key());
        if (objeto == ItemListResultadosLista &&
            (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
            // Enter takes the highlighted entry and is consumed, so it goes no further than the
            // list.
            ItemListResultadosLista_Elegir();
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress: {
        const int l = ui::indiceEn(ItemList, 10, objeto);
        // A click on an empty field opens its list straight away. Once the field has text, the
        // click is left to the line edit and the list opens from the button or the keys.
        if (l > 0 && ItemList[l]->isEnabled() && ItemList[l]->text().isEmpty()) {
            ItemListBoton_Click(l);
            return true;
        }
        // A click on the bare window or page closes the list. Returning false further down lets
        // the click carry on to its widget.
        if (objeto == this || objeto == TabContenido[1] || objeto == TabContenido[2] ||
            objeto == TabContenido[3])
            ocultarResultados();
        // A click on a picture chooses one, as its "Buscar" does.
        if (static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
            if (objeto == ItemImageFirma) {
                BotonFirmaBuscar_Click();
                return true;
            }
            if (objeto == ItemImage1 && ItemImage1->isEnabled()) {
                BotonZUVInformeEncBuscar_Click();
                return true;
            }
        }
        return false;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Only changes the look and opens nothing, so the event is passed on; swallowing it would
        // keep the widget from handling its own focus.
        ui::repartirFoco(objeto, evento, camposConFoco());
        return false;
    default:
        return false;
    }
}

// Tells ui::repartirFoco which arrays to search and what to call for each kind of field, with true
// for gaining the focus and false for losing it. The counts include the unused slot 0.
ui::CamposConFoco APLwOpciones::camposConFoco()
{
    ui::CamposConFoco c;
    c.textos = ItemText;
    c.cantidadTextos = 7;
    c.alTexto = [this](int i, bool entra) { entra ? ItemText_GotFocus(i) : ItemText_LostFocus(i); };
    c.listas = ItemList;
    c.cantidadListas = 10;
    c.alLista = [this](int i, bool entra) { entra ? ItemList_GotFocus(i) : ItemList_LostFocus(i); };
    c.resultados = ItemListResultadosLista;
    c.alResultados = [this](bool entra) {
        entra ? ItemListResultadosLista_GotFocus() : ItemListResultadosLista_LostFocus();
    };
    return c;
}

void APLwOpciones::ItemText_GotFocus(int indice)
{
    // Selecting the whole text on entry means that typing or pasting replaces the old value at
    // once.
    ItemText[indice]->selectAll();
    ui::colorBorde(ItemBorde[indice], kBordeConFoco);
}

void APLwOpciones::ItemText_LostFocus(int indice)
{
    ui::colorBorde(ItemBorde[indice], kBordeNormal);
}

// Returns true when the key has been dealt with. Field 3 follows the rules for a folder; the
// others only have their paste taken over, and a read-only one is left to the line edit.
bool APLwOpciones::ItemText_KeyDown(int indice, QKeyEvent *evento)
{
    if (indice != 3) {
        // Pasted text is cleaned before the field's length cuts it.
        if (!evento->matches(QKeySequence::Paste) || ItemText[indice]->isReadOnly())
            return false;
        // insert replaces the selected text and then applies the field's limit. Cleaning first
        // means that characters to be dropped do not use up part of the 50 or 80 allowed.
        ItemText[indice]->insert(textoPegado(QGuiApplication::clipboard()->text()));
        return true;
    }
    // The keypad flag is removed so that it does not spoil the exact comparison. Ctrl together
    // with Shift or Alt still does not match.
    const Qt::KeyboardModifiers mods = evento->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::ControlModifier)
        return false;
    QLineEdit *campo = ItemText[3];
    if (evento->key() == Qt::Key_F10) {
        // Ctrl+F10 switches between locked and free typing. Whatever is typed is checked as a
        // folder on accepting.
        campo->setReadOnly(!campo->isReadOnly());
        return true;
    }
    if (evento->key() == Qt::Key_V) {
        // Only a text naming an existing folder replaces the field, locked or not.
        ui::CursorEspera espera;
        const QMimeData *datos = QGuiApplication::clipboard()->mimeData();
        if (datos && datos->hasText()) {
            // A null answer means the text names no usable folder, and the field is then left as
            // it was.
            const QString carpeta = carpetaPegada(datos->text());
            if (!carpeta.isNull())
                campo->setText(carpeta);
        }
        // Consumed even when nothing was replaced, so the line edit does not paste the raw text on
        // its own.
        return true;
    }
    return false;
}

// The border and the arrow picture change together here, and ItemList_LostFocus sets both back.
void APLwOpciones::ItemList_GotFocus(int indice)
{
    ui::colorBorde(ItemListBorde[indice], kBordeConFoco);
    ui::imagen(ItemListBoton[indice], "ico16x16", "icoDownFocus");
}

void APLwOpciones::ItemList_LostFocus(int indice)
{
    // The open list keeps its field's focus look (see the list's focus).
    ui::colorBorde(ItemListBorde[indice], kBordeNormal);
    ui::imagen(ItemListBoton[indice], "ico16x16", "icoDown");
}

// The key is judged by ui::ListaFlotante, so these fields share its keys for opening and clearing.
// Clearing a required field is allowed here and refused later by the validation.
bool APLwOpciones::ItemList_KeyDown(int indice, int tecla)
{
    switch (ui::ListaFlotante::teclaDelCampo(tecla)) {
    case ui::ListaFlotante::Tecla::Abrir:
        ItemListBoton_Click(indice);
        return true;
    case ui::ListaFlotante::Tecla::Vaciar:
        ItemList[indice]->clear();
        return true;
    case ui::ListaFlotante::Tecla::Ninguna:
        break;
    }
    return false;
}

// --- The floating list ----------------------------------------------------------------------

void APLwOpciones::proUI_ItemListResultados(int lista)
{
    ui::ListaFlotante::llenar(ItemListResultadosLista, m_listas.textos(lista));
}

// Serves the button, the key and the click on an empty field. A disabled field or an index outside
// 1 to 9 opens nothing, which also keeps kListas from being read at its empty entry.
void APLwOpciones::ItemListBoton_Click(int indice)
{
    if (indice < 1 || indice > 9 || !ItemList[indice]->isEnabled())
        return;
    const LugarLista &l = kListas[indice];
    // Set before the list takes the focus, because ItemListResultadosLista_GotFocus uses it to
    // light up the right field.
    m_itemListIndice = indice;
    ZUVOPCvItemListTAB = l.pestana;
    // Adds the page's place to that of the field on its page. For field 3 that is 503 + 3480 =
    // 3983 across and 1575 + 510 + 555 + 15 = 2655 down. Field 5 opens upwards, at 1575 + 3270 -
    // 2520 = 2325.
    const int izquierda = kPaginaIzquierda[l.pestana] + l.izquierda;
    const int arriba = l.encima ? kPaginaArriba + l.arriba - (kAltoResultados + 15)
                                : kPaginaArriba + l.arriba + kAltoBorde + 15;
    ui::Twips::colocar(ItemListResultados, izquierda, arriba, l.ancho, kAltoResultados);
    ItemListResultadosBorde->setGeometry(ItemListResultados->rect());
    ui::Twips::colocar(ItemListResultadosLista, 15, 15, l.ancho - 45, kAltoResultados - 30);
    // The column is given in twips in the table and in pixels to Qt, hence the conversion.
    ItemListResultadosLista->setColumnWidth(0, ui::Twips::aPixeles(l.columna));
    proUI_ItemListResultados(indice);
    ItemListResultados->raise();
    // The list has to be on view before it is given the focus, since a hidden widget does not
    // receive it. It is raised first so that no page covers it.
    ItemListResultados->show();
    ItemListResultadosLista->setFocus(Qt::OtherFocusReason);
}

void APLwOpciones::ItemListResultadosLista_Elegir()
{
    // The current row and the selected row can differ: a list may have a current row that the user
    // has not picked, so both are asked for.
    QTreeWidgetItem *elegida = ItemListResultadosLista->currentItem();
    // Nothing chosen yet (Enter before moving to an entry) picks nothing.
    if (!elegida || !elegida->isSelected() || m_itemListIndice <= 0)
        return;
    QLineEdit *campo = ItemList[m_itemListIndice];
    // For fields 1 and 2 this runs ItemList_Change at once, before the list is hidden, so the
    // change may already be refused and put back when the focus returns to the field.
    campo->setText(elegida->text(0));
    ItemListResultados->hide();
    campo->setFocus(Qt::OtherFocusReason);
}

// The open list's field keeps its focus look while its list has the focus.
void APLwOpciones::ItemListResultadosLista_GotFocus()
{
    // The field loses the focus to its own list, and ItemList_LostFocus has by then drawn it as
    // idle. This draws it as active again.
    if (m_itemListIndice > 0) {
        ui::colorBorde(ItemListBorde[m_itemListIndice], kBordeConFoco);
        ui::imagen(ItemListBoton[m_itemListIndice], "ico16x16", "icoDownFocus");
    }
    ui::colorBorde(ItemListResultadosBorde, kBordeConFoco);
}

void APLwOpciones::ItemListResultadosLista_LostFocus()
{
    if (m_itemListIndice > 0) {
        ui::colorBorde(ItemListBorde[m_itemListIndice], kBordeNormal);
        ui::imagen(ItemListBoton[m_itemListIndice], "ico16x16", "icoDown");
    }
    ui::colorBorde(ItemListResultadosBorde, kBordeNormal);
    // Losing the focus closes the list, so it does not stay open behind work in another field.
    // m_itemListIndice keeps its value, which does no harm as the next opening sets it.
    ItemListResultados->hide();
}

void APLwOpciones::ocultarResultados()
{
    if (ItemListResultados)
        ItemListResultados->hide();
}

// --- The documents list -------------------------------------------------------------------

namespace
{

namespace dm = core::DocumentosMostrar;

constexpr ui::ColorVB kBordeFalta = ui::paleta::kRojoFalta;
// Must match the entry of list 2 letter for letter, as ItemList_Change compares the field's text
// with it. It is a choice on screen and is turned into an empty template on the row.
const char *const kSinPlantilla = "(Sin plantilla)";

// The row shows the title, and the document's key is kept apart in the user data of column 0.
// Titles serve for display, the key for comparing with templates.
QString claveDe(const QTreeWidgetItem *item)
{
    return item->data(0, Qt::UserRole).toString();
}

} // namespace

// Fills the rows from the active structures and the stored preference, already split at its ';'
// marks. An error is returned before the list is touched, so a failed reading leaves the rows as
// they were; an empty error means success.
data::ErrorBd APLwOpciones::proListaDocumentosLlenar(const QStringList &partes)
{
    const QString sql = QStringLiteral(
        "SELECT Documento, Titulo FROM EstructuraDocumentos WHERE Activo = ? ORDER BY Titulo");
    const data::ResultadoBd r =
        data::Bd::consultar(data::sesion().ZUVGLvConexionDatos, sql, {true});
    if (!r.ok)
        return r.error;
    QVector<dm::Estructura> activas;
    activas.reserve(r.filas.size());
    for (const QSqlRecord &fila : r.filas)
        activas.append({fila.value(0).toString(), fila.value(1).toString()});
    // The preference supplies the mode and the choices, the query the structures that are active
    // now. The rows follow the order in which colocar returns the documents.
    const dm::Preferencia preferencia = dm::leer(partes);
    QList<QTreeWidgetItem *> filas;
    for (const dm::Documento &d : dm::colocar(preferencia, activas)) {
        auto *item = new QTreeWidgetItem(QStringList{d.titulo, d.plantilla});
        item->setData(0, Qt::UserRole, d.documento);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, d.marcado ? Qt::Checked : Qt::Unchecked);
        filas << item;
    }
    {
        // Blocks the list's signals while it is emptied and refilled, so that choosing the first
        // row is not taken for the user's click.
        const QSignalBlocker bloqueo(ListView1);
        ListView1->clear();
        ListView1->addTopLevelItems(filas);
        if (!filas.isEmpty())
            ListView1->setCurrentItem(filas.first());
    }
    // The mode change ticks every document for "Todos".
    ItemList[1]->setText(preferencia.modo);
    return {};
}

// Reads the rows from top to bottom, so the order set with the move buttons is the order handed to
// the save. The four values are key, title, template and tick.
QVector<core::DocumentosMostrar::Documento> APLwOpciones::documentosLista() const
{
    QVector<dm::Documento> r;
    r.reserve(ListView1->topLevelItemCount());
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = ListView1->topLevelItem(i);
        r.append({claveDe(item), item->text(0), item->text(1), item->checkState(0) == Qt::Checked});
    }
    return r;
}

// Runs for any change of fields 1 and 2, by the user or by code. For the template it calls itself
// once more when it rewrites the field; that pass ends because an empty text returns early and a
// valid template already equals the row's.
void APLwOpciones::ItemList_Change(int indice)
{
    // Field 1 is the mode and touches nothing but the ticks. Changing to another mode leaves them
    // as they stand.
    if (indice == 1) {
        // Ticks are set, never cleared, by a mode change.
        if (ItemList[1]->text() == QLatin1String(dm::kTodos))
            for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
                ListView1->topLevelItem(i)->setCheckState(0, Qt::Checked);
        return;
    }
    // With any other index the text is empty, so the method ends here. An empty template field
    // also stops here, which means that clearing the field does not remove the row's template.
    const QString texto = indice == 2 ? ItemList[2]->text() : QString();
    if (texto.isEmpty() || ListView1->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem *item = ListView1->currentItem();
    if (!item) {
        core::proErrorRegistrar(91, "Variable de objeto o bloque With no establecido", "Clinara",
                                objectName(), "ItemList_Change", data::sesion().ZUVGLvUsuarioNombre,
                                QString(), this, true);
        return;
    }
    if (texto == QLatin1String(kSinPlantilla)) {
        // Choosing the "without template" entry empties the row's template and leaves its tick
        // alone. The field is then emptied too by the closing lines.
        item->setText(1, QString());
    } else {
        QString linea;
        data::ErrorBd error;
        if (!primeraLineaPlantilla(data::sesion().ZUVGLvCarpetaPlantillas, texto, &linea, &error)) {
            // The document keeps its template; the field keeps the choice.
            error.detalle = claveDe(item);
            core::proErrorRegistrar(error, objectName(), "ItemList_Change", this);
            return;
        }
        // Only the template's first line is needed to tell which document it was made for. If it
        // belongs to another, the row keeps its template and the field is put back to it.
        if (!structures::esPlantillaDe({linea}, claveDe(item))) {
            ui::Mensajes::informar(this, structures::plantillaNoCreadaPara(item->text(0)),
                                   ui::IconoMensaje::Informacion);
        } else {
            // A template accepted for a document also ticks it, so the document is among those
            // marked when the list is saved.
            item->setText(1, texto);
            item->setCheckState(0, Qt::Checked);
        }
    }
    // The field shows the document's template again (which is checked in turn).
    if (ItemList[2]->text() != item->text(1))
        ItemList[2]->setText(item->text(1));
}

// Reached by mouse and by keyboard. Writing the row's template in field 2 sends it through
// ItemList_Change, which checks that template as if it had just been chosen.
void APLwOpciones::ListView1_ItemClick(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const bool especificos = ItemList[1]->text() == QString::fromUtf8(dm::kEspecificos);
    const int posicion = ListView1->indexOfTopLevelItem(item);
    // Moving is offered in one mode only, and not past the ends. With three rows, the first
    // enables just the second button, the last just the first button, and the middle one both.
    ListView1Botones[1]->setEnabled(especificos && posicion > 0);
    ListView1Botones[2]->setEnabled(especificos && posicion < ListView1->topLevelItemCount() - 1);
    if (ItemList[2]->text() != item->text(1))
        ItemList[2]->setText(item->text(1));
}

void APLwOpciones::ListView1Botones_Click(int indice)
{
    QTreeWidgetItem *item = ListView1->currentItem();
    if (!item || indice < 1 || indice > 2)
        return;
    const int posicion = ListView1->indexOfTopLevelItem(item);
    // The new place is also the right index once the row is out. Moving B down in A, B, C goes
    // from 1 to 2: taking it leaves A, C, and inserting at 2 gives A, C, B.
    const int nueva = indice == 1 ? posicion - 1 : posicion + 1;
    const int cantidad = ListView1->topLevelItemCount();
    if (nueva < 0 || nueva >= cantidad)
        return;
    {
        // The neighbour that is current for a moment is not clicked.
        const QSignalBlocker bloqueo(ListView1);
        // Taking the row out hands it over without deleting it, so the pointer stays valid and its
        // key, tick and template move with it. Until it is inserted again the tree does not own
        // it.
        ListView1->takeTopLevelItem(posicion);
        ListView1->insertTopLevelItem(nueva, item);
        ListView1->setCurrentItem(item);
    }
    // Worked out again by hand because the blocked signals kept ListView1_ItemClick from doing it.
    ListView1Botones[1]->setEnabled(nueva > 0);
    ListView1Botones[2]->setEnabled(nueva < cantidad - 1);
}

// Runs once the focus has left the list for another field of the window, and takes the move
// buttons away until a row is picked again.
void APLwOpciones::ListView1_Validate()
{
    ListView1Botones[1]->setEnabled(false);
    ListView1Botones[2]->setEnabled(false);
}

// Follows the focus over the whole application and acts only when it lands in this window. A null
// widget, as when another program comes forward, changes nothing.
void APLwOpciones::alCambiarFoco(QWidget *anterior, QWidget *actual)
{
    // Another window (a message, help) takes the focus for a while: no change.
    if (!actual || actual->window() != this)
        return;
    if (actual == ListView1) {
        // Notes that the list has been entered, so the check below runs once on leaving it and not
        // at each later change of field.
        m_faltaValidarLista = true;
        ui::colorBorde(ListView1Borde, kBordeConFoco);
        return;
    }
    if (anterior == ListView1)
        ui::colorBorde(ListView1Borde, kBordeNormal);
    // "Subir" and "Bajar" take part in the list's work, not in its check.
    if (actual == ListView1Botones[1] || actual == ListView1Botones[2])
        return;
    if (m_faltaValidarLista) {
        m_faltaValidarLista = false;
        ListView1_Validate();
    }
}

// --- Pictures and the data-folder location ------------------------------------------------

bool APLwOpciones::elegirImagen(QLabel *imagen, QFrame *borde, QByteArray *datos)
{
    const QString ruta = ui::plataforma().elegirArchivo(this, "Insertar imagen", QString(),
                                                        QString::fromUtf8(ui::kFiltroImagenes));
    // Cancelling the dialog returns false before anything changes, so the earlier picture, its
    // path and its bytes all stay.
    if (ruta.isEmpty())
        return false;
    // The user may have picked a link in the dialog. A file that gives no
    // picture gets the one picture refusal; the previous picture stays.
    // One reading: what is shown is what "Aceptar" stores, whatever the file
    // becomes meanwhile.
    const core::LecturaImagen leida = core::tomarImagen(this, ruta, data::Lectura::Enlace::Seguir);
    if (leida.imagen.isNull())
        return false;
    // Removes the mark a failed validation may have left, since the picture has just been read.
    ui::colorBorde(borde, kBordeNormal);
    ponerImagen(imagen, ruta, leida.imagen);
    *datos = leida.datos;
    return true;
}

// Empties the path, the picture and the bytes together. The callers then raise their changed flag,
// and it is that flag with an empty path that makes the removal part of the save.
void APLwOpciones::quitarImagen(QLabel *imagen, QFrame *borde, QByteArray *datos)
{
    ui::colorBorde(borde, kBordeNormal);
    ponerImagen(imagen, QString(), QImage());
    datos->clear();
}

void APLwOpciones::BotonFirmaBuscar_Click()
{
    // The flag is raised only when a picture was really taken, so a cancelled dialog does not make
    // the save rewrite the file.
    if (elegirImagen(ItemImageFirma, ItemImageFirmaBorde, &m_firmaDatos))
        m_firmaCambiada = true;
}

void APLwOpciones::BotonFirmaQuitar_Click()
{
    quitarImagen(ItemImageFirma, ItemImageFirmaBorde, &m_firmaDatos);
    // Raised even if there was no picture to begin with; the save then treats it as a removal.
    m_firmaCambiada = true;
}

void APLwOpciones::BotonZUVInformeEncBuscar_Click()
{
    // Follows the same rule as the signature, with its own bytes and flag, so the two pictures are
    // checked and saved independently.
    if (elegirImagen(ItemImage1, ItemImage1Borde, &m_encabezadoDatos))
        ZUVOPCvInformeEncCambiado = true;
}

void APLwOpciones::BotonZUVInformeEncQuitar_Click()
{
    quitarImagen(ItemImage1, ItemImage1Borde, &m_encabezadoDatos);
    ZUVOPCvInformeEncCambiado = true;
}

void APLwOpciones::BotonZUVDirBuscar_Click()
{
    // A cancelled browser empties the location.
    ItemText[3]->setText(core::funCarpetaSeleccionar(
        this, QString::fromUtf8(
                  "Seleccione la ubicación del centro de datos ZUV Datos en el PC principal")));
    // The chosen folder passes through the field first, so its 255-character limit applies, and
    // carpetaElegida works on what the field then holds.
    ItemText[3]->setText(carpetaElegida(ItemText[3]->text()));
}

void APLwOpciones::BotonZUVDirInfo_Click()
{
    const QString texto =
        QString::fromUtf8("Información\n\nPara un único computador la ubicación del centro de "
                          "datos 'ZUV Datos' debe ser una ubicación local. Por ejemplo: '") +
        data::Carpetas::programa() + "ZUV Datos/'\n\n" +
        QString::fromUtf8("Para varios computadores la ubicación del centro de datos 'ZUV Datos' "
                          "debe ser una ubicación de red, basado en el recurso compartido del PC "
                          "principal. Por ejemplo: '/mnt/NombrePCPrincipal/ZUV Datos/'");
    ui::Mensajes::informar(this, texto, ui::IconoMensaje::Informacion);
}

// --- "Aceptar" -------------------------------------------------------------------------------

void APLwOpciones::marcar(QFrame *borde, int pestana, const QString &dato)
{
    // Marks the field, strikes out the name of its tab and adds a line to the message. The tab
    // stays struck out until it is opened or the next validation begins.
    ui::colorBorde(borde, kBordeFalta);
    QFont f = TabBoton[pestana]->font();
    f.setStrikeOut(true);
    TabBoton[pestana]->setFont(f);
    TabBoton[pestana]->update();
    // The & marks of the keyboard letters are taken out of both names. "A &mostrar:" on page 1
    // gives "- 'A mostrar:' en la pestaña 'Preferencias del usuario'".
    const QString linea = "- '" + QString(dato).remove('&').trimmed() + "' en la pestaña '" +
                          TabBoton[pestana]->text().remove('&') + "'";
    // Keeps the message free of repeated lines when two marks would read the same.
    if (!m_faltantes.contains(linea))
        m_faltantes << linea;
}

QString APLwOpciones::mensajeFaltantes() const
{
    return QString::fromUtf8("¡Upps lo siento!, no se puede guardar: falta información requerida "
                             "o no es válida:\n\n") +
           m_faltantes.join('\n');
}

// Collects all that is wrong instead of stopping at the first fault, so one message can list it.
// Each run starts by clearing the earlier lines and the struck-out tabs; the result is true when
// no line was added.
bool APLwOpciones::proFormDatos_Validar()
{
    m_faltantes.clear();
    for (int i = 1; i <= 3; ++i) {
        QFont f = TabBoton[i]->font();
        f.setStrikeOut(false);
        TabBoton[i]->setFont(f);
    }
    auto requerido = [](const QLabel *titulo) { return ui::esRequerido(titulo); };
    // The interval lists have no caption of their own on screen: the message
    // names the check box beside them.
    auto nombreLista = [&](int n) {
        if (n == 3)
            return ItemCheck[4]->text();
        if (n == 5)
            return ItemCheck[10]->text();
        return ItemListTitulo[n]->text();
    };
    auto lista = [&](int n, int pestana) {
        // Spaces alone count as empty. Whether a list is required is read from its caption, so
        // lists 3 and 5 are asked for only while proIntervalo has them marked.
        if (requerido(ItemListTitulo[n]) && ItemList[n]->text().trimmed().isEmpty())
            marcar(ItemListBorde[n], pestana, nombreLista(n));
    };
    auto texto = [&](int n, int pestana) {
        if (requerido(ItemTitulo[n]) && ItemText[n]->text().trimmed().isEmpty())
            marcar(ItemBorde[n], pestana, ItemTitulo[n]->text());
    };
    // A picture chosen in this opening must still be there; an unchanged one
    // is not looked for.
    auto imagen = [&](const QLabel *img, bool cambiada, QFrame *borde, int pestana,
                      const QString &nombre) {
        // The path comes from the label's tag. An empty one is a removed picture and passes, and a
        // path that no longer leads to a file is marked.
        const QString ruta = img->property(ui::kTag).toString();
        if (cambiada && !ruta.isEmpty() && !QFileInfo(ruta).isFile())
            marcar(borde, pestana, nombre);
    };
    // On page 1 only list 1 and text 1 were built as required, so an empty template or an empty
    // additional line passes.
    for (int n = 1; n <= 2; ++n) {
        lista(n, 1);
        texto(n, 1);
    }
    imagen(ItemImageFirma, m_firmaCambiada, ItemImageFirmaBorde, 1, "Firma");
    // Without the right, pages 2 and 3 were not filled, so checking them would block a user who
    // can only change personal preferences.
    if (data::sesion().ZUVGLvPermisoConfiguracionAcceso) {
        for (int n = 3; n <= 5; ++n)
            lista(n, 2);
        // Checked on every computer, the main one too.
        const QString ubicacion = ItemText[3]->text().trimmed();
        // The location must be a full path to a folder that exists now. An empty field fails as
        // well, since it names no folder.
        if (QDir::isRelativePath(ubicacion) || !QFileInfo(ubicacion).isDir())
            marcar(ItemBorde[3], 3, ItemTitulo[3]->text());
        imagen(ItemImage1, ZUVOPCvInformeEncCambiado, ItemImage1Borde, 3, "Encabezado imagen");
        for (int n = 4; n <= 6; ++n)
            texto(n, 3);
        for (int n = 6; n <= 9; ++n)
            lista(n, 3);
    }
    return m_faltantes.isEmpty();
}

// Gathers page 1 from the controls without changing anything. The picture travels as path, bytes
// and flag, and the flag tells the save whether the other two matter.
PreferenciasUsuario APLwOpciones::preferencias() const
{
    PreferenciasUsuario p;
    p.mostrar = dm::componer(ItemList[1]->text(), documentosLista());
    p.exclusividad = ItemCheck[1]->isChecked();
    p.confidencialidad = ItemCheck[2]->isChecked();
    p.firma = ItemImageFirma->property(ui::kTag).toString();
    p.firmaDatos = m_firmaDatos;
    p.firmaCambiada = m_firmaCambiada;
    p.linea1 = ItemText[1]->text();
    p.linea2 = ItemText[2]->text();
    p.firmaEnPrescripciones = ItemCheck[3]->isChecked();
    return p;
}

OpcionesAplicacion APLwOpciones::opcionesAplicacion() const
{
    OpcionesAplicacion a;
    a.actualizar = ItemCheck[4]->isChecked();
    // An unticked box gives 0 whatever its list still shows, so a disabled field's text is not
    // stored. A text whose code is no number also gives 0 through toInt.
    a.actualizarCada = a.actualizar ? funListaCodigo(3, ItemList[3]->text()).toInt() : 0;
    a.infoBasica = ItemCheck[5]->isChecked();
    a.formatoEdad = ItemList[4]->text();
    a.adjuntoAbrirAgregado = ItemCheck[6]->isChecked();
    a.adjuntoModificar = ItemCheck[7]->isChecked();
    a.adjuntoEliminar = ItemCheck[8]->isChecked();
    a.mostrarContenido = ItemCheck[9]->isChecked();
    a.guardarAuto = ItemCheck[10]->isChecked();
    a.guardarAutoCada = a.guardarAuto ? funListaCodigo(5, ItemList[5]->text()).toInt() : 0;
    return a;
}

OpcionesGenerales APLwOpciones::opcionesGenerales() const
{
    OpcionesGenerales g;
    // The location and the three lines are trimmed here. The loaded copy is made by this same
    // method, so spaces added at the ends do not make a value look changed.
    g.ubicacion = ItemText[3]->text().trimmed();
    g.linea1 = ItemText[4]->text().trimmed();
    g.linea2 = ItemText[5]->text().trimmed();
    g.linea3 = ItemText[6]->text().trimmed();
    g.encabezado = ItemImage1->property(ui::kTag).toString();
    g.encabezadoDatos = m_encabezadoDatos;
    g.encabezadoCambiado = ZUVOPCvInformeEncCambiado;
    // The list's text is turned back into the stored code, with 0 when it has no numeric one. The
    // entity below has no such step and is kept as its text.
    g.tipoDocId = funListaCodigo(6, ItemList[6]->text()).toInt();
    g.estadoCivil = funListaCodigo(7, ItemList[7]->text()).toInt();
    g.genero = funListaCodigo(8, ItemList[8]->text()).toInt();
    g.entidad = ItemList[9]->text();
    g.vinculacion = ItemCheck[11]->isChecked();
    return g;
}

// Runs inside the caller's transaction, on its connection. escrita receives the row for
// aplicarUsuario to use later, and error says why when the answer is false.
bool APLwOpciones::proFormDatos_GuardarUSR(data::Conexion &c, QSqlRecord *escrita,
                                           data::ErrorBd *error)
{
    return GuardarOpciones::usuario(c, preferencias(), data::cuentaSesion(), escrita, error);
}

bool APLwOpciones::proFormDatos_GuardarAPL_ZUV(data::Conexion &c, data::ErrorBd *error)
{
    // The right is tested again at the point of writing, so this method refuses by itself even if
    // a caller did not ask.
    if (!data::sesion().ZUVGLvPermisoConfiguracionAcceso) {
        *error = {70, QString::fromUtf8("Permiso denegado"), "Clinara", QString()};
        return false;
    }
    // The general options are not tried if the application options fail. The false answer makes
    // the caller's transaction undo what was already written, the account's row included.
    return GuardarOpciones::aplicacion(c, m_aplicacionLlenada, opcionesAplicacion(), error) &&
           GuardarOpciones::generales(c, m_generalesLlenadas, opcionesGenerales(), error);
}

// Checks, prepares the picture files, stores the rows in one transaction, and then updates the
// session and confirms the files. The order matters: up to the transaction any failure can return
// with nothing stored, and the window closes as accepted only at the end.
void APLwOpciones::BotonAceptar_Click()
{
    ocultarResultados();
    // Besides the marks, one message says what is missing and where: the
    // tabs it names may not be the one on screen.
    if (!proFormDatos_Validar()) {
        ui::Mensajes::informar(this, mensajeFaltantes(), ui::IconoMensaje::Exclamacion);
        return;
    }
    // Form_Activate splits the stored list at each ';', so a title such as "A;B" would come back
    // as two parts. It is refused before anything is written.
    const QString titulo = dm::tituloNoGuardable(ItemList[1]->text(), documentosLista());
    if (!titulo.isEmpty()) {
        ui::Mensajes::informar(this,
                               QString::fromUtf8("¡Upps lo siento!, el título '") +
                                   data::Texto::recortado(titulo) +
                                   QString::fromUtf8("' contiene ';' y no se puede guardar en "
                                                     "los documentos a mostrar"),
                               ui::IconoMensaje::Exclamacion);
        return;
    }
    data::Sesion &s = data::sesion();
    // Read once, so the preparation, the transaction and the session update below all follow the
    // same answer.
    const bool configuracion = s.ZUVGLvPermisoConfiguracionAcceso;
    const PreferenciasUsuario p = preferencias();
    ui::CursorEspera espera;
    // Ends the wait cursor before the error window opens. Returning or going on is left to the
    // place that calls it.
    auto reportar = [&](const data::ErrorBd &e, const char *proceso) {
        espera.terminar();
        core::proErrorRegistrar(e, objectName(), proceso, this);
    };
    const data::ErrorBd sinCarpeta = {
        76, QString::fromUtf8("No se ha encontrado la ruta de acceso"), "Clinara", QString()};
    data::ErrorBd error;

    // The pictures are written beside their places first: a folder that takes
    // no file stops the save before anything is stored.
    ArchivoReferencia firma;
    // Stays empty when the signature was not changed or there is no folder for it, and it is
    // handed on like that to aplicarUsuario.
    QString rutaFirma;
    if (p.firmaCambiada) {
        // The user's name becomes part of the file name, as in KXD_FirmaE_Administrador.res, so it
        // is checked first for characters a file name cannot hold.
        const QString nombre = "KXD_FirmaE_" + s.ZUVGLvUsuarioNombre + ".res";
        if (!data::NombreArchivo::validar(nombre).isEmpty()) {
            espera.terminar();
            ui::Mensajes::informar(this,
                                   QString::fromUtf8("¡Upps lo siento!, el nombre del usuario no "
                                                     "se puede usar como nombre de archivo para "
                                                     "la firma"),
                                   ui::IconoMensaje::Exclamacion);
            return;
        }
        rutaFirma = data::NombreArchivo::dentroDe(s.ZUVGLvCarpetaReferencias, nombre);
        // With no folder for the file, a chosen picture cannot be stored and the save stops. A
        // removed one has nothing to write, so it goes on.
        if (rutaFirma.isEmpty() && !p.firma.isEmpty()) {
            reportar(sinCarpeta, "proFormDatos_GuardarUSR");
            return;
        }
        // For a removed signature the bytes passed are empty, as quitarImagen cleared them.
        if (!rutaFirma.isEmpty() && !firma.preparar(rutaFirma, p.firmaDatos, &error)) {
            reportar(error, "proFormDatos_GuardarUSR");
            return;
        }
    }
    OpcionesAplicacion a;
    OpcionesGenerales g;
    // Receives the folders that belong to the new location while the live session keeps the
    // current ones. They reach the session only after the rows are stored.
    data::Sesion carpetas;
    ArchivoReferencia encabezado;
    QString rutaEncabezado;
    if (configuracion) {
        a = opcionesAplicacion();
        g = opcionesGenerales();
        // Worked out from the location on screen, so a new heading picture goes to the folder of
        // that location. The signature above uses the folder the session already has.
        GuardarOpciones::carpetasNuevas(carpetas, s.ZUVGLvEquipoPrincipal, g.ubicacion);
        if (g.encabezadoCambiado) {
            if (!carpetas.ZUVGLvCarpetaReferencias.isEmpty())
                rutaEncabezado = carpetas.ZUVGLvCarpetaReferencias + "ZUV_infimgtop.res";
            // The same rule as for the signature: without a folder a chosen picture stops the
            // save, while a removal carries on.
            if (rutaEncabezado.isEmpty() && !g.encabezado.isEmpty()) {
                reportar(sinCarpeta, "proFormDatos_GuardarAPL_ZUV");
                return;
            }
            if (!rutaEncabezado.isEmpty() &&
                !encabezado.preparar(rutaEncabezado, g.encabezadoDatos, &error)) {
                reportar(error, "proFormDatos_GuardarAPL_ZUV");
                return;
            }
        }
    }

    // The account's row and both option rows are stored together or not at all.
    const char *proceso = "proFormDatos_GuardarUSR";
    QSqlRecord escrita;
    // Answering false from the function makes the whole transaction fail. A user without the
    // configuration right stores the account's row alone and still ends in success.
    const bool guardado = data::Bd::transaccion(
        s.ZUVGLvConexionDatos,
        [&](data::Conexion &c) {
            if (!proFormDatos_GuardarUSR(c, &escrita, &error))
                return false;
            if (!configuracion)
                return true;
            // Changed just before the second step, so that after a failure it names the step that
            // failed, both for the report and for the test on the lost account.
            proceso = "proFormDatos_GuardarAPL_ZUV";
            return proFormDatos_GuardarAPL_ZUV(c, &error);
        },
        &error);
    if (!guardado) {
        // Drops both prepared files, so the pictures in use stay as they were when the rows could
        // not be stored.
        firma.cancelar();
        encabezado.cancelar();
        // The account was deleted or renamed elsewhere meanwhile, another
        // perhaps given its name: nothing was stored, the window closes and
        // the session ends.
        if (error.numero == data::Errores::kSinRegistroActual &&
            qstrcmp(proceso, "proFormDatos_GuardarUSR") == 0) {
            // Only the account step leads here. The same error number coming from the option rows
            // means that one of those is absent, and it is reported like any other error.
            espera.terminar();
            core::terminarSesionCuentaAusente(this);
            reject();
            return;
        }
        reportar(error, proceso);
        return;
    }

    // The session changes only now, with the rows already stored, so a failed save leaves the
    // running program with its earlier options.
    GuardarOpciones::aplicarUsuario(s, p, rutaFirma, escrita);
    if (configuracion) {
        GuardarOpciones::aplicarAplicacion(s, a);
        GuardarOpciones::aplicarGenerales(s, g, carpetas, rutaEncabezado);
    }
    // The files take their final place last. A failure here is reported but undoes nothing, since
    // the rows are stored, and the other picture is still confirmed.
    if (!firma.confirmar(&error))
        reportar(error, "proFormDatos_GuardarUSR");
    if (!encabezado.confirmar(&error))
        reportar(error, "proFormDatos_GuardarAPL_ZUV");
    // Reached with the cursor already ended if a confirmation failed, or still waiting if all went
    // well; in both cases it is off before the window closes.
    espera.terminar();
    accept();
}

} // namespace admin
