/*
 * Builds the window that sends a batch of the patient's documents to paper or to the screen.
 * Construction copies the listed documents and their patient, ticks every row and fills the
 * printer list. From then on the grid itself holds the ticks, as an icon in the date column, and
 * filas() reads them back for imprimirLote(). A printer chosen in the field becomes the program's
 * current one at once, through the field's change signal, and done() puts back the one found at
 * opening.
 */
#include "printing/APLwDocumentosImprimirTodos.h"

#include "core/ErrorRegistro.h"
#include "core/Lanzador.h"
#include "core/Servicios.h"
#include "data/Sesion.h"
#include "engine/Impresoras.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/ListaFlotante.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTreeWidget>

namespace printing
{

namespace
{

using namespace ui::campo;

constexpr ui::ColorVB kFondoImprimir = ui::paleta::kCasiBlanco;
constexpr int kErrorImpresora = 482;

// Grid columns, from 1.
enum ColumnaImprimir { ColFecha = 1, ColDocumento, ColClasificacion, ColAutor, ColNombre, ColNo };

// Columns of the documents list a row is copied from (from 0).
enum ColumnaLista { ListaNo = 1, ListaTabla = 2, ListaTitulo = 3, ListaFecha = 4, ListaAutor = 5 };

// The buttons of the right-hand column share left edge, width and height; `arriba` alone places
// them, in twips.
ui::BotonPlano *botonImprimir(QWidget *padre, const char *nombre, const QString &texto, int arriba)
{
    auto *b = new ui::BotonPlano(texto, padre);
    b->setObjectName(QString::fromUtf8(nombre));
    ui::Iconos::manoEn(b);
    ui::Twips::colocar(b, 11640, arriba, 3405, 555);
    return b;
}

} // namespace

APLwDocumentosImprimirTodos::APLwDocumentosImprimirTodos(QWidget *padre)
    : VentanaSecundaria(padre, ui::BarraTitulo::Estilo::Programa)
{
    setObjectName("APLwDocumentosImprimirTodos");
    setTitulo("Imprimir documentos");
    setMantenerMarco(true);
    setDescartarApostrofo(true);
    setFont(ui::fuente("Open Sans Light", 9.75));
    ui::fondo(this, kFondoImprimir);
    botonCerrar()->setToolTip("Ctrl + Q");
    botonCerrar()->setImagen(ui::Iconos::imagen("ico24x24", "icoFormClose"));
    setTamanoTwips(15465, 6105);
    // The order matters: the loaders write into widgets that construir() creates, and
    // cargarDocumentos() enables the print buttons that construir() leaves disabled.
    construir();
    conectar();
    cargarDocumentos();
    cargarImpresoras();
}

APLwDocumentosImprimirTodos::~APLwDocumentosImprimirTodos() = default;

void APLwDocumentosImprimirTodos::registrar()
{
    // The factory makes a new window on each call, so the documents, the patient and the printers
    // are read afresh for each one.
    core::instalarVentana(core::VentanaDocumentosImprimirTodos,
                          [](QWidget *padre) { return new APLwDocumentosImprimirTodos(padre); });
}

void APLwDocumentosImprimirTodos::construir()
{
    BotonSeleccionar = botonImprimir(this, "BotonSeleccionar", "Deseleccionar todo", 1020);

    ListadoFRM = new QFrame(this);
    ListadoFRM->setObjectName("ListadoFRM");
    ListadoFRM->setCursor(ui::Iconos::cursor());
    // Selecting by object name keeps the border on this frame; a rule without a selector would
    // pass down to the grid inside it.
    ListadoFRM->setStyleSheet(
        QString("#ListadoFRM { border: 1px solid %1; }").arg(ui::vbColor(kBordeReposo).name()));
    ui::Twips::colocar(ListadoFRM, 390, 1020, 10905, 4665);
    Listado = new ui::Rejilla(ListadoFRM);
    Listado->setObjectName("Listado");
    ui::Twips::colocar(Listado, 15, 15, 10875, 4635);
    Listado->setSelectionBehavior(QAbstractItemView::SelectRows);
    Listado->setSelectionMode(QAbstractItemView::SingleSelection);
    Listado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Listado->setAlternatingRowColors(true);
    QPalette p = Listado->palette();
    p.setColor(QPalette::AlternateBase, ui::vbColor(kFondoImprimir));
    Listado->setPalette(p);
    Listado->setShowGrid(false);
    Listado->verticalHeader()->hide();
    Listado->horizontalHeader()->setFixedHeight(30);
    Listado->setAltoFilas(35);
    Listado->setIconSize(QSize(32, 32));
    Listado->setImagenes(ui::Iconos::lista("ico32x32"));
    // The order must match ColumnaImprimir, since cells are addressed by those numbers. The last
    // two columns have width 0: they carry the table and number of each document for filas(), not
    // for the user.
    const struct {
        const char *titulo;
        int ancho;
    } columnas[] = {{"Fecha", 150},           {"Documento", 200},     {"Clasificación", 120},
                    {"Autor (Usuario)", 230}, {"DocumentoNombre", 0}, {"DocumentoNo", 0}};
    for (const auto &c : columnas)
        Listado->agregarColumna(QString(), QString::fromUtf8(c.titulo),
                                Qt::AlignLeft | Qt::AlignVCenter, -1, c.ancho, c.ancho > 0);

    ItemListTitulo = new QLabel("Escoger impresora", this);
    ItemListTitulo->setObjectName("ItemListTitulo(1)");
    ItemListTitulo->setFont(ui::fuente("Open Sans", 9.75));
    ItemListTitulo->adjustSize();
    ui::Twips::mover(ItemListTitulo, 11640, 3420);
    ItemListTitulo->hide();

    ItemListBorde = new QFrame(this);
    ItemListBorde->setObjectName("ItemListBorde(1)");
    ui::Twips::colocar(ItemListBorde, 11640, 3720, 3405, 555);
    bordeCampo(kBordeReposo);
    ItemList = new QLineEdit(this);
    ItemList->setObjectName("ItemList(1)");
    ItemList->setFrame(false);
    ItemList->setReadOnly(true);
    ItemList->setFont(ui::fuente("Open Sans Light", 9.75));
    ui::Twips::colocar(ItemList, 11760, 3870, 2625, 375);
    ItemListBoton = new ui::BotonPlano(QString(), this);
    ItemListBoton->setObjectName("ItemListBoton(1)");
    ItemListBoton->setToolTip("F4");
    ItemListBoton->setColores(ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco),
                              ui::vbColor(ui::paleta::kNegro), ui::vbColor(ui::paleta::kNegro));
    ItemListBoton->setImagen(ui::Iconos::imagen("ico16x16", "icoDown"));
    ItemListBoton->setImagenEncima(ui::Iconos::imagen("ico16x16", "icoDownFocus"));
    // A click on the button leaves the keyboard focus where it is, so it does not set off the
    // focus handling in eventFilter().
    ItemListBoton->setFocusPolicy(Qt::NoFocus);
    ui::Iconos::manoEn(ItemListBoton);
    ui::Twips::colocar(ItemListBoton, 14490, 3750, 525, 495);

