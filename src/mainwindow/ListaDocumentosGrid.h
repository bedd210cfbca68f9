#pragma once

#include <QString>
#include <QStringList>

class QTableWidget;

namespace ui
{
class Rejilla;
}

namespace mainwindow
{

// The two document grids (the side bar's five most recent and the documents
// list) share one layout: the visible "Texto" column with the document icon
// and several lines, and five hidden columns holding the row's values.
namespace GridDocumentos
{
// The grid's picture list, its columns (defined again from the start) and its look.
void preparar(ui::Rejilla *grid);
void poner(ui::Rejilla *grid, int fila, const QStringList &datos);
QString celda(const QTableWidget *grid, int fila, int columna);
// Shows the document of grid row `fila` on the documents pane.
void mostrar(const QTableWidget *grid, int fila, bool cambiarModulo);
// The single selected row, or -1.
int seleccionada(const QTableWidget *grid);
} // namespace GridDocumentos

} // namespace mainwindow
