#pragma once

#include "documents/ModeloEntrada.h"

#include <QWidget>

class QLabel;

namespace ui
{
class Rejilla;
}

namespace documents
{

// The prescriptions of an entry: one grid row per prescription, name in
// column 1 and text in column 2, with the count in the title. The list it
// shows is held outside it (the record-entry window's state); these
// procedures change the list and the grid together, and nothing is read
// back out of the grid.
class PanelPrescripciones : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaximo = 255;

    explicit PanelPrescripciones(QWidget *parent = nullptr);

    // The list shown from now on (empty, as the grid is); a panel without
    // one keeps its own.
    void setModelo(QVector<PrescripcionModelo> *lista);
    const QVector<PrescripcionModelo> &prescripciones() const { return *m_lista; }
    int cantidad() const { return m_lista->size(); }

    // Adds a row and returns its number; 0, with a message and nothing
    // changed, when the entry already holds the most it can.
    int agregar(const QString &nombre, const QString &texto);
    // Replaces the text, or the name, of row `fila` only.
    void reemplazarTexto(int fila, const QString &texto);
    void renombrar(int fila, const QString &nombre);
    // Removes row `fila`; the later ones move up. No selection signal.
    void quitar(int fila);
    void vaciar();

    // The panel at (`izquierda`, `arriba`) of its parent, `alto` high, its
    // list taking what the count and a bottom margin leave; in twips.
    void colocar(int izquierda, int arriba, int alto);
    // The selected row (0 for none); selecting one, with the selection
    // signal or without it (`marcar`); none selected, without it.
    int filaSeleccionada() const;
    void setFilaSeleccionada(int fila);
    void marcar(int fila);
    void limpiarSeleccion();
    // The hand pointer over the list.
    void manoEnLista();

Q_SIGNALS:
    // The user, or setFilaSeleccionada, selected row `fila`.
    void seleccionCambiada(int fila);

private:
    ui::Rejilla *PanelPrescripcionesLST = nullptr;
    QLabel *PanelPrescripcionesCANT = nullptr;
    QVector<PrescripcionModelo> m_propia;
    QVector<PrescripcionModelo> *m_lista = &m_propia;
};

} // namespace documents
