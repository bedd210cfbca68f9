/*
 * Shows the design's fields as a list over the host's field grid, moves or deletes them with three
 * buttons, and copies the page's default values into grid rows or records. The list reads the grid
 * through a proxy that changes only its look, so view row 0 is grid row 1. A choice in the list
 * goes through elegirFila, which sets the buttons and then takes the choice to the page. Two flags
 * stop feedback: m_siguiendo while code moves the list's selection, m_eligiendo while the page may
 * take the focus.
 */
#include "structures/PanelCampos.h"

#include "structures/AspectoPanel.h"
#include "structures/ModeloCampos.h"
#include "structures/PaginaDiseno.h"
#include "structures/TiposCampo.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTableView>

#include <algorithm>

namespace structures
{

namespace
{

// Twips kept for the button strip: the buttons are 480 high, which leaves 60 between them and the
// list.
constexpr int kCamposBotonesAlto = 540;

// The list shows the grid's title with its state picture and colour.
class AspectoCampos : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DecorationRole) {
            // The grid holds a picture's key rather than the picture; an empty key gives no
            // decoration.
            const QString clave =
                QIdentityProxyModel::data(index, ModeloCampos::RolIcono).toString();
            return clave.isEmpty() ? QVariant() : QVariant(ui::Iconos::icono("ico32x32", clave));
        }
        if (role == Qt::ForegroundRole) {
            // The colour is stored as a VB number, so it is converted here; without one the view
            // keeps its own text colour.
            const QVariant color = QIdentityProxyModel::data(index, ModeloCampos::RolColorVB);
            return color.isValid() ? QVariant(ui::vbColor(color.toLongLong())) : QVariant();
        }
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

QVector<ValorPagina> valoresPagina(const PaginaDiseno &pagina)
{
    QVector<ValorPagina> r;
    for (int indice : pagina.indices()) {
        const ControlCampo c = pagina.campo(indice);
        // Index 0 gives no value, and elegirFila drops it too; a tag without the separator is
        // skipped before leerTitulo reads it.
        if (indice == 0 || !c.tituloTag.contains(kSeparador))
            continue;
        const TituloCampo titulo = c.leerTitulo();
        // A code of no kind leaves its row as it is.
        if (const DescriptorCampo *tipo = titulo.descriptor())
            r.append({titulo.nombre, tipo->valorPagina(c)});
    }
    return r;
}

// Matches by exact field name and fills the first matching row only. A value without a row is
// dropped, a row without a value keeps what it had, and if a name comes twice in the values the
// later one wins.
void ponerPredeterminados(const QVector<ValorPagina> &valores, QVector<CampoRegistro> &filas)
{
    for (const ValorPagina &v : valores) {
        for (CampoRegistro &f : filas) {
            if (f.Campo == v.campo) {
                f.DatosPREDET = v.valor;
                break;
            }
        }
    }
}

// The same matching as ponerPredeterminados, written straight into the live grid, whose rows count
// from 1.
void proPanelCampos_LeerPagina(const PaginaDiseno &pagina, ModeloCampos &campos)
{
    for (const ValorPagina &v : valoresPagina(pagina)) {
        for (int fila = 1; fila <= campos.filas(); ++fila) {
            if (campos.celda(fila, ColCampos::Campo).toString() == v.campo) {
                campos.fijarCelda(fila, ColCampos::DatosPREDET, v.valor);
                break;
            }
        }
    }
}

PanelCampos::PanelCampos(AnfitrionDiseno &anfitrion, PaginaDiseno &pagina, QWidget *padre)
    : QFrame(padre), m_anfitrion(anfitrion), m_pagina(pagina)
{
    setObjectName("PanelCamposFRM");
    fondoBlanco(this);
    setCursor(ui::Iconos::cursor());
    static const char *const textos[3] = {"Subir", "Bajar", "Eliminar"};
    for (int i = 0; i < 3; ++i) {
        m_botones[i] = boton(this, nombreArreglo("PanelCamposBTN", i + 1), textos[i]);
        // Pressing one is no leaving of the list.
        m_botones[i]->setFocusPolicy(Qt::NoFocus);
        // Disabled until elegirFila has a row to judge them by.
        m_botones[i]->setEnabled(false);
        ui::Twips::colocar(m_botones[i], i * 1300, 0, 1300, 480);
        connect(m_botones[i], &QPushButton::clicked, this, [this, i] { pulsarBoton(i + 1); });
    }
    m_botones[2]->setColorTexto(ui::vbColor(ui::paleta::kRojoFalta));

    ModeloCampos &campos = m_anfitrion.PanelCamposLST();
    m_lista = new QTableView(this);
    m_lista->setObjectName("PanelCamposLST");
    auto *aspecto = new AspectoCampos(m_lista);
    aspecto->setSourceModel(&campos);
    m_lista->setModel(aspecto);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setWordWrap(false);
    m_lista->setTextElideMode(Qt::ElideRight);
    m_lista->horizontalHeader()->hide();
    m_lista->verticalHeader()->hide();
    m_lista->setIconSize(QSize(32, 32));
    // ColCampos counts columns from 1 and the view from 0, hence the minus one; only the title
    // stays visible.
    for (int c = 1; c <= ColCampos::total; ++c)
        m_lista->setColumnHidden(c - 1, c != ColCampos::Titulo);
    m_lista->horizontalHeader()->setStretchLastSection(false);
    m_lista->horizontalHeader()->setSectionResizeMode(ColCampos::Titulo - 1, QHeaderView::Stretch);
    m_lista->installEventFilter(this);
    // Must come after setModel, which gives the view a new selection model. An emptied selection
    // reads as row 0 and is ignored.
    connect(m_lista->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_siguiendo && filaSeleccionada() > 0)
            elegirFila(filaSeleccionada());
    });
    connect(m_lista, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            Q_EMIT configuracionPedida();
    });
}

