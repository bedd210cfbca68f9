/*
 * Draws a label's text on one line, cut to the present width, and offers the whole text as a
 * tooltip. Painting and the tooltip both rely on textoVisto(), so they agree on whether anything
 * is cut.
 */
#include "ui/EtiquetaRecortada.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace ui
{

EtiquetaRecortada::EtiquetaRecortada(const QString &texto, QWidget *padre) : QLabel(texto, padre)
{
    setTextFormat(Qt::PlainText);
}

QString EtiquetaRecortada::textoVisto() const
{
    const int m = margin();
    // Must match the rectangle paintEvent draws in: 100 pixels with margin 2 and indent 6 leave
    // 90. A negative indent takes nothing off.
    const int ancho = contentsRect().width() - 2 * m - qMax(0, indent());
    return fontMetrics().elidedText(text(), Qt::ElideRight, qMax(0, ancho));
}

bool EtiquetaRecortada::event(QEvent *evento)
{
    // A tooltip of its own wins; otherwise the whole text, only when it is cut.
    if (evento->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        auto *ayuda = static_cast<QHelpEvent *>(evento);
        // The drawn text differs from the whole one only when something was cut.
        if (textoVisto() != text())
            QToolTip::showText(ayuda->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(evento);
}

void EtiquetaRecortada::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    drawFrame(&p);
    const int m = margin();
    QRect zona = contentsRect().adjusted(m, m, -m, -m);
    if (indent() > 0)
        zona.setLeft(zona.left() + indent());
    style()->drawItemText(&p, zona, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          textoVisto(), foregroundRole());
}

} // namespace ui
