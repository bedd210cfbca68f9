/*
 * Sets up a grid of documents, writes and reads its rows, and opens the document a row stands for.
 * The row's values travel as cell text: they are written from a list row and later read back to
 * call the viewer, so no separate record is kept beside the grid. The column setup has to run
 * before rows are written.
 */
#include "mainwindow/ListaDocumentosGrid.h"

#include "ui/Iconos.h"
#include "ui/Rejilla.h"

#include "data/Sesion.h"
#include "mainwindow/BarraDocumentosMenus.h"
#include "mainwindow/BarraDocumentosServicios.h"
#include "mainwindow/ListaDocumentosConsulta.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

namespace mainwindow
{
namespace GridDocumentos
{

void preparar(ui::Rejilla *grid)
{
    grid->setImagenes(ui::Iconos::lista("ico48x48"));
    grid->quitarColumnas();
    // Must stay in the order of ColumnaDocumento, whose values index this list.
    const QStringList titulos = {"Texto", "DocNo", "DocTBL", "DocTTL", "Fecha", "Usuario"};
    for (int c = 0; c < ColumnasDocumento; ++c)
        grid->agregarColumna(QString(), titulos.at(c), Qt::AlignLeft | Qt::AlignVCenter, -1, -1,
                             c == ColTexto);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setDefaultSectionSize(72); // four lines of text
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(true);
    grid->setTextElideMode(Qt::ElideRight);
    grid->setShowGrid(false);
    grid->setIconSize(QSize(48, 48));
    grid->setCursor(Qt::PointingHandCursor);
}

void poner(ui::Rejilla *grid, int fila, const QStringList &datos)
{
    const int icono = grid->imagenes().indice("icoDoc") - 1;
    for (int c = 0; c < ColumnasDocumento; ++c) {
        // A row shorter than six values gives empty cells instead of failing.
        const QString valor = datos.value(c);
        if (c != ColTexto) {
            grid->setCelda(fila + 1, c + 1, valor);
            continue;
        }
        // setCelda counts rows and columns from 1, while item() counts from 0: the text of row 0
        // goes to cell 1, 1. Only the shown copy has its line ends changed to a single LF.
        grid->setCelda(fila + 1, c + 1, QString(valor).replace("\r\n", "\n"),
                       ui::Rejilla::VariasLineas, icono);
        grid->item(fila, c)->setData(Qt::UserRole, valor); // the text as the list holds it
    }
}

QString celda(const QTableWidget *grid, int fila, int columna)
{
    const QTableWidgetItem *item = grid->item(fila, columna);
    if (!item)
        return QString();
    // The text column answers with the stored original, CR LF included, not with what the cell
    // shows.
    return columna == ColTexto ? item->data(Qt::UserRole).toString() : item->text();
}

void mostrar(const QTableWidget *grid, int fila, bool cambiarModulo)
{
    // The history number comes from the session, not from the row, so the grid must hold the
    // current patient's documents when this runs.
    core::visorDocumentos().proModuloDOC_proDocABRIR(
        data::sesion().ZUVGLvPacienteNoHistoria, celda(grid, fila, ColDocTBL),
        celda(grid, fila, ColDocNo).toInt(), celda(grid, fila, ColDocTTL),
        celda(grid, fila, ColFecha), celda(grid, fila, ColUsuario), cambiarModulo);
}

int seleccionada(const QTableWidget *grid)
{
    const QList<QTableWidgetItem *> items = grid->selectedItems();
    // With single selection of whole rows the selected items share one row, so the first is
    // enough.
    return items.isEmpty() ? -1 : items.first()->row();
}

int elegida(const QTableWidget *grid, bool llenando, Desplegables &desplegables)
{
    if (llenando)
        return -1;
    const int r = seleccionada(grid);
    // A click that selects nothing leaves the drop-down open.
    if (r >= 0)
        desplegables.cerrarAbierto();
    return r;
}

} // namespace GridDocumentos
} // namespace mainwindow
