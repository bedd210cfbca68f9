/*
 * Searches a diagnosis table and lets the user copy or insert one row. The static string
 * ZUVLCvKX_DOCS_Insertar carries data both ways: a caller stores a field caption in it before
 * constructing the window, and insertar() overwrites it with the chosen diagnosis. The constructor
 * reads the caption once to decide whether the insert button and the extra height exist. A search
 * fills the grid and sets m_hayResultados, which tells real rows from the message rows written to
 * the same grid. Inserting and Ctrl+C both go through diagnosticoSeleccionado(), so they give the
 * same text.
 */
#include "documents/ZUVwRefCIE10.h"

#include "core/ErrorRegistro.h"
#include "core/EtiquetaTwips.h"
#include "core/Lanzador.h"
#include "data/Sesion.h"
#include "documents/BusquedaCIE10.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/CursorEspera.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace documents
{

namespace
{

constexpr ui::ColorVB kBordeCIE10 = ui::paleta::kGrisBorde;
constexpr ui::ColorVB kBordeFoco = ui::paleta::kGrisAzulado;
constexpr ui::ColorVB kBordeFalta = ui::paleta::kRojoFalta;
constexpr int kAltoCIE10 = 8895;
// Without a caption the window ends where the insert button would begin. With one it is 1050 twips
// taller (8895 - 7845): 630 for the button and 420 of margin below it.
constexpr int kAltoSinInsertar = 7845; // the insert button's top

QFrame *marco(QWidget *padre, const char *nombre, ui::ColorVB borde)
{
    auto *f = new QFrame(padre);
    f->setObjectName(nombre);
    f->setFrameShape(QFrame::Box);
    // ListadoBorde is created after the grid and covers it whole, so without this attribute it
    // would take the clicks meant for the rows.
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette p = f->palette();
    p.setColor(QPalette::WindowText, ui::vbColor(borde));
    f->setPalette(p);
    return f;
}

// Repaints only the line of a frame made by marco(): a Box frame draws in the WindowText colour,
// so changing that role is enough.
void colorBorde(QFrame *f, ui::ColorVB color)
{
    QPalette p = f->palette();
    p.setColor(QPalette::WindowText, ui::vbColor(color));
    f->setPalette(p);
}

} // namespace

QString ZUVwRefCIE10::ZUVLCvKX_DOCS_Insertar;

// Has to run before the window is constructed, because the constructor reads the caption only
// once; a later call would not show the insert button.
void ZUVwRefCIE10::pedirDiagnosticoPara(const QString &campo)
{
    ZUVLCvKX_DOCS_Insertar = campo;
}

QString ZUVwRefCIE10::diagnosticoInsertado()
{
    return ZUVLCvKX_DOCS_Insertar;
}

void ZUVwRefCIE10::registrar()
{
    core::instalarVentana(core::VentanaRefCIE10,
                          [](QWidget *padre) -> QDialog * { return new ZUVwRefCIE10(padre); });
}

ZUVwRefCIE10::ZUVwRefCIE10(QWidget *padre) : VentanaSecundaria(padre)
{
    setObjectName("ZUVwRefCIE10");
    setTitulo("CIE10");
    setMantenerMarco(true);
    setDescartarApostrofo(true);
    setFont(ui::fuente("Open Sans Light", 9.75));
    core::pintarDialogo(this);
    botonCerrar()->setColorFondoEncima(ui::vbColor(ui::paleta::kRojoCierreOscuro));
    ui::Twips::colocar(botonCerrar(), 6495, 0, 1005, 600);
    // Drops the caption, which diagnosticoInsertado() would otherwise hand back as if it were a
    // diagnosis.
    connect(botonCerrar(), &QAbstractButton::clicked, this, [] { ZUVLCvKX_DOCS_Insertar.clear(); });

    Label1 = core::etiquetaTwips(this, "Label1(1)", "&CÓDIGO O DESCRIPCIÓN", 390, 870,
                                 ui::fuente("Open Sans Semibold", 8.25, true),
                                 ui::vbColor(ui::paleta::kPizarraClara));
    ItemBorde = marco(this, "ItemBorde", kBordeCIE10);
    ui::Twips::colocar(ItemBorde, 390, 1140, 6720, 600);
    ItemText = new QLineEdit(this);
    ItemText->setObjectName("ItemText");
    ItemText->setFrame(false);
    ItemText->setMaxLength(50);
    ui::Twips::colocar(ItemText, 510, 1290, 5175, 345);
    ItemText->installEventFilter(this);
    // The "&" in the caption needs a buddy to act: Alt+C then moves the focus to ItemText.
    Label1->setBuddy(ItemText);
    ItemBoton = new ui::BotonPlano("Buscar", this);
    ItemBoton->setObjectName("ItemBoton");
    ItemBoton->setEnabled(false);
    ui::Twips::colocar(ItemBoton, 5880, 1170, 1200, 540);

    ListadoFRM = new QFrame(this);
    ListadoFRM->setObjectName("ListadoFRM");
    ui::fondo(ListadoFRM, ui::paleta::kGrisFondo);
    ui::Iconos::manoEn(ListadoFRM);
    ui::Twips::colocar(ListadoFRM, 390, 1950, 6705, 5505);
    Listado = new ui::Rejilla(ListadoFRM);
    Listado->setObjectName("Listado");
    Listado->setFont(ui::fuente("Open Sans", 11.25));
    Listado->agregarColumna("Diagnostico", "Diagnóstico", Qt::AlignLeft | Qt::AlignVCenter, -1,
                            330);
    Listado->agregarColumna("Codigo", "Código", Qt::AlignCenter, -1, 90);
    Listado->setAltoFilas(30);
    Listado->horizontalHeader()->setFixedHeight(30);
    QPalette lista = Listado->palette();
    lista.setColor(QPalette::Text, ui::vbColor(ui::paleta::kGrisPizarra));
    lista.setColor(QPalette::Base, ui::vbColor(ui::paleta::kBlanco));
    // Both groups get the same colours, so the selected row looks the same when the window is not
    // the active one.
    for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
        lista.setColor(grupo, QPalette::Highlight, ui::vbColor(ui::paleta::kGrisAcero));
        lista.setColor(grupo, QPalette::HighlightedText, ui::vbColor(ui::paleta::kGrisPizarra));
    }
    Listado->setPalette(lista);
    ui::Twips::colocar(Listado, 15, 15, 6675, 5475);
    Listado->installEventFilter(this);
    ListadoBorde = marco(ListadoFRM, "ListadoBorde", kBordeCIE10);
    ui::Twips::colocar(ListadoBorde, 0, 0, 6705, 5505);

    BotonInsertar = new ui::BotonPlano("Insertar en", this);
    BotonInsertar->setObjectName("BotonInsertar");
    BotonInsertar->setColores(ui::vbColor(ui::paleta::kVerdeGuardar),
                              ui::vbColor(ui::paleta::kVerdeGuardar),
                              ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
    BotonInsertar->setFont(ui::fuente("Open Sans Extrabold", 12, true));
    ui::Twips::colocar(BotonInsertar, 390, kAltoSinInsertar, 6705, 630);
    BotonInsertar->hide();
    // Stays disabled until the selection handler below finds a real result.
    BotonInsertar->setEnabled(false);

    if (ZUVLCvKX_DOCS_Insertar.isEmpty()) {
        setTamanoTwips(7500, kAltoSinInsertar);
    } else {
        BotonInsertar->setText("Insertar diagnóstico en: " + ZUVLCvKX_DOCS_Insertar);
        BotonInsertar->show();
        setTamanoTwips(7500, kAltoCIE10);
    }

    // Counts the text as typed, blanks included: "A0" leaves the button disabled, "A00" enables
    // it, and so do three spaces, which buscarPulsado() then turns down.
    connect(ItemText, &QLineEdit::textChanged, this,
            [this](const QString &t) { ItemBoton->setEnabled(t.size() > 2); });
    // Return obeys the same length limit as the button, but text of blanks alone is ignored here
    // without the red border.
    connect(ItemText, &QLineEdit::returnPressed, this, [this] {
        if (ItemBoton->isEnabled() && !ItemText->text().trimmed().isEmpty())
            proBuscarDx_proPUT_LoadListado(ItemText->text().trimmed());
    });
    connect(ItemBoton, &QAbstractButton::clicked, this, &ZUVwRefCIE10::buscarPulsado);
    connect(BotonInsertar, &QAbstractButton::clicked, this, &ZUVwRefCIE10::insertar);
    // The selection, not the current cell: after a search the current cell
    // may already be on the row the user clicks first, and a single result
    // would never become insertable.
    const auto habilitar = [this] {
        // isVisibleTo(this) depends on the button's own hide() or show(), not on whether the
        // window is on screen yet, so a look-up without a caption never enables it.
        BotonInsertar->setEnabled(BotonInsertar->isVisibleTo(this) &&
                                  !diagnosticoSeleccionado().isEmpty());
    };
    connect(Listado, &ui::Rejilla::seleccionCambiada, this, habilitar);
    connect(Listado, &QTableWidget::itemSelectionChanged, this, habilitar);
}

// Text that is blank after trimming marks the box with the missing-value colour instead of
// searching; the next focus change of ItemText repaints the border.
void ZUVwRefCIE10::buscarPulsado()
{
    const QString texto = ItemText->text().trimmed();
    if (texto.isEmpty()) {
        colorBorde(ItemBorde, kBordeFalta);
        return;
    }
    proBuscarDx_proPUT_LoadListado(texto);
}

// Every run first empties the grid and takes back the right to insert, so a failed or empty search
// cannot leave an old diagnosis available. Only the path that writes real rows sets
// m_hayResultados again.
void ZUVwRefCIE10::proBuscarDx_proPUT_LoadListado(const QString &inBuscar)
{
    if (inBuscar.isEmpty())
        return;
    Listado->limpiar();
    m_hayResultados = false;
    BotonInsertar->setEnabled(false);
    ui::CursorEspera espera;
    const data::ResultadoBd r =
        BusquedaCIE10::buscar(data::sesion().ZUVGLvConexionReferencia, inBuscar);
    // Ended here and not at the end of the scope, so that the error and empty-table messages below
    // do not open under the wait cursor.
    espera.terminar();
    if (!r.ok) {
        data::ErrorBd error = r.error;
        // The statement as prepared: the typed text is a bound value.
        error.detalle = BusquedaCIE10::sql(BusquedaCIE10::columna(inBuscar));
        core::proErrorRegistrar(error, objectName(), "proBuscarDx_proPUT_LoadListado", this, true);
        return;
    }
    if (r.filas.isEmpty()) {
        // An empty table is not a miss: say so instead of a result that
        // looks like a search over the whole classification.
        if (!BusquedaCIE10::hayDatos(data::sesion().ZUVGLvConexionReferencia)) {
            Listado->setCelda(1, 1, "Sin datos CIE10", 262181);
            ui::Mensajes::informar(this,
                                   "La tabla CIE10 de los datos de referencia está vacía: no hay "
                                   "diagnósticos para buscar. Ejecute clinara --inicializar con "
                                   "los archivos de referencia.",
                                   ui::IconoMensaje::Exclamacion);
            return;
        }
        // The message sits in row 1 like a result would; m_hayResultados is still false, so
        // selecting it yields no diagnosis.
        Listado->setCelda(1, 1, "Sin información", 262181);
        return;
    }
    // Grid rows count from 1, hence the increment before the first use: the first record goes to
    // row 1.
    int fila = 0;
    for (const QSqlRecord &registro : r.filas) {
        ++fila;
        Listado->setCelda(fila, 1, registro.value("Descripcion").toString(), 262180);
        Listado->setCelda(fila, 2, registro.value("Codigo").toString(), 262182);
    }
    // Set after the rows are in, so a selection signal during the filling still finds no result.
    m_hayResultados = true;
}

// Gives "" for no selection and for a message row, which lets the callers test one condition. The
// text is built from the grid's cells, so column 1 must stay the description and column 2 the
// code.
QString ZUVwRefCIE10::diagnosticoSeleccionado() const
{
    const int fila = Listado->filaSeleccionada();
    if (!m_hayResultados || fila < 1)
        return QString();
    return BusquedaCIE10::textoDiagnostico(Listado->celda(fila, 1), Listado->celda(fila, 2));
}

// The selection is checked again before the caption is replaced; with no diagnosis the window
// stays open and the caption is kept.
void ZUVwRefCIE10::insertar()
{
    const QString texto = diagnosticoSeleccionado();
    if (texto.isEmpty())
        return;
    ZUVLCvKX_DOCS_Insertar = texto;
    accept();
}

// The focus branches only recolour borders (and select the search text) and let the event go on;
// Ctrl+C on the grid is the one event consumed here.
bool ZUVwRefCIE10::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (objeto == ItemText && (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut)) {
        if (tipo == QEvent::FocusIn)
            ItemText->selectAll();
        colorBorde(ItemBorde, tipo == QEvent::FocusIn ? kBordeFoco : kBordeCIE10);
    } else if (objeto == Listado && (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut)) {
        colorBorde(ListadoBorde, tipo == QEvent::FocusIn ? kBordeFoco : kBordeCIE10);
    } else if (objeto == Listado && tipo == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // The keypad flag is removed because the test below is an exact match; Ctrl+Shift+C still
        // does not count as a copy.
        const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
        if (tecla->key() == Qt::Key_C && mods == Qt::ControlModifier) {
            const QString texto = diagnosticoSeleccionado();
            // With nothing to copy the clipboard keeps its content, though the key is consumed all
            // the same.
            if (!texto.isEmpty())
                QApplication::clipboard()->setText(texto);
            return true; // the grid's own copy would take one cell only
        }
    }
    return VentanaSecundaria::eventFilter(objeto, evento);
}

} // namespace documents
