/*
 * Drives the pop-up that adds prescriptions from stored texts, through the real editor window and
 * a test database. The path runs from the list of texts, where rows are searched and ticked, to a
 * second panel that arranges them and picks how they are added, and from there to the entry's
 * prescription list and the DocumentosP table. initTestCase() builds the clinic, account and texts
 * once; init() empties the stored entries and signs in before each test, and cleanup() closes the
 * editors. The texts are not restored between tests, so a test that adds one must delete it again.
 */
#include "app/Programa.h"
#include "core/Servicios.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "documents/PaginaCampos.h"
#include "documents/PanelPrescripciones.h"
#include "editor/APLwDocumentos.h"
#include "editor/OpcionEditor.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/EntradaPrograma.h"
#include "fixtures/ManosPrincipal.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/BarraLateral.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/PacienteActual.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Rejilla.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace documents;
using editor::APLwDocumentos;

// "Prescripción desde plantillas..." of the record-entry window opened
// through the program's wiring for patient "1234" with structure
// "EVOLUCION". The signed-in account "Ana Pérez" owns "Receta" and
// "Amoxicilina"; "Control" is shared; "Ajena" belongs to "Luis".
class TstAgregarPrescripciones : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // The dialog handler that was in place before initTestCase() put its own there; dialogs other
    // than the save one still go to it.
    std::function<int(QDialog &)> m_otrasVentanas;

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // Opens the editor for the patient and structure that initTestCase() stored. The window takes
    // its account from the session, so a test that needs another account must change the session
    // before calling this.
    static APLwDocumentos *abrir()
    {
        core::ParametrosEditor p;
        p.inProceso = 1;
        p.inPacienteNombre = "Paciente Ejemplo";
        p.inPacienteNoKX = "1234";
        p.inDocumentoTitulo = "Evolución médica";
        p.inDocumentoNombre = "EVOLUCION";
        return entrada_programa::abrirEditor(p);
    }

    // Adds one stored text. `dueno` is the owning account, or a null variant for a text shared by
    // all accounts.
    bool texto(const QString &nombre, const QString &prescripcion, const QVariant &dueno) const
    {
        return m_clinica->ejecutar("INSERT INTO PrescripcionesMedicas (Nombre, Prescripcion, "
                                   "RegistroUsuario) VALUES (?, ?, ?)",
                                   {nombre, prescripcion, dueno});
    }

    // Collects one column from top to bottom. Rows and columns of celda() count from 1 while
    // isRowHidden() is Qt's own and counts from 0, hence the i - 1. With `soloVisibles` the rows
    // hidden by the search are left out.
    static QStringList nombres(const ui::Rejilla *lista, int columna, bool soloVisibles = false)
    {
        QStringList r;
        for (int i = 1; i <= lista->filas(); ++i)
            if (!soloVisibles || !lista->isRowHidden(i - 1))
                r << lista->celda(i, columna);
        return r;
    }

    // Turns an image key into the number that iconoCelda() returns, which is one less than the
    // key's index in the image list.
    static int icono(const ui::Rejilla *lista, const char *clave)
    {
        return lista->imagenes().indice(clave) - 1;
    }

    // Opens choice 4 of the Add pop-up.
    static void elegir(APLwDocumentos *w)
    {
        // The Add button is clicked only while the pop-up is hidden, because a test may call this
        // with it still open, as lecturaFallida does for its second reading.
        if (::control<QFrame>(*w, "BotonAgregarMenu")->isHidden())
            ::control<ui::BotonPlano>(*w, "BotonAgregar")->click();
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 4)->click();
    }

    // Ticks the rows named, by a double click on their name.
    static void marcar(APLwDocumentos *w, const QStringList &cuales)
    {
        // Walks the list from top to bottom, so ticks follow the list's order and not that of
        // `cuales`: {"Receta", "Amoxicilina"} ticks Amoxicilina first.
        ui::Rejilla *lista = ::control<ui::Rejilla>(*w, "BotonAgregarMenuPresLST");
        for (int i = 1; i <= lista->filas(); ++i)
            if (cuales.contains(lista->celda(i, 2))) {
                // item() counts from 0, so column 1 here is the name column that celda() calls 2.
                const QRect celda = lista->visualItemRect(lista->item(i - 1, 1));
                // The plain click has to come first: a Qt item view accepts a double click on an
                // item only if that item was the last one pressed, and otherwise treats it as a
                // press.
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
                QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
            }
    }

    // A click on option `nombre` of `w` (element `indice` of its array, 0 for a
    // lone one): on its picture, or on its label "<nombre>_LBL".
    static void pulsar(const QWidget &w, const char *nombre, int indice = 0, bool etiqueta = false)
    {
        const QString control = QString::fromUtf8(nombre) + (etiqueta ? "_LBL" : "");
        // Index 0 stands for a control outside any array, which is looked up by its bare name. The
        // message of the check below carries the name searched for, because the check ends this
        // helper but not the test that called it.
        QLabel *c = indice > 0 ? ::control<QLabel>(w, qPrintable(control), indice)
                               : ::control<QLabel>(w, control);
        QVERIFY2(c, qPrintable(control));
        QTest::mouseClick(c, Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(app::instalarPrograma().isEmpty());
        m_otrasVentanas = plataforma().alEjecutar;
        // Answers modal dialogs without a person. The save dialog gets its BotonGuardar clicked
        // and returns the result that click left; another dialog goes to the earlier handler, or
        // counts as rejected when there was none. desdeLaVentanaPrincipal depends on this to store
        // its entry.
        plataforma().alEjecutar = [this](QDialog &d) {
            if (d.objectName() != "APLwDocumentosGuardar")
                return m_otrasVentanas ? m_otrasVentanas(d) : int(QDialog::Rejected);
            if (auto *b = d.findChild<QAbstractButton *>("BotonGuardar"))
                b->click();
            return d.result();
        };
        QVERIFY(m_clinica->agregarPaciente("1234", "Paciente Ejemplo", "900"));
        QVERIFY(m_clinica->agregarUsuario("Ana Pérez", "CLAVE"));
        QVERIFY(
            m_clinica->ejecutar("UPDATE Usuarios SET KXpreferenciaDCMostrar = ? WHERE Nombre = ?",
                                {"Todos", "Ana Pérez"}));
        // crearEvolucion() returns an error text, so an empty string means the structure was
        // created; on failure the text becomes the test's message.
        const QString estructura = entrada_programa::crearEvolucion(*m_clinica);
        QVERIFY2(estructura.isEmpty(), qPrintable(estructura));
        QVERIFY(texto("Receta", "Acetaminofén 500 mg", "Ana Pérez"));
        QVERIFY(texto("Amoxicilina", "Amoxicilina 500 mg cada 8 horas", "Ana Pérez"));
        // A null variant of string type is bound as SQL NULL. The missing owner is what makes
        // "Control" a shared text.
        QVERIFY(texto("Control", "Control en 8 días", QVariant(QMetaType(QMetaType::QString))));
        QVERIFY(texto("Ajena", "No se ve", "Luis"));
    }

    void init()
    {
        // Only the tables of entries are emptied. PrescripcionesMedicas is left as it is, since
        // the four texts of initTestCase() have to last for the whole run.
        for (const char *t : {"EVOLUCION", "DocumentosP", "DocumentosC", "Documentos"})
            QVERIFY(m_clinica->ejecutar(QString("DELETE FROM %1").arg(t)));
        QFile::remove(m_clinica->programa() + "SE.log");
        // The reset comes before the assignments, which it would otherwise wipe out. The account
        // is set directly here, without going through the sign-in window.
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvConexionReferencia = m_clinica->cadenaReferencia();
        s.ZUVGLvUsuarioNombre = "Ana Pérez";
        s.ZUVGLvSesionFecha = QDate(2024, 3, 15);
        s.ZUVGLvPermisoDocumentosClinicosAcceso = true;
        s.ZUVGLvPermisoDocumentosClinicosCrear = true;
        // Empties the fixture's own list through the reference it hands out, so that a later check
        // for exactly one error counts this test's errors alone.
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
        plataforma().mensajes.clear();
        plataforma().respuestas.clear();
        plataforma().dialogos.clear();
    }

    // Runs after a failed test too, so an editor left open halfway does not reach the next one.
    void cleanup() { QVERIFY(entrada_programa::cerrarEditores()); }

    // Follows one window through reading, searching, ticking, going on, going back and reopening.
    // The blocks build on each other: ticks and search text left by one are what the next one
    // checks.
    void listaBusquedaYMarcas()
    {
        APLwDocumentos *w = abrir();
        QVERIFY(w);
        elegir(w);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenuPresFRM")->isVisibleTo(w));
        QVERIFY(w->estado().ZUVDOCvCargadoPRESplantillas);
        ui::Rejilla *lista = ::control<ui::Rejilla>(*w, "BotonAgregarMenuPresLST");
        // Own texts by name, then the shared ones; never another account's.
        QCOMPARE(nombres(lista, 2), (QStringList{"Amoxicilina", "Receta", "Control"}));
        // Colour tells the two kinds of text apart: row 1 belongs to the account and row 3,
        // "Control", is shared.
        QCOMPARE(lista->colorCelda(1, 2), ui::vbColor(16777215));
        QCOMPARE(lista->colorCelda(3, 2), ui::vbColor(12632256));
        // Column 3 keeps the whole text of each prescription but stays hidden; the preview box is
        // where the user reads it.
        QCOMPARE(lista->celda(2, 3), QString("Acetaminofén 500 mg"));
        QVERIFY(!lista->columnaVisible(3));
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(lista->iconoCelda(i, 1), icono(lista, "icoCheckOFFb"));

        // The search box's border follows the focus.
        QLineEdit *buscar = ::control<QLineEdit>(*w, "BotonAgregarMenuPresBuscarTXT");
        QFrame *borde = ::control<QFrame>(*w, "BotonAgregarMenuPresBuscarMCO");
        QCOMPARE(borde->property("BorderColor").toInt(), 5592405);
        buscar->setFocus();
        // Focus arrives only once the window is active, which may take some turns of the event
        // loop, so the check is repeated until it holds.
        QTRY_COMPARE(borde->property("BorderColor").toInt(), 8421504);

        // Letter case aside; blanks alone show every row and no clear button.
        QTest::keyClicks(buscar, "AMOX");
        QCOMPARE(nombres(lista, 2, true), QStringList{"Amoxicilina"});
        QVERIFY(::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBuscarBTN")->isVisibleTo(w));
        buscar->setText("   ");
        QCOMPARE(nombres(lista, 2, true).size(), 3);
        QVERIFY(!::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBuscarBTN")->isVisibleTo(w));

        // A click in the tick column ticks; a double click on a name too.
        buscar->setText("ICI");
        // Only "Amoxicilina" contains "ici", so the second row, "Receta", is hidden. The match may
        // fall anywhere in the name, not just at its start.
        QCOMPARE(lista->isRowHidden(1), true);
        // The focus coming to the list ticks nothing.
        lista->setFocus();
        QCOMPARE(borde->property("BorderColor").toInt(), 5592405);
        QCOMPARE(lista->iconoCelda(1, 1), icono(lista, "icoCheckOFFb"));
        // Row 0, column 0 for Qt is the tick cell of row 1. A single click is enough here, whereas
        // on the name it takes a double click.
        const QRect marca = lista->visualItemRect(lista->item(0, 0));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, marca.center());
        QCOMPARE(lista->iconoCelda(1, 1), icono(lista, "icoCheckONb"));
        // The click also makes the row current, and its text shows in the preview.
        QCOMPARE(::control<QPlainTextEdit>(*w, "BotonAgregarMenuPresTXT")->toPlainText(),
                 QString("Amoxicilina 500 mg cada 8 horas"));
        // Coming back to the search selects all of it.
        buscar->setFocus();
        // The text was typed before the focus moved to the list; selecting it on return lets the
        // next key replace it.
        QTRY_COMPARE(buscar->selectedText(), QString("ICI"));
        QCOMPARE(borde->property("BorderColor").toInt(), 8421504);
        buscar->setText("");
        marcar(w, {"Control"});
        QCOMPARE(lista->iconoCelda(3, 1), icono(lista, "icoCheckONb"));
        QCOMPARE(lista->iconoCelda(2, 1), icono(lista, "icoCheckOFFb"));

        // A ticked row the search hides is carried over.
        buscar->setText("Contr");
        // "Contr" leaves only "Control" in view, so the ticked "Amoxicilina" is hidden when the
        // next button is pressed. Both must still reach the arrangement, which goes by ticks and
        // not by visible rows.
        QVERIFY(lista->isRowHidden(0));
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 1)->click();
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenuPre2FRM")->isVisibleTo(w));
        QVERIFY(!::control<QFrame>(*w, "BotonAgregarMenuPresFRM")->isVisibleTo(w));
        ui::Rejilla *arreglo = ::control<ui::Rejilla>(*w, "BotonAgregarMenuPre2LST");
        QCOMPARE(nombres(arreglo, 1), (QStringList{"Amoxicilina", "Control"}));
        QCOMPARE(arreglo->iconoCelda(1, 1), icono(arreglo, "icoCheckONb"));
        QCOMPARE(arreglo->colorCelda(1, 1), ui::vbColor(12632256));
        // No row of the arrangement is chosen yet, so there is nothing for either order button to
        // move.
        QVERIFY(!::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 4)->isEnabled());
        QVERIFY(!::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 5)->isEnabled());

        // "Retroceder" keeps the ticks, the search and the preview.
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 3)->click();
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenuPresFRM")->isVisibleTo(w));
        QCOMPARE(buscar->text(), QString("Contr"));
        QCOMPARE(lista->iconoCelda(1, 1), icono(lista, "icoCheckONb"));

        // Another opening: read no more, every tick, search and choice reset.
        QVERIFY(texto("Nuevo", "x", "Ana Pérez"));
        const auto quitar = qScopeGuard([this] {
            m_clinica->ejecutar("DELETE FROM PrescripcionesMedicas WHERE Nombre = 'Nuevo'");
        });
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 1)->click();
        // Moves the numbering box and the second option away from their starting state, so that
        // the checks after the reopening can prove a reset. Option 2 can be chosen because two
        // texts are ticked.
        pulsar(*w, "BotonAgregarMenuPre2CHK");
        pulsar(*w, "BotonAgregarMenuPre2OPT", 2, true);
        QCOMPARE(::control<editor::OpcionEditor>(*w, "BotonAgregarMenuPre2OPT", 2)->tag(),
                 QString("ON"));
        w->proMenuAgregar_Ocultar();
        elegir(w);
        QCOMPARE(nombres(lista, 2), (QStringList{"Amoxicilina", "Receta", "Control"}));
        QCOMPARE(buscar->text(), QString());
        QVERIFY(!::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBuscarBTN")->isVisibleTo(w));
        QCOMPARE(nombres(lista, 2, true).size(), 3);
        // 0 means that no row is chosen.
        QCOMPARE(lista->filaSeleccionada(), 0);
        QCOMPARE(::control<QPlainTextEdit>(*w, "BotonAgregarMenuPresTXT")->toPlainText(),
                 QString());
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(lista->iconoCelda(i, 1), icono(lista, "icoCheckOFFb"));
        QCOMPARE(::control<ui::Rejilla>(*w, "BotonAgregarMenuPre2LST")->filas(), 0);
        // The state of these controls lives in their tag, "ON" or empty, and the picture key has
        // to agree with it. After the reset the box is off and option 1 is the chosen one.
        QCOMPARE(::control<editor::OpcionEditor>(*w, "BotonAgregarMenuPre2CHK")->tag(), QString());
        QCOMPARE(::control<editor::OpcionEditor>(*w, "BotonAgregarMenuPre2CHK")->clave(),
                 QString("icoCheckOFFb"));
        QCOMPARE(::control<editor::OpcionEditor>(*w, "BotonAgregarMenuPre2OPT", 1)->tag(),
                 QString("ON"));
        QCOMPARE(::control<editor::OpcionEditor>(*w, "BotonAgregarMenuPre2OPT", 2)->tag(),
                 QString());
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenuPresFRM")->isVisibleTo(w));
        QVERIFY(!::control<QFrame>(*w, "BotonAgregarMenuPre2FRM")->isVisibleTo(w));
    }

    void lecturaFallida()
    {
        APLwDocumentos *w = abrir();
        QVERIFY(w);
        // Taking the table away makes the reading fail for real. It is renamed back right after
        // the attempt and before the checks on the failure, so that a failed check does not leave
        // the following tests without it.
        QVERIFY(m_clinica->ejecutar(
            "ALTER TABLE PrescripcionesMedicas RENAME TO PrescripcionesMedicas_fuera"));
        elegir(w);
        QVERIFY(m_clinica->ejecutar(
            "ALTER TABLE PrescripcionesMedicas_fuera RENAME TO PrescripcionesMedicas"));
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        QCOMPARE(::control<ui::Rejilla>(*w, "BotonAgregarMenuPresLST")->filas(), 0);
        // The flag stays off after a failure, and this is what makes the next opening read again
        // instead of showing an empty list for good.
        QVERIFY(!w->estado().ZUVDOCvCargadoPRESplantillas);
        const QString linea = QString::fromUtf8(m_clinica->registroErrores());
        // The log entry has to name the class and method where the reading failed and hold the
        // statement, so that the cause can be found later.
        QVERIFY(linea.contains("|APLwDocumentos|proMenuAgregar_LoadPRESplantillas|"));
        QVERIFY(linea.contains(editor::SeleccionPrescripciones::sqlTextos()));
        // The account is bound, never written into the statement.
        QVERIFY(!editor::SeleccionPrescripciones::sqlTextos().contains("Ana"));

        // Nothing ticked gives nothing to add.
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 1)->click();
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 2)->click();
        // With no rows there are no ticks: going on and accepting adds nothing, and the pop-up
        // stays open for another try.
        QVERIFY(!::control<QFrame>(*w, "BotonAgregarMenu")->isHidden());
        QCOMPARE(::control<ui::Rejilla>(*w, "PanelPrescripcionesLST")->filas(), 0);

        // The pop-up is still open, so this only presses choice 4 again; the table is back and the
        // texts are read this time.
        elegir(w);
        QCOMPARE(nombres(::control<ui::Rejilla>(*w, "BotonAgregarMenuPresLST"), 2),
                 (QStringList{"Amoxicilina", "Receta", "Control"}));
        QVERIFY(w->estado().ZUVDOCvCargadoPRESplantillas);
    }

    // An apostrophe in the account name would end a quoted SQL string early. The account must
    // still see its own text and the shared one, with no error shown.
    void cuentaConApostrofo()
    {
        QVERIFY(texto("Propia", "x", "D'Angelo"));
        const auto quitar = qScopeGuard([this] {
            m_clinica->ejecutar("DELETE FROM PrescripcionesMedicas WHERE Nombre = ?", {"Propia"});
        });
        // Set before abrir(), since the list is read for the session's account; init() puts "Ana
        // Pérez" back for the next test.
        data::sesion().ZUVGLvUsuarioNombre = "D'Angelo";
        APLwDocumentos *w = abrir();
        QVERIFY(w);
        elegir(w);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QCOMPARE(nombres(::control<ui::Rejilla>(*w, "BotonAgregarMenuPresLST"), 2),
                 (QStringList{"Propia", "Control"}));
    }

    // Checks when each way of adding can be chosen, that the options exclude each other, and how
    // the order buttons move rows.
    void opcionesYOrden()
    {
        APLwDocumentos *w = abrir();
        QVERIFY(w);
        elegir(w);
        marcar(w, {"Receta"});
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 1)->click();
        const auto o = [w](int n) {
            return ::control<editor::OpcionEditor>(*w, "BotonAgregarMenuPre2OPT", n);
        };
        // One text, a document on the page: options 2 and 3 unavailable.
        for (int n : {2, 3}) {
            // An option that cannot be used has its own picture and a greyed, disabled label.
            // Clicks on the picture and on the label must both leave its tag empty, and option 1
            // stays chosen.
            QCOMPARE(o(n)->clave(), QString("icoEstadoOXb"));
            QVERIFY(!::control<QLabel>(*w, "BotonAgregarMenuPre2OPT_LBL", n)->isEnabled());
            QCOMPARE(::control<QLabel>(*w, "BotonAgregarMenuPre2OPT_LBL", n)
                         ->palette()
                         .color(QPalette::WindowText),
                     ui::vbColor(12632256));
            pulsar(*w, "BotonAgregarMenuPre2OPT", n);
            pulsar(*w, "BotonAgregarMenuPre2OPT", n, true);
            QCOMPARE(o(n)->tag(), QString());
        }
        QCOMPARE(o(1)->tag(), QString("ON"));

        // Two texts and a prescription on the page: all available.
        w->proModulo_Prescripcion_Agregar("Previa", "Dieta", false, 0, true);
        QCOMPARE(w->estado().ZUVDOCvFormDatosTipo, 2);
        elegir(w);
        marcar(w, {"Receta", "Amoxicilina", "Control"});
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 1)->click();
        for (int n : {2, 3}) {
            QCOMPARE(o(n)->clave(), QString("icoEstadoOFFb"));
            QVERIFY(::control<QLabel>(*w, "BotonAgregarMenuPre2OPT_LBL", n)->isEnabled());
            QCOMPARE(::control<QLabel>(*w, "BotonAgregarMenuPre2OPT_LBL", n)
                         ->palette()
                         .color(QPalette::WindowText),
                     ui::vbColor(14737632));
        }
        // Choosing option 3 through its label switches option 1 off, in the tag as well as in the
        // picture.
        pulsar(*w, "BotonAgregarMenuPre2OPT", 3, true);
        QCOMPARE(o(3)->tag(), QString("ON"));
        QCOMPARE(o(3)->clave(), QString("icoEstadoONb"));
        QCOMPARE(o(1)->tag(), QString());
        QCOMPARE(o(1)->clave(), QString("icoEstadoOFFb"));
        pulsar(*w, "BotonAgregarMenuPre2CHK", 0, true);
        QCOMPARE(::control<editor::OpcionEditor>(*w, "BotonAgregarMenuPre2CHK")->tag(),
                 QString("ON"));
        QCOMPARE(::control<editor::OpcionEditor>(*w, "BotonAgregarMenuPre2CHK")->clave(),
                 QString("icoCheckONb"));
        // The second click, on the picture this time, takes the tick off again: unlike the
        // options, the box works as a switch.
        pulsar(*w, "BotonAgregarMenuPre2CHK");
        QCOMPARE(::control<editor::OpcionEditor>(*w, "BotonAgregarMenuPre2CHK")->tag(), QString());

        // The order: "Subir" on row 2 goes to row 1 and can go no higher.
        ui::Rejilla *arreglo = ::control<ui::Rejilla>(*w, "BotonAgregarMenuPre2LST");
        QCOMPARE(nombres(arreglo, 1), (QStringList{"Amoxicilina", "Receta", "Control"}));
        ui::BotonPlano *subir = ::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 4);
        ui::BotonPlano *bajar = ::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 5);
        arreglo->setFocus();
        // Row 2 of 3 has a neighbour on each side, so both buttons are available; on the first or
        // last row one of them goes away.
        arreglo->setFilaSeleccionada(2);
        QVERIFY(subir->isEnabled());
        QVERIFY(bajar->isEnabled());
        subir->click();
        QCOMPARE(nombres(arreglo, 1), (QStringList{"Receta", "Amoxicilina", "Control"}));
        QCOMPARE(arreglo->filaSeleccionada(), 1);
        QVERIFY(!subir->isEnabled());
        QVERIFY(bajar->isEnabled());
        // After "Subir" the order is Receta, Amoxicilina, Control. Choosing row 2 again and
        // pressing "Bajar" takes Amoxicilina to row 3, and the selection goes with it.
        arreglo->setFilaSeleccionada(2);
        bajar->click();
        QCOMPARE(nombres(arreglo, 1), (QStringList{"Receta", "Control", "Amoxicilina"}));
        QCOMPARE(arreglo->filaSeleccionada(), 3);
        QVERIFY(!bajar->isEnabled());
        // The text moves together with its name; moving the name alone would add the wrong text
        // under it.
        QCOMPARE(arreglo->celda(3, 2), QString("Amoxicilina 500 mg cada 8 horas"));
        // Leaving the grid disables both.
        QApplication::setActiveWindow(w);
        arreglo->setFocus();
        QTRY_VERIFY(arreglo->hasFocus());
        arreglo->setFilaSeleccionada(2);
        QVERIFY(subir->isEnabled());
        ::control<QScrollBar>(*w, "FormScroll")->setFocus();
        // The focus moves to the scroll bar, a control that is neither the grid nor one of the
        // order buttons, and both buttons go off although row 2 is still chosen.
        QTRY_VERIFY(!subir->isEnabled());
        QVERIFY(!bajar->isEnabled());
    }

    // "Subir" and "Bajar" follow the arrangement's chosen row while the list
    // holds the focus: the focus gone to another window takes them away, and
    // back in the editor a click on the chosen row, which changes no choice,
    // gives them back.
    void ordenSigueLaFilaElegida()
    {
        APLwDocumentos *w = abrir();
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        clicComoPersona(::control<ui::BotonPlano>(*w, "BotonAgregar"));
        clicComoPersona(::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 4));
        marcar(w, {"Receta", "Control", "Amoxicilina"});
        clicComoPersona(::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 1));
        ui::Rejilla *arreglo = ::control<ui::Rejilla>(*w, "BotonAgregarMenuPre2LST");
        QVERIFY(arreglo->isVisible());
        QCOMPARE(arreglo->filas(), 3);
        ui::BotonPlano *subir = ::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 4);
        ui::BotonPlano *bajar = ::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 5);
        // clicFila() counts from 0 and filaSeleccionada() from 1, so this click chooses row 2, the
        // middle one of three.
        manos::clicFila(arreglo, 1);
        QCOMPARE(arreglo->filaSeleccionada(), 2);
        QVERIFY(subir->isEnabled() && bajar->isEnabled());

        OtraVentana otra;
        QVERIFY(otra.delante());
        QVERIFY(!subir->isEnabled() && !bajar->isEnabled());
        QVERIFY(otra.volverA(w));
        QVERIFY(arreglo->isVisible());

        // The same row is clicked again. The selection does not change, so buttons refreshed only
        // on a change of row would stay disabled.
        manos::clicFila(arreglo, 1);
        QCOMPARE(arreglo->filaSeleccionada(), 2);
        QVERIFY(subir->isEnabled() && bajar->isEnabled());
        // The order is noted before the click and compared by position: the first two names change
        // places and the third stays.
        const QStringList antes = nombres(arreglo, 1);
        clicComoPersona(subir);
        QCOMPARE(nombres(arreglo, 1), (QStringList{antes.at(1), antes.at(0), antes.at(2)}));
    }

    // Driven with the mouse on the shown window: a button that hides or
    // disables itself must not hand the focus to the classification box,
    // which closes every pop-up and loses the ticks and the arrangement.
    void elMenuSigueAbiertoConElRaton()
    {
        APLwDocumentos *w = abrir();
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::mouseClick(::control<ui::BotonPlano>(*w, "BotonAgregar"), Qt::LeftButton);
        QTest::mouseClick(::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 4), Qt::LeftButton);
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenuPresFRM")->isVisible());
        // Both signs are needed: the frame on screen and the editor's own note of the open menu,
        // which must not disagree.
        const auto abierto = [w] {
            return ::control<QFrame>(*w, "BotonAgregarMenu")->isVisible() &&
                   !w->estado().ZUVDOCvMenuVisible.isEmpty();
        };

        // The clear-search button hides itself: the search box takes the focus.
        QTest::mouseClick(::control<QLineEdit>(*w, "BotonAgregarMenuPresBuscarTXT"),
                          Qt::LeftButton);
        // Some text has to be in the box for the clear button to appear; "ce" is found in
        // "Receta".
        QTest::keyClicks(::control<QLineEdit>(*w, "BotonAgregarMenuPresBuscarTXT"), "ce");
        QVERIFY(::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBuscarBTN")->isVisible());
        // At the button's centre through the window: the search's border must not take it.
        clicComoPersona(::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBuscarBTN"));
        QVERIFY(abierto());
        QVERIFY(::control<QLineEdit>(*w, "BotonAgregarMenuPresBuscarTXT")->hasFocus());
        QVERIFY(::control<QLineEdit>(*w, "BotonAgregarMenuPresBuscarTXT")->text().isEmpty());

        marcar(w, {"Receta", "Control"});
        QTest::mouseClick(::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 1),
                          Qt::LeftButton);
        QVERIFY(abierto());
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenuPre2FRM")->isVisible());
        ui::Rejilla *arreglo = ::control<ui::Rejilla>(*w, "BotonAgregarMenuPre2LST");
        QCOMPARE(nombres(arreglo, 1), (QStringList{"Receta", "Control"}));

        // "Subir" on row 2 disables itself; "Bajar" on the second-to-last too.
        QTest::mouseClick(arreglo->viewport(), Qt::LeftButton, {},
                          arreglo->visualItemRect(arreglo->item(1, 0)).center());
        QCOMPARE(arreglo->filaSeleccionada(), 2);
        QTest::mouseClick(::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 4),
                          Qt::LeftButton);
        QVERIFY(abierto());
        QCOMPARE(nombres(arreglo, 1), (QStringList{"Control", "Receta"}));
        QVERIFY(!::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 4)->isEnabled());
        QVERIFY(::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 5)->isEnabled());
        QTest::mouseClick(::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 5),
                          Qt::LeftButton);
        QVERIFY(abierto());
        QCOMPARE(nombres(arreglo, 1), (QStringList{"Receta", "Control"}));
        QCOMPARE(arreglo->filaSeleccionada(), 2);
        QVERIFY(!::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 5)->isEnabled());
        QVERIFY(::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 4)->isEnabled());

        // "Retroceder" hides its panel: the ticks stay.
        QTest::mouseClick(::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 3),
                          Qt::LeftButton);
        QVERIFY(abierto());
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenuPresFRM")->isVisible());
        ui::Rejilla *lista = ::control<ui::Rejilla>(*w, "BotonAgregarMenuPresLST");
        // Rows 2 and 3 of the list are "Receta" and "Control"; row 1, "Amoxicilina", was never
        // ticked.
        QCOMPARE(lista->iconoCelda(2, 1), icono(lista, "icoCheckONb"));
        QCOMPARE(lista->iconoCelda(3, 1), icono(lista, "icoCheckONb"));
        QCOMPARE(lista->iconoCelda(1, 1), icono(lista, "icoCheckOFFb"));
        // And going on again keeps the arrangement's rows.
        QTest::mouseClick(::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 1),
                          Qt::LeftButton);
        QVERIFY(abierto());
        QCOMPARE(nombres(arreglo, 1), (QStringList{"Receta", "Control"}));
    }

    // Each case gives the names to tick, the numbering box, the option to press and whether the
    // entry already has the prescription "Previa", then the rows and the selected row expected
    // afterwards.
    void insercion_data()
    {
        QTest::addColumn<QStringList>("marcados");
        QTest::addColumn<bool>("numerar");
        QTest::addColumn<int>("opcion");
        QTest::addColumn<bool>("conPrescripcion");
        QTest::addColumn<QStringList>("filas"); // name|text of every row after
        QTest::addColumn<int>("seleccionada");

        const QString a = "Amoxicilina 500 mg cada 8 horas", r = "Acetaminofén 500 mg";
        // A single text keeps its own name as the title. The text gains two line breaks at its
        // end, in the \r\n form, which the stored value keeps too.
        QTest::newRow("uno") << QStringList{"Receta"} << false << 1 << false
                             << QStringList{"Receta|" + r + "\r\n\r\n"} << 1;
        // Several texts in one prescription get a numbered title instead of a name. "Previa" is
        // already row 1, so the new one is "Prescripción No. 2"; in the next case, with an empty
        // list, it is "No. 1".
        QTest::newRow("dos en una")
            << QStringList{"Receta", "Amoxicilina"} << false << 1 << true
            << QStringList{"Previa|Dieta", "Prescripción No. 2|" + a + "\r\n\r\n" + r + "\r\n\r\n"}
            << 2;
        QTest::newRow("dos numeradas")
            << QStringList{"Receta", "Amoxicilina"} << true << 1 << false
            << QStringList{"Prescripción No. 1|1. " + a + "\r\n\r\n2. " + r + "\r\n\r\n"} << 1;
        // One row for each text, in the order of the arrangement, and the last one added is left
        // selected, hence 2.
        QTest::newRow("por separado")
            << QStringList{"Receta", "Amoxicilina"} << false << 2 << false
            << QStringList{"Amoxicilina|" + a + "\r\n\r\n", "Receta|" + r + "\r\n\r\n"} << 2;
        // The numbering runs on across the separate prescriptions: the second one starts with "2.
        // ", not with "1. " again.
        QTest::newRow("por separado numeradas")
            << QStringList{"Receta", "Amoxicilina"} << true << 2 << false
            << QStringList{"Amoxicilina|1. " + a + "\r\n\r\n", "Receta|2. " + r + "\r\n\r\n"} << 2;
        // "Dieta" had no line breaks at its end, so a blank line is put in before the first added
        // text. The title "Previa" stays and no row is added.
        QTest::newRow("en la actual")
            << QStringList{"Receta", "Control"} << false << 3 << true
            << QStringList{"Previa|Dieta\r\n\r\n" + r + "\r\n\r\nControl en 8 días\r\n\r\n"} << 1;
        // Pressing an option that is unavailable changes nothing, so the result equals that of
        // option 1, the case "uno".
        QTest::newRow("opción 2 no disponible") << QStringList{"Receta"} << false << 2 << false
                                                << QStringList{"Receta|" + r + "\r\n\r\n"} << 1;
        QTest::newRow("opción 3 no disponible") << QStringList{"Receta"} << false << 3 << false
                                                << QStringList{"Receta|" + r + "\r\n\r\n"} << 1;
        QTest::newRow("nada marcado")
            << QStringList{} << false << 1 << true << QStringList{"Previa|Dieta"} << 1;
    }
    // Goes through the pop-up as a user would and compares the whole prescription list, so that a
    // row too many or a changed "Previa" fails as well.
    void insercion()
    {
        QFETCH(QStringList, marcados);
        QFETCH(bool, numerar);
        QFETCH(int, opcion);
        QFETCH(bool, conPrescripcion);
        QFETCH(QStringList, filas);
        QFETCH(int, seleccionada);
        APLwDocumentos *w = abrir();
        QVERIFY(w);
        if (conPrescripcion)
            w->proModulo_Prescripcion_Agregar("Previa", "Dieta", false, 0, true);
        w->proFormDatos_Abrir(false);
        elegir(w);
        marcar(w, marcados);
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 1)->click();
        if (numerar)
            pulsar(*w, "BotonAgregarMenuPre2CHK");
        // Pressed after the panel has opened, since opening the pop-up again puts the options back
        // to the first one.
        pulsar(*w, "BotonAgregarMenuPre2OPT", opcion);
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 2)->click();

        ui::Rejilla *lista = ::control<ui::Rejilla>(*w, "PanelPrescripcionesLST");
        QStringList r;
        for (int i = 1; i <= lista->filas(); ++i)
            r << lista->celda(i, 1) + "|" + lista->celda(i, 2);
        QCOMPARE(r, filas);
        QCOMPARE(lista->filaSeleccionada(), seleccionada);
        // Something added closes the pop-up and changes the entry.
        const bool agregado = !marcados.isEmpty();
        QCOMPARE(::control<QFrame>(*w, "BotonAgregarMenu")->isHidden(), agregado);
        QCOMPARE(w->estado().ZUVDOCvFormDatosCambios, agregado);
        QVERIFY(plataforma().mensajes.isEmpty());
    }

    void entradaLlenaUnSoloAviso()
    {
        APLwDocumentos *w = abrir();
        QVERIFY(w);
        // Leaves room for exactly one more prescription, while three separate ones are about to be
        // added.
        for (int i = 1; i <= PanelPrescripciones::kMaximo - 1; ++i)
            w->proModulo_Prescripcion_Agregar(QString::number(i), "x", false, 0, false);
        elegir(w);
        marcar(w, {"Receta", "Amoxicilina", "Control"});
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 1)->click();
        pulsar(*w, "BotonAgregarMenuPre2OPT", 2);
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 2)->click();
        ui::Rejilla *lista = ::control<ui::Rejilla>(*w, "PanelPrescripcionesLST");
        QCOMPARE(lista->filas(), PanelPrescripciones::kMaximo);
        // The first text of the arrangement takes the last place and the other two do not fit.
        // They give one message between them, not one each, and the pop-up closes because
        // something was added.
        QCOMPARE(lista->celda(PanelPrescripciones::kMaximo, 1), QString("Amoxicilina"));
        QCOMPARE(plataforma().mensajes.size(), 1);
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenu")->isHidden());
    }

    // From the main window to the store.
    void desdeLaVentanaPrincipal()
    {
        // Drops the session that init() filled in by hand, so that the account checked below can
        // only come from the sign-in window.
        data::reiniciarSesion();
        mainwindow::APLwAPP *p = entrada_programa::iniciarSesion("Ana Pérez", "CLAVE");
        QVERIFY(p);
        // The main window belongs to this test; the guard deletes it on each way out, including a
        // check that fails.
        const auto cerrar = qScopeGuard([p] { delete p; });
        mainwindow::APLwAPP &principal = *p;
        QCOMPARE(data::sesion().ZUVGLvUsuarioNombre, QString("Ana Pérez"));
        principal.componentes()->paciente()->proAPP_proPacienteABRIR("1234", "Paciente Ejemplo");
        principal.componentes()->barraLateral()->proAgregarClick();
        // The first entry of the side bar's menu, which exists once the add button has been
        // pressed with a patient open.
        auto *item = principal.findChild<QPushButton *>("FormMenuDOCS_Item(0)");
        QVERIFY(item);
        item->click();
        QCOMPARE(entrada_programa::editoresVisibles().size(), 1);
        APLwDocumentos *w = entrada_programa::editoresVisibles().first();
        QTest::keyClicks(w->pagina(1)->control<QLineEdit>(Arreglo::TXT, 1), "Faringitis");
        ::control<ui::BotonPlano>(*w, "BotonAgregar")->click();
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 4)->click();
        marcar(w, {"Amoxicilina"});
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 1)->click();
        ::control<ui::BotonPlano>(*w, "BotonAgregarMenuPresBTN", 2)->click();
        QVERIFY(::control<QFrame>(*w, "BotonAgregarMenu")->isHidden());
        // "Guardar", as the clinician stores it: the entry turns read-only.
        ::control<ui::BotonPlano>(*w, "BotonGuardar")->click();
        // The button's text changes to "OK" once the entry is stored, so this shows that saving
        // went through before the database is read.
        QCOMPARE(::control<ui::BotonPlano>(*w, "BotonGuardar")->text(), QString("OK"));
        // Reads the table directly instead of asking the window, to prove that the prescription
        // was stored: one row, under the patient's history number, with its line breaks kept.
        const data::ResultadoBd r = data::Bd::consultar(
            m_clinica->cadenaDatos(),
            "SELECT Nombre, Prescripcion FROM DocumentosP WHERE NoHistoria = ?", {"1234"});
        QVERIFY(r.ok);
        QCOMPARE(r.filas.size(), 1);
        QCOMPARE(r.valor(0, "Nombre").toString(), QString("Amoxicilina"));
        QCOMPARE(r.valor(0, "Prescripcion").toString(),
                 QString("Amoxicilina 500 mg cada 8 horas\r\n\r\n"));
        // close() returns false when a window refuses to close, so this also shows that nothing
        // holds the editor open after saving.
        QVERIFY(w->close());
    }
};

// Unlike a test without windows, this one needs a QApplication, which the macro creates, and an
// event loop for focus and mouse events.
QTEST_MAIN(TstAgregarPrescripciones)
#include "tst_agregarprescripciones.moc"
