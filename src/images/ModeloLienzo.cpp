/*
 * Keeps the editor's picture at full resolution with a scaled view beside it, and undo states made
 * of tile copies. dibujar saves the tiles a stroke may touch, paints the picture clipped to them
 * and refreshes that part of the view; confirmar makes the saved tiles one state, and deshacer
 * puts the newest state back. View and picture coordinates are converted through m_escala, which
 * disponer derives from the area, so setVentana comes before cargar.
 */
#include "images/ModeloLienzo.h"

#include "ui/Twips.h"

#include <QPainter>

namespace images
{

namespace
{
// Row 2, column 3 gives 0x200000003; deshacer takes the two halves apart again.
quint64 claveBaldosa(int fila, int columna)
{
    return (quint64(quint32(fila)) << 32) | quint32(columna);
}
} // namespace

void ModeloLienzo::setVentana(int anchoTwips, int altoTwips)
{
    // A window of 15000 x 9000 twips leaves an area of 14760 x 7440.
    m_areaAncho = anchoTwips - 2 * kMargen;
    m_areaAlto = altoTwips - (kBarraAlto + kMargen);
}

QSize ModeloLienzo::areaPixeles() const
{
    return QSize(ui::Twips::aPixeles(m_areaAncho), ui::Twips::aPixeles(m_areaAlto));
}

void ModeloLienzo::cargar(const QImage &imagen)
{
    // Painting is fastest on these two formats; any other is turned into one
    // once, here, and not again per stroke.
    const QImage::Format f = imagen.format();
    if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied)
        m_imagen = imagen;
    else
        m_imagen = imagen.convertToFormat(
            imagen.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // The saved tiles fit only the picture they were cut from, so they go with it.
    m_estados.clear();
    m_pendiente = Estado();
    m_bytes = 0;
    m_cambios = false;
    disponer(Ajustar);
}

QSizeF ModeloLienzo::tamanoAjustado(QSize imagen, QSize area, bool *reducida)
{
    const bool reducir = imagen.width() > area.width() || imagen.height() > area.height();
    if (reducida)
        *reducida = reducir;
    if (!reducir || imagen.isEmpty())
        return QSizeF(imagen);
    // The smaller ratio fits both sides: 2000 x 1000 in 800 x 600 gives min(0.4, 0.6) = 0.4, so
    // 800 x 400.
    const double f =
        qMin(double(area.width()) / imagen.width(), double(area.height()) / imagen.height());
    return QSizeF(imagen.width() * f, imagen.height() * f);
}

void ModeloLienzo::disponer(Zoom zoom)
{
    m_zoom = zoom;
    const QSize area = areaPixeles();
    bool reducida = false;
    const QSizeF ajustado = tamanoAjustado(m_imagen.size(), area, &reducida);
    // At actual size the answer of the last fitted layout is kept.
    if (zoom == Ajustar)
        m_reducida = reducida;
    const QSizeF tamano = zoom == Ajustar ? ajustado : QSizeF(m_imagen.size());
    m_escala = m_imagen.width() > 0 ? tamano.width() / m_imagen.width() : 1.0;
    if (tamano == QSizeF(m_imagen.size()))
        m_escala = 1.0;
    // Centred in pixels, then turned into twips at 15 each: a picture 400 wide in an area of 800
    // starts at 120 + 200 * 15 = 3120. One wider than the area starts left of the margin.
    const double izquierda = kMargen + (area.width() / 2.0 - tamano.width() / 2.0) * 15.0;
    const double arriba = kBarraAlto + (area.height() / 2.0 - tamano.height() / 2.0) * 15.0;
    m_lienzo = QRectF(izquierda, arriba, tamano.width() * 15.0, tamano.height() * 15.0);
    // Exactly 1.0 means there is no scaled copy: vista() returns the picture itself and
    // refrescarVista has nothing to do.
    if (m_escala == 1.0)
        m_vista = QImage();
    else
        m_vista = m_imagen.scaled(ui::Twips::aPixeles(m_lienzo).size().expandedTo(QSize(1, 1)),
                                  Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void ModeloLienzo::desplazar(double dx, double dy)
{
    m_lienzo.translate(dx, dy);
}

QRectF ModeloLienzo::aVista(const QRectF &imagen) const
{
    return QRectF(imagen.topLeft() * m_escala, imagen.size() * m_escala);
}

QRect ModeloLienzo::dibujar(const QRectF &zona, const std::function<void(QPainter &)> &dibujo,
                            const QPainterPath &forma)
{
    // Rounded outwards to whole picture pixels: at scale 0.4, view x from 10 to 15 is 25 to 37.5
    // in the picture, so 25 to 38 is taken.
    const QRect zonaImagen = QRectF(aImagen(zona.topLeft()), zona.size() / m_escala)
                                 .toAlignedRect()
                                 .intersected(m_imagen.rect());
    if (zonaImagen.isEmpty())
        return QRect();
    const QRegion baldosas = guardarBaldosas(zonaImagen, forma);
    if (baldosas.isEmpty())
        return QRect();
    {
        // Only the tiles kept for undo may change.
        QPainter p(&m_imagen);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setClipRegion(baldosas);
        p.scale(1.0 / m_escala, 1.0 / m_escala);
        dibujo(p);
    }
    QRect vista;
    for (const QRect &r : baldosas) {
        refrescarVista(r);
        vista |= aVista(r).toAlignedRect();
    }
    return vista;
}

QRegion ModeloLienzo::guardarBaldosas(const QRect &zonaImagen, const QPainterPath &forma)
{
    const int l = kLadoBaldosa;
    QRegion region;
    for (int fila = zonaImagen.top() / l; fila <= zonaImagen.bottom() / l; ++fila) {
        for (int columna = zonaImagen.left() / l; columna <= zonaImagen.right() / l; ++columna) {
            const QRect baldosa = QRect(columna * l, fila * l, l, l).intersected(m_imagen.rect());
            if (!forma.isEmpty() && !forma.intersects(aVista(baldosa)))
                continue;
            region += baldosa;
            const quint64 clave = claveBaldosa(fila, columna);
            // A tile touched again before confirmar keeps its first copy, the pixels from before
            // the action.
            if (m_pendiente.baldosas.contains(clave))
                continue;
            const QImage copia = m_imagen.copy(baldosa);
            m_pendiente.baldosas.insert(clave, copia);
            m_pendiente.bytes += bytesDe(copia);
        }
    }
    return region;
}

void ModeloLienzo::refrescarVista(const QRect &zonaImagen)
{
    if (m_escala == 1.0 || m_vista.isNull())
        return;
    // Whole view pixels, and the picture part they show, redrawn smooth.
    const QRect destino = aVista(zonaImagen).toAlignedRect().intersected(m_vista.rect());
    const QRectF origen(QPointF(destino.topLeft()) / m_escala, QSizeF(destino.size()) / m_escala);
    QPainter p(&m_vista);
    // Replaces the old view pixels; blending would let them show through transparent parts.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(destino), m_imagen, origen);
}

void ModeloLienzo::confirmar()
{
    // Old states go first when this one would pass the budget; the newest is
    // always kept.
    while (!m_estados.isEmpty() && m_bytes + m_pendiente.bytes > m_presupuesto) {
        // A pending state larger than the whole budget empties the list, which leaves m_bytes at 0
        // and ends the loop.
        m_bytes -= m_estados.first().bytes;
        m_estados.removeFirst();
    }
    m_bytes += m_pendiente.bytes;
    m_estados.append(m_pendiente);
    m_pendiente = Estado();
    m_cambios = true;
}

bool ModeloLienzo::deshacer()
{
    if (m_estados.isEmpty())
        return false;
    const Estado estado = m_estados.takeLast();
    m_bytes -= estado.bytes;
    {
        QPainter p(&m_imagen);
        // Replaces, not blends, so that old transparent pixels come back as they were.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (auto it = estado.baldosas.cbegin(); it != estado.baldosas.cend(); ++it)
            p.drawImage(int(it.key() & 0xffffffffu) * kLadoBaldosa,
                        int(it.key() >> 32) * kLadoBaldosa, it.value());
    }
    // Rebuilds the scaled copy from the restored pixels; a panned canvas is centred again.
    disponer(m_zoom);
    return true;
}

} // namespace images
