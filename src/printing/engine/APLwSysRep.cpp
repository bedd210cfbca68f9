#include "printing/engine/APLwSysRep.h"

#include "printing/engine/Instancias.h"
#include "printing/engine/VistaInforme.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace informes
{

void (*cerrarMenuAbierto)() = nullptr;

namespace
{

QPointer<APLwSysRep> s_abierta;

// Window geometry is designed in twips: 15 to the pixel at 96 dpi.
int px(int twips)
{
    return qRound(twips / 15.0);
}

constexpr int anchoVentana = 13590;
constexpr int altoVentana = 9465;
constexpr int altoBarra = 600;

QIcon icono(bool cerrar)
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    if (cerrar) {
        p.drawLine(QPointF(7, 7), QPointF(17, 17));
        p.drawLine(QPointF(17, 7), QPointF(7, 17));
    } else {
        p.drawLine(QPointF(7, 16), QPointF(17, 16));
    }
    return QIcon(pm);
}

QPushButton *botonBarra(QWidget *padre, const char *nombre, bool cerrar, const char *hover)
{
    auto *b = new QPushButton(padre);
    b->setObjectName(nombre);
    b->setIcon(icono(cerrar));
    b->setIconSize(QSize(24, 24));
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("QPushButton { background: rgb(85,85,85); border: none; }"
                                    "QPushButton:hover { background: %1; }")
                         .arg(hover));
    return b;
}

} // namespace

APLwSysRep::APLwSysRep(int reporte, bool modal, QWidget *formulario)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), ZUVLCvFormReport(reporte),
      ZUVLCvFormModal(modal)
{
    setObjectName("APLwSysRep");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Imprimir"));
    setFixedSize(px(anchoVentana), px(altoVentana));
    QFont base(QStringLiteral("Open Sans"));
    base.setPointSizeF(9.75);
    base.setWeight(QFont::Light);
    setFont(base);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(pal);
    setAutoFillBackground(true);

    m_titulo = new QLabel(QStringLiteral("Imprimir"), this);
    m_titulo->setObjectName("FormBarraTituloTXT");
    QFont ft(QStringLiteral("Open Sans"));
    ft.setPointSizeF(12);
    ft.setWeight(QFont::Bold);
    m_titulo->setFont(ft);
    m_titulo->setStyleSheet("color: white; background: transparent;");
    m_titulo->adjustSize();
    m_titulo->move((width() - m_titulo->width()) / 2, px(135));

    m_cerrar = botonBarra(this, "FormBarraTitulo_BTNcerrar", true, "rgb(217,0,0)");
    m_cerrar->setGeometry(px(12600), 0, px(1005), px(altoBarra));
    m_cerrar->setToolTip(QStringLiteral("Ctrl + Q"));
    connect(m_cerrar, &QPushButton::clicked, this, &QWidget::close);

    m_minimizar = botonBarra(this, "FormBarraTitulo_BTNmin", false, "rgb(52,152,219)");
    m_minimizar->setGeometry(px(11835), 0, px(765), px(altoBarra));
    m_minimizar->setVisible(false);
    connect(m_minimizar, &QPushButton::clicked, this, &QWidget::showMinimized);

    m_estado = new QLabel(QStringLiteral("CARGANDO..."), this);
    m_estado->setObjectName("FormEstado");
    QFont fe(QStringLiteral("Open Sans"));
    fe.setPointSizeF(20.25);
    fe.setWeight(QFont::Light);
    m_estado->setFont(fe);
    m_estado->setStyleSheet("color: rgb(192,192,192); background: transparent;");

    cargar();

    const QWidget *dueno = formulario ? formulario->window() : nullptr;
    const QRect zona = dueno ? dueno->frameGeometry()
                             : (QGuiApplication::primaryScreen()
                                    ? QGuiApplication::primaryScreen()->availableGeometry()
                                    : QRect(0, 0, width(), height()));
    move(zona.center() - rect().center());
}

APLwSysRep::~APLwSysRep()
{
    // The preview goes before the report it draws.
    delete m_vista;
    m_vista = nullptr;
    if (ZUVLCvFormReport >= 30 && ZUVLCvFormReport <= 34)
        descargar(ZUVLCvFormReport);
}

APLwSysRep *APLwSysRep::abierta()
{
    return s_abierta.data();
}

void APLwSysRep::cargar()
{
    m_minimizar->setVisible(!ZUVLCvFormModal);
    m_estado->adjustSize();
    m_estado->move((width() - m_estado->width()) / 2, (height() - m_estado->height()) / 2);
    if (ZUVLCvFormReport < 30 || ZUVLCvFormReport > 34)
        return;
    Informe *informe = instancia(ZUVLCvFormReport);
    if (!informe)
        return;
    m_vista = new VistaInforme(informe, this);
    m_vista->setGeometry(px(15), px(altoBarra), width() - px(30), height() - px(altoBarra + 15));
    m_vista->show();
    if (!informe->caption.isEmpty())
        setWindowTitle(informe->caption);
}

void APLwSysRep::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect barra(0, 0, width(), px(altoBarra));
    p.fillRect(barra, QColor(79, 79, 79));
    p.fillRect(barra, QBrush(QColor(85, 85, 85), Qt::BDiagPattern));
}

void APLwSysRep::keyPressEvent(QKeyEvent *e)
{
    const bool ctrlQ = e->key() == Qt::Key_Q && (e->modifiers() & Qt::ControlModifier);
    if ((e->key() == Qt::Key_Escape || ctrlQ) && m_cerrar->isEnabled()) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void APLwSysRep::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && e->position().y() <= px(altoBarra) && windowHandle()) {
        windowHandle()->startSystemMove();
        return;
    }
    QWidget::mousePressEvent(e);
}

void proReporteMostrar(int reporte, bool modal, QWidget *formulario)
{
    if (cerrarMenuAbierto)
        cerrarMenuAbierto();
    // One host window: a new preview replaces the open one.
    proReporteCerrar();
    auto *w = new APLwSysRep(reporte, modal, formulario);
    s_abierta = w;
    if (modal)
        w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->raise();
    w->activateWindow();
    if (modal) {
        QEventLoop espera;
        QObject::connect(w, &QObject::destroyed, &espera, &QEventLoop::quit);
        espera.exec();
    }
}

void proReporteCerrar()
{
    if (APLwSysRep *w = s_abierta.data()) {
        s_abierta.clear();
        w->hide();
        delete w;
    }
}

} // namespace informes
