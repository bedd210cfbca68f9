/*
 * Drives imprimirInforme from end to end against a test clinic, through preview, printer,
 * cancelled dialog, failed steps and PDF export. A test describes the job in an Impresion, passes
 * a function that fills the layout, and then checks the outcome, the count of failures, the lines
 * added to SE.log and the dialogs that the test platform recorded. The platform stands in for the
 * user: its alEjecutar handler answers dialogs. Preview window, data environment and platform
 * outlive a single test, so cleanup puts them back before the next one.
 */
#include "data/Bd.h"
#include "data/Sesion.h"
#include "engine/APLwSysRep.h"
#include "engine/EntornoDatos.h"
#include "engine/Instancias.h"
#include "engine/MarcoImpresion.h"
#include "engine/VistaInforme.h"
#include "fixtures/ClinicaPrueba.h"
#include "printing/ImpresorasPrueba.h"
#include "printing/LectorPdf.h"
#include "printing/SalidaPrueba.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <memory>

using namespace engine;

namespace
{

// The texts a composed layout shows.
QStringList textosDe(const Paginacion &pag)
{
    // Captions are collected as stored, before page marks are replaced: a preview gives "Pagina
    // No. %p de %P" where the printed PDF reads "Pagina No. 1 de 1".
    QStringList t;
    for (const Pagina &p : pag.paginas)
        for (const Elemento &e : p.elementos)
            if (e.control->esTexto())
                t << e.control->caption;
    return t;
}

// A clinical document as a routine fills it: title, one field and a value.
bool llenarDocumento(Llenado &l, const QString &titulo)
{
    // Goes through the Llenado, which counts a failed step and lets the run go on.
    l.ponerCaption(1, "Documento", titulo);
    for (const char *nombre : {"Titulo0", "Linea0", "Texto0"})
        if (Control *c = l.control(3, nombre)) {
            // A slot is designed 661 twips wide, about 33 points, too narrow for a date on one
            // line, and it starts hidden. Both have to be changed for the text to come out.
            c->width = 3000;
            c->visible = true;
        }
    l.ponerCaption(3, "Titulo0", "Fecha");
    l.ponerCaption(3, "Texto0", "14/07/2024");
    // True lets the run continue to its output; llenadoQueDeclina covers false.
    return true;
}

// The job most tests start from: the clinical document, asking for the printer dialog when it goes
// to paper. objeto and rutina have no effect on the page; they are the names that appear in fields
// 3 and 4 of a log line.
Impresion documento(bool vistaPrevia)
{
    Impresion i;
    i.reporte = 31;
    i.vistaPrevia = vistaPrevia;
    i.dialogo = true;
    i.caption = "Clinara - Ecografía";
    i.objeto = "APLwDocumentosAdmin";
    i.rutina = "proDocumento_Imprimir";
    return i;
}

// Asks for the flag and for both recordsets, so an environment marked as unloaded with a recordset
// still open counts as loaded.
bool entornoDescargado()
{
    const APLrepEntornoDatos &e = APLrepEntornoDatos::instancia();
    return !e.cargado() && !e.abierto("Recordset") && !e.abierto("Paciente");
}

} // namespace

// init and cleanup run around every test, and around every row of those with a data table. The
// clinic itself is built once and shared, so a test that alters its database has to undo the
// change itself.
class TstMarcoImpresion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void vistaPreviaComponeYDescarga();
    void vistaModalEspera();
    void impresoEnPdf();
    void dialogoCancelado();
    void pasoFallidoSeInformaYSigue();
    void entornoFallidoSeInformaYSeDescarga();
    void tarjetaFiltradaSinInformar();
    void llenadoQueDeclina_data();
    void llenadoQueDeclina();
    void codigoSinDiseno();
    void entornoDeUnaCorrida();
    void impresoraQueFalla();
    void sinImpresoraLoDice_data();
    void sinImpresoraLoDice();
    void exportarPdfAgregaExtension_data();
    void exportarPdfAgregaExtension();

