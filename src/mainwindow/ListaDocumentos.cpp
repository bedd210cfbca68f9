/*
 * Builds the documents side bar and fills its grid from the document list held in the session.
 * Loading shows the whole list, typing in the search field redraws the rows that match, and
 * choosing a row shows its document. The grid also changes by code, so m_llenando is raised around
 * those changes and handed to GridDocumentos::elegida with each selection signal. The toolbar and
 * the document pane are optional here, and are tested before use.
 */
#include "mainwindow/ListaDocumentos.h"

#include "core/PanelModulo.h"

#include "ui/Aspecto.h"
#include "ui/Colores.h"
#include "ui/CursorEspera.h"
#include "ui/Iconos.h"
#include "ui/Rejilla.h"

#include "data/Sesion.h"
#include "mainwindow/BarraDocumentos.h"
#include "mainwindow/BarraDocumentosMenus.h"
#include "mainwindow/BarraDocumentosServicios.h"
#include "mainwindow/Diseno.h"
#include "mainwindow/ListaDocumentosConsulta.h"
#include "mainwindow/ListaDocumentosGrid.h"
#include "mainwindow/Paleta.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace mainwindow
{

namespace
{
constexpr ui::ColorVB kBordeConFoco = ui::paleta::kGrisAzulado;
constexpr ui::ColorVB kBordeSinFoco = ui::paleta::kGrisBorde;
} // namespace

// desplegables must not be null and must outlive the list's use of it, since filaElegida
// dereferences it without a test.
ListaDocumentos::ListaDocumentos(Desplegables *desplegables, QWidget *parent)
    : QFrame(parent), m_desplegables(desplegables)
{
    // The name goes first because colocarDisenado looks the rectangle up by it; the same order
    // holds for the controls below.
    setObjectName("ModuloDOCBarraL");
    diseno::colocarDisenado(this);

    m_buscador = new QFrame(this);
    m_buscador->setObjectName("ModuloDOCBarraL_BuscadorFRM");
    diseno::colocarDisenado(m_buscador);
    m_borde = new QFrame(m_buscador);
    m_borde->setObjectName("ModuloDOCBarraL_BuscadorMCO");
    diseno::colocarDisenado(m_borde);
    m_filtro = new QLineEdit(m_borde);
    m_filtro->setObjectName("ModuloDOCBarraL_BuscadorTXT");
    m_filtro->setFrame(false);
    m_filtro->installEventFilter(this);
    diseno::colocarDisenado(m_filtro);
    m_limpiar = new QToolButton(m_borde);
    m_limpiar->setObjectName("ModuloDOCBarraL_BuscadorBTN");
    m_limpiar->setIcon(ui::Iconos::icono("ico16x16", "icoErase"));
    m_limpiar->setAutoRaise(true);
    m_limpiar->setCursor(Qt::PointingHandCursor);
    diseno::colocarDisenado(m_limpiar);
    bordeFiltro(kBordeSinFoco);

    // Under the grid's frame: seen only while the frame is hidden.
    m_estado = new QLabel("SIN DOCUMENTOS", this);
    m_estado->setObjectName("ModuloDOCBarraL_LBLEstado");
    m_estado->setAlignment(Qt::AlignCenter);
    diseno::colocarDisenado(m_estado);

    m_gridMarco = new QFrame(this);
    m_gridMarco->setObjectName("ModuloDOCBarraL_LSTfrm");
    ui::fondoBlanco(m_gridMarco);
    diseno::colocarDisenado(m_gridMarco);
    m_grid = new ui::Rejilla(m_gridMarco);
    m_grid->setObjectName("ModuloDOCBarraL_LST");
    GridDocumentos::preparar(m_grid);
    diseno::colocarDisenado(m_grid);

    m_botones = new QFrame(this);
    m_botones->setObjectName("ModuloDOCBarraL_BTNfrm");
    diseno::colocarDisenado(m_botones);
    m_imprimir = new QPushButton("Imprimir documentos", m_botones);
    m_imprimir->setObjectName("ModuloDOCBarraL_BTNdocsImp");
    m_imagenes = new QPushButton("Mostrar Imágenes", m_botones);
    m_imagenes->setObjectName("ModuloDOCBarraL_BTNdocsImgs");
    for (QPushButton *b : {m_imprimir, m_imagenes}) {
        b->setCursor(Qt::PointingHandCursor);
        diseno::colocarDisenado(b);
    }

    connect(m_filtro, &QLineEdit::textChanged, this, &ListaDocumentos::filtroCambiado);
    connect(m_limpiar, &QToolButton::clicked, this, [this] {
        // Clearing emits textChanged, so filtroCambiado redraws the grid with an empty filter; the
        // focus then returns to the field for further typing.
        m_filtro->clear();
        m_filtro->setFocus();
        m_limpiar->hide();
    });
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, &ListaDocumentos::filaElegida);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &ListaDocumentos::filaDobleClic);
    connect(m_imprimir, &QPushButton::clicked, this, &ListaDocumentos::imprimirTodos);
    connect(m_imagenes, &QPushButton::clicked, this, &ListaDocumentos::imagenesPedidas);

    // Starts in the cleared state: search and grid hidden, both buttons disabled until a list is
    // loaded.
    proModuloDOC_proListaLIMPIAR();
}

