/*
 * Opens stored documents on the documents pane and checks the result through named controls, the
 * session, the shown errors and the error log. The test database and the reference folder are
 * built once and shared by the tests, while the session, the signature preferences and the main
 * window are renewed before each one. Entries are opened either through the viewer service
 * directly or by choosing a row in the patient's list. Tests that need further fields or
 * structures remove them again or put them under another history number, because the shared
 * patient's fields and number of entries are checked elsewhere.
 */
#include "app/Programa.h"
#include "core/PanelModulo.h"
#include "core/Servicios.h"
#include "data/Sesion.h"
#include "engine/APLwSysRep.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/Disposicion.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/PacienteActual.h"
#include "patients/VentanaFalsa.h"
#include "printing/DisenoDocumento.h"
#include "printing/PanelVisor.h"
#include "printing/SalidaPrueba.h"
#include "ui/Colores.h"
#include "ui/Twips.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>

#include <memory>

namespace
{

// The texts a label showed when it was painted, each once in a row.
class TextosPintados : public QObject
{
public:
    // Qt drops the filter when this object is destroyed, so a recorder local to a test stops
    // listening at the end of it. The label must stay alive until then, as its text is read at
    // paint time.
    explicit TextosPintados(QLabel *etiqueta) : m_etiqueta(etiqueta)
    {
        etiqueta->installEventFilter(this);
    }
    // The filter runs before the label handles the event, so the text read is the one about to be
    // drawn. A repaint with the same text adds nothing, but a text that returns after another is
    // kept again: A, A, B, A is stored as A, B, A.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && (textos.isEmpty() || textos.last() != m_etiqueta->text()))
            textos << m_etiqueta->text();
        // False passes the event on; true would stop the label from drawing itself.
        return false;
    }
    QStringList textos;

private:
    QLabel *m_etiqueta;
};

} // namespace

