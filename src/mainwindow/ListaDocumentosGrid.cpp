#include "mainwindow/ListaDocumentosGrid.h"

#include "ui/Iconos.h"

#include "data/Sesion.h"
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

void preparar(QTableWidget *grid)
{
    grid->setColumnCount(ColumnasDocumento);
    grid->setHorizontalHeaderLabels({"Texto", "DocNo", "DocTBL", "DocTTL", "Fecha", "Usuario"});
    for (int c = 1; c < ColumnasDocumento; ++c)
        grid->setColumnHidden(c, true);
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

void poner(QTableWidget *grid, int fila, const QStringList &datos)
{
    if (fila >= grid->rowCount())
        grid->setRowCount(fila + 1);
    static const QIcon icono = ui::Iconos::icono("ico32x32", "icoDoc");
    for (int c = 0; c < ColumnasDocumento; ++c) {
        const QString valor = datos.value(c);
        auto *item =
            new QTableWidgetItem(c == ColTexto ? QString(valor).replace("\r\n", "\n") : valor);
        if (c == ColTexto) {
            item->setIcon(icono);
            item->setData(Qt::UserRole, valor); // the text as the list holds it
        }
        grid->setItem(fila, c, item);
    }
}

QString celda(const QTableWidget *grid, int fila, int columna)
{
    const QTableWidgetItem *item = grid->item(fila, columna);
    if (!item)
        return QString();
    return columna == ColTexto ? item->data(Qt::UserRole).toString() : item->text();
}

void mostrar(const QTableWidget *grid, int fila, bool cambiarModulo)
{
    core::documentos().proModuloDOC_proDocABRIR(
        data::sesion().ZUVGLvPacienteNoHistoria, celda(grid, fila, ColDocTBL),
        celda(grid, fila, ColDocNo).toInt(), celda(grid, fila, ColDocTTL),
        celda(grid, fila, ColFecha), celda(grid, fila, ColUsuario), cambiarModulo);
}

int seleccionada(const QTableWidget *grid)
{
    const QList<QTableWidgetItem *> items = grid->selectedItems();
    return items.isEmpty() ? -1 : items.first()->row();
}

} // namespace GridDocumentos
} // namespace mainwindow
