/*
 * Checks how the current patient is opened, cleared, locked and requested by name, and what the
 * session, the main window's controls and the emitted signals show afterwards. The session and the
 * patient module are shared by the whole process, so each case calls sesionCon first and only then
 * builds its window and its PacienteActual. The clinic with its three patients is created once and
 * serves all the cases, so a case must not count on changes to it being undone. Opening writes the
 * identity to the session and the controls, while the access permissions decide whether the form
 * and the document lists follow.
 */
#include "core/Servicios.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "mainwindow/BarraDocumentosMenus.h"
#include "mainwindow/BarraLateral.h"
#include "mainwindow/PacienteActual.h"
#include "ui/Rejilla.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace mainwindow;

namespace
{

// Stands in for the window's drop-down menus: no list is reported as visible, and requests to show
// or close one are ignored. The side bar and the template menu can then be built without the real
// window.
class DesplegablesPrueba : public Desplegables
{
public:
    int ZUVLCvVisibleMenuLista() const override { return 0; }
    void fijarVisibleMenuLista(int) override {}
    void proAPP_proMenuListaCERRAR() override {}
};

// The main window's controls that the current patient shows itself on or
// locks, and the patient module's toolbar.
struct VentanaPrueba {
    // Must stay the first member. The initialisers below run in declaration order and pass its
    // address as parent, and the buttons and the line edit are deleted with it.
    QWidget raiz;
    DesplegablesPrueba desplegables;
    QPushButton *buscar = new QPushButton(&raiz);
    QLineEdit *encabezado = new QLineEdit(&raiz);
    QPushButton *ver1 = new QPushButton(&raiz);
    MenuPlantillas *plantillas = new MenuPlantillas(&desplegables, &raiz);
    // Declared after plantillas because its constructor takes that pointer.
    BarraLateral *barra = new BarraLateral(&desplegables, plantillas, &raiz);
    QPushButton *brr[3] = {new QPushButton(&raiz), new QPushButton(&raiz), new QPushButton(&raiz)};
    QPushButton *guardar = new QPushButton(&raiz);
    QPushButton *cancelar = new QPushButton(&raiz);

    // Lends the pointers without giving up ownership. The order of botones matters: the
    // new-patient button comes first, then the other two of the toolbar, then save and cancel.
    ControlesPaciente controles()
    {
        ControlesPaciente c;
        c.buscar = buscar;
        c.ver = ver1;
        c.encabezado = encabezado;
        c.barra = barra;
        c.botones = {brr[0], brr[1], brr[2], guardar, cancelar};
        return c;
    }
    // Connects a current patient to this window. The cases declare the window before the patient,
    // so the patient is destroyed first, while the controls it points to still exist.
    void servir(PacienteActual &p)
    {
        p.establecerVentana(&raiz);
        p.establecerControles(controles());
    }
};

} // namespace

// Qt Test runs the private slots in declaration order, with initTestCase before them and
// cleanupTestCase after the last one.
class TstPacienteActual : public QObject
{
    Q_OBJECT

    ClinicaPrueba *m_clinica = nullptr;

    // Puts the shared state back to a known start and sets the permissions a case needs. The
    // documentos flag grants both access to clinical documents and their creation, whereas
    // creating patients has its own flag, on by default.
    void sesionCon(bool pacientes, bool documentos, bool crear = true)
    {
        // Has to come before the assignments below, which a later reset would wipe out.
        data::reiniciarSesion();
        // The patient module holds its own form state, so it is set back here too: no form process
        // and no pending changes.
        core::moduloPacientes().fijarFormDatosProceso(0);
        core::moduloPacientes().proPAC_FormDatos_Cambios(false);
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Administrador";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvPermisoPacientesAcceso = pacientes;
        s.ZUVGLvPermisoPacientesCrear = crear;
        s.ZUVGLvPermisoDocumentosClinicosAcceso = documentos;
        s.ZUVGLvPermisoDocumentosClinicosCrear = documentos;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = new ClinicaPrueba;
        QVERIFY(m_clinica->valida());
        // The two spaces in the name are deliberate: they let the cases check that spacing
        // survives both the lookup and the change of letter case.
        QVERIFY(m_clinica->agregarPaciente("H7", "MARÍA  PÉREZ", "10"));
        QVERIFY(m_clinica->agregarPaciente("H8", "María José Núñez", "52123"));
        // The empty first value is the history number. This patient can be opened but has no
        // documents to load.
        QVERIFY(m_clinica->agregarPaciente("", "Luis Sin Historia", "11"));
    }
    void cleanupTestCase() { delete m_clinica; }

