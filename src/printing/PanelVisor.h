#pragma once

#include "core/Servicios.h"

#include <QFrame>

class QLabel;
class QScrollBar;

namespace printing
{

// The documents module's pane (`ModuloDOC`), which the stored-document viewer
// owns and fills: the shown document's title, the status line, the counters
// of the entry's documents, prescriptions and pictures, and the page frame
// with its page and scroll bar. The main window places it, puts its documents
// toolbar in it and lays it out; the frame stays hidden until a document is
// laid out on the page.
class PanelVisor : public QFrame
{
    Q_OBJECT

public:
    explicit PanelVisor(QWidget *padre = nullptr);

    QLabel *titulo() const { return m_titulo; }               // ModuloDOC_LBLTitulo
    QLabel *estado() const { return m_estado; }               // ModuloDOC_LBLEstado
    QLabel *contador(int i) const { return m_contadores[i]; } // ...DocsLBL, ...PresLBL, ...ImgsLBL
    QFrame *marco() const { return m_marco; }                 // ModuloDOC_FRM
    QFrame *pagina() const { return m_pagina; }               // ModuloDOC_DocPAG
    QScrollBar *desplazamiento() const { return m_desplazamiento; } // ModuloDOC_FRMscroll

    // The pane and its parts, as the main window lays them out.
    core::PanelDocumentos partes();

    // Puts `texto` on the status line at once, as a long load goes on.
    void ponerEstado(const QString &texto) const;

private:
    QLabel *m_titulo = nullptr;
    QLabel *m_estado = nullptr;
    QLabel *m_imagen = nullptr;
    QLabel *m_contadores[3] = {};
    QFrame *m_marco = nullptr;
    QLabel *m_marcoImagen = nullptr;
    QFrame *m_pagina = nullptr;
    QScrollBar *m_desplazamiento = nullptr;
};

} // namespace printing
