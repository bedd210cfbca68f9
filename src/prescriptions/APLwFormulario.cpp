/*
 * Builds the prescription design window in code: two tab pages of fields, four drop-downs, two
 * sheet previews, the action buttons with their pop-up, and one floating result list. The
 * constructor sets up the frame, then runs construir(), conectar() and Form_Load() in that order,
 * since loading writes into widgets that must already exist. Small helpers make the labels,
 * buttons and fields, and each widget is given a Qt parent that deletes it. Places and sizes are
 * in twips. Qt puts a later sibling above an earlier one, so the order of creation is also the
 * order of stacking.
 */
#include "prescriptions/APLwFormulario.h"

#include "core/Lanzador.h"
#include "prescriptions/FormaBorde.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/EtiquetaIdentidad.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/ListaFlotante.h"
#include "ui/Propiedades.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTreeWidget>

namespace prescriptions
{

namespace
{

constexpr ui::ColorVB kFondoVentana = ui::paleta::kBlancoHumo;
constexpr ui::ColorVB kTextoVentana = ui::paleta::kGrisCarbon;
constexpr ui::ColorVB kBlanco = ui::paleta::kBlanco;
constexpr ui::ColorVB kRequerido = ui::paleta::kAzulRequerido;
constexpr ui::ColorVB kGris = ui::paleta::kGris;
constexpr ui::ColorVB kCeleste = ui::paleta::kCeleste;
constexpr ui::ColorVB kFondoPie = ui::paleta::kGrisFondo;

// One hint for each line of the computer-printed sheet, counted from 0 while the controls count
// from 1: hint 0 goes to ItemText[1]. The same text is the field's placeholder and tag, and the
// tooltip of the matching preview line.
const char *const kPistas[] = {"Nombre del médico", "Título, especialidad y otros",
                               "Institución o formación académica", "Dirección y teléfonos",
                               "Corrreo, Horario u otros"};

// The space at the end matters: construirVistas() repeats this text three times, and the space
// keeps the sentences apart. The last one is trimmed off there.
const char *const kTextoMuestra =
    "Aquí se ubicará la prescripción médica. Éste ejemplo, es de un texto contínuo. ";

struct CampoPosicion {
    const char *titulo;
    const char *texto;
};

// Entry k describes field 6 + k, so entry 5, "Prescripción (Arriba)", is ItemText[11]. Form_Load()
// and proFormDatos_Guardar() go through the stored positions in this same order; moving an entry
// here alone would put a caption over another field's value.
const CampoPosicion kPosiciones[] = {
    {"Fecha (Izquierda)", "1,0"},        {"Fecha (Arriba)", "1,0"},
    {"Nombre (Izquierda)", "1,0"},       {"Nombre (Arriba)", "2,0"},
    {"Prescripción (Izquierda)", "1,0"}, {"Prescripción (Arriba)", "3,0"},
    {"Prescripción (Ancho)", "10,0"},    {"Prescripción (Largo)", "10,0"},
};

// Gives a control its array-style object name: arreglo("ItemText", 6) is "ItemText(6)".
QString arreglo(const char *nombre, int indice)
{
    return QString("%1(%2)").arg(QString::fromUtf8(nombre)).arg(indice);
}

// The font is set before adjustSize(), so the label is measured with the font it is shown in.
// Callers that need wrapped text or a fixed box set the geometry again afterwards.
QLabel *rotulo(QWidget *padre, const QString &nombre, const QString &texto, int izquierda,
               int arriba, const QFont &fuente, ui::ColorVB color = kTextoVentana)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setFont(fuente);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, ui::vbColor(color));
    l->setPalette(p);
    l->adjustSize();
    ui::Twips::mover(l, izquierda, arriba);
    return l;
}

ui::BotonPlano *botonPlano(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *b = new ui::BotonPlano(texto, padre);
    b->setObjectName(nombre);
    ui::Iconos::manoEn(b);
    return b;
}