    ItemListResultados = new QFrame(this);
    ItemListResultados->setObjectName("ItemListResultados");
    ui::fondo(ItemListResultados, kBordeReposo);
    ItemListResultadosLista = ui::ListaFlotante::construir(ItemListResultados);
    ui::Iconos::listaIconosPequenos(ItemListResultadosLista, "ico24x1");
    ItemListResultados->hide();

    BotonImprimir = botonImprimir(this, "BotonImprimir", "Imprimir", 4440);
    BotonVerPantalla = botonImprimir(this, "BotonVerPantalla", "Ver en pantalla", 5130);
    // Both stay disabled until cargarDocumentos() has found at least one row.
    BotonImprimir->setEnabled(false);
    BotonVerPantalla->setEnabled(false);
}

void APLwDocumentosImprimirTodos::conectar()
{
    connect(BotonSeleccionar, &QAbstractButton::clicked, this,
            [this] { BotonSeleccionar_Click(); });
    connect(Listado, &ui::Rejilla::dobleClic, this,
            [this](int fila, int) { Listado_DblClick(fila); });
    connect(ItemListBoton, &QAbstractButton::clicked, this, [this] { ItemListBoton_Click(1); });
    connect(ItemListResultadosLista, &QTreeWidget::itemClicked, this,
            [this] { ItemListResultadosLista_Elegir(); });
    // textChanged also fires for setText() and clear(), which is how this read-only field changes;
    // textEdited would stay silent.
    connect(ItemList, &QLineEdit::textChanged, this, [this] { ItemList_Change(); });
    connect(BotonImprimir, &QAbstractButton::clicked, this, [this] { BotonImprimir_Click(); });
    connect(BotonVerPantalla, &QAbstractButton::clicked, this,
            [this] { BotonVerPantalla_Click(); });
    // Both widgets' events pass through eventFilter() first, which opens and closes the list and
    // draws the focus.
    ItemList->installEventFilter(this);
    ItemListResultadosLista->installEventFilter(this);
}

