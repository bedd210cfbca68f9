#pragma once

#include "ui/Colores.h"

#include <QFrame>
#include <QStringList>
#include <QVector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace ui
{
class Rejilla;
}

namespace core
{
class PanelDocumentos;
}

namespace mainwindow
{

class BarraDocumentos;
class Desplegables;

// The documents module's side bar `ModuloDOCBarraL`: the current patient's
// documents (ZUVGLvDocumentosLista) in a grid with a filter box, and the
// print-all and images buttons.
class ListaDocumentos : public QFrame
{
    Q_OBJECT
public:
    ListaDocumentos(Desplegables *desplegables, QWidget *parent = nullptr);

    void establecerBarra(BarraDocumentos *barra) { m_barra = barra; }
    // The documents pane its reset empties.
    void establecerPanel(core::PanelDocumentos *panel) { m_panel = panel; }

    // Resets the documents pane; with `recargar` also clears and reloads the grid.
    void proModuloDOC_proDocLIMPIAR(bool recargar);
    void proModuloDOC_proListaLIMPIAR();
    void proModuloDOC_proListaCARGAR();
    void proModuloDOC_proListaFILTRAR(const QString &filtro);

    // Selects grid row `fila` (from 0) without showing it; -1 clears the selection.
    void seleccionar(int fila);

    // The grid's rows as shown, each with the list's six columns.
    QVector<QStringList> filasMostradas() const;

    ui::Rejilla *grid() const { return m_grid; }
    QLineEdit *filtro() const { return m_filtro; }
    QFrame *buscador() const { return m_buscador; }
    QToolButton *botonLimpiar() const { return m_limpiar; }
    QFrame *marcoGrid() const { return m_gridMarco; }
    QFrame *marcoBotones() const { return m_botones; }
    QLabel *estado() const { return m_estado; }

Q_SIGNALS:
    // The images button (`ModuloDOCBarraL_BTNdocsImgs`) was pressed.
    void imagenesPedidas();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void filtroCambiado(const QString &texto);
    void filaElegida();
    void filaDobleClic();
    void imprimirTodos();
    void bordeFiltro(ui::ColorVB color);

    Desplegables *m_desplegables;
    BarraDocumentos *m_barra = nullptr;
    core::PanelDocumentos *m_panel = nullptr;
    QFrame *m_gridMarco;
    QFrame *m_botones;
    ui::Rejilla *m_grid;
    QFrame *m_buscador;
    QFrame *m_borde;
    QLineEdit *m_filtro;
    QToolButton *m_limpiar;
    QLabel *m_estado;
    QPushButton *m_imprimir;
    QPushButton *m_imagenes;
    bool m_llenando = false;
};

} // namespace mainwindow
