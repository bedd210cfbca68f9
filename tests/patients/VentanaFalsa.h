#pragma once

#include "core/PanelModulo.h"
#include "core/Servicios.h"
#include "patients/MarcoPaginaPAC.h"
#include "patients/ModuloPrueba.h"
#include "patients/PanelPAC.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QLineEdit>
#include <QPoint>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>

#include <memory>

// A main window for the patient module's tests: the patient module's pane at
// its designed place, with the module's page frame and header in it as the
// pane places them, a FormScroll, and the procedures the module calls written
// down one line each.
class VentanaFalsa : public core::VentanaAPP
{
public:
    VentanaFalsa() { renovar(); }

    // New frames (a new main window): the module builds its form again in
    // the pane alojar() asks it for.
    void renovar()
    {
        raiz = std::make_unique<QWidget>();
        raiz->resize(1100, 700);
        marcos = {};
        formScroll = new QScrollBar(Qt::Vertical, raiz.get());
        formScroll->setObjectName("FormScroll");
        formScroll->setRange(0, 100);
    }

    // Places the patient module's pane as the main window does, and hears
    // its notices; once per set of frames.
    void alojar()
    {
        if (marcos.modulo)
            return;
        core::PanelPacientes *panel = mod().nuevoPanel(raiz.get());
        panel->setGeometry(ui::Twips::aPixeles(QRectF(0, 1290, 16515, 9675)));
        marcos.modulo = panel;
        marcos.barra = panel->barra();
        oir(panel);
        QObject::connect(panel, &core::PanelPacientes::contenidoPuesto, panel,
                         [this, panel] { tomar(panel); });
        tomar(panel);
    }

    // The notices of a pane, or of a module no pane holds, reach this window.
    template <typename Emisor> void oir(Emisor *emisor)
    {
        QScrollBar *rueda = formScroll;
        QObject::connect(emisor, &Emisor::paginaMovida, rueda, &QScrollBar::setValue);
        QObject::connect(emisor, &Emisor::clicVacio, rueda, [rueda] { rueda->setFocus(); });
        QObject::connect(emisor, &Emisor::imprimirPedido, rueda, [this](const QPoint &posicion) {
            llamadas << "IMPRIMIR";
            posicionMenu = posicion;
            menuLista = 6;
        });
    }

    void proAPP_proMenuListaCERRAR() override
    {
        llamadas << "CERRAR";
        menuLista = 0;
    }
    void proAPP_proMenusBLOQUEAR() override { llamadas << "BLOQUEAR"; }
    void proAPP_proMenusRESTAURAR() override { llamadas << "RESTAURAR"; }
    void proAPP_proPacienteABRIR(const QString &noHistoria, const QString &nombre) override
    {
        llamadas << "ABRIR " + noHistoria + "|" + nombre;
    }
    void proAPP_proPacienteLIMPIAR() override { llamadas << "LIMPIAR"; }
    void BarraMenuVerLista1_Item_Click(int indice) override
    {
        llamadas << QString("VER %1").arg(indice);
    }
    int ZUVLCvVisibleMenuLista() override { return menuLista; }
    void ponerTitulo(const QString &) override {}
    void marcoBajo(const QWidget *) override {}

    // The pane's parts as it holds them now.
    void tomar(core::PanelPacientes *panel)
    {
        botones = panel->botones();
        marcos.encabezado = panel->encabezado();
        if (patients::MarcoPaginaPAC *marco = static_cast<patients::PanelPAC *>(panel)->marco()) {
            marcos.marco = marco;
            marcos.pagina = marco->pagina();
            marcos.desplazamiento = marco->desplazamiento();
        }
    }

    std::unique_ptr<QWidget> raiz;
    // The patient module's pane and its toolbar frame, and the module's page
    // frame, page, bar and header once placed.
    struct Marcos {
        QWidget *modulo = nullptr;
        QWidget *barra = nullptr;
        QWidget *marco = nullptr;
        QWidget *pagina = nullptr;
        QScrollBar *desplazamiento = nullptr;
        QLineEdit *encabezado = nullptr;
    } marcos;
    QScrollBar *formScroll = nullptr;
    core::BotonesPaciente botones;
    QStringList llamadas;
    int menuLista = 0;
    QPoint posicionMenu;
};

// The patient module hosted for a whole test in a stand-in main window, which
// stands in for the program's while it lives: its form built and set up.
class PacientesAlojados
{
public:
    PacientesAlojados() : m_enLugarDeLaVentana(&ventana)
    {
        ventana.alojar();
        mod().proPAC_UI_Iniciar();
    }
    ~PacientesAlojados() { ventana.raiz.reset(); }
    PacientesAlojados(const PacientesAlojados &) = delete;
    PacientesAlojados &operator=(const PacientesAlojados &) = delete;

    VentanaFalsa ventana;

private:
    core::Sustitucion<core::VentanaAPP> m_enLugarDeLaVentana;
};
