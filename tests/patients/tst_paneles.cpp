#include "core/PanelModulo.h"
#include "core/Servicios.h"
#include "fixtures/Controles.h"
#include "patients/FormularioPAC.h"
#include "patients/ModuloPAC.h"
#include "patients/PanelPAC.h"
#include "patients/VentanaFalsa.h"
#include "printing/PanelVisor.h"
#include "ui/BotonPlano.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

// Each module's pane, on its own: given a rectangle it lays out its own
// parts there, and what the window must answer comes out as its signals.
class TstPaneles : public QObject
{
    Q_OBJECT

    VentanaFalsa m_ventana;
    std::optional<core::Sustitucion<core::VentanaAPP>> m_enLugarDeLaVentana;

    // The designed window's modules: 20490 x 11520 twips less the title and
    // menu bars (1290) and the side bar (4290).
    static QRect rectanguloModulo() { return ui::Twips::aPixeles(QRectF(0, 1290, 16200, 10230)); }

    static QRect twips(double x, double y, double ancho, double alto)
    {
        return ui::Twips::aPixeles(QRectF(x, y, ancho, alto));
    }

private Q_SLOTS:
    void initTestCase() { m_enLugarDeLaVentana.emplace(&m_ventana); }

    void elPanelDePacientesSeColocaSolo()
    {
        // A module of its own with its pane in a window of the test's.
        QWidget ventana;
        ventana.resize(1400, 800);
        patients::ModuloPAC modulo;
        core::PanelPacientes *panel = modulo.nuevoPanel(&ventana);
        QSignalSpy puesto(panel, &core::PanelPacientes::contenidoPuesto);
        patients::FormularioPAC *f = modulo.formulario();
        QCOMPARE(puesto.count(), 1);
        QCOMPARE(f->marco()->parentWidget(), static_cast<QWidget *>(panel));
        QCOMPARE(panel->encabezado(), f->encabezado());
        QCOMPARE(panel->botones().guardar, static_cast<QAbstractButton *>(f->guardar()));

        panel->colocar(rectanguloModulo());
        QCOMPARE(panel->geometry(), rectanguloModulo());
        // The toolbar ends 120 twips before the right edge; the header fills
        // the rest; the page frame takes all below 930 twips; the status line
        // lies across the middle.
        QCOMPARE(control(*panel, "ModuloPAC_BRR")->geometry(), twips(16200 - 8505, 210, 8385, 540));
        QCOMPARE(control(*panel, "ModuloPAC_PacienteNombre")->geometry(),
                 twips(210, 210, 16200 - 8505 - 210, 495));
        QCOMPARE(control(*panel, "ModuloPAC_FRM")->geometry(), twips(0, 930, 16200, 9300));
        QCOMPARE(control(*panel, "ModuloPAC_LBLEstado")->geometry(),
                 twips(0, 10230 / 2 - 555, 16200, 555));
        // The page, taller than its frame, has its bar at the frame's right edge
        // and lies centred left of it, at its top.
        QScrollBar *barra = panel->barraPagina();
        QCOMPARE(barra, f->desplazamiento());
        QVERIFY(!barra->isHidden());
        QCOMPARE(barra->geometry(), twips(16200 - 300, 0, 300, 9300 - 15));
        QCOMPARE(f->pagina()->geometry(),
                 twips((16200 - 300) / 2.0 - 11355 / 2.0, 360, 11355, 28200));
        // A narrower rectangle: the parts follow it.
        panel->colocar(ui::Twips::aPixeles(QRectF(0, 1290, 12000, 9000)));
        QCOMPARE(control(*panel, "ModuloPAC_BRR")->x(), ui::Twips::aPixeles(12000 - 8505));
        QCOMPARE(control(*panel, "ModuloPAC_FRM")->geometry(), twips(0, 930, 12000, 8070));
        delete panel;
    }