    void abrirMuestraIdentidad()
    {
        sesionCon(true, true);
        VentanaPrueba v;
        PacienteActual p;
        v.servir(p);
        // A spy records only what is emitted after it is built, so the spies are created before
        // the patient is opened.
        QSignalSpy documentos(&p, &PacienteActual::documentosCargar);
        QSignalSpy barra(&p, &PacienteActual::barraCargar);
        QSignalSpy docLimpiar(&p, &PacienteActual::documentoLimpiar);

        // One name ends up in three forms: as given in the session, with capital initials on the
        // search button and all in capitals in the header.
        p.proAPP_proPacienteABRIR("H7", "MARÍA  PÉREZ");
        const data::Sesion &s = data::sesion();
        QCOMPARE(s.ZUVGLvPacienteNombre, QString("MARÍA  PÉREZ"));
        QCOMPARE(s.ZUVGLvPacienteNoHistoria, QString("H7"));
        QCOMPARE(v.buscar->text(), QString("María  Pérez"));
        QCOMPARE(v.encabezado->text(), QString("MARÍA  PÉREZ"));
        QCOMPARE(p.nombreEncabezado(), QString("MARÍA  PÉREZ"));
        QCOMPARE(p.textoBotonBuscar(), QString("María  Pérez"));
        // The patient's row is shown in the form, which is then modifying it.
        QCOMPARE(core::moduloPacientes().ZUVPACvFormDatosProceso(), 2);
        QCOMPARE(documentos.size(), 1);
        QCOMPARE(documentos.at(0).at(0).toString(), QString("H7"));
        QCOMPARE(barra.size(), 1);
        QCOMPARE(docLimpiar.size(), 1);
        // The argument tells the two uses apart: true when a patient is opened, false when the
        // current one is cleared.
        QCOMPARE(docLimpiar.at(0).at(0).toBool(), true);
        QVERIFY(PacienteActual::admiteNuevasEntradas());

        // Opening again without clearing replaces the first patient. The name is given in lower
        // case, so the accented letters have to change case too: ú and ñ become Ú and Ñ in the
        // header.
        p.proAPP_proPacienteABRIR("H8", "maría josé núñez");
        QCOMPARE(v.buscar->text(), QString("María José Núñez"));
        QCOMPARE(v.encabezado->text(), QString("MARÍA JOSÉ NÚÑEZ"));
    }

    void sinHistoriaNoTieneDocumentos()
    {
        sesionCon(true, true);
        VentanaPrueba v;
        PacienteActual p;
        v.servir(p);
        // A patient with a history number goes first, so that there is something to leave behind.
        p.proAPP_proPacienteABRIR("H7", "MARÍA  PÉREZ");
        // One made-up row in the document list. Without it, the check that the list is emptied
        // would pass even if nothing cleared it.
        data::sesion().ZUVGLvDocumentosLista = {QStringList{"a", "b", "c", "d", "e", "f"}};
        QSignalSpy documentos(&p, &PacienteActual::documentosCargar);
        QSignalSpy barra(&p, &PacienteActual::barraCargar);

        // Enabled by hand, so that finding it disabled later proves that opening the patient did
        // it.
        v.barra->botonAgregar()->setEnabled(true);
        // The lookup succeeds although the history number is empty; a missing number is not the
        // same as an unknown name.
        QVERIFY(p.abrirPorNombre("Luis Sin Historia"));
        QCOMPARE(data::sesion().ZUVGLvPacienteNombre, QString("Luis Sin Historia"));
        QVERIFY(data::sesion().ZUVGLvPacienteNoHistoria.isEmpty());
        QVERIFY(data::sesion().ZUVGLvDocumentosLista.isEmpty());
        QCOMPARE(documentos.size(), 0);
        QCOMPARE(barra.size(), 0);
        QVERIFY(!v.barra->botonAgregar()->isEnabled());
        QVERIFY(!PacienteActual::admiteNuevasEntradas());
    }

