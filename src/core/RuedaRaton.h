#pragma once

#include <QAbstractSlider>
#include <QObject>
#include <QPointer>

class QWidget;

namespace core
{

// Makes the mouse wheel step a work area's scroll bar one line per notch:
// wheel deltas are added up and every full 120 units (one notch) becomes one
// line step, up when the wheel turns away from the user, down towards them.
// The wheel events it turns into steps are consumed.
class ZUVmMouseScroll : public QObject
{
    Q_OBJECT

public:
    explicit ZUVmMouseScroll(QAbstractSlider *barra, QObject *parent = nullptr);

    // Routes the wheel over `ventana` (the scroll bar itself, or the work
    // area it scrolls) to the bar. Watching a widget twice is harmless.
    void InitMouseWheel(QWidget *ventana);

    QAbstractSlider *barra() const { return m_barra; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QPointer<QAbstractSlider> m_barra;
    int m_acumulado = 0;
};

} // namespace core
