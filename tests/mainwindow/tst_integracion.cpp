/*
 * Drives the real main window against a test clinic and checks that its parts agree: search menu,
 * side bar, documents grid, UDP requests and report display. initTestCase stores two patients with
 * their documents once, and init resets the shared session before each test and points it at that
 * database. The tests act through clicks, keys, a datagram or direct calls, then read the outcome
 * from the session and from controls looked up by object name. Documents added by a test stay in
 * the database, so a new test that counts H2's rows has to allow for them.
 */
#include "data/Bd.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "engine/APLwSysRep.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/BarraLateral.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/ListaDocumentos.h"
#include "mainwindow/PacienteActual.h"
#include "mainwindow/SolicitudesUdp.h"

#include <QTest>
#include <QUdpSocket>
#include <QtWidgets>

#include <memory>

// The main window with its components, working together on a test clinic.
class TstIntegracion : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;

    // A failed statement is logged as a warning and comes back as false, so callers wrap the call
    // in QVERIFY to stop there.
    bool ejecutar(const QString &sql, const QVariantList &valores)
    {
        const data::ResultadoBd r = data::Bd::ejecutar(m_clinica->cadenaDatos(), sql, valores);
        if (!r.ok)
            qWarning() << r.error.descripcion;
        return r.ok;
    }

    // A stored clinical-history document of patient `h`.
    bool documento(const QString &h, int no, const QString &clasificacion, const QDate &fecha)
    {
        // An entry takes two rows, one for the entry and one naming its structure. The && skips
        // the second insert when the first one fails.
        return ejecutar("INSERT INTO Documentos (NoHistoria, NoDocumento, Clasificacion, Fecha, "
                        "Hora, RegistroUsuario) VALUES (?, ?, ?, ?, ?, ?)",
                        {h, no, clasificacion, fecha, QString("08:00:00"), QString("Ana")}) &&
               ejecutar("INSERT INTO DocumentosC (NoHistoria, NoDocumento, Documento) "
                        "VALUES (?, ?, ?)",
                        {h, no, QString("HC")});
    }

    static QTableWidget *grid(mainwindow::APLwAPP &w, const char *nombre)
    {
        return control<QTableWidget>(w, nombre);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(m_clinica->agregarUsuario("Ana", "clave1"));
        QVERIFY(m_clinica->agregarPaciente("H1", "María Ruiz Gómez", "51000111"));
        QVERIFY(m_clinica->agregarPaciente("H2", "Pedro Ruiz", "79000222"));
        QVERIFY(ejecutar("INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) "
                         "VALUES (?, ?, ?)",
                         {QString("HC"), QString("Historia clínica"), true}));
        QVERIFY(documento("H1", 1, "Consulta", QDate(2024, 3, 1)));
        QVERIFY(documento("H1", 2, "Control", QDate(2024, 3, 4)));
        // Shares number 1 with a document of H1: numbers repeat between patients, so a lookup by
        // number alone would mix the two histories.
        QVERIFY(documento("H2", 1, "Otro paciente", QDate(2024, 3, 2)));
    }

    void init()
    {
        // The session is global and still holds the patient opened by the previous test. The reset
        // has to come before the assignments, which it would otherwise wipe, and both come before
        // a test builds its window.
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Ana";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvSesionFecha = QDate(2024, 3, 5);
        s.ZUVGLvPermisoPacientesAcceso = true;
        s.ZUVGLvPermisoDocumentosClinicosAcceso = true;
        s.ZUVGLvPermisoDocumentosClinicosCrear = true;
    }

    void busquedaAbrePacienteYLlenaBarras()
    {
        mainwindow::APLwAPP w;
        QVERIFY(w.proIniciar_Interfaz());
        w.show();
        QTest::mouseClick(control(w, "BarraMenuBuscarBTN"), Qt::LeftButton);
        // Code 3 stands for the open search menu; 0 means that no menu is open.
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 3);
        auto *texto = control<QLineEdit>(w, "BarraMenuBuscar_TXT");
        QVERIFY(texto->isVisible());
        // Typed without capitals or accent, yet it has to find "María Ruiz Gómez". The second word
        // also occurs in "Pedro Ruiz", so row 0 shows that the whole phrase counts.
        QTest::keyClicks(texto, "maria ruiz");
        QTest::keyClick(texto, Qt::Key_Return);
        QTableWidget *resultados = grid(w, "BarraMenuBuscar_LST");
        QVERIFY(resultados->isVisible());
        QCOMPARE(resultados->item(0, 0)->text(), QString("María Ruiz Gómez"));

        // Enter on the chosen row opens the patient.
        resultados->setCurrentCell(0, 0);
        QTest::keyClick(resultados, Qt::Key_Return);
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 0);
        QVERIFY(!control(w, "BarraMenuBuscar")->isVisible());
        // A reference, not a copy: the checks after the start button read the same object again
        // and see its new values.
        const data::Sesion &s = data::sesion();
        QCOMPARE(s.ZUVGLvPacienteNoHistoria, QString("H1"));
        QCOMPARE(control<QPushButton>(w, "BarraMenuBuscarBTN")->text(),
                 QString("María Ruiz Gómez"));
        QCOMPARE(s.ZUVGLvDocumentosLista.size(), 2);
        // Side bar: two documents of this patient only; documents grid the same.
        QCOMPARE(grid(w, "ModuloPACBarraL_LST")->rowCount(), 2);
        QCOMPARE(control<QLabel>(w, "ModuloPACBarraL_LBL(3)")->text(), QString("2 documentos"));
        QCOMPARE(grid(w, "ModuloDOCBarraL_LST")->rowCount(), 2);

        // The start button goes back to no patient and empties both.
        QTest::mouseClick(control(w, "BarraMenuBuscarBTN"), Qt::LeftButton);
        QTest::mouseClick(control(w, "BarraMenuBuscar_BTNini"), Qt::LeftButton);
        QCOMPARE(s.ZUVGLvPacienteNoHistoria, QString());
        QCOMPARE(grid(w, "ModuloPACBarraL_LST")->rowCount(), 0);
        QCOMPARE(grid(w, "ModuloDOCBarraL_LST")->rowCount(), 0);
    }

    void refresco10RecargaUnaVez()
    {
        mainwindow::APLwAPP w;
        QVERIFY(w.proIniciar_Interfaz());
        // Opens the patient through the component, without the search menu. H2 has one stored
        // document at this point, hence one row.
        w.componentes()->paciente()->proAPP_proPacienteABRIR("H2", "Pedro Ruiz");
        QCOMPARE(grid(w, "ModuloDOCBarraL_LST")->rowCount(), 1);

        // An editor stored a document and asked for code 10.
        QVERIFY(documento("H2", 2, "Evolución", QDate(2024, 3, 5)));
        data::sesion().pedirRefresco(10);
        w.Form_Activate();
        // Handling code 10 leaves 7 pending, not 0. That remaining code must not count as a new
        // request: the activation further down still shows two rows although three are stored.
        QCOMPARE(data::sesion().refrescoPendiente(), 7);
        QCOMPARE(grid(w, "ModuloDOCBarraL_LST")->rowCount(), 2);
        QCOMPARE(grid(w, "ModuloPACBarraL_LST")->rowCount(), 2);

        // A later activation without a request reloads nothing.
        QVERIFY(documento("H2", 3, "Evolución", QDate(2024, 3, 5)));
        w.Form_Activate();
        QCOMPARE(grid(w, "ModuloDOCBarraL_LST")->rowCount(), 2);
    }

    void datagramaAbrePaciente()
    {
        mainwindow::APLwAPP w;
        QVERIFY(w.proIniciar_Interfaz());
        mainwindow::SolicitudesUdp *udp = w.componentes()->solicitudes();
        // Port 0 lets the system pick a free port, and puertoLocal() then tells the sender which
        // one it was.
        QVERIFY(udp->escuchar(QHostAddress::LocalHost, 0));
        QUdpSocket emisor;
        // The request is the key, the separator U+00B6 and the patient's name, sent as
        // Windows-1252 bytes, in which the accented letters take one byte each.
        const QByteArray datagrama = data::Texto::a1252(
            QString::fromLatin1(mainwindow::SolicitudesUdp::kClavePredeterminada) + QChar(0x00B6) +
            "María Ruiz Gómez");
        emisor.writeDatagram(datagrama, QHostAddress::LocalHost, udp->puertoLocal());
        // The datagram arrives through the event loop, so this check keeps processing events until
        // the patient is open or the time runs out. A plain comparison would run too early.
        QTRY_COMPARE(data::sesion().ZUVGLvPacienteNoHistoria, QString("H1"));
        QCOMPARE(grid(w, "ModuloDOCBarraL_LST")->rowCount(), 2);
        QCOMPARE(data::sesion().ZUVGLvModuloVisible, 1);
    }

    void informesCierranElMenuAbierto()
    {
        mainwindow::APLwAPP w;
        QVERIFY(w.proIniciar_Interfaz());
        w.show();
        QTest::mouseClick(control(w, "BarraTituloBTN_Menu"), Qt::LeftButton);
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 1);
        // Showing a report has to close the title menu, whose code is 1, without a click from the
        // user.
        engine::proReporteMostrar(30, false, &w);
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 0);
        // Ends the report while `w`, which was handed to it, still exists.
        engine::proReporteCerrar();
    }
};

// The test class is declared in this source file, so its moc output has to be included here at the
// end, after the class.
QTEST_MAIN(TstIntegracion)
#include "tst_integracion.moc"
