/*
 * Follows several documents from the print-all button of the main window to their previews. A test
 * clinic gets two document types and four entries for one patient; the window opens that patient,
 * a search narrows its list, and the button is clicked. Dialogs would wait for a user, so a
 * handler in the fixture's platform stands in for them, notes the rows and captions on show and
 * answers at once. The data must be stored before the window reads it.
 */
#include "app/Programa.h"
#include "core/TextoFecha.h"
#include "data/Sesion.h"
#include "engine/APLwSysRep.h"
#include "engine/EntornoDatos.h"
#include "engine/Instancias.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/PacienteActual.h"
#include "printing/APLwDocumentosImprimirTodos.h"
#include "printing/ImpresorasPrueba.h"
#include "ui/BotonPlano.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The print-all button of the documents side bar, on the program's own
// wiring and the real main window.
class TstImprimirTodosPrograma : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;

    // Registers a document type, creates its table and gives it one text field, nota, stopping at
    // the first statement that fails. SQL cannot bind identifiers, so the name is joined into the
    // CREATE text and must be a plain table name.
    bool estructura(const QString &nombre, const QString &titulo)
    {
        return m_clinica->ejecutar(
                   "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
                   {nombre, titulo, true}) &&
               m_clinica->ejecutar("CREATE TABLE " + nombre +
                                   " (NoHistoria VARCHAR(15), NoDocumento INTEGER, nota "
                                   "VARCHAR(40))") &&
               m_clinica->ejecutar(
                   "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
                   "MLateral, MSuperior, TAncho, TAlto, Formato, Datos, Requerido, Activo) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {nombre, 1, "nota", "Nota", "TXTCT", "1", "2", "8", "1", "", "ZUV5¶¶", "0",
                    true});
    }

    // An entry takes three rows under one patient and number: the general one, the link to its
    // type, and the values in the type's own table, which estructura must have created. entrada(2,
    // "CONTROL", 11) gives a Prenatal document of 11 March 2024 whose nota is "Nota 2".
    bool entrada(int no, const QString &tabla, int dia)
    {
        return m_clinica->ejecutar(
                   "INSERT INTO Documentos (NoHistoria, NoDocumento, Clasificacion, Fecha, Hora, "
                   "RegistroUsuario) VALUES (?, ?, ?, ?, ?, ?)",
                   {"1234", no, tabla == "CONTROL" ? "Prenatal" : "Normal", QDate(2024, 3, dia),
                    "09:30:00", "Administrador"}) &&
               m_clinica->ejecutar("INSERT INTO DocumentosC (NoHistoria, NoDocumento, Documento) "
                                   "VALUES (?, ?, ?)",
                                   {"1234", no, tabla}) &&
               m_clinica->ejecutar("INSERT INTO " + tabla +
                                       " (NoHistoria, NoDocumento, nota) VALUES (?, ?, ?)",
                                   {"1234", no, QString("Nota %1").arg(no)});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(app::instalarPrograma().isEmpty());
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(m_clinica->agregarPaciente("1234", "Paciente Ejemplo", "900100"));
        QVERIFY(estructura("EVOLUCION", "Evolución médica"));
        QVERIFY(estructura("CONTROL", "Control prenatal"));
        QVERIFY(entrada(1, "EVOLUCION", 10));
        QVERIFY(entrada(2, "CONTROL", 11));
        QVERIFY(entrada(3, "EVOLUCION", 12));
        QVERIFY(entrada(4, "CONTROL", 13));
        // The report engine holds a connection apart from the session's, so both are given the
        // same string.
        engine::APLrepEntornoDatos::instancia().fijarConexion(m_clinica->cadenaDatos());
    }

    void verEnPantallaDesdeLaBarra()
    {
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Administrador";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvSesionFecha = QDate(2024, 3, 20);
        s.ZUVGLvPermisoPacientesAcceso = true;
        s.ZUVGLvPermisoDocumentosClinicosAcceso = true;
        s.ZUVGLvPermisoDocumentosClinicosImprimir = true;
        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());

        mainwindow::APLwAPP w;
        QVERIFY(w.proIniciar_Interfaz());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.componentes()->paciente()->proAPP_proPacienteABRIR("1234", "Paciente Ejemplo");
        w.BarraMenuVerLista1_Item_Click(2);
        // Of the four entries only the two of CONTROL, numbers 2 and 4, stay listed, and the batch
        // has to follow this filter.
        control<QLineEdit>(w, "ModuloDOCBarraL_BuscadorTXT")->setText("prenatal");
        auto *lista = control<QTableWidget>(w, "ModuloDOCBarraL_LST");
        QCOMPARE(lista->rowCount(), 2);

        // Kept to be put back after the checks, because the lambda that replaces it refers to
        // local variables of this function.
        const std::function<int(QDialog &)> errores = m_clinica->plataforma()->alEjecutar;
        QStringList filas, previas;
        int abiertas = 0;
        // One handler answers both kinds of dialog: the batch dialog has its rows copied and its
        // preview button clicked, and each report host adds the caption of the loaded report.
        // Rejected closes either one without a user.
        m_clinica->plataforma()->alEjecutar = [&](QDialog &d) {
            if (auto *v = qobject_cast<printing::APLwDocumentosImprimirTodos *>(&d)) {
                ++abiertas;
                for (const printing::FilaLote &f : v->filas())
                    filas << f.fecha + "|" + f.titulo + "|" + f.numero;
                control<ui::BotonPlano>(*v, "BotonVerPantalla")->click();
            } else if (qobject_cast<engine::APLwSysRep *>(&d)) {
                if (engine::Informe *inf = engine::instanciaCargada(31))
                    previas << inf->caption();
            }
            return int(QDialog::Rejected);
        };
        control<QPushButton>(w, "ModuloDOCBarraL_BTNdocsImp")->click();
        QCOMPARE(abiertas, 1);
        QCOMPARE(filas,
                 QStringList({"13/03/2024|Control prenatal|4", "11/03/2024|Control prenatal|2"}));
        // The patient as the form's header names it.
        const QString nombre =
            core::nombrePropio(control<QLineEdit>(w, "ModuloPAC_PacienteNombre")->text());
        QVERIFY(!nombre.isEmpty());
        // Each caption carries its place in the batch in two digits and the date as year, month
        // and day, so 13/03/2024 in first place becomes "01 - 20240313".
        QCOMPARE(previas, QStringList({nombre + " - 01 - 20240313 - Control prenatal",
                                       nombre + " - 02 - 20240311 - Control prenatal"}));
        m_clinica->plataforma()->alEjecutar = errores;
        engine::proReporteCerrar();
    }
};

QTEST_MAIN(TstImprimirTodosPrograma)
#include "tst_imprimirtodosprograma.moc"
