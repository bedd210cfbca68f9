#pragma once

#include "core/PanelModulo.h"
#include "printing/DisenoPanelVisor.h"

#include <QPointer>
#include <QVector>

#include <utility>

class QLabel;
class QScrollBar;

namespace printing
{

// The documents module's pane (`ModuloDOC`), which the stored-document viewer
// owns and fills: the shown document's title, the status line, the counters
// of the entry's documents, prescriptions and pictures, and the page frame
// with its page and scroll bar. The main window places it, gives it its
// rectangle and puts its documents toolbar in it; the pane lays out its parts
// (DisenoPanelVisor). The frame stays hidden until a document is laid out on
// the page.
class PanelVisor : public core::PanelDocumentos
{
    Q_OBJECT

public:
    explicit PanelVisor(QWidget *padre = nullptr);

    QLabel *titulo() const override { return m_titulo; } // ModuloDOC_LBLTitulo
    QLabel *estado() const { return m_estado; }          // ModuloDOC_LBLEstado
    void negarAcceso(const QString &aviso) override;
    QLabel *contador(int i) const { return m_contadores[i]; } // ...DocsLBL, ...PresLBL, ...ImgsLBL
    QFrame *marco() const { return m_marco; }                 // ModuloDOC_FRM
    QFrame *pagina() const { return m_pagina; }               // ModuloDOC_DocPAG
    QScrollBar *desplazamiento() const { return m_desplazamiento; }   // ModuloDOC_FRMscroll
    QScrollBar *desplazamientoH() const { return m_desplazamientoH; } // ModuloDOC_FRMscrollH
    QScrollBar *barraPagina() const override { return m_desplazamiento; }

    void ponerBarra(QWidget *barra) override;
    void limpiar() override;
    double recorrido() const override { return m_diseno.recorrido; }

    // Puts `texto` on the status line at once, as a long load goes on.
    void ponerEstado(const QString &texto) const;
    // The viewer chose a document, or laid it out on the page.
    void avisarDocumentoElegido() { Q_EMIT documentoElegido(); }
    // The page took its document's height: the bar is set up again and the
    // page goes back to its top.
    void paginaPuesta();

    // The layout of the last pass.
    const DisenoPanelVisor &diseno() const { return m_diseno; }

protected:
    void disenar() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // Each part with its name in the layout.
    QVector<std::pair<QWidget *, QString>> partes() const;
    void leer();
    void escribir();
    void paginaMovidaA(int valor);
    void paginaMovidaH(int valor);
    // The bar across the page as the last pass left it.
    void aplicarBarraH();

    QLabel *m_titulo = nullptr;
    QLabel *m_estado = nullptr;
    QLabel *m_imagen = nullptr;
    QLabel *m_contadores[3] = {};
    QFrame *m_marco = nullptr;
    QLabel *m_marcoImagen = nullptr;
    QFrame *m_pagina = nullptr;
    QScrollBar *m_desplazamiento = nullptr;
    QScrollBar *m_desplazamientoH = nullptr;
    QPointer<QWidget> m_barra; // ModuloDOC_BRR, the window's
    DisenoPanelVisor m_diseno;
};

} // namespace printing
