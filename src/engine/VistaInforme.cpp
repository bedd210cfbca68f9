/*
 * Shows a paginated report sheet by sheet at paper size, with buttons to print, export to PDF and
 * zoom. The outer widget paginates the report for its paper and hands the result to the inner one,
 * which sizes itself to hold the sheets in a column within a scroll area and paints those the
 * exposed area touches. Zoom changes the scale of that painting and leaves the pagination alone.
 * Printing and exporting start again from the report, not from the painted sheets.
 */
#include "engine/VistaInforme.h"

#include "engine/Impresoras.h"
#include "engine/Salida.h"
#include "ui/Colores.h"
#include "ui/Mensajes.h"
#include "ui/Twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace engine
{

namespace
{
constexpr int separacion = 16; // pixels around and between pages
}

HojasInforme::HojasInforme(QWidget *parent) : QWidget(parent)
{
    setObjectName("HojasInforme");
}

void HojasInforme::fijarPaginas(PaginasEnPapel hojas)
{
    m_hojas = std::move(hojas);
    resize(sizeHint());
    update();
}

void HojasInforme::fijarZoom(double zoom)
{
    m_zoom = qBound(0.25, zoom, 4.0);
    resize(sizeHint());
    update();
}

double HojasInforme::escala() const
{
    return ui::Twips::escala(logicalDpiX()) * m_zoom;
}

// All sheets share one size, so the place of sheet i follows from i alone: with sheets 1000 pixels
// high, sheet 2 starts at 16 + 2 * 1016 = 2048.
QRect HojasInforme::rectPagina(int i) const
{
    const QSizeF &papel = m_hojas.geometria.papel;
    const int w = qRound(papel.width() * escala());
    const int h = qRound(papel.height() * escala());
    return QRect(separacion, separacion + i * (h + separacion), w, h);
}

QSize HojasInforme::sizeHint() const
{
    // Without pages there is no last sheet to measure, since its index would be -1.
    if (paginacion().total() == 0)
        return QSize(separacion * 2, separacion * 2);
    const QRect ultima = rectPagina(paginacion().total() - 1);
    return QSize(ultima.right() + separacion, ultima.bottom() + separacion);
}

void HojasInforme::paintEvent(QPaintEvent *ev)
{
    QPainter p(this);
    p.fillRect(ev->rect(), ui::vbColor(ui::paleta::kGrisGrafito));
    for (int i = 0; i < paginacion().total(); ++i) {
        const QRect r = rectPagina(i);
        if (!r.intersects(ev->rect()))
            continue;
        p.fillRect(r.translated(3, 3), ui::vbColor(ui::paleta::kGrisSombra));
        p.fillRect(r, ui::vbColor(ui::paleta::kBlanco));
        p.save();
        // The origin moves to the sheet's corner before the clip is set, as the clip is given from
        // (0, 0). It keeps the page's drawing off the gap and the next sheet; restore() undoes
        // both.
        p.translate(r.topLeft());
        p.setClipRect(QRect(QPoint(0, 0), r.size()));
        Motor::pintarPagina(p, paginacion(), i, escala() * m_hojas.geometria.factor);
        p.restore();
    }
}

VistaInforme::VistaInforme(const Informe *informe, QWidget *parent, const QPageSize &papel)
    : QWidget(parent), m_informe(informe), m_papel(papel.isValid() ? papel : papelActual())
{
    setObjectName("VistaInforme");
    auto *imprimirBtn = new QPushButton(QStringLiteral("Imprimir"), this);
    imprimirBtn->setObjectName("Imprimir");
    auto *pdfBtn = new QPushButton(QStringLiteral("Exportar PDF..."), this);
    pdfBtn->setObjectName("ExportarPDF");
    auto *menos = new QPushButton(QStringLiteral("-"), this);
    menos->setObjectName("ZoomMenos");
    auto *mas = new QPushButton(QStringLiteral("+"), this);
    mas->setObjectName("ZoomMas");
    for (QPushButton *b : {imprimirBtn, pdfBtn, menos, mas})
        b->setCursor(Qt::PointingHandCursor);
    menos->setFixedWidth(32);
    mas->setFixedWidth(32);
    m_estado = new QLabel(this);
    m_estado->setObjectName("Paginas");
    m_estado->setStyleSheet("color: " + ui::css(ui::paleta::kPlata) + ";");

    auto *barra = new QHBoxLayout;
    barra->addWidget(imprimirBtn);
    barra->addWidget(pdfBtn);
    barra->addStretch();
    barra->addWidget(m_estado);
    barra->addWidget(menos);
    barra->addWidget(mas);

    // Made without a parent because setWidget() takes ownership. The scroll area leaves the
    // widget's size alone by default, so the one set with each new zoom or pagination holds.
    m_hojas = new HojasInforme;
    m_desplazable = new QScrollArea(this);
    m_desplazable->setObjectName("Desplazable");
    m_desplazable->setWidget(m_hojas);
    m_desplazable->setAlignment(Qt::AlignHCenter);
    m_desplazable->setStyleSheet("QScrollArea { background: " + ui::css(ui::paleta::kGrisGrafito) +
                                 "; border: none; }");

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addLayout(barra);
    capa->addWidget(m_desplazable, 1);

    connect(imprimirBtn, &QPushButton::clicked, this, &VistaInforme::imprimir);
    connect(pdfBtn, &QPushButton::clicked, this, &VistaInforme::exportarPdf);
    connect(menos, &QPushButton::clicked, this,
            [this] { m_hojas->fijarZoom(m_hojas->zoom() / 1.25); });
    connect(mas, &QPushButton::clicked, this,
            [this] { m_hojas->fijarZoom(m_hojas->zoom() * 1.25); });
    // Fills the sheets and the page label, so both must exist by now.
    actualizar();
}

int VistaInforme::paginas() const
{
    return m_hojas->paginacion().total();
}

const Paginacion &VistaInforme::paginacion() const
{
    return m_hojas->paginacion();
}

// Uses the paper settled in the constructor, but asks for the orientation again, since a changed
// layout may turn the sheet.
void VistaInforme::actualizar()
{
    if (!m_informe)
        return;
    // The pages the printer and the PDF file get from this paper.
    const QPageLayout pagina(m_papel, orientacion(*m_informe), QMarginsF());
    m_hojas->fijarPaginas(paginarEnPapel(*m_informe, papelTwips(pagina)));
    m_estado->setText(QStringLiteral("%1 pág.").arg(paginas()));
}

void VistaInforme::imprimir()
{
    if (!m_informe)
        return;
    // The engine:: prefix is needed, as the bare name would find this method. A cancelled dialog
    // needs no message, and a file that could not be written has already been told to the user.
    const ResultadoImpresion r = engine::imprimir(*m_informe, true, this);
    if (r == ResultadoImpresion::SinImpresora)
        avisarSinImpresora(this);
    else if (r == ResultadoImpresion::Fallo)
        ui::Mensajes::informar(this, QStringLiteral("No se puede imprimir el informe."),
                               ui::IconoMensaje::Exclamacion);
}

void VistaInforme::exportarPdf()
{
    if (!m_informe)
        return;
    const QString ruta = ui::plataforma().elegirArchivoGuardar(
        this, QStringLiteral("Exportar PDF"), QString(), QStringLiteral("PDF (*.pdf)"));
    if (ruta.isEmpty())
        return;
    QString error;
    // Passing m_papel gives the file the paper of the preview, even if the current printer has
    // changed since.
    if (!engine::exportarPdf(*m_informe, rutaPdf(ruta), &error, m_papel))
        ui::Mensajes::informar(this, error, ui::IconoMensaje::Exclamacion);
}

} // namespace engine
