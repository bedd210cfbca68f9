/*
 * Builds the page frame with its picture, page, scroll bar and patient header, placing each at
 * fixed twip coordinates through ui::Twips. These children have the frame as their Qt parent and
 * are deleted with it. recorrido() gives the distance that turns a bar value into a page position.
 */
#include "patients/MarcoPaginaPAC.h"

#include "core/Regional.h"
#include "patients/FormularioPAC.h"
#include "ui/Colores.h"
#include "ui/PiezasPanel.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>
#include <QVBoxLayout>

namespace patients
{

MarcoPaginaPAC::MarcoPaginaPAC(QWidget *padre) : QFrame(padre)
{
    ui::prepararMarco(this, QStringLiteral("ModuloPAC_FRM"), ui::paleta::kBlanco);
    ui::Twips::colocar(this, QRectF(0, 1050, 16515, kAltoMarco));
    m_imagen = ui::nuevaEtiqueta(this, QStringLiteral("ModuloPAC_FRMimg"), QString());
    ui::Twips::colocar(m_imagen, QRectF(60, 6990, 1170, 1200));
    m_pagina = ui::nuevoMarco(this, QStringLiteral("ModuloPAC_Form"), ui::paleta::kBlanco);
    // The page starts 360 twips below the frame's top, the same rest position that kTopePagina
    // gives when the bar is at 0; change both together.
    ui::Twips::colocar(m_pagina,
                       QRectF(2460, 360, FormularioPAC::kAnchoPagina, FormularioPAC::kAltoPagina));
    (new QVBoxLayout(m_pagina))->setContentsMargins(0, 0, 0, 0);
    m_desplazamiento = ui::nuevaBarraPlana(this, QStringLiteral("ModuloPAC_FRMscroll"));
    ui::Twips::colocar(m_desplazamiento, QRectF(16215, 0, 300, 8190));

    // Until a window places it the header waits hidden in the frame.
    m_encabezado = new QLineEdit(this);
    m_encabezado->setObjectName(QStringLiteral("ModuloPAC_PacienteNombre"));
    m_encabezado->setReadOnly(true);
    m_encabezado->setFrame(false);
    m_encabezado->setFocusPolicy(Qt::NoFocus);
    m_encabezado->setFont(ui::fuentePanel(15, true));
    {
        // Its text colour is the module's (the header colour rule).
        QPalette p = m_encabezado->palette();
        // A transparent base lets what lies behind the header show through instead of the field's
        // own fill.
        p.setColor(QPalette::Base, Qt::transparent);
        m_encabezado->setPalette(p);
    }
    ui::Twips::colocar(m_encabezado, QRectF(210, 210, 1725, 495));
    m_encabezado->hide();
}

double MarcoPaginaPAC::recorrido()
{
    return core::redondearPar(FormularioPAC::kAltoPagina - kAltoMarco);
}

} // namespace patients
