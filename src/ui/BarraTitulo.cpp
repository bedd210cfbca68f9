/*
 * Draws a window's title bar, places its title and buttons, and moves the window when the bar is
 * dragged. A new size, title, close width or layout mode goes through acomodar, which divides the
 * button frame first and then, unless the owner does the layout, places the title and the buttons.
 * A left press hands the drag to the window system; if that is refused, the move and release
 * handlers carry on a manual drag through m_arrastreManual and m_origenArrastre.
 */
#include "ui/BarraTitulo.h"

#include "ui/BotonPlano.h"
#include "ui/Colores.h"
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
    // paintEvent fills the whole rectangle, so Qt need not erase it first. A paint that left
    // pixels out would show stale content there.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_titulo->setObjectName("FormBarraTituloTXT");
    m_titulo->setAlignment(Qt::AlignCenter);
    m_titulo->setAttribute(Qt::WA_TransparentForMouseEvents); // the drag starts on the bar
    m_titulo->setFont(fuente(QStringLiteral("Open Sans Semibold"), 11.25, true));
    QPalette pal = m_titulo->palette();
    pal.setColor(QPalette::WindowText, ui::vbColor(ui::paleta::kBlanco));
    m_titulo->setPalette(pal);

    m_cerrar->setObjectName("FormCerrar");
    m_cerrar->setToolTip(QStringLiteral("Ctrl + Q"));
    m_cerrar->setFocusPolicy(Qt::NoFocus);
    m_cerrar->setImagen(Iconos::imagen(QStringLiteral("ico24x24"), QStringLiteral("icoFormClose")));
    // Runs once m_cerrar exists, because it colours that button without a null check.
    setEstilo(estilo);
    setFixedHeight(Twips::aPixeles(altoTwips));
}

void BarraTitulo::setEstilo(Estilo estilo)
{
    m_estilo = estilo;
    const QColor fondo = colorFondo();
    const QColor encima = m_estilo == Estilo::Familia ? vbColor(paleta::kPizarraOscura)
                                                      : vbColor(paleta::kGrisEncima);
    m_cerrar->setColores(fondo,
                         m_estilo == Estilo::Familia ? vbColor(paleta::kPizarraOscura)
                                                     : vbColor(paleta::kRojoCierre),
                         ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
    // Both are null until agregarBotonesVentana runs, and the constructor calls this method before
    // that.
    for (BotonPlano *b : {m_minimizar, m_maximizar})
        if (b)
            b->setColores(fondo, encima, ui::vbColor(ui::paleta::kBlanco),
                          ui::vbColor(ui::paleta::kBlanco));
    update();
}

void BarraTitulo::agregarBotonesVentana()
{
    // The frame doubles as the mark that the buttons exist, so a second call changes nothing.
    if (m_botones)
        return;
    m_botones = new QWidget(this);
    m_botones->setObjectName("FormBarraTituloBTN");
    m_minimizar = new BotonPlano(m_botones);
    m_minimizar->setObjectName("FormMinimizar");
    m_minimizar->setImagen(
        Iconos::imagen(QStringLiteral("ico24x24"), QStringLiteral("icoFormMin")));
    m_maximizar = new BotonPlano(m_botones);
    m_maximizar->setObjectName("FormMaximizar");
    m_maximizar->setImagen(
        Iconos::imagen(QStringLiteral("ico24x24"), QStringLiteral("icoFormMax")));
    for (BotonPlano *b : {m_minimizar, m_maximizar})
        b->setFocusPolicy(Qt::NoFocus);
    // setParent hides a widget, hence the show that follows. The close button moves into the frame
    // so that the three are placed as one group.
    m_cerrar->setParent(m_botones);
    m_cerrar->show();
    // Called again with the same style to colour the two new buttons.
    setEstilo(m_estilo);
    acomodar();
    m_botones->show();
}

void BarraTitulo::setAcomodoPropio(bool propio)
{
    m_acomodoPropio = propio;
    acomodar();
}

void BarraTitulo::setMovible(bool movible)
{
    m_movible = movible;
}

QColor BarraTitulo::colorFondo() const
{
    return m_estilo == Estilo::Familia ? vbColor(paleta::kGrisPizarra)
                                       : vbColor(paleta::kGrisOscuro);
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
    // The hatch pattern leaves its gaps unpainted, so it has to come after the solid fill.
    if (m_estilo == Estilo::Programa)
        p.fillRect(rect(), QBrush(vbColor(paleta::kGrisHumo), Qt::BDiagPattern));
}

void BarraTitulo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    acomodar();
}

void BarraTitulo::acomodar()
{
    // Done even when the owner places the frame, since the buttons inside it are still laid out
    // here.
    acomodarBotones();
    if (!m_acomodoPropio)
        return;
    const int anchoCerrar = Twips::aPixeles(m_anchoCerrar);
    const int anchoBotones = m_botones ? m_botones->width() : anchoCerrar;
    if (m_botones)
        m_botones->move(width() - anchoBotones, 0);
    else
        m_cerrar->setGeometry(width() - anchoCerrar, 0, anchoCerrar, height());
    // The title leaves the buttons' width free on both sides, so it is centred on the bar and not
    // on the space left over. With a bar 1000 wide and buttons 200 wide it runs from 200 to 800; a
    // bar too narrow gives it width 0.
    m_titulo->setGeometry(anchoBotones, 0, qMax(0, width() - 2 * anchoBotones), height());
}

void BarraTitulo::acomodarBotones()
{
    if (!m_botones)
        return;
    // Inside their frame the buttons keep their order whoever places the frame;
    // their edges are whole pixels of twips, so that they stay flush.
    int borde = 0;
    for (BotonPlano *b : {m_minimizar, m_maximizar, m_cerrar}) {
        // With the default width the edges lie at 0, 1005, 2010 and 3015 twips. Each width is the
        // difference of two converted edges, so rounding cannot open a gap between neighbours.
        const int izquierda = Twips::aPixeles(borde);
        borde += m_anchoCerrar;
        b->setGeometry(izquierda, 0, Twips::aPixeles(borde) - izquierda, height());
    }
    if (m_acomodoPropio)
        m_botones->resize(Twips::aPixeles(borde), height());
}

void BarraTitulo::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT pulsada();
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (!m_movible)
        return;
    // The handle is null while the top-level window has no native window; the manual drag then
    // takes over.
    QWindow *ventana = window()->windowHandle();
    if (ventana && ventana->startSystemMove()) {
        // The window system drags on its own and swallows the release.
        Q_EMIT arrastrada();
        return;
    }
    // Platforms without system moves: drag by hand.
    m_arrastreManual = true;
    // The offset from the window's corner to the pointer stays fixed during the drag. Pressed at
    // (500, 300) with the window at (400, 280) it is (100, 20), so a pointer at (520, 310) puts
    // the window at (420, 290).
    m_origenArrastre = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void BarraTitulo::mouseMoveEvent(QMouseEvent *event)
{
    if (m_arrastreManual && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPosition().toPoint() - m_origenArrastre);
    else
        QWidget::mouseMoveEvent(event);
}

void BarraTitulo::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Ends a manual drag here, so that the release following the double click does not emit
    // arrastrada.
    m_arrastreManual = false;
    event->accept();
    Q_EMIT dobleClic();
}

void BarraTitulo::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_arrastreManual && event->button() == Qt::LeftButton) {
        m_arrastreManual = false;
        // A manual drag is reported at its end, whereas a system move is reported as soon as it
        // starts.
        Q_EMIT arrastrada();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace ui
