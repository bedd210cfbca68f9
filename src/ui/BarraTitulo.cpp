#include "ui/BarraTitulo.h"

#include "ui/BotonPlano.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace ui
{

BarraTitulo::BarraTitulo(QWidget *parent, Estilo estilo)
    : QWidget(parent), m_estilo(estilo), m_titulo(new QLabel(this)), m_cerrar(new BotonPlano(this))
{
    setObjectName("FormBarraTitulo");
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_titulo->setObjectName("FormBarraTituloTXT");
    m_titulo->setAlignment(Qt::AlignCenter);
    m_titulo->setAttribute(Qt::WA_TransparentForMouseEvents); // the drag starts on the bar
    m_titulo->setFont(fuente(QStringLiteral("Open Sans Semibold"), 11.25, true));
    QPalette pal = m_titulo->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    m_titulo->setPalette(pal);

    m_cerrar->setObjectName("FormCerrar");
    m_cerrar->setToolTip(QStringLiteral("Ctrl + Q"));
    m_cerrar->setFocusPolicy(Qt::NoFocus);
    m_cerrar->setImagen(Iconos::imagen(QStringLiteral("ico24x24"), QStringLiteral("icoFormClose")));
    setEstilo(estilo);
    setFixedHeight(Twips::aPixeles(altoTwips));
}

void BarraTitulo::setEstilo(Estilo estilo)
{
    m_estilo = estilo;
    const QColor fondo = colorFondo();
    m_cerrar->setColores(fondo,
                         m_estilo == Estilo::Familia ? QColor(51, 55, 66) : QColor(217, 0, 0),
                         Qt::white, Qt::white);
    update();
}

QColor BarraTitulo::colorFondo() const
{
    return m_estilo == Estilo::Familia ? QColor(44, 48, 58) : QColor(79, 79, 79);
}

void BarraTitulo::setTitulo(const QString &texto)
{
    m_titulo->setText(texto);
    acomodar();
}

void BarraTitulo::setAnchoCerrar(int twips)
{
    m_anchoCerrar = twips;
    acomodar();
}

void BarraTitulo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), colorFondo());
    if (m_estilo == Estilo::Programa)
        p.fillRect(rect(), QBrush(QColor(85, 85, 85), Qt::BDiagPattern));
}

void BarraTitulo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    acomodar();
}

void BarraTitulo::acomodar()
{
    const int anchoCerrar = Twips::aPixeles(m_anchoCerrar);
    m_cerrar->setGeometry(width() - anchoCerrar, 0, anchoCerrar, height());
    m_titulo->setGeometry(anchoCerrar, 0, qMax(0, width() - 2 * anchoCerrar), height());
}

void BarraTitulo::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    QWindow *ventana = window()->windowHandle();
    if (ventana && ventana->startSystemMove()) {
        // The window system drags on its own and swallows the release.
        Q_EMIT arrastrada();
        return;
    }
    // Platforms without system moves: drag by hand.
    m_arrastreManual = true;
    m_origenArrastre = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void BarraTitulo::mouseMoveEvent(QMouseEvent *event)
{
    if (m_arrastreManual && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPosition().toPoint() - m_origenArrastre);
    else
        QWidget::mouseMoveEvent(event);
}

void BarraTitulo::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_arrastreManual && event->button() == Qt::LeftButton) {
        m_arrastreManual = false;
        Q_EMIT arrastrada();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace ui
