/*
 * Paints either a sample of laid-out paper lines or the label's own text fitted to its box. The
 * setters store their value and ask for a repaint; each paint without a sample calls ajustado()
 * again, so the fit follows the present size, font and text.
 */
#include "ui/EtiquetaIdentidad.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace ui
{

EtiquetaIdentidad::EtiquetaIdentidad(const QString &texto, QWidget *padre) : QLabel(texto, padre)
{
    setTextFormat(Qt::PlainText);
}

void EtiquetaIdentidad::setPisoPuntos(std::optional<double> puntos)
{
    m_pisoPuntos = puntos;
    update();
}

void EtiquetaIdentidad::setAlturaEntera(bool entera)
{
    m_alturaEntera = entera;
    update();
}

TextoAjustado EtiquetaIdentidad::ajustado() const
{
    const double porPunto = logicalDpiY() / 72.0;
    // A font sized in pixels reports no point size, so it is converted back: 12 pixels at 96 dpi
    // are 9 points.
    const double puntos =
        font().pointSizeF() > 0 ? font().pointSizeF() : font().pixelSize() / porPunto;
    QFont f = font();
    f.setPixelSize(std::max(1, qRound(puntos * porPunto)));
    const double piso = m_pisoPuntos ? *m_pisoPuntos : puntos * kPisoIdentidad;
    CajaIdentidad c;
    c.caja = contentsRect().size();
    // Rounding up keeps the floor from falling below its size in points; the 0.01 taken off stops
    // floating-point noise from adding a pixel, so an exact 12 stays 12.
    c.piso = qCeil(piso * porPunto - 0.01);
    c.pisoDosLineas = qCeil(std::max(puntos * kPisoDosLineas, kPuntosLegibles) * porPunto - 0.01);
    c.alturaEntera = m_alturaEntera;
    return ajustarIdentidad(text(), f, c);
}

void EtiquetaIdentidad::setPapel(const std::optional<Papel> &papel)
{
    m_papel = papel;
    update();
}

void EtiquetaIdentidad::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    drawFrame(&p);
    if (m_papel) {
        // The lines where paper draws them, all of it scaled down to the sample.
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setPen(palette().color(foregroundRole()));
        // The shift precedes the scale, so it counts in label pixels while the baselines stay in
        // paper units.
        p.translate(contentsRect().topLeft());
        p.scale(m_papel->escala.width(), m_papel->escala.height());
        p.setFont(m_papel->fuente);
        // Stops at the shorter list, so a line without a baseline is not drawn.
        for (int i = 0; i < m_papel->lineas.size() && i < m_papel->bases.size(); ++i)
            p.drawText(m_papel->bases.at(i), m_papel->lineas.at(i));
        return;
    }
    const TextoAjustado a = ajustado();
    QFont f = font();
    f.setPixelSize(std::max(1, a.pixeles));
    p.setFont(f);
    p.setPen(palette().color(foregroundRole()));
    p.drawText(contentsRect(), int(alignment()) | Qt::TextWordWrap, a.texto);
}

} // namespace ui