private:
    // Lines written to SE.log since the test began, split into their fields.
    QList<QStringList> registro() const;
    // Sends the next print job to `ruta` as a PDF, as a person choosing a
    // file in the printer dialog would.
    void imprimirA(const QString &ruta);

    // Made in initTestCase, where a clinic that could not be set up can fail the run with a proper
    // check.
    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Size of the log in bytes when the current test began; registro reads from there.
    qint64 m_tamRegistro = 0;
};

// Two patients are needed so that the filtered card has one to leave out. The user's name set here
// is the one expected in field 5 of the log, and the connection points the session at the test
// database.
void TstMarcoImpresion::initTestCase()
{
    m_clinica = std::make_unique<ClinicaPrueba>();
    QVERIFY(m_clinica->valida());
    QVERIFY(m_clinica->agregarPaciente("HC-0042", "María José Pérez Núñez", "1020304050"));
    QVERIFY(m_clinica->agregarPaciente("HC-0043", "Pedro Gómez", "99887766"));
    data::sesion().ZUVGLvUsuarioNombre = "Ana";
    data::sesion().ZUVGLvConexionDatos = m_clinica->cadenaDatos();
}

void TstMarcoImpresion::init()
{
    // If the log does not exist yet its size is 0, and everything written later belongs to the
    // test.
    m_tamRegistro = QFileInfo(m_clinica->programa() + "SE.log").size();
}

// Runs after a failed test as well, so one failure does not spread. It closes the preview and
// unloads the environment. The handler is removed because some tests give it references to their
// own local variables, which are gone by now. The recorded messages are not cleared here.
void TstMarcoImpresion::cleanup()
{
    proReporteCerrar();
    APLrepEntornoDatos::instancia().descargar();
    m_clinica->plataforma()->dialogos.clear();
    m_clinica->plataforma()->alEjecutar = nullptr;
}

QList<QStringList> TstMarcoImpresion::registro() const
{
    return lineasRegistro(m_clinica->programa() + "SE.log", m_tamRegistro);
}

// Replaces any handler set earlier and stays in place until another is set or cleanup removes it,
// so each job with a file of its own needs a new call.
void TstMarcoImpresion::imprimirA(const QString &ruta)
{
    m_clinica->plataforma()->alEjecutar = imprimirEnPdf(ruta);
}

// A preview that is not modal returns with its window open. The test then looks at the window, at
// the layout behind it and at the environment, and repeats with a second preview.
void TstMarcoImpresion::vistaPreviaComponeYDescarga()
{
    ResultadoMarco r = imprimirInforme(
        documento(true), [](Llenado &l) { return llenarDocumento(l, "ECOGRAFÍA ABDOMINAL"); });
    QCOMPARE(r.desenlace, Desenlace::Vista);
    QCOMPARE(r.fallos, 0);
    APLwSysRep *w = APLwSysRep::abierta();
    QVERIFY(w);
    QCOMPARE(w->ZUVLCvFormReport(), 31);
    QVERIFY(!w->ZUVLCvFormModal());
    QCOMPARE(w->windowTitle(), QString("Clinara - Ecografía"));
    const QStringList textos = textosDe(w->vista()->paginacion());
    for (const char *t : {"ECOGRAFÍA ABDOMINAL", "Fecha", "14/07/2024", "Pagina No. %p de %P"})
        QVERIFY2(textos.contains(QString::fromUtf8(t)), t);
    QVERIFY(!textos.contains("Titulo1")); // unused slots stay hidden
    // Bound to the one row of OpcionesKX, and the environment is gone.
    QVERIFY(instancia(31)->enlazado());
    // The row is still there although the environment has been unloaded: the open preview does not
    // depend on it any more.
    QCOMPARE(instancia(31)->filas().size(), 1);
    QVERIFY(entornoDescargado());

    // The next preview replaces this one and starts from the design.
    QPointer<APLwSysRep> primera(w);
    // This filling leaves the title alone. The empty "Documento" checked below shows that nothing
    // of the first preview was carried over.
    r = imprimirInforme(documento(true), [](Llenado &l) {
        l.ponerCaption(3, "Titulo1", "Otro");
        return true;
    });
    QCOMPARE(r.desenlace, Desenlace::Vista);
    // The guarded pointer becomes null only when the window is destroyed, so this rules out an old
    // window that is merely hidden.
    QVERIFY(primera.isNull());
    QVERIFY(APLwSysRep::abierta());
    QCOMPARE(instancia(31)->control(1, "Documento")->caption, QString());
    QCOMPARE(instancia(31)->control(3, "Titulo1")->caption, QString("Otro"));
}

