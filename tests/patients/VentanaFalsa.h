#pragma once

#include "core/Servicios.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QLineEdit>
#include <QPoint>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

// A main window for the patient module's tests: the patients module's frames
// laid out as the main window lays them out at its designed size, a
// FormScroll, and the procedures the module calls written down one line each.
class VentanaFalsa : public core::VentanaAPP
{
public:
    VentanaFalsa() { renovar(); }

    // New frames (a new main window): the module builds its form again in them.
    void renovar()
    {
        raiz = std::make_unique<QWidget>();
        raiz->resize(1100, 700);
        auto *modulo = new QFrame(raiz.get());
        modulo->setObjectName("ModuloPAC");
        modulo->setGeometry(ui::Twips::aPixeles(QRectF(0, 1290, 16515, 9675)));
        marcos.modulo = modulo;
        auto *barra = new QFrame(modulo);
        barra->setObjectName("ModuloPAC_BRR");
        barra->setGeometry(ui::Twips::aPixeles(QRectF(7320, 180, 8385, 540)));
        marcos.barra = barra;
        auto *marco = new QFrame(modulo);
        marco->setObjectName("ModuloPAC_FRM");
        marco->setGeometry(ui::Twips::aPixeles(QRectF(0, 1050, 16515, 8205)));
        marcos.marco = marco;
        auto *pagina = new QFrame(marco);
        pagina->setObjectName("ModuloPAC_Form");
        pagina->setGeometry(ui::Twips::aPixeles(QRectF(2460, 360, 11355, 28200)));
        marcos.pagina = pagina;
        marcos.desplazamiento = new QScrollBar(Qt::Vertical, marco);
        marcos.desplazamiento->setObjectName("ModuloPAC_FRMscroll");
        marcos.desplazamiento->setRange(0, 100);
        marcos.encabezado = new QLineEdit(modulo);
        marcos.encabezado->setObjectName("ModuloPAC_PacienteNombre");
        formScroll = new QScrollBar(Qt::Vertical, raiz.get());
        formScroll->setObjectName("FormScroll");
        formScroll->setRange(0, 100);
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
    void proAPP_proPacienteMOSTRAR(const QString &noHistoria, const QString &nombre,
                                   bool refrescarBarra) override
    {
        llamadas << QString("MOSTRAR %1|%2|%3").arg(noHistoria, nombre).arg(refrescarBarra);
    }
    void proAPP_proPacienteLIMPIAR() override { llamadas << "LIMPIAR"; }
    // Hosts as the main window does: the form fills the page, the toolbar the bar.
    core::MarcoPacientes alojarPacientes(const core::ContenidoPacientes &c) override
    {
        if (!alojar)
            return {};
        poner(marcos.pagina, c.formulario);
        poner(marcos.barra, c.barra);
        botones = c.botones;
        return marcos;
    }
    // The documents module is not the patient module's business.
    core::MarcosDocumentos marcosDocumentos() override { return {}; }
    void BarraMenuVerLista1_Item_Click(int indice) override
    {
        llamadas << QString("VER %1").arg(indice);
    }
    void Form_Resize_MODULODOC_FRMSCROLL() override {}
    QScrollBar *FormScroll() override { return formScroll; }
    double ZUVLCvFormRecorrido() override { return 28200 - 8205; }
    int ZUVLCvVisibleMenuLista() override { return menuLista; }
    void FormMenuImprimir_Mostrar(const QPoint &posicion) override
    {
        llamadas << "IMPRIMIR";
        posicionMenu = posicion;
        menuLista = 6;
    }
    void ponerTitulo(const QString &) override {}
    void marcoBajo(const QWidget *) override {}

    static void poner(QWidget *marco, QWidget *parte)
    {
        if (parte->parentWidget() == marco)
            return;
        if (!marco->layout())
            (new QVBoxLayout(marco))->setContentsMargins(0, 0, 0, 0);
        marco->layout()->addWidget(parte);
        parte->show();
    }

    std::unique_ptr<QWidget> raiz;
    // The patients module's frames, and the toolbar's.
    struct Marcos : core::MarcoPacientes {
        QWidget *barra = nullptr;
    } marcos;
    QScrollBar *formScroll = nullptr;
    bool alojar = true;
    core::BotonesPaciente botones;
    QStringList llamadas;
    int menuLista = 0;
    QPoint posicionMenu;
};