// The selector names the frame because a bare border rule would also reach the field and the
// button inside it. The property keeps the colour readable in its original form, without parsing
// the style sheet.
void ListaDocumentos::bordeFiltro(ui::ColorVB color)
{
    m_borde->setStyleSheet(QString("#ModuloDOCBarraL_BuscadorMCO { border: 1px solid %1; }")
                               .arg(ui::vbColor(color).name()));
    m_borde->setProperty("colorBorde", color);
}

// The event is only observed: it goes on to the base class, so the field still handles its own
// focus change.
bool ListaDocumentos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_filtro) {
        if (evento->type() == QEvent::FocusIn) {
            bordeFiltro(kBordeConFoco);
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, m_filtro, &QLineEdit::selectAll);
        } else if (evento->type() == QEvent::FocusOut) {
            bordeFiltro(kBordeSinFoco);
        }
    }
    return QFrame::eventFilter(objeto, evento);
}

// Without recargar, the toolbar's three buttons are disabled and the list stays as it is. With it,
// the list is rebuilt from what the session holds at that moment, so the session's list has to be
// up to date before the call.
void ListaDocumentos::proModuloDOC_proDocLIMPIAR(bool recargar)
{
    data::sesion().limpiarDocMostrado();
    if (m_barra) {
        // As on the side bar: no new entry for a patient without history number.
        m_barra->boton(1)->setEnabled(recargar && puedeCrearDocumentos() &&
                                      !data::sesion().ZUVGLvPacienteNoHistoria.isEmpty());
        m_barra->boton(2)->setEnabled(false);
        m_barra->boton(3)->setEnabled(false);
    }
    if (m_panel)
        m_panel->limpiar();
    // Cleared before the test, so a patient without history number or a user without access is
    // left with an empty list, not with the previous rows.
    if (recargar) {
        proModuloDOC_proListaLIMPIAR();
        const data::Sesion &s = data::sesion();
        if (!s.ZUVGLvPacienteNoHistoria.isEmpty() && s.ZUVGLvPermisoDocumentosClinicosAcceso)
            proModuloDOC_proListaCARGAR();
    }
}

void ListaDocumentos::proModuloDOC_proListaLIMPIAR()
{
    m_buscador->hide();
    {
        // Without the blocker, clearing the text would run filtroCambiado, which would fill the
        // grid again from the session's list.
        const QSignalBlocker bloqueo(m_filtro);
        m_filtro->clear();
    }
    m_limpiar->hide();
    m_estado->setText("DOCUMENTOS");
    // Removing rows can change the selection, which must not pass for the user choosing a
    // document.
    m_llenando = true;
    m_grid->clearContents();
    m_grid->setRowCount(0);
    m_llenando = false;
    m_gridMarco->hide();
    m_imprimir->setEnabled(false);
    m_imagenes->setEnabled(false);
}