// With a modal preview imprimirInforme does not return until the window closes, so whatever has to
// be seen of the open window is noted from inside the handler.
void TstMarcoImpresion::vistaModalEspera()
{
    QWidget ventana;
    ventana.setObjectName("APLwDocumentosImprimirTodos");
    Impresion i = documento(true);
    i.modal = true;
    i.formulario = &ventana;
    QStringList textos;
    bool modal = false;
    bool entornoCargadoDurante = false;
    m_clinica->plataforma()->alEjecutar = [&](QDialog &d) {
        // The handler is called for any dialog, so the cast picks out the preview.
        if (auto *w = qobject_cast<APLwSysRep *>(&d)) {
            modal = w->ZUVLCvFormModal();
            textos = textosDe(w->vista()->paginacion());
            entornoCargadoDurante = APLrepEntornoDatos::instancia().cargado();
        }
        // Answers as a user closing the window would, which lets imprimirInforme go on and clean
        // up.
        return int(QDialog::Rejected);
    };
    const ResultadoMarco r =
        imprimirInforme(i, [](Llenado &l) { return llenarDocumento(l, "HISTORIA CLÍNICA"); });
    QCOMPARE(r.desenlace, Desenlace::Vista);
    QCOMPARE(m_clinica->plataforma()->dialogos, QStringList{"APLwSysRep"});
    QVERIFY(modal);
    QVERIFY(textos.contains(QStringLiteral("HISTORIA CLÍNICA")));
    // The caller waited: the host is closed, its layout released, the environment unloaded.
    QVERIFY(entornoCargadoDurante);
    QVERIFY(!APLwSysRep::abierta());
    QVERIFY(!instanciaCargada(31));
    QVERIFY(entornoDescargado());
}

