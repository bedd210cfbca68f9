#include "ui/FocoCampos.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace ui
{

namespace
{

// Takes the mouse press under way on `destino` or a control inside it (a
// click on a control that takes no focus gives it to the first container
// that does), and the release that ends that click, then goes. With no press
// by the end of this turn of the event loop there was none: it goes then.
class PresionDetenida : public QObject
{
public:
    // `campo`, whose focus change this is, is passed over: its own events
    // are being filtered now, and no click of this one lands in it.
    PresionDetenida(QWidget *destino, const QWidget *campo) : QObject(destino)
    {
        m_vigilados << destino;
        for (QWidget *w : destino->findChildren<QWidget *>())
            if (w != campo && !campo->isAncestorOf(w))
                m_vigilados << w;
        for (const QPointer<QWidget> &w : std::as_const(m_vigilados))
            w->installEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            if (!m_presionDetenida)
                terminar();
        });
    }

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A press after the one held back begins a click of its own.
            if (m_presionDetenida) {
                terminar();
                return false;
            }
            m_presionDetenida = true;
            return true;
        case QEvent::MouseButtonRelease:
            if (!m_presionDetenida)
                return false;
            terminar();
            return true;
        default:
            return false;
        }
    }

private:
    void terminar()
    {
        for (const QPointer<QWidget> &w : std::as_const(m_vigilados))
            if (w)
                w->removeEventFilter(this);
        m_vigilados.clear();
        deleteLater();
    }

    QList<QPointer<QWidget>> m_vigilados;
    bool m_presionDetenida = false;
};

} // namespace

int indiceEn(QLineEdit *const *arreglo, int cantidad, const QObject *objeto)
{
    for (int i = 1; i < cantidad; ++i)
        if (arreglo[i] && arreglo[i] == objeto)
            return i;
    return 0;
}

void repartirFoco(const QObject *objeto, const QEvent *evento, const CamposConFoco &campos)
{
    if (evento->type() != QEvent::FocusIn && evento->type() != QEvent::FocusOut)
        return;
    const auto razon = static_cast<const QFocusEvent *>(evento)->reason();
    if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason)
        return;
    const bool entra = evento->type() == QEvent::FocusIn;
    if (const int t = indiceEn(campos.textos, campos.cantidadTextos, objeto); t > 0) {
        if (campos.alTexto)
            campos.alTexto(t, entra);
    } else if (const int l = indiceEn(campos.listas, campos.cantidadListas, objeto); l > 0) {
        if (campos.alLista)
            campos.alLista(l, entra);
    } else if (objeto && objeto == campos.resultados && campos.alResultados) {
        campos.alResultados(entra);
    }
}

void volverAlCampo(QWidget *campo)
{
    if (!campo)
        return;
    detenerClic(campo);
    // Queued on the field itself: a field gone by then is left alone.
    QTimer::singleShot(0, campo, [campo] {
        campo->window()->activateWindow();
        campo->setFocus();
    });
}

void detenerClic(QWidget *campo)
{
    // The press comes next, to whatever control of the field's window lies
    // under the mouse. Where the focus is now tells nothing: a message the
    // check showed took it to its own box, and the window system hands it
    // back only later.
    if (!campo)
        return;
    new PresionDetenida(campo->window(), campo);
}

void volverALaVentana(QWidget *ventana)
{
    if (!ventana)
        return;
    QTimer::singleShot(0, ventana, [ventana] { ventana->window()->activateWindow(); });
}

} // namespace ui
