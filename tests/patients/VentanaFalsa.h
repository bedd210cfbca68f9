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

// A main window for the patient module's tests: the patients module's frame
// and toolbar frame at their designed place, where the module's page frame and
// header go as the main window places them, a FormScroll, and the procedures
// the module calls written down one line each.
class VentanaFalsa : public core::VentanaAPP
{
public:
    VentanaFalsa() { renovar(); }

    // New frames (a new main window): the module builds its form again in them.
    void renovar()
    {
        raiz = std::make_unique<QWidget>();
        raiz->resize(1100, 700);
        marcos = {};
        auto *modulo = new QFrame(raiz.get());
        modulo->setObjectName("ModuloPAC");
        modulo->setGeometry(ui::Twips::aPixeles(QRectF(0, 1290, 16515, 9675)));
        marcos.modulo = modulo;
        auto *barra = new QFrame(modulo);
        barra->setObjectName("ModuloPAC_BRR");
        barra->setGeometry(ui::Twips::aPixeles(QRectF(7320, 180, 8385, 540)));
        marcos.barra = barra;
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
    // Places as the main window does: the page frame and the header in the
    // module's frame, at the place they come with, the toolbar in the bar.
    void alojarPacientes(const core::ContenidoPacientes &c) override
    {
        if (!alojar)
            return;
        for (QWidget *parte : {c.marco, static_cast<QWidget *>(c.encabezado)}) {
            if (parte->parentWidget() != marcos.modulo) {
                parte->setParent(marcos.modulo);
                parte->show();
            }
        }
        poner(marcos.barra, c.barra);
        botones = c.botones;
        marcos.marco = c.marco;
        marcos.pagina = c.pagina;
        marcos.desplazamiento = c.desplazamiento;
        marcos.encabezado = c.encabezado;
    }
    void BarraMenuVerLista1_Item_Click(int indice) override
    {
        llamadas << QString("VER %1").arg(indice);
    }
    void paginaPacientesMovida(int valor) override { formScroll->setValue(valor); }
    void enfocarRueda() override { formScroll->setFocus(); }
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
    // The patients module's frames, and the module's page frame, page, bar
    // and header once placed.
    struct Marcos {
        QWidget *modulo = nullptr;
        QWidget *barra = nullptr;
        QWidget *marco = nullptr;
        QWidget *pagina = nullptr;
        QScrollBar *desplazamiento = nullptr;
        QLineEdit *encabezado = nullptr;
    } marcos;
    QScrollBar *formScroll = nullptr;
    bool alojar = true;
    core::BotonesPaciente botones;
    QStringList llamadas;
    int menuLista = 0;
    QPoint posicionMenu;
};
