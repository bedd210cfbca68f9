#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace informes
{

class VistaInforme;

// The report host window: a borderless window titled "Imprimir" that holds
// the preview of one report, chosen by its report code. There is only ever
// one; closing it discards the report it showed.
class APLwSysRep : public QWidget
{
    Q_OBJECT
public:
    APLwSysRep(int reporte, bool modal, QWidget *formulario = nullptr);
    ~APLwSysRep() override;

    int ZUVLCvFormReport = 0;
    bool ZUVLCvFormModal = false;

    VistaInforme *vista() const { return m_vista; }
    static APLwSysRep *abierta();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void cargar();

    QLabel *m_titulo;
    QPushButton *m_cerrar;
    QPushButton *m_minimizar;
    QLabel *m_estado;
    VistaInforme *m_vista = nullptr;
};

// Shows the report of `reporte` (30 to 34) in the host window, replacing any
// open one. Modal: returns when the window closes. Any other code shows the
// window with "CARGANDO..." and no report.
void proReporteMostrar(int reporte, bool modal, QWidget *formulario = nullptr);
// Closes the host window when it is open.
void proReporteCerrar();

} // namespace informes
