#pragma once

#include "ui/Colores.h"

#include <QFrame>

namespace prescriptions
{

// A border shape around a field: a one-pixel rectangle in a VB colour that
// tells the field's state (normal, focused, faulty). Draws nothing else and
// lets the mouse through to what lies under it.
class FormaBorde : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(qint64 colorBorde READ colorBorde WRITE setColorBorde)

public:
    static constexpr ui::ColorVB kNormal = ui::paleta::kGrisBorde;
    static constexpr ui::ColorVB kFoco = ui::paleta::kGrisAzulado;
    static constexpr ui::ColorVB kFalta = ui::paleta::kRojoFalta;

    explicit FormaBorde(QWidget *padre, ui::ColorVB color = kNormal);

    ui::ColorVB colorBorde() const { return m_color; }
    void setColorBorde(ui::ColorVB color);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    ui::ColorVB m_color;
};

} // namespace prescriptions
