/*
 * Keeps values and places on a page's controls as Qt dynamic properties, and fits one-line boxes
 * into their room. ubicar() records the rectangle and moves the control; mostrarLineaEntera() may
 * then alter the pixels and the font, but not that record, so rectTwips() need not match what is
 * on screen. The number readers rest on tag().
 */
#include "documents/ControlesPagina.h"

#include "ui/Twips.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace documents::controles
{

QVariant tag(const QWidget *control)
{
    return control ? control->property("Tag") : QVariant();
}

void fijarTag(QWidget *control, const QVariant &valor)
{
    control->setProperty("Tag", valor);
}

RectTwips rectTwips(const QWidget *control)
{
    const QRectF r = control ? control->property("Twips").toRectF() : QRectF();
    return {r.x(), r.y(), r.width(), r.height()};
}

void ubicar(QWidget *control, const RectTwips &r)
{
    const QRectF twips(r.Lateral, r.Superior, r.Ancho, r.Alto);
    control->setProperty("Twips", twips);
    ui::Twips::colocar(control, twips);
}

namespace
{

// Pixels a one-line box takes above and below its font's line.
int margenVertical(const QWidget *caja)
{
    if (const auto *v = qobject_cast<const QPlainTextEdit *>(caja))
        return 2 * (qCeil(v->document()->documentMargin()) + v->frameWidth());
    return 0; // a frameless line box centres its line
}

int altoLinea(const QFont &fuente, const QWidget *caja)
{
    return QFontMetrics(fuente, caja).height() + margenVertical(caja);
}

} // namespace

void mostrarLineaEntera(QWidget *caja, const RectTwips &espacio)
{
    // A box placed again starts from the font it was designed with.
    const QVariant disenada = caja->property("FuenteDisenada");
    if (disenada.isValid())
        caja->setFont(disenada.value<QFont>());
    const QRect puesta = caja->geometry();
    if (puesta.height() >= altoLinea(caja->font(), caja))
        return;
    if (auto *v = qobject_cast<QPlainTextEdit *>(caja))
        v->document()->setDocumentMargin(0);
    const QRect sitio =
        ui::Twips::aPixeles(QRectF(espacio.Lateral, espacio.Superior, espacio.Ancho, espacio.Alto));
    // Never lower than it was placed, nor grown past the room. In a room of 20 pixels starting at
    // 100, a box of 12 whose line needs 16 becomes 16 high at 102; if the line needs 24, it stops
    // at 20 and the font has to shrink.
    const int alto =
        std::max(puesta.height(), std::min(altoLinea(caja->font(), caja), sitio.height()));
    caja->setGeometry(puesta.x(), sitio.top() + (sitio.height() - alto) / 2, puesta.width(), alto);
    QFont fuente = caja->font();
    if (altoLinea(fuente, caja) <= alto)
        return;
    // Saved only the first time, or a font already shrunk would pass for the designed one.
    if (!disenada.isValid())
        caja->setProperty("FuenteDisenada", fuente);
    // A font sized in pixels reports -1 points, so it is left as it is.
    while (fuente.pointSizeF() > 1 && altoLinea(fuente, caja) > alto)
        fuente.setPointSizeF(fuente.pointSizeF() - 0.25);
    caja->setFont(fuente);
}

RectTwips interiorMarco(const RectTwips &marco)
{
    constexpr double borde = ui::Twips::porPixel;
    return {marco.Lateral + borde, marco.Superior + borde, marco.Ancho - 2 * borde,
            marco.Alto - 2 * borde};
}

bool numeroLegible(const QWidget *caja)
{
    const QVariant v = tag(caja);
    return v.isValid() && !v.isNull();
}

bool valorNumero(const QWidget *caja, double *valor)
{
    if (!caja || !numeroLegible(caja))
        return false;
    bool ok = false;
    *valor = tag(caja).toDouble(&ok);
    return ok && std::isfinite(*valor);
}

} // namespace documents::controles
