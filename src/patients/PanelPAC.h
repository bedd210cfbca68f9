#pragma once

#include "core/PanelModulo.h"
#include "patients/DisenoPanelPAC.h"

#include <QPointer>
#include <QVector>

#include <utility>

class QLabel;
class QLineEdit;

namespace patients
{

class MarcoPaginaPAC;

// The patient module's pane `ModuloPAC`, which the module builds for the main
// window that places it: the status line `ModuloPAC_LBLEstado`, the toolbar
// frame `ModuloPAC_BRR`, and once the module has built its form, the header
// `ModuloPAC_PacienteNombre`, the page frame `ModuloPAC_FRM` and the toolbar.
// It lays them out (DisenoPanelPAC) in the rectangle the window gives it; a
// part another pane has taken since is left where that pane put it.
class PanelPAC : public core::PanelPacientes
{
    Q_OBJECT

public:
    explicit PanelPAC(QWidget *padre = nullptr);

    QLabel *estado() const { return m_estado; }
    void negarAcceso(const QString &aviso) override;
    QFrame *barra() const override { return m_barra; }
    core::BotonesPaciente botones() const override;
    QLineEdit *encabezado() const override;
    QScrollBar *barraPagina() const override;
    double recorrido() const override { return m_diseno.recorrido; }
    // The page frame while it lies in this pane, else nullptr.
    MarcoPaginaPAC *marco() const;

    // Takes the form's page frame, header and toolbar (from the pane that
    // held them, if any) and lays them out.
    void alojar(MarcoPaginaPAC *marco, QLineEdit *encabezado, QWidget *barra,
                const core::BotonesPaciente &botones);

    // The layout of the last pass.
    const DisenoPanelPAC &diseno() const { return m_diseno; }

protected:
    void disenar() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // Each part that lies in this pane, with its name in the layout.
    QVector<std::pair<QWidget *, QString>> partes() const;

    QLabel *m_estado = nullptr;
    QFrame *m_barra = nullptr;
    QPointer<MarcoPaginaPAC> m_marco;
    QPointer<QLineEdit> m_encabezado;
    core::BotonesPaciente m_botones;
    DisenoPanelPAC m_diseno;
};

} // namespace patients