    void elPanelDePacientesAvisaPorSenales()
    {
        QWidget ventana;
        ventana.resize(1400, 800);
        patients::ModuloPAC modulo;
        core::PanelPacientes *panel = modulo.nuevoPanel(&ventana);
        patients::FormularioPAC *f = modulo.formulario();
        panel->colocar(rectanguloModulo());
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QSignalSpy movida(panel, &core::PanelModulo::paginaMovida);
        QSignalSpy vacio(panel, &core::PanelModulo::clicVacio);
        QSignalSpy imprimir(panel, &core::PanelPacientes::imprimirPedido);

        panel->barraPagina()->setValue(40);
        QCOMPARE(movida.count(), 1);
        QCOMPARE(movida.first().first().toInt(), 40);

        QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(vacio.count(), 1);

        ui::BotonPlano *b = f->boton(3);
        b->setEnabled(true);
        clicComoPersona(b);
        QCOMPARE(imprimir.count(), 1);
        QCOMPARE(imprimir.first().first().toPoint(), b->mapTo(b->window(), QPoint(0, b->height())));

        // A second pane takes the form: the first one is left empty, hears
        // nothing more and no longer moves the form's parts.
        QWidget otra;
        core::PanelPacientes *segundo = modulo.nuevoPanel(&otra);
        QCOMPARE(f->marco()->parentWidget(), static_cast<QWidget *>(segundo));
        QVERIFY(!panel->barraPagina());
        const QRect antes = f->marco()->geometry();
        panel->colocar(ui::Twips::aPixeles(QRectF(0, 0, 9000, 6000)));
        QCOMPARE(f->marco()->geometry(), antes);
        f->desplazamiento()->setValue(10);
        QCOMPARE(movida.count(), 1);
        delete segundo;
        delete panel;
    }

    void elPanelDeDocumentosSeColocaSolo()
    {
        QWidget ventana;
        printing::PanelVisor panel(&ventana);
        // The window's documents toolbar, as wide as its designed place.
        QFrame barra;
        barra.setObjectName("ModuloDOC_BRR");
        panel.ponerBarra(&barra);
        QCOMPARE(barra.parentWidget(), static_cast<QWidget *>(&panel));

        panel.colocar(rectanguloModulo());
        QCOMPARE(panel.geometry(), rectanguloModulo());
        // The toolbar keeps its designed width 120 twips from the right edge,
        // the title its designed place before it.
        QCOMPARE(barra.geometry(), twips(16200 - 120 - 9165, 210, 9165, 540));
        QCOMPARE(panel.titulo()->geometry(), twips(210, 210, 6300, 495));
        QCOMPARE(panel.marco()->geometry(), twips(0, 930, 16200, 9300));
        QCOMPARE(panel.estado()->geometry(), twips(0, 10230 / 2 - 555, 16200, 555));
        // The short designed page fits: no bar, centred in the whole frame.
        QVERIFY(panel.barraPagina()->isHidden());
        QCOMPARE(panel.pagina()->geometry(), twips(16200 / 2.0 - 11355 / 2.0, 360, 11355, 3855));
    }

    void elPanelDeDocumentosAvisaPorSenales()
    {
        QWidget ventana;
        ventana.resize(1400, 800);
        printing::PanelVisor panel(&ventana);
        panel.colocar(rectanguloModulo());
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QSignalSpy lista(&panel, &core::PanelDocumentos::paginaLista);
        QSignalSpy movida(&panel, &core::PanelModulo::paginaMovida);
        QSignalSpy vacio(&panel, &core::PanelModulo::clicVacio);

        // A document taller than the frame was laid on the page: the pane
        // sets its bar up again and says so.
        ui::Twips::colocar(panel.pagina(), QRectF(2422.5, 360, 11355, 21000));
        panel.paginaPuesta();
        QCOMPARE(lista.count(), 1);
        QVERIFY(!panel.barraPagina()->isHidden());
        QCOMPARE(panel.recorrido(), 21000.0 + 710 - 9300);

        panel.barraPagina()->setValue(50);
        QCOMPARE(movida.count(), 1);
        QCOMPARE(panel.pagina()->y(), ui::Twips::aPixeles(core::topePagina(50, panel.recorrido())));

        QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(vacio.count(), 1);
    }
};

QTEST_MAIN(TstPaneles)
#include "tst_paneles.moc"