// A print must not touch a preview of the same layout that is already open. Different titles, "EN
// PANTALLA" and "EN PAPEL", show which filling ended up where.
void TstMarcoImpresion::impresoEnPdf()
{
    // A preview left open beside the print keeps what it shows.
    imprimirInforme(documento(true), [](Llenado &l) { return llenarDocumento(l, "EN PANTALLA"); });
    QPointer<APLwSysRep> abierta = APLwSysRep::abierta();
    QVERIFY(abierta);

    QTemporaryDir dir;
    const QString ruta = dir.filePath("documento.pdf");
    imprimirA(ruta);
    const ResultadoMarco r = imprimirInforme(
        documento(false), [](Llenado &l) { return llenarDocumento(l, "EN PAPEL"); });
    QCOMPARE(r.desenlace, Desenlace::Impreso);
    QCOMPARE(r.fallos, 0);
    // Only the printer dialog is listed; the preview opened before is not modal and leaves no
    // entry.
    QCOMPARE(m_clinica->plataforma()->dialogos, QStringList{"DialogoImpresora"});
    const QString texto = textoPdf(ruta);
    for (const char *t : {"EN PAPEL", "Fecha", "14/07/2024", "Pagina No. 1 de 1", "(1 pags)"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
    QVERIFY(!texto.contains("EN PANTALLA"));
    // Unfilled slots still have the caption "Titulo", so finding the word would mean that hidden
    // slots were printed.
    QVERIFY(!texto.contains("Titulo"));
    QVERIFY(entornoDescargado());

    QVERIFY(abierta);
    QCOMPARE(APLwSysRep::abierta(), abierta.data());
    // instancia(31) is still the preview's layout with its own title, so the print worked on a
    // separate one.
    QCOMPARE(instancia(31)->control(1, "Documento")->caption, QString("EN PANTALLA"));
}

// No handler is set, and the printer dialog then counts as cancelled. Cancelling is a choice and
// not a failure: nothing is counted, logged or shown.
void TstMarcoImpresion::dialogoCancelado()
{
    bool llenado = false;
    const ResultadoMarco r = imprimirInforme(documento(false), [&](Llenado &l) {
        llenado = true;
        return llenarDocumento(l, "CANCELADO");
    });
    // The layout is filled even though the user cancels later, so a filling function must not
    // assume that paper will follow.
    QVERIFY(llenado);
    QCOMPARE(r.desenlace, Desenlace::Cancelado);
    QCOMPARE(r.fallos, 0);
    QCOMPARE(m_clinica->plataforma()->dialogos, QStringList{"DialogoImpresora"});
    QVERIFY(registro().isEmpty());
    QVERIFY(m_clinica->erroresMostrados().isEmpty());
    QVERIFY(entornoDescargado());
}

// A failed step is counted, logged and shown, and the following steps still run. Two failures are
// provoked, a picture file that does not exist and a control that the layout lacks, and the
// document still prints.
void TstMarcoImpresion::pasoFallidoSeInformaYSigue()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("documento.pdf");
    const QString logo = dir.filePath("no-existe.png");
    imprimirA(ruta);
    const ResultadoMarco r = imprimirInforme(documento(false), [&](Llenado &l) {
        // First failure: the path does not exist. It is expected again in field 6 of the first log
        // line.
        l.ponerImagen(1, "EncabezadoImagen", logo);
        // The layout has five picture slots: a sixth is no control.
        if (l.control(3, "Imagen6"))
            return false;
        // Reached only because the lookup above gave null, which is itself the second failure.
        return llenarDocumento(l, "DESPUÉS DEL FALLO");
    });
    QCOMPARE(r.desenlace, Desenlace::Impreso);
    QCOMPARE(r.fallos, 2);
    QVERIFY(textoPdf(ruta).contains(QStringLiteral("DESPUÉS DEL FALLO")));

    const QList<QStringList> lineas = registro();
    // One line per failure, in the order in which they happened, so the index tells them apart
    // below.
    QCOMPARE(lineas.size(), 2);
    for (const QStringList &campos : lineas) {
        QCOMPARE(campos.size(), 10);
        QCOMPARE(campos.at(3), QString("APLwDocumentosAdmin"));
        QCOMPARE(campos.at(4), QString("proDocumento_Imprimir"));
        QCOMPARE(campos.at(5), QString("Ana"));
    }
    QCOMPARE(lineas.at(0).at(7), QString("53"));
    QCOMPARE(lineas.at(0).at(6), logo);
    QCOMPARE(lineas.at(1).at(7), QString("9"));
    QVERIFY(lineas.at(1).at(6).contains("Imagen6"));
    // Each one was shown in the error window as it happened.
    QCOMPARE(m_clinica->plataforma()->dialogos,
             QStringList({"ZUVwSysME", "ZUVwSysME", "DialogoImpresora"}));
    QVERIFY(entornoDescargado());
}

// Makes the environment fail to load by taking away a table it reads, and checks that the preview
// opens all the same.
void TstMarcoImpresion::entornoFallidoSeInformaYSeDescarga()
{
    const QString datos = m_clinica->cadenaDatos();
    QVERIFY(data::Bd::ejecutar(datos, "ALTER TABLE OpcionesKX RENAME TO OpcionesKX_fuera").ok);
    const ResultadoMarco r = imprimirInforme(
        documento(true), [](Llenado &l) { return llenarDocumento(l, "SIN DATOS"); });
    // The table gets its name back before any result is checked. A failed check leaves the
    // function at once, and the later tests would then find the table missing.
    QVERIFY(data::Bd::ejecutar(datos, "ALTER TABLE OpcionesKX_fuera RENAME TO OpcionesKX").ok);

    // The failure is reported, the later steps still ran, and the
    // environment is unloaded.
    QCOMPARE(r.fallos, 1);
    QCOMPARE(r.desenlace, Desenlace::Vista);
    const QList<QStringList> lineas = registro();
    QCOMPARE(lineas.size(), 1);
    QCOMPARE(lineas.at(0).at(3), QString("APLwDocumentosAdmin"));
    QCOMPARE(lineas.at(0).at(4), QString("proDocumento_Imprimir"));
    // For a failed query, field 6 of the log holds the statement.
    QCOMPARE(lineas.at(0).at(6), QString("SELECT Actualizar FROM OpcionesKX"));
    QVERIFY(entornoDescargado());
    // Unbound, the detail prints once.
    QVERIFY(!instancia(31)->enlazado());
    QVERIFY(textosDe(APLwSysRep::abierta()->vista()->paginacion()).contains("SIN DATOS"));
}

// Prints the card of one patient out of two and turns off the reporting of failures: the missing
// photo is still counted in fallos, but nothing reaches the log.
void TstMarcoImpresion::tarjetaFiltradaSinInformar()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("tarjeta.pdf");
    imprimirA(ruta);
    Impresion i;
    i.reporte = 30;
    i.dialogo = true;
    i.caption = "Clinara - María José Pérez Núñez";
    // The command names the recordset of the card, and column and value narrow it to one row.
    // Without the filter the other patient could appear too, which the check for "Pedro" would
    // catch.
    i.comando = "Paciente";
    i.filtroColumna = "NoHistoria";
    i.filtroValor = "HC-0042";
    i.objeto = "APLmAPP_proPAC";
    i.rutina = "proPAC_FormDatos_Imprimir";
    i.informarFallos = false;
    const ResultadoMarco r = imprimirInforme(i, [&](Llenado &l) {
        // The file does not exist, and this is the single failure expected. The age beside it
        // still prints, as a failed step does not stop the filling.
        l.ponerImagen(3, "EtiquetaImagen", dir.filePath("sin-foto.png"));
        l.ponerCaption(3, "EtiquetaEdad", "43 Años");
        return true;
    });
    QCOMPARE(r.desenlace, Desenlace::Impreso);
    QCOMPARE(r.fallos, 1);
    QVERIFY(registro().isEmpty());
    const QString texto = textoPdf(ruta);
    for (const char *t : {"María José Pérez Núñez", "HC-0042", "1020304050", "43 Años"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
    QVERIFY(!texto.contains("Pedro"));
    QVERIFY(entornoDescargado());
}

void TstMarcoImpresion::llenadoQueDeclina_data()
{
    QTest::addColumn<bool>("vistaPrevia");
    // Both ways out are tried, since declining has to prevent the window in one and the printer
    // dialog in the other.
    QTest::newRow("vista previa") << true;
    QTest::newRow("impresión") << false;
}

void TstMarcoImpresion::llenadoQueDeclina()
{
    QFETCH(bool, vistaPrevia);
    bool cargadoAlLlenar = false;
    const ResultadoMarco r = imprimirInforme(documento(vistaPrevia), [&](Llenado &) {
        // Noted during the filling, because the environment is unloaded again by the time
        // imprimirInforme returns.
        cargadoAlLlenar = APLrepEntornoDatos::instancia().abierto("Recordset");
        return false;
    });
    QVERIFY(cargadoAlLlenar);
    // Declining is an outcome of its own, different from a cancelled dialog and from a failed
    // print.
    QCOMPARE(r.desenlace, Desenlace::SinSalida);
    QVERIFY(!APLwSysRep::abierta());
    QVERIFY(m_clinica->plataforma()->dialogos.isEmpty());
    QVERIFY(entornoDescargado());
}

// With no layout for the code there is nothing to fill, so the function is not called. The run
// ends without output, with one failure counted and logged under the caller's routine.
void TstMarcoImpresion::codigoSinDiseno()
{
    bool llenado = false;
    Impresion i = documento(true);
    i.reporte = 35;
    // The assignment also gives the return value, so if it were called the function would accept
    // and the run would go on.
    const ResultadoMarco r = imprimirInforme(i, [&](Llenado &) { return llenado = true; });
    QVERIFY(!llenado);
    QCOMPARE(r.desenlace, Desenlace::SinSalida);
    QCOMPARE(r.fallos, 1);
    QCOMPARE(registro().size(), 1);
    QCOMPARE(registro().at(0).at(4), QString("proDocumento_Imprimir"));
    QVERIFY(!APLwSysRep::abierta());
    QVERIFY(entornoDescargado());
}

void TstMarcoImpresion::entornoDeUnaCorrida()
{
    // A batch of documents loads the environment once for the whole run;
    // each print inside it leaves it loaded.
    APLrepEntornoDatos &e = APLrepEntornoDatos::instancia();
    // Loaded by the caller before the first print. imprimirInforme unloads the environment when it
    // loaded it itself, as the other tests check, but leaves one that was already there.
    e.cargar();
    QTemporaryDir dir;
    for (int n = 1; n <= 2; ++n) {
        // Set again in each round because every document goes to its own file.
        imprimirA(dir.filePath(QString("doc%1.pdf").arg(n)));
        const ResultadoMarco r = imprimirInforme(documento(false), [n](Llenado &l) {
            return llenarDocumento(l, QString("DOCUMENTO %1").arg(n));
        });
        QCOMPARE(r.desenlace, Desenlace::Impreso);
        QVERIFY(e.cargado());
        QVERIFY(e.abierto("Recordset"));
    }
    QVERIFY(textoPdf(dir.filePath("doc2.pdf")).contains("DOCUMENTO 2"));
    // Whoever loaded the environment for the run unloads it; the prints inside have not done so.
    e.descargar();
    QVERIFY(entornoDescargado());
}

// The dialog is accepted but the file cannot be created, since its folder does not exist. That is
// a failed print, told to the user in one message and written once to the log.
void TstMarcoImpresion::impresoraQueFalla()
{
    imprimirA("/sin-carpeta/ni-permiso/documento.pdf");
    const ResultadoMarco r =
        imprimirInforme(documento(false), [](Llenado &l) { return llenarDocumento(l, "NO SALE"); });
    QCOMPARE(r.desenlace, Desenlace::Fallido);
    QCOMPARE(r.fallos, 1);
    const QList<QStringList> lineas = registro();
    QCOMPARE(lineas.size(), 1);
    QCOMPARE(lineas.at(0).at(4), QString("proDocumento_Imprimir"));
    QCOMPARE(lineas.at(0).at(7), QString("482"));
    // The job went to a file that could not be made: the user is told why,
    // once, and the log keeps it.
    const QStringList dicho = m_clinica->plataforma()->textos();
    QCOMPARE(dicho.size(), 1);
    // The expected reason is taken from the system itself, so the test holds in whatever language
    // the machine reports its errors.
    const QString motivo = QString::fromLocal8Bit(std::strerror(ENOENT));
    QVERIFY2(dicho.at(0).contains(motivo), qPrintable(dicho.join('\n')));
    // The user hears of it through a plain message; the error window used for failed steps must
    // not open as well.
    QVERIFY(!m_clinica->plataforma()->dialogos.contains("ZUVwSysME"));
    QVERIFY(lineas.at(0).join(' ').contains(motivo));
    QVERIFY(entornoDescargado());
}

void TstMarcoImpresion::sinImpresoraLoDice_data()
{
    QTest::addColumn<bool>("dialogo");
    // Without the dialog the job goes straight to the current printer, and with it the user would
    // choose one. Both have to end in the same message.
    QTest::newRow("impresora actual") << false;
    QTest::newRow("con el diálogo") << true;
}

// On a machine with no printer the user is told so, and where the document
// still goes (the preview's PDF export); no printer error is reported.
void TstMarcoImpresion::sinImpresoraLoDice()
{
    QFETCH(bool, dialogo);
    QTemporaryDir dir;
    // An empty list and no default printer. The object stays alive to the end of the test, because
    // the preview's print button further down needs the same situation.
    ImpresorasPrueba ninguna(dir.path(), {}, QString());
    // The dialog accepted as it opens: it offers no printer to choose.
    m_clinica->plataforma()->alEjecutar = [](QDialog &d) { return int(QDialog::Accepted); };
    // Cleared so that the count of one message below refers to this print alone.
    m_clinica->plataforma()->mensajes.clear();
    Impresion i = documento(false);
    i.dialogo = dialogo;
    const ResultadoMarco r =
        imprimirInforme(i, [](Llenado &l) { return llenarDocumento(l, "SIN IMPRESORA"); });
    QCOMPARE(r.desenlace, Desenlace::Fallido);
    // A machine without printers is a situation to explain and not an error to record, so the log
    // stays empty although the outcome is Fallido.
    QVERIFY(registro().isEmpty());
    QVERIFY(m_clinica->erroresMostrados().isEmpty());
    const QStringList textos = m_clinica->plataforma()->textos();
    QCOMPARE(textos.size(), 1);
    QVERIFY2(textos.first().contains("No hay ninguna impresora instalada") &&
                 textos.first().contains("\"Ver en pantalla\"") &&
                 textos.first().contains("\"Exportar PDF...\""),
             qPrintable(textos.first()));

    // The preview's own print button says the same.
    m_clinica->plataforma()->mensajes.clear();
    // The preview opens without any printer, which is what makes the advice in the message useful.
    QCOMPARE(imprimirInforme(documento(true),
                             [](Llenado &l) { return llenarDocumento(l, "SIN IMPRESORA"); })
                 .desenlace,
             Desenlace::Vista);
    QVERIFY(APLwSysRep::abierta());
    APLwSysRep::abierta()->vista()->findChild<QPushButton *>("Imprimir")->click();
    // Compared with the texts kept from the direct print, so the two ways of printing cannot drift
    // apart in wording.
    QCOMPARE(m_clinica->plataforma()->textos(), textos);
}

void TstMarcoImpresion::exportarPdfAgregaExtension_data()
{
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("archivo");
    // The extension is added unless the name already ends in it, in small letters or capitals.
    // Another extension is kept and not replaced: "informe.txt" becomes "informe.txt.pdf".
    QTest::newRow("sin extensión") << "informe"
                                   << "informe.pdf";
    QTest::newRow("con otra extensión") << "informe.txt"
                                        << "informe.txt.pdf";
    QTest::newRow("con la extensión") << "informe.pdf"
                                      << "informe.pdf";
    QTest::newRow("en mayúsculas") << "INFORME.PDF"
                                   << "INFORME.PDF";
}

void TstMarcoImpresion::exportarPdfAgregaExtension()
{
    QFETCH(QString, escrito);
    QFETCH(QString, archivo);
    QTemporaryDir dir;
    QCOMPARE(
        imprimirInforme(documento(true), [](Llenado &l) { return llenarDocumento(l, "EXPORTADO"); })
            .desenlace,
        Desenlace::Vista);
    // Queues the name the file dialog will answer with. It has to be there before the click, which
    // runs the whole export before returning.
    m_clinica->plataforma()->archivos.enqueue(dir.filePath(escrito));
    APLwSysRep::abierta()->vista()->findChild<QPushButton *>("ExportarPDF")->click();
    // Lists the whole folder and not just the expected file, so a second file under the name as
    // typed would also fail.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{archivo});
    QVERIFY(textoPdf(dir.filePath(archivo)).contains("EXPORTADO"));
}

QTEST_MAIN(TstMarcoImpresion)
#include "tst_marcoimpresion.moc"
