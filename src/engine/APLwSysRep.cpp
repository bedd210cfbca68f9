/*
 * Shows one report preview at a time in a host window, either modal or modeless. proReporteMostrar
 * closes the window that is open, then builds a new one, whose constructor lays out the title bar
 * and status label and calls cargar to fetch the report by its code and put a preview over the
 * label. The destructor takes the preview down and then unloads the report by the same code. A
 * guarded pointer to the current window is shared by showing, closing and abierta().
 */
#include "engine/APLwSysRep.h"

#include "core/Servicios.h"
#include "engine/Instancias.h"
#include "engine/VistaInforme.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Plataforma.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace engine
{

namespace
{

// Becomes null by itself when the window is destroyed, so a modeless window closed by the person
// leaves no dangling pointer here.
QPointer<APLwSysRep> s_abierta;

using ui::Twips;

constexpr int anchoVentana = 13590;
constexpr int altoVentana = 9465;
constexpr int altoBarra = ui::BarraTitulo::altoTwips;

const QColor kFondoBoton = ui::vbColor(ui::paleta::kGrisHumo);

} // namespace

APLwSysRep::APLwSysRep(int reporte, bool modal, QWidget *formulario)
    : core::VentanaSecundaria(nullptr, ui::BarraTitulo::Estilo::Programa), m_reporte(reporte),
      m_modal(modal)
{
    setObjectName("APLwSysRep");
    setTitulo(QStringLiteral("Imprimir"));
    setTamanoTwips(anchoVentana, altoVentana);
    setFont(ui::fuente(QStringLiteral("Open Sans Light"), 9.75));
    ui::fondo(this, ui::paleta::kGrisGrafito);
    // A modal window keeps the grey frame under itself from its activation on.
    setMantenerMarco(modal);

    ui::BarraTitulo *barra = barraTitulo();
    barra->titulo()->setFont(ui::fuente(QStringLiteral("Open Sans Light"), 12, true));
    barra->setTitulo(QStringLiteral("Imprimir"));
    ui::BotonPlano *cerrar = botonCerrar();
    cerrar->setObjectName("FormBarraTitulo_BTNcerrar");
    cerrar->setColorFondo(kFondoBoton);
    // A modeless window moves the frame only once it has been dragged.
    connect(barra, &ui::BarraTitulo::arrastrada, this, [this] {
        m_arrastrada = true;
        if (!m_modal)
            core::ventanaAPP().marcoBajo(this);
    });

    auto *minimizar = new ui::BotonPlano(barra);
    minimizar->setObjectName("FormBarraTitulo_BTNmin");
    minimizar->setFocusPolicy(Qt::NoFocus);
    minimizar->setImagen(
        ui::Iconos::imagen(QStringLiteral("ico24x24"), QStringLiteral("icoFormMin")));
    minimizar->setColores(kFondoBoton, ui::vbColor(ui::paleta::kAzulClaro),
                          ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
    Twips::colocar(minimizar, 11835, 0, 765, altoBarra);
    minimizar->setVisible(false);
    connect(minimizar, &QPushButton::clicked, this, &QWidget::showMinimized);
    m_minimizar = minimizar;

    m_estado = new QLabel(QStringLiteral("CARGANDO..."), this);
    m_estado->setObjectName("FormEstado");
    m_estado->setFont(ui::fuente(QStringLiteral("Open Sans Light"), 20.25));
    m_estado->setStyleSheet("color: " + ui::css(ui::paleta::kPlata) + "; background: transparent;");

    // Needs the window size, the minimise button and the status label set up above, since it uses
    // all three.
    cargar();

    const QWidget *dueno = formulario ? formulario->window() : nullptr;
    const QRect zona = dueno ? dueno->frameGeometry() : ui::plataforma().areaTrabajo(this);
    // Centres on the owner, or on the work area without one: a 900 by 600 window has its own
    // centre at (449, 299), so around (960, 540) it goes to (511, 241).
    move(zona.center() - rect().center());
}

APLwSysRep::~APLwSysRep()
{
    // The preview goes before the report it draws.
    delete m_vista;
    m_vista = nullptr;
    // The same range as in cargar; the two must change together, or a report would be loaded and
    // not unloaded.
    if (m_reporte >= 30 && m_reporte <= 34)
        descargar(m_reporte);
}

APLwSysRep *APLwSysRep::abierta()
{
    return s_abierta.data();
}

bool APLwSysRep::event(QEvent *evento)
{
    // The drag flag keeps the constructor's own move from shifting the main window's frame.
    if (evento->type() == QEvent::Move && m_arrastrada && !m_modal)
        core::ventanaAPP().marcoBajo(this);
    return core::VentanaSecundaria::event(evento);
}

void APLwSysRep::cargar()
{
    m_minimizar->setVisible(!m_modal);
    m_estado->adjustSize();
    m_estado->move((width() - m_estado->width()) / 2, (height() - m_estado->height()) / 2);
    // Other codes stop here, with the status label left as the window's only content.
    if (m_reporte < 30 || m_reporte > 34)
        return;
    Informe *informe = instancia(m_reporte);
    if (!informe)
        return;
    m_vista = new VistaInforme(informe, this);
    // Leaves a 15 twip border at the left, right and bottom, hence 30 off the width, and starts
    // right under the title bar.
    m_vista->setGeometry(Twips::aPixeles(15), Twips::aPixeles(altoBarra),
                         width() - Twips::aPixeles(30), height() - Twips::aPixeles(altoBarra + 15));
    m_vista->show();
    if (!informe->caption().isEmpty())
        setWindowTitle(informe->caption());
}

void proReporteMostrar(int reporte, bool modal, QWidget *formulario)
{
    core::ventanaAPP().proAPP_proMenuListaCERRAR();
    // One host window: a new preview replaces the open one.
    proReporteCerrar();
    // The old window must be gone by now: its destructor unloads by code, and with the same code
    // it would otherwise unload the report this one has just fetched.
    auto *w = new APLwSysRep(reporte, modal, formulario);
    s_abierta = w;
    if (!modal) {
        // Nobody waits for a modeless window, so closing it has to delete it, and its report with
        // it.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        w->raise();
        w->activateWindow();
        return;
    }
    // The platform waits for the person; the window and its report go
    // however it was closed.
    QPointer<APLwSysRep> guardia(w);
    ui::plataforma().ejecutar(*w);
    // If the window was already deleted while it ran, for example through proReporteCerrar, the
    // guard is null and this does nothing.
    delete guardia.data();
}

void proReporteCerrar()
{
    if (APLwSysRep *w = s_abierta.data()) {
        // Cleared first, so that abierta() no longer returns the window while it is being hidden
        // and destroyed.
        s_abierta.clear();
        w->hide();
        delete w;
    }
}

} // namespace engine
