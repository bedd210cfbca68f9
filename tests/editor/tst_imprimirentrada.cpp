/*
 * Runs the record-entry window's print paths end to end and checks what comes out: report controls
 * and captions for previews, text read back from PDF files for printer jobs, and log lines for
 * failures. One test clinic, built once, is shared by the tests, so those that add rows remove
 * them again through scope guards. Before each test the session, the clock, the recorded messages
 * and the fake patient form are set afresh, and afterwards the report and the open windows are
 * closed. Modal dialogs do not wait for a person: they go through a replaceable platform hook,
 * which some tests swap to count dialogs or to record sheets as they appear.
 */
#include "app/Programa.h"
#include "core/Servicios.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "documents/PaginaCampos.h"
#include "documents/PanelImagenes.h"
#include "editor/APLwDocumentos.h"
#include "editor/OpcionEditor.h"
#include "engine/APLwSysRep.h"
#include "engine/EntornoDatos.h"
#include "engine/Instancias.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/DocumentosFalsos.h"
#include "fixtures/EntradaPrograma.h"
#include "fixtures/PacientesFalsos.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/PacienteActual.h"
#include "printing/ImpresorasPrueba.h"
#include "printing/LectorPdf.h"
#include "printing/SalidaPrueba.h"
#include "ui/BotonPlano.h"
#include "ui/Rejilla.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <memory>
#include <optional>

using documents::Arreglo;
using editor::APLwDocumentos;

namespace
{

// The exact wording sieteACuatro expects between two sheets. It holds accented text in a plain
// char array, so it is turned into a QString with fromUtf8 before it is compared.
const char *const kPausa = "Ésta es la [PAUSA] entre hojas. Haga clic en [ACEPTAR] para "
                           "continuar con la siguiente";

} // namespace

