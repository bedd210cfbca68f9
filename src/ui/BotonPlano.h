#pragma once

#include <QColor>
#include <QPixmap>
#include <QPushButton>

namespace ui
{

// Flat picture button: a filled rectangle with an optional picture and a
// caption, a second back and text colour while the mouse is over it, and the
// hand cursor. The caption's '&' marks its access key.
class BotonPlano : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QColor colorFondo READ colorFondo WRITE setColorFondo)
    Q_PROPERTY(QColor colorFondoEncima READ colorFondoEncima WRITE setColorFondoEncima)
    Q_PROPERTY(QColor colorTexto READ colorTexto WRITE setColorTexto)
    Q_PROPERTY(QColor colorTextoEncima READ colorTextoEncima WRITE setColorTextoEncima)

public:
    explicit BotonPlano(QWidget *parent = nullptr);
    explicit BotonPlano(const QString &texto, QWidget *parent = nullptr);

    QColor colorFondo() const { return m_fondo; }
    QColor colorFondoEncima() const { return m_fondoEncima; }
    QColor colorTexto() const { return m_texto; }
    QColor colorTextoEncima() const { return m_textoEncima; }
    void setColorFondo(const QColor &color);
    void setColorFondoEncima(const QColor &color);
    void setColorTexto(const QColor &color);
    void setColorTextoEncima(const QColor &color);
    // All four at once: back, back under the mouse, text, text under the mouse.
    void setColores(const QColor &fondo, const QColor &fondoEncima, const QColor &texto,
                    const QColor &textoEncima);

    QPixmap imagen() const { return m_imagen; }
    void setImagen(const QPixmap &imagen);
    // The picture while the mouse is over the button (null: the same picture).
    QPixmap imagenEncima() const { return m_imagenEncima; }
    void setImagenEncima(const QPixmap &imagen);
    // The picture painted now.
    QPixmap imagenActual() const
    {
        return m_encima && isEnabled() && !m_imagenEncima.isNull() ? m_imagenEncima : m_imagen;
    }
    // The picture after the caption instead of before it.
    bool imagenDetras() const { return m_imagenDetras; }
    void setImagenDetras(bool detras);

    // Caption and picture centred (the default), or from the left edge after
    // `margen` pixels.
    Qt::Alignment alineacion() const { return m_alineacion; }
    int margen() const { return m_margen; }
    void setAlineacion(Qt::Alignment horizontal, int margen = 0);

    // Caption colour while disabled; an invalid colour (the default) draws
    // the whole button, back, caption and picture, at half strength instead.
    QColor colorTextoDeshabilitado() const { return m_textoDeshabilitado; }
    // A caption wider than the button breaks into centred lines instead of
    // being cut short.
    bool variasLineas() const { return m_variasLineas; }
    void setVariasLineas(bool varias);
    void setColorTextoDeshabilitado(const QColor &color);

    // True while the mouse is over the button (the hover colours are shown).
    bool encima() const { return m_encima; }
    // The colours the button is painted with now.
    QColor fondoActual() const { return m_encima && isEnabled() ? m_fondoEncima : m_fondo; }
    QColor textoActual() const { return m_encima && isEnabled() ? m_textoEncima : m_texto; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void iniciar();

    QColor m_fondo{240, 240, 240};
    QColor m_fondoEncima{240, 240, 240};
    QColor m_texto{44, 48, 58};
    QColor m_textoEncima{44, 48, 58};
    QColor m_textoDeshabilitado;
    QPixmap m_imagen;
    QPixmap m_imagenEncima;
    bool m_imagenDetras = false;
    Qt::Alignment m_alineacion = Qt::AlignHCenter;
    int m_margen = 0;
    bool m_variasLineas = false;
    bool m_encima = false;
};

} // namespace ui
