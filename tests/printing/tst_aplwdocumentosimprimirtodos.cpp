#include "core/Servicios.h"
#include "data/Sesion.h"
#include "engine/APLwSysRep.h"
#include "engine/EntornoDatos.h"
#include "engine/Impresoras.h"
#include "engine/Instancias.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/PacientesFalsos.h"
#include "printing/APLwDocumentosImprimirTodos.h"
#include "printing/ImpresorasPrueba.h"
#include "printing/LectorPdf.h"
#include "printing/SalidaPrueba.h"
#include "ui/BotonPlano.h"
#include "ui/Rejilla.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using printing::APLwDocumentosImprimirTodos;

namespace
{

// The main window as the print-all window sees it: the documents list's rows.
class VentanaListaFalsa : public core::VentanaAPP
{
public:
    // Set before the window is built: the tests expect the grid and buttons to match these rows as
    // soon as the constructor returns.
    QVector<QStringList> filas;

    QVector<QStringList> filasDocumentosMostradas() override { return filas; }
    // From here on the overrides have no effect, so calls to the main window change nothing a test
    // could observe.
    void proAPP_proMenuListaCERRAR() override {}
    void proAPP_proMenusBLOQUEAR() override {}
    void proAPP_proMenusRESTAURAR() override {}
    void proAPP_proPacienteABRIR(const QString &, const QString &) override {}
    void proAPP_proPacienteLIMPIAR() override {}
    void BarraMenuVerLista1_Item_Click(int) override {}
    int ZUVLCvVisibleMenuLista() override { return 0; }
    void ponerTitulo(const QString &) override {}
    void marcoBajo(const QWidget *) override {}
};

// A documents-list row: "Texto", DocNo, DocTBL, DocTTL, Fecha, Usuario.
QStringList filaLista(int no, const QString &titulo, const QString &fecha)
{
    // filaLista(2, "Control", "12/03/2024") gives "Control\r\n12/03/2024", "2", "EVOLUCION",
    // "Control", "12/03/2024", "Dra Ruiz". The table is the same for each row, since EVOLUCION is
    // the one document table the fixture creates.
    return {titulo + "\r\n" + fecha, QString::number(no), "EVOLUCION", titulo, fecha, "Dra Ruiz"};
}

} // namespace

// The print-all window: its rows and ticks, its printer field, and what its
// buttons print.
class TstAPLwDocumentosImprimirTodos : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Declared before m_sustVentana, which is given its address: members are destroyed in reverse
    // order, so the substitution goes first. The same holds for m_pacientes and m_sustPacientes.
    VentanaListaFalsa m_ventana;
    PacientesFalsos m_pacientes;
    std::unique_ptr<core::Sustitucion<core::VentanaAPP>> m_sustVentana;
    std::unique_ptr<core::Sustitucion<core::ModuloPacientes>> m_sustPacientes;
    // One directory for the whole run; cleanup() empties it between tests.
    QTemporaryDir m_trabajos;
    // Made anew by init(), so a test may change its printer names without touching the next one.
    std::unique_ptr<ImpresorasPrueba> m_impresoras;
    // Captions of the previews in the order they were run; filled by the alEjecutar handlers,
    // emptied by init().
    QStringList m_previas;
    std::function<int(QDialog &)> m_errores; // the fixture's: error windows written down

    // Usable once initTestCase() has created m_clinica, as the pointer is dereferenced unchecked.
    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // A double click on row `fila`'s "Documento" cell, as a person makes it.
    static void dobleClic(APLwDocumentosImprimirTodos &w, int fila)
    {
        // The window counts rows from 1 and the grid's items from 0, hence fila - 1. Column 1 is
        // "Documento". visualItemRect() answers in viewport coordinates, which is why the clicks
        // go to the viewport and not to the grid itself.
        const QPoint centro =
            control<ui::Rejilla>(w, "Listado")
                ->visualItemRect(control<ui::Rejilla>(w, "Listado")->item(fila - 1, 1))
                .center();
        // A person's double click begins with a plain click, so the grid gets that first and
        // handles it before the double click arrives.
        QTest::mouseClick(control<ui::Rejilla>(w, "Listado")->viewport(), Qt::LeftButton, {},
                          centro);
        QTest::mouseDClick(control<ui::Rejilla>(w, "Listado")->viewport(), Qt::LeftButton, {},
                           centro);
    }

