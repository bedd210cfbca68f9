#pragma once

#include "core/VentanaSecundaria.h"

class QLabel;
class QPushButton;

namespace engine
{

class VistaInforme;

// The report host window: a borderless window titled "Imprimir" that holds
// the preview of one report, chosen by its report code. There is only ever
// one; closing it discards the report it showed. It keeps the keys of every
// secondary window (F1 help, Esc and Ctrl+Q); the main window's grey frame
// stays under it while it is modal, and follows a modeless one once it has
// been dragged.
class APLwSysRep : public core::VentanaSecundaria
{
    Q_OBJECT
public:
    APLwSysRep(int reporte, bool modal, QWidget *formulario = nullptr);
    ~APLwSysRep() override;

    // The report code shown (30 to 34; any other: none).
    int ZUVLCvFormReport() const { return m_reporte; }
    bool ZUVLCvFormModal() const { return m_modal; }

    VistaInforme *vista() const { return m_vista; }
    static APLwSysRep *abierta();

protected:
    bool event(QEvent *evento) override;

private:
    void cargar();

    int m_reporte = 0;    // `ZUVLCvFormReport`
    bool m_modal = false; // `ZUVLCvFormModal`
    QPushButton *m_minimizar;
    QLabel *m_estado;
    VistaInforme *m_vista = nullptr;
    bool m_arrastrada = false;
};

// Shows the report of `reporte` (30 to 34) in the host window, replacing any
// open one. Modal: returns when the window closes. Any other code shows the
// window with "CARGANDO..." and no report.
void proReporteMostrar(int reporte, bool modal, QWidget *formulario = nullptr);
// Closes the host window when it is open.
void proReporteCerrar();

} // namespace engine
