#pragma once

#include <QPlainTextEdit>

namespace ui
{

// A text box of several lines that holds at most `largoMaximo` characters (a
// line break counts one). Qt lays a long block out in time that grows faster
// than its length, so a box without a bound can hold the program up for
// minutes. Typing stops at the bound; a paste or drop that would pass it is
// refused whole with a message, and the box keeps its text.
class CajaTextoLargo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CajaTextoLargo(int largoMaximo, QWidget *parent = nullptr);

    int largoMaximo() const { return m_largoMaximo; }
    // The characters the box holds.
    int largo() const;
    // The length the box would have with `texto` in place of its selection.
    qsizetype largoCon(const QString &texto) const;

    // Why a paste that would leave the box `largo` long is refused.
    static QString textoPegadoDeMas(qsizetype largo, int maximo);

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;

private:
    int m_largoMaximo;
};

} // namespace ui