void PanelCampos::resizeEvent(QResizeEvent *evento)
{
    QFrame::resizeEvent(evento);
    // colocar takes twips, so the pixel sizes are converted first. In a panel 6000 twips high the
    // list starts at 540, is 5445 high and ends 15 above the bottom.
    ui::Twips::colocar(m_lista, 0, kCamposBotonesAlto, ui::Twips::dePixeles(width()),
                       ui::Twips::dePixeles(height()) - (kCamposBotonesAlto + 15));
}

bool PanelCampos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_lista && evento->type() == QEvent::FocusOut) {
        const auto razon = static_cast<QFocusEvent *>(evento)->reason();
        // The buttons stay enabled when the focus goes to a pop-up or changes with the active
        // window, or when elegirFila itself caused the move.
        if (!m_eligiendo && razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
            deshabilitarBotones();
    }
    return QFrame::eventFilter(objeto, evento);
}

// Turns the view's row into a grid row, counted from 1; 0 means nothing is selected.
int PanelCampos::filaSeleccionada() const
{
    const QModelIndexList filas = m_lista->selectionModel()->selectedRows();
    return filas.isEmpty() ? 0 : filas.first().row() + 1;
}

// Moves only the list's highlight: the flag keeps selectionChanged from calling elegirFila, so
// page and buttons stay as they are. Any row outside the grid, such as 0, clears the selection.
void PanelCampos::seleccionarFila(int fila)
{
    m_siguiendo = true;
    if (fila < 1 || fila > m_anfitrion.PanelCamposLST().filas())
        m_lista->clearSelection();
    else
        m_lista->selectRow(fila - 1);
    m_siguiendo = false;
}

void PanelCampos::elegirFila(int fila)
{
    const ModeloCampos &campos = m_anfitrion.PanelCamposLST();
    if (fila < 1 || fila > campos.filas())
        return;
    if (filaSeleccionada() != fila)
        seleccionarFila(fila);
    // The first row cannot go up nor the last down: of 5 rows, row 1 enables only the second
    // button of this pair and row 5 only the first.
    m_botones[0]->setEnabled(fila > 1);
    m_botones[1]->setEnabled(fila < campos.filas());
    m_botones[2]->setEnabled(m_anfitrion.ZUVLCvFormDatosProceso() == 1);
    // Selecting on the page moves the focus to the field; the list keeps it,
    // and that move is no leaving of the list.
    const bool enLista = m_lista->hasFocus();
    m_eligiendo = true;
    if (campos.celda(fila, ColCampos::Activo).toBool()) {
        const int indice = campos.celda(fila, ColCampos::objINDX).toInt();
        QList<int> indices = m_pagina.indices();
        indices.removeAll(0);
        // The empty test must come first, since min_element on an empty list returns the end,
        // which may not be read. With indices 2, 3 and 4 on the page, 7 selects nothing.
        if (!indices.isEmpty() && indice >= *std::min_element(indices.begin(), indices.end()) &&
            indice <= *std::max_element(indices.begin(), indices.end()))
            m_pagina.proDocumentoSEL_Seleccionar(indice, true);
    } else {
        m_pagina.marcarListaInactivo(fila);
    }
    if (enLista)
        m_lista->setFocus();
    m_eligiendo = false;
}