void APLwDocumentosImprimirTodos::cargarDocumentos()
{
    // The rows and their patient are taken together, once: a patient opened
    // while the window is up prints nothing of its own under these numbers.
    m_paciente = bloqueDeFormulario(core::moduloPacientes().formularioMostrado());
    const QVector<QStringList> lista = core::ventanaAPP().filasDocumentosMostradas();
    // Redrawing is held off during the fill and must be switched on again after the loop.
    Listado->setRedibujar(false);
    for (int r = 0; r < lista.size(); ++r) {
        // value() gives an empty text when a row is shorter than expected, where at() would go out
        // of range.
        const QStringList &f = lista.at(r);
        // Grid rows count from 1 and the list from 0: entry 0 goes to row 1.
        const int fila = r + 1;
        Listado->setCelda(fila, ColFecha, f.value(ListaFecha), ui::Rejilla::UnaLineaCentrada);
        Listado->setCelda(fila, ColDocumento, f.value(ListaTitulo), ui::Rejilla::UnaLineaCentrada);
        Listado->setCelda(fila, ColClasificacion, QString(), ui::Rejilla::UnaLineaCentrada);
        Listado->setCelda(fila, ColAutor, f.value(ListaAutor), ui::Rejilla::UnaLineaCentrada);
        Listado->setCelda(fila, ColNombre, f.value(ListaTabla));
        Listado->setCelda(fila, ColNo, f.value(ListaNo));
        // Comes after the date is written, because marcar() reads that cell's text and writes it
        // back together with the icon.
        marcar(fila, true);
    }
    Listado->setRedibujar(true);
    const bool hay = !lista.isEmpty();
    BotonImprimir->setEnabled(hay);
    BotonVerPantalla->setEnabled(hay);
}

void APLwDocumentosImprimirTodos::cargarImpresoras()
{
    const QStringList impresoras = engine::impresoras().lista();
    ui::ListaFlotante::llenar(ItemListResultadosLista, impresoras);
    // With no printers the field and its button are locked, and m_impresoraPredeterminada is left
    // unset, so done() has nothing to restore. The print buttons keep the state that
    // cargarDocumentos() gave them.
    if (impresoras.isEmpty()) {
        ItemList->setEnabled(false);
        ItemListBoton->setEnabled(false);
        QPalette p = ItemListTitulo->palette();
        p.setColor(QPalette::WindowText, ui::vbColor(kTituloBloqueado));
        ItemListTitulo->setPalette(p);
        ItemListTitulo->setProperty("colorTexto", kTituloBloqueado);
        bordeCampo(kBordeBloqueado);
        return;
    }
    m_impresoraPredeterminada = engine::impresoraActual();
    // Set before the field's text: ItemList_Change() runs inside setText(), finds the same name
    // and switches nothing.
    m_impresoraActual = m_impresoraPredeterminada;
    ItemList->setText(m_impresoraActual);
}

void APLwDocumentosImprimirTodos::marcar(int fila, bool marcada)
{
    // marcada() compares with the same index less one. Both must use the same offset and icon
    // names, or ticked rows would read as unticked.
    const int icono = Listado->imagenes().indice(marcada ? "icoEstadoON" : "icoEstadoOFF") - 1;
    Listado->setCelda(fila, ColFecha, Listado->celda(fila, ColFecha), ui::Rejilla::UnaLineaCentrada,
                      icono);
}

bool APLwDocumentosImprimirTodos::marcada(int fila) const
{
    // The icon is the record of the tick; no separate flag exists that could disagree with it.
    return Listado->iconoCelda(fila, ColFecha) == Listado->imagenes().indice("icoEstadoON") - 1;
}

QVector<FilaLote> APLwDocumentosImprimirTodos::filas() const
{
    QVector<FilaLote> filas;
    filas.reserve(Listado->filas());
    // Every row goes along, ticked or not, in grid order, with its state in `marcada`.
    for (int r = 1; r <= Listado->filas(); ++r) {
        FilaLote f;
        f.fecha = Listado->celda(r, ColFecha);
        f.titulo = Listado->celda(r, ColDocumento);
        f.autor = Listado->celda(r, ColAutor);
        f.tabla = Listado->celda(r, ColNombre);
        f.numero = Listado->celda(r, ColNo);
        f.marcada = marcada(r);
        filas << f;
    }
    return filas;
}

