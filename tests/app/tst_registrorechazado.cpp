/*
 * Checks that installing any of the program's ten libraries a second time is refused by name and
 * keeps the program from starting. The whole program is installed once up front, then each data
 * row calls one library's install function again and compares the list of refusals with the names
 * expected. Refusals pile up in state shared by the process, so each row measures against what was
 * there before it, and then checks the startup message built from the full list.
 */
#include "admin/Instalar.h"
#include "app/Programa.h"
#include "core/Servicios.h"
#include "designer/Instalar.h"
#include "documents/Instalar.h"
#include "editor/Instalar.h"
#include "fixtures/PlataformaPrueba.h"
#include "mainwindow/Instalar.h"
#include "patients/Instalar.h"
#include "prescriptions/Instalar.h"
#include "printing/Instalar.h"
#include "structures/Instalar.h"

#include <QMap>
#include <QTest>

// A library that registers what another already holds (or its own
// registrations twice) is a broken wiring: the refused piece would never be
// reached, so the program does not start, as when a piece is missing. Its own
// executable, since the refusals stay for the rest of the run.
class TstRegistroRechazado : public QObject
{
    Q_OBJECT

    using Instalar = void (*)();

private Q_SLOTS:
    // The first installation must report nothing. QtTest skips the rows if this fails, so they
    // always start from a complete, accepted installation.
    void initTestCase() { QCOMPARE(app::instalarPrograma(), QStringList()); }

    // The names are compared as an ordered list, so each row gives them in the order the refusals
    // are reported; reordering a library's registrations means reordering its row.
    void segundaInstalacionNoArranca_data()
    {
        QTest::addColumn<QString>("biblioteca");
        QTest::addColumn<QStringList>("rechazados");
        QTest::newRow("core") << "core"
                              << QStringList{"ventana 1 (ZUVwAyudas)", "ventana 2 (ZUVwAcerca)",
                                             "ventana 4 (ZUVwContraseña)"};
        QTest::newRow("patients") << "patients" << QStringList{"ModuloPacientes"};
        QTest::newRow("structures")
            << "structures" << QStringList{"ventana 11 (APLwDocumentosAdmin)"};
        QTest::newRow("documents") << "documents" << QStringList{"ventana 17 (ZUVwRefCIE10)"};
        QTest::newRow("designer") << "designer" << QStringList{"FabricaPaginaDiseno"};
        QTest::newRow("editor") << "editor"
                                << QStringList{"EditorDocumentos", "RecuperacionDocumentos",
                                               "ventana 12 (APLwDocumentosGuardar)", "Documentos",
                                               "ventana 14 (APLwDocumentosPendientes)"};
        QTest::newRow("printing") << "printing"
                                  << QStringList{"VisorDocumentos",
                                                 "ventana 13 (APLwDocumentosImprimirTodos)"};
        QTest::newRow("prescriptions")
            << "prescriptions"
            << QStringList{"ventana 16 (APLwFormulario)", "ventana 15 (APLwPrescripciones)"};
        QTest::newRow("mainwindow")
            << "mainwindow" << QStringList{"InicioVentanaPrincipal", "VentanaAPP"};
        QTest::newRow("admin") << "admin"
                               << QStringList{"Administracion", "ventana 8 (APLwOpciones)",
                                              "ventana 5 (ZUVwEntidades)",
                                              "ventana 9 (APLwUsuarios)"};
    }

    void segundaInstalacionNoArranca()
    {
        QFETCH(QString, biblioteca);
        QFETCH(QStringList, rechazados);
        const QMap<QString, Instalar> instalar = {
            {"core", core::instalar},
            {"patients", patients::instalar},
            {"structures", structures::instalar},
            {"documents", documents::instalar},
            {"designer", designer::instalar},
            {"editor", editor::instalar},
            {"printing", printing::instalar},
            {"prescriptions", prescriptions::instalar},
            {"mainwindow", mainwindow::instalar},
            {"admin", admin::instalar},
        };
        // Calling this again must only report, not register again, or the comparison below would
        // find more than this row's refusals. In a full run the "patients" row starts with the
        // three refusals of "core" and expects four; run alone, it starts with none and expects
        // one.
        const QStringList antes = app::instalarPrograma();
        core::VisorDocumentos *visor = &core::visorDocumentos();

        // An unknown key would give a null function pointer and crash here, so every name in the
        // data rows needs its entry in the map.
        instalar.value(biblioteca)();

        QStringList esperado = antes;
        for (const QString &nombre : rechazados)
            esperado << "registro rechazado de " + nombre;
        QCOMPARE(app::instalarPrograma(), esperado);
        // The first registrations stay in force.
        QCOMPARE(&core::visorDocumentos(), visor);

        // Created anew for each row, so the single message counted below comes from this row's
        // startup check.
        PlataformaPrueba plataforma;
        QVERIFY(!app::comprobarInstalacion());
        QCOMPARE(plataforma.mensajes.size(), 1);
        QCOMPARE(plataforma.mensajes.first().mensaje.icono, ui::IconoMensaje::Critico);
        QCOMPARE(plataforma.mensajes.first().mensaje.texto,
                 app::textoInstalacionIncompleta(esperado));
    }
};

QTEST_MAIN(TstRegistroRechazado)
#include "tst_registrorechazado.moc"