    void nombreDesconocidoNoAbreNada()
    {
        sesionCon(true, true);
        VentanaPrueba v;
        PacienteActual p;
        v.servir(p);
        p.proAPP_proPacienteABRIR("H7", "MARÍA  PÉREZ");
        // Opening H7 left the form process at 2. Back at 0, any row shown by the failed lookups
        // would be noticed.
        core::moduloPacientes().fijarFormDatosProceso(0);
        QSignalSpy cambio(&p, &PacienteActual::pacienteCambiado);

        QVERIFY(!p.abrirPorNombre("Nadie Conocido"));
        QVERIFY(!p.abrirPorNombre("maría  pérez")); // the name is matched exactly
        QCOMPARE(cambio.size(), 0);
        QCOMPARE(core::moduloPacientes().ZUVPACvFormDatosProceso(), 0); // nothing shown
        QCOMPARE(data::sesion().ZUVGLvPacienteNombre, QString("MARÍA  PÉREZ"));
        QCOMPARE(v.buscar->text(), QString("María  Pérez"));
        QCOMPARE(p.proAPP_proPacienteGETnoKX("Nadie Conocido"), QString());
        QCOMPARE(p.proAPP_proPacienteGETnoKX("María José Núñez"), QString("H8"));
        // A quote and SQL inside a name are treated as plain text: no patient matches, and the
        // next lookup still finds H8 in the table.
        QCOMPARE(p.proAPP_proPacienteGETnoKX("O'Brien'; DROP TABLE Pacientes --"), QString());
        QCOMPARE(p.proAPP_proPacienteGETnoKX("María José Núñez"), QString("H8"));
    }

    void identidadSinAccesoAPacientes_data()
    {
        // Each row runs the case below once. The combination with both permissions is left to
        // abrirMuestraIdentidad.
        QTest::addColumn<bool>("pacientes");
        QTest::addColumn<bool>("documentos");
        QTest::newRow("solo pacientes") << true << false;
        QTest::newRow("solo documentos") << false << true;
        QTest::newRow("ninguno") << false << false;
    }
    void identidadSinAccesoAPacientes()
    {
        QFETCH(bool, pacientes);
        QFETCH(bool, documentos);
        sesionCon(pacientes, documentos);
        VentanaPrueba v;
        PacienteActual p;
        v.servir(p);
        QSignalSpy listaDocs(&p, &PacienteActual::documentosCargar);
        QSignalSpy barra(&p, &PacienteActual::barraCargar);

        p.proAPP_proPacienteABRIR("H8", "María José Núñez");
        QCOMPARE(data::sesion().ZUVGLvPacienteNombre, QString("María José Núñez"));
        QCOMPARE(data::sesion().ZUVGLvPacienteNoHistoria, QString("H8"));
        QCOMPARE(v.buscar->text(), QString("María José Núñez"));
        // The identity is set whatever the permissions are. The form depends on patient access and
        // the two signals on document access: "solo documentos" leaves the form at 0 and emits
        // each signal once.
        QCOMPARE(core::moduloPacientes().ZUVPACvFormDatosProceso(), pacientes ? 2 : 0);
        QCOMPARE(listaDocs.size(), documentos ? 1 : 0);
        QCOMPARE(barra.size(), documentos ? 1 : 0);
    }

