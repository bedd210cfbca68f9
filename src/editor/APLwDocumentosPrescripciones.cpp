// The Add pop-up's saved prescriptions: the list of saved texts to tick
// from, and the arrangement of the ticked ones before they join the entry.
// What is ticked, shown, ordered and inserted is decided by
// SeleccionPrescripciones and ArregloPrescripciones; this file shows it.
#include "editor/APLwDocumentos.h"

#include "core/ErrorRegistro.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "documents/ContenidoEntrada.h"
#include "documents/PanelPrescripciones.h"
#include "editor/OpcionEditor.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/BotonesDeFila.h"
#include "ui/Colores.h"
#include "ui/CursorEspera.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Propiedades.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace editor
{

namespace
{

constexpr ui::ColorVB kFondo = ui::paleta::kGrisGrafito;
constexpr ui::ColorVB kBordeReposo = ui::paleta::kGrisHumo;
constexpr ui::ColorVB kBordeEnfocado = ui::paleta::kGris;
// In the selection list a text's name takes one of these two colours by its propio flag; the
// arrangement list paints every name in the second.
constexpr ui::ColorVB kNombrePropio = ui::paleta::kBlanco;
constexpr ui::ColorVB kNombreCompartido = ui::paleta::kPlata;
constexpr ui::ColorVB kOpcionDisponible = ui::paleta::kGrisBorde;
constexpr ui::ColorVB kOpcionNoDisponible = ui::paleta::kPlata;
constexpr int kAnchoMarca = 35; // pixels, the tick picture's column

// Keys into the ico32x32 picture list. The ticked picture also marks every row of the arrangement
// and the numbering box when it is on.
const QString kMarcada = QStringLiteral("icoCheckONb");
const QString kSinMarca = QStringLiteral("icoCheckOFFb");
const QString kElegida = QStringLiteral("icoEstadoONb");
const QString kDisponible = QStringLiteral("icoEstadoOFFb");
const QString kNoDisponible = QStringLiteral("icoEstadoOXb");

// The dark look of the sub-panels' boxes and grids; grids show no header.
void aspectoOscuro(QWidget *w)
{
    // Only a grid has a header to hide; for the text boxes the cast gives null and just the
    // colours are applied.
    if (auto *rejilla = qobject_cast<ui::Rejilla *>(w))
        rejilla->horizontalHeader()->hide();
    ui::colorear(w, kFondo, ui::paleta::kBlanco);
}

} // namespace

// Fills two panels that take turns on screen: the selection, with its search box, list and
// preview, and the arrangement, with its list, order buttons and options. The panels, the clear
// button, the numbering box and the three options must exist before this runs, since here they are
// only placed or connected.
void APLwDocumentos::construirPrescripciones()
{
    QFrame *seleccion = BotonAgregarMenuPresFRM;
    BotonAgregarMenuPresBuscarMCO = new QFrame(seleccion);
    BotonAgregarMenuPresBuscarMCO->setObjectName("BotonAgregarMenuPresBuscarMCO");
    ui::Twips::colocar(BotonAgregarMenuPresBuscarMCO, 120, 120, 3810, 375);
    ui::colorBorde(BotonAgregarMenuPresBuscarMCO, kBordeReposo);
    // The box has no frame of its own; the bordered frame behind it shows the focus by its colour.
    // The box ends at 3510 and the clear button starts at 3555, both inside the border, which ends
    // at 3930.
    BotonAgregarMenuPresBuscarTXT = new QLineEdit(seleccion);
    BotonAgregarMenuPresBuscarTXT->setObjectName("BotonAgregarMenuPresBuscarTXT");
    BotonAgregarMenuPresBuscarTXT->setFrame(false);
    BotonAgregarMenuPresBuscarTXT->setFont(ui::fuente("Open Sans", 9));
    aspectoOscuro(BotonAgregarMenuPresBuscarTXT);
    ui::Twips::colocar(BotonAgregarMenuPresBuscarTXT, 180, 165, 3330, 285);
    BotonAgregarMenuPresBuscarTXT->installEventFilter(this);
    // This signal also comes when the program changes the text, so the clear button needs no
    // search code of its own, and the opening has to block it.
    connect(BotonAgregarMenuPresBuscarTXT, &QLineEdit::textChanged, this,
            &APLwDocumentos::BotonAgregarMenuPresBuscarTXT_Change);
    ui::Twips::colocar(BotonAgregarMenuPresBuscarBTN, 3555, 128, 360, 360);
    // The clear button was made before the border and the box: over them, or
    // a click on it lands on the border.
    BotonAgregarMenuPresBuscarBTN->raise();
    BotonAgregarMenuPresBuscarBTN->hide();
    connect(BotonAgregarMenuPresBuscarBTN, &QAbstractButton::clicked, this,
            &APLwDocumentos::BotonAgregarMenuPresBuscarBTN_Click);

    BotonAgregarMenuPresLST = new ui::Rejilla(seleccion);
    BotonAgregarMenuPresLST->setObjectName("BotonAgregarMenuPresLST");
    BotonAgregarMenuPresLST->setImagenes(ui::Iconos::lista("ico32x32"));
    BotonAgregarMenuPresLST->agregarColumna("CHECK", QString(), Qt::AlignCenter, -1, kAnchoMarca);
    BotonAgregarMenuPresLST->agregarColumna("DATA");
    BotonAgregarMenuPresLST->agregarColumna("VALUE");
    // The full text of the prescription stays in the row, hidden; the user sees the tick and the
    // name. The grid's own calls count columns from 1, so this is VALUE.
    BotonAgregarMenuPresLST->setColumnaVisible(3, false);
    BotonAgregarMenuPresLST->setColumnaEstirada(2);
    aspectoOscuro(BotonAgregarMenuPresLST);
    ui::Twips::colocar(BotonAgregarMenuPresLST, 120, 600, 3810, 2190);
    connect(BotonAgregarMenuPresLST, &ui::Rejilla::seleccionCambiada, this,
            &APLwDocumentos::BotonAgregarMenuPresLST_SelectionChange);
    connect(BotonAgregarMenuPresLST, &ui::Rejilla::dobleClic, this,
            [this](int fila) { BotonAgregarMenuPresLST_DblClick(fila); });
    // A click in the tick column ticks. Not any arrival there: the focus
    // coming to the list makes its first row current, and that must not tick it.
    connect(BotonAgregarMenuPresLST, &QTableWidget::cellClicked, this,
            [this](int fila, int columna) {
                // QTableWidget's signal counts from 0, while the grid's own calls and the handlers
                // count from 1: a click at row 0, column 0 ticks row 1.
                if (columna == 0)
                    BotonAgregarMenuPresLST_DblClick(fila + 1);
            });

    BotonAgregarMenuPresTXT = new QPlainTextEdit(seleccion);
    BotonAgregarMenuPresTXT->setObjectName("BotonAgregarMenuPresTXT");
    BotonAgregarMenuPresTXT->setReadOnly(true);
    BotonAgregarMenuPresTXT->setFrameShape(QFrame::NoFrame);
    BotonAgregarMenuPresTXT->setFont(ui::fuente("Open Sans", 9));
    aspectoOscuro(BotonAgregarMenuPresTXT);
    ui::Twips::colocar(BotonAgregarMenuPresTXT, 4050, 120, 3810, 3390);

    QFrame *arreglo = BotonAgregarMenuPre2FRM;
    BotonAgregarMenuPre2LST = new ui::Rejilla(arreglo);
    BotonAgregarMenuPre2LST->setObjectName("BotonAgregarMenuPre2LST");
    BotonAgregarMenuPre2LST->setImagenes(ui::Iconos::lista("ico32x32"));
    BotonAgregarMenuPre2LST->agregarColumna("DATA");
    BotonAgregarMenuPre2LST->agregarColumna("VALUE");
    BotonAgregarMenuPre2LST->setColumnaVisible(2, false);
    BotonAgregarMenuPre2LST->setColumnaEstirada(1);
    aspectoOscuro(BotonAgregarMenuPre2LST);
    ui::Twips::colocar(BotonAgregarMenuPre2LST, 120, 780, 3810, 2010);

    // n: panel, caption, left, top, width, height.
    const struct {
        QFrame *marco;
        const char *caption;
        int izquierda, arriba, ancho, alto;
    } botones[] = {{},
                   {seleccion, "Continuar", 120, 2910, 3810, 600},
                   {arreglo, "Agregar prescripción", 120, 2910, 3810, 600},
                   {arreglo, "Retroceder", 4050, 2910, 3810, 600},
                   {arreglo, "Subir", 120, 120, 1860, 540},
                   {arreglo, "Bajar", 2070, 120, 1860, 540}};
    for (int n = 1; n <= 5; ++n) {
        const auto &b = botones[n];
        ui::BotonPlano *boton = botonPlantillas(
            b.marco, ui::nombreArreglo("BotonAgregarMenuPresBTN", n), QString::fromUtf8(b.caption));
        ui::Twips::colocar(boton, b.izquierda, b.arriba, b.ancho, b.alto);
        ui::Iconos::manoEn(boton);
        // The two order buttons, 4 and 5, start disabled because no row is chosen yet;
        // mostrarArreglo and the list's row changes enable them.
        boton->setEnabled(n <= 3);
        connect(boton, &QAbstractButton::clicked, this,
                [this, n] { BotonAgregarMenuPresBTN_Click(n); });
        BotonAgregarMenuPresBTN[n] = boton;
    }
    // The order buttons act on the arrangement's chosen row while the list
    // holds the focus.
    m_focoOrden =
        connect(new ui::BotonesDeFila(BotonAgregarMenuPre2LST,
                                      {BotonAgregarMenuPresBTN[4], BotonAgregarMenuPresBTN[5]}),
                &ui::BotonesDeFila::fila, this,
                [this](int fila) { BotonAgregarMenuPre2LST_SelectionChange(fila); });

    connect(BotonAgregarMenuPre2CHK, &OpcionEditor::pulsada, this,
            &APLwDocumentos::BotonAgregarMenuPre2CHK_Click);
    for (int n = 1; n <= 3; ++n)
        connect(BotonAgregarMenuPre2OPT[n], &OpcionEditor::pulsada, this,
                [this, n] { BotonAgregarMenuPre2OPT_Click(n); });
}

// Puts both panels back to their first state when the texts are already loaded. Otherwise it only
// reads them, so the database is read once and later openings reuse the rows.
void APLwDocumentos::proMenuAgregar_AbrirPRESplantillas()
{
    if (!m_estado.ZUVDOCvCargadoPRESplantillas) {
        proMenuAgregar_LoadPRESplantillas();
        return;
    }
    ui::Rejilla *lista = BotonAgregarMenuPresLST;
    // Reset before the loop below, because mostrarMarca takes each row's tick from this object.
    seleccionPrescripciones.reiniciar();
    {
        // Clearing with signals on would run the whole search. Since it is silent, the clear
        // button is hidden and the rows are shown again by hand below.
        const QSignalBlocker sinBusqueda(BotonAgregarMenuPresBuscarTXT);
        BotonAgregarMenuPresBuscarTXT->clear();
    }
    BotonAgregarMenuPresBuscarBTN->hide();
    lista->limpiarSeleccion();
    if (lista->filas() > 0)
        lista->scrollToTop();
    lista->setRedibujar(false);
    for (int fila = 1; fila <= lista->filas(); ++fila) {
        mostrarMarca(fila);
        lista->setRowHidden(fila - 1, false);
    }
    lista->setRedibujar(true);
    BotonAgregarMenuPresTXT->clear();
    arregloPrescripciones.vaciar();
    arregloPrescripciones.setNumerar(false);
    arregloPrescripciones.reiniciarOpcion();
    // Draws the arrangement after it has been emptied: no rows, none chosen, both order buttons
    // disabled and the options back at their reset state.
    mostrarArreglo(0);
    BotonAgregarMenuPresFRM->show();
    BotonAgregarMenuPre2FRM->hide();
}

void APLwDocumentos::proMenuAgregar_LoadPRESplantillas()
{
    ui::Rejilla *lista = BotonAgregarMenuPresLST;
    lista->setRedibujar(false);
    lista->limpiar();
    data::ErrorBd error;
    const data::Sesion &s = data::sesion();
    if (!seleccionPrescripciones.leer(s.ZUVGLvConexionDatos, s.ZUVGLvUsuarioNombre, &error)) {
        // Drawing must be switched on again on this path too, or the emptied list would stay
        // frozen on screen.
        lista->setRedibujar(true);
        // The list stays empty and is read again at the next opening.
        core::proErrorRegistrar(error, objectName(), "proMenuAgregar_LoadPRESplantillas", this,
                                true);
        return;
    }
    const int n = seleccionPrescripciones.filas();
    // Row n of the grid is text n of seleccionPrescripciones from here on. The search hides rows
    // instead of removing them, so that match holds and a row number can be used on either side.
    lista->setFilas(n);
    for (int fila = 1; fila <= n; ++fila) {
        const TextoGuardado &t = seleccionPrescripciones.texto(fila);
        mostrarMarca(fila);
        lista->setCelda(fila, 2, t.nombre, ui::Rejilla::UnaLineaCentrada, -1,
                        ui::vbColor(t.propio ? kNombrePropio : kNombreCompartido));
        lista->setCelda(fila, 3, t.texto);
    }
    lista->setRedibujar(true);
    // Set only once every row is filled, so a failed read leaves it unset and the next opening
    // tries again.
    m_estado.ZUVDOCvCargadoPRESplantillas = true;
}

// Redraws the tick of one row from the selection object, which holds the truth; the cell is never
// read back. Callers change the selection first and call this after.
void APLwDocumentos::mostrarMarca(int fila)
{
    ui::Rejilla *lista = BotonAgregarMenuPresLST;
    const QString clave = seleccionPrescripciones.marcada(fila) ? kMarcada : kSinMarca;
    lista->setCelda(fila, 1, QString(), ui::Rejilla::UnaLineaCentrada,
                    lista->imagenes().indice(clave) - 1);
}

void APLwDocumentos::BotonAgregarMenuPresBuscarTXT_Foco(bool entra)
{
    // After the click that brought the focus, or it would undo the selection.
    if (entra)
        QTimer::singleShot(0, BotonAgregarMenuPresBuscarTXT, &QLineEdit::selectAll);
    ui::colorBorde(BotonAgregarMenuPresBuscarMCO, entra ? kBordeEnfocado : kBordeReposo);
}

void APLwDocumentos::BotonAgregarMenuPresBuscarTXT_Change()
{
    const ui::CursorEspera espera;
    ui::Rejilla *lista = BotonAgregarMenuPresLST;
    // The search decides which rows are visible and says whether a filter is in force; the loop
    // below only copies that to the grid, and the clear button shows while it is.
    const bool activa = seleccionPrescripciones.buscar(BotonAgregarMenuPresBuscarTXT->text());
    lista->setRedibujar(false);
    for (int fila = 1; fila <= seleccionPrescripciones.filas(); ++fila) {
        const bool oculta = !seleccionPrescripciones.visible(fila);
        // Only the rows that change: the header lays itself out at each one.
        if (lista->isRowHidden(fila - 1) != oculta)
            lista->setRowHidden(fila - 1, oculta);
    }
    lista->setRedibujar(true);
    BotonAgregarMenuPresBuscarBTN->setVisible(activa);
}

void APLwDocumentos::BotonAgregarMenuPresBuscarBTN_Click()
{
    // The focus first: clearing hides this button.
    BotonAgregarMenuPresBuscarTXT->setFocus();
    BotonAgregarMenuPresBuscarTXT->clear();
}

void APLwDocumentos::BotonAgregarMenuPresLST_SelectionChange(int fila, int columna)
{
    // Row numbers start at 1, and anything outside the texts is ignored: the preview keeps the
    // last text shown.
    if (fila < 1 || fila > seleccionPrescripciones.filas())
        return;
    Q_UNUSED(columna)
    BotonAgregarMenuPresTXT->setPlainText(seleccionPrescripciones.texto(fila).texto);
}

// Serves both the double click on a row and the single click in the tick column. The tick is
// flipped in the selection first and then drawn from it.
void APLwDocumentos::BotonAgregarMenuPresLST_DblClick(int fila)
{
    if (fila < 1 || fila > seleccionPrescripciones.filas())
        return;
    seleccionPrescripciones.alternar(fila);
    mostrarMarca(fila);
}

// Rebuilds the whole list from arregloPrescripciones and chooses the given row, 0 meaning none.
// Every change of contents or order goes through here, so the list, the order buttons and the
// options stay in step.
void APLwDocumentos::mostrarArreglo(int seleccionada)
{
    ui::Rejilla *lista = BotonAgregarMenuPre2LST;
    // Emptying and refilling would otherwise announce selection changes for a half-built list; the
    // order buttons are set explicitly once it is complete.
    const QSignalBlocker sinAviso(lista);
    lista->setRedibujar(false);
    lista->limpiar();
    const int icono = lista->imagenes().indice(kMarcada) - 1;
    for (int fila = 1; fila <= arregloPrescripciones.filas(); ++fila) {
        const TextoGuardado &t = arregloPrescripciones.texto(fila);
        lista->setCelda(fila, 1, t.nombre, ui::Rejilla::UnaLineaCentrada, icono,
                        ui::vbColor(kNombreCompartido));
        lista->setCelda(fila, 2, t.texto);
    }
    lista->setFilaSeleccionada(seleccionada);
    lista->setRedibujar(true);
    // With three rows, row 1 enables only the down button, row 2 both and row 3 only the up
    // button; 0 enables neither.
    BotonAgregarMenuPresBTN[4]->setEnabled(seleccionada > 1);
    BotonAgregarMenuPresBTN[5]->setEnabled(seleccionada >= 1 &&
                                           seleccionada < arregloPrescripciones.filas());
    mostrarOpciones();
}

void APLwDocumentos::mostrarOpciones()
{
    BotonAgregarMenuPre2CHK->poner(arregloPrescripciones.numerar() ? kMarcada : kSinMarca,
                                   arregloPrescripciones.numerar() ? "ON" : QString());
    for (int n = 1; n <= 3; ++n) {
        OpcionEditor *o = BotonAgregarMenuPre2OPT[n];
        const bool disponible = arregloPrescripciones.disponible(n);
        // The chosen option keeps its picture whether or not it is available; only the others show
        // their availability by picture. The text follows availability in both cases.
        if (arregloPrescripciones.opcion() == n)
            o->poner(kElegida, "ON");
        else
            o->poner(disponible ? kDisponible : kNoDisponible, QString());
        o->habilitarTexto(disponible, disponible ? kOpcionDisponible : kOpcionNoDisponible);
    }
}

// Applies the same limits as mostrarArreglo when the user moves through the list, where nothing
// needs to be redrawn.
void APLwDocumentos::BotonAgregarMenuPre2LST_SelectionChange(int fila)
{
    BotonAgregarMenuPresBTN[4]->setEnabled(fila > 1);
    BotonAgregarMenuPresBTN[5]->setEnabled(fila >= 1 && fila < arregloPrescripciones.filas());
}

void APLwDocumentos::BotonAgregarMenuPre2CHK_Click()
{
    arregloPrescripciones.alternarNumerar();
    mostrarOpciones();
}

void APLwDocumentos::BotonAgregarMenuPre2OPT_Click(int n)
{
    // The options are redrawn only when the arrangement accepts the choice.
    if (arregloPrescripciones.elegir(n))
        mostrarOpciones();
}

void APLwDocumentos::BotonAgregarMenuPresBTN_Click(int n)
{
    // A reference to the entry's own list, not a copy: the insertion loop relies on seeing its
    // size change after each addition.
    const QVector<documents::PrescripcionModelo> &prescripciones = m_estado.ZUVDOCvPrescripciones;
    switch (n) {
    case 1:
        // The new panel is shown before its list goes to cederFoco, as a hidden widget cannot take
        // the focus, and the old panel is hidden last, so the focus has already left it.
        BotonAgregarMenuPre2FRM->show();
        cederFoco(BotonAgregarMenuPre2LST);
        BotonAgregarMenuPresFRM->hide();
        // The ticked texts are handed over at each pass, so ticks changed after going back reach
        // the arrangement.
        arregloPrescripciones.poner(seleccionPrescripciones.marcadas(),
                                    m_estado.ZUVDOCvFormDatosTipo == 2);
        mostrarArreglo(0);
        break;
    case 3:
        // Going back changes neither the ticks nor the arrangement; it only swaps the panels, in
        // the same order as the way forward.
        BotonAgregarMenuPresFRM->show();
        cederFoco(BotonAgregarMenuPresLST);
        BotonAgregarMenuPre2FRM->hide();
        break;
    case 4:
    case 5: {
        // The row is read before the focus moves. With none chosen there is nothing to move, and
        // the list is left as it is.
        const int d = BotonAgregarMenuPre2LST->filaSeleccionada();
        if (d == 0)
            return;
        cederFoco(BotonAgregarMenuPre2LST);
        // subir and bajar return the row to select after the move, so that repeated clicks can go
        // on with the same list.
        mostrarArreglo(n == 4 ? arregloPrescripciones.subir(d) : arregloPrescripciones.bajar(d));
        break;
    }
    case 2: {
        // Counts from 1, with 0 for none: selection 2 reads index 1. For 0 the index is -1, and
        // value() then gives a default prescription instead of reading out of range.
        const int r = m_contenido->prescripcionSeleccionada();
        const QVector<InsercionPrescripcion> inserciones = arregloPrescripciones.inserciones(
            prescripciones.size(), prescripciones.value(r - 1).texto);
        // With nothing to insert the menu stays open for another choice.
        if (inserciones.isEmpty())
            return;
        const ui::CursorEspera espera;
        for (const InsercionPrescripcion &i : inserciones) {
            if (i.reemplazar) {
                // Nothing to append to without a selected prescription.
                if (r > 0)
                    proModulo_Prescripcion_Agregar(i.nombre, i.texto, true, r, true);
                // A replacement goes into the selected prescription and need not lengthen the
                // list, so it must skip the count test below, which would take it for a refusal.
                continue;
            }
            // The size before and after tells whether the addition was accepted: 4 then 5 goes on
            // to the next one, 4 then 4 stops the loop.
            const int antes = prescripciones.size();
            proModulo_Prescripcion_Agregar(i.nombre, i.texto, false, 0, true);
            // A refused one (the entry is full) ends it: the user was told once.
            if (prescripciones.size() == antes)
                break;
        }
        // The menu closes also when the loop stopped early; what was added before the refusal
        // stays in the entry.
        proMenuAgregar_Ocultar();
        break;
    }
    default:
        break;
    }
}

} // namespace editor