void APLwDocumentosImprimirTodos::BotonSeleccionar_Click()
{
    const bool todas = BotonSeleccionar->text() == "Seleccionar todo";
    BotonSeleccionar->setText(todas ? "Deseleccionar todo" : "Seleccionar todo");
    for (int r = 1; r <= Listado->filas(); ++r)
        marcar(r, todas);
}

void APLwDocumentosImprimirTodos::Listado_DblClick(int fila)
{
    // Rows run from 1 to filas(); a number outside that range names no row and is ignored.
    if (Listado->filas() == 0 || fila < 1 || fila > Listado->filas())
        return;
    marcar(fila, !marcada(fila));
    // Whichever way the row went, the next button click ticks everything: with five ticked and one
    // then unticked, it brings back all five.
    BotonSeleccionar->setText("Seleccionar todo");
}

// ---- The printer field

void APLwDocumentosImprimirTodos::bordeCampo(ui::ColorVB color)
{
    // The backslashes escape the parentheses of the object name "ItemListBorde(1)"; unescaped, the
    // selector would not parse and the border would be lost.
    ItemListBorde->setStyleSheet(QString("#ItemListBorde\\(1\\) { background: %1; border: 1px "
                                         "solid %2; }")
                                     .arg(ui::css(ui::paleta::kBlanco), ui::css(color)));
    // Keeps the VB colour readable on the widget, where the style sheet holds it merely as text.
    ItemListBorde->setProperty("colorBorde", color);
}

void APLwDocumentosImprimirTodos::enfoque(bool foco)
{
    bordeCampo(foco ? kBordeFoco : kBordeReposo);
    ItemListBoton->setImagen(ui::Iconos::imagen("ico16x16", foco ? "icoDownFocus" : "icoDown"));
    ItemListBoton->setProperty("imagenClave", foco ? "icoDownFocus" : "icoDown");
}

void APLwDocumentosImprimirTodos::ItemListBoton_Click(int indice)
{
    // Mouse and keys on the field lead here too, so the button's enabled state also keeps the list
    // shut when there are no printers.
    if (indice != 1 || !ItemListBoton->isEnabled())
        return;
    // ItemListResultadosLista_Elegir() ignores a choice unless this is 1, so it is set before the
    // list is shown.
    ZUVIMPvItemListINDEX = indice;
    const QRect borde = ItemListBorde->geometry();
    const int alto = ui::Twips::aPixeles(1200);
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the first pixel
    // below the field, and 15 twips more leave a small gap.
    ItemListResultados->setGeometry(borde.x(), borde.bottom() + 1 + ui::Twips::aPixeles(15),
                                    borde.width(), alto);
    // Starting at 1,1 and two pixels shorter than its frame, the list leaves the frame's
    // background showing around it as a border, which eventFilter() recolours.
    ItemListResultadosLista->setGeometry(1, 1, borde.width() - ui::Twips::aPixeles(45), alto - 2);
    ItemListResultadosLista->setColumnWidth(0, borde.width() - ui::Twips::aPixeles(400));
    // The list drops over the print buttons, which were created after it and would otherwise be
    // drawn on top.
    ItemListResultados->raise();
    ItemListResultados->show();
    // The list needs the focus not just for its keys: losing it is what makes eventFilter() hide
    // the list.
    ItemListResultadosLista->setFocus();
}

void APLwDocumentosImprimirTodos::ItemListResultadosLista_Elegir()
{
    if (ItemListResultadosLista->topLevelItemCount() == 0 || ZUVIMPvItemListINDEX != 1)
        return;
    QTreeWidgetItem *elegido = ItemListResultadosLista->currentItem();
    if (!elegido)
        return;
    // setText() runs ItemList_Change() before returning, so the printer is already switched, or
    // the field emptied after a failure, when the list closes.
    ItemList->setText(elegido->text(0));
    ItemListResultados->hide();
    // Hiding the list drew the field at rest; taking the focus back draws it as active again.
    ItemList->setFocus();
}

