#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace ui
{

class Rejilla;

// The buttons that act on the row chosen in a grid follow the choice while
// the grid holds the focus. fila() tells their owner the row they act on
// now: the row chosen when the choice changes, none (0) when the focus leaves
// the grid for anything but one of them, and the chosen row again when the
// focus comes back to the grid, as a click on the chosen row brings it back
// though it changes no choice, or a return from another window does. The
// owner enables each button for that row as its own rights say, and the
// grid draws the row as chosen only while there is one. A child of the grid.
class BotonesDeFila : public QObject
{
    Q_OBJECT

public:
    BotonesDeFila(Rejilla *lista, const QList<QWidget *> &botones);

Q_SIGNALS:
    // The row (from 1) the buttons act on; 0 for none.
    void fila(int fila);

private:
    void focoCambiado(QWidget *antes, QWidget *ahora);
    bool esBoton(const QWidget *w) const;

    QPointer<Rejilla> m_lista;
    QList<QPointer<QWidget>> m_botones;
};

} // namespace ui