// The record-entry window's document and image prints, on entries opened
// through the program's own wiring: patient "1234" "Paciente Ejemplo",
// stored entry 1 of 15/03/2024 by "Ana" with two documents, "EVOLUCION"
// (a short text, a number and a separator 1 cm high) and "CONTROL" (a note).
class TstImprimirEntrada : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Declared before the substitution that keeps its address. Members are destroyed in reverse
    // order, so the substitution goes first and does not outlive the fake it points to. The
    // patient form and its substitution follow the same order.
    RecuperacionFalsa m_recuperacion;
    std::optional<core::Sustitucion<core::RecuperacionDocumentos>> m_enLugarDeRecuperacion;
    PacientesFalsos m_formulario;
    std::optional<core::Sustitucion<core::ModuloPacientes>> m_enLugarDelFormulario;
    // The dialog handler found at start-up. The one installed in initTestCase passes on to it the
    // dialogs it does not answer itself.
    std::function<int(QDialog &)> m_errores;
    QTemporaryDir m_raiz;
    // Size of the program's log when the current test began; registro() hands it on as the
    // starting point, so lines left by earlier tests are not counted.
    qint64 m_tamRegistro = 0;

    // Dereferences m_clinica, so it can be used only after initTestCase has built the clinic.
    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // Adds one field to a document's structure. The vertical position follows from the order, at
    // twice its value: order 1 is placed at "2", order 2 at "4", order 3 at "6". The height is a
    // fixed "1", which vistaPreviaDeLaPagina later finds as the separator's printed height.
    bool campo(const QString &documento, int orden, const QString &nombre, const QString &titulo,
               const QString &objeto)
    {
        return m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {documento, orden, nombre, titulo, objeto, "1", QString::number(orden * 2), "8", "1",
             "", "50", "ZUV5¶¶", "0", true});
    }

    // Lists the editor windows now on screen. A hidden or closed window is left out even if its
    // object still exists, which lets cleanup() wait on this list and lets callers find a new
    // window by comparing two calls.
    static QList<APLwDocumentos *> ventanas()
    {
        QList<APLwDocumentos *> lista;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<APLwDocumentos *>(w); v && v->isVisible())
                lista << v;
        return lista;
    }

    // Opens the editor and returns the window that this call made visible, or null when no new one
    // appeared. With process 2 the entry `numero` is shown; with process 1 a new entry is started
    // and the number is passed as 0, whatever `numero` holds.
    static APLwDocumentos *abrir(int proceso, int numero = 1)
    {
        core::ParametrosEditor p;
        p.inProceso = proceso;
        p.inPacienteNombre = "Paciente Ejemplo";
        p.inPacienteNoKX = "1234";
        p.inDocumentoTitulo = "Evolución médica";
        p.inDocumentoNombre = "EVOLUCION";
        p.inMOSTRANDO_DocumentoNo = proceso == 2 ? numero : 0;
        // Taken before the editor is asked for, since the new window is recognised only by its
        // absence from this list.
        const QList<APLwDocumentos *> antes = ventanas();
        core::editorDocumentos().proFormUI_Inicializar(p);
        for (APLwDocumentos *w : ventanas())
            if (!antes.contains(w))
                return w;
        return nullptr;
    }

    // Finds a control by band and name in a loaded report: 31 is the document page and 34 the
    // image sheet. The result is null when that report is not loaded, so tests that read through
    // the pointer check the report first.
    static engine::Control *c(int codigo, int banda, const QString &nombre)
    {
        engine::Informe *inf = engine::instanciaCargada(codigo);
        return inf ? inf->control(banda, nombre) : nullptr;
    }

    // The log lines written since init(), each split into its fields.
    QList<QStringList> registro() const
    {
        return lineasRegistro(m_clinica->programa() + "SE.log", m_tamRegistro);
    }

    // Stored entry `no` of 15/03/2024: one "EVOLUCION" document, then
    // `recetas` prescriptions and `fotos` pictures in the archive folder.
    bool entradaCompleta(int no, int recetas, int fotos)
    {
        // The three inserts are chained, so the first failure ends the work with the earlier rows
        // already stored. Callers therefore set their borrarEntrada() guard before they call this.
        if (!m_clinica->ejecutar("INSERT INTO Documentos (NoHistoria, NoDocumento, "
                                 "Clasificacion, Fecha, Hora, RegistroUsuario) "
                                 "VALUES (?, ?, ?, ?, ?, ?)",
                                 {"1234", no, "", QDate(2024, 3, 15), "11:00:00", "Ana"}) ||
            !m_clinica->ejecutar(
                "INSERT INTO DocumentosC (NoHistoria, NoDocumento, Documento) VALUES (?, ?, ?)",
                {"1234", no, "EVOLUCION"}) ||
            !m_clinica->ejecutar("INSERT INTO EVOLUCION (NoHistoria, NoDocumento, "
                                 "motivo, peso) VALUES (?, ?, ?, ?)",
                                 {"1234", no, "Control de rutina", 64}))
            return false;
        // Names for at most three prescriptions; at() does not accept an index past the last one,
        // so a larger `recetas` needs more names here.
        const QStringList nombres{"uno", "dos", "tres"};
        for (int i = 0; i < recetas; ++i)
            if (!m_clinica->ejecutar(
                    "INSERT INTO DocumentosP (NoHistoria, NoDocumento, Nombre, "
                    "Prescripcion) VALUES (?, ?, ?, ?)",
                    {"1234", no, "Receta " + nombres.at(i), "Acetaminofén 500 mg cada 8 horas"}))
                return false;
        for (int i = 1; i <= fotos; ++i) {
            // The picture number is padded to two digits: entry 3 with its first picture gives
            // "1234DOC3IMG01.png". QFile::copy does not overwrite, so a file of that name already
            // in the archive folder makes the whole call return false.
            const QString archivo = QString("1234DOC%1IMG%2.png").arg(no).arg(i, 2, 10, QChar('0'));
            if (!QFile::copy(imagen(QString("foto%1").arg(i)),
                             data::sesion().ZUVGLvCarpetaArchivo + archivo) ||
                !m_clinica->ejecutar("INSERT INTO DocumentosD (NoHistoria, NoDocumento, Nombre, "
                                     "Archivo) VALUES (?, ?, ?, ?)",
                                     {"1234", no, QString("Foto %1").arg(i), archivo}))
                return false;
        }
        return true;
    }

    // That entry stored and opened, its window shown; null when it is not.
    APLwDocumentos *abrirEntradaCompleta(int no, int recetas, int fotos)
    {
        if (!entradaCompleta(no, recetas, fotos))
            return nullptr;
        // The wait matters because pedirTodoElContenido() clicks on real widgets and checks that
        // they are visible, which fails on a window not yet shown.
        APLwDocumentos *w = abrir(2, no);
        return w && QTest::qWaitForWindowExposed(w) ? w : nullptr;
    }

    // Removes an entry from the content tables first and from Documentos last. A table name cannot
    // be a bound value, so it is put into the text, while the number is bound. The results are not
    // checked, as this runs from scope guards when the test may already have failed.
    void borrarEntrada(int no)
    {
        for (const char *t :
             {"EVOLUCION", "DocumentosC", "DocumentosD", "DocumentosP", "Documentos"})
            m_clinica->ejecutar(QString("DELETE FROM %1 WHERE NoDocumento = ?").arg(t), {no});
    }

    // Through the print pop-up as a person: "Todo el contenido" with the
    // parts `incluir` (documents, prescriptions, images) ticked, "Ver en
    // pantalla", the pause cleared, then "Imprimir".
    static void pedirTodoElContenido(APLwDocumentos &w, std::array<bool, 3> incluir)
    {
        // Clicks the label of an option, as a person would, after checking that it is on screen.
        // The lambda must return void because QVERIFY2 leaves it with a plain return.
        const auto pulsar = [&w](const char *nombre, int i) {
            auto *l = ::control<QLabel>(w, nombre, i);
            QVERIFY2(l && l->isVisible(), nombre);
            QTest::mouseClick(l, Qt::LeftButton, {}, l->rect().center());
        };
        // The pop-up has to be opened first: its labels are not visible before that, and pulsar()
        // requires them to be.
        QTest::mouseClick(::control<ui::BotonPlano>(w, "BotonImprimirOpciones"), Qt::LeftButton);
        QVERIFY(::control<QFrame>(w, "BotonImprimirMenu")->isVisible());
        pulsar("BotonImprimirMenuOPTcont_LBL", 2);
        pulsar("BotonImprimirMenuOPTdonde_LBL", 1);
        // The three parts start out ticked, so the loop clicks the unwanted ones to clear them.
        // With {false, true, false} it clicks 1 and 3 and leaves only the prescriptions.
        for (int i = 1; i <= 3; ++i)
            if (!incluir[size_t(i - 1)])
                pulsar("BotonImprimirMenuCHKcont_todo_LBL", i);
        // Choosing the whole content ticks the pause; the person clears it.
        auto *pausa = ::control<editor::OpcionEditor>(w, "BotonImprimirMenuCHKopciones", 2);
        QVERIFY(pausa && pausa->marcada());
        pulsar("BotonImprimirMenuCHKopciones_LBL", 2);
        QVERIFY(!pausa->marcada());
        // The sheets are produced inside this click. A test that wants to see them must install
        // its dialog handler before calling this method.
        QTest::mouseClick(::control<ui::BotonPlano>(w, "BotonImprimirMenuBTN"), Qt::LeftButton);
    }

    // Writes a plain PNG into the test folder and returns its path, or an empty string when it
    // cannot be saved. The red part comes from the name's hash, so pictures with different names
    // usually differ in colour; asking for the same name again replaces the file.
    QString imagen(const QString &nombre, QSize tamano = QSize(40, 30)) const
    {
        QImage i(tamano, QImage::Format_RGB32);
        i.fill(QColor(qHash(nombre) % 255, 120, 60));
        const QString ruta = m_raiz.filePath(nombre + ".png");
        return i.save(ruta) ? ruta : QString();
    }

    // Describes the image sheet's visible slots as "slot:left,top,width,height", for example
    // "1:200,0,5400,4950". Hidden slots are skipped, and the list is empty when no image sheet is
    // loaded, so whole layouts can be compared as text.
    static QStringList ranurasVisibles()
    {
        QStringList r;
        for (int n = 1; n <= 9; ++n) {
            const engine::Control *i = c(34, 3, QString("Image%1").arg(n));
            if (i && i->visible)
                r << QString("%1:%2,%3,%4,%5")
                         .arg(n)
                         .arg(i->left)
                         .arg(i->top)
                         .arg(i->width)
                         .arg(i->height);
        }
        return r;
    }

