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

class Desplegables;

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
// The row a click chose, with the open drop-down closed first; -1 while the
// grid is being filled (`llenando`) or when no single row is selected.
int elegida(const QTableWidget *grid, bool llenando, Desplegables &desplegables);
} // namespace GridDocumentos

} // namespace mainwindow
