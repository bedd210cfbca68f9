#pragma once

#include <QPlainTextEdit>
#include <QRectF>

namespace ui
{

// A locked box that shows a stored value. A word wider than the box breaks
// inside; when the box shows fewer lines than its text has and no scroll bar
// shows the rest, "…" ends its last whole line (its first line, cut, when it
// is lower than one line), so nothing is hidden without a mark. The text
// itself stays whole: a wheel scrolls to the rest, a copy takes it all.
class CajaValor : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CajaValor(QWidget *parent = nullptr);

    // Where "…" is drawn over the last line shown, in the viewport's pixels;
    // empty while the box shows all its text.
    QRectF marcaResto() const;

protected:
    void paintEvent(QPaintEvent *e) override;
};

} // namespace ui
