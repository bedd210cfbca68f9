/*
 * Measures captions in a label's own font and fits label or control to them. anchoNecesario holds
 * the width formula, and mostrarRecortado calls it too, so measuring and cutting agree on margins
 * and indent.
 */
#include "ui/AjusteTexto.h"

#include <QFontMetrics>
#include <QLabel>

namespace ui
{

namespace
{

int marcasTexto(const QLabel &etiqueta)
{
    return etiqueta.buddy() ? int(Qt::TextShowMnemonic) : 0;
}

} // namespace

QRect areaConMinimo(const QRect &area)
{
    // An area of 800 x 700 at (-8, 20) becomes 1024 x 700 at (0, 20).
    return QRect(qMax(0, area.x()), qMax(0, area.y()), qMax(kAnchoMinimoVentana, area.width()),
                 qMax(kAltoMinimoVentana, area.height()));
}

int anchoNecesario(const QLabel &etiqueta, const QString &texto)
{
    const QMargins m = etiqueta.contentsMargins();
    return etiqueta.fontMetrics().size(marcasTexto(etiqueta), texto).width() + m.left() +
           m.right() + 2 * etiqueta.margin() + qMax(0, etiqueta.indent());
}

void crecerAlTexto(QWidget &control)
{
    const int ancho = control.sizeHint().width();
    if (ancho > control.width())
        control.resize(ancho, control.height());
}

void mostrarRecortado(QLabel &etiqueta, const QString &texto)
{
    // An empty text leaves just the margins and indent, the part of the label's width that the
    // caption cannot use.
    const int sobra = anchoNecesario(etiqueta, QString());
    const QString visto = etiqueta.fontMetrics().elidedText(
        texto, Qt::ElideRight, etiqueta.width() - sobra, marcasTexto(etiqueta));
    etiqueta.setText(visto);
    etiqueta.setToolTip(visto == texto ? QString() : QString(texto).remove('&'));
}

} // namespace ui
