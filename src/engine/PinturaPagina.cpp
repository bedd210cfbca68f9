#include "engine/PinturaPagina.h"

#include "engine/MaquetadoTexto.h"
#include "ui/Colores.h"
#include "ui/Twips.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace engine::motor
{

namespace
{

constexpr double grosorLinea = ui::Twips::porPixel; // one pixel at 96 dpi

QPen pluma(ui::ColorVB color, EstiloLinea estilo)
{
    QPen p(ui::vbColor(color), grosorLinea);
    p.setStyle(estilo == EstiloLinea::Punteada ? Qt::DotLine : Qt::SolidLine);
    p.setCapStyle(Qt::FlatCap);
    return p;
}

// Draws the lines `e` shows of `layout`, whose line boundaries are `limites`.
void dibujarLineas(QPainter &p, const QTextLayout &layout, const std::vector<double> &limites,
                   const Elemento &e)
{
    // Laid out again with its page numbers a text may have fewer lines.
    const int hasta = std::min(e.primeraLinea + e.lineas, layout.lineCount());
    if (e.primeraLinea >= hasta)
        return;
    const QPointF origen(e.rect.left(), e.rect.top() - limites[size_t(e.primeraLinea)]);
    for (int i = e.primeraLinea; i < hasta; ++i)
        layout.lineAt(i).draw(&p, origen);
}

void pintarLineas(QPainter &p, const Paginacion &pag, int indice, const Elemento &e)
{
    const TextoMaquetado &t = *e.texto;
    if (!t.conMarcadores) {
        dibujarLineas(p, *t.layout, t.limites, e);
        return;
    }
    // Placeholders are expanded now that the page count is known.
    std::vector<double> limites;
    const auto layout =
        maquetarEnPagina(t, *e.control, indice + 1, pag.total(), pag.momento, limites);
    dibujarLineas(p, *layout, limites, e);
}

// Whether the lines `e` draws of a text laid out once stand inside `caja`
// (twips from the element's corner): no clip is needed to keep them there.
bool lineasDentro(const TextoMaquetado &t, const Elemento &e, const QSizeF &caja)
{
    if (t.conMarcadores)
        return false;
    const int hasta = e.primeraLinea + e.lineas;
    if (hasta > t.layout->lineCount() ||
        t.limites[size_t(hasta)] - t.limites[size_t(e.primeraLinea)] > caja.height() + eps)
        return false;
    for (int i = e.primeraLinea; i < hasta; ++i) {
        const QRectF r = t.layout->lineAt(i).naturalTextRect();
        if (r.left() < -eps || r.right() > caja.width() + eps)
            return false;
    }
    return true;
}

void pintarTexto(QPainter &p, const Paginacion &pag, int indice, const Elemento &e)
{
    const TextoMaquetado &t = *e.texto;
    if (e.lineas <= 0)
        return;
    p.setPen(ui::vbColor(ui::paleta::kNegro));
    // Nothing is drawn outside the box; only a single line taller than its
    // box keeps its descenders. Lines that stand inside it need no clip,
    // which costs more than drawing them.
    const double altoLinea =
        t.limites[size_t(e.primeraLinea + 1)] - t.limites[size_t(e.primeraLinea)];
    const QSizeF caja(e.rect.width(), std::max(e.rect.height(), altoLinea));
    if (lineasDentro(t, e, caja)) {
        pintarLineas(p, pag, indice, e);
        return;
    }
    p.save();
    p.setClipRect(QRectF(e.rect.topLeft(), caja), Qt::IntersectClip);
    pintarLineas(p, pag, indice, e);
    p.restore();
}

// A picture larger than the device draws it is scaled down to the device's
// pixels first, so a large photo neither bloats the output nor slows it; a
// smaller one is drawn as it is.
QImage aResolucion(const QPainter &p, const QImage &imagen, const QSizeF &twips)
{
    const QTransform t = p.deviceTransform();
    const QSize pixeles(qMax(1, qCeil(twips.width() * qAbs(t.m11()))),
                        qMax(1, qCeil(twips.height() * qAbs(t.m22()))));
    if (imagen.width() <= pixeles.width() && imagen.height() <= pixeles.height())
        return imagen;
    QImage origen = imagen;
    // A fast halving first keeps the smooth pass cheap on very large pictures.
    if (origen.width() > 2 * pixeles.width() && origen.height() > 2 * pixeles.height())
        origen = origen.scaled(pixeles * 2, Qt::KeepAspectRatio, Qt::FastTransformation);
    return origen.scaled(pixeles, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void pintarImagen(QPainter &p, const Elemento &e)
{
    const Control &c = *e.control;
    const QRectF caja = e.rect;
    if (!c.imagen.isNull()) {
        QSizeF natural = c.imagen.size();
        const double dpiX = c.imagen.dotsPerMeterX() > 0 ? c.imagen.dotsPerMeterX() * 0.0254 : 96.0;
        const double dpiY = c.imagen.dotsPerMeterY() > 0 ? c.imagen.dotsPerMeterY() * 0.0254 : 96.0;
        natural = QSizeF(ui::Twips::desdeDispositivo(natural.width(), dpiX),
                         ui::Twips::desdeDispositivo(natural.height(), dpiY));
        // A picture keeps its proportions: zoomed or larger than its box it
        // is fitted into the box and centred, never cut; a smaller one that
        // is not zoomed keeps its own size at the box's corner.
        const bool cabe =
            natural.width() <= caja.width() + eps && natural.height() <= caja.height() + eps;
        if (c.zoom || !cabe) {
            const QSizeF ajustado = natural.scaled(caja.size(), Qt::KeepAspectRatio);
            const QRectF destino(caja.left() + (caja.width() - ajustado.width()) / 2,
                                 caja.top() + (caja.height() - ajustado.height()) / 2,
                                 ajustado.width(), ajustado.height());
            p.drawImage(destino, aResolucion(p, c.imagen, destino.size()));
        } else {
            p.drawImage(QRectF(caja.topLeft(), natural), c.imagen);
        }
    }
    if (c.borde) {
        p.setPen(pluma(c.colorBorde, EstiloLinea::Solida));
        p.setBrush(Qt::NoBrush);
        p.drawRect(caja);
    }
}

} // namespace

void pintarPagina(QPainter &p, const Paginacion &pag, int indice, double escala)
{
    if (indice < 0 || indice >= pag.total())
        return;
    p.save();
    p.scale(escala, escala);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Elemento &e : pag.paginas[size_t(indice)].elementos) {
        const Control &c = *e.control;
        switch (c.tipo) {
        case TipoControl::Etiqueta:
        case TipoControl::CuadroTexto:
            if (e.texto)
                pintarTexto(p, pag, indice, e);
            break;
        case TipoControl::Imagen:
            pintarImagen(p, e);
            break;
        case TipoControl::Linea:
            p.setPen(pluma(c.color, c.estilo));
            p.drawLine(QPointF(e.rect.left(), e.rect.top()),
                       QPointF(e.rect.left() + c.width, e.rect.top() + c.height));
            break;
        case TipoControl::Forma:
            p.setPen(pluma(c.colorBorde, c.estilo));
            p.setBrush(Qt::NoBrush);
            if (c.height == 0)
                p.drawLine(e.rect.topLeft(), QPointF(e.rect.left() + c.width, e.rect.top()));
            else
                p.drawRect(e.rect);
            break;
        }
    }
    p.restore();
}

} // namespace engine::motor
