#include "ui/FocoCampos.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace ui
{

namespace
{

// Takes the first mouse press on `destino`, then goes. It lives one turn of
// the event loop at most: the press that moved the focus is delivered within
// the focus change, before that turn ends.
class PresionDetenida : public QObject
{
public:
    explicit PresionDetenida(QWidget *destino) : QObject(destino)
    {
        destino->installEventFilter(this);
        QTimer::singleShot(0, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        const QEvent::Type t = evento->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick)
            return false;
        objeto->removeEventFilter(this);
        deleteLater();
        return true;
    }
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
    // The focus is already where the press took it: the press comes next.
    QWidget *destino = QApplication::focusWidget();
    if (!campo || !destino || destino == campo || destino->window() != campo->window())
        return;
    new PresionDetenida(destino);
}

void volverALaVentana(QWidget *ventana)
{
    if (!ventana)
        return;
    QTimer::singleShot(0, ventana, [ventana] { ventana->window()->activateWindow(); });
}

} // namespace ui
