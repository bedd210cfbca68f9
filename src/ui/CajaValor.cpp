#include "ui/CajaValor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace ui
{

namespace
{

const QString kMarca = QString(QChar(0x2026));

} // namespace

CajaValor::CajaValor(QWidget *parent) : QPlainTextEdit(parent)
{
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

QRectF CajaValor::marcaResto() const
{
    // A scroll bar on screen says itself that there is more.
    if (verticalScrollBar()->isVisible())
        return QRectF();
    const double alto = viewport()->height();
    // A line shown, in the viewport's pixels, and whether text follows it.
    struct Mostrada {
        QRectF rect;
        QTextLine linea;
        QString texto; // its block's
        double x0 = 0; // where the line's own coordinates start
        bool sigue = false;
    };
    Mostrada ultima;     // the last line shown whole
    Mostrada cortada;    // the first line the bottom cuts
    bool debajo = false; // past the viewport's bottom
    for (QTextBlock b = firstVisibleBlock(); b.isValid() && !debajo; b = b.next()) {
        const QTextLayout *capa = b.layout();
        for (int i = 0; capa && i < capa->lineCount() && !debajo; ++i) {
            const QTextLine l = capa->lineAt(i);
            QTextCursor c(document());
            c.setPosition(b.position() + l.textStart());
            const QRect inicio = cursorRect(c);
            debajo = inicio.top() > alto;
            // The line's own coordinates, placed where the box shows its start.
            const double x = inicio.left() - l.cursorToX(l.textStart());
            const QRectF r(x + l.x(), inicio.top(), l.width(), l.height());
            if (debajo || r.top() < -0.5 || (r.bottom() > alto + 0.5 && cortada.linea.isValid()))
                continue;
            Mostrada m{r, l, b.text(), x, false};
            const QTextDocument *d = document();
            for (int p = b.position() + l.textStart() + l.textLength();
                 !m.sigue && p < d->characterCount(); ++p)
                m.sigue = !d->characterAt(p).isSpace();
            if (r.bottom() > alto + 0.5)
                cortada = m;
            else
                ultima = m;
        }
    }
    // A box lower than one line shows its first line cut: the mark goes there.
    if (!ultima.linea.isValid())
        ultima = cortada;
    const QTextLine &linea = ultima.linea;
    if (!linea.isValid() || !ultima.sigue)
        return QRectF();
    // After the line's text, or in place of its last whole letters when the
    // line is full.
    const double limite = ultima.rect.right() - QFontMetricsF(font()).horizontalAdvance(kMarca);
    int k = linea.textStart() + linea.textLength();
    while (k > linea.textStart() &&
           (ultima.x0 + linea.cursorToX(k) > limite || ultima.texto.at(k - 1).isSpace()))
        --k;
    const double x = std::max(ultima.rect.left(), ultima.x0 + linea.cursorToX(k));
    return QRectF(x, ultima.rect.top(), ultima.rect.right() - x, ultima.rect.height());
}

void CajaValor::paintEvent(QPaintEvent *e)
{
    QPlainTextEdit::paintEvent(e);
    const QRectF marca = marcaResto();
    if (marca.isEmpty())
        return;
    QPainter p(viewport());
    // The mark takes the place of what it covers.
    p.fillRect(marca, viewport()->palette().color(viewport()->backgroundRole()));
    p.setFont(font());
    p.setPen(palette().color(QPalette::Text));
    p.drawText(marca, Qt::AlignLeft | Qt::AlignVCenter, kMarca);
}

} // namespace ui