void ListaDocumentos::proModuloDOC_proListaCARGAR()
{
    {
        const QSignalBlocker bloqueo(m_filtro);
        m_filtro->clear();
    }
    m_limpiar->hide();
    m_estado->setText("BUSCANDO...");
    m_llenando = true;
    m_grid->setRowCount(0);
    m_llenando = false;
    m_gridMarco->hide();
    const data::Sesion &s = data::sesion();
    // No search is run here: the session's list is taken as it stands. The grid is filled before
    // its frame is shown, and each button follows its own permission, printing for one and access
    // for the other.
    if (!s.ZUVGLvDocumentosLista.isEmpty()) {
        m_buscador->show();
        m_estado->setText("DOCUMENTOS");
        proModuloDOC_proListaFILTRAR(QString());
        m_gridMarco->show();
        m_imprimir->setEnabled(s.ZUVGLvPermisoDocumentosClinicosImprimir);
        m_imagenes->setEnabled(s.ZUVGLvPermisoDocumentosClinicosAcceso);
    } else {
        m_buscador->hide();
        m_estado->setText("SIN DOCUMENTOS");
        m_imprimir->setEnabled(false);
        m_imagenes->setEnabled(false);
    }
}

// filtrar gives positions in the session's list, while k counts grid rows: if positions 2 and 5
// match, they become rows 0 and 1. A grid row is therefore no index into the list. Painting is off
// during the refill and must be turned on again at the end.
void ListaDocumentos::proModuloDOC_proListaFILTRAR(const QString &filtro)
{
    const QVector<QStringList> &lista = data::sesion().ZUVGLvDocumentosLista;
    m_llenando = true;
    m_grid->setUpdatesEnabled(false);
    m_grid->clearContents();
    m_grid->setRowCount(0);
    int k = 0;
    for (int i : ConsultaDocumentos::filtrar(lista, filtro))
        GridDocumentos::poner(m_grid, k++, lista.at(i));
    m_grid->setUpdatesEnabled(true);
    m_llenando = false;
}

void ListaDocumentos::filtroCambiado(const QString &texto)
{
    // A text of spaces alone counts as no filter, and the clear button stays hidden.
    const QString f = texto.trimmed();
    proModuloDOC_proListaFILTRAR(f);
    m_limpiar->setVisible(!f.isEmpty());
}

// Read from the grid and not from the session, so the result follows the current filter and is
// empty after a clear.
QVector<QStringList> ListaDocumentos::filasMostradas() const
{
    QVector<QStringList> filas;
    filas.reserve(m_grid->rowCount());
    for (int f = 0; f < m_grid->rowCount(); ++f) {
        QStringList fila;
        for (int c = 0; c < ColumnasDocumento; ++c)
            fila << GridDocumentos::celda(m_grid, f, c);
        filas << fila;
    }
    return filas;
}

// Selects from code with m_llenando raised. A row out of range, such as -1, just removes the
// selection.
void ListaDocumentos::seleccionar(int fila)
{
    m_llenando = true;
    m_grid->clearSelection();
    if (fila >= 0 && fila < m_grid->rowCount())
        m_grid->selectRow(fila);
    m_llenando = false;
}

void ListaDocumentos::filaElegida()
{
    const int r = GridDocumentos::elegida(m_grid, m_llenando, *m_desplegables);
    if (r < 0)
        return;
    // The wait cursor lasts as long as this variable, that is, until the document has been shown.
    const ui::CursorEspera espera;
    GridDocumentos::mostrar(m_grid, r, false);
}

void ListaDocumentos::filaDobleClic()
{
    // The first click has already shown the row's document on the pane.
    if (m_barra && m_barra->boton(2)->isEnabled())
        m_barra->proBotonClick(2);
}

void ListaDocumentos::imprimirTodos()
{
    // The test looks at the session's list, not at the grid, so a filter that hides all the rows
    // does not stop the window from opening.
    const data::Sesion &s = data::sesion();
    if (!s.ZUVGLvPermisoDocumentosClinicosImprimir || s.ZUVGLvDocumentosLista.isEmpty())
        return;
    proVentanaModalMostrar(core::VentanaDocumentosImprimirTodos, this);
}

} // namespace mainwindow
