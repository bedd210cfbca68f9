#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QRegion>

#include <functional>

class QPainter;

namespace images
{

// The image editor's canvas without a window: the picture at its own
// resolution, the view of it (fitted or at actual size) inside the window's
// canvas area, and the undo states. Everything drawn goes into the picture
// itself through the view transform, so that a stroke drawn on a fitted
// picture keeps the rest of it at full resolution; the scaled copy the
// window paints is rebuilt whole only by a layout.
class ModeloLienzo
{
public:
    static constexpr int kMargen = 120;     // twips, left, right and bottom of the area
    static constexpr int kBarraAlto = 1440; // twips, top of the area
    static constexpr int kLadoBaldosa = 256;
    static constexpr qint64 kPresupuestoDeshacer = qint64(512) << 20;

    enum Zoom { Ajustar = 1, Expandir = 2 };

    // The canvas area of a window of `ancho` x `alto` twips.
    void setVentana(int anchoTwips, int altoTwips);
    int areaAnchoTwips() const { return m_areaAncho; }
    int areaAltoTwips() const { return m_areaAlto; }
    // The area in whole pixels.
    QSize areaPixeles() const;

    // A new picture: no undo states, no changes; laid out fitted.
    void cargar(const QImage &imagen);
    const QImage &imagen() const { return m_imagen; }

    // The fitted size of a picture in an area (pixels): reduced, keeping its
    // shape, when either side is larger than the area; `reducida` says so.
    static QSizeF tamanoAjustado(QSize imagen, QSize area, bool *reducida);

    // Lays the canvas out again for `zoom`: centred on the area, the scaled
    // copy rebuilt.
    void disponer(Zoom zoom);
    Zoom zoom() const { return m_zoom; }
    bool reducida() const { return m_reducida; }
    // View pixels per picture pixel.
    double escala() const { return m_escala; }
    // The canvas in window twips, with fractions.
    QRectF lienzoTwips() const { return m_lienzo; }
    // Moves the canvas by a number of twips (panning); no bounds.
    void desplazar(double dx, double dy);
    // What the window paints: the picture at the canvas's size.
    const QImage &vista() const { return m_escala == 1.0 ? m_imagen : m_vista; }

    // View pixels (from the canvas's top-left) to picture pixels, and back.
    QPointF aImagen(const QPointF &vista) const { return vista / m_escala; }
    QRectF aVista(const QRectF &imagen) const;

    // Draws into the picture: `dibujo` paints in view pixels (the painter
    // carries the view transform) inside the view rectangle `zona`, and, when
    // `forma` is given, only on the tiles that outline (view pixels) crosses,
    // so that a thin line across the picture keeps few old pixels. The old
    // pixels of the tiles touched are kept for the undo state being built.
    // Returns the view rectangle to repaint.
    QRect dibujar(const QRectF &zona, const std::function<void(QPainter &)> &dibujo,
                  const QPainterPath &forma = QPainterPath());
    // Ends one action: what was drawn since the last commit becomes one undo
    // state (also when nothing was drawn), and the picture counts as changed.
    void confirmar();
    // Brings back the picture from before the newest undo state kept and lays
    // the canvas out again; false when none is left.
    bool deshacer();
    int estadosDeshacer() const { return m_estados.size(); }
    bool cambios() const { return m_cambios; }
    // Bytes of old pixels all undo states may keep; the oldest go first.
    void setPresupuestoDeshacer(qint64 bytes) { m_presupuesto = bytes; }
    qint64 bytesDeshacer() const { return m_bytes; }

private:
    struct Estado {
        QHash<quint64, QImage> baldosas; // key: tile row << 32 | column
        qint64 bytes = 0;
    };
    // The tiles of `zonaImagen` that `forma` crosses (all with no outline),
    // their old pixels kept; the picture region they cover.
    QRegion guardarBaldosas(const QRect &zonaImagen, const QPainterPath &forma);
    void refrescarVista(const QRect &zonaImagen);
    static qint64 bytesDe(const QImage &imagen) { return imagen.sizeInBytes(); }

    int m_areaAncho = 0;
    int m_areaAlto = 0;
    QImage m_imagen;
    QImage m_vista;
    Zoom m_zoom = Ajustar;
    bool m_reducida = false;
    double m_escala = 1.0;
    QRectF m_lienzo;
    QList<Estado> m_estados; // oldest first
    Estado m_pendiente;
    qint64 m_bytes = 0;
    qint64 m_presupuesto = kPresupuestoDeshacer;
    bool m_cambios = false;
};

} // namespace images
