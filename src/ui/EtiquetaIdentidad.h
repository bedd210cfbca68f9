#pragma once

#include <QLabel>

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

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    std::optional<double> m_pisoPuntos;
    bool m_alturaEntera = false;
};

} // namespace ui