private Q_SLOTS:
    // Leaves one patient, one user and three documents of type EVOLUCION. A failed QVERIFY returns
    // at once, so the later steps can count on the earlier ones.
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(m_clinica->agregarPaciente("1234", "Paciente Ejemplo", "900100"));
        QVERIFY(m_clinica->agregarUsuario("Dra Ruiz", "clave1"));
        // The document type needs three things that must agree on the name EVOLUCION: this entry,
        // the table holding its data, and the definition of its "motivo" field.
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"EVOLUCION", "Evolución médica", true}));
        QVERIFY(m_clinica->ejecutar("CREATE TABLE EVOLUCION (NoHistoria VARCHAR(15), "
                                    "NoDocumento INTEGER, motivo VARCHAR(50))"));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {"EVOLUCION", 1, "motivo", "Motivo", "TXTCT", "1", "2", "8", "1", "", "ZUV5¶¶", "0",
             true}));
        // Document 1 is dated 11 March 2024 and document 3 is dated 13 March, matching the dates
        // in init()'s rows. Each gets its own text, "Motivo 1" to "Motivo 3", so a printed page
        // can be told from the others.
        for (int no = 1; no <= 3; ++no) {
            QVERIFY(m_clinica->ejecutar(
                "INSERT INTO Documentos (NoHistoria, NoDocumento, Clasificacion, Fecha, Hora, "
                "RegistroUsuario) VALUES (?, ?, ?, ?, ?, ?)",
                {"1234", no, "Normal", QDate(2024, 3, 10 + no), "09:30:00", "Dra Ruiz"}));
            // Joined to the Documentos row by the same NoHistoria and NoDocumento.
            QVERIFY(m_clinica->ejecutar(
                "INSERT INTO EVOLUCION (NoHistoria, NoDocumento, motivo) VALUES (?, ?, ?)",
                {"1234", no, QString("Motivo %1").arg(no)}));
        }
        engine::APLrepEntornoDatos::instancia().fijarConexion(m_clinica->cadenaDatos());
        // Both substitutions stay in force until cleanupTestCase().
        m_sustVentana = std::make_unique<core::Sustitucion<core::VentanaAPP>>(&m_ventana);
        m_sustPacientes = std::make_unique<core::Sustitucion<core::ModuloPacientes>>(&m_pacientes);
        // In capitals, unlike the "Paciente Ejemplo" stored in the database, so the tests can tell
        // which of the two names reached a report.
        m_pacientes.formulario.nombre = "PACIENTE EJEMPLO";
        m_pacientes.formulario.textos = {{1, "1234"}};
        // Taken before init() installs its own handler, which calls this one in turn; taken later,
        // it would be the wrapper itself.
        m_errores = plataforma().alEjecutar;
    }

    void cleanupTestCase()
    {
        // Released in the reverse of the order they were installed.
        m_sustPacientes.reset();
        m_sustVentana.reset();
    }

    void init()
    {
        // Comes first, since it would wipe the values set below.
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Dra Ruiz";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvPermisoDocumentosClinicosImprimir = true;
        s.ZUVGLvPacienteNoHistoria = "1234";
        // Newest first, so grid row 1 is document 3 and grid row 3 is document 1. The order checks
        // in the print and preview tests depend on this reversal.
        m_ventana.filas = {filaLista(3, "Evolución médica", "13/03/2024"),
                           filaLista(2, "Control", "12/03/2024"),
                           filaLista(1, "Evolución médica", "11/03/2024")};
        m_impresoras = std::make_unique<ImpresorasPrueba>(m_trabajos.path());
        // The fixture hands out its error list as const; it is emptied here so that a test counts
        // just its own errors.
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
        m_previas.clear();
        plataforma().dialogos.clear();
        // Runs in place of a dialog's own execution: a preview window has the caption of report 31
        // noted, if that report is loaded, and then the fixture's handler settles the result for
        // any dialog.
        plataforma().alEjecutar = [this](QDialog &d) {
            if (qobject_cast<engine::APLwSysRep *>(&d))
                if (engine::Informe *inf = engine::instanciaCargada(31))
                    m_previas << inf->caption();
            return m_errores(d);
        };
    }

    void cleanup()
    {
        // The printers and the open report go before the files are deleted, so neither is still
        // around when its output disappears.
        m_impresoras.reset();
        engine::proReporteCerrar();
        plataforma().alEjecutar = m_errores;
        for (const QString &f : QDir(m_trabajos.path()).entryList(QDir::Files))
            QFile::remove(QDir(m_trabajos.path()).filePath(f));
    }

    // The window is never shown here; all it checks is set by the constructor.
    void laVentana()
    {
        APLwDocumentosImprimirTodos w;
        QCOMPARE(w.objectName(), QString("APLwDocumentosImprimirTodos"));
        QCOMPARE(w.windowTitle(), QString("Imprimir documentos"));
        QCOMPARE(w.botonCerrar()->toolTip(), QString("Ctrl + Q"));
        QCOMPARE(control<ui::BotonPlano>(w, "ItemListBoton", 1)->toolTip(), QString("F4"));
        QCOMPARE(control<ui::BotonPlano>(w, "BotonSeleccionar")->text(),
                 QString("Deseleccionar todo"));
        const QStringList titulos = {"Fecha",           "Documento",       "Clasificación",
                                     "Autor (Usuario)", "DocumentoNombre", "DocumentoNo"};
        for (int c = 0; c < 6; ++c)
            QCOMPARE(control<ui::Rejilla>(w, "Listado")->horizontalHeaderItem(c)->text(),
                     titulos.at(c));
        // The document's table name and number travel in hidden columns, so a row can be printed
        // without showing them.
        QVERIFY(control<ui::Rejilla>(w, "Listado")->isColumnHidden(4) &&
                control<ui::Rejilla>(w, "Listado")->isColumnHidden(5));
        QCOMPARE(control<ui::Rejilla>(w, "Listado")->columnWidth(0), 150);
        QCOMPARE(control<ui::Rejilla>(w, "Listado")->columnWidth(3), 230);
    }

    void sinDocumentos()
    {
        // Has to precede the constructor; init() restores the three rows for the next test.
        m_ventana.filas.clear();
        APLwDocumentosImprimirTodos w;
        QCOMPARE(control<ui::Rejilla>(w, "Listado")->filas(), 0);
        QVERIFY(!control<ui::BotonPlano>(w, "BotonImprimir")->isEnabled());
        QVERIFY(!control<ui::BotonPlano>(w, "BotonVerPantalla")->isEnabled());
    }

    void filasCopiadasYMarcas()
    {
        APLwDocumentosImprimirTodos w;
        QVERIFY(control<ui::BotonPlano>(w, "BotonImprimir")->isEnabled() &&
                control<ui::BotonPlano>(w, "BotonVerPantalla")->isEnabled());
        // The rows keep the list's order: index 2 is the last row, document number 1.
        const QVector<printing::FilaLote> f = w.filas();
        QCOMPARE(f.size(), 3);
        QCOMPARE(f.at(0).fecha, QString("13/03/2024"));
        QCOMPARE(f.at(1).titulo, QString("Control"));
        QCOMPARE(f.at(1).autor, QString("Dra Ruiz"));
        QCOMPARE(f.at(1).tabla, QString("EVOLUCION"));
        QCOMPARE(f.at(2).numero, QString("1"));
        QCOMPARE(control<ui::Rejilla>(w, "Listado")->celda(1, 3), QString());
        for (const printing::FilaLote &fila : f)
            QVERIFY(fila.marcada);

        // Simulated mouse clicks need a window that is shown and laid out, or the cell's rectangle
        // would mean nothing.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        dobleClic(w, 2);
        QVERIFY(w.marcada(1) && !w.marcada(2) && w.marcada(3));
        QCOMPARE(control<ui::BotonPlano>(w, "BotonSeleccionar")->text(),
                 QString("Seleccionar todo"));
        dobleClic(w, 2);
        QVERIFY(w.marcada(2));
        QCOMPARE(control<ui::BotonPlano>(w, "BotonSeleccionar")->text(),
                 QString("Seleccionar todo"));
        control<ui::BotonPlano>(w, "BotonSeleccionar")->click();
        QVERIFY(w.marcada(1) && w.marcada(2) && w.marcada(3));
        QCOMPARE(control<ui::BotonPlano>(w, "BotonSeleccionar")->text(),
                 QString("Deseleccionar todo"));
        control<ui::BotonPlano>(w, "BotonSeleccionar")->click();
        QVERIFY(!w.marcada(1) && !w.marcada(2) && !w.marcada(3));
        QCOMPARE(control<ui::BotonPlano>(w, "BotonSeleccionar")->text(),
                 QString("Seleccionar todo"));
    }

    void laMismaImpresoraNoHaceNada()
    {
        APLwDocumentosImprimirTodos w;
        QCOMPARE(control<QLineEdit>(w, "ItemList", 1)->text(), QString("A"));
        QCOMPARE(w.ZUVIMPvImpresoraPredeterminada(), QString("A"));
        QCOMPARE(control<QTreeWidget>(w, "ItemListResultadosLista")->topLevelItemCount(), 2);
        // Opens the list of printers for the field; the item made current next is what
        // ItemListResultadosLista_Elegir() takes.
        w.ItemListBoton_Click(1);
        control<QTreeWidget>(w, "ItemListResultadosLista")
            ->setCurrentItem(control<QTreeWidget>(w, "ItemListResultadosLista")->topLevelItem(0));
        // Picking "A" while "A" is in use must change nothing and raise no error, and closing must
        // leave it in place.
        w.ItemListResultadosLista_Elegir();
        QCOMPARE(control<QLineEdit>(w, "ItemList", 1)->text(), QString("A"));
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        w.reject();
        QCOMPARE(engine::impresoraActual(), QString("A"));
    }

    // Picking "B" prints there while the system keeps "A"; closing restores "A".
    void otraImpresoraYVuelta()
    {
        {
            // The inner block destroys the window before the last checks, so "A" is verified both
            // after reject() and after the destructor.
            APLwDocumentosImprimirTodos w;
            w.ItemListBoton_Click(1);
            control<QTreeWidget>(w, "ItemListResultadosLista")
                ->setCurrentItem(
                    control<QTreeWidget>(w, "ItemListResultadosLista")->topLevelItem(1));
            w.ItemListResultadosLista_Elegir();
            QCOMPARE(control<QLineEdit>(w, "ItemList", 1)->text(), QString("B"));
            // The window and the engine move to "B" while the system's default stays "A".
            QCOMPARE(w.ZUVIMPvImpresoraActual(), QString("B"));
            QCOMPARE(engine::impresoraActual(), QString("B"));
            QCOMPARE(m_impresoras->predeterminada(), QString("A"));
            control<ui::BotonPlano>(w, "BotonImprimir")->click();
            // Three ticked documents make a single job.
            QCOMPARE(m_impresoras->trabajos, QStringList{"B"});
            const QString texto = textoPdf(m_impresoras->pdf("B"));
            // Pages follow the list and not the document numbers: "Motivo 3" is found first and
            // "Motivo 1" after it.
            QVERIFY(texto.indexOf("Motivo 3") >= 0 &&
                    texto.indexOf("Motivo 1") > texto.indexOf("Motivo 3"));
            // contains() is case sensitive, so this matches the name stored in the database and
            // not the patient form's capitals.
            QVERIFY(texto.contains("Paciente Ejemplo"));
            w.reject();
            QCOMPARE(engine::impresoraActual(), QString("A"));
        }
        QCOMPARE(engine::impresoraActual(), QString("A"));
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    void cambioFallidoVaciaElCampo()
    {
        // Added before the window is built, so that "C" is in its list as the third item, index 2.
        m_impresoras->nombres << "C";
        APLwDocumentosImprimirTodos w;
        m_impresoras->nombres.removeAll("C"); // gone after the list was read
        w.ItemListBoton_Click(1);
        control<QTreeWidget>(w, "ItemListResultadosLista")
            ->setCurrentItem(control<QTreeWidget>(w, "ItemListResultadosLista")->topLevelItem(2));
        // The choice fails because "C" no longer exists: the field is emptied, one error is shown
        // and "A" stays in use.
        w.ItemListResultadosLista_Elegir();
        QCOMPARE(control<QLineEdit>(w, "ItemList", 1)->text(), QString());
        QCOMPARE(w.ZUVIMPvImpresoraActual(), QString("A"));
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        w.reject();
        QCOMPARE(engine::impresoraActual(), QString("A"));
        // Still one error: closing after a failed change adds none.
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
    }

    // One continuous run through the field: each step starts from the focus, text and list the
    // previous one left, so the order matters.
    void teclasYClicsDelCampo()
    {
        APLwDocumentosImprimirTodos w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(control<QLineEdit>(w, "ItemList", 1), Qt::LeftButton);
        QVERIFY(!control<QFrame>(w, "ItemListResultados")->isVisible()); // it shows a printer
        QTest::keyClick(control<QLineEdit>(w, "ItemList", 1), Qt::Key_F4);
        QVERIFY(control<QFrame>(w, "ItemListResultados")->isVisible());
        // Giving the focus back to the field closes the list.
        control<QLineEdit>(w, "ItemList", 1)->setFocus();
        QVERIFY(!control<QFrame>(w, "ItemListResultados")->isVisible());
        // Delete empties the field's text but leaves the printer in use as it was.
        QTest::keyClick(control<QLineEdit>(w, "ItemList", 1), Qt::Key_Delete);
        QCOMPARE(control<QLineEdit>(w, "ItemList", 1)->text(), QString());
        QCOMPARE(w.ZUVIMPvImpresoraActual(), QString("A"));
        QTest::mouseClick(control<QLineEdit>(w, "ItemList", 1), Qt::LeftButton);
        QVERIFY(control<QFrame>(w, "ItemListResultados")->isVisible()); // empty: a click opens it
        // Down and Return go to the list, which the click has just opened; the choice closes it
        // and fills the field again.
        QTest::keyClick(control<QTreeWidget>(w, "ItemListResultadosLista"), Qt::Key_Down);
        QTest::keyClick(control<QTreeWidget>(w, "ItemListResultadosLista"), Qt::Key_Return);
        QVERIFY(!control<QFrame>(w, "ItemListResultados")->isVisible());
        QVERIFY(!control<QLineEdit>(w, "ItemList", 1)->text().isEmpty());
        w.reject();
        QCOMPARE(engine::impresoraActual(), QString("A"));
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    void sinImpresoras()
    {
        // Both the names and the system default are emptied before the window is built, which must
        // then come up with the field and its button disabled and no error shown.
        m_impresoras->nombres.clear();
        m_impresoras->sistema.clear();
        engine::establecerImpresoras(m_impresoras.get()); // the current one afresh
        APLwDocumentosImprimirTodos w;
        QVERIFY(!control<QLineEdit>(w, "ItemList", 1)->isEnabled());
        QVERIFY(!control<ui::BotonPlano>(w, "ItemListBoton", 1)->isEnabled());
        QCOMPARE(control<QLineEdit>(w, "ItemList", 1)->text(), QString());
        QCOMPARE(control<QLabel>(w, "ItemListTitulo", 1)->property("colorTexto").toLongLong(),
                 12632256);
        QCOMPARE(control<QFrame>(w, "ItemListBorde", 1)->property("colorBorde").toLongLong(),
                 16250356);
        w.reject();
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    // Rows 1 and 3 ticked: previews of both, in order, with the window hidden meanwhile.
    void verEnPantalla()
    {
        APLwDocumentosImprimirTodos w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Turns true if the window was hidden during at least one preview, and then stays true.
        bool oculta = false;
        // Replaces init()'s handler and captures the locals by reference. It is safe from dangling
        // because cleanup() puts the fixture's handler back.
        plataforma().alEjecutar = [&](QDialog &d) {
            if (qobject_cast<engine::APLwSysRep *>(&d)) {
                oculta = oculta || !w.isVisible();
                if (engine::Informe *inf = engine::instanciaCargada(31))
                    m_previas << inf->caption();
            }
            return m_errores(d);
        };
        // Unticks row 2 by calling the handler directly, leaving rows 1 and 3.
        w.Listado_DblClick(2);
        control<ui::BotonPlano>(w, "BotonVerPantalla")->click();
        // The two digits are the grid row and not the document number: row 1 is document 3, giving
        // "01" and 20240313, and row 3 is document 1, giving "03" and 20240311. Row 2 keeps its
        // number although it is skipped.
        QCOMPARE(m_previas, QStringList({"Paciente Ejemplo - 01 - 20240313 - Evolución médica",
                                         "Paciente Ejemplo - 03 - 20240311 - Evolución médica"}));
        QVERIFY(oculta);
        QVERIFY(w.isVisible());
        // The ticks survive the previews.
        QVERIFY(w.marcada(1) && !w.marcada(2));
    }

    void sinPermisoNoImprime()
    {
        // Turned off before the window is built; init() grants it again for the next test.
        data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir = false;
        APLwDocumentosImprimirTodos w;
        // Called directly, so the check does not depend on the buttons. Both values of the first
        // argument must yield neither a job nor a preview.
        w.proImprimir(false, false);
        w.proImprimir(true, false);
        QVERIFY(m_impresoras->trabajos.isEmpty());
        QVERIFY(m_previas.isEmpty());
    }
};

// Supplies main() with an application object. The moc include after it is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TstAPLwDocumentosImprimirTodos)
#include "tst_aplwdocumentosimprimirtodos.moc"