void APLwDocumentosImprimirTodos::ItemList_Change()
{
    const QString nombre = ItemList->text();
    // Emptying the field switches nothing: a failed switch empties it and has
    // already said why.
    if (nombre == m_impresoraActual || nombre.isEmpty())
        return;
    // m_impresoraActual moves on after success alone, so after a failure it still names the last
    // printer set from here. The clear() below re-enters this method with an empty name and
    // returns above.
    if (proImpresoraEstablecer(nombre))
        m_impresoraActual = nombre;
    else
        ItemList->clear();
}

bool APLwDocumentosImprimirTodos::proImpresoraEstablecer(const QString &nombre)
{
    // Serves both the user's choice and the restore in done(); a failure is reported here, so
    // callers need not do it.
    if (engine::establecerImpresoraActual(nombre))
        return true;
    core::proErrorRegistrar(
        kErrorImpresora, QStringLiteral("No se encontró la impresora \"%1\".").arg(nombre),
        QStringLiteral("Clinara"), objectName(), QStringLiteral("proImpresoraEstablecer"),
        data::sesion().ZUVGLvUsuarioNombre, QString(), this, true);
    return false;
}

void APLwDocumentosImprimirTodos::done(int resultado)
{
    // The flag lets the restore run once even if done() is called again. Opened on printer A with
    // B chosen, the field differs from A and A is set again; an emptied field differs as well. It
    // happens before the base class ends the dialog.
    if (!m_cerrado) {
        m_cerrado = true;
        if (!m_impresoraPredeterminada.isEmpty() && m_impresoraPredeterminada != ItemList->text())
            proImpresoraEstablecer(m_impresoraPredeterminada);
    }
    VentanaSecundaria::done(resultado);
}

bool APLwDocumentosImprimirTodos::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (objeto == ItemList) {
        // A click opens the list just while the field is empty; once it holds a name, F4, Enter or
        // the button does.
        if (tipo == QEvent::MouseButtonPress && ItemList->text().isEmpty()) {
            ItemListBoton_Click(1);
        } else if (tipo == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_F4 || tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                ItemListBoton_Click(1);
                // Consumed, so that Enter does not travel on to the dialog, where it could press a
                // default button.
                return true;
            }
            // A read-only field ignores these keys itself. Clearing it leaves the current printer
            // as it is, since ItemList_Change() skips an empty name.
            if (tecla == Qt::Key_Delete || tecla == Qt::Key_Backspace) {
                ItemList->clear();
                return true;
            }
        } else if (tipo == QEvent::FocusIn) {
            enfoque(true);
        } else if (tipo == QEvent::FocusOut) {
            enfoque(false);
        }
    } else if (objeto == ItemListResultadosLista) {
        if (tipo == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                ItemListResultadosLista_Elegir();
                return true;
            }
        } else if (tipo == QEvent::FocusIn) {
            enfoque(true);
            // The frame's background is the visible border of the list, so it follows the focus
            // along with the field's own border.
            ui::fondo(ItemListResultados, kBordeFoco);
        } else if (tipo == QEvent::FocusOut) {
            enfoque(false);
            ui::fondo(ItemListResultados, kBordeReposo);
            // Any loss of focus closes the list, a switch to another window included.
            ItemListResultados->hide();
        }
    }
    return VentanaSecundaria::eventFilter(objeto, evento);
}

void APLwDocumentosImprimirTodos::mousePressEvent(QMouseEvent *evento)
{
    // A press on the window's bare surface need not move the focus, so the list's FocusOut alone
    // could leave it open.
    ItemListResultados->hide();
    VentanaSecundaria::mousePressEvent(evento);
}

// ---- Printing

void APLwDocumentosImprimirTodos::proImprimir(bool inPantalla, bool inEscogerImpresora)
{
    // The grid is read at each call, so ticks changed since the last batch count, while the
    // patient stays the one taken with the rows.
    imprimirLote(filas(), m_paciente, inPantalla, inEscogerImpresora, this);
}

void APLwDocumentosImprimirTodos::BotonImprimir_Click()
{
    proImprimir(false, false);
}

void APLwDocumentosImprimirTodos::BotonVerPantalla_Click()
{
    // Hidden without ending the launcher's modal loop, which QDialog's own
    // hide() would.
    QWidget::setVisible(false);
    proImprimir(true, false);
    // Shown again once proImprimir() returns, with the grid and its ticks untouched, so another
    // batch can follow.
    QWidget::setVisible(true);
}

} // namespace printing
