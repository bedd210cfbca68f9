#include "ui/BotonesDeFila.h"

#include "ui/Rejilla.h"

#include <QApplication>

namespace ui
{

BotonesDeFila::BotonesDeFila(Rejilla *lista, const QList<QWidget *> &botones)
    : QObject(lista), m_lista(lista)
{
    for (QWidget *b : botones)
        m_botones << b;
    // The row is drawn chosen exactly while the buttons act on it.
    connect(this, &BotonesDeFila::fila, lista,
            [lista](int f) { lista->setEleccionVisible(f > 0); });
    connect(lista, &Rejilla::seleccionCambiada, this, [this](int f, int) { Q_EMIT fila(f); });
    // A press on the current row that only selects it again changes no
    // current cell; the selection tells it.
    connect(lista, &QTableWidget::itemSelectionChanged, this, [this] {
        if (m_lista && m_lista->hasFocus())
            Q_EMIT fila(m_lista->filaSeleccionada());
    });
    connect(qApp, &QApplication::focusChanged, this, &BotonesDeFila::focoCambiado);
}

bool BotonesDeFila::esBoton(const QWidget *w) const
{
    for (const QPointer<QWidget> &b : m_botones)
        if (b && b == w)
            return true;
    return false;
}

void BotonesDeFila::focoCambiado(QWidget *antes, QWidget *ahora)
{
    QWidget *lista = m_lista;
    if (!lista)
        return;
    if (ahora == lista && antes != lista)
        Q_EMIT fila(m_lista->filaSeleccionada());
    else if (antes == lista && ahora != lista && !esBoton(ahora))
        Q_EMIT fila(0);
}

} // namespace ui
