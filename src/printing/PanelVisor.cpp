/*
 * Builds the documents pane and keeps its widgets in step with the layout model in `m_diseno`. A
 * layout pass reads the widgets into the model in twips, lets the model work out the new
 * rectangles, writes them back in pixels and then sets both scroll bars. Scrolling takes a shorter
 * path: the slot moves the page alone and records its place in the model. The texts and the page's
 * contents are put in from outside, and paginaPuesta has to follow a change of the page's height.
 */
#include "printing/PanelVisor.h"

#include "ui/Colores.h"
#include "ui/EtiquetaRecortada.h"
#include "ui/PiezasPanel.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVector>

#include <utility>

namespace printing
{

PanelVisor::PanelVisor(QWidget *padre) : core::PanelDocumentos(padre)
{
    ui::prepararMarco(this, QStringLiteral("ModuloDOC"), ui::paleta::kCasiBlanco);
    m_estado = ui::nuevaEtiqueta(this, QStringLiteral("ModuloDOC_LBLEstado"),
                                 QStringLiteral("SELECCIONE UN DOCUMENTO"));
    m_estado->setFont(ui::fuentePanel(12, true));
    m_estado->setStyleSheet("color: " + ui::css(ui::paleta::kGrisEstado) + ";");
    m_imagen = ui::nuevaEtiqueta(this, QStringLiteral("ModuloDOCimg"), QString());
    // A long title, or a narrow window, cuts the title rather than pass under the toolbar.
    auto *titulo = new ui::EtiquetaRecortada(QStringLiteral("DOCUMENTOS"), this);
    m_titulo = titulo;
    m_titulo->setObjectName(QStringLiteral("ModuloDOC_LBLTitulo"));
    m_titulo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_titulo->setAttribute(Qt::WA_TranslucentBackground);
    m_titulo->setFont(ui::fuentePanel(15, true));
    m_titulo->setStyleSheet("color: " + ui::css(ui::paleta::kGrisOscuro) + ";");
    // Documents, prescriptions and pictures of the shown entry, under the title.
    const char *contadores[][2] = {{"ModuloDOC_ContenidoDocsLBL", "Documentos"},
                                   {"ModuloDOC_ContenidoPresLBL", "Prescripciones"},
                                   {"ModuloDOC_ContenidoImgsLBL", "Imágenes"}};
    for (int i = 0; i < 3; ++i) {
        m_contadores[i] = ui::nuevaEtiqueta(this, QString::fromLatin1(contadores[i][0]),
                                            QStringLiteral("0"), Qt::AlignLeft | Qt::AlignVCenter);
        m_contadores[i]->setToolTip(QString::fromUtf8(contadores[i][1]));
        // The counters start at 210, 900 and 1590 twips, each 600 wide with 90 between them. They
        // are not among partes(), so no layout pass moves them.
        ui::Twips::colocar(m_contadores[i], QRectF(210 + i * 690, 690, 600, 240));
    }
    m_marco = ui::nuevoMarco(this, QStringLiteral("ModuloDOC_FRM"), ui::paleta::kBlanco);
    m_marco->hide();
    m_marcoImagen = ui::nuevaEtiqueta(m_marco, QStringLiteral("ModuloDOC_FRMimg"), QString());
    m_pagina = ui::nuevoMarco(m_marco, QStringLiteral("ModuloDOC_DocPAG"), ui::paleta::kBlanco);
    m_desplazamiento = ui::nuevaBarraPlana(m_marco, QStringLiteral("ModuloDOC_FRMscroll"));
    m_desplazamiento->setCursor(Qt::PointingHandCursor);
    // Set before the signal is connected, so the first range and value do not run paginaMovidaA on
    // a half-built pane.
    core::aplicarBarra(m_desplazamiento, m_diseno.barra);
    connect(m_desplazamiento, &QScrollBar::valueChanged, this, &PanelVisor::paginaMovidaA);
    m_desplazamientoH =
        ui::nuevaBarraPlana(m_marco, QStringLiteral("ModuloDOC_FRMscrollH"), Qt::Horizontal);
    aplicarBarraH();
    connect(m_desplazamientoH, &QScrollBar::valueChanged, this, &PanelVisor::paginaMovidaH);
    // Puts the parts at the model's initial rectangles; the toolbar is still null here and is
    // passed over.
    escribir();
    for (QLabel *imagen : {m_imagen, m_marcoImagen})
        ui::ponerFondo(imagen);
    // A click on an empty part of the pane is the window's to answer.
    for (QWidget *w : std::initializer_list<QWidget *>{this, m_marco, m_pagina})
        w->installEventFilter(this);
}

// The toolbar is held through a QPointer, so the pane sees null once it is destroyed elsewhere.
// Passing null makes the pane forget the toolbar without hiding or deleting it.
void PanelVisor::ponerBarra(QWidget *barra)
{
    m_barra = barra;
    if (!barra)
        return;
    barra->setParent(this);
    // Between the title and the page frame.
    barra->stackUnder(m_marco);
    ui::Twips::colocar(barra, m_diseno.r("ModuloDOC_BRR"));
    // Needed because setParent hides a widget, even one that was showing.
    barra->show();
}

// Restores the texts the constructor gave. The page's widgets and the layout are kept, just out of
// sight with the frame.
void PanelVisor::limpiar()
{
    m_titulo->setText(QStringLiteral("DOCUMENTOS"));
    for (QLabel *c : m_contadores)
        c->setText(QStringLiteral("0"));
    m_estado->setText(QStringLiteral("SELECCIONE UN DOCUMENTO"));
    m_marco->hide();
}

// The toolbar stays hidden after a later limpiar; in this class ponerBarra is what shows it.
void PanelVisor::negarAcceso(const QString &aviso)
{
    if (m_barra)
        m_barra->hide();
    m_marco->hide();
    m_estado->setText(aviso);
}

void PanelVisor::ponerEstado(const QString &texto) const
{
    m_estado->setText(texto);
    // Paints now: setText alone only schedules a paint, which would wait until the load gave
    // control back to the event loop.
    m_estado->repaint();
}

// Both leer and escribir walk this list, so a part added here is read and placed in every pass
// under the given name. The toolbar's entry can be null, and the callers test for it.
QVector<std::pair<QWidget *, QString>> PanelVisor::partes() const
{
    return {{m_titulo, QStringLiteral("ModuloDOC_LBLTitulo")},
            {m_barra, QStringLiteral("ModuloDOC_BRR")},
            {m_marco, QStringLiteral("ModuloDOC_FRM")},
            {m_pagina, QStringLiteral("ModuloDOC_DocPAG")},
            {m_marcoImagen, QStringLiteral("ModuloDOC_FRMimg")},
            {m_desplazamiento, QStringLiteral("ModuloDOC_FRMscroll")},
            {m_desplazamientoH, QStringLiteral("ModuloDOC_FRMscrollH")},
            {m_imagen, QStringLiteral("ModuloDOCimg")},
            {m_estado, QStringLiteral("ModuloDOC_LBLEstado")}};
}

void PanelVisor::leer()
{
    for (const auto &p : partes())
        if (p.first)
            m_diseno[p.second] = ui::Twips::dePixeles(p.first->geometry());
    m_diseno.barra.valor = m_desplazamiento->value();
    m_diseno.valorH = m_desplazamientoH->value();
    // isHidden tells whether the pane itself was hidden; isVisible would also be false while its
    // window is not yet shown.
    m_diseno.visible = !isHidden();
    // The width the toolbar asks for, not the one the last pass gave it.
    m_diseno.anchoBotones = m_barra ? ui::Twips::dePixeles(m_barra->sizeHint().width()) : 0;
}

void PanelVisor::escribir()
{
    for (const auto &p : partes())
        if (p.first)
            p.first->setGeometry(ui::Twips::aPixeles(m_diseno.r(p.second)));
}

// leer comes first because the model works from the current geometry and bar values; the bars come
// last because they show what the pass worked out.
void PanelVisor::disenar()
{
    leer();
    m_diseno.aplicar(ui::Twips::dePixeles(width()), ui::Twips::dePixeles(height()));
    escribir();
    core::aplicarBarra(m_desplazamiento, m_diseno.barra);
    aplicarBarraH();
}

// leer takes the page's new height from the widget, so the page must be resized before this call.
// The signal goes out last, when the page and both bars are already in place.
void PanelVisor::paginaPuesta()
{
    leer();
    m_diseno.relayPagina();
    escribir();
    core::aplicarBarra(m_desplazamiento, m_diseno.barra);
    aplicarBarraH();
    Q_EMIT paginaLista();
}

void PanelVisor::paginaMovidaA(int valor)
{
    m_diseno.barra.valor = valor;
    // The left edge is kept from the widget, so a vertical scroll does not undo a horizontal one.
    QRectF pagina = ui::Twips::dePixeles(m_pagina->geometry());
    pagina.moveTop(core::topePagina(valor, m_diseno.recorrido));
    ui::Twips::colocar(m_pagina, pagina);
    m_diseno["ModuloDOC_DocPAG"] = pagina;
    Q_EMIT paginaMovida(valor);
}

void PanelVisor::paginaMovidaH(int valor)
{
    // Stored before moverPaginaH, which takes no argument and works from the model.
    m_diseno.valorH = valor;
    m_diseno.moverPaginaH();
    ui::Twips::colocar(m_pagina, m_diseno.r("ModuloDOC_DocPAG"));
}

void PanelVisor::aplicarBarraH()
{
    const core::LugarPagina &l = m_diseno.lugar;
    // Changing the range or value would otherwise emit valueChanged and run paginaMovidaH in the
    // middle of a layout pass.
    const QSignalBlocker bloqueo(m_desplazamientoH);
    const int util = qRound(l.util.width());
    m_desplazamientoH->setRange(0, qRound(l.recorrido));
    m_desplazamientoH->setPageStep(qMax(1, util));
    // A tenth of the usable width, at least 1: a width of 9000 steps by 900, and one of 5 would
    // divide to 0 and is raised to 1.
    m_desplazamientoH->setSingleStep(qMax(1, util / 10));
    // After setRange, since a slider clamps its value to the range it has at that moment.
    m_desplazamientoH->setValue(m_diseno.valorH);
    m_desplazamientoH->setVisible(l.horizontal);
    if (l.horizontal)
        m_desplazamientoH->raise();
}

// The press is reported but not consumed: it goes on to the base class, so the widget can still
// get it.
bool PanelVisor::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonPress)
        Q_EMIT clicVacio();
    return core::PanelDocumentos::eventFilter(objeto, evento);
}

} // namespace printing
