#pragma once

#include <QFont>
#include <QLabel>
#include <QPointF>
#include <QSizeF>
#include <QStringList>
#include <QVector>

#include <optional>

#include "ui/AjusteIdentidad.h"

namespace ui
{

// A sample of an identity text on screen (a date or a patient on a sheet):
// drawn in its box by the same fitting rule as on paper, shrunk, on two lines
// or ending in "…" after a whole word, never cut through a word or spilling
// onto its neighbours. `text()` stays the whole text.
class EtiquetaIdentidad : public QLabel
{
    Q_OBJECT

public:
    explicit EtiquetaIdentidad(const QString &texto, QWidget *padre = nullptr);

    // The least size in points (unset: the share of its size paper uses).
    void setPisoPuntos(std::optional<double> puntos);
    // Every line stands above the box's bottom, as on a ruled line.
    void setAlturaEntera(bool entera);

    // The text as drawn at the label's present size, and its size in pixels.
    TextoAjustado ajustado() const;

    // A sample of a text as paper prints it: the lines paper lays out, in
    // the face paper draws them (`fuente`, sized in the paper's units), each
    // from the point of the box where paper starts its baseline (`bases`,
    // one a line), the paper's units scaled by `escala` (pixels per unit,
    // across and down) into this label. While set, the label shows these
    // lines instead of fitting its text by itself.
    struct Papel {
        QStringList lineas;
        QVector<QPointF> bases;
        QFont fuente;
        QSizeF escala;
    };
    void setPapel(const std::optional<Papel> &papel);
    const std::optional<Papel> &papel() const { return m_papel; }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    std::optional<double> m_pisoPuntos;
    bool m_alturaEntera = false;
    std::optional<Papel> m_papel;
};

} // namespace ui