    void limpiarVuelveAlInicio()
    {
        sesionCon(true, true, true);
        VentanaPrueba v;
        PacienteActual p;
        v.servir(p);
        p.proAPP_proPacienteABRIR("H7", "MARÍA  PÉREZ");
        // Process, pending changes and button text are all moved away from their starting values,
        // so each check below can only pass if clearing resets them.
        core::moduloPacientes().fijarFormDatosProceso(2);
        core::moduloPacientes().proPAC_FormDatos_Cambios(true);
        v.guardar->setText("Modificar");
        // These spies are built after the opening, which emits documentoLimpiar itself and would
        // spoil the count.
        QSignalSpy barra(&p, &PacienteActual::barraLimpiar);
        QSignalSpy doc(&p, &PacienteActual::documentoLimpiar);
        QSignalSpy lista(&p, &PacienteActual::listaLimpiar);

        p.proAPP_proPacienteLIMPIAR();
        const data::Sesion &s = data::sesion();
        QVERIFY(s.ZUVGLvPacienteNombre.isEmpty());
        QVERIFY(s.ZUVGLvPacienteNoHistoria.isEmpty());
        QVERIFY(s.ZUVGLvDocumentosLista.isEmpty());
        QCOMPARE(v.buscar->text(), QString("BUSCAR PACIENTE"));
        QVERIFY(v.encabezado->text().isEmpty());
        QVERIFY(p.nombreEncabezado().isEmpty());
        QCOMPARE(core::moduloPacientes().ZUVPACvFormDatosProceso(), 0);
        QCOMPARE(core::moduloPacientes().ZUVPACvFormDatosCambios(), false);
        // After clearing, only the new-patient button is usable, and only because this session may
        // create patients; the second half repeats it without that permission.
        QVERIFY(v.brr[0]->isEnabled());
        QVERIFY(!v.brr[1]->isEnabled());
        QVERIFY(!v.brr[2]->isEnabled());
        QCOMPARE(v.guardar->text(), QString("Guardar"));
        QVERIFY(!v.guardar->isEnabled());
        QVERIFY(!v.cancelar->isEnabled());
        QCOMPARE(barra.size(), 1);
        QCOMPARE(doc.size(), 1);
        QCOMPARE(doc.at(0).at(0).toBool(), false);
        QCOMPARE(lista.size(), 1);

        sesionCon(true, true, false);
        p.proAPP_proPacienteLIMPIAR();
        QVERIFY(!v.brr[0]->isEnabled());
    }

    void bloquearYRestaurar()
    {
        sesionCon(true, true, true);
        VentanaPrueba v;
        PacienteActual p;
        v.servir(p);
        BarraLateral *barra = v.barra;
        QPushButton *agregar = barra->botonAgregar();
        // The states to be given back are set before the lock, since locking is what remembers
        // them.
        agregar->setEnabled(false);
        barra->grid()->show();
        barra->estado()->setText("3 DOCUMENTOS");
        v.ver1->setEnabled(true);
        QVERIFY(!barra->bloqueada());

        p.proAPP_proMenusBLOQUEAR();
        QVERIFY(barra->bloqueada());
        QVERIFY(!v.brr[0]->isEnabled());
        QVERIFY(!v.ver1->isEnabled());
        QVERIFY(!v.buscar->isEnabled());
        QVERIFY(!agregar->isEnabled());
        // The root widget is never shown here, so isVisible would be false in any case. isHidden
        // tells whether the grid itself was hidden.
        QVERIFY(barra->grid()->isHidden());
        for (int i = 1; i <= 4; ++i)
            QVERIFY(barra->linea(i)->isHidden());
        // The remembered states are the side bar's and the current patient's
        // own, not marks left on the controls.
        for (QWidget *w : {static_cast<QWidget *>(v.ver1), static_cast<QWidget *>(v.buscar),
                           static_cast<QWidget *>(agregar), static_cast<QWidget *>(barra->grid()),
                           static_cast<QWidget *>(barra->estado())})
            QVERIFY(!w->property("Tag").isValid());

        // Changed during the lock, to show that restoring brings back the text remembered when
        // locking and not the latest one.
        barra->estado()->setText("otra cosa");
        p.proAPP_proMenusRESTAURAR();
        QVERIFY(!barra->bloqueada());
        QVERIFY(v.brr[0]->isEnabled());
        QVERIFY(v.ver1->isEnabled());
        QVERIFY(v.buscar->isEnabled());
        QVERIFY(!agregar->isEnabled()); // it was disabled before the lock
        QVERIFY(!barra->grid()->isHidden());
        for (int i = 1; i <= 4; ++i)
            QVERIFY(!barra->linea(i)->isHidden());
        QCOMPARE(barra->estado()->text(), QString("3 DOCUMENTOS"));

        // A second restore only sets the new-patient button.
        v.ver1->setEnabled(false);
        v.brr[0]->setEnabled(false);
        p.proAPP_proMenusRESTAURAR();
        QVERIFY(!v.ver1->isEnabled());
        QVERIFY(v.brr[0]->isEnabled());

        // A lock with the add button enabled and the grid hidden gives those back.
        agregar->setEnabled(true);
        barra->grid()->hide();
        // This lock has to remember the states afresh. The first one held the add button disabled
        // and the grid shown, so reusing them would fail the last two checks.
        p.proAPP_proMenusBLOQUEAR();
        QVERIFY(!agregar->isEnabled());
        p.proAPP_proMenusRESTAURAR();
        QVERIFY(agregar->isEnabled());
        QVERIFY(barra->grid()->isHidden());
    }

