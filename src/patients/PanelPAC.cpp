/*
 * Hosts the parts of the patient pane and keeps them placed as the pane changes size. The
 * constructor makes the label and an empty toolbar frame; alojar later moves in the page frame,
 * header and toolbar. From then on partes says which widgets lie here, and disenar reads and
 * places just those. Because another pane may take the shared form parts, their parent is checked
 * before they are used.
 */
#include "patients/PanelPAC.h"

#include "patients/MarcoPaginaPAC.h"
#include "ui/Colores.h"
#include "ui/PiezasPanel.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace patients
{

PanelPAC::PanelPAC(QWidget *padre) : core::PanelPacientes(padre)
{
    ui::prepararMarco(this, QStringLiteral("ModuloPAC"), ui::paleta::kCasiBlanco);
    m_estado = ui::nuevaEtiqueta(this, QStringLiteral("ModuloPAC_LBLEstado"),
                                 QStringLiteral("SIN INFORMACIÓN"));
    m_estado->setFont(ui::fuentePanel(12, true));
    m_estado->setStyleSheet("color: " + ui::css(ui::paleta::kGrisEstado) + ";");
    // Empty, and so hidden by the window, until the module puts its toolbar in it.
    m_barra = ui::nuevoMarco(this, QStringLiteral("ModuloPAC_BRR"), ui::paleta::kVerde);
    // Only the label and the toolbar frame exist yet, so partes gives those two. They get their
    // designed rectangles now because disenar starts from the geometry the widgets have.
    for (const auto &p : partes())
        ui::Twips::colocar(p.first, m_diseno.r(p.second));
    // A click on the empty pane is the window's; once the form lies here the
    // module hears it first (FormularioPAC::vigilarClics) and passes it on.
    installEventFilter(this);
}

bool PanelPAC::eventFilter(QObject *objeto, QEvent *evento)
{
    // The filter sits on the pane itself, and marco() turns the signal off while the form lies
    // here. The press is not consumed: the base class decides the result.
    if (objeto == this && evento->type() == QEvent::MouseButtonPress && !marco())
        Q_EMIT clicVacio();
    return core::PanelPacientes::eventFilter(objeto, evento);
}

QVector<std::pair<QWidget *, QString>> PanelPAC::partes() const
{
    QVector<std::pair<QWidget *, QString>> p = {{m_barra, QStringLiteral("ModuloPAC_BRR")},
                                                {m_estado, QStringLiteral("ModuloPAC_LBLEstado")}};
    // The header may have been destroyed or moved to another pane; in the first case the QPointer
    // reads null, in the second the parent differs.
    if (m_encabezado && m_encabezado->parentWidget() == this)
        p.append({m_encabezado, QStringLiteral("ModuloPAC_PacienteNombre")});
    if (MarcoPaginaPAC *f = marco()) {
        p.append({f, QStringLiteral("ModuloPAC_FRM")});
        p.append({f->pagina(), QStringLiteral("ModuloPAC_Form")});
        p.append({f->imagen(), QStringLiteral("ModuloPAC_FRMimg")});
        p.append({f->desplazamiento(), QStringLiteral("ModuloPAC_FRMscroll")});
    }
    return p;
}

void PanelPAC::negarAcceso(const QString &aviso)
{
    // Only parts lying in this pane are hidden, so a form shown in another pane keeps its header
    // and page.
    m_barra->hide();
    if (QLineEdit *e = encabezado(); e && e->parentWidget() == this)
        e->hide();
    if (MarcoPaginaPAC *f = marco())
        f->hide();
    m_estado->setText(aviso);
}

MarcoPaginaPAC *PanelPAC::marco() const
{
    return m_marco && m_marco->parentWidget() == this ? m_marco.data() : nullptr;
}

core::BotonesPaciente PanelPAC::botones() const
{
    return m_botones;
}

QLineEdit *PanelPAC::encabezado() const
{
    return m_encabezado;
}

QScrollBar *PanelPAC::barraPagina() const
{
    MarcoPaginaPAC *f = marco();
    return f ? f->desplazamiento() : nullptr;
}

void PanelPAC::alojar(MarcoPaginaPAC *marco, QLineEdit *encabezado, QWidget *barra,
                      const core::BotonesPaciente &botones)
{
    m_botones = botones;
    if (barra && barra->parentWidget() != m_barra) {
        // A widget holds one layout, so the first call creates it and later calls reuse it.
        QLayout *capa = m_barra->layout();
        if (!capa) {
            capa = new QVBoxLayout(m_barra);
            capa->setContentsMargins(0, 0, 0, 0);
        }
        capa->addWidget(barra);
        barra->show();
    }
    if (marco && encabezado && marco->parentWidget() != this) {
        // The header lies under the toolbar and the page frame above both, as designed.
        m_encabezado = encabezado;
        // The parent is set before stackUnder, which orders siblings only. Changing the parent
        // hides a widget, hence the show() that follows.
        m_encabezado->setParent(this);
        m_encabezado->stackUnder(m_barra);
        m_encabezado->show();
        m_marco = marco;
        m_marco->setParent(this);
        m_marco->show();
        ui::ponerFondo(m_marco->imagen());
        // Laid out now on a window on screen; else at the window's first pass.
        if (window()->isVisible() && !window()->isMinimized())
            disenar();
    }
    // Sent even when all parts were already here, since the buttons may have changed.
    Q_EMIT contenidoPuesto();
}

void PanelPAC::disenar()
{
    // One list serves both loops, so the widgets measured are the ones placed. Current pixel
    // geometry goes into the layout as twips, aplicar adapts it to the pane's size, and the
    // results go back as pixels.
    const QVector<std::pair<QWidget *, QString>> p = partes();
    for (const auto &[w, nombre] : p)
        m_diseno[nombre] = ui::Twips::dePixeles(w->geometry());
    m_diseno.aplicar(ui::Twips::dePixeles(width()), ui::Twips::dePixeles(height()));
    for (const auto &[w, nombre] : p)
        w->setGeometry(ui::Twips::aPixeles(m_diseno.r(nombre)));
    core::aplicarBarra(barraPagina(), m_diseno.barra);
}

} // namespace patients
