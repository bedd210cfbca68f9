#pragma once

#include <QWidget>

class QLabel;

namespace ui
{
class Rejilla;
}

namespace documents
{

// The prescriptions of an entry: one grid row per prescription, name in
// column 1 and text in column 2, with the count in the title.
class PanelPrescripciones : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaximo = 255;

    explicit PanelPrescripciones(QWidget *parent = nullptr);

    // Adds a row and returns its number; 0, with a message and nothing
    // changed, when the entry already holds the most it can.
    int agregar(const QString &nombre, const QString &texto);
    // Replaces the text of row `fila` only.
    void reemplazarTexto(int fila, const QString &texto);

    ui::Rejilla *PanelPrescripcionesLST = nullptr;
    QLabel *PanelPrescripcionesCANT = nullptr;
};

} // namespace documents
