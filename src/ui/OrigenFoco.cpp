#include "ui/OrigenFoco.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace ui
{

namespace
{

// Sees every widget's focus-out before the focus-in that follows it, and
// remembers whether the widget lost the focus because it went out of reach.
class VigiaFoco : public QObject
{
public:
    explicit VigiaFoco(QObject *padre) : QObject(padre) {}

    bool traspaso() const { return m_traspaso; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (!objeto->isWidgetType())
            return false;
        if (evento->type() == QEvent::FocusOut) {
            const auto *w = static_cast<const QWidget *>(objeto);
            m_pendiente = !w->isVisible() || !w->isEnabled();
        } else if (evento->type() == QEvent::FocusIn) {
            // A focus-in with no focus-out before it had no widget to leave.
            m_traspaso = m_pendiente;
            m_pendiente = false;
        }
        return false;
    }

private:
    bool m_pendiente = false;
    bool m_traspaso = false;
};

QPointer<VigiaFoco> &vigia()
{
    static QPointer<VigiaFoco> v;
    return v;
}

} // namespace

void vigilarFoco()
{
    if (vigia() || !qApp)
        return;
    vigia() = new VigiaFoco(qApp);
    qApp->installEventFilter(vigia());
}

bool focoDelUsuario(const QFocusEvent &evento)
{
    switch (evento.reason()) {
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
        return !vigia() || !vigia()->traspaso();
    default:
        return false;
    }
}

} // namespace ui
