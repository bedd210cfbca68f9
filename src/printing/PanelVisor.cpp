#include "printing/PanelVisor.h"

#include "ui/Colores.h"
#include "ui/EtiquetaRecortada.h"
#include "ui/PanelModulo.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QScrollBar>

namespace printing
{

PanelVisor::PanelVisor(QWidget *padre) : QFrame(padre)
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
    ui::Twips::colocar(m_titulo, QRectF(210, 210, 6300, 495));
    // Documents, prescriptions and pictures of the shown entry, under the title.
    const char *contadores[][2] = {{"ModuloDOC_ContenidoDocsLBL", "Documentos"},
                                   {"ModuloDOC_ContenidoPresLBL", "Prescripciones"},
                                   {"ModuloDOC_ContenidoImgsLBL", "Imágenes"}};
    for (int i = 0; i < 3; ++i) {
        m_contadores[i] = ui::nuevaEtiqueta(this, QString::fromLatin1(contadores[i][0]),
                                            QStringLiteral("0"), Qt::AlignLeft | Qt::AlignVCenter);
        m_contadores[i]->setToolTip(QString::fromUtf8(contadores[i][1]));
        ui::Twips::colocar(m_contadores[i], QRectF(210 + i * 690, 690, 600, 240));
    }
    m_marco = ui::nuevoMarco(this, QStringLiteral("ModuloDOC_FRM"), ui::paleta::kBlanco);
    m_marco->hide();
    m_marcoImagen = ui::nuevaEtiqueta(m_marco, QStringLiteral("ModuloDOC_FRMimg"), QString());
    m_pagina = ui::nuevoMarco(m_marco, QStringLiteral("ModuloDOC_DocPAG"), ui::paleta::kBlanco);
    m_desplazamiento = ui::nuevaBarraPlana(m_marco, QStringLiteral("ModuloDOC_FRMscroll"));
}

core::PanelDocumentos PanelVisor::partes()
{
    core::PanelDocumentos p;
    p.panel = this;
    p.estado = m_estado;
    p.imagen = m_imagen;
    p.titulo = m_titulo;
    for (int i = 0; i < 3; ++i)
        p.contadores[i] = m_contadores[i];
    p.marco = m_marco;
    p.marcoImagen = m_marcoImagen;
    p.pagina = m_pagina;
    p.desplazamiento = m_desplazamiento;
    return p;
}

void PanelVisor::ponerEstado(const QString &texto) const
{
    m_estado->setText(texto);
    m_estado->repaint();
}

} // namespace printing
