/*
 * Drives the prescriptions window over a test clinic and checks what it prints. Each test stores a
 * prescription, opens the window through abrirCon() or the main window, and acts on its controls
 * or calls proFormDatos_Imprimir directly. Dialogs arrive at one replaceable handler, alEjecutar:
 * observarVista() installs one that records the composed report, imprimirA() one that answers the
 * printer dialog with a PDF, and some tests install their own. The clinic, its database and the
 * session are shared by the tests, so init() must clear them and put the fixture's handler back
 * before each one. cleanup() closes the report afterwards, also when a check has failed.
 */
#include "app/Programa.h"
#include "core/ZUVwIniciarSesion.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "documents/HojaPrescripcion.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "mainwindow/APLwAPP.h"
#include "prescriptions/APLwPrescripciones.h"
#include "printing/HojaPrescripcionImpresion.h"
#include "printing/InformeObservado.h"
#include "printing/LectorPdf.h"
#include "ui/BotonPlano.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using prescriptions::APLwPrescripciones;

// The prescriptions window's command bar, print pop-up and keys, and the
// print of the shown text on the user's sheet, read back from the composed
// layout and from the printed PDF.
class TstImpresionPrescripciones : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // The fixture's own handling of modal windows (it keeps the error reports).
    std::function<int(QDialog &)> m_ejecutar;
    // Receives the PDFs and the damaged signature file. Tests share the folder, so each output
    // needs a file name of its own, or the existence check in imprimirPdf() could be met by an
    // earlier print.
    QTemporaryDir m_dir;

    // Gives a reference, so handlers and queued answers set through it act on the fixture's own
    // platform object. It can be used only once initTestCase() has made the clinic.
    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // The window of "Ana" showing the text "Aspirina" (stored, then shown).
    std::unique_ptr<APLwPrescripciones>
    abrirCon(const QString &texto = "Tomar una tableta cada día")
    {
        // Stored under "Ana", the user init() signs in. A failed insert ends here with a null
        // pointer instead of a window.
        if (!m_clinica->ejecutar("INSERT INTO PrescripcionesMedicas (Nombre, Prescripcion, "
                                 "RegistroUsuario) VALUES (?, ?, ?)",
                                 {"Aspirina", texto, "Ana"}))
            return nullptr;
        // Built after the insert, so the new row is there when the window reads its list.
        auto w = std::make_unique<APLwPrescripciones>();
        // Grid rows count from 1, hence the start at 1 and the <= against filas(). The row is
        // looked up by its value, so the helper does not depend on where the list puts it.
        for (int i = 1; i <= control<ui::Rejilla>(*w, "ListaDatos")->filas(); ++i)
            if (control<ui::Rejilla>(*w, "ListaDatos")->celda(i, "DataValue") == "Aspirina")
                w->ListaDatos_Seleccion(i);
        return w;
    }

    // Stores a "Litografía" design in which only the box height and the orientation vary. Measures
    // are text in centimetres with a decimal comma. The three places and the width equal those
    // sinDisenoEnPantalla() expects without a design, so both lead to the same left, top and width
    // in twips.
    bool disenoPreimpreso(const QString &alto, const QString &orientacion = "Vertical")
    {
        return m_clinica->agregarFormulario("Ana", {{"TipoFormulario", "Litografía"},
                                                    {"DiseñoBOrientacion", orientacion},
                                                    {"DiseñoBFechaLeft", "1,0"},
                                                    {"DiseñoBFechaTop", "1,0"},
                                                    {"DiseñoBPacienteLeft", "1,0"},
                                                    {"DiseñoBPacienteTop", "2,0"},
                                                    {"DiseñoBPrescripcionLeft", "1,0"},
                                                    {"DiseñoBPrescripcionTop", "3,0"},
                                                    {"DiseñoBPrescripcionWidth", "10,0"},
                                                    {"DiseñoBPrescripcionHeight", alto}});
    }

    // The handler fills v later, while a print runs, so v has to outlive the prints it watches. A
    // second call replaces the first observer, which is how cadaImpresionDesdeElDiseno() records
    // two prints apart.
    void observarVista(InformeObservado &v, QWidget *ventana)
    {
        plataforma().alEjecutar = InformeObservado::observar(v, ventana, m_ejecutar);
    }

    // The printer dialog answered with a PDF file; other windows as the fixture does.
    void imprimirA(const QString &ruta)
    {
        // Made once and captured by value below, because the handler runs after this method has
        // returned.
        const auto pdf = imprimirEnPdf(ruta);
        plataforma().alEjecutar = [this, pdf](QDialog &d) {
            return qobject_cast<QPrintDialog *>(&d) ? pdf(d) : m_ejecutar(d);
        };
    }

    // Button 2 of the pop-up is the one that leads to the printer dialog. When no file was written
    // the result is an empty string, so a caller's contains() check fails instead of reading a
    // missing PDF.
    QString imprimirPdf(APLwPrescripciones &w, const QString &nombre)
    {
        const QString ruta = m_dir.filePath(nombre);
        imprimirA(ruta);
        control<ui::BotonPlano>(w, "BotonImprimirOpcionesBTN", 2)->click();
        return QFileInfo::exists(ruta) ? textoPdf(ruta) : QString();
    }

    static mainwindow::APLwAPP *ventanaPrincipal()
    {
        // Asks for a visible window, since a main window that is closed but not yet deleted can
        // still be among the top-level widgets.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<mainwindow::APLwAPP *>(w); v && v->isVisible())
                return v;
        return nullptr;
    }

    // Signs "Ana Pérez" in through the sign-in window, as the program starts.
    static mainwindow::APLwAPP *firmar()
    {
        // Has no owner: WA_DeleteOnClose makes the window delete itself when it closes, so the
        // pointer must not be used after the sign-in.
        auto *w = new core::ZUVwIniciarSesion;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->iniciar(QString());
        auto *lista = w->findChild<QTableWidget *>("mContraseña_Listview1");
        // The row is found by its shown name because the clinic has two users, "Ana" and "Ana
        // Pérez", and a fixed row would depend on their order. The test on lista skips the loop if
        // the table was not found.
        for (int i = 0; lista && i < lista->rowCount(); ++i)
            if (lista->item(i, 0)->text() == "Ana Pérez")
                lista->selectRow(i);
        w->findChild<QLineEdit *>("mContraseña_Text1")->setText("clave");
        w->findChild<QPushButton *>("mContraseña_Command1")->click();
        // qWaitFor keeps the event loop running until the main window appears, and gives up after
        // its default time limit. The result is then null; otherwise the caller gets a window that
        // it must delete itself.
        if (!QTest::qWaitFor([] { return ventanaPrincipal() != nullptr; }))
            return nullptr;
        return ventanaPrincipal();
    }

    // Tests compare this size before and after an action to show that nothing was logged. A new
    // QFileInfo is made on each call, so no cached size is returned, and a log that does not exist
    // yet counts as 0.
    qint64 tamanoRegistro() const { return QFileInfo(m_clinica->programa() + "SE.log").size(); }

    // Puts a report control's four figures, in twips, into one value so that a single comparison
    // covers place and size.
    static QRect lugar(const engine::Control &c) { return QRect(c.left, c.top, c.width, c.height); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(m_clinica->agregarUsuario("Ana", "clave"));
        QVERIFY(m_clinica->agregarUsuario("Ana Pérez", "clave"));
        // Taken before a test can replace the handler; init() restores it, and the tests' own
        // handlers pass on to it the dialogs they do not answer.
        m_ejecutar = plataforma().alEjecutar;
    }

    void init()
    {
        QVERIFY(m_clinica->ejecutar("DELETE FROM Formularios"));
        QVERIFY(m_clinica->ejecutar("DELETE FROM PrescripcionesMedicas"));
        // The reset comes before the assignments below, which would otherwise be lost with it.
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvUsuarioNombre = "Ana";
        s.ZUVGLvSesionFecha = QDate(2026, 3, 5);
        // Centring is on at the start of each test. Tests that expect no margin therefore depend
        // on the orientation or on turning this off themselves.
        s.ZUVGLvPrefPrescripcionesImpCentro = true;
        // The accessor returns a const reference, so the cast is needed to empty the fixture's
        // list in place. Without this, an error report from one test would count in the next, and
        // firmaDanadaSeInformaUnaVez() expects exactly one.
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
        plataforma().mensajes.clear();
        plataforma().dialogos.clear();
        plataforma().alEjecutar = m_ejecutar;
    }

    // Qt Test runs this after each test function, even one that stopped at a failed QVERIFY, so an
    // open report does not reach the next test.
    void cleanup() { engine::proReporteCerrar(); }

    // ---- Commands and keys

    void barraDeMando()
    {
        auto w = abrirCon();
        // The expected places are in twips and go through the same conversion as the window's.
        // Vertically the bar runs from 9450 to 10530 and the buttons from 9690 to 10290, which
        // leaves 240 above and below.
        QCOMPARE(control<QFrame>(*w, "FormDatosBarraH")->geometry(),
                 ui::Twips::aPixeles(QRectF(5100, 9450, 11700, 1080)));
        // The first three buttons are 2310 apart: 2190 of width and a gap of 120. The fourth
        // stands away from them at 14220. It reads "Guardado" because the record has just been
        // shown and nothing in it was edited.
        const struct {
            ui::BotonPlano *boton;
            const char *texto;
            const char *ayuda;
            int izquierda;
        } botones[] = {
            {control<ui::BotonPlano>(*w, "BotonAgregar"), "Agregar", "Ctrl + A", 5520},
            {control<ui::BotonPlano>(*w, "BotonEliminar"), "Eliminar", "Ctrl + E", 7830},
            {control<ui::BotonPlano>(*w, "BotonImprimir"), "Imprimir", "Ctrl + I", 10140},
            {control<ui::BotonPlano>(*w, "BotonGuardar"), "Guardado", "Ctrl + G", 14220}};
        for (const auto &b : botones) {
            QCOMPARE(b.boton->text(), QString::fromUtf8(b.texto));
            QCOMPARE(b.boton->toolTip(), QString::fromUtf8(b.ayuda));
            QCOMPARE(b.boton->geometry(),
                     ui::Twips::aPixeles(QRectF(b.izquierda, 9690, 2190, 600)));
            QVERIFY(b.boton->isEnabled());
        }
        // isHidden() reads the widget's own hidden flag. The window is not shown in this test, so
        // isVisible() would be false for its children even with the pop-up open.
        QVERIFY(control<QFrame>(*w, "BotonImprimirOpciones")->isHidden());
        QCOMPARE(control<QLabel>(*w, "BotonImprimirOpcionesLBL")->text(),
                 QString("Alinear hoja al:"));
    }

    void ventanaEmergenteYAlineacion()
    {
        auto w = abrirCon();
        // Opened with "Centro", the current preference.
        QCOMPARE(control<ui::BotonPlano>(*w, "BotonImprimirOpcionesOPT", 1)->colorFondo(),
                 QColor(Qt::white));
        // The print button works as a toggle: this click opens the pop-up and the next one closes
        // it.
        control<ui::BotonPlano>(*w, "BotonImprimir")->click();
        QVERIFY(!control<QFrame>(*w, "BotonImprimirOpciones")->isHidden());
        QCOMPARE(control<QFrame>(*w, "BotonImprimirOpciones")->x(),
                 control<ui::BotonPlano>(*w, "BotonImprimir")->x());
        // QRect::bottom() is top + height - 1, so 1 is added to get the first row below the frame.
        // With a top of 100 and a height of 50, bottom() is 149 and the button must start at 150:
        // the pop-up rests on the button without a gap.
        QCOMPARE(control<QFrame>(*w, "BotonImprimirOpciones")->geometry().bottom() + 1,
                 control<ui::BotonPlano>(*w, "BotonImprimir")->y());
        control<ui::BotonPlano>(*w, "BotonImprimir")->click();
        QVERIFY(control<QFrame>(*w, "BotonImprimirOpciones")->isHidden());

        control<ui::BotonPlano>(*w, "BotonImprimir")->click();
        // Choosing an option does three things at once: it closes the pop-up, writes the
        // preference to the session and swaps the colours. White marks the chosen option; the
        // other is (0, 192, 192) and turns white under the pointer.
        control<ui::BotonPlano>(*w, "BotonImprimirOpcionesOPT", 2)->click();
        QVERIFY(control<QFrame>(*w, "BotonImprimirOpciones")->isHidden());
        QVERIFY(!data::sesion().ZUVGLvPrefPrescripcionesImpCentro);
        QCOMPARE(control<ui::BotonPlano>(*w, "BotonImprimirOpcionesOPT", 2)->colorFondo(),
                 QColor(Qt::white));
        QCOMPARE(control<ui::BotonPlano>(*w, "BotonImprimirOpcionesOPT", 1)->colorFondo(),
                 QColor(0, 192, 192));
        QCOMPARE(control<ui::BotonPlano>(*w, "BotonImprimirOpcionesOPT", 1)->colorFondoEncima(),
                 QColor(Qt::white));
        // Changing the alignment is not a print, so no dialog may have opened.
        QVERIFY(plataforma().dialogos.isEmpty());
    }

    // An invalid record: each print action only closes the pop-up after
    // the validation's own message.
    void registroInvalidoSoloCierra()
    {
        auto w = abrirCon();
        // Three spaces count as an empty prescription, so the validation refuses the record
        // although the text has a length.
        w->setTextoPrescripcion("   ");
        const qint64 registro = tamanoRegistro();
        for (int i = 1; i <= 3; ++i) {
            control<ui::BotonPlano>(*w, "BotonImprimir")->click();
            control<ui::BotonPlano>(*w, "BotonImprimirOpcionesBTN", i)->click();
            QVERIFY(control<QFrame>(*w, "BotonImprimirOpciones")->isHidden());
        }
        QVERIFY(plataforma().dialogos.isEmpty());
        // One message for each of the three buttons shows that the validation runs again on every
        // attempt. The unchanged log size below shows that a refusal is not recorded as an error.
        QCOMPARE(plataforma().textos(),
                 QStringList(3, "No se puede guardar una prescripción está vacía"));
        QCOMPARE(tamanoRegistro(), registro);
    }

    void teclas()
    {
        auto w = abrirCon();
        // Key events and focus need a window that is on screen, unlike the tests that only call
        // click().
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Leaves an unsaved change in the record, which the last part of the test needs in order
        // to be asked about it.
        w->setTextoPrescripcion("Cambiada");
        QPlainTextEdit *texto = controlHoja<QPlainTextEdit>(
            *control<documents::HojaPrescripcion>(*w, "Formulario", w->ZUVPREvFormularioIndice()),
            "Formulario_TextoPresc");

        // With Shift added the combination is not the command: the state stays at 2, its value
        // while a stored record is shown.
        QTest::keyClick(texto, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);
        // The key follows the button's state. With "Agregar" disabled, Ctrl+A neither starts a new
        // record nor asks about the changes.
        control<ui::BotonPlano>(*w, "BotonAgregar")->setEnabled(false);
        QTest::keyClick(texto, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);
        QVERIFY(plataforma().textos().isEmpty());

        // Escape closes a QDialog by default, so the window has to hold it back to stay visible.
        // Ctrl+I, though named in the print button's tooltip, is expected to leave the pop-up
        // closed here.
        QTest::keyClick(texto, Qt::Key_Escape);
        QTest::keyClick(texto, Qt::Key_I, Qt::ControlModifier);
        QVERIFY(w->isVisible());
        QVERIFY(control<QFrame>(*w, "BotonImprimirOpciones")->isHidden());

        // The cursor goes to the end so that the typed letters follow the text. Of "d'a" the
        // apostrophe is dropped, which turns "Cambiada" into "Cambiadada".
        texto->moveCursor(QTextCursor::End);
        QTest::keyClicks(texto, "d'a");
        QCOMPARE(w->textoPrescripcion(), QString("Cambiadada"));

        QTest::keyClick(texto, Qt::Key_B, Qt::ControlModifier);
        // focusWidget() gives the window's own focus child, so the check holds even if the desktop
        // did not activate the window.
        QCOMPARE(w->focusWidget(),
                 static_cast<QWidget *>(control<QLineEdit>(*w, "ListaDatosBuscarTXT")));

        // Ctrl+A on an enabled "Agregar" asks about the changes first.
        control<ui::BotonPlano>(*w, "BotonAgregar")->setEnabled(true);
        // The answer is queued before the key because the question is asked and answered while the
        // key is being handled. "No" discards the edit: the state goes to 1 and the text is empty.
        // The key is sent from the search box, so the command is not tied to the sheet.
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        QTest::keyClick(control<QLineEdit>(*w, "ListaDatosBuscarTXT"), Qt::Key_A,
                        Qt::ControlModifier);
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 1);
        QCOMPARE(w->textoPrescripcion(), QString());
        w->hide();
    }

    void f5ListaTodoYConservaLaBusqueda()
    {
        auto w = abrirCon();
        // Inserted behind the open window, whose grid does not know the row yet. The 2 rows after
        // F5 thus show both that the list is read again from the database and that the search text
        // no longer filters it.
        QVERIFY(m_clinica->ejecutar("INSERT INTO PrescripcionesMedicas (Nombre, Prescripcion, "
                                    "RegistroUsuario) VALUES (?, ?, ?)",
                                    {"Loratadina", "x", "Ana"}));
        control<QLineEdit>(*w, "ListaDatosBuscarTXT")->setText("Aspi");
        QCOMPARE(control<ui::Rejilla>(*w, "ListaDatos")->filas(), 1);
        QTest::keyClick(control<QLineEdit>(*w, "ListaDatosBuscarTXT"), Qt::Key_F5);
        QCOMPARE(control<ui::Rejilla>(*w, "ListaDatos")->filas(), 2);
        QCOMPARE(control<QLineEdit>(*w, "ListaDatosBuscarTXT")->text(), QString("Aspi"));
    }

    // ---- The print

    void computadorEnPdf()
    {
        // A "Computador" design selects sheet 1; sinDisenoEnPantalla() gets sheet 2 when no design
        // is stored.
        QVERIFY(m_clinica->agregarFormulario("Ana", {{"TipoFormulario", "Computador"},
                                                     {"DiseñoALinea1", "Dra. Ana Ruiz"},
                                                     {"DiseñoALinea4", "Calle 5 No. 10"}}));
        auto w = abrirCon();
        QCOMPARE(w->ZUVPREvFormularioIndice(), 1);
        const QString texto = imprimirPdf(*w, "c.pdf");
        QVERIFY(texto.contains("Dra. Ana Ruiz"));
        QVERIFY(texto.contains("Calle 5 No. 10"));
        QVERIFY(texto.contains("Tomar una tableta cada día"));
        QVERIFY(texto.contains("Paciente:"));
        // These are the sheet's sample words on screen and must not reach paper. QVERIFY2 reports
        // which one did.
        for (const char *muestra :
             {"Prescripción médica", "Fecha de la prescripción", "Nombre del paciente", "Muestra"})
            QVERIFY2(!texto.contains(QString::fromUtf8(muestra)), muestra);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    void computadorEnPantalla()
    {
        QVERIFY(m_clinica->agregarFormulario("Ana", {{"TipoFormulario", "Computador"}}));
        auto w = abrirCon();
        InformeObservado v;
        observarVista(v, w.get());
        // The pop-up button is clicked without opening the pop-up first. Button 1 leads to the
        // on-screen view, which the observer records.
        control<ui::BotonPlano>(*w, "BotonImprimirOpcionesBTN", 1)->click();
        QVERIFY(v.mostrado);
        // Sheet 1 is printed with report 32 and sheet 2 with report 33, as sinDisenoEnPantalla()
        // shows.
        QCOMPARE(v.reporte, 32);
        QCOMPARE(v.caption, QString("Clinara - Prescripción - Aspirina"));
        // No date or patient was entered, so both captions must be empty rather than carry sample
        // text.
        QCOMPARE(v.controles["TextoF"].caption, QString());
        QCOMPARE(v.controles["TextoP"].caption, QString());
        QCOMPARE(v.controles["TextoPresc"].caption, QString("Tomar una tableta cada día"));
        const QFont f =
            controlHoja<QPlainTextEdit>(*control<documents::HojaPrescripcion>(*w, "Formulario", 1),
                                        "Formulario_TextoPresc")
                ->font();
        // Only family, size and weight are given; the three style flags keep their defaults.
        // computadorFuenteEntera() covers them.
        QCOMPARE(*v.controles["TextoPresc"].fuente,
                 (engine::Fuente{f.family(), f.pointSizeF(), int(f.weight())}));
        QCOMPARE(v.margen.value_or(0), printing::kMargenCentro);
    }

    // The sheet label's face goes to the report control whole, style included.
    void computadorFuenteEntera()
    {
        QVERIFY(m_clinica->agregarFormulario("Ana", {{"TipoFormulario", "Computador"}}));
        auto w = abrirCon();
        InformeObservado v;
        observarVista(v, w.get());
        auto *texto = controlHoja<QPlainTextEdit>(
            *control<documents::HojaPrescripcion>(*w, "Formulario", 1), "Formulario_TextoPresc");
        // font() gives a copy, so the changes take effect only with setFont(). Italic, underline
        // and strike-out are off by default, which makes a flag lost on the way to the report
        // visible.
        QFont f = texto->font();
        f.setItalic(true);
        f.setUnderline(true);
        f.setStrikeOut(true);
        texto->setFont(f);
        control<ui::BotonPlano>(*w, "BotonImprimirOpcionesBTN", 1)->click();
        QVERIFY(v.mostrado);
        QCOMPARE(*v.controles["TextoPresc"].fuente,
                 (engine::Fuente{f.family(), f.pointSizeF(), int(f.weight()), true, true, true}));
        const QFont fecha =
            controlHoja<QLabel>(*control<documents::HojaPrescripcion>(*w, "Formulario", 1),
                                "Formulario_TextoF")
                ->font();
        // The date label was not touched, so its report control must keep a plain face: the font
        // is carried over control by control, not from one for the whole sheet.
        QVERIFY(!fecha.italic() && !fecha.underline() && !fecha.strikeOut());
        QCOMPARE(*v.controles["TextoF"].fuente,
                 (engine::Fuente{fecha.family(), fecha.pointSizeF(), int(fecha.weight())}));
    }

    void sinDisenoEnPantalla()
    {
        auto w = abrirCon();
        QCOMPARE(w->ZUVPREvFormularioIndice(), 2);
        InformeObservado v;
        observarVista(v, w.get());
        // The window must be on screen for the next checks to mean something: it is hidden while
        // the view is open and visible again afterwards.
        w->show();
        control<ui::BotonPlano>(*w, "BotonImprimirOpcionesBTN", 1)->click();
        QVERIFY(v.mostrado);
        QVERIFY(!v.ventanaVisible);
        QVERIFY(w->isVisible());
        QCOMPARE(v.reporte, 33);
        // Without a design the sheet takes the places a new design starts
        // with (1 and 1, 1 and 2, 1 and 3 cm, 10 by 10 cm), less the printer's
        // first centimetre: date, patient and text one under the other.
        const engine::Control &fecha = v.controles["TextoF"];
        const engine::Control &paciente = v.controles["TextoP"];
        // One centimetre is about 567 twips. The date at 1 cm loses the first centimetre and lands
        // on 0, the patient at 2 cm on 567, the text at 3 cm on 1134. The width of 10 cm arrives
        // whole as 5669, while the height arrives as 4535, which is 8 cm.
        QCOMPARE(QPoint(fecha.left, fecha.top), QPoint(0, 0));
        QCOMPARE(QPoint(paciente.left, paciente.top), QPoint(0, 567));
        QCOMPARE(lugar(v.controles["TextoPresc"]), QRect(0, 1134, 5669, 4535));
        QVERIFY(fecha.top + fecha.height <= paciente.top);
        QVERIFY(paciente.top + paciente.height <= v.controles["TextoPresc"].top);
        // Upright, so "Centro" centres it.
        QCOMPARE(v.margen.value_or(0), printing::kMargenCentro);
        QVERIFY(!v.horizontal);
        w->hide();
    }

    void altoDeLaCaja_data()
    {
        QTest::addColumn<QString>("alto");
        QTest::addColumn<bool>("unaLinea");
        // A 10 cm box arrives as 4535 twips, or 8 cm. One of 0,7 cm is only about 397 twips high,
        // and must still come out with room for one line.
        QTest::newRow("10 cm") << "10,0" << false;
        QTest::newRow("0,7 cm") << "0,7" << true;
    }

    void altoDeLaCaja()
    {
        QFETCH(QString, alto);
        QFETCH(bool, unaLinea);
        QVERIFY(disenoPreimpreso(alto));
        auto w = abrirCon();
        InformeObservado v;
        observarVista(v, w.get());
        // The first flag asks for the view on screen, the second for the printer. Calling the
        // method directly leaves the pop-up out of the test.
        w->proFormDatos_Imprimir(true, false);
        const engine::Control t = v.controles["TextoPresc"];
        QCOMPARE(lugar(t).topLeft(), QPoint(0, 1134));
        QCOMPARE(t.width, 5669);
        if (!unaLinea) {
            QCOMPARE(t.height, 4535);
        } else {
            // The line height is measured in twips with the font the report control received. The
            // box must hold one whole line but not two, so the check does not depend on which
            // fonts are installed.
            const double linea = QFontMetricsF(engine::fuenteTwips(*t.fuente)).height();
            QVERIFY(t.height >= linea && t.height < 2 * linea);
        }
    }

    void horizontalImprimeApaisada()
    {
        QVERIFY(disenoPreimpreso("10,0", "Horizontal"));
        auto w = abrirCon();
        InformeObservado v;
        observarVista(v, w.get());
        w->proFormDatos_Imprimir(true, false);
        QVERIFY(v.horizontal);
        // init() leaves centring on, yet a landscape sheet must get no centring margin.
        QVERIFY(!v.margen);
        const QString ruta = m_dir.filePath("apaisada.pdf");
        // Replaces the observer, so the same window now prints to a file after having shown the
        // view.
        imprimirA(ruta);
        w->proFormDatos_Imprimir(false, true);
        QProcess info;
        // Needs the pdfinfo tool on the path; waitForFinished() also returns false when the
        // program could not be started.
        info.start("pdfinfo", {ruta});
        QVERIFY(info.waitForFinished(30000));
        const QString salida = QString::fromUtf8(info.readAllStandardOutput());
        // Captures the page width and height. For "Page size: 792 x 612" the groups are 792 and
        // 612, and the wider first figure means landscape. If the line is missing, the whole
        // output becomes the failure message.
        const QRegularExpressionMatch m =
            QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+))").match(salida);
        QVERIFY2(m.hasMatch(), qPrintable(salida));
        QVERIFY(m.captured(1).toDouble() > m.captured(2).toDouble());
    }

    void textoDeTresPaginasCompleto()
    {
        QStringList renglones;
        for (int i = 1; i <= 150; ++i)
            renglones << QString("Renglón %1 de la fórmula").arg(i);
        auto w = abrirCon(renglones.join("\n"));
        const QString texto = imprimirPdf(*w, "largo.pdf");
        QVERIFY(texto.contains("Renglón 1 de la fórmula"));
        QVERIFY(texto.contains("Renglón 150 de la fórmula"));
        // Form feeds are taken as page marks in the extracted text.
        QVERIFY(texto.count(QChar('\f')) >= 3);
    }

    void firmaDanadaSeInformaUnaVez()
    {
        const QString danada = m_dir.filePath("KXD_FirmaE_Ana.res");
        QFile f(danada);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file exists and can be read but holds no image, so the failure comes on loading it
        // and not on finding it. It is closed at once so that its content is on disk before the
        // print.
        f.write("no es una imagen");
        f.close();
        data::Sesion &s = data::sesion();
        s.ZUVGLvPrefFirmaEnPrescMed = true;
        s.ZUVGLvPrefFirmaImagen = danada;
        s.ZUVGLvPrefFirmaLinea1 = "Dra. Ana Ruiz";
        s.ZUVGLvPrefFirmaLinea2 = "RM 4455";
        auto w = abrirCon();
        const QString texto = imprimirPdf(*w, "firma.pdf");
        // One report for one print. The log entry must name the print method, the user and sheet
        // 2, and the page must still carry the text and both signature lines: a bad image costs
        // only the image.
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        QFile log(m_clinica->programa() + "SE.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray registro = log.readAll();
        QVERIFY(registro.contains("|APLwPrescripciones|proFormDatos_Imprimir|Ana|Formulario 2|"));
        QVERIFY(texto.contains("Tomar una tableta cada día"));
        QVERIFY(texto.contains("Dra. Ana Ruiz"));
        QVERIFY(texto.contains("RM 4455"));
    }

    void dialogoCanceladoNoImprimeNiRegistra()
    {
        auto w = abrirCon();
        const qint64 registro = tamanoRegistro();
        plataforma().alEjecutar = [this](QDialog &d) {
            return qobject_cast<QPrintDialog *>(&d) ? int(QDialog::Rejected) : m_ejecutar(d);
        };
        control<ui::BotonPlano>(*w, "BotonImprimirOpcionesBTN", 2)->click();
        // The printer dialog must be the only one opened: cancelling brings no message after it.
        // The flag checked last must be released too, or the next print would be refused.
        QCOMPARE(plataforma().dialogos, QStringList{"DialogoImpresora"});
        QCOMPARE(tamanoRegistro(), registro);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QVERIFY(!printing::hojaPrescripcionEnCurso());
    }

    void segundaImpresionRehusada()
    {
        auto w = abrirCon();
        int dialogos = 0;
        bool enCurso = false;
        // Starts a second print from inside the first one's printer dialog, when the first is
        // still in progress.
        plataforma().alEjecutar = [&](QDialog &d) {
            if (!qobject_cast<QPrintDialog *>(&d))
                return m_ejecutar(d);
            ++dialogos;
            enCurso = printing::hojaPrescripcionEnCurso();
            // Only the first dialog tries again. If the second print were not refused, this keeps
            // the handler from calling itself without end, and the count would be 2 instead.
            if (dialogos == 1)
                w->proFormDatos_Imprimir(false, true);
            return int(QDialog::Rejected);
        };
        w->proFormDatos_Imprimir(false, true);
        QCOMPARE(dialogos, 1);
        QVERIFY(enCurso);
        QVERIFY(!printing::hojaPrescripcionEnCurso());
    }

    // Each print starts from the layout as designed.
    void cadaImpresionDesdeElDiseno()
    {
        data::Sesion &s = data::sesion();
        s.ZUVGLvPrefFirmaEnPrescMed = true;
        s.ZUVGLvPrefFirmaLinea1 = "Dra. Ana Ruiz";
        auto w = abrirCon();
        InformeObservado primera;
        observarVista(primera, w.get());
        w->proFormDatos_Imprimir(true, false);
        QVERIFY(primera.controles["Firma_L1"].visible);
        // Both preferences change while the same window stays open, so they have to be read at
        // each print. The signature line shown by the first print must be hidden again in the
        // second, and no margin may remain.
        s.ZUVGLvPrefFirmaEnPrescMed = false;
        s.ZUVGLvPrefPrescripcionesImpCentro = false;
        InformeObservado segunda;
        observarVista(segunda, w.get());
        w->proFormDatos_Imprimir(true, false);
        QVERIFY(segunda.mostrado);
        QVERIFY(!segunda.controles["Firma_L1"].visible);
        QVERIFY(!segunda.margen);
    }
    // ---- Through the program's own wiring

    void desdeLaVentanaPrincipal()
    {
        QVERIFY(app::instalarPrograma().isEmpty());
        QVERIFY(m_clinica->ejecutar("INSERT INTO PrescripcionesMedicas (Nombre, Prescripcion, "
                                    "RegistroUsuario) VALUES (?, ?, ?)",
                                    {"Aspirina", "Tomar una tableta", "Ana Pérez"}));
        QVERIFY(m_clinica->ejecutar(
            "UPDATE Usuarios SET KXpreferenciaPrescripcionesImpCentro = ? WHERE Nombre = ?",
            {true, "Ana Pérez"}));
        mainwindow::APLwAPP *principal = firmar();
        QVERIFY(principal);
        QVERIFY(data::sesion().ZUVGLvPrefPrescripcionesImpCentro);

        InformeObservado v;
        bool visibleDespues = false;
        QStringList abiertas;
        // Empty until the prescriptions window turns up, because the observer needs that window's
        // pointer. Dialogs before that go to the fixture's handler.
        std::function<int(QDialog &)> observar;
        plataforma().alEjecutar = [&](QDialog &d) {
            auto *p = qobject_cast<APLwPrescripciones *>(&d);
            // The report view opened by the click further down comes back through this same
            // handler. It is not a prescriptions window, so it goes to the observer.
            if (!p)
                return observar ? observar(d) : m_ejecutar(d);
            abiertas << p->objectName();
            observar = InformeObservado::observar(v, p, m_ejecutar);
            // The handler stands in for running the dialog, so it has to show the window itself
            // and hide it before returning a result.
            d.show();
            p->ListaDatos_Seleccion(1);
            control<ui::BotonPlano>(*p, "BotonImprimir")->click();
            control<ui::BotonPlano>(*p, "BotonImprimirOpcionesOPT", 2)->click();
            control<ui::BotonPlano>(*p, "BotonImprimir")->click();
            control<ui::BotonPlano>(*p, "BotonImprimirOpcionesBTN", 1)->click();
            // Read after the view has closed: the window must be back on screen and still modal.
            visibleDespues = p->isVisible() && p->isModal();
            d.hide();
            return int(QDialog::Rejected);
        };
        // A shortcut needs an active window, so the test waits for activation before sending
        // Ctrl+L.
        principal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(principal));
        QTest::keyClick(principal, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(abiertas, QStringList{"APLwPrescripciones"});
        QVERIFY(v.mostrado);
        QCOMPARE(v.reporte, 33);
        QVERIFY(!v.ventanaVisible);
        QVERIFY(visibleDespues);
        QCOMPARE(v.caption, QString("Clinara - Prescripción - Aspirina"));
        // Option 2 was chosen in the pop-up, so centring is off although the user's stored
        // preference was on.
        QVERIFY(!v.margen);

        principal->close();
        // The choice must be in the user's row once the main window has closed. It is read
        // straight from the database, not from the session.
        const data::ResultadoBd r = data::Bd::consultar(
            m_clinica->cadenaDatos(),
            "SELECT KXpreferenciaPrescripcionesImpCentro FROM Usuarios WHERE Nombre = ?",
            {"Ana Pérez"});
        QVERIFY(r.ok && !r.vacio());
        QVERIFY(!r.valor(0, "KXpreferenciaPrescripcionesImpCentro").toBool());
        delete principal;

        // Drops the preference held in memory, so the colours seen after the second sign-in can
        // come only from what was stored.
        data::reiniciarSesion();
        principal = firmar();
        QVERIFY(principal);
        // Both start as invalid colours, so the comparisons fail if the window does not open.
        QColor centro, lado;
        plataforma().alEjecutar = [&](QDialog &d) {
            if (auto *p = qobject_cast<APLwPrescripciones *>(&d)) {
                centro = control<ui::BotonPlano>(*p, "BotonImprimirOpcionesOPT", 1)->colorFondo();
                lado = control<ui::BotonPlano>(*p, "BotonImprimirOpcionesOPT", 2)->colorFondo();
            }
            return int(QDialog::Rejected);
        };
        QTest::keyClick(principal, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(lado, QColor(Qt::white));
        QCOMPARE(centro, QColor(0, 192, 192));
        principal->close();
        delete principal;
    }
};

// Creates the QApplication that these widgets need before the tests run.
QTEST_MAIN(TstImpresionPrescripciones)
#include "tst_impresionprescripciones.moc"
