#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QScrollBar;

namespace patients
{

// The patient module's page frame `ModuloPAC_FRM`, which the module owns and
// the main window places and lays out: the page `ModuloPAC_Form` that holds
// the form and moves with the frame's scroll bar `ModuloPAC_FRMscroll`, and
// the header `ModuloPAC_PacienteNombre` naming the patient, which the window
// puts above the frame. Everything starts at its designed geometry.
class MarcoPaginaPAC : public QFrame
{
    Q_OBJECT

public:
    // The frame's designed height, twips: the page travels its own designed
    // height less this.
    static constexpr int kAltoMarco = 8205;

    explicit MarcoPaginaPAC(QWidget *padre = nullptr);

    QFrame *pagina() const { return m_pagina; }                     // ModuloPAC_Form
    QScrollBar *desplazamiento() const { return m_desplazamiento; } // ModuloPAC_FRMscroll
    QLineEdit *encabezado() const { return m_encabezado; }          // ModuloPAC_PacienteNombre
    QLabel *imagen() const { return m_imagen; }                     // ModuloPAC_FRMimg

    // The page's scroll travel, twips.
    static double recorrido();

private:
    QFrame *m_pagina = nullptr;
    QScrollBar *m_desplazamiento = nullptr;
    QLineEdit *m_encabezado = nullptr;
    QLabel *m_imagen = nullptr;
};

} // namespace patients
