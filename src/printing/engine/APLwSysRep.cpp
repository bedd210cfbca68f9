/*
 * Shows one report preview at a time in a borderless window of its own. proReporteMostrar removes
 * the open window, makes a new one and, when modal, waits in a local event loop until that window
 * is destroyed. The constructor builds the title bar and calls cargar, which puts the preview in
 * place for codes 30 to 34. The destructor drops the preview and then unloads the report, so the
 * window's life bounds the report's.
 */
#include "printing/engine/APLwSysRep.h"

#include "core/Lanzador.h"
#include "core/Servicios.h"
#include "printing/engine/Instancias.h"
#include "printing/engine/VistaInforme.h"
#include "ui/BarraTitulo.h"
#include "ui/BotonPlano.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Plataforma.h"
#include "ui/Twips.h"

#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace informes
{

namespace
{

// A QPointer goes back to null by itself when the window is destroyed, so a window the user closes
// needs no code to clear it.
QPointer<APLwSysRep> s_abierta;

using ui::Twips;

constexpr int anchoVentana = 13590;
constexpr int altoVentana = 9465;
constexpr int altoBarra = ui::BarraTitulo::altoTwips;

const QColor kFondoBoton(85, 85, 85);

} // namespace

APLwSysRep::APLwSysRep(int reporte, bool modal, QWidget *formulario)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), ZUVLCvFormReport(reporte),
      ZUVLCvFormModal(modal)
{
    setObjectName("APLwSysRep");
    // Closing must destroy the window and not just hide it: the destructor unloads the report, and
    // the modal wait ends on the destroyed signal.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Imprimir"));
    setFixedSize(Twips::aPixeles(anchoVentana), Twips::aPixeles(altoVentana));
    setFont(ui::fuente(QStringLiteral("Open Sans Light"), 9.75));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(pal);
    setAutoFillBackground(true);

    // The program's own hatched bar; its close button keeps this window's name and colours.
    auto *barra = new ui::BarraTitulo(this, ui::BarraTitulo::Estilo::Programa);
    barra->setGeometry(0, 0, width(), Twips::aPixeles(altoBarra));
    m_titulo = barra->titulo();
    m_titulo->setFont(ui::fuente(QStringLiteral("Open Sans Light"), 12, true));
    barra->setTitulo(QStringLiteral("Imprimir"));

    ui::BotonPlano *cerrar = barra->botonCerrar();
    cerrar->setObjectName("FormBarraTitulo_BTNcerrar");
    cerrar->setColorFondo(kFondoBoton);
    m_cerrar = cerrar;
    connect(m_cerrar, &QPushButton::clicked, this, &QWidget::close);

    auto *minimizar = new ui::BotonPlano(barra);
    minimizar->setObjectName("FormBarraTitulo_BTNmin");
    minimizar->setFocusPolicy(Qt::NoFocus);
    minimizar->setImagen(
        ui::Iconos::imagen(QStringLiteral("ico24x24"), QStringLiteral("icoFormMin")));
    minimizar->setColores(kFondoBoton, QColor(52, 152, 219), Qt::white, Qt::white);
    Twips::colocar(minimizar, 11835, 0, 765, altoBarra);
    minimizar->setVisible(false);
    connect(minimizar, &QPushButton::clicked, this, &QWidget::showMinimized);
    m_minimizar = minimizar;

    m_estado = new QLabel(QStringLiteral("CARGANDO..."), this);
    m_estado->setObjectName("FormEstado");
    m_estado->setFont(ui::fuente(QStringLiteral("Open Sans Light"), 20.25));
    m_estado->setStyleSheet("color: rgb(192,192,192); background: transparent;");

    // Needs the fixed size, the minimise button and the status label, all set above.
    cargar();

    // Centred on the calling form's top-level window, else on the primary screen. With neither,
    // the zone is the window's own size at the origin, which leaves it at 0,0.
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
    // The same range cargar accepts. Left to Qt, the child preview would be deleted after this
    // body, when the report is already unloaded.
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
    // For other codes, or when there is no instance, the function ends with the status label still
    // showing.
    if (ZUVLCvFormReport < 30 || ZUVLCvFormReport > 34)
        return;
    Informe *informe = instancia(ZUVLCvFormReport);
    if (!informe)
        return;
    m_vista = new VistaInforme(informe, this);
    m_vista->setGeometry(Twips::aPixeles(15), Twips::aPixeles(altoBarra),
                         width() - Twips::aPixeles(30), height() - Twips::aPixeles(altoBarra + 15));
    m_vista->show();
    if (!informe->caption.isEmpty())
        setWindowTitle(informe->caption);
}

void APLwSysRep::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        // Help over this window, dimmed meanwhile, as in every secondary window.
        QPointer<QDialog> ayuda = core::crearVentana(core::VentanaAyudas, this);
        // The help runs its own event loop and may be destroyed meanwhile; the QPointer is then
        // null and deleting it does nothing.
        if (ayuda) {
            core::proVentanaTransparencia(this, true, false, 100);
            ui::plataforma().ejecutar(*ayuda);
            delete ayuda.data();
            core::proVentanaTransparencia(this, false, false, 255);
        }
        return;
    }
    const bool ctrlQ = e->key() == Qt::Key_Q && (e->modifiers() & Qt::ControlModifier);
    if ((e->key() == Qt::Key_Escape || ctrlQ) && m_cerrar->isEnabled()) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void proReporteMostrar(int reporte, bool modal, QWidget *formulario)
{
    core::ventanaAPP().proAPP_proMenuListaCERRAR();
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
        // The loop waits for destroyed, not for a close, so it also ends when proReporteCerrar
        // deletes the window from elsewhere.
        QEventLoop espera;
        QObject::connect(w, &QObject::destroyed, &espera, &QEventLoop::quit);
        espera.exec();
    }
}

void proReporteCerrar()
{
    if (APLwSysRep *w = s_abierta.data()) {
        // Deleted at once and not through close(), so the old report is unloaded before the next
        // window asks for its instance. With a deferred deletion, reopening the same code could
        // unload the report just loaded.
        s_abierta.clear();
        w->hide();
        delete w;
    }
}

} // namespace informes