// A picture button of the drop-downs and spinners: white, its picture
// changing under the mouse, and no focus of its own, so that pressing it
// leaves the field that has the focus (and its check) alone.
ui::BotonPlano *botonImagen(QWidget *padre, const QString &nombre, const QString &clave)
{
    ui::BotonPlano *b = botonPlano(padre, nombre, QString());
    b->setColores(ui::vbColor(kBlanco), ui::vbColor(kBlanco), ui::vbColor(kTextoVentana),
                  ui::vbColor(kTextoVentana));
    b->setImagen(ui::Iconos::imagen("ico16x16", clave));
    // The picture for the mouse-over state is found by name: "icoMax" needs an "icoMaxFocus"
    // beside it in the same set, so a new picture key has to come as a pair.
    b->setImagenEncima(ui::Iconos::imagen("ico16x16", clave + "Focus"));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The field has no frame of its own; its callers lay a FormaBorde around it, and that border is
// what validation colours. `largo` caps what can be typed.
QLineEdit *campo(QWidget *padre, const QString &nombre, int largo)
{
    auto *t = new QLineEdit(padre);
    t->setObjectName(nombre);
    t->setFrame(false);
    t->setMaxLength(largo);
    return t;
}

} // namespace

APLwFormulario::APLwFormulario(QWidget *padre)
    : VentanaSecundaria(padre, ui::BarraTitulo::Estilo::Programa)
{
    setObjectName("APLwFormulario");
    setTitulo("Formulario médico");
    setDescartarApostrofo(true);
    setMantenerMarco(true);
    setFont(ui::fuente("Open Sans Light", 9.75));
    ui::colorear(this, kFondoVentana);
    botonCerrar()->setToolTip("Ctrl + Q");
    botonCerrar()->setColores(ui::vbColor(ui::paleta::kGrisHumo),
                              ui::vbColor(ui::paleta::kRojoCierre),
                              ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
    botonCerrar()->setImagen(ui::Iconos::imagen("ico24x24", "icoFormClose"));
    setTamanoTwips(15495, 10755);
    // The window fills itself: nothing to warn about, and each sheet laid out
    // once when it is filled.
    const QScopedValueRollback<bool> cargando(m_cargando, true);
    // Declared after `cargando`, so it is destroyed first: the sheets are laid out while
    // m_cargando is still true. Swapping the two declarations would lay them out with warnings
    // allowed again.
    const RetenerMuestras retenidas(*this);
    construir();
    conectar();
    Form_Load();
}

APLwFormulario::~APLwFormulario() = default;

void APLwFormulario::registrar()
{
    // Hands over a factory and not a window: a window is built, and its design read from the
    // store, only when the factory is called.
    core::instalarVentana(core::VentanaFormulario,
                          [](QWidget *padre) { return new APLwFormulario(padre); });
}

// The tab pages come first because the lines, the positions and the fourth drop-down are their
// children. The print pop-up and the result list come after the previews, so that they open above
// them: the pop-up starts at 12915 across, while the previews reach 7530 + 6045 = 13575.
void APLwFormulario::construir()
{
    construirPestanas();
    construirLineas();
    construirPosiciones();
    construirVistas();
    construirListas();
    construirBotones();
    construirResultados();

    rotulo(this, "Label4", "Configuración adicional", 390, 8400,
           ui::fuente("Open Sans Semibold", 9.75));
    ItemCheck1 = new QCheckBox("&Agregar \"No. identificación\" al lado del nombre", this);
    ItemCheck1->setObjectName("ItemCheck1");
    ItemCheck1->adjustSize();
    ui::Twips::mover(ItemCheck1, 420, 8910);
    ui::Iconos::manoEn(ItemCheck1);
    // The constructor still holds the samples here, so this only marks both sheets stale. They are
    // laid out when the hold ends, after the stored design has been loaded.
    colocarMuestras();
}

void APLwFormulario::construirPestanas()
{
    const char *const titulos[] = {"Por computador", "En litografía"};
    for (int i = 1; i <= 2; ++i) {
        TabBoton[i] = botonPlano(this, arreglo("TabBoton", i), QString::fromUtf8(titulos[i - 1]));
        TabBoton[i]->setFont(ui::fuente("Open Sans Semibold", 9.75));
        ui::Twips::colocar(TabBoton[i], i == 1 ? 390 : 2700, 1050, 2265, 555);
        TabContenido[i] = new QFrame(this);
        TabContenido[i]->setObjectName(arreglo("TabContenido", i));
        ui::colorear(TabContenido[i], kBlanco);
        // Both pages take the same rectangle and start hidden. Which one is not hidden later
        // decides what is validated and stored, so the two must not be shown together.
        ui::Twips::colocar(TabContenido[i], 390, 1560, 5205, 6675);
        TabContenido[i]->hide();
    }
}

void APLwFormulario::construirLineas()
{
    QFrame *c = TabContenido[1];
    const int arribas[] = {720, 1770, 2820, 3870, 4920};
    for (int i = 1; i <= 5; ++i) {
        const int arriba = arribas[i - 1];
        ItemTitulo[i] = rotulo(c, arreglo("ItemTitulo", i), QString("Línea &%1").arg(i), 540,
                               arriba - 390, font(), i == 1 ? kRequerido : kGris);
        ui::marcarRequerido(ItemTitulo[i], i == 1);
        // The border is made before its field so that the field lies above it and gets the mouse
        // clicks.
        ItemBorde[i] = new FormaBorde(c);
        ItemBorde[i]->setObjectName(arreglo("ItemBorde", i));
        ui::Twips::colocar(ItemBorde[i], 525, arriba - 90, 4125, 495);
        ItemText[i] = campo(c, arreglo("ItemText", i), 50);
        ItemText[i]->setProperty(ui::kTag, QString::fromUtf8(kPistas[i - 1]));
        ItemText[i]->setPlaceholderText(QString::fromUtf8(kPistas[i - 1]));
        ui::Twips::colocar(ItemText[i], 600, arriba, 3975, 315);
        // The buddy makes the caption's mnemonic work: Alt+1 on "Línea &1" moves the focus to this
        // field.
        ItemTitulo[i]->setBuddy(ItemText[i]);
    }
    auto *nota = rotulo(c, "Label2",
                        "INFO: la impresión es en papel media carta SIN diseño litográfico y debe "
                        "ser ubicada vertical- mente en la impresora.",
                        540, 5640, ui::fuente("Open Sans Light", 8.25), kGris);
    // rotulo() sized the note as one long line; wrapping is turned on first and then the box is
    // fixed, so the text folds inside 4125 twips.
    nota->setWordWrap(true);
    ui::Twips::colocar(nota, 540, 5640, 4125, 735);
}

void APLwFormulario::construirPosiciones()
{
    QFrame *c = TabContenido[2];
    for (int k = 0; k < 8; ++k) {
        // Fields 6 to 13 continue the numbering of the five lines on the other tab, so one array
        // serves both pages.
        const int i = 6 + k;
        const int izquierda = k % 2 ? 2760 : 480;
        // Two columns, filled row by row: even k on the left, odd k on the right, and k / 2 is the
        // row. For k = 5, field 11 stands at 2760 across and 1770 + 2 * 1050 = 3870 down.
        const int arriba = 1770 + (k / 2) * 1050;
        ItemTitulo[i] =
            rotulo(c, arreglo("ItemTitulo", i), QString::fromUtf8(kPosiciones[k].titulo), izquierda,
                   arriba - 390, font(), kRequerido);
        ui::marcarRequerido(ItemTitulo[i], true);
        ItemBorde[i] = new FormaBorde(c);
        ItemBorde[i]->setObjectName(arreglo("ItemBorde", i));
        ui::Twips::colocar(ItemBorde[i], izquierda, arriba - 90, 1200, 495);
        ItemText[i] = campo(c, arreglo("ItemText", i), Posicion::kLargo);
        ItemText[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::Twips::colocar(ItemText[i], izquierda + 60, arriba, 615, 315);
        ItemTitulo[i]->setBuddy(ItemText[i]);
        ItemIncrementUP[i] = botonImagen(c, arreglo("ItemIncrementUP", i), "icoMax");
        // The two spinner halves share the inside of the border. With the field at `arriba`, the
        // upper one ends at +150 and the lower one runs from +165 to +390, inside a border that
        // ends at +405.
        ui::Twips::colocar(ItemIncrementUP[i], izquierda + 735, arriba - 75, 420, 225);
        // Down spinners are numbered ten above their field, 16 to 23, so field 11 has spinner 21.
        // A handler that gets this index must take 10 off to reach the field.
        ItemIncrementDW[i + 10] = botonImagen(c, arreglo("ItemIncrementDW", i + 10), "icoMin");
        ui::Twips::colocar(ItemIncrementDW[i + 10], izquierda + 735, arriba + 165, 420, 225);
    }
    auto *nota = rotulo(c, "Label3",
                        "INFO: la impresión es en papel media carta CON diseño litográfico y puede "
                        "ser ubicada según la orientación escogida en la impresora.",
                        480, 5640, ui::fuente("Open Sans Light", 8.25), kGris);
    nota->setWordWrap(true);
    ui::Twips::colocar(nota, 480, 5640, 4245, 735);
}

void APLwFormulario::construirListas()
{
    // One drop-down: the widget that holds it, its caption, its border as left, top, width and
    // height, and the width left for the text. All other places are worked out from the border.
    struct Lista {
        QWidget *padre;
        const char *titulo;
        int borde[4];
        int anchoTexto;
    };
    const Lista listas[] = {
        {this, "&Fuente", {6060, 990, 2955, 555}, 2175},
        {this, "&Tamaño", {9120, 990, 2325, 555}, 435},
        {this, "&Formato para la fecha", {11550, 990, 3555, 555}, 2775},
        {TabContenido[2], "&Orientación papel", {480, 570, 1935, 555}, 1335},
    };
    for (int i = 1; i <= 4; ++i) {
        const Lista &l = listas[i - 1];
        const int *b = l.borde;
        ItemListTitulo[i] =
            rotulo(l.padre, arreglo("ItemListTitulo", i), QString::fromUtf8(l.titulo), b[0],
                   b[1] - 330, font(), i >= 3 ? kRequerido : kGris);
        ui::marcarRequerido(ItemListTitulo[i], i >= 3);
        // Only the orientation caption is ever seen. It is a child of the second tab page, so
        // being visible here means that it appears together with that page.
        ItemListTitulo[i]->setVisible(i == 4);
        ItemListBorde[i] = new FormaBorde(l.padre);
        ItemListBorde[i]->setObjectName(arreglo("ItemListBorde", i));
        ui::Twips::colocar(ItemListBorde[i], b[0], b[1], b[2], b[3]);
        ItemList[i] = campo(l.padre, arreglo("ItemList", i), i == 3 ? 50 : 32767);
        // Only the date format can be typed, up to 50 characters. The other three fields are
        // read-only and change through their list or buttons, so they cannot hold free text.
        ItemList[i]->setReadOnly(i != 3);
        ui::Twips::colocar(ItemList[i], b[0] + 120, b[1] + 120, l.anchoTexto, 315);
        ItemListTitulo[i]->setBuddy(ItemList[i]);
        ItemListBoton[i] = botonImagen(l.padre, arreglo("ItemListBoton", i), "icoDown");
        ItemListBoton[i]->setToolTip("F4");
        // The button keeps 60 twips from the right, top and bottom of the border. For the font
        // list it runs from 6060 + 2955 - 450 = 8565 to 8955, clear of the text, which ends at
        // 8355.
        ui::Twips::colocar(ItemListBoton[i], b[0] + b[2] - 450, b[1] + 60, 390, b[3] - 120);
    }
    for (int i = 1; i <= 2; ++i) {
        ItemListBoton2[i] =
            botonImagen(this, arreglo("ItemListBoton2", i), i == 1 ? "icoMax" : "icoMin");
        // The step buttons of the size list fill the gap between its text, which ends at 9675, and
        // its drop-down button, which starts at 10995. That is why this list has the narrowest
        // text.
        ui::Twips::colocar(ItemListBoton2[i], i == 1 ? 9735 : 10155, 1050, 390, 435);
    }
}

void APLwFormulario::construirVistas()
{
    for (int i = 1; i <= 2; ++i) {
        auto *v = new QFrame(this);
        VistaPreviaFormulario[i] = v;
        v->setObjectName(arreglo("VistaPreviaFormulario", i));
        ui::colorear(v, kBlanco);
        ui::Twips::colocar(v, 7530, 1860, 6045, 7575);
        Formulario_Fondo[i] = new FormaBorde(v, kFondoPie);
        Formulario_Fondo[i]->setObjectName(arreglo("Formulario_Fondo", i));
        // The backdrop copies the sheet's rectangle, so the sheet must have its size by now. As
        // the first child it stays beneath all the labels added later.
        Formulario_Fondo[i]->setGeometry(v->rect());
    }
    // Heading, footer, rules and captions belong to the computer-printed sheet alone. On a
    // pre-printed form they are already on the paper, so the second preview gets only the date,
    // the patient and the prescription.
    QFrame *v = VistaPreviaFormulario[1];
    const int arribas[] = {150, 690, 960, 6960, 7230};
    for (int i = 1; i <= 5; ++i) {
        auto *l = new ui::EtiquetaIdentidad(QString(), v);
        Formulario_Linea[i] = l;
        l->setObjectName(arreglo("Formulario_Linea", i));
        l->setAlignment(Qt::AlignCenter);
        l->setToolTip(QString::fromUtf8(kPistas[i - 1]));
        ui::Twips::colocar(l, 150, arribas[i - 1], i >= 4 ? 5730 : 5700, i == 1 ? 510 : 240);
    }
    // The starting fonts of a new design. Form_Load() falls back on the same sizes, 20 and 11,
    // when a stored size cannot be read, so the two places should change together.
    aplicarFuente(Formulario_Linea[1], "Open Sans Extrabold", 20);
    for (int i = 2; i <= 5; ++i)
        aplicarFuente(Formulario_Linea[i], "Open Sans Semibold", 11);

    auto *separador = new QFrame(v);
    separador->setObjectName("Line3");
    ui::colorear(separador, kFondoPie);
    ui::Twips::colocar(separador, 315, 6900, 5430, 15);
    // Writing rules under the date and the patient, each 270 twips below the top of its sample
    // text (1410 and 1830).
    for (int arriba : {1680, 2100}) {
        auto *subrayado = new QFrame(v);
        ui::colorear(subrayado, kFondoPie);
        ui::Twips::colocar(subrayado, 1260, arriba, 4485, 15);
    }

    const QFont titulos = ui::fuente("Open Sans Semibold", 9.75);
    Formulario_Titulo1 = rotulo(v, "Formulario_Titulo1", "Fecha :", 525, 1410, titulos);
    Formulario_Titulo2 = rotulo(v, "Formulario_Titulo2", "Paciente :", 255, 1830, titulos);
    Formulario_Titulo3 =
        rotulo(v, "Formulario_Titulo3", "R/.", 270, 2280, ui::fuente("Open Sans Semibold", 12));
    // Right-aligned: both end where the captions begin.
    for (QLabel *t : {Formulario_Titulo1, Formulario_Titulo2})
        t->move(ui::Twips::aPixeles(1230) - t->width(), t->y());

    const QString muestra = QString::fromUtf8(kTextoMuestra).repeated(3).trimmed();
    for (int i = 1; i <= 2; ++i) {
        QWidget *padre = VistaPreviaFormulario[i];
        Formulario_TextoF[i] = new ui::EtiquetaIdentidad("Fecha de la prescripción", padre);
        Formulario_TextoF[i]->setObjectName(arreglo("Formulario_TextoF", i));
        Formulario_TextoP[i] = new ui::EtiquetaIdentidad("Nombre del paciente", padre);
        Formulario_TextoP[i]->setObjectName(arreglo("Formulario_TextoP", i));
        Formulario_TextoPresc[i] = new QLabel(muestra, padre);
        Formulario_TextoPresc[i]->setObjectName(arreglo("Formulario_TextoPresc", i));
        Formulario_TextoPresc[i]->setWordWrap(true);
        Formulario_TextoPresc[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        for (QLabel *l : QVector<QLabel *>{Formulario_TextoF[i], Formulario_TextoP[i],
                                           Formulario_TextoPresc[i]})
            aplicarFuente(l, "Open Sans", 11);
    }
    ui::Twips::mover(Formulario_TextoF[1], 1290, 1410);
    ui::Twips::mover(Formulario_TextoP[1], 1290, 1830);
    ui::Twips::colocar(Formulario_TextoPresc[1], 720, 2340, 4965, 4425);
    ui::Twips::mover(Formulario_TextoF[2], 435, 360);
    ui::Twips::mover(Formulario_TextoP[2], 435, 720);
    ui::Twips::colocar(Formulario_TextoPresc[2], 428, 1080, 4280, 3600);
    for (int i = 1; i <= 2; ++i)
        for (ui::EtiquetaIdentidad *l : {Formulario_TextoF[i], Formulario_TextoP[i]})
            l->setAlturaEntera(true);

    for (QLabel *l : etiquetasSeleccionables()) {
        // The Window colour set below is not painted while auto-fill is off. It is prepared here
        // so that turning the fill on is enough to highlight a label. The two footer lines get
        // their own shade.
        l->setAutoFillBackground(false);
        QPalette p = l->palette();
        const bool pie = l == Formulario_Linea[4] || l == Formulario_Linea[5];
        p.setColor(QPalette::Window, ui::vbColor(pie ? kFondoPie : kFondoVentana));
        p.setColor(QPalette::WindowText, ui::vbColor(kTextoVentana));
        l->setPalette(p);
        ui::Iconos::manoEn(l);
    }
    // Neither sheet is shown yet; Form_Load() decides which one is, from the stored kind of form
    // or the default for a new design.
    for (int i = 1; i <= 2; ++i)
        VistaPreviaFormulario[i]->hide();
}

void APLwFormulario::construirBotones()
{
    BotonGuardar = botonPlano(this, "BotonGuardar", "Guardar y cerrar");
    BotonGuardar->setColores(ui::vbColor(ui::paleta::kVerdeGuardar),
                             ui::vbColor(ui::paleta::kVerdeGuardar),
                             ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
    ui::Twips::colocar(BotonGuardar, 360, 9810, 5205, 600);
    BotonAplicar = botonPlano(this, "BotonAplicar", "Aplicar");
    ui::Twips::colocar(BotonAplicar, 10590, 9810, 2190, 600);
    BotonImprimir = botonPlano(this, "BotonImprimir", "Imprimir");
    ui::Twips::colocar(BotonImprimir, 12915, 9810, 2190, 600);
    for (ui::BotonPlano *b : {BotonAplicar, BotonImprimir})
        b->setColores(ui::vbColor(kCeleste), ui::vbColor(kCeleste),
                      ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
    for (ui::BotonPlano *b : {BotonGuardar, BotonAplicar, BotonImprimir})
        b->setFont(ui::fuente("Open Sans Semibold", 9.75));

    BotonImprimirOpciones = new QFrame(this);
    BotonImprimirOpciones->setObjectName("BotonImprimirOpciones");
    ui::colorear(BotonImprimirOpciones, kCeleste, kBlanco);
    // The pop-up shares the left edge and width of "Imprimir" and ends at 6690 + 3120 = 9810,
    // exactly where that button starts, so it seems to grow out of it.
    ui::Twips::colocar(BotonImprimirOpciones, 12915, 6690, 2190, 3120);
    rotulo(BotonImprimirOpciones, "BotonImprimirOpcionesTXT", "Alinear hoja al:", 120, 90, font(),
           kBlanco);
    const char *const alineaciones[] = {"Centro", "Lado"};
    for (int i = 1; i <= 2; ++i) {
        BotonImprimirOpcionesOPT[i] =
            botonPlano(BotonImprimirOpciones, arreglo("BotonImprimirOpcionesOPT", i),
                       QString::fromUtf8(alineaciones[i - 1]));
        ui::Twips::colocar(BotonImprimirOpcionesOPT[i], i == 1 ? 120 : 1110, 450, 960, 420);
    }
    auto *separador = new QFrame(BotonImprimirOpciones);
    ui::colorear(separador, kBlanco);
    ui::Twips::colocar(separador, 120, 1065, 1950, 15);
    // The order is the meaning: the click handler gets only the index, 1 for the screen, 2 for
    // choosing a printer and 3 for the current printer.
    const char *const acciones[] = {"Ver en pantalla", "Escoger impresora",
                                    "Imprimir en la impresora actual"};
    for (int i = 1; i <= 3; ++i) {
        ui::BotonPlano *b =
            botonPlano(BotonImprimirOpciones, arreglo("BotonImprimirOpcionesBTN", i),
                       QString::fromUtf8(acciones[i - 1]));
        BotonImprimirOpcionesBTN[i] = b;
        b->setColores(ui::vbColor(kBlanco), ui::vbColor(kCeleste), ui::vbColor(kCeleste),
                      ui::vbColor(ui::paleta::kBlanco));
        // The whole width of the pop-up: the longest caption needs it.
        b->setFont(ui::fuente("Open Sans Light", 7.5));
        // The rows start at 1200, 1830 and 2460. The last ends at 3030, within the pop-up's 3120;
        // a fourth would need a taller pop-up and a higher top.
        ui::Twips::colocar(b, 0, 1200 + (i - 1) * 630, 2190, 570);
    }
    BotonImprimirOpciones->hide();
}

void APLwFormulario::construirResultados()
{
    // One list serves all four drop-downs. It is a child of the window even when used for the
    // orientation, because a child of the tab page would be cut off at the page's edge. It gets no
    // place here, as that depends on the drop-down that opens it.
    ItemListResultados = new QFrame(this);
    ItemListResultados->setObjectName("ItemListResultados");
    ui::colorear(ItemListResultados, kBlanco);
    ItemListResultadosLista = ui::ListaFlotante::construir(ItemListResultados);
    ui::Iconos::listaIconosPequenos(ItemListResultadosLista, "ico24x1");
    ItemListResultadosBorde = new FormaBorde(ItemListResultados);
    ItemListResultadosBorde->setObjectName("ItemListResultadosBorde");
    ItemListResultados->hide();
}

} // namespace prescriptions
