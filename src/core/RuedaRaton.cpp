/*
 * Watches widgets through an event filter and turns their vertical wheel movement into single-step
 * actions on one slider. All the widgets watched by one object share its running total, so part of
 * a notch begun over one can be completed over another.
 */
#include "core/RuedaRaton.h"

#include <QAbstractSlider>
#include <QWheelEvent>

namespace core
{

namespace
{
constexpr int kMuesca = 120; // one notch of a standard wheel
}

ZUVmMouseScroll::ZUVmMouseScroll(QAbstractSlider *barra, QObject *parent)
    : QObject(parent), m_barra(barra)
{
}

void ZUVmMouseScroll::InitMouseWheel(QWidget *ventana)
{
    if (!ventana)
        return;
    ventana->removeEventFilter(this);
    ventana->installEventFilter(this);
}

bool ZUVmMouseScroll::eventFilter(QObject *objeto, QEvent *evento)
{
    // m_barra is a QPointer and turns null once the bar is destroyed; from then on, as with a
    // disabled bar, the event goes on to the widget.
    if (evento->type() != QEvent::Wheel || !m_barra || !m_barra->isEnabled())
        return QObject::eventFilter(objeto, evento);
    auto *rueda = static_cast<QWheelEvent *>(evento);
    const int delta = rueda->angleDelta().y();
    if (delta == 0)
        return QObject::eventFilter(objeto, evento); // a sideways wheel
    // A change of direction drops what was left of the other way.
    if ((m_acumulado > 0 && delta < 0) || (m_acumulado < 0 && delta > 0))
        m_acumulado = 0;
    m_acumulado += delta;
    // The remainder waits for the next event: three deltas of 50 give one step at 150 and leave
    // 30.
    while (m_acumulado >= kMuesca) {
        m_barra->triggerAction(QAbstractSlider::SliderSingleStepSub);
        m_acumulado -= kMuesca;
    }
    while (m_acumulado <= -kMuesca) {
        m_barra->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        m_acumulado += kMuesca;
    }
    rueda->accept();
    // Returned even when no step was made, since the widget would otherwise scroll by itself as
    // well.
    return true;
}

} // namespace core
