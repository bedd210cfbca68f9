#include "app/Programa.h"
#include "core/Servicios.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/PacienteActual.h"
#include "patients/FormularioPAC.h"
#include "patients/Instalar.h"
#include "patients/ModuloPAC.h"
#include "printing/PanelVisor.h"
#include "ui/Twips.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <memory>

// The program's own wiring: the main window the sign-in builds hosts the
// patient module's form, and the two reach each other only through it.
class TstAlojamiento : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;

    void sesion()
    {
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Administrador";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvSesionFecha = QDate(2024, 3, 5);
        s.ZUVGLvPermisoPacientesAcceso = true;
        s.ZUVGLvPermisoPacientesCrear = true;
        s.ZUVGLvPermisoPacientesEditar = true;
        s.ZUVGLvPermisoDocumentosClinicosAcceso = true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(app::instalarPrograma().isEmpty());
        QVERIFY(m_clinica->agregarPaciente("H8", "María José Núñez", "52123"));
    }

    void laVentanaPrincipalAlojaElFormulario()
    {
        sesion();
        std::unique_ptr<QWidget> ventana(core::inicioVentanaPrincipal().crearVentanaPrincipal());
        auto *w = qobject_cast<mainwindow::APLwAPP *>(ventana.get());
        QVERIFY(w);
        QVERIFY(core::inicioVentanaPrincipal().proIniciar_Interfaz(w));
        w->show();
        w->resize(1366, 728);

        // The form's items live in the window's page, its toolbar in the window's bar.
        QWidget *pagina = control(*w, "ModuloPAC_Form");
        QWidget *item = control(*w, "ModuloPAC_Form_ItemText(1)");
        QVERIFY(item && pagina->isAncestorOf(item));
        auto *nuevo = control<QPushButton>(*w, "ModuloPAC_BRRBTN(1)");
        QVERIFY(nuevo && control(*w, "ModuloPAC_BRR")->isAncestorOf(nuevo));
        QVERIFY(!control(*w, "ModuloPAC_BRR")->isHidden());
        QCOMPARE(control<QLineEdit>(*w, "ModuloPAC_PacienteNombre")->text(), QString("PACIENTE"));
        QVERIFY(!item->isEnabled());
        // The designed page holds every item, down to the notes and the attachments.
        QCoreApplication::processEvents();
        for (const char *nombre :
             {"ModuloPAC_Form_ItemText(16)", "ModuloPAC_Form_DocsAd_ListadoLST"}) {
            QWidget *ultimo = control(*w, nombre);
            QVERIFY2(ultimo->mapTo(pagina, QPoint(0, ultimo->height())).y() <= pagina->height(),
                     nombre);
            QVERIFY(ultimo->height() > 0);
        }

        // Opening a patient from the main window shows its row in the hosted form.
        w->componentes()->paciente()->proAPP_proPacienteABRIR("H8", "María José Núñez");
        auto *t1 = qobject_cast<QLineEdit *>(item);
        QCOMPARE(t1->text(), QString("H8"));
        QCOMPARE(control<QLineEdit>(*w, "ModuloPAC_Form_ItemText(2)")->text(), QString("52123"));
        QVERIFY(t1->isEnabled());
        QCOMPARE(core::moduloPacientes().ZUVPACvFormDatosProceso(), 2);

        // "Nuevo paciente" locks the window's menus through its procedures.
        nuevo->click();
        QCOMPARE(core::moduloPacientes().ZUVPACvFormDatosProceso(), 1);
        QVERIFY(!control(*w, "BarraMenuBuscarBTN")->isEnabled());
        QVERIFY(!nuevo->isEnabled());
        QCOMPARE(t1->text(), QString());
        control<QPushButton>(*w, "ModuloPAC_BRRBTN_C")->click();
        QVERIFY(control(*w, "BarraMenuBuscarBTN")->isEnabled());
        QCOMPARE(t1->text(), QString("H8"));

        // The page follows its bar by the window's travel, and FormScroll follows it.
        auto *barra = control<QScrollBar>(*w, "ModuloPAC_FRMscroll");
        barra->setValue(100);
        QCOMPARE(pagina->y(), ui::Twips::aPixeles(360 - w->ZUVLCvFormRecorrido()));
        QCOMPARE(w->FormScroll()->value(), 100);
        QVERIFY(w->ZUVLCvFormRecorrido() > 0);
    }

    void losPanelesSonDeLosModulos()
    {
        // The window places the panes the modules own: the patient module's page
        // frame and header, and the stored-document viewer's documents pane.
        sesion();
        std::unique_ptr<QWidget> ventana(core::inicioVentanaPrincipal().crearVentanaPrincipal());
        auto *w = qobject_cast<mainwindow::APLwAPP *>(ventana.get());
        QVERIFY(core::inicioVentanaPrincipal().proIniciar_Interfaz(w));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        patients::FormularioPAC *f = patients::modulo().formulario();
        QCOMPARE(control(*w, "ModuloPAC_FRM"), static_cast<QWidget *>(f->marco()));
        QCOMPARE(f->marco()->parentWidget(), control(*w, "ModuloPAC"));
        QCOMPARE(control<QLineEdit>(*w, "ModuloPAC_PacienteNombre"), f->encabezado());
        QCOMPARE(f->encabezado()->parentWidget(), control(*w, "ModuloPAC"));
        QVERIFY(!f->encabezado()->isHidden());
        auto *documentos = qobject_cast<printing::PanelVisor *>(control(*w, "ModuloDOC"));
        QVERIFY(documentos);
        QCOMPARE(documentos->parentWidget(), w);
        w->componentes()->paciente()->proAPP_proPacienteABRIR("H8", "María José Núñez");
        // A click on the page frame's empty part gives FormScroll the focus.
        w->activateWindow();
        control(*w, "ModuloPAC_Form_ItemText(3)")->setFocus();
        QTest::mouseClick(f->marco(), Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(w->focusWidget(), static_cast<QWidget *>(w->FormScroll()));
    }

    void laVentanaQueLoCedeYaNoLoMueve()
    {
        // Two main windows at once: the second takes the module's page frame,
        // and the first one's layout and bar leave it where the second put it.
        sesion();
        std::unique_ptr<QWidget> primera(core::inicioVentanaPrincipal().crearVentanaPrincipal());
        QVERIFY(core::inicioVentanaPrincipal().proIniciar_Interfaz(primera.get()));
        primera->show();
        primera->resize(1366, 728);
        std::unique_ptr<QWidget> segunda(core::inicioVentanaPrincipal().crearVentanaPrincipal());
        QVERIFY(core::inicioVentanaPrincipal().proIniciar_Interfaz(segunda.get()));
        segunda->show();
        segunda->resize(1000, 700);
        QWidget *marco = patients::modulo().formulario()->marco();
        QCOMPARE(marco->window(), segunda.get());
        QVERIFY(!control(*primera, "ModuloPAC_FRM"));
        const QRect antes = marco->geometry();
        const int tope = patients::modulo().formulario()->pagina()->y();
        primera->resize(1200, 600);
        qobject_cast<mainwindow::APLwAPP *>(primera.get())->FormScroll()->setValue(60);
        QCOMPARE(marco->geometry(), antes);
        QCOMPARE(patients::modulo().formulario()->pagina()->y(), tope);
    }

    void otraVentanaVuelveAAlojarlo()
    {
        // A backup sign-in builds a second main window: the form moves there.
        sesion();
        for (int vez = 0; vez < 2; ++vez) {
            std::unique_ptr<QWidget> ventana(
                core::inicioVentanaPrincipal().crearVentanaPrincipal());
            QVERIFY(core::inicioVentanaPrincipal().proIniciar_Interfaz(ventana.get()));
            QWidget *item = control(*ventana, "ModuloPAC_Form_ItemText(1)");
            QVERIFY(item && control(*ventana, "ModuloPAC_Form")->isAncestorOf(item));
            QCOMPARE(patients::modulo().formulario()->window(), ventana.get());
        }
    }
};

QTEST_MAIN(TstAlojamiento)
#include "tst_alojamiento.moc"