    void solicitudConCambiosSeRechaza()
    {
        sesionCon(true, true);
        VentanaPrueba v;
        PacienteActual p;
        v.servir(p);
        PlataformaPrueba *plataforma = m_clinica->plataforma();
        // The fixture's platform records messages for all the cases, so earlier ones are dropped
        // before counting.
        plataforma->mensajes.clear();
        QSignalSpy modulos(&p, &PacienteActual::moduloCambiar);

        core::moduloPacientes().proPAC_FormDatos_Cambios(true);
        QVERIFY(!p.atenderSolicitud("María José Núñez"));
        // A failed comparison leaves the case here, so first() below is not called on an empty
        // list.
        QCOMPARE(plataforma->mensajes.size(), 1);
        const ui::Mensaje aviso = plataforma->mensajes.first().mensaje;
        // A notice without icon that does not hold up the request's handler.
        QVERIFY(!plataforma->mensajes.first().modal);
        QCOMPARE(aviso.icono, ui::IconoMensaje::Ninguno);
        QCOMPARE(aviso.texto, PacienteActual::textoSolicitudRechazada());
        QVERIFY(aviso.texto.contains("Turnexa, sin embargo Clinara está agregando"));
        QVERIFY(aviso.texto.contains("solicitado.\r\n\r\nGuarde o cancele"));
        // A refused request changes nothing: no patient is opened, the pending changes stay and no
        // module switch is emitted.
        QVERIFY(data::sesion().ZUVGLvPacienteNombre.isEmpty());
        QVERIFY(core::moduloPacientes().ZUVPACvFormDatosCambios());
        QCOMPARE(modulos.size(), 0);

        core::moduloPacientes().proPAC_FormDatos_Cambios(false);
        QVERIFY(p.atenderSolicitud("María José Núñez"));
        QCOMPARE(modulos.size(), 1);
        QCOMPARE(modulos.at(0).at(0).toInt(), 1);
        QCOMPARE(data::sesion().ZUVGLvPacienteNoHistoria, QString("H8"));
        // An unknown name is refused even with nothing pending; the signal count stays at 1 and H8
        // remains the current patient.
        QVERIFY(!p.atenderSolicitud("Nadie Conocido"));
        QCOMPARE(modulos.size(), 1);
        QCOMPARE(data::sesion().ZUVGLvPacienteNoHistoria, QString("H8"));
    }
};

// The cases build widgets, so this main creates a full application object. The include after it is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstPacienteActual)
#include "tst_pacienteactual.moc"
