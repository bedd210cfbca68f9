#pragma once

#include "core/VentanaSecundaria.h"
#include "printing/ImpresionLote.h"
#include "ui/Colores.h"

#include <QVector>

class QFrame;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace ui
{
class BotonPlano;
class Rejilla;
} // namespace ui

namespace printing
{

// The print-all window (code 13): the current patient's documents as the
// documents list shows them when it opens, with that patient, each ticked at first, a printer to
// print them on, and the buttons that print or preview every ticked one. Picking a printer switches
// the program's current printer while the window is open; closing it brings back the printer it
// found.
class APLwDocumentosImprimirTodos : public core::VentanaSecundaria
{
    Q_OBJECT

public:
    // Reads the documents list and the printers at once.
    explicit APLwDocumentosImprimirTodos(QWidget *padre = nullptr);
    ~APLwDocumentosImprimirTodos() override;

    static void registrar();

    // Makes `nombre` the current printer; false after reporting when no
    // printer of that name is there.
    bool proImpresoraEstablecer(const QString &nombre);
    // Prints (or previews) every ticked row; see imprimirLote().
    void proImprimir(bool inPantalla, bool inEscogerImpresora);

    // The grid's rows with their ticks, in order.
    QVector<FilaLote> filas() const;
    bool marcada(int fila) const; // from 1

    // The program's current printer when the window opened, brought back at closing.
    QString ZUVIMPvImpresoraPredeterminada() const { return m_impresoraPredeterminada; }
    // The printer picked in the window.
    QString ZUVIMPvImpresoraActual() const { return m_impresoraActual; }

    void BotonSeleccionar_Click();
    void Listado_DblClick(int fila);
    void ItemListBoton_Click(int indice);
    void ItemListResultadosLista_Elegir();
    void BotonImprimir_Click();
    void BotonVerPantalla_Click();

public Q_SLOTS:
    void done(int resultado) override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;

private:
    void construir();
    void conectar();
    void cargarDocumentos();
    void cargarImpresoras();
    void marcar(int fila, bool marcada);
    void ItemList_Change();
    void enfoque(bool foco);
    void bordeCampo(ui::ColorVB color);

    bool m_cerrado = false;
    // The patient whose documents the grid lists, taken with them.
    BloquePaciente m_paciente;

    QString m_impresoraPredeterminada; // `ZUVIMPvImpresoraPredeterminada`
    QString m_impresoraActual;         // `ZUVIMPvImpresoraActual`
    int ZUVIMPvItemListINDEX = 0;

    ui::BotonPlano *BotonSeleccionar = nullptr;
    QFrame *ListadoFRM = nullptr;
    ui::Rejilla *Listado = nullptr;
    QLabel *ItemListTitulo = nullptr;
    QFrame *ItemListBorde = nullptr;
    QLineEdit *ItemList = nullptr;
    ui::BotonPlano *ItemListBoton = nullptr;
    QFrame *ItemListResultados = nullptr;
    QTreeWidget *ItemListResultadosLista = nullptr;
    ui::BotonPlano *BotonImprimir = nullptr;
    ui::BotonPlano *BotonVerPantalla = nullptr;
};

} // namespace printing