// The documents pane showing a stored document, on the program's own wiring
// and the real main window.
class TstVisorDocumento : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Built by init() and destroyed by cleanup(), so control pointers taken from it hold within
    // one test.
    std::unique_ptr<mainwindow::APLwAPP> m_ventana;
    QTemporaryDir m_datos;
    // The order number of the last field added to EVOLUCION. It is raised before use, so the first
    // field gets 1.
    int m_orden = 0;

    // Adds one field to the structure of EVOLUCION, with side margin 1 and width 8; the top and
    // the height are given in centimetres. The counter moves even when the insert fails, so
    // callers must check the result.
    bool campo(const QString &nombre, const QString &objeto, double superior,
               const QString &formato = QString(), double alto = 1)
    {
        ++m_orden;
        return m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {"EVOLUCION", m_orden, nombre, "Título " + nombre, objeto, "1",
             QString::number(superior), "8", QString::number(alto), formato, "ZUV5¶¶", "0", true});
    }

    // Stores an entry of patient 1234 in up to three tables, stopping at the first insert that
    // fails. With conDatos false the entry is still listed but has no row in EVOLUCION, which is
    // the case sinFilaDeDatosTrasUnoCompleto() opens.
    bool entrada(int no, const QString &autor, bool conDatos = true)
    {
        bool ok = m_clinica->ejecutar(
            "INSERT INTO Documentos (NoHistoria, NoDocumento, Clasificacion, Fecha, Hora, "
            "RegistroUsuario) VALUES (?, ?, ?, ?, ?, ?)",
            {"1234", no, "Normal", QDate(2024, 3, 5), "09:30:00", autor});
        ok = ok &&
             m_clinica->ejecutar("INSERT INTO DocumentosC (NoHistoria, NoDocumento, Documento) "
                                 "VALUES (?, ?, ?)",
                                 {"1234", no, "EVOLUCION"});
        // The column "nuevo" is left out on purpose and stays null, so the pane can be seen to
        // tell "not answered" from the false stored in "otro".
        if (ok && conDatos)
            ok = m_clinica->ejecutar(
                "INSERT INTO EVOLUCION (NoHistoria, NoDocumento, motivo, peso, "
                "control, otro, dia) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {"1234", no, "Dolor de cabeza", 1234, true, false, QDate(2024, 3, 5)});
        return ok;
    }

    // The date text passed here, 15 March, differs both from the stored date, 5 March, and from
    // the session's, 20 March. A box filled from the wrong one therefore shows up in the
    // comparison.
    void abrir(int no, const QString &autor, const QString &tabla = "EVOLUCION")
    {
        core::visorDocumentos().proModuloDOC_proDocABRIR("1234", tabla, no, "Evolución médica",
                                                         "15/03/2024", autor, true);
    }

    // Searches the main window alone. Controls of a pane built apart from it have to be found
    // through that pane, and a null result serves the tests as proof that a control was not
    // created.
    template <class T = QWidget> T *c(const QString &nombre) const
    {
        return control<T>(*m_ventana, nombre);
    }

    // The "<ninguna>" mark keeps a box that does not exist apart from one that is empty; both
    // would otherwise pass a comparison with QString().
    QString valor(int k) const
    {
        auto *caja = c<QPlainTextEdit>(QString("ModuloDOC_DocTXT(%1)").arg(k));
        return caja ? caja->toPlainText() : QString("<ninguna>");
    }

    QString registro() const { return m_clinica->programa() + "SE.log"; }

    // A new QFileInfo is made on each call, so no cached size is returned. A log that does not
    // exist yet counts as 0, which is a valid starting offset.
    qint64 tamanoRegistro() const { return QFileInfo(registro()).size(); }

    // The patient's list shows their entries; choosing entry 1 opens it on the pane.
    void mostrarEntradaUnoPorLaLista()
    {
        m_ventana->componentes()->paciente()->proAPP_proPacienteABRIR("1234", "Paciente Ejemplo");
        m_ventana->BarraMenuVerLista1_Item_Click(2);
        auto *grid = c<QTableWidget>("ModuloDOCBarraL_LST");
        // Entries 1, 2 and 3, including the one without data. A failed check leaves this helper
        // but not the test that called it, which goes on running.
        QCOMPARE(grid->rowCount(), 3);
        // The row is searched by entry number, so the helper does not depend on how the list is
        // sorted; -1 stands for not found.
        int fila = -1;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 1)->text() == "1")
                fila = r;
        QVERIFY(fila >= 0);
        // Changing the selection from code is enough to open the entry; no mouse click is needed.
        grid->selectRow(fila);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(app::instalarPrograma().isEmpty());
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        // The folder must exist before the signature is saved further down, as QImage::save()
        // creates no folders.
        QVERIFY(QDir(m_datos.path()).mkpath("Referencias"));
        QVERIFY(m_clinica->agregarPaciente("1234", "Paciente Ejemplo", "900100"));
        QVERIFY(m_clinica->agregarUsuario("Dra Ruiz", "clave1"));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"EVOLUCION", "Evolución médica", true}));
        // This structure is registered but its table is never created, so a document of this kind
        // is known and yet its data cannot be read.
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"SINTABLA", "Sin tabla", true}));
        // "sep" and "foto" get a structure row below but no column here, and the entry still
        // opens. A text field without a column makes the load fail, as columnaAusente() checks.
        QVERIFY(m_clinica->ejecutar(
            "CREATE TABLE EVOLUCION (NoHistoria VARCHAR(15), NoDocumento INTEGER, "
            "motivo VARCHAR(50), peso DOUBLE PRECISION, control BOOLEAN, "
            "otro BOOLEAN, nuevo BOOLEAN, dia DATE)"));
        // The order of these calls numbers the fields 1 to 8, and the tests use those numbers in
        // control names: "motivo" is box 1, "dia" box 6, "foto" image 8. Box 0 holds the entry's
        // date and time. Putting a field in between would shift the later ones.
        QVERIFY(campo("motivo", "TXTCT", 1));
        QVERIFY(campo("peso", "NUMER", 3, "#,##0"));
        QVERIFY(campo("control", "OSINO", 5));
        QVERIFY(campo("otro", "OSINO", 7));
        QVERIFY(campo("nuevo", "OSINO", 9));
        QVERIFY(campo("dia", "FECHA", 11, "dd/MM/yyyy"));
        QVERIFY(campo("sep", "TTSEP", 13, QString(), 0.5));
        QVERIFY(campo("foto", "IMGEN", 14, QString(), 3));
        QVERIFY(entrada(1, "Dra Ruiz"));
        // A second document row for entry 1, so its counter must read 2. The patient has four such
        // rows once entries 2 and 3 are stored, so a count over the whole patient would be
        // noticed.
        QVERIFY(m_clinica->ejecutar("INSERT INTO DocumentosC (NoHistoria, NoDocumento, Documento) "
                                    "VALUES (?, ?, ?)",
                                    {"1234", 1, "EVOLUCION"}));
        QVERIFY(m_clinica->ejecutar("INSERT INTO DocumentosP (NoHistoria, NoDocumento, Nombre, "
                                    "Prescripcion) VALUES (?, ?, ?, ?)",
                                    {"1234", 1, "Receta", "Reposo"}));
        // No user called "Borrado" is added, so this entry's author has no signature data to be
        // found.
        QVERIFY(entrada(2, "Borrado"));
        QVERIFY(entrada(3, "Dra Ruiz", false));
        QImage firma(60, 30, QImage::Format_RGB32);
        firma.fill(Qt::blue);
        // The format has to be named because the ".res" ending tells Qt nothing. The file name
        // ends in the author's user name, which ties the image to "Dra Ruiz".
        QVERIFY(firma.save(m_datos.path() + "/Referencias/KXD_FirmaE_Dra Ruiz.res", "PNG"));
    }

    void init()
    {
        // Written before each test because preferenciaFalsaSoloLineas() sets the first preference
        // to "0" in the shared database.
        QVERIFY(m_clinica->ejecutar(
            "UPDATE Usuarios SET KXpreferenciaDCFirma = ?, KXpreferenciaDCFirmaL1 = ?, "
            "KXpreferenciaDCFirmaL2 = ? WHERE Nombre = ?",
            {"1", "Dra. Ruiz", "Medicina general", "Dra Ruiz"}));
        // The session is global and the tests change it, so it is reset and filled again before
        // the window is built.
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Dra Ruiz";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvSesionFecha = QDate(2024, 3, 20);
        s.ZUVGLvCarpetaReferencias = m_datos.path() + "/Referencias/";
        s.ZUVGLvPermisoPacientesAcceso = true;
        s.ZUVGLvPermisoDocumentosClinicosAcceso = true;
        s.ZUVGLvPermisoDocumentosClinicosImprimir = true;
        s.ZUVGLvPacienteNoHistoria = "1234";
        s.ZUVGLvPacienteNombre = "Paciente Ejemplo";
        // The list belongs to the shared clinic and outlives a test; emptying it lets the tests
        // compare exact numbers of shown errors.
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
        m_ventana = std::make_unique<mainwindow::APLwAPP>();
        QVERIFY(m_ventana->proIniciar_Interfaz());
        m_ventana->show();
        // Visibility checks and recorded paints need a window that is really on screen, so the
        // test waits for it.
        QVERIFY(QTest::qWaitForWindowExposed(m_ventana.get()));
    }

    void cleanup()
    {
        // Some tests leave a report open. It is closed before the window goes, and this also
        // happens after a test that failed halfway.
        engine::proReporteCerrar();
        m_ventana.reset();
    }

    void abrirLlenaElPanel()
    {
        // Installed before the entry is opened, or the first texts would be painted unrecorded.
        TextosPintados estados(c<QLabel>("ModuloDOC_LBLEstado"));
        abrir(1, "Dra Ruiz");
        // Each step's text is painted before the step runs; the last one
        // waits for the usual paint.
        QCOMPARE(estados.textos, (QStringList{"...", "CARGANDO CONTENIDO...",
                                              "CARGANDO ESTRUCTURA...", "CARGANDO DOCUMENTO..."}));
        QCOMPARE(c<QLabel>("ModuloDOC_LBLEstado")->text(), QString("SELECCIONE UN DOCUMENTO"));
        QCOMPARE(data::sesion().ZUVGLvModuloVisible, 2);
        QCOMPARE(c<QLabel>("ModuloDOC_LBLTitulo")->text(), QString("EVOLUCIÓN MÉDICA"));
        // Entry 1 has two document rows, one prescription and no image stored by initTestCase().
        QCOMPARE(c<QLabel>("ModuloDOC_ContenidoDocsLBL")->text(), QString("2"));
        QCOMPARE(c<QLabel>("ModuloDOC_ContenidoPresLBL")->text(), QString("1"));
        QCOMPARE(c<QLabel>("ModuloDOC_ContenidoImgsLBL")->text(), QString("0"));
        QVERIFY(c("ModuloDOC_FRM")->isVisible());
        QVERIFY(c("ModuloDOC_DocPAG")->isVisible());
        QVERIFY(c("ModuloDOC_BRRBTN(2)")->isEnabled());
        QVERIFY(c("ModuloDOC_BRRBTN(3)")->isEnabled());

        // Taken from the stored date and hour, not from the 15/03/2024 passed when opening.
        QCOMPARE(valor(0), QString("Martes 05/MAR/2024, 9:30:00 AM"));
        QCOMPARE(valor(1), QString("Dolor de cabeza"));
        // The stored 1234 with format "#,##0" gets a dot as its thousands separator.
        QCOMPARE(valor(2), QString("1.234"));
        auto *peso = c<QPlainTextEdit>("ModuloDOC_DocTXT(2)");
        QCOMPARE(peso->document()->defaultTextOption().alignment(), Qt::AlignRight);
        QCOMPARE(valor(3), QString("Sí"));
        QCOMPARE(valor(4), QString("No"));
        QCOMPARE(valor(5), QString()); // a field added after the entry: nobody said "No"
        QCOMPARE(valor(6), QString("05/03/2024"));
        QCOMPARE(c<QLabel>("ModuloDOC_DocTTL(6)")->property("Tag").toString(),
                 QString("dia¶FECHA"));
        // Field 7 is the separator: it uses up a number but gets no value box, so the image that
        // follows is number 8.
        QVERIFY(!c("ModuloDOC_DocTXT(7)"));
        auto *foto = c<QLabel>("ModuloDOC_DocIMG(8)");
        QVERIFY(foto && foto->isVisible());
        // With no image stored, the field keeps its visible place on the page but holds no
        // picture.
        QVERIFY(foto->pixmap().isNull());

        QCOMPARE(c<QLabel>("ModuloDOC_DocPAGFirmaL1")->text(), QString("Dra. Ruiz"));
        QCOMPARE(c<QLabel>("ModuloDOC_DocPAGFirmaL2")->text(), QString("Medicina general"));
        QVERIFY(!c<QLabel>("ModuloDOC_DocPAGFirmaIMG")->pixmap().isNull());
        const data::Sesion &s = data::sesion();
        QCOMPARE(s.ZUVGLvDocMostradoNo, 1);
        QCOMPARE(s.ZUVGLvDocMostradoTabla, QString("EVOLUCION"));
        QVERIFY(s.ZUVGLvDocMostradoFirmaImagen.endsWith("KXD_FirmaE_Dra Ruiz.res"));
        QCOMPARE(s.ZUVGLvDocMostradoFirmaLinea1, QString("Dra. Ruiz"));
        // The signature block lies below the lowest field.
        QWidget *firma = c("ModuloDOC_DocPAGFirmaFRM");
        // geometry() is relative to the parent widget, so this comparison has a meaning only while
        // the block and the field share the same parent.
        QVERIFY(firma->geometry().top() > foto->geometry().bottom());
        QVERIFY(c("ModuloDOC_DocPAG")->height() > firma->geometry().bottom());
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    void sinPermisosLosBotonesQuedanApagados()
    {
        // Changed after the window was built, so the test also shows that the permission is read
        // when a document is opened. Button 2 must not depend on it.
        data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir = false;
        abrir(1, "Dra Ruiz");
        QVERIFY(c("ModuloDOC_BRRBTN(2)")->isEnabled());
        QVERIFY(!c("ModuloDOC_BRRBTN(3)")->isEnabled());
    }

    // How a button shows on screen: the darkest colour it draws (its caption,
    // as drawn) and whether any of it is coloured rather than grey.
    static std::pair<QColor, bool> tinta(QWidget *boton)
    {
        // The widget is drawn as it looks in its present state, enabled or disabled. Converting to
        // RGB32 drops transparency, so the pixels can be compared as plain colours.
        const QImage imagen = boton->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QColor oscuro = Qt::white;
        bool color = false;
        for (int y = 0; y < imagen.height(); ++y) {
            for (int x = 0; x < imagen.width(); ++x) {
                const QColor c(imagen.pixel(x, y));
                // Starting from white, a pixel replaces the colour kept so far only if it is
                // strictly darker, so an entirely white button gives white.
                if (c.lightness() < oscuro.lightness())
                    oscuro = c;
                // Saturation runs from 0 to 255. The margin of 40 lets faint tints pass as grey:
                // (200, 180, 180) has about 25, while a pure green has 255.
                color = color || c.hsvSaturation() > 40;
            }
        }
        return {oscuro, color};
    }

    // "Imprimir" on the documents toolbar shows disabled as "Abrir" beside it
    // does: its caption grey, as light as "Abrir"'s, not in its own green;
    // enabled, it shows its green again.
    void imprimirApagadoSeVeApagado()
    {
        // The patient is open but no entry has been chosen, which is the state in which both
        // buttons are disabled.
        m_ventana->componentes()->paciente()->proAPP_proPacienteABRIR("1234", "Paciente Ejemplo");
        m_ventana->BarraMenuVerLista1_Item_Click(2);
        auto *abrirBoton = c<QPushButton>("ModuloDOC_BRRBTN(2)");
        auto *imprimir = c<QPushButton>("ModuloDOC_BRRBTN(3)");
        QVERIFY(imprimir->isVisible());
        QVERIFY(!abrirBoton->isEnabled());
        QVERIFY(!imprimir->isEnabled());
        const auto [abrirTexto, abrirColor] = tinta(abrirBoton);
        const auto [apagadoTexto, apagadoColor] = tinta(imprimir);
        QVERIFY(!abrirColor);
        QVERIFY(!apagadoColor);
        // Lightness also runs from 0 to 255; a difference of up to 12 allows for two captions with
        // different letters being drawn slightly differently.
        QVERIFY2(qAbs(apagadoTexto.lightness() - abrirTexto.lightness()) <= 12,
                 qPrintable(apagadoTexto.name() + " / " + abrirTexto.name()));

        mostrarEntradaUnoPorLaLista();
        QVERIFY(imprimir->isEnabled());
        QVERIFY(tinta(imprimir).second);
    }

    void elPanelEsDelVisor()
    {
        // The window's documents module is the pane the viewer built for it.
        auto *panelVentana = qobject_cast<printing::PanelVisor *>(c("ModuloDOC"));
        QVERIFY(panelVentana);
        QCOMPARE(panelVentana->parentWidget(), m_ventana.get());

        // On a pane of its own the viewer fills its own controls and tells the
        // window only what the window does: the toolbar's buttons for the chosen
        // document, the documents module, the page's bar for the laid-out page.
        VentanaFalsa ventana;
        // Replaces the window that the viewer talks to until the end of the scope. Locals are
        // destroyed in reverse order, so the fake declared before it outlives both this
        // substitution and the pane whose notices write into it.
        core::Sustitucion<core::VentanaAPP> enLugarDeLaVentana(&ventana);
        // Created without a parent, so the unique_ptr is its sole owner. From here on abrir()
        // fills this pane and not the window's.
        std::unique_ptr<core::PanelDocumentos> panel(core::visorDocumentos().nuevoPanel(nullptr));
        // Its notices, connected as the window connects them where it places the pane.
        QObject::connect(panel.get(), &core::PanelDocumentos::documentoElegido,
                         [&ventana] { ventana.llamadas << "DOCUMENTO ELEGIDO"; });
        QObject::connect(panel.get(), &core::PanelDocumentos::paginaLista,
                         [&ventana] { ventana.llamadas << "PAGINA LISTA"; });
        abrir(1, "Dra Ruiz");
        // The order matters as well as the content: the choice is announced first, then the module
        // is shown, and the page is reported once it is laid out.
        QCOMPARE(ventana.llamadas, (QStringList{"DOCUMENTO ELEGIDO", "VER 2", "PAGINA LISTA"}));
        const auto texto = [&panel](const char *nombre) {
            return panel->findChild<QLabel *>(nombre)->text();
        };
        QCOMPARE(texto("ModuloDOC_LBLTitulo"), QString("EVOLUCIÓN MÉDICA"));
        QCOMPARE(texto("ModuloDOC_LBLEstado"), QString("SELECCIONE UN DOCUMENTO"));
        QCOMPARE(texto("ModuloDOC_ContenidoDocsLBL"), QString("2"));
        QCOMPARE(texto("ModuloDOC_ContenidoPresLBL"), QString("1"));
        // isHidden() asks whether the frame itself was hidden. isVisible() would be false here in
        // either case, because the test never shows this parentless pane.
        QVERIFY(!panel->findChild<QWidget *>("ModuloDOC_FRM")->isHidden());
        auto *caja = panel->findChild<QPlainTextEdit *>("ModuloDOC_DocTXT(1)");
        QVERIFY(caja);
        QCOMPARE(caja->toPlainText(), QString("Dolor de cabeza"));
        // The window's own pane was left as it was.
        QCOMPARE(c<QLabel>("ModuloDOC_LBLTitulo")->text(), QString("DOCUMENTOS"));
        QVERIFY(!c("ModuloDOC_DocTXT(1)"));

        // A document whose data cannot be read is chosen but never laid out;
        // the error's report closes the window's open drop-down.
        ventana.llamadas.clear();
        abrir(1, "Dra Ruiz", "SINTABLA");
        QCOMPARE(ventana.llamadas, (QStringList{"DOCUMENTO ELEGIDO", "VER 2", "CERRAR"}));
        QCOMPARE(texto("ModuloDOC_LBLEstado"),
                 QString("¡UPSS! NO SE PUEDE CARGAR LOS DATOS DEL DOCUMENTO"));
        QVERIFY(panel->findChild<QWidget *>("ModuloDOC_FRM")->isHidden());
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
    }

    // Three ways to fail that must end alike: a structure without a table, a name for which no
    // structure was registered here, and a name containing a semicolon.
    void datosQueNoSePuedenLeer_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::newRow("tabla ausente") << "SINTABLA";
        QTest::newRow("no es estructura") << "Pacientes";
        QTest::newRow("nombre con orden") << "x;DROP";
    }

    void datosQueNoSePuedenLeer()
    {
        QFETCH(QString, tabla);
        // Marks the end of the log, so that only lines written from here on are counted and not
        // those of earlier tests.
        const qint64 desde = tamanoRegistro();
        abrir(1, "Dra Ruiz", tabla);
        QCOMPARE(c<QLabel>("ModuloDOC_LBLEstado")->text(),
                 QString("¡UPSS! NO SE PUEDE CARGAR LOS DATOS DEL DOCUMENTO"));
        QVERIFY(!c("ModuloDOC_FRM")->isVisible());
        const QList<QStringList> lineas = lineasRegistro(registro(), desde);
        QCOMPARE(lineas.size(), 1);
        // value() gives an empty string when the line has too few parts, so a short line fails the
        // comparison instead of ending the program.
        QCOMPARE(lineas.first().value(3), QString("APLmAPP_proAPP"));
        QCOMPARE(lineas.first().value(4), QString("proModuloDOC_proDocPUTdatosFN"));
        QVERIFY(lineas.first().value(6).contains('?'));
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        // The session names the requested table even though its data could not be loaded.
        QCOMPARE(data::sesion().ZUVGLvDocMostradoTabla, tabla);
    }

    void columnaAusente()
    {
        // Declares a text field for which EVOLUCION has no column.
        QVERIFY(campo("falta", "TXTCT", 20));
        const qint64 desde = tamanoRegistro();
        abrir(1, "Dra Ruiz");
        // Removed before the checks, since a failed check leaves the test at once and the extra
        // field would then break every later opening of EVOLUCION.
        QVERIFY(
            m_clinica->ejecutar("DELETE FROM EstructuraDocumentosD WHERE Campo = ?", {"falta"}));
        // Brings the counter back in step with the rows that remain, so a field added later
        // follows on without a gap.
        --m_orden;
        QCOMPARE(c<QLabel>("ModuloDOC_LBLEstado")->text(),
                 QString("¡UPSS! NO SE PUEDE CARGAR LOS DATOS DEL DOCUMENTO"));
        QCOMPARE(lineasRegistro(registro(), desde).size(), 1);
    }

    // The content of the entry must still load; just the signature stays empty, on the page and in
    // the session.
    void autorBorradoNoFirma()
    {
        abrir(2, "Borrado");
        QCOMPARE(valor(1), QString("Dolor de cabeza"));
        QVERIFY(c<QLabel>("ModuloDOC_DocPAGFirmaL1")->text().isEmpty());
        QVERIFY(c<QLabel>("ModuloDOC_DocPAGFirmaIMG")->pixmap().isNull());
        QVERIFY(data::sesion().ZUVGLvDocMostradoFirmaImagen.isEmpty());
    }

    // With the preference at "0" the text lines of the signature remain and its image is left out,
    // although the file exists.
    void preferenciaFalsaSoloLineas()
    {
        QVERIFY(m_clinica->ejecutar("UPDATE Usuarios SET KXpreferenciaDCFirma = ? WHERE Nombre = ?",
                                    {"0", "Dra Ruiz"}));
        abrir(1, "Dra Ruiz");
        QCOMPARE(c<QLabel>("ModuloDOC_DocPAGFirmaL1")->text(), QString("Dra. Ruiz"));
        QVERIFY(c<QLabel>("ModuloDOC_DocPAGFirmaIMG")->pixmap().isNull());
    }

    // Opening a full entry first gives the pane something to clear. Entry 3 has a date, an hour
    // and a known author, but without a data row its date box and its signature must be blank too,
    // with nothing left over from entry 1.
    void sinFilaDeDatosTrasUnoCompleto()
    {
        abrir(1, "Dra Ruiz");
        QVERIFY(!valor(0).isEmpty());
        abrir(3, "Dra Ruiz");
        QCOMPARE(c<QLabel>("ModuloDOC_LBLEstado")->text(), QString("SELECCIONE UN DOCUMENTO"));
        QCOMPARE(valor(0), QString());
        QCOMPARE(valor(1), QString());
        QVERIFY(c<QLabel>("ModuloDOC_DocPAGFirmaL1")->text().isEmpty());
        QVERIFY(data::sesion().ZUVGLvDocMostradoFirmaLinea1.isEmpty());
    }

    void elegirFilaLlenaElPanelYVerEnPantalla()
    {
        mostrarEntradaUnoPorLaLista();
        QCOMPARE(data::sesion().ZUVGLvDocMostradoNo, 1);
        QCOMPARE(valor(1), QString("Dolor de cabeza"));
        QVERIFY(c("ModuloDOC_FRM")->isVisible());

        // The print button opens drop-down 7, and option 1 of that menu opens the report window
        // checked below.
        QTest::mouseClick(c<QPushButton>("ModuloDOC_BRRBTN(3)"), Qt::LeftButton);
        QCOMPARE(m_ventana->ZUVLCvVisibleMenuLista(), 7);
        QTest::mouseClick(c<QPushButton>("FormMenuImprimirOPT(1)"), Qt::LeftButton);
        engine::APLwSysRep *host = engine::APLwSysRep::abierta();
        QVERIFY(host);
        QCOMPARE(host->ZUVLCvFormReport(), 31);
        // Patient, entry date and document title: the stored 5 March 2024 is written as 20240305.
        QCOMPARE(host->windowTitle(), QString("Paciente Ejemplo - 20240305 - Evolución médica"));
    }

    // The pane's print menu shows the hourglass for as long as it prints,
    // the printer dialog included, and gives the pointer back after.
    void menuImprimirConRelojDeArena()
    {
        mostrarEntradaUnoPorLaLista();
        QTest::mouseClick(c<QPushButton>("ModuloDOC_BRRBTN(3)"), Qt::LeftButton);
        QCOMPARE(m_ventana->ZUVLCvVisibleMenuLista(), 7);
        bool visto = false;
        Qt::CursorShape forma = Qt::ArrowCursor;
        // Called in place of running the dialog, which is the moment to look at the pointer.
        // Rejecting it keeps the test from blocking. With no override cursor set, "forma" stays an
        // arrow and the later comparison fails.
        m_clinica->plataforma()->alEjecutar = [&](QDialog &) {
            visto = true;
            if (const QCursor *cursor = QGuiApplication::overrideCursor())
                forma = cursor->shape();
            return int(QDialog::Rejected);
        };
        QTest::mouseClick(c<QPushButton>("FormMenuImprimirOPT(2)"), Qt::LeftButton);
        // The function holds references to locals of this test, so it must be taken out before
        // they go out of scope.
        m_clinica->plataforma()->alEjecutar = nullptr;
        QVERIFY(visto);
        QCOMPARE(forma, Qt::WaitCursor);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Fields as low as the date stamp (0.6 cm) show their values whole on
    // the pane, as on the entry page: a "0" is no "∩", a text keeps its
    // lower half; each box stays inside its field, under the field's line.
    void camposBajosMuestranSuValorEntero()
    {
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"BREVE", "Breve", true}));
        QVERIFY(m_clinica->ejecutar("CREATE TABLE BREVE (NoHistoria VARCHAR(15), NoDocumento "
                                    "INTEGER, nota VARCHAR(50), cifra DOUBLE PRECISION)"));
        // The two fields lie at 2 and 4 cm from the top, both 0.6 cm high. They are stored under
        // history 5678, so the list of patient 1234 keeps its three entries.
        const char *const campos[][2] = {{"nota", "TXTCT"}, {"cifra", "NUMER"}};
        for (int i = 0; i < 2; ++i)
            QVERIFY(m_clinica->ejecutar(
                "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
                "MLateral, MSuperior, TAncho, TAlto, Formato, Datos, Requerido, Activo) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {"BREVE", i + 1, campos[i][0], "Título", campos[i][1], "1",
                 QString::number(2 + 2 * i), "8", "0.6", "", "ZUV5¶¶", "0", true}));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Documentos (NoHistoria, NoDocumento, Clasificacion, Fecha, Hora, "
            "RegistroUsuario) VALUES (?, ?, ?, ?, ?, ?)",
            {"5678", 1, "Normal", QDate(2024, 3, 5), "09:30:00", "Dra Ruiz"}));
        QVERIFY(m_clinica->ejecutar("INSERT INTO BREVE (NoHistoria, NoDocumento, nota, cifra) "
                                    "VALUES (?, ?, ?, ?)",
                                    {"5678", 1, "Dolor lumbar de 3 dias", 0}));
        core::visorDocumentos().proModuloDOC_proDocABRIR("5678", "BREVE", 1, "Breve", "05/03/2024",
                                                         "Dra Ruiz", true);
        // Lets pending layout and paint events run before positions are measured.
        QTest::qWait(20);
        QCOMPARE(valor(1), QString("Dolor lumbar de 3 dias"));
        // A stored zero is a value and must be shown, not treated as an empty field.
        QCOMPARE(valor(2), QString("0"));
        const auto twipsDeCm = [](double cm) { return printing::twipsDeCentimetros(float(cm)); };
        for (int k = 1; k <= 2; ++k) {
            auto *caja = c<QPlainTextEdit>(QString("ModuloDOC_DocTXT(%1)").arg(k));
            QVERIFY(caja->isVisible());
            const double arriba = 2 + 2 * (k - 1);
            // The space for the box begins 330 twips below the field's top and is 15 twips lower
            // than the field. At about 567 twips to the centimetre, the second field starts at
            // 2268, so its box may begin at about 2598 and has about 325 in height.
            const QRect campo = ui::Twips::aPixeles(QRectF(
                twipsDeCm(1), twipsDeCm(arriba) + 315 + 15, twipsDeCm(8), twipsDeCm(0.6) - 15));
            // One pixel is allowed above and below for rounding from twips; at the sides the box
            // must fit exactly.
            QVERIFY2(campo.adjusted(0, -1, 0, 1).contains(caja->geometry()),
                     qPrintable(QString("%1: %2,%3 %4×%5")
                                    .arg(k)
                                    .arg(caja->x())
                                    .arg(caja->y())
                                    .arg(caja->width())
                                    .arg(caja->height())));
        }
        // The layout check covers the whole window and may report other things; only cut lines
        // matter to this test.
        QStringList cortes;
        for (const QString &f : revisarDisposicion(*m_ventana, QSize(1920, 1080)))
            if (f.contains("no muestra entera la línea"))
                cortes << f;
        QVERIFY2(cortes.isEmpty(), qPrintable(cortes.join('\n')));
    }

    // A long text whose lines fit in its field shows them all on the pane,
    // with no arrows and nothing to scroll, its box within the field.
    void lineasQueCabenSinDesplazar_data()
    {
        QTest::addColumn<double>("alto");
        QTest::addColumn<QString>("texto");
        QTest::newRow("una línea, 1 cm") << 1.0 << "Dolor lumbar";
        QTest::newRow("dos líneas, 1,2 cm") << 1.2 << "Dolor lumbar\nde 3 dias";
        QTest::newRow("dos líneas, 1,5 cm") << 1.5 << "Dolor lumbar\nde 3 dias";
        QTest::newRow("tres líneas, 2 cm") << 2.0 << "Dolor lumbar\nde 3 dias\nsin fiebre";
    }

    void lineasQueCabenSinDesplazar()
    {
        QFETCH(double, alto);
        QFETCH(QString, texto);
        // Each row starts from no "NOTA" structure and no entry of "5678".
        for (const char *sql :
             {"DELETE FROM EstructuraDocumentos WHERE Documento = 'NOTA'",
              "DELETE FROM EstructuraDocumentosD WHERE Documento = 'NOTA'",
              "DELETE FROM Documentos WHERE NoHistoria = '5678'", "DROP TABLE IF EXISTS NOTA"})
            QVERIFY(m_clinica->ejecutar(sql));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"NOTA", "Nota", true}));
        QVERIFY(m_clinica->ejecutar("CREATE TABLE NOTA (NoHistoria VARCHAR(15), NoDocumento "
                                    "INTEGER, nota VARCHAR(50))"));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {"NOTA", 1, "nota", "Nota", "TXTAM", "1", "2", "5", QString::number(alto), "", "ZUV5¶¶",
             "0", true}));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO Documentos (NoHistoria, NoDocumento, Clasificacion, Fecha, Hora, "
            "RegistroUsuario) VALUES (?, ?, ?, ?, ?, ?)",
            {"5678", 1, "Normal", QDate(2024, 3, 5), "09:30:00", "Dra Ruiz"}));
        QVERIFY(
            m_clinica->ejecutar("INSERT INTO NOTA (NoHistoria, NoDocumento, nota) VALUES (?, ?, ?)",
                                {"5678", 1, texto}));
        core::visorDocumentos().proModuloDOC_proDocABRIR("5678", "NOTA", 1, "Nota", "05/03/2024",
                                                         "Dra Ruiz", true);
        QTest::qWait(20);
        auto *caja = c<QPlainTextEdit>("ModuloDOC_DocTXT(1)");
        QVERIFY(caja && caja->isVisible());
        QCOMPARE(caja->toPlainText(), texto);
        // A maximum of 0 means there is no line to scroll to. Testing the bar's visibility alone
        // would not show that, as a bar can be switched off while text remains out of sight.
        QCOMPARE(caja->verticalScrollBar()->maximum(), 0);
        QVERIFY(!caja->verticalScrollBar()->isVisible());
        const QTextDocument *d = caja->document();
        // The top margin lies above the first block; the last one holds the bottom margin.
        double altoTexto = d->documentMargin();
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
            altoTexto += d->documentLayout()->blockBoundingRect(b).height();
        // A second measure, in pixels: the summed block heights must fit in the viewport, so a
        // last line cut at its lower edge fails even when the scroll range is 0.
        QVERIFY2(
            altoTexto <= caja->viewport()->height(),
            qPrintable(QString("%1 píxeles en %2").arg(altoTexto).arg(caja->viewport()->height())));
        const auto twipsDeCm = [](double cm) { return printing::twipsDeCentimetros(float(cm)); };
        // The field's lower edge in pixels: 2 cm, 315 twips and the height. For 1.2 cm that is
        // about 1134 + 315 + 680 = 2129 twips before conversion.
        const int fondo = ui::Twips::aPixeles(twipsDeCm(2) + 315 + twipsDeCm(alto));
        // bottom() is the last row inside the box, so a box ending exactly at the edge gives one
        // less than "fondo" and passes the strict comparison.
        QVERIFY2(caja->geometry().bottom() < fondo,
                 qPrintable(QString("la caja llega a %1, el campo a %2")
                                .arg(caja->geometry().bottom())
                                .arg(fondo)));
    }

    // A value box one line high shows no scroll arrows, even for a value
    // longer than its line.
    void cajaDeUnRenglonSinFlechas()
    {
        mostrarEntradaUnoPorLaLista();
        auto *fecha = c<QPlainTextEdit>("ModuloDOC_DocTXT(0)");
        QVERIFY(fecha);
        // 312 characters, far more than the stored date the box was laid out for.
        fecha->setPlainText(QString("Dolor de cabeza intenso y persistente. ").repeated(8));
        QTest::qWait(50);
        // Checked first because the bar of a hidden box is not visible either, and the next check
        // would then prove nothing.
        QVERIFY(fecha->isVisible());
        QVERIFY(!fecha->verticalScrollBar()->isVisible());
    }
};

// The generated main creates the QApplication that widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstVisorDocumento)
#include "tst_visordocumento.moc"