private Q_SLOTS:
    // Builds what the tests share. The clinic comes first because the platform, the data
    // connection and the inserts below are all reached through it.
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(app::instalarPrograma().isEmpty());
        m_enLugarDeRecuperacion.emplace(&m_recuperacion);
        engine::APLrepEntornoDatos::instancia().fijarConexion(m_clinica->cadenaDatos());
        // The old handler is kept before it is replaced; the new one calls it for dialogs it does
        // not know.
        m_errores = plataforma().alEjecutar;
        // Answers the save dialog by pressing its save button and returning the result the dialog
        // then holds, so proFormDatos_Guardar() can finish unattended. If the button is not found
        // nothing is pressed and the dialog's current result is returned. Other dialogs go to the
        // earlier handler, or are rejected when there was none.
        plataforma().alEjecutar = [this](QDialog &d) {
            if (d.objectName() != "APLwDocumentosGuardar")
                return m_errores ? m_errores(d) : int(QDialog::Rejected);
            if (auto *boton = d.findChild<QAbstractButton *>("BotonGuardar"))
                boton->click();
            return d.result();
        };
        QVERIFY(m_clinica->agregarPaciente("1234", "Paciente Ejemplo", "900100"));
        for (const auto &[tabla, titulo] :
             {std::pair<QString, QString>{"EVOLUCION", "Evolución médica"},
              {"CONTROL", "Control prenatal"}})
            QVERIFY(m_clinica->ejecutar(
                "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
                {tabla, titulo, true}));
        // The field names must match the columns of the tables created below. "sep" has no column
        // because a separator holds no value. The order also gives the control's number in the
        // report: "motivo" is Texto1, "peso" is Texto2 and the separator is Linea3.
        QVERIFY(campo("EVOLUCION", 1, "motivo", "Motivo de consulta", "TXTCT"));
        QVERIFY(campo("EVOLUCION", 2, "peso", "Peso", "NUMIN"));
        QVERIFY(campo("EVOLUCION", 3, "sep", "Separador", "TTSEP"));
        QVERIFY(campo("CONTROL", 1, "nota", "Nota", "TXTCT"));
        QVERIFY(m_clinica->ejecutar("CREATE TABLE EVOLUCION (NoHistoria VARCHAR(15), "
                                    "NoDocumento INTEGER, motivo VARCHAR(50), peso "
                                    "INTEGER)"));
        QVERIFY(m_clinica->ejecutar("CREATE TABLE CONTROL (NoHistoria VARCHAR(15), "
                                    "NoDocumento INTEGER, nota VARCHAR(50))"));
        // Dated five days before the session date set in init(), so a caption shows which date was
        // used: 20240315 for this stored entry, 20240320 for a new one.
        QVERIFY(m_clinica->ejecutar("INSERT INTO Documentos (NoHistoria, NoDocumento, "
                                    "Clasificacion, Fecha, Hora, RegistroUsuario) "
                                    "VALUES (?, ?, ?, ?, ?, ?)",
                                    {"1234", 1, "", QDate(2024, 3, 15), "10:00:00", "Ana"}));
        // The tests count on this order: EVOLUCION is row 1 of the window's document list and
        // CONTROL is row 2.
        for (const char *tabla : {"EVOLUCION", "CONTROL"})
            QVERIFY(m_clinica->ejecutar(
                "INSERT INTO DocumentosC (NoHistoria, NoDocumento, Documento) VALUES (?, ?, ?)",
                {"1234", 1, tabla}));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EVOLUCION (NoHistoria, NoDocumento, motivo, peso) VALUES "
            "(?, ?, ?, ?)",
            {"1234", 1, "Dolor de cabeza", 70}));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO CONTROL (NoHistoria, NoDocumento, nota) VALUES (?, ?, ?)",
            {"1234", 1, "Semana 20 sin novedad"}));
    }

    // Runs before each test and puts back what a test may have changed, such as the session date
    // moved by selloTrasGuardar.
    void init()
    {
        QVERIFY(m_clinica->sesionDeDocumentos(QDate(2024, 3, 20), m_raiz.path()));
        data::Sesion &s = data::sesion();
        s.ZUVGLvPermisoPacientesAcceso = true;
        s.ZUVGLvPacientesFormatoEdad = "Años";
        plataforma().momento = QDateTime(QDate(2024, 3, 20), QTime(9, 0));
        plataforma().mensajes.clear();
        plataforma().alMensaje = nullptr;
        // A log that does not exist yet has size 0, so reading then starts at its beginning.
        m_tamRegistro = QFileInfo(m_clinica->programa() + "SE.log").size();
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();

        core::FormularioPaciente f;
        // The keys are the form's field numbers. The previews and PDFs show where they end up: 1
        // is the history number, 2 the identity number, 7 the birth date, 8 to 10 the three
        // telephones and 12 the mail address.
        f.textos = {{1, "1234"}, {2, "900100"}, {7, "14/07/1980"}, {8, "555"},
                    {9, "666"},  {10, "777"},   {12, "p@x.co"}};
        f.listas = {{1, "Cédula de ciudadanía"}, {2, "Femenino"}, {17, "Salud Total"}};
        // Stays the same in the fechaDeNacimiento cases, which still expect a blank printed age
        // when the birth date is blank; the report's age is not a plain copy of this text.
        f.edad = "43 años";
        m_formulario.formulario = f;
        // Passes the address of m_formulario, so a test can still change the form between init()
        // and opening the window, as fechaDeNacimiento does.
        m_enLugarDelFormulario.emplace(&m_formulario);
    }

    // Qt Test runs this after a failed test as well, so most tests leave their windows open and
    // let them be closed here.
    void cleanup()
    {
        engine::proReporteCerrar();
        for (APLwDocumentos *w : ventanas()) {
            w->proFormDatos_Abrir(false);
            w->close();
        }
        // Keeps processing events until no editor window is visible. One left on screen would be
        // counted among the windows already open in the next test.
        QTRY_VERIFY(ventanas().isEmpty());
        m_enLugarDelFormulario.reset();
    }

    // ---- documents ---------------------------------------------------------

    void documentoGuardadoEnPdf()
    {
        APLwDocumentos *w = abrir(2);
        // An early stop here matters because the lines below use the pointer directly.
        QVERIFY(w);
        // The last document loaded is the one shown; the first is chosen.
        QCOMPARE(::control<ui::Rejilla>(*w, "PanelDocumentosLST")->filaSeleccionada(), 2);
        ::control<ui::Rejilla>(*w, "PanelDocumentosLST")->setFilaSeleccionada(1);
        QTemporaryDir trabajos;
        // Collects the print jobs by printer name and gives the PDF of each printer. Its folder is
        // declared before it and so is removed only after it is gone.
        ImpresorasPrueba impresoras(trabajos.path());
        // The first flag asks for a preview and the second for the printer dialog. With both false
        // the page goes straight to the current printer, "A".
        w->proGeneral_Documento_Imprimir(false, false, "Evolución médica");
        QCOMPARE(impresoras.trabajos, QStringList{"A"});
        const QString texto = textoPdf(impresoras.pdf("A"));
        for (const char *t : {"Evolución médica", "Paciente Ejemplo", "1234", "900100",
                              "Cédula de ciudadanía", "Salud Total", "p@x.co", "Motivo de consulta",
                              "Dolor de cabeza", "Peso", "70", "15/03/2024", "Ana"})
            QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
        // This sentence belongs to the CONTROL document, so finding it would mean that the
        // unselected page was printed too.
        QVERIFY(!texto.contains("Semana 20"));
        QVERIFY(registro().isEmpty());
    }

    // The preview takes the page's elements as placed, the panel's block and
    // the entry's date for the caption.
    void vistaPreviaDeLaPagina()
    {
        APLwDocumentos *w = abrir(2);
        QVERIFY(w);
        ::control<ui::Rejilla>(*w, "PanelDocumentosLST")->setFilaSeleccionada(1);
        w->proGeneral_Documento_Imprimir(true, false, "Evolución médica");
        engine::Informe *inf = engine::instanciaCargada(31);
        QVERIFY(inf && engine::APLwSysRep::abierta());
        // The date in the caption is the entry's, 15 March, and not the session's, 20 March.
        QCOMPARE(inf->caption(), QString("Paciente Ejemplo - 20240315 - Evolución médica"));
        const documents::PaginaCampos *p = w->pagina(1);
        // Title 0 and the titles of the three fields are compared with the labels on the window's
        // own page, so moving a field in the fixture needs no new numbers here.
        for (int i = 0; i <= 3; ++i) {
            const engine::Control *t = c(31, 3, QString("Titulo%1").arg(i));
            QVERIFY(t && t->visible);
            const auto *ttl = p->control<QLabel>(Arreglo::TTL, i);
            QCOMPARE(t->caption, ttl->text());
            // The label's place is converted to twips and rounded, as the report control is
            // compared in whole units.
            const documents::RectTwips r = documents::controles::rectTwips(ttl);
            QCOMPARE(QPoint(t->left, t->top), QPoint(qRound(r.Lateral), qRound(r.Superior)));
        }
        QCOMPARE(c(31, 3, "Texto1")->caption, QString("Dolor de cabeza"));
        QCOMPARE(c(31, 3, "Texto2")->caption, QString("70"));
        // A number field is printed right-aligned.
        QCOMPARE(c(31, 3, "Texto2")->alineacion, engine::Alineacion::Derecha);
        // The separator prints its field's height, 1 cm.
        QCOMPARE(c(31, 3, "Linea3")->height, 567);
        QVERIFY(!c(31, 3, "Texto3")->visible);
        QCOMPARE(c(31, 1, "Telefono")->caption, QString("555"));
        QCOMPARE(c(31, 1, "TelefonoO")->caption, QString("666"));
        QCOMPARE(c(31, 1, "TelefonoM")->caption, QString("777"));
        QCOMPARE(c(31, 1, "FechaNacimiento")->caption, QString("14/07/1980"));
        QVERIFY(!c(31, 1, "Edad")->caption.isEmpty());
        QCOMPARE(c(31, 5, "Fecha")->caption, QString("15/03/2024"));
        QCOMPARE(c(31, 5, "Usuario")->caption, QString("Ana"));
    }

    // An untouched mask and an empty text both count as no date and log nothing. "31/02/1990" has
    // the shape of a date but names a day that does not exist, so one log line is expected.
    void fechaDeNacimiento_data()
    {
        QTest::addColumn<QString>("nacimiento");
        QTest::addColumn<int>("informes");
        QTest::newRow("máscara vacía") << "dd/mm/aaaa" << 0;
        QTest::newRow("vacía") << "" << 0;
        QTest::newRow("no es fecha") << "31/02/1990" << 1;
    }

    void fechaDeNacimiento()
    {
        QFETCH(QString, nacimiento);
        QFETCH(int, informes);
        // Must come before abrir(): the window takes the patient's data when it opens, which the
        // Tag check below confirms.
        m_formulario.formulario.textos[7] = nacimiento;
        APLwDocumentos *w = abrir(2);
        QVERIFY(w);
        QCOMPARE(::control<QLabel>(*w, "PanelPaciente_LBL", 6)->property("Tag").toString(),
                 nacimiento);
        w->proGeneral_Documento_Imprimir(true, false, "Evolución médica");
        QVERIFY(engine::instanciaCargada(31));
        if (informes == 0) {
            QCOMPARE(c(31, 1, "FechaNacimiento")->caption, QString());
            QCOMPARE(c(31, 1, "Edad")->caption, QString());
        }
        // The preview comes up in the three cases; only the number of log lines tells a bad date
        // from a missing one.
        QCOMPARE(registro().size(), informes);
        // Field 4 of a log line is the procedure that reported. value() gives an empty text for a
        // short line, so the comparison fails instead of reading past the end.
        if (informes)
            QCOMPARE(registro().first().value(4), QString("proGeneral_Documento_Imprimir"));
    }

    // Each document row prints its own page once the row is selected.
    void cadaDocumentoSuPagina()
    {
        APLwDocumentos *w = abrir(2);
        QVERIFY(w);
        QCOMPARE(w->documentos(), 2);
        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());
        QStringList textos;
        for (int fila = 1; fila <= 2; ++fila) {
            ::control<ui::Rejilla>(*w, "PanelDocumentosLST")->setFilaSeleccionada(fila);
            w->proGeneral_Documento_Imprimir(
                false, false, ::control<ui::Rejilla>(*w, "PanelDocumentosLST")->celda(fila, 1));
            // Read inside the loop, before the next print, because both jobs go to printer "A" and
            // are fetched under the same name.
            textos << textoPdf(impresoras.pdf("A"));
        }
        QCOMPARE(impresoras.trabajos, QStringList({"A", "A"}));
        QVERIFY(textos.at(0).contains("Dolor de cabeza"));
        QVERIFY(!textos.at(0).contains("Semana 20"));
        QVERIFY(textos.at(1).contains("Semana 20 sin novedad"));
        QVERIFY(!textos.at(1).contains("Dolor de cabeza"));
    }

    // Printed right after a store in the same window: the page's date stamp
    // goes in slot 0.
    void selloTrasGuardar()
    {
        // The stored entry goes again, leaving entry 1 alone.
        const auto limpiar = qScopeGuard([this] {
            // Removes entries by "not 1" because the number of the new entry is chosen by the
            // program and not known here.
            for (const char *t :
                 {"EVOLUCION", "DocumentosC", "DocumentosD", "DocumentosP", "Documentos"})
                m_clinica->ejecutar(QString("DELETE FROM %1 WHERE NoDocumento <> ?").arg(t), {1});
        });
        data::Sesion &s = data::sesion();
        // The stamp joins two sources set here, which must agree: a session date and a clock on
        // the same day. 11 December 2026 is a Friday, hence "Viernes", and 8:49:08 is printed
        // without a leading zero.
        s.ZUVGLvSesionFecha = QDate(2026, 12, 11);
        plataforma().momento = QDateTime(QDate(2026, 12, 11), QTime(8, 49, 8));
        APLwDocumentos *w = abrir(1);
        QVERIFY(w);
        w->pagina(1)->control<QLineEdit>(Arreglo::TXT, 1)->setText("Fiebre");
        // May raise the save dialog, which the handler from initTestCase answers.
        QVERIFY(w->proFormDatos_Guardar());
        w->proFormDatos_MostrarGuardado();
        w->proGeneral_Documento_Imprimir(true, false, "Evolución médica");
        QVERIFY(engine::instanciaCargada(31));
        QCOMPARE(c(31, 3, "Texto0")->caption, QString("Viernes 11/DIC/2026, 8:49:08 AM"));
        QCOMPARE(c(31, 3, "Texto1")->caption, QString("Fiebre"));
    }

    // One stored entry printed right after the store and again after "Abrir"
    // gives the same words: a zero under a number format, a date with its
    // time, a yes/no and a text.
    void mismaImpresionGuardadaYAbierta()
    {
        // Set before anything is created, so a failure halfway still removes the structure, the
        // table and the entry. EVOLUCION is not in the list because this entry writes to SIGNOS
        // alone, and dropping that table takes its rows along.
        const auto limpiar = qScopeGuard([this] {
            for (const char *t : {"DocumentosC", "DocumentosD", "DocumentosP", "Documentos"})
                m_clinica->ejecutar(QString("DELETE FROM %1 WHERE NoDocumento <> ?").arg(t), {1});
            m_clinica->ejecutar("DELETE FROM EstructuraDocumentosD WHERE Documento = ?",
                                {"SIGNOS"});
            m_clinica->ejecutar("DELETE FROM EstructuraDocumentos WHERE Documento = ?", {"SIGNOS"});
            m_clinica->ejecutar("DROP TABLE SIGNOS");
        });
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"SIGNOS", "Signos vitales", true}));
        // Each row gives the column, the control type, the format and the value the template fills
        // in.
        const QList<QStringList> campos{{"temp", "NUMER", "#,##0.00", "0"},
                                        {"toma", "FECHA", "dd/mm/yyyy hh:nn", "01/02/2025 10:30"},
                                        {"ayuno", "OSINO", "", "SI"},
                                        {"nota", "TXTCT", "", "Sin novedad"}};
        for (int i = 0; i < campos.size(); ++i)
            QVERIFY(m_clinica->ejecutar(
                "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
                "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {"SIGNOS", i + 1, campos.at(i).at(0), "Campo " + campos.at(i).at(0),
                 campos.at(i).at(1), "1", QString::number(i * 2 + 1), "8", "1", campos.at(i).at(2),
                 "Largo (-2.147.483.648 a 2.147.483.647)", "ZUV5¶¶", "0", true}));
        QVERIFY(m_clinica->ejecutar("CREATE TABLE SIGNOS (NoHistoria VARCHAR(15), "
                                    "NoDocumento INTEGER, temp INTEGER, toma TIMESTAMP, "
                                    "ayuno BOOLEAN, nota VARCHAR(50))"));
        // The template is the document's name followed by pairs of lines, a field in brackets and
        // then its value: "SIGNOS", "[temp]", "0", "[toma]", "01/02/2025 10:30" and so on.
        QStringList lineas{"SIGNOS"};
        for (const QStringList &c : campos)
            lineas << "[" + c.at(0) + "]" << c.at(3);
        QVERIFY(data::Texto::escribirLineas(data::sesion().ZUVGLvCarpetaPlantillas + "S.mvvpdc",
                                            lineas, data::Texto::Respaldo::Rechazar)
                    .ok);

        core::ParametrosEditor p;
        p.inProceso = 1;
        p.inPacienteNombre = "Paciente Ejemplo";
        p.inPacienteNoKX = "1234";
        p.inDocumentoTitulo = "Signos vitales";
        p.inDocumentoNombre = "SIGNOS";
        // Names the template by its file name without the extension, here "S.mvvpdc".
        p.inCREANDO_DocumentoPlantilla = "S";
        APLwDocumentos *nueva = entrada_programa::abrirEditor(p);
        QVERIFY(nueva);
        QVERIFY(nueva->proFormDatos_Guardar());
        nueva->proFormDatos_MostrarGuardado();
        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());
        nueva->proGeneral_Documento_Imprimir(false, false, "Signos vitales");
        // Has to be read before the second print, which goes to the same printer.
        const QString trasGuardar = textoPdf(impresoras.pdf("A"));

        p.inProceso = 2;
        p.inCREANDO_DocumentoPlantilla.clear();
        // The entry just stored is expected to be number 2, the next after entry 1. This holds
        // only while the other tests remove the entries they add.
        p.inMOSTRANDO_DocumentoNo = 2;
        APLwDocumentos *abierta = entrada_programa::abrirEditor(p);
        QVERIFY(abierta);
        abierta->proGeneral_Documento_Imprimir(false, false, "Signos vitales");
        const QString trasAbrir = textoPdf(impresoras.pdf("A"));

        // The template says "SI" but the page shows "Sí", so the yes/no value is checked in its
        // printed form.
        for (const char *t : {"0", "01/02/2025 10:30", "Sí", "Sin novedad"})
            QVERIFY2(trasGuardar.contains(QString::fromUtf8(t)), t);
        // Compared word by word: splitting on white space ignores differences in spacing and line
        // breaks between the two files.
        QCOMPARE(trasAbrir.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts),
                 trasGuardar.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts));
    }

    // A cancelled printer dialog ends the print quietly: nothing printed,
    // nothing logged, no later sheet asked for.
    void dialogoCancelado()
    {
        APLwDocumentos *w = abrir(2);
        QVERIFY(w);
        // With three pictures at one to a sheet there would be later sheets to ask about, so a
        // print that went on after the cancel would raise the count past 2.
        for (int i = 1; i <= 3; ++i)
            w->proModulo_Imagen_Agregar(imagen(QString("c%1").arg(i)), QString("C %1").arg(i),
                                        false);
        int dialogos = 0;
        const std::function<int(QDialog &)> antes = plataforma().alEjecutar;
        // Puts the earlier handler back even when a check ends the test early; without it the next
        // tests would keep a lambda whose captured locals no longer exist.
        const auto restaurar = qScopeGuard([&] { plataforma().alEjecutar = antes; });
        plataforma().alEjecutar = [&](QDialog &d) {
            if (qobject_cast<QPrintDialog *>(&d))
                ++dialogos;
            return int(QDialog::Rejected);
        };
        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());
        w->proGeneral_Documento_Imprimir(false, true, "Evolución médica");
        QCOMPARE(dialogos, 1);
        w->proGeneral_Imagen_Imprimir(false, true, false, 0, 1);
        QCOMPARE(dialogos, 2);
        // The dialog starts on the current printer; no page reaches it.
        QVERIFY(!QFileInfo::exists(impresoras.pdf("A")));
        QVERIFY(registro().isEmpty());
        QVERIFY(plataforma().textos().isEmpty());
    }

    void sinPermisoNada()
    {
        APLwDocumentos *w = abrir(2);
        QVERIFY(w);
        // Withdrawn once the window is open, so the print calls themselves have to honour it. Both
        // ask for direct printing, where a job would show up in the list.
        data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir = false;
        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());
        w->proGeneral_Documento_Imprimir(false, false, "Evolución médica");
        w->proGeneral_Imagen_Imprimir(false, false, false, 0, 1);
        QVERIFY(impresoras.trabajos.isEmpty());
    }

    // ---- images ------------------------------------------------------------

    void sieteACuatro_data()
    {
        QTest::addColumn<bool>("pausar");
        QTest::newRow("con pausa") << true;
        QTest::newRow("sin pausa") << false;
    }

    // Seven images four to a sheet on screen: two sheets, each shown until
    // the person closes it, the pause between them when it is ticked.
    void sieteACuatro()
    {
        // Seven pictures at four to a sheet make two sheets, the first with 1 to 4 and the second
        // with 5 to 7.
        QFETCH(bool, pausar);
        APLwDocumentos *w = abrir(1);
        QVERIFY(w);
        for (int i = 1; i <= 7; ++i)
            w->proModulo_Imagen_Agregar(imagen(QString("foto%1").arg(i)), QString("Foto %1").arg(i),
                                        false);
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenesCant(),
                 7);
        ::control<editor::OpcionEditor>(*w, "BotonImprimirMenuCHKopciones", 2)
            ->poner(pausar ? "icoCheckON" : "icoCheckOFF", pausar ? "ON" : "");
        // Each sheet adds two texts to `hojas`, its caption and its slots, so the size is 2 after
        // the first sheet and 4 after the second. `enPausa` notes that size when the message
        // appears, which proves the order of sheet and pause.
        QStringList hojas, enPausa, segunda;
        plataforma().alMensaje = [&] { enPausa << QString::number(hojas.size()); };
        const std::function<int(QDialog &)> antes = plataforma().alEjecutar;
        const auto restaurar = qScopeGuard([&] { plataforma().alEjecutar = antes; });
        // Called when a sheet is about to be run as a dialog. The report is read here, while it is
        // loaded, and returning Rejected stands for the person closing the sheet.
        plataforma().alEjecutar = [&](QDialog &d) {
            if (!qobject_cast<engine::APLwSysRep *>(&d))
                return antes ? antes(d) : int(QDialog::Rejected);
            if (engine::Informe *inf = engine::instanciaCargada(34))
                hojas << inf->caption() << ranurasVisibles().join(" ");
            // True only on the second sheet, whose texts must be copied now because the report is
            // closed by the time the print call returns.
            if (hojas.size() == 4)
                segunda << c(34, 3, "Titulo1")->caption << c(34, 2, "Documento")->caption
                        << c(34, 2, "NoHistoria")->caption << c(34, 5, "Usuario")->caption;
            return int(QDialog::Rejected);
        };
        // After the preview and dialog flags come whether to print a single picture, the picture's
        // number and how many go to a sheet.
        w->proGeneral_Imagen_Imprimir(true, false, false, 1, 4);
        QCOMPARE(plataforma().textos(),
                 pausar ? QStringList{QString::fromUtf8(kPausa)} : QStringList());
        // The pause comes once the first sheet was seen.
        QCOMPARE(enPausa, pausar ? QStringList{"2"} : QStringList());
        // The slots form two columns, at 200 and 5800, and two rows, at 0 and 5350. The second
        // sheet leaves slot 4 hidden. The date is the session's because this is a new entry.
        QCOMPARE(hojas, QStringList({"Paciente Ejemplo 20240320 Imágenes Pagina 1",
                                     "1:200,0,5400,4950 2:5800,0,5400,4950 "
                                     "3:200,5350,5400,4950 4:5800,5350,5400,4950",
                                     "Paciente Ejemplo 20240320 Imágenes Pagina 2",
                                     "1:200,0,5400,4950 2:5800,0,5400,4950 3:200,5350,5400,4950"}));
        // "Foto 5" in slot 1 shows that numbering goes on across sheets while the slots start
        // again.
        QCOMPARE(segunda, QStringList({"Foto 5", "Evolución médica", "1234", "Administrador"}));
        QVERIFY(!engine::APLwSysRep::abierta());
    }

    // One image with four to a sheet: slot 1, its name in the caption, no
    // pause; the thumbnail's full picture reaches the sheet.
    void unaImagenEntera()
    {
        APLwDocumentos *w = abrir(1);
        QVERIFY(w);
        w->proModulo_Imagen_Agregar(imagen("chica"), "Chica", false);
        w->proModulo_Imagen_Agregar(imagen("grande", QSize(4000, 3000)), "Radiografía", false);
        ::control<editor::OpcionEditor>(*w, "BotonImprimirMenuCHKopciones", 2)
            ->poner("icoCheckON", "ON");
        // Picture 2 is asked for alone, yet it takes slot 1. The pause is ticked, but with a
        // single sheet there is nothing to wait between.
        w->proGeneral_Imagen_Imprimir(true, false, true, 2, 4);
        QVERIFY(plataforma().textos().isEmpty());
        QCOMPARE(engine::instanciaCargada(34)->caption(),
                 QString("Paciente Ejemplo 20240320 Imágenes Radiografía"));
        QCOMPARE(ranurasVisibles(), QStringList{"1:200,0,5400,4950"});
        QCOMPARE(c(34, 3, "Titulo1")->caption, QString("Radiografía"));
        QCOMPARE(c(34, 3, "Image1")->imagen.size(), QSize(4000, 3000));
    }

    // A single image while none is selected is reported; the sheet prints.
    void imagenInexistente()
    {
        APLwDocumentos *w = abrir(1);
        QVERIFY(w);
        // The single-picture flag with number 0 means that no picture is selected, and this window
        // has none at all.
        w->proGeneral_Imagen_Imprimir(true, false, true, 0, 1);
        QVERIFY(engine::instanciaCargada(34));
        QVERIFY(ranurasVisibles().isEmpty());
        QCOMPARE(registro().size(), 1);
        QCOMPARE(registro().first().value(4), QString("proGeneral_Imagen_Imprimir"));
        // Field 6 of the log line carries the detail, here the number asked for.
        QCOMPARE(registro().first().value(6), QString("Imagen 0"));
    }

    // ---- the whole content on screen ---------------------------------------

    // "Todo el contenido" with "Ver en pantalla" and no pause, as a person
    // asks for it on the shown window: every sheet comes up in turn, each
    // waiting until it is closed, so none is closed unseen (the document,
    // the prescription, then the two image sheets); none is left behind.
    void todoElContenidoEnPantalla()
    {
        // Created before the entry, so rows from a partly stored entry are removed as well.
        const auto limpiar = qScopeGuard([this] { borrarEntrada(3); });
        APLwDocumentos *w = abrirEntradaCompleta(3, 1, 2);
        QVERIFY(w);
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenesCant(),
                 2);
        QStringList vistas;
        const std::function<int(QDialog &)> antes = plataforma().alEjecutar;
        const auto restaurar = qScopeGuard([&] { plataforma().alEjecutar = antes; });
        plataforma().alEjecutar = [&](QDialog &d) {
            auto *host = qobject_cast<engine::APLwSysRep *>(&d);
            if (!host)
                return antes ? antes(d) : int(QDialog::Rejected);
            // The person sees the sheet on screen, then closes it.
            host->show();
            // A title is noted only if the window was exposed and holds a view, so a sheet that
            // did not come up leaves a gap in the list compared below.
            if (QTest::qWaitForWindowExposed(host) && host->vista())
                vistas << host->windowTitle();
            return int(QDialog::Rejected);
        };
        pedirTodoElContenido(*w, {true, true, true});
        // The two pictures give two sheets, one to each. Their captions carry the entry's date,
        // unlike those of sieteACuatro, which starts a new entry.
        QCOMPARE(vistas, QStringList({"Paciente Ejemplo - 20240315 - Evolución médica",
                                      "Clinara - Prescripción - Receta uno",
                                      "Paciente Ejemplo 20240315 Imágenes Pagina 1",
                                      "Paciente Ejemplo 20240315 Imágenes Pagina 2"}));
        QVERIFY(!engine::APLwSysRep::abierta());
        QVERIFY(plataforma().textos().isEmpty());
        QVERIFY(registro().isEmpty());
    }

    // With nothing in the entry of what was ticked, the window says so and
    // shows nothing.
    void todoElContenidoSinNada()
    {
        const auto limpiar = qScopeGuard([this] { borrarEntrada(3); });
        // The entry does hold one document, but only prescriptions are ticked below, so what is
        // there must not be printed in their place.
        APLwDocumentos *w = abrirEntradaCompleta(3, 0, 0);
        QVERIFY(w);
        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());
        pedirTodoElContenido(*w, {false, true, false});
        QCOMPARE(plataforma().textos(), QStringList{QString::fromUtf8(editor::kNadaQueImprimir)});
        QVERIFY(!engine::APLwSysRep::abierta());
        QVERIFY(impresoras.trabajos.isEmpty());
    }

    // ---- through the main window -------------------------------------------

    // An entry opened from the main window's documents pane ("Abrir")
    // previews its document and an image sheet, with the patient's form in
    // its panel.
    void desdeLaVentanaPrincipal()
    {
        // Drops the fake form so the main window's own one supplies the patient. The later reset
        // in cleanup() then has no effect, as the optional is already empty.
        m_enLugarDelFormulario.reset();
        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());
        // The entry has one picture in the archive folder.
        const QString foto = imagen("rodilla");
        // The copy must use the same name as the Archivo column of the row inserted next, which
        // ties the picture to entry 1.
        QVERIFY(QFile::copy(foto, data::sesion().ZUVGLvCarpetaArchivo + "1234-1-rodilla.png"));
        QVERIFY(m_clinica->ejecutar("INSERT INTO DocumentosD (NoHistoria, NoDocumento, Nombre, "
                                    "Archivo) VALUES (?, ?, ?, ?)",
                                    {"1234", 1, "Rodilla", "1234-1-rodilla.png"}));
        // Entry 1 is shared by the other tests and has no pictures there, so the row goes again at
        // the end.
        const auto sinFoto = qScopeGuard([this] {
            m_clinica->ejecutar("DELETE FROM DocumentosD WHERE NoHistoria = ?", {"1234"});
        });
        mainwindow::APLwAPP principal;
        QVERIFY(principal.proIniciar_Interfaz());
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        // The patient is opened before the documents pane is shown, so the pane has an entry to
        // list.
        principal.componentes()->paciente()->proAPP_proPacienteABRIR("1234", "Paciente Ejemplo");
        principal.BarraMenuVerLista1_Item_Click(2);
        auto *lista = control<QTableWidget>(principal, "ModuloDOCBarraL_LST");
        QVERIFY(lista);
        QCOMPARE(lista->rowCount(), 2); // one row per document of the entry
        lista->selectRow(0);
        auto *abrirBoton = control<QAbstractButton>(principal, "ModuloDOC_BRRBTN(2)");
        QVERIFY(abrirBoton && abrirBoton->isEnabled());
        // The window is opened by a button here and not by abrir(), so the new one is found by the
        // same comparison of before and after.
        const QList<APLwDocumentos *> antes = ventanas();
        abrirBoton->click();
        APLwDocumentos *w = nullptr;
        for (APLwDocumentos *v : ventanas())
            if (!antes.contains(v))
                w = v;
        QVERIFY(w);
        // The panel shows the main window's patient form.
        QCOMPARE(::control<QLabel>(*w, "PanelPaciente_LBL", 1)->text(), QString("1234"));
        QCOMPARE(::control<QLabel>(*w, "PanelPaciente_LBL", 3)->text(), QString("900100"));

        // The print pop-up as it opens: on screen, the current content, the item shown.
        w->seleccionDocumento(1);
        QTest::mouseClick(::control<ui::BotonPlano>(*w, "BotonImprimirOpciones"), Qt::LeftButton);
        QVERIFY(::control<QFrame>(*w, "BotonImprimirMenu")->isVisible());
        QTest::mouseClick(::control<ui::BotonPlano>(*w, "BotonImprimirMenuBTN"), Qt::LeftButton);
        QVERIFY(engine::APLwSysRep::abierta());
        engine::Informe *documento = engine::instanciaCargada(31);
        QVERIFY(documento);
        // Built from the window's own state and list, so it checks that the report agrees with
        // what the window shows.
        QCOMPARE(documento->caption(),
                 w->estado().ZUVDOCvPacienteNombre + " - 20240315 - " +
                     ::control<ui::Rejilla>(*w, "PanelDocumentosLST")->celda(1, 1));
        QCOMPARE(c(31, 1, "NoHistoria")->caption, QString("1234"));
        // A stored entry shows its text in the VIEW control; selloTrasGuardar writes to TXT, as
        // its entry is new.
        QCOMPARE(c(31, 3, "Texto1")->caption,
                 w->pagina(1)->control<QPlainTextEdit>(Arreglo::VIEW, 1)->toPlainText());

        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenesCant(),
                 1);
        // Choosing the picture makes it the current content, so the same two clicks now produce
        // the image sheet, 34, and not the document, 31.
        w->seleccionImagen(1);
        QTest::mouseClick(::control<ui::BotonPlano>(*w, "BotonImprimirOpciones"), Qt::LeftButton);
        QTest::mouseClick(::control<ui::BotonPlano>(*w, "BotonImprimirMenuBTN"), Qt::LeftButton);
        engine::Informe *hoja = engine::instanciaCargada(34);
        QVERIFY(hoja);
        QCOMPARE(hoja->caption(), w->estado().ZUVDOCvPacienteNombre + " 20240315 Imágenes Rodilla");
        QVERIFY(engine::APLwSysRep::abierta());
        // Both prints stayed on screen, so no job may have reached a printer.
        QVERIFY(impresoras.trabajos.isEmpty());
        // Closed here and not left to cleanup(), because `principal` is a local and is destroyed
        // when this method returns, before cleanup() runs.
        engine::proReporteCerrar();
        w->close();
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TstImprimirEntrada)
#include "tst_imprimirentrada.moc"
