// The record-entry window's pop-ups (Add, print, options), the drop-down
// boxes with their shared list, the image selection mark, the elapsed time
// and the image editor.
#include "editor/APLwDocumentos.h"

#include "data/Sesion.h"
#include "documents/ContenidoEntrada.h"
#include "documents/HojaPrescripcion.h"
#include "documents/PanelImagenes.h"
#include "documents/PanelPrescripciones.h"
#include "editor/DistribucionEditor.h"
#include "editor/OpcionEditor.h"
#include "images/EditorImagen.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Propiedades.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

namespace editor
{

using namespace documents;

namespace
{

constexpr ui::ColorVB kFondoMenu = ui::paleta::kGrisHumo;
constexpr ui::ColorVB kFondoMenuEncima = ui::paleta::kGrisGrafito;
constexpr ui::ColorVB kFondoMenuImprimir = ui::paleta::kBlancoHumo;
constexpr ui::ColorVB kAspectoCerrado = ui::paleta::kCasiBlanco;
constexpr ui::ColorVB kListaEnfocada = ui::paleta::kGrisAzulado;
constexpr ui::ColorVB kListaReposo = ui::paleta::kGrisBorde;
// The last choice starts at 3045 and is 600 high, so it ends at 3645, and a 15 margin gives 3660.
// The sub-panels keep 15 free above and below, hence 3630. Adding a choice means changing both
// heights.
constexpr int kAltoMenuAgregar = 3660;
constexpr int kAltoSubpanel = 3630;

// These three names are the values ZUVDOCvMenuVisible takes while a pop-up is open; an empty
// string means none is. proMenu_Cerrar compares against them to know which one to hide.
const QString kMenuAgregar = QStringLiteral("MenuAgregar");
const QString kMenuImprimir = QStringLiteral("MenuImprimir");
const QString kMenuOpciones = QStringLiteral("MenuOpciones");
const QString kPausado = QStringLiteral("PAUSADO");
const QString kHorasMinutos = QStringLiteral("Horas:Minutos");

// The empty first entry lets the user blank the classification from the list. The entries are
// later joined into one string with the pilcrow sign (0x00B6), so none of them may contain that
// character.
const QStringList kClasificaciones = {QString(),
                                      "Nueva",
                                      "Revisión",
                                      "Control",
                                      "Procedimiento",
                                      "Cirugía",
                                      "Consulta de nuevo",
                                      "Urgencia",
                                      "Atención domicilio",
                                      "Atención telefónica",
                                      "Atención prioritaria",
                                      "Revisión exámenes",
                                      "Nota operatoria",
                                      "Cita no programada"};

// The pop-ups made here are plain child frames of the window, not top-level ones. They do not
// close by themselves on an outside click, they need raise() to come above their siblings, and the
// caller has to hide them after building.
QFrame *marcoMenu(QWidget *padre, const QString &nombre, ui::ColorVB color)
{
    auto *f = new QFrame(padre);
    f->setObjectName(nombre);
    ui::fondo(f, color);
    return f;
}

QLabel *encabezado(QWidget *padre, const QString &texto, int izquierda, int arriba, int ancho)
{
    auto *l = new QLabel(texto, padre);
    l->setFont(ui::fuente("Open Sans Semibold", 9));
    ui::Twips::colocar(l, izquierda, arriba, ancho, 300);
    return l;
}

// The open and the closed look of a toolbar button with a pop-up.
void aspectoMenu(ui::BotonPlano *b, bool abierto)
{
    // Background and text are each passed twice, so the button keeps the same look under the
    // mouse. The dark menu colour is the background while open and the text colour while closed.
    const QColor fondo = ui::vbColor(abierto ? kFondoMenu : kAspectoCerrado);
    const QColor texto = ui::vbColor(abierto ? ui::paleta::kBlanco : kFondoMenu);
    b->setColores(fondo, fondo, texto, texto);
}

} // namespace

// Builds the three pop-ups once and leaves them hidden. The toolbar buttons must already exist,
// because they are coloured and connected here. It has to run before construirListas, which places
// its second box inside BotonImprimirMenu, and before prepararControles, which sets the states of
// the options.
void APLwDocumentos::construirMenus()
{
    aspectoMenu(BotonAgregar, false);
    aspectoMenu(BotonOpciones, false);

    // The Add pop-up: the choice column and the sub-panels to its right.
    BotonAgregarMenu = marcoMenu(this, "BotonAgregarMenu", kFondoMenu);
    const char *const choices[] = {"Documento disponible...", "Plantilla a documento actual...",
                                   "Prescripción vacia",      "Prescripción desde plantillas...",
                                   "Imagen desde archivo...", "Imagen desde plantillas..."};
    // The choices form three pairs: inside a pair the next row starts right at the end of the
    // previous one (15 + 600 = 615), and between pairs there are 15 twips more (615 + 600 + 15 =
    // 1230).
    const int arribas[] = {15, 615, 1230, 1830, 2445, 3045};
    // The control arrays are numbered from 1 while the caption tables start at 0, hence the i - 1
    // lookups throughout. The same number is captured by value for the click handler, since the
    // loop variable is gone by the time a click arrives.
    for (int i = 1; i <= 6; ++i) {
        auto *b = new ui::BotonPlano(QString::fromUtf8(choices[i - 1]), BotonAgregarMenu);
        b->setObjectName(ui::nombreArreglo("BotonAgregarMenuBTN", i));
        b->setFont(ui::fuente("Open Sans", 9.75));
        b->setColores(ui::vbColor(kFondoMenu), ui::vbColor(kFondoMenuEncima),
                      ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
        b->setAlineacion(Qt::AlignLeft, ui::Twips::aPixeles(240));
        ui::Twips::colocar(b, 15, arribas[i - 1], 3675, 600);
        ui::Iconos::manoEn(b);
        BotonAgregarMenuBTN[i] = b;
        connect(b, &QAbstractButton::clicked, this, [this, i] { BotonAgregarMenuBTN_Click(i); });
    }
    // No further document can be added to an entry.
    BotonAgregarMenuBTN[1]->setEnabled(false);
    // Each row holds the address of a member pointer, so one loop can create the frame and store
    // it in its member.
    const struct {
        QFrame **marco;
        const char *nombre;
        int ancho;
    } subpaneles[] = {{&BotonAgregarMenuDPlaFRM, "BotonAgregarMenuDPlaFRM", 4050},
                      {&BotonAgregarMenuPresFRM, "BotonAgregarMenuPresFRM", 7980},
                      {&BotonAgregarMenuPre2FRM, "BotonAgregarMenuPre2FRM", 7980},
                      {&BotonAgregarMenuImagFRM, "BotonAgregarMenuImagFRM", 7980}};
    for (const auto &s : subpaneles) {
        *s.marco = marcoMenu(BotonAgregarMenu, s.nombre, kFondoMenuEncima);
        // The sub-panels start at 3690, exactly where the menu's own width ends. As children they
        // are clipped by it, so showing one is not enough: the menu must also be widened by the
        // sub-panel's width to make it visible.
        ui::Twips::colocar(*s.marco, 3690, 15, s.ancho, kAltoSubpanel);
        (*s.marco)->hide();
    }
    construirPlantillas();
    BotonAgregarMenuPresBuscarBTN = new ui::BotonPlano(BotonAgregarMenuPresFRM);
    BotonAgregarMenuPresBuscarBTN->setObjectName("BotonAgregarMenuPresBuscarBTN");
    BotonAgregarMenuPresBuscarBTN->setColores(
        ui::vbColor(kFondoMenuEncima), ui::vbColor(kFondoMenu), ui::vbColor(ui::paleta::kBlanco),
        ui::vbColor(ui::paleta::kBlanco));
    const char *const formas[] = {"Agregar una prescripción nueva", "Agregar cada una por separado",
                                  "Insertar en la prescripción actual"};
    for (int i = 1; i <= 3; ++i)
        BotonAgregarMenuPre2OPT[i] = new OpcionEditor(
            BotonAgregarMenuPre2FRM, ui::nombreArreglo("BotonAgregarMenuPre2OPT", i),
            QString::fromUtf8(formas[i - 1]), 4200, 1560 + (i - 1) * 420, 3600,
            ui::vbColor(ui::paleta::kBlanco));
    BotonAgregarMenuPre2CHK =
        new OpcionEditor(BotonAgregarMenuPre2FRM, "BotonAgregarMenuPre2CHK", "Numerar", 4200, 780,
                         3600, ui::vbColor(ui::paleta::kBlanco));
    construirPrescripciones();
    ui::Twips::colocar(BotonAgregarMenu, 0, 0, 3690, kAltoMenuAgregar);
    BotonAgregarMenu->hide();

    // The print pop-up.
    BotonImprimirMenu = marcoMenu(this, "BotonImprimirMenu", kFondoMenuImprimir);
    const QColor texto = ui::vbColor(ui::paleta::kGrisCarbon);
    // The width is what remains after the left offset, so options at both indents end at the same
    // place: 3960 - 240 - 540 = 3180 from 240, and 3960 - 600 - 540 = 2820 from 600, both reaching
    // 3420.
    auto opcion = [&](const char *arreglo, int i, const char *caption, int izquierda, int arriba) {
        return new OpcionEditor(BotonImprimirMenu, ui::nombreArreglo(arreglo, i),
                                QString::fromUtf8(caption), izquierda, arriba,
                                3960 - izquierda - 420 - 120, texto);
    };
    const char *const donde[] = {"Ver en pantalla", "Escoger impresora",
                                 "Imprimir impresora actual"};
    for (int i = 1; i <= 3; ++i)
        BotonImprimirMenuOPTdonde[i] =
            opcion("BotonImprimirMenuOPTdonde", i, donde[i - 1], 240, 240 + (i - 1) * 420);
    const char *const contenido[] = {"Contenido actual", "Todo el contenido"};
    const char *const alcance[] = {"Actual", "Todos"};
    BotonImprimirMenuOPTcont[1] = opcion("BotonImprimirMenuOPTcont", 1, contenido[0], 240, 1620);
    for (int i = 1; i <= 2; ++i)
        BotonImprimirMenuOPTcont_actual[i] =
            opcion("BotonImprimirMenuOPTcont_actual", i, alcance[i - 1], 600, 2040 + (i - 1) * 420);
    BotonImprimirMenuOPTcont[2] = opcion("BotonImprimirMenuOPTcont", 2, contenido[1], 240, 2940);
    const char *const incluir[] = {"Incluir documentos", "Incluir prescripciones",
                                   "Incluir imágenes"};
    for (int i = 1; i <= 3; ++i)
        BotonImprimirMenuCHKcont_todo[i] =
            opcion("BotonImprimirMenuCHKcont_todo", i, incluir[i - 1], 600, 3360 + (i - 1) * 420);
    encabezado(BotonImprimirMenu, "Más opciones", 240, 4740, 3480);
    const char *const mas[] = {"Prescripciones centradas", "Pausar impresión entre hojas"};
    for (int i = 1; i <= 2; ++i)
        BotonImprimirMenuCHKopciones[i] =
            opcion("BotonImprimirMenuCHKopciones", i, mas[i - 1], 240, 5100 + (i - 1) * 420);
    encabezado(BotonImprimirMenu, "Imágenes por hoja", 240, 6060, 3480);
    BotonImprimirMenuBTN = new ui::BotonPlano("Imprimir", BotonImprimirMenu);
    BotonImprimirMenuBTN->setObjectName("BotonImprimirMenuBTN");
    BotonImprimirMenuBTN->setFont(ui::fuente("Open Sans", 9.75));
    BotonImprimirMenuBTN->setColores(
        ui::vbColor(ui::paleta::kVerdeGuardar), ui::vbColor(ui::paleta::kVerdeGuardar),
        ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
    ui::Twips::colocar(BotonImprimirMenuBTN, 240, 7380, 3480, 600);
    ui::Iconos::manoEn(BotonImprimirMenuBTN);
    // The button ends at 7380 + 600 = 7980, and the 240 left below it matches the side margin. The
    // position 0, 0 is provisional, as proMenuImprimir_Mostrar moves the pop-up each time it
    // opens.
    ui::Twips::colocar(BotonImprimirMenu, 0, 0, 3960, 8220);
    BotonImprimirMenu->hide();

    // The options pop-up.
    BotonOpcionesMenu = marcoMenu(this, "BotonOpcionesMenu", kFondoMenu);
    const char *const opciones[] = {"Información del paciente", "Guardar como pendiente",
                                    "Consultar o insertar CIE10"};
    for (int i = 1; i <= 3; ++i) {
        auto *b = new ui::BotonPlano(QString::fromUtf8(opciones[i - 1]), BotonOpcionesMenu);
        b->setObjectName(ui::nombreArreglo("BotonOpcionesMenuBTN", i));
        b->setFont(ui::fuente("Open Sans", 9.75));
        b->setColores(ui::vbColor(kFondoMenu), ui::vbColor(kFondoMenuEncima),
                      ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
        b->setAlineacion(Qt::AlignLeft, ui::Twips::aPixeles(240));
        ui::Twips::colocar(b, 15, 15 + (i - 1) * 600, 3330, 600);
        ui::Iconos::manoEn(b);
        connect(b, &QAbstractButton::clicked, this, [this, i] { BotonOpcionesMenuBTN_Click(i); });
        BotonOpcionesMenuBTN[i] = b;
    }
    BotonOpcionesMenuBTN[1]->setToolTip("Ctrl + P");
    // The first option rests in the colour the others take under the mouse, so it stands out.
    // proMenuOpciones_Mostrar does not reset the colours, so this lasts from one opening to the
    // next.
    BotonOpcionesMenuBTN[1]->setColorFondo(ui::vbColor(kFondoMenuEncima));
    ui::Twips::colocar(BotonOpcionesMenu, 0, 0, 3360, 1860);
    BotonOpcionesMenu->hide();

    connect(BotonAgregar, &QAbstractButton::clicked, this, &APLwDocumentos::BotonAgregar_Click);
    connect(BotonOpciones, &QAbstractButton::clicked, this, &APLwDocumentos::BotonOpciones_Click);
    connect(BotonImprimirOpciones, &QAbstractButton::clicked, this,
            &APLwDocumentos::BotonImprimirOpciones_Click);
}

// Builds both boxes from the same parts (border frame, text, button) and the single list they
// share. BotonImprimirMenu must exist already, because it is the parent of box 2.
void APLwDocumentos::construirListas()
{
    // Box 1 in the summary panel, box 2 in the print pop-up.
    struct Caja {
        QWidget *padre;
        int izquierda, arriba, ancho;
    };
    // The empty first row makes the table index agree with the box numbers 1 and 2.
    const Caja cajas[] = {
        {}, {m_partes->PanelResumen, 240, 2160, 3810}, {BotonImprimirMenu, 240, 6360, 3480}};
    for (int i = 1; i <= 2; ++i) {
        const Caja &c = cajas[i];
        // The border frame is created before the text and the button because later siblings are
        // stacked above earlier ones; created last, it would cover them.
        auto *mco = new QFrame(c.padre);
        mco->setObjectName(ui::nombreArreglo("ItemListMCO", i));
        ui::Twips::colocar(mco, c.izquierda, c.arriba, c.ancho, 375);
        auto *txt = new QLineEdit(c.padre);
        txt->setObjectName(ui::nombreArreglo("ItemListTXT", i));
        txt->setFrame(false);
        // The text leaves 390 free on the right for the button. For box 1 it runs from 300 to
        // 3660, and the button from 3690 to 4035, which is 15 inside the frame's right edge at
        // 4050.
        ui::Twips::colocar(txt, c.izquierda + 60, c.arriba + 45, c.ancho - 60 - 390, 285);
        auto *btn = new ui::BotonPlano(c.padre);
        btn->setObjectName(ui::nombreArreglo("ItemListBTN", i));
        btn->setToolTip("F4");
        ui::Twips::colocar(btn, c.izquierda + c.ancho - 360, c.arriba + 15, 345, 345);
        ui::Iconos::manoEn(btn);
        connect(btn, &QAbstractButton::clicked, this, [this, i] { ItemListBTN_Click(i); });
        // textChanged also fires on setText, unlike textEdited. That is how a value picked from
        // the list reaches the state, but it also means that code filling a box while
        // ZUVDOCvFormDatosProceso is 1 marks the entry as changed.
        connect(txt, &QLineEdit::textChanged, this, [this, i](const QString &texto) {
            if (i == 1)
                m_estado.ZUVDOCvClasificacion = texto;
            if (m_estado.ZUVDOCvFormDatosProceso == 1)
                m_estado.ZUVDOCvFormDatosCambios = true;
        });
        ItemListMCO[i] = mco;
        ItemListTXT[i] = txt;
        ItemListBTN[i] = btn;
    }
    ItemListTXT1 = ItemListTXT[1];
    ItemListTXT[1]->setMaxLength(30);
    // The tag property carries the box's whole list as one string, which proFormUI_ItemListCargar
    // splits at the same separator. Both places must use the same character.
    ItemListTXT[1]->setProperty(ui::kTag, kClasificaciones.join(QChar(0x00B6)));
    ItemListTXT[2]->setProperty(ui::kTag, QStringList{"1", "2", "4", "9"}.join(QChar(0x00B6)));
    // The images per sheet come from the list only.
    ItemListTXT[2]->setReadOnly(true);

    // The list belongs to the window rather than to either box's panel, so it can extend past the
    // panel's edges. The price is that ItemListBTN_Click must convert the box position to window
    // coordinates.
    ItemListadoFRM = marcoMenu(this, "ItemListadoFRM", kListaReposo);
    ItemListadoLST = new QListWidget(ItemListadoFRM);
    ItemListadoLST->setObjectName("ItemListadoLST");
    ItemListadoLST->setFrameShape(QFrame::NoFrame);
    ui::Iconos::manoEn(ItemListadoLST);
    connect(ItemListadoLST, &QListWidget::itemClicked, this, &APLwDocumentos::ItemListadoLST_Tomar);
    ItemListadoFRM->hide();
}

// Puts the controls into their starting state, and needs construirMenus and construirListas to
// have run. With crear false it stops halfway, leaving the Add pop-up's pictures and prescription
// options as they are.
void APLwDocumentos::prepararControles(bool crear)
{
    // The drop-down buttons' pictures.
    ui::imagen(ItemListBTN[1], "ico16x16", "icoDownFocus");
    ItemListBTN[1]->setImagenEncima(ui::Iconos::imagen("ico16x16", "icoDown"));
    ItemListBTN[1]->setColores(ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco),
                               ui::vbColor(ui::paleta::kNegro), ui::vbColor(ui::paleta::kNegro));
    ItemListBTN[2]->setColores(ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco),
                               ui::vbColor(ui::paleta::kNegro), ui::vbColor(ui::paleta::kNegro));
    ui::imagen(ItemListBTN[2], "ico16x16", "icoDown");
    ItemListBTN[2]->setImagenEncima(ui::Iconos::imagen("ico16x16", "icoDownFocus"));
    for (int i = 1; i <= 2; ++i)
        ItemListTXT_Foco(i, false);

    // The print pop-up's initial states.
    BotonImprimirMenuOPTdonde[1]->poner("icoEstadoON", "ON");
    for (int i = 2; i <= 3; ++i)
        BotonImprimirMenuOPTdonde[i]->poner("icoEstadoOFF", QString());
    BotonImprimirMenuOPTcont[1]->poner("icoEstadoON", "ON");
    BotonImprimirMenuOPTcont_actual[1]->poner("icoEstadoON", "ON");
    BotonImprimirMenuOPTcont[2]->poner("icoEstadoOFF", QString());
    BotonImprimirMenuOPTcont_actual[2]->poner("icoEstadoOFF", QString());
    for (int i = 1; i <= 3; ++i) {
        BotonImprimirMenuCHKcont_todo[i]->poner("icoCheckOX", QString());
        BotonImprimirMenuCHKcont_todo[i]->setEnabled(false);
    }
    const bool centradas = data::sesion().ZUVGLvPrefPrescripcionesImpCentro;
    BotonImprimirMenuCHKopciones[1]->poner(centradas ? "icoCheckON" : "icoCheckOFF",
                                           centradas ? "ON" : QString());
    BotonImprimirMenuCHKopciones[2]->poner("icoCheckOFF", QString());
    // One image per sheet, the first value of the box's list. The call goes through the
    // textChanged handler like any other change of text.
    ItemListTXT[2]->setText("1");

    ui::Iconos::manoEn(PanelResumenCONT);
    PanelResumenCONT->setToolTip(kHorasMinutos);
    m_contenido->manoEnListas();
    ui::Iconos::manoEn(m_partes->ImagenPAG);
    ui::imagen(m_partes->DocumentoFRM_IMGfdo, "imgFDO_Docs", "imgFondo");
    // The size is taken after the picture is set, because the hint is meant to reflect the new
    // picture.
    m_partes->DocumentoFRM_IMGfdo->resize(m_partes->DocumentoFRM_IMGfdo->sizeHint());

    if (!crear)
        return;
    ui::Iconos::manoEn(FormDatosTituloTXT);
    for (QWidget *w : {static_cast<QWidget *>(BotonAgregarMenuDPlaFRM),
                       static_cast<QWidget *>(BotonAgregarMenuPresFRM),
                       static_cast<QWidget *>(BotonAgregarMenuPre2FRM),
                       static_cast<QWidget *>(BotonAgregarMenuImagFRM)})
        ui::Iconos::manoEn(w);
    ui::imagen(BotonAgregarMenuPresBuscarBTN, "ico16x16", "icoEraseW");
    ui::Iconos::manoEn(BotonAgregarMenuPresBuscarBTN);
    opcionesPrescripcionIniciales();
}

// Returns the prescription template options to no numbering and "Agregar una prescripción nueva".
// The pictures ending in b are the set used on the Add pop-up's dark sub-panels.
void APLwDocumentos::opcionesPrescripcionIniciales()
{
    BotonAgregarMenuPre2CHK->poner("icoCheckOFFb", QString());
    BotonAgregarMenuPre2OPT[1]->poner("icoEstadoONb", "ON");
    for (int i = 2; i <= 3; ++i)
        BotonAgregarMenuPre2OPT[i]->poner("icoEstadoOFFb", QString());
}

// Hides whichever pop-up the state names and does nothing when the name is empty. Each hide method
// clears the name again, so a second call is harmless. A new pop-up needs its own branch here, or
// the others will open without closing it.
void APLwDocumentos::proMenu_Cerrar()
{
    if (m_estado.ZUVDOCvMenuVisible == kMenuOpciones)
        proMenuOpciones_Ocultar();
    else if (m_estado.ZUVDOCvMenuVisible == kMenuImprimir)
        proMenuImprimir_Ocultar();
    else if (m_estado.ZUVDOCvMenuVisible == kMenuAgregar)
        proMenuAgregar_Ocultar();
}

void APLwDocumentos::proMenuImprimir_Mostrar()
{
    const char *const tipos[] = {"Documentos", "Prescripciones", "Imágenes"};
    // The first content option is renamed after the kind of item on screen: type 2 gives
    // "Prescripciones". A type outside 1 to 3 would index past the table, so the caption is then
    // left as it was.
    if (m_estado.ZUVDOCvFormDatosTipo >= 1 && m_estado.ZUVDOCvFormDatosTipo <= 3)
        BotonImprimirMenuOPTcont[1]->setTexto(
            QString::fromUtf8(tipos[m_estado.ZUVDOCvFormDatosTipo - 1]));
    // Widget geometry is in pixels while the placing helpers work in twips, so the values are
    // converted before the calculation. The button's position is relative to the toolbar, which is
    // why both rectangles are passed.
    const QRect menu = ui::Twips::dePixeles(BotonImprimirMenu->geometry());
    const QPoint lugar =
        lugarMenuDerecha(ui::Twips::dePixeles(BotonesFRM->geometry()),
                         ui::Twips::dePixeles(BotonImprimir->geometry()), menu.width());
    ui::Twips::mover(BotonImprimirMenu, lugar.x(), lugar.y());
    BotonImprimirMenu->raise();
    BotonImprimirMenu->show();
    m_estado.ZUVDOCvMenuVisible = kMenuImprimir;
}

void APLwDocumentos::proMenuImprimir_Ocultar()
{
    BotonImprimirMenu->hide();
    m_estado.ZUVDOCvMenuVisible.clear();
}

void APLwDocumentos::proMenuOpciones_Mostrar()
{
    aspectoMenu(BotonOpciones, true);
    const QRect menu = ui::Twips::dePixeles(BotonOpcionesMenu->geometry());
    const QPoint lugar =
        lugarMenuDerecha(ui::Twips::dePixeles(BotonesFRM->geometry()),
                         ui::Twips::dePixeles(BotonOpciones->geometry()), menu.width());
    ui::Twips::mover(BotonOpcionesMenu, lugar.x(), lugar.y());
    BotonOpcionesMenu->raise();
    BotonOpcionesMenu->show();
    m_estado.ZUVDOCvMenuVisible = kMenuOpciones;
}

void APLwDocumentos::proMenuOpciones_Ocultar()
{
    aspectoMenu(BotonOpciones, false);
    BotonOpcionesMenu->hide();
    m_estado.ZUVDOCvMenuVisible.clear();
}

void APLwDocumentos::proMenuAgregar_Mostrar()
{
    aspectoMenu(BotonAgregar, true);
    // A previous use may have left a choice coloured or a sub-panel open, so every opening starts
    // from plain choices and no sub-panel.
    for (int i = 1; i <= 6; ++i) {
        BotonAgregarMenuBTN[i]->setColorFondo(ui::vbColor(kFondoMenu));
        BotonAgregarMenuBTN[i]->setColorFondoEncima(ui::vbColor(kFondoMenuEncima));
    }
    for (QFrame *f : {BotonAgregarMenuDPlaFRM, BotonAgregarMenuPresFRM, BotonAgregarMenuPre2FRM,
                      BotonAgregarMenuImagFRM})
        f->hide();
    // A template can only go into the current document when the item on screen is a document,
    // which is type 1.
    BotonAgregarMenuBTN[2]->setEnabled(m_estado.ZUVDOCvFormDatosTipo == 1);
    const QPoint lugar = lugarMenuIzquierda(ui::Twips::dePixeles(BotonesFRM->geometry()),
                                            ui::Twips::dePixeles(BotonAgregar->geometry()));
    // The width goes back to the choice column alone, undoing any widening for a sub-panel; the
    // height is read back and kept.
    ui::Twips::colocar(BotonAgregarMenu, lugar.x(), lugar.y(), 3690,
                       ui::Twips::dePixeles(BotonAgregarMenu->height()));
    BotonAgregarMenu->raise();
    BotonAgregarMenu->show();
    m_estado.ZUVDOCvMenuVisible = kMenuAgregar;
}

void APLwDocumentos::proMenuAgregar_Ocultar()
{
    aspectoMenu(BotonAgregar, false);
    BotonAgregarMenu->hide();
    m_estado.ZUVDOCvMenuVisible.clear();
}

void APLwDocumentos::BotonAgregar_Click()
{
    // The state is read before closing, because proMenu_Cerrar hides this pop-up too; tested
    // afterwards it would look closed and open again at once. So a second click closes it, and a
    // click while another pop-up is open switches to this one. The other two toolbar handlers work
    // the same way.
    const bool abierto = !BotonAgregarMenu->isHidden();
    proMenu_Cerrar();
    if (!abierto)
        proMenuAgregar_Mostrar();
}

void APLwDocumentos::BotonImprimirOpciones_Click()
{
    const bool abierto = !BotonImprimirMenu->isHidden();
    proMenu_Cerrar();
    if (!abierto)
        proMenuImprimir_Mostrar();
}

void APLwDocumentos::BotonOpciones_Click()
{
    const bool abierto = !BotonOpcionesMenu->isHidden();
    proMenu_Cerrar();
    if (!abierto)
        proMenuOpciones_Mostrar();
}

void APLwDocumentos::proFormUI_SeleccionOcultar()
{
    m_contenido->ocultarSeleccionImagen();
}

void APLwDocumentos::proFormUI_SeleccionMarcar(int n)
{
    m_contenido->marcarImagen(n);
}

// Fills the shared list from the box's tag and returns the number of entries, or 0 with an empty
// list for an unknown box or an empty tag.
int APLwDocumentos::proFormUI_ItemListCargar(int indice)
{
    ItemListadoLST->clear();
    const QString tag =
        indice >= 1 && indice <= 2 ? ItemListTXT[indice]->property(ui::kTag).toString() : QString();
    // Splitting an empty string would give one empty entry, so without this test a box with no
    // list would count as having one.
    if (tag.isEmpty())
        return 0;
    const QStringList items = tag.split(QChar(0x00B6));
    ItemListadoLST->addItems(items);
    // Nothing starts out selected, so ItemListadoLST_Tomar ignores a confirmation made before the
    // user has picked an entry.
    ItemListadoLST->setCurrentRow(-1);
    ItemListadoLST->clearSelection();
    return items.size();
}

// Opens the shared list for one box. The box number is stored first, since ItemListadoLST_Tomar
// and ItemListadoLST_Ocultar rely on it to know where the text and the focus go.
void APLwDocumentos::ItemListBTN_Click(int indice)
{
    if (indice < 1 || indice > 2)
        return;
    m_estado.ZUVDOCvItemListINDEX = indice;
    const int c = proFormUI_ItemListCargar(indice);
    // An empty list still gets the height of one row, so that it does not collapse.
    const int alto = altoListaDesplegable(c == 0 ? 1 : c);
    const QRect borde = ui::Twips::dePixeles(ItemListMCO[indice]->geometry());
    QRect lugar;
    if (indice == 1) {
        // The box's position is relative to the summary panel, so the offsets of the panel and of
        // its container are added to reach window coordinates.
        const QPoint origen = ui::Twips::dePixeles(m_partes->PanelResumen->geometry()).topLeft() +
                              ui::Twips::dePixeles(m_partes->PanelContenido->geometry()).topLeft();
        // QRect's bottom() is y + height - 1, so 1 is added to get the real edge and 15 more for
        // the gap. A box at 2160 with height 375 has bottom 2534, and the list starts at 2550
        // below the panel's origin.
        lugar = QRect(origen.x() + borde.x(), origen.y() + borde.bottom() + 1 + 15, borde.width(),
                      alto);
    } else {
        const QPoint origen = ui::Twips::dePixeles(BotonImprimirMenu->geometry()).topLeft();
        // Box 2 sits low in the print pop-up, so its list opens upwards. With a height of 1200 it
        // starts at 6360 - 1215 = 5145 and ends at 6345, 15 above the box.
        lugar = QRect(origen.x() + borde.x(), origen.y() + borde.y() - (alto + 15), borde.width(),
                      alto);
    }
    ui::Twips::colocar(ItemListadoFRM, lugar.x(), lugar.y(), lugar.width(), lugar.height());
    // The 15 left on every side lets the frame's background show as the list's border.
    ui::Twips::colocar(ItemListadoLST, 15, 15, lugar.width() - 30, lugar.height() - 30);
    // The print pop-up was itself raised when it opened, so the list has to be raised after it or
    // it would lie underneath.
    ItemListadoFRM->raise();
    ItemListadoFRM->show();
    ItemListadoLST->setFocus();
}

void APLwDocumentos::ItemListTXT_Foco(int indice, bool entra)
{
    // Box 1 has colours of its own; box 2 has the program's.
    const bool clasificacion = indice == 1;
    const ui::ColorVB borde = clasificacion ? (entra ? ui::paleta::kGris : kFondoMenu)
                                            : (entra ? kListaEnfocada : kListaReposo);
    // For box 1 the picture is inverted: gaining the focus gives icoDown and losing it
    // icoDownFocus. For box 2 gaining it gives icoDownFocus.
    const bool foco = clasificacion ? !entra : entra;
    ui::colorBorde(ItemListMCO[indice], borde);
    ui::imagen(ItemListBTN[indice], "ico16x16", foco ? "icoDownFocus" : "icoDown");
}

// Handles the keys of a box; indice must be 1 or 2, as it is used here without a check. It returns
// false on every path, including when it has acted on the key.
bool APLwDocumentos::ItemListTXT_Tecla(int indice, QKeyEvent *tecla)
{
    QLineEdit *caja = ItemListTXT[indice];
    // With a modifier held the key does not open the list, so Shift + F4 falls through to the test
    // below.
    if ((tecla->key() == Qt::Key_F4 || tecla->key() == Qt::Key_Return ||
         tecla->key() == Qt::Key_Enter) &&
        tecla->modifiers() == Qt::NoModifier) {
        ItemListBTN_Click(indice);
        return false;
    }
    // A read-only line edit ignores the deleting keys, so the box is emptied here by hand. An
    // editable box deletes as usual and needs nothing.
    if (caja->isReadOnly() && (tecla->key() == Qt::Key_Delete || tecla->key() == Qt::Key_Backspace))
        caja->clear();
    return false;
}

// Moves the picked entry into the box that opened the list, then closes it. setText runs the
// textChanged handler, which updates the classification and the changes mark, so neither is
// touched here. With no selected entry or no valid box the list stays open.
void APLwDocumentos::ItemListadoLST_Tomar()
{
    QListWidgetItem *item = ItemListadoLST->currentItem();
    const int i = m_estado.ZUVDOCvItemListINDEX;
    if (ItemListadoLST->count() == 0 || !item || !item->isSelected() || i < 1 || i > 2)
        return;
    ItemListTXT[i]->setText(item->text());
    ItemListadoLST_Ocultar();
}

void APLwDocumentos::ItemListadoLST_Ocultar()
{
    // The box takes the focus back first: a hidden list holding it would hand
    // it to the page's next box, whose arrival closes the pop-up the box is in.
    const int i = m_estado.ZUVDOCvItemListINDEX;
    // The focus is handed over only if it is inside the list. When the user has already moved to
    // another control, closing the list must not pull the focus back.
    if (ItemListadoFRM->isAncestorOf(focusWidget()) && i >= 1 && i <= 2)
        cederFoco(ItemListTXT[i]);
    ItemListadoFRM->hide();
}

void APLwDocumentos::PanelResumenCONT_Click()
{
    // The running timer is the only record of whether the clock is paused. It is read once before
    // relojEntrada, so the clock and the tooltip are both set from the same answer.
    const bool pausar = PanelResumenTiempo->isActive();
    relojEntrada(!pausar);
    PanelResumenCONT->setToolTip(pausar ? kPausado : kHorasMinutos);
}

void APLwDocumentos::PanelImagenesLST_IMG_DblClick()
{
    // Images are numbered from 1, while the list in the state starts at 0, hence at(n - 1). A
    // number below 1 or past the end opens no editor.
    const int n = m_contenido->imagenSeleccionada();
    if (n < 1 || n > m_estado.ZUVDOCvImagenes.size())
        return;
    const ImagenModelo *imagen = &m_estado.ZUVDOCvImagenes.at(n - 1);
    const images::ResultadoEditorImagen r = images::abrirEditorImagen(
        this, imagen->imagen, imagen->nombre, m_estado.ZUVDOCvFormDatosProceso);
    // The order matters: the replacement is tried only after the editor was accepted. A cancelled
    // edit or a failed replacement leaves before the selection and the changes mark are touched.
    if (!r.aceptado || !m_contenido->reemplazarImagen(n, r.imagen))
        return;
    seleccionImagen(n);
    // An edit is a change like any other: a close must not lose it.
    if (m_estado.ZUVDOCvFormDatosProceso == 1)
        m_estado.ZUVDOCvFormDatosCambios = true;
}

void APLwDocumentos::cederFoco(QWidget *destino)
{
    // Qt remembers setFocus on a hidden widget and gives it the focus once it is shown. Skipping
    // hidden targets avoids such a late jump.
    if (destino->isVisible())
        destino->setFocus(Qt::OtherFocusReason);
}

void APLwDocumentos::cerrarAlPulsar(QWidget *control)
{
    // This only sets a mark on the control; closing the menu is up to the code that reads the
    // property, so the name must match there exactly.
    control->setProperty("cierraMenu", true);
}

} // namespace editor