void PanelCampos::pulsarBoton(int indice)
{
    const int fila = filaSeleccionada();
    // Clearing the selection disables no button by itself, so a press without a chosen row ends
    // here.
    if (fila == 0)
        return;
    if (indice == 1 || indice == 2) {
        mover(indice == 1 ? fila - 1 : fila + 1);
        return;
    }
    const ModeloCampos &campos = m_anfitrion.PanelCamposLST();
    // The index and object are read from the row before the call, because the deletion removes
    // that row.
    proPanelCampos_Eliminar(campos.celda(fila, ColCampos::objINDX).toInt(),
                            campos.celda(fila, ColCampos::Objeto).toString(), fila);
    // Runs also when the deletion was refused or answered No, so the list is left without a
    // selection either way.
    seleccionarFila(0);
    m_botones[2]->setEnabled(false);
}

// The row goes whole, its look with it; its new place is its stored order.
void PanelCampos::mover(int destino)
{
    ModeloCampos &campos = m_anfitrion.PanelCamposLST();
    const int fila = filaSeleccionada();
    // pulsarBoton passes the neighbouring row, so going up from row 1 asks for 0 and stops here.
    // Going up from row 3 swaps rows 3 and 2.
    if (destino < 1 || destino > campos.filas())
        return;
    campos.intercambiar(fila, destino);
    // Choosing the row again keeps the page's selection on the moved field's new row.
    elegirFila(destino);
    marcarCambios();
}

// Takes the field off the page first and its grid row last, after the user has agreed. elegirFila
// enables the button only in process 1; the test for 2 also covers a direct call.
void PanelCampos::proPanelCampos_Eliminar(int indice, const QString &objeto, int fila)
{
    // A stored field keeps its column, so its values stay readable.
    if (m_anfitrion.ZUVLCvFormDatosProceso() == 2) {
        ui::Mensajes::informar(window(),
                               "Los campos de un documento guardado no se pueden eliminar; "
                               "puede ocultarlos (NO DISPONIBLE)",
                               ui::IconoMensaje::Exclamacion);
        return;
    }
    if (!ui::Mensajes::preguntar(window(), "¿Está seguro de eliminar el campo seleccionado?",
                                 ui::IconoMensaje::Ninguno))
        return;
    // An object of kind kETFCH is not unloaded from the page; only its row goes.
    if (objeto != kETFCH)
        m_pagina.descargarCampo(indice);
    m_pagina.proDocumentoSEL_Quitar(true);
    // The list's selection may slide onto the next row: that is no choice of the user's.
    m_siguiendo = true;
    const bool quitada = m_anfitrion.PanelCamposLST().quitarFila(fila);
    m_siguiendo = false;
    // If the grid removed no row, the structure is not marked.
    if (quitada)
        marcarCambios();
}

void PanelCampos::deshabilitarBotones()
{
    for (ui::BotonPlano *b : m_botones)
        b->setEnabled(false);
}

void PanelCampos::marcarCambios()
{
    marcarCambiosEstructura(m_anfitrion);
}

// Marks once: a structure already marked is left alone, and in process 0 nothing is marked.
void marcarCambiosEstructura(AnfitrionDiseno &anfitrion)
{
    if (!anfitrion.ZUVADMvFormDatosCambios() && anfitrion.ZUVLCvFormDatosProceso() != 0)
        anfitrion.proFormDatos_MarcarCambios(true);
}

} // namespace structures
