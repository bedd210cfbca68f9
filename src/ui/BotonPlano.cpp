/*
 * Paints a push button by hand from stored colours, pictures and alignment. The setters store
 * their value and ask for a repaint; the enter and leave events switch m_encima, and paintEvent
 * picks the matching colours and picture through fondoActual, textoActual and imagenActual.
 * sizeHint and paintEvent measure caption and picture in the same way, with the same 6 pixel gap
 * between them, so a change to one needs the same change in the other.
 */
#include "ui/BotonPlano.h"

#include "ui/Colores.h"
#include "ui/Iconos.h"

#include <QEnterEvent>
#include <QPainter>
#include <QStyle>

namespace ui
{

BotonPlano::BotonPlano(QWidget *parent) : QPushButton(parent)
{
    iniciar();
}

BotonPlano::BotonPlano(const QString &texto, QWidget *parent) : QPushButton(texto, parent)
{
    iniciar();
}

void BotonPlano::iniciar()
{
    setFlat(true);
    // In a dialog a push button is otherwise auto-default, and Enter could press it.
    setAutoDefault(false);
    setAttribute(Qt::WA_Hover);
    Iconos::manoEn(this);
}

void BotonPlano::setColorFondo(const QColor &color)
{
    m_fondo = color;
    update();
}

void BotonPlano::setColorFondoEncima(const QColor &color)
{
    m_fondoEncima = color;
    update();
}

void BotonPlano::setColorTexto(const QColor &color)
{
    m_texto = color;
    update();
}

void BotonPlano::setColorTextoEncima(const QColor &color)
{
    m_textoEncima = color;
    update();
}

void BotonPlano::setColores(const QColor &fondo, const QColor &fondoEncima, const QColor &texto,
                            const QColor &textoEncima)
{
    m_fondo = fondo;
    m_fondoEncima = fondoEncima;
    m_texto = texto;
    m_textoEncima = textoEncima;
    update();
}

void BotonPlano::setImagen(const QPixmap &imagen)
{
    m_imagen = imagen;
    // The size hint depends on this picture, so the layout has to ask for it again.
    // setImagenEncima needs no such call, as the hint does not measure the hover picture.
    updateGeometry();
    update();
}

void BotonPlano::setImagenEncima(const QPixmap &imagen)
{
    m_imagenEncima = imagen;
    update();
}

void BotonPlano::setImagenDetras(bool detras)
{
    m_imagenDetras = detras;
    update();
}

void BotonPlano::setAlineacion(Qt::Alignment horizontal, int margen)
{
    // Vertical flags are dropped; paintEvent centres the picture vertically whatever is passed.
    m_alineacion = horizontal & Qt::AlignHorizontal_Mask;
    m_margen = margen;
    update();
}

void BotonPlano::setVariasLineas(bool varias)
{
    m_variasLineas = varias;
    update();
}

void BotonPlano::setColorTextoDeshabilitado(const QColor &color)
{
    m_textoDeshabilitado = color;
    update();
}

QSize BotonPlano::sizeHint() const
{
    const QFontMetrics fm(font());
    const QSize texto = fm.size(Qt::TextShowMnemonic, text());
    // Device-independent size: a pixmap of 48 pixels at ratio 2 counts as 24.
    const QSize img = m_imagen.isNull() ? QSize() : m_imagen.deviceIndependentSize().toSize();
    const int separacion = (!text().isEmpty() && !img.isEmpty()) ? 6 : 0;
    // A caption of 60 x 15 with a picture of 24 x 24 asks for 60 + 24 + 6 + 24 = 114 by 24 + 16 =
    // 40.
    return QSize(texto.width() + img.width() + separacion + 24,
                 qMax(texto.height(), img.height()) + 16);
}

void BotonPlano::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    // Disabled without a caption colour of its own, the whole button is drawn
    // at half strength, its back too: a coloured button with a light caption
    // would otherwise look as it does when enabled.
    const bool colorPropio = !isEnabled() && m_textoDeshabilitado.isValid();
    if (!isEnabled() && !colorPropio)
        p.setOpacity(0.5);
    p.fillRect(r, fondoActual());
    // A faint black layer darkens whichever back was just painted, so no separate pressed colour
    // is needed.
    if (isDown()) {
        QColor sombra = vbColor(paleta::kNegro);
        sombra.setAlpha(24);
        p.fillRect(r, sombra);
    }

    const QString caption = text();
    const QSize img = m_imagen.isNull() ? QSize() : m_imagen.deviceIndependentSize().toSize();
    const QFontMetrics fm(font());
    const int anchoTexto = caption.isEmpty() ? 0 : fm.size(Qt::TextShowMnemonic, caption).width();
    const int separacion = (!caption.isEmpty() && !img.isEmpty()) ? 6 : 0;
    const bool izquierda = m_alineacion & Qt::AlignLeft;
    const int disponible = r.width() - (izquierda ? m_margen : 0);
    // Capped at the room there is. In a button 100 wide, a picture of 24 and a caption of 90 would
    // need 120, so total is 100, the caption gets 100 - 24 - 6 = 70 and, with the picture in
    // front, starts at 30.
    const int total = qMin(disponible, img.width() + separacion + anchoTexto);
    const int inicio = izquierda ? r.x() + m_margen : r.x() + (r.width() - total) / 2;
    // The caption gets what the picture leaves.
    const int anchoZona = qMax(0, total - img.width() - separacion);
    const int xTexto = m_imagenDetras ? inicio : inicio + img.width() + separacion;
    const int xImagen = m_imagenDetras ? inicio + anchoZona + separacion : inicio;

    if (!img.isEmpty())
        p.drawPixmap(QPoint(xImagen, r.y() + (r.height() - img.height()) / 2), imagenActual());
    if (!caption.isEmpty()) {
        p.setPen(colorPropio ? m_textoDeshabilitado : textoActual());
        // Wraps just when the caption is wider than its zone; one that fits stays on the
        // single-line path below.
        if (m_variasLineas && anchoTexto > anchoZona) {
            const QRect zona(xTexto, r.y(), anchoZona, r.height());
            p.drawText(zona, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
        } else {
            const QRect zona(xTexto, r.y(), anchoZona, r.height());
            const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
            p.drawText(zona, flags,
                       fm.elidedText(caption, Qt::ElideRight, zona.width(), Qt::TextShowMnemonic));
        }
    }
    p.setOpacity(1.0);
    if (hasFocus() && focusPolicy() != Qt::NoFocus) {
        QColor c = textoActual();
        c.setAlpha(110);
        p.setPen(QPen(c, 1, Qt::DotLine));
        // drawRect with a pen one pixel wide reaches one pixel past the rectangle's right and
        // bottom, so -3 there leaves the same two free pixels as 2 does at the left and top.
        p.drawRect(r.adjusted(2, 2, -3, -3));
    }
}

void BotonPlano::enterEvent(QEnterEvent *event)
{
    // Set whether or not the button is enabled; the functions that choose colours and picture test
    // isEnabled themselves.
    m_encima = true;
    update();
    QPushButton::enterEvent(event);
}

void BotonPlano::leaveEvent(QEvent *event)
{
    m_encima = false;
    update();
    QPushButton::leaveEvent(event);
}

} // namespace ui
