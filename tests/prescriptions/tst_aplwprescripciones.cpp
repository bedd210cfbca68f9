/*
 * Drives the prescriptions window against a test database and checks the sheet it draws, its list,
 * and the saves and deletes that reach the store. A test puts rows in the store, sets up the
 * session, opens the window through abrir() and then reads its controls back by name, or queries
 * the table directly. Questions are answered from a queue that must be filled before the action
 * that asks, and the texts shown are collected for comparison. Changes by other workstations are
 * made directly in the store while the window is open. The database is shared by the whole run, so
 * init() empties both tables and resets the session and the message records before each test.
 */
#include "core/Lanzador.h"
#include "core/RegistroAusente.h"
#include "core/Textos.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "documents/HojaPrescripcion.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/FilasGuardadas.h"
#include "fixtures/OtraEstacion.h"
#include "mainwindow/APLwAPP.h"
#include "prescriptions/APLwPrescripciones.h"
#include "prescriptions/FormaBorde.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Propiedades.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using prescriptions::APLwPrescripciones;
using prescriptions::FormaBorde;

// The prescriptions window of "Ana" (and of "Beto", the other account) on
// 05/03/2026: the sample sheet from the stored design, and the catalogue of
// prescription texts with its list, record, saves and deletes.
class TstAPLwPrescripciones : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // The platform's own way of running a dialog, kept from before any test replaces it. init()
    // puts it back, and the main window test falls back on it for dialogs that are not the
    // prescriptions window.
    std::function<int(QDialog &)> m_ejecutar;

    // Needs m_clinica, so it can be used only from initTestCase() onwards.
    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // The account goes into the session before the window is built, because the window takes its
    // user from there. Opening a second window for another account therefore changes the session
    // for the first one too; the last call decides.
    static std::unique_ptr<APLwPrescripciones> abrir(const QString &usuario = "Ana")
    {
        data::sesion().ZUVGLvUsuarioNombre = usuario;
        return std::make_unique<APLwPrescripciones>();
    }

    // Adds a text straight to the store; `dueno` empty for a shared text.
    QString agregar(const QString &nombre, const QString &texto, const QString &dueno)
    {
        // A shared text is one whose owner column is NULL, not an empty string. The null variant
        // keeps the string type, so the parameter is still bound as text.
        const QVariant d = dueno.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : dueno;
        if (!m_clinica->ejecutar("INSERT INTO PrescripcionesMedicas (Nombre, Prescripcion, "
                                 "RegistroUsuario) VALUES (?, ?, ?)",
                                 {nombre, texto, d}))
            return QString();
        // The key is assigned by the store, so it is read back by name. With several rows of that
        // name the highest key is taken, which is the row just added as long as keys grow. An
        // empty result means that the insert or the read failed.
        const data::ResultadoBd r =
            filas("WHERE Nombre = ? ORDER BY PrescripcionMedicaNo DESC", {nombre});
        return r.vacio() ? QString() : r.filas.first().value("PrescripcionMedicaNo").toString();
    }

    // The condition is appended as it stands, so it brings its own WHERE or ORDER BY, with its
    // values bound to the question marks. The connection is the clinic's own and not the
    // session's, so the table can still be read in tests that point the session at a store that
    // does not exist.
    data::ResultadoBd filas(const QString &condicion = QString(),
                            const QVariantList &valores = {}) const
    {
        return data::Bd::consultar(m_clinica->cadenaDatos(),
                                   "SELECT * FROM PrescripcionesMedicas " + condicion, valores);
    }

    // Every stored text, "key|name|text|owner", by key.
    QStringList guardadas() const
    {
        // Ordering by key makes two snapshots comparable as plain lists: they are equal only when
        // the same rows hold the same four values.
        return filasGuardadas(m_clinica->cadenaDatos(),
                              "SELECT PrescripcionMedicaNo, Nombre, Prescripcion, RegistroUsuario "
                              "FROM PrescripcionesMedicas ORDER BY PrescripcionMedicaNo");
    }

    // The names in the order drawn. Grid rows count from 1 here, so the loop runs up to and
    // including filas().
    static QStringList listados(const APLwPrescripciones &w)
    {
        const ui::Rejilla *lista = control<ui::Rejilla>(w, "ListaDatos");
        QStringList nombres;
        for (int i = 1; i <= lista->filas(); ++i)
            nombres << lista->celda(i, "DataValue");
        return nombres;
    }

    // The row number changes whenever the list is read again, so tests ask for it at the moment of
    // use. 0 means not listed, which cannot be mistaken for a row because rows start at 1.
    static int filaDe(const APLwPrescripciones &w, const QString &nombre)
    {
        const ui::Rejilla *lista = control<ui::Rejilla>(w, "ListaDatos");
        for (int i = 1; i <= lista->filas(); ++i)
            if (lista->celda(i, "DataValue") == nombre)
                return i;
        return 0;
    }

    // The key of the record on the form travels as a property of the name box. It is empty while
    // the form holds a new text, so tests use it to tell which stored row the window believes it
    // is showing.
    static QString clave(const APLwPrescripciones &w)
    {
        return control<QLineEdit>(w, "ItemText", 1)->property(ui::kTag).toString();
    }

    static void escribir(APLwPrescripciones &w, const QString &nombre, const QString &texto,
                         const QString &disponibilidad = "Solo para mí")
    {
        control<QLineEdit>(w, "ItemText", 1)->setText(nombre);
        control<QLineEdit>(w, "ItemList", 1)->setText(disponibilidad);
        w.setTextoPrescripcion(texto);
    }

    // `texto` typed over the whole text in the sheet's prescription box.
    static void teclearTexto(APLwPrescripciones &w, const QString &texto)
    {
        // Both sheets have a prescription box, and the one of the sheet not in use is hidden, so
        // visibility picks the right one. This means the window must have been shown before the
        // helper is called.
        QPlainTextEdit *caja = nullptr;
        for (QPlainTextEdit *c : w.findChildren<QPlainTextEdit *>())
            if (c->isVisible() && c->objectName().startsWith("Formulario_TextoPresc"))
                caja = c;
        QVERIFY(caja);
        // The sheet's sample may run past the visible area: the box is
        // reached as Tab reaches it.
        caja->setFocus(Qt::TabFocusReason);
        // Ctrl+Home followed by Ctrl+Shift+End selects the whole text, so the first key typed
        // replaces it. Without the selection the new text would be inserted into the old one.
        QTest::keyClick(caja, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(caja, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClicks(caja, texto);
    }

    // Only the texts, in the order the boxes appeared, so one comparison checks the wording, the
    // number and the sequence of messages together.
    QStringList textosMensajes() const
    {
        QStringList t;
        for (const auto &m : m_clinica->plataforma()->mensajes)
            t << m.mensaje.texto;
        return t;
    }

    // Compares families, size and weight one by one instead of whole QFont objects, so a
    // difference in any other font attribute does not fail the test, and a failure tells which of
    // the three is off.
    static void mismaFuente(const QWidget *w, const QFont &esperada)
    {
        QCOMPARE(w->font().families(), esperada.families());
        QCOMPARE(w->font().pointSizeF(), esperada.pointSizeF());
        QCOMPARE(w->font().weight(), esperada.weight());
    }

private Q_SLOTS:
    // One clinic serves the whole run. Both accounts exist from the start because ownership tests
    // need a second user, and the dialog runner is copied here while it is still the original.
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(m_clinica->agregarUsuario("Ana", "clave"));
        QVERIFY(m_clinica->agregarUsuario("Beto", "clave"));
        m_ejecutar = plataforma().alEjecutar;
    }

    void init()
    {
        // A stored design decides which sheet the window shows, so one left behind would change
        // the next test. The texts go too, since many tests count rows over the whole table.
        QVERIFY(m_clinica->ejecutar("DELETE FROM Formularios"));
        QVERIFY(m_clinica->ejecutar("DELETE FROM PrescripcionesMedicas"));
        // The reset comes first because it would wipe the values set below. The date is fixed
        // since the sample sheets print it, as 05/03/2026 or 05/MAR/2026.
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvUsuarioNombre = "Ana";
        s.ZUVGLvSesionFecha = QDate(2026, 3, 5);
        // A known starting code. A save must leave it at 7 and a delete must change it to 15, so
        // the tests can tell the two apart.
        s.pedirRefresco(7);
        // The accessor gives a read-only list, so the constness is cast away to empty it in place.
        // Tests expect exact counts of errors, which would otherwise include those of earlier
        // tests.
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
        plataforma().mensajes.clear();
        // An answer left in the queue by one test would be given to the first question of the
        // next.
        plataforma().respuestas.clear();
        plataforma().dialogos.clear();
        plataforma().alEjecutar = m_ejecutar;
    }

    // ---- The sample sheet

    void sinDisenoHojaPreimpresaVertical()
    {
        auto w = abrir();
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QCOMPARE(w->objectName(), QString("APLwPrescripciones"));
        // Sizes are written in twips, 1440 to the inch. At 96 dots per inch that is 15 to the
        // pixel, so 16800 by 10530 comes to 1120 by 702 pixels.
        QCOMPARE(w->size(), QSize(ui::Twips::aPixeles(16800), ui::Twips::aPixeles(10530)));
        // Index 1 is the sheet printed whole by the computer and index 2 the one for preprinted
        // paper. With no design stored the window falls back on 2, and the other sheet stays
        // hidden.
        QCOMPARE(w->ZUVPREvFormularioIndice(), 2);
        documents::HojaPrescripcion *h = control<documents::HojaPrescripcion>(*w, "Formulario", 2);
        QVERIFY(!h->isHidden());
        QVERIFY(control<documents::HojaPrescripcion>(*w, "Formulario", 1)->isHidden());
        // 13.5 by 21.5 cm, at about 566.93 twips to the centimetre: 13.5 x 566.929 = 7653.54. The
        // values are floating point, hence the tolerance instead of equality.
        QVERIFY(qAbs(h->tamanoTwips().width() - 7653.54) < 0.01);
        QVERIFY(qAbs(h->tamanoTwips().height() - 12188.98) < 0.01);
        // The places a new design starts with: date, patient and text apart.
        const double cm = ui::Twips::porCentimetro;
        // The default places are whole twips: 567 for about one centimetre and 1134 for two. The
        // date and the patient share the left edge, and the text box begins one centimetre below
        // the patient.
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_TextoF")->pos(),
                 QPoint(ui::Twips::aPixeles(567), ui::Twips::aPixeles(567)));
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_TextoP")->pos(),
                 QPoint(ui::Twips::aPixeles(567), ui::Twips::aPixeles(1134)));
        QCOMPARE(controlHoja<QPlainTextEdit>(*h, "Formulario_TextoPresc")->geometry(),
                 ui::Twips::aPixeles(QRectF(cm, 3 * cm, 10 * cm, 10 * cm)));
        const QFont propia = ui::fuente("Open Sans Light", 9.75);
        // The two labels and the text box are of different classes, so each is cast to QWidget to
        // give the braced list a single element type.
        for (QWidget *e :
             {static_cast<QWidget *>(controlHoja<QLabel>(*h, "Formulario_TextoF")),
              static_cast<QWidget *>(controlHoja<QLabel>(*h, "Formulario_TextoP")),
              static_cast<QWidget *>(controlHoja<QPlainTextEdit>(*h, "Formulario_TextoPresc"))})
            mismaFuente(e, propia);
        // The preprinted sheet writes the date in digits; the computer sheet writes the month in
        // letters. Both carry the mark that says the sample is not for printing.
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_TextoF")->text(),
                 QString("05/03/2026 <Muestra no imprimible>"));
        // The two spaces before the mark are expected: the place for the identification number,
        // after the dash, is empty because no design asks for it.
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_TextoP")->text(),
                 QString("Nombre del paciente -  <Muestra no imprimible>"));
        // The set-up's vertical bar: the sheet is taller than the area.
        QVERIFY(!control<QScrollBar>(*w, "PrescripcionScroll_V")->isHidden());
        QVERIFY(control<QScrollBar>(*w, "PrescripcionScroll_H")->isHidden());
        // The maximum is in twips. It agrees with the sheet's 12188.98 plus 720, less an area of
        // about 7290: 12908.98 - 7290 = 5618.98, rounded to 5619.
        QCOMPARE(control<QScrollBar>(*w, "PrescripcionScroll_V")->maximum(), 5619);
    }

    void disenoComputadorConsusLineas()
    {
        // Only these columns are given, so the other values checked below show how the window
        // behaves when a design leaves the rest alone. The patient option adds the identification
        // number to the sample name.
        QVERIFY(m_clinica->agregarFormulario("Ana", {{"TipoFormulario", "Computador"},
                                                     {"DiseñoALinea1", "Dra. Ana Ruiz"},
                                                     {"DiseñoAFuenteLinea1", "Open Sans Light"},
                                                     {"OpcionIncluirNoIDPaciente", true}}));
        auto w = abrir();
        QCOMPARE(w->ZUVPREvFormularioIndice(), 1);
        documents::HojaPrescripcion *h = control<documents::HojaPrescripcion>(*w, "Formulario", 1);
        QVERIFY(!h->isHidden());
        QVERIFY(control<documents::HojaPrescripcion>(*w, "Formulario", 2)->isHidden());
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_LineaS1")->text(), QString("Dra. Ana Ruiz"));
        // A line the design does not fill is shown empty; no sample wording takes its place.
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_LineaS2")->text(), QString(""));
        // A design gives name and size; the line keeps its own weight.
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_LineaS1")->font().weight(), QFont::ExtraBold);
        // The design names a font for this line but gives no size, and the size expected is still
        // 20.
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_LineaS1")->font().pointSizeF(), 20.0);
        // The footer lines are in the window's font: the design's "Open Sans
        // Semibold" 11 keeps their light weight.
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_LineaF1")->font().pointSizeF(), 11.0);
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_LineaF1")->font().weight(), QFont::Light);
        // With the option on, the text after the dash is the identification number's label.
        // Compare the preprinted sheet without a design, where that place is blank.
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_TextoP")->text(),
                 QString("Nombre del paciente - No. Identificación <Muestra no imprimible>"));
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_TextoF")->text(),
                 QString("05/MAR/2026 <Muestra no imprimible>"));
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_Titulo3")->text(), QString("R/."));
    }

    // The numbers in "barra" are the bar's maximum, page step and single step, in that order. The
    // single step is about a third of the page: 3361 / 3 gives 1120 and 1160 / 3 gives 386.
    void disenoPreimpreso_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("orientacion");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<QList<int>>("barra");
        // In lower case the type does not select the computer sheet: this row expects index 2 like
        // the other two, so the comparison with "Computador" depends on case.
        QTest::newRow("computador en minúsculas")
            << "computador"
            << "Vertical" << false << QList<int>{5619, 3361, 1120};
        // A null orientation means that the column is left out of the design altogether, and the
        // sheet must then be upright.
        QTest::newRow("vertical") << "Litografía" << QString() << false
                                  << QList<int>{5619, 3361, 1120};
        QTest::newRow("horizontal") << "Litografía"
                                    << "Horizontal" << true << QList<int>{1209, 1160, 386};
    }

    void disenoPreimpreso()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, orientacion);
        QFETCH(bool, horizontal);
        QFETCH(QList<int>, barra);
        // Places and sizes are stored as text in centimetres with a decimal comma. "1,0" must come
        // out as 566.93 twips and "10,0" as 5669.29; read with a decimal point they would not give
        // these places.
        QVariantMap columnas{{"TipoFormulario", tipo},
                             {"DiseñoBFechaLeft", "1,0"},
                             {"DiseñoBFechaTop", "1,0"},
                             {"DiseñoBPacienteLeft", "1,0"},
                             {"DiseñoBPacienteTop", "2,0"},
                             {"DiseñoBPrescripcionLeft", "1,0"},
                             {"DiseñoBPrescripcionTop", "3,0"},
                             {"DiseñoBPrescripcionWidth", "10,0"},
                             {"DiseñoBPrescripcionHeight", "10,0"}};
        // isNull() and not isEmpty(): only the row with a null string skips the column.
        if (!orientacion.isNull())
            columnas.insert("DiseñoBOrientacion", orientacion);
        QVERIFY(m_clinica->agregarFormulario("Ana", columnas));
        auto w = abrir();
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QCOMPARE(w->ZUVPREvFormularioIndice(), 2);
        documents::HojaPrescripcion *h = control<documents::HojaPrescripcion>(*w, "Formulario", 2);
        // The orientation is seen in the proportions: a sheet wider than it is high is the
        // horizontal one.
        QCOMPARE(h->tamanoTwips().width() > h->tamanoTwips().height(), horizontal);
        // These places come from the stored centimetres, 566.93 twips each, while the window's own
        // defaults are whole numbers such as 567. Both are converted to pixels before comparing.
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_TextoF")->pos(),
                 QPoint(ui::Twips::aPixeles(566.93), ui::Twips::aPixeles(566.93)));
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_TextoP")->pos(),
                 QPoint(ui::Twips::aPixeles(566.93), ui::Twips::aPixeles(1133.86)));
        QCOMPARE(controlHoja<QPlainTextEdit>(*h, "Formulario_TextoPresc")->geometry(),
                 ui::Twips::aPixeles(QRectF(566.93, 1700.79, 5669.29, 5669.29)));
        // The long side of the sheet is the one that does not fit, so an upright sheet is moved by
        // the vertical bar and a horizontal one by the horizontal bar.
        QScrollBar *b = horizontal ? control<QScrollBar>(*w, "PrescripcionScroll_H")
                                   : control<QScrollBar>(*w, "PrescripcionScroll_V");
        QVERIFY(!b->isHidden());
        // The outer parentheses keep the commas of the braced list from being read as extra macro
        // arguments.
        QCOMPARE((QList<int>{b->maximum(), b->pageStep(), b->singleStep()}), barra);
        // The sheet follows its bar: 360 twips minus the bar's value.
        b->setValue(b->maximum());
        // For the upright sheet 360 - 5619 = -5259 twips, and for the horizontal one 360 - 1209 =
        // -849. The negative place pushes the start of the sheet out of the area so that its far
        // end can be seen.
        const int esperado = ui::Twips::aPixeles(360 - barra.first());
        QCOMPARE(horizontal ? h->x() : h->y(), esperado);
    }

    void barraConMitadesAlPar()
    {
        // 7.5 and 2.5 go to the even neighbour.
        const prescriptions::BarraHoja b = prescriptions::barraHoja(100, 812.5);
        // The values fit a sheet length plus 720 twips, twice the 360 margin, less the visible
        // area: 100 + 720 - 812.5 = 7.5, which gives 8. Below, 1000 + 720 - 1717.5 = 2.5 gives 2.
        // Rounding halves upwards would pass the first case and fail the second.
        QCOMPARE(b.maximo, 8);
        const prescriptions::BarraHoja c = prescriptions::barraHoja(1000, 1717.5);
        QCOMPARE(c.maximo, 2);
    }

    void lecturaFallidaDejaLaVentanaInerte()
    {
        // The connection is broken before the window is built, so its very first read fails.
        // abrir() changes only the user and leaves this value in place.
        data::sesion().ZUVGLvConexionDatos = "Data Source=No existe";
        auto w = abrir();
        // One error window, not one for each thing that could not be read.
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        QVERIFY(control<documents::HojaPrescripcion>(*w, "Formulario", 1)->isHidden());
        QVERIFY(control<documents::HojaPrescripcion>(*w, "Formulario", 2)->isHidden());
        QCOMPARE(control<ui::Rejilla>(*w, "ListaDatos")->filas(), 0);
        for (ui::BotonPlano *b : {control<ui::BotonPlano>(*w, "BotonAgregar"),
                                  control<ui::BotonPlano>(*w, "BotonEliminar"),
                                  control<ui::BotonPlano>(*w, "BotonImprimir"),
                                  control<ui::BotonPlano>(*w, "BotonGuardar")})
            QVERIFY(!b->isEnabled());
        // The three states of the form: 0 when it is inert, 1 for a new text and 2 for a stored
        // one. Every test that follows a save or a delete relies on these numbers.
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 0);
    }

    // ---- The list

    void propiasAntesQueCompartidas()
    {
        // Added out of order and with mixed owners, so the expected order cannot come from the
        // keys. Beto's private text must not be listed for Ana.
        agregar("Zinc", "z", "Ana");
        agregar("Acetaminofén", "a", QString());
        agregar("Ácido fólico", "b", "Ana");
        agregar("Beto solo", "c", "Beto");
        agregar("amoxicilina", "d", QString());
        auto w = abrir();
        // Ana's own texts come first and the shared ones after, each group by name. "Ácido" stands
        // before "Zinc", which a comparison of plain character codes would not give, since Á has a
        // higher code than Z.
        QCOMPARE(listados(*w),
                 (QStringList{"Ácido fólico", "Zinc", "Acetaminofén", "amoxicilina"}));
        // The image list numbers its icons from 1 while the cell reports them from 0, hence the
        // subtraction. One icon marks the user's own texts and the other, in row 3, a shared one.
        QCOMPARE(control<ui::Rejilla>(*w, "ListaDatos")
                     ->iconoCelda(1, control<ui::Rejilla>(*w, "ListaDatos")->columna("DataValue")),
                 control<ui::Rejilla>(*w, "ListaDatos")->imagenes().indice("icoPrescripcionU") - 1);
        QCOMPARE(control<ui::Rejilla>(*w, "ListaDatos")
                     ->iconoCelda(3, control<ui::Rejilla>(*w, "ListaDatos")->columna("DataValue")),
                 control<ui::Rejilla>(*w, "ListaDatos")->imagenes().indice("icoPrescripcionT") - 1);
        // The key is kept in a hidden column of the grid, next to the name.
        QVERIFY(!control<ui::Rejilla>(*w, "ListaDatos")
                     ->columnaVisible(control<ui::Rejilla>(*w, "ListaDatos")->columna("DataKey")));
        QCOMPARE(
            control<ui::Rejilla>(*w, "ListaDatos")
                ->formatoCelda(1, control<ui::Rejilla>(*w, "ListaDatos")->columna("DataValue")),
            int(ui::Rejilla::UnaLineaCentrada));
        // Opening the window chooses no row: 0 is the value for none, and the form starts with a
        // new text.
        QCOMPARE(control<ui::Rejilla>(*w, "ListaDatos")->filaSeleccionada(), 0);
    }

    // The chosen row shows the list's own colours: its text in 13402112 on
    // 15790320, not the desktop's white on the grey.
    void filaElegidaConLosColoresDeLaLista()
    {
        // Wide letters put many pixels of pure text colour in the row, enough for the count below
        // to be meaningful.
        agregar("WWWWWWWW", "a", "Ana");
        agregar("Zinc", "z", "Ana");
        auto w = abrir();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        ui::Rejilla *lista = control<ui::Rejilla>(*w, "ListaDatos");
        // item() is Qt's own and counts rows and columns from 0, while columna() counts from 1, so
        // one is taken off.
        const QRect fila = lista->visualItemRect(lista->item(0, lista->columna("DataValue") - 1));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, fila.center());
        // The choice may be served after the click returns, so the value is polled instead of
        // compared at once.
        QTRY_COMPARE(lista->filaSeleccionada(), 1);
        const QImage img = lista->viewport()->grab().toImage();
        // 15790320 is 240 in each of the three channels, a light grey close to white, which is why
        // the threshold for whites below has to be narrow.
        const QColor fondo = ui::vbColor(15790320), texto = ui::vbColor(13402112);
        int deTexto = 0, blancos = 0;
        // Right of the row's icon, where only its text is drawn.
        for (int y = fila.top() + 2; y < fila.bottom() - 2; ++y)
            for (int x = fila.left() + 60; x < fila.right() - 2; ++x) {
                const QColor c = img.pixelColor(x, y);
                // The differences of the three channels are added up. Under 30 the pixel counts as
                // text; smoothed letter edges, blended with the background, mostly fall outside.
                if (qAbs(c.red() - texto.red()) + qAbs(c.green() - texto.green()) +
                        qAbs(c.blue() - texto.blue()) <
                    30)
                    ++deTexto;
                // Anything more than 4 levels lighter than the row's grey counts as white, so
                // letters drawn in the desktop's white selection colour would be caught.
                if (c.lightness() > fondo.lightness() + 4)
                    ++blancos;
            }
        QVERIFY2(deTexto > 20, qPrintable(QString::number(deTexto)));
        QCOMPARE(blancos, 0);
        // A point near the right end, past the name, shows that the background fills the row and
        // not just the part behind the text.
        QCOMPARE(img.pixelColor(fila.right() - 3, fila.top() + 3), fondo);
    }

    void busqueda()
    {
        agregar("Amoxicilina", "a", "Ana");
        agregar("Loratadina", "b", QString());
        agregar("Ibuprofeno", "c", "Ana");
        auto w = abrir();
        // The search ignores the spaces around it and the case, and looks inside the name: "TADI"
        // is found in the middle of "Loratadina".
        control<QLineEdit>(*w, "ListaDatosBuscarTXT")->setText("  TADI");
        QCOMPARE(listados(*w), QStringList{"Loratadina"});
        QVERIFY(!control<ui::BotonPlano>(*w, "ListaDatosBuscarBTN")->isHidden());
        // Spaces alone count as no search: every row returns and the button that clears the box is
        // hidden, though the box is not empty.
        control<QLineEdit>(*w, "ListaDatosBuscarTXT")->setText("   ");
        QCOMPARE(listados(*w).size(), 3);
        QVERIFY(control<ui::BotonPlano>(*w, "ListaDatosBuscarBTN")->isHidden());

        // After a save every row is listed while the box keeps its text.
        control<QLineEdit>(*w, "ListaDatosBuscarTXT")->setText("ibu");
        QCOMPARE(listados(*w), QStringList{"Ibuprofeno"});
        // The form still holds a new text at this point, so saving adds a fourth row. It does not
        // match "ibu", and it is listed all the same.
        escribir(*w, "Naproxeno", "Tomar uno");
        QVERIFY(w->proFormDatos_Guardar());
        QCOMPARE(listados(*w).size(), 4);
        QCOMPARE(control<QLineEdit>(*w, "ListaDatosBuscarTXT")->text(), QString("ibu"));

        // Clearing the box hides its own button again.
        control<ui::BotonPlano>(*w, "ListaDatosBuscarBTN")->click();
        QCOMPARE(control<QLineEdit>(*w, "ListaDatosBuscarTXT")->text(), QString());
        QVERIFY(control<ui::BotonPlano>(*w, "ListaDatosBuscarBTN")->isHidden());
    }

    // ---- The record

    void inicioEsUnTextoNuevo()
    {
        auto w = abrir();
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 1);
        QCOMPARE(control<QLineEdit>(*w, "ItemList", 1)->text(), QString("Solo para mí"));
        QCOMPARE(control<ui::BotonPlano>(*w, "BotonGuardar")->text(), QString("Guardar"));
        // The availability already has its default value, and that must not count as a change;
        // otherwise closing an untouched window would ask to save.
        QVERIFY(!w->cambiosPendientes());
        QVERIFY(control<ui::BotonPlano>(*w, "BotonAgregar")->isEnabled());
        QVERIFY(control<ui::BotonPlano>(*w, "BotonGuardar")->isEnabled());
        // Deleting and printing need a stored text, so they wait until one is saved or chosen.
        QVERIFY(!control<ui::BotonPlano>(*w, "BotonEliminar")->isEnabled());
        QVERIFY(!control<ui::BotonPlano>(*w, "BotonImprimir")->isEnabled());
    }

    void nuevoCompartidoMuestraSuPropiaClave()
    {
        agregar("Propia", "x", "Ana");
        // Another account's shared text lands with a higher key while the
        // insert runs.
        if (ClinicaPrueba::enPostgresql()) {
            // PostgreSQL takes the trigger's body from a function, while the other store accepts
            // it inline. Both insert the second row only when the new name is "Aspirina". The row
            // they add is called "De beto", so the trigger it fires in turn does nothing and the
            // chain stops.
            QVERIFY(m_clinica->ejecutar(
                "CREATE FUNCTION otra_compartida() RETURNS trigger AS $$ BEGIN "
                "IF NEW.Nombre = 'Aspirina' THEN INSERT INTO PrescripcionesMedicas "
                "(Nombre, Prescripcion) VALUES ('De beto', 'y'); END IF; "
                "RETURN NULL; END $$ LANGUAGE plpgsql"));
            QVERIFY(m_clinica->ejecutar("CREATE TRIGGER otra AFTER INSERT ON PrescripcionesMedicas "
                                        "FOR EACH ROW EXECUTE FUNCTION otra_compartida()"));
        } else {
            QVERIFY(m_clinica->ejecutar(
                "CREATE TRIGGER otra AFTER INSERT ON PrescripcionesMedicas "
                "WHEN NEW.Nombre = 'Aspirina' BEGIN INSERT INTO PrescripcionesMedicas "
                "(Nombre, Prescripcion) VALUES ('De beto', 'y'); END"));
        }
        auto w = abrir();
        // The name is stored trimmed and with only its first letter in capitals, "Aspirina", which
        // is also what the trigger's condition matches.
        escribir(*w, "  aSPIRINA ", "  Una tableta\ncada 8 horas\n", "Todos");
        // The result is kept and checked after the trigger has been dropped. A failed check leaves
        // the test at once, and init() empties rows but does not remove triggers, so later tests
        // would run with it.
        const bool guardado = w->proFormDatos_Guardar();
        QVERIFY(m_clinica->ejecutar("DROP TRIGGER otra" + QString(ClinicaPrueba::enPostgresql()
                                                                      ? " ON PrescripcionesMedicas"
                                                                      : "")));
        QVERIFY(guardado);
        const data::ResultadoBd r = filas("WHERE Nombre = ?", {"Aspirina"});
        QCOMPARE(r.filas.size(), 1);
        // Unlike the name, the text is stored exactly as written, with its leading spaces, line
        // breaks and final newline.
        QCOMPARE(r.filas.first().value("Prescripcion").toString(),
                 QString("  Una tableta\ncada 8 horas\n"));
        QVERIFY(r.filas.first().value("RegistroUsuario").isNull());
        // The window must show the key of the row it inserted. Taking the highest key in the table
        // after the insert would give that of "De beto".
        QCOMPARE(clave(*w), r.filas.first().value("PrescripcionMedicaNo").toString());
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 1)->text(), QString("Aspirina"));
        QCOMPARE(control<QLineEdit>(*w, "ItemList", 1)->text(), QString("Todos"));
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);
        QCOMPARE(control<ui::BotonPlano>(*w, "BotonGuardar")->text(), QString("Guardado"));
        QVERIFY(!w->cambiosPendientes());
        QVERIFY(control<ui::BotonPlano>(*w, "BotonEliminar")->isEnabled());
        // The list is read again after the save, so it also holds the row that the trigger added.
        QCOMPARE(listados(*w), (QStringList{"Propia", "Aspirina", "De beto"}));
        // Saving asks for no other refresh: the code set in init() is still there.
        QCOMPARE(data::sesion().refrescoPendiente(), 7);
    }

    void validacion()
    {
        auto w = abrir();
        // Spaces and line breaks alone count as an empty text. This case is explained in a
        // message, and nothing is stored.
        escribir(*w, "Aspirina", "   \n ");
        QVERIFY(!w->proFormDatos_Guardar());
        QCOMPARE(textosMensajes(), QStringList{"No se puede guardar una prescripción está vacía"});
        QVERIFY(filas().vacio());

        // Emptied so that the next check sees only what the second attempt says, which must be
        // nothing.
        plataforma().mensajes.clear();
        escribir(*w, "   ", "Una tableta");
        QVERIFY(!w->proFormDatos_Guardar());
        QVERIFY(textosMensajes().isEmpty());
        // A missing name is shown by the colour of its border instead of a message, and only the
        // field that is missing is marked.
        QCOMPARE(control<prescriptions::FormaBorde>(*w, "ItemBorde", 1)->colorBorde(),
                 FormaBorde::kFalta);
        QCOMPARE(control<prescriptions::FormaBorde>(*w, "ItemListBorde", 1)->colorBorde(),
                 FormaBorde::kNormal);
        QCOMPARE(control<ui::BotonPlano>(*w, "BotonGuardar")->text(), QString("Guardar"));
        QVERIFY(filas().vacio());

        // An emptied availability is marked too.
        escribir(*w, "Aspirina", "Una tableta");
        // The Delete key clears the whole availability at once, not one character, so a single
        // press leaves it empty.
        QTest::keyClick(control<QLineEdit>(*w, "ItemList", 1), Qt::Key_Delete);
        QCOMPARE(control<QLineEdit>(*w, "ItemList", 1)->text(), QString());
        QVERIFY(!w->proFormDatos_Guardar());
        QCOMPARE(control<prescriptions::FormaBorde>(*w, "ItemListBorde", 1)->colorBorde(),
                 FormaBorde::kFalta);
    }

    void entradaPegada()
    {
        auto w = abrir();
        // The quoted part has 15 characters; with the null character and nine of the x's the box
        // reaches its limit of 25 and the rest is cut.
        control<QLineEdit>(*w, "ItemText", 1)
            ->setText(QString("Dosis de 'niño'") + QChar(0) + "xxxxxxxxxxxxxxxxxxxxx");
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 1)->text().size(), 25);
        w->setTextoPrescripcion(QString("Tomar \"1\" ") + QChar(0) + "'diaria'");
        QVERIFY(w->proFormDatos_Guardar());
        const data::ResultadoBd r = filas();
        QCOMPARE(r.filas.size(), 1);
        // 24 characters: the null one took a place in the box but is not stored. The single quotes
        // arrive unchanged.
        QCOMPARE(r.filas.first().value("Nombre").toString(), QString("Dosis de 'niño'xxxxxxxxx"));
        QCOMPARE(r.filas.first().value("Prescripcion").toString(), QString("Tomar \"1\" 'diaria'"));
    }

    // A text stored before the box had a bound shows cut; saving the row for
    // another change keeps the whole text, and only a text the user edits
    // is stored as the box holds it.
    void textoLargoGuardadoSeConserva_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("editar");
        // The phrase has 20 characters, so the long text has 20000, above the 16000 the box holds.
        // The row at the limit uses exactly 16000.
        const QString largo = QString("Amoxicilina 500 mg. ").repeated(1000);
        QTest::newRow("corto, sin tocar") << QString("Una tableta diaria") << false;
        QTest::newRow("corto, editado") << QString("Una tableta diaria") << true;
        QTest::newRow("en el límite") << largo.left(16000) << false;
        QTest::newRow("largo, sin tocar") << largo << false;
        QTest::newRow("largo, editado") << largo << true;
    }

    void textoLargoGuardadoSeConserva()
    {
        QFETCH(QString, texto);
        QFETCH(bool, editar);
        agregar("Larga", texto, "Ana");
        auto w = abrir();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->ListaDatos_Seleccion(1);
        QLineEdit *nombre = control<QLineEdit>(*w, "ItemText", 1);
        // The name is changed with mouse and keyboard so that the window sees a user's edit and
        // has something to save, while the text box is left alone.
        QTest::mouseClick(nombre, Qt::LeftButton, {}, nombre->rect().center());
        QTest::keyClick(nombre, Qt::Key_End);
        QTest::keyClicks(nombre, " 2");
        QString esperado = texto;
        // Only in the edited rows does the box win over the store. In the others the stored text
        // must come back whole, even where the box shows just its first 16000 characters.
        if (editar) {
            teclearTexto(*w, "Una tableta cada 8 horas");
            esperado = "Una tableta cada 8 horas";
        }
        QVERIFY2(w->proFormDatos_Guardar(), qPrintable(textosMensajes().join(" | ")));
        const data::ResultadoBd r = filas();
        QCOMPARE(r.filas.size(), 1);
        QCOMPARE(r.filas.first().value("Nombre").toString(), QString("Larga 2"));
        QCOMPARE(r.filas.first().value("Prescripcion").toString(), esperado);
    }

    void disponibilidadDesdeSuLista()
    {
        auto w = abrir();
        w->show();
        // The field starts with its default value, so it is emptied first; otherwise the check
        // that Enter changes nothing could not tell an untouched field from a filled one.
        control<QLineEdit>(*w, "ItemList", 1)->clear();
        QTest::mouseClick(control<QLineEdit>(*w, "ItemList", 1), Qt::LeftButton);
        QVERIFY(!control<QFrame>(*w, "ItemListResultados")->isHidden());
        QCOMPARE(control<QTreeWidget>(*w, "ItemListResultadosLista")->topLevelItemCount(), 2);
        // Enter with nothing chosen leaves the field as it was.
        QTest::keyClick(control<QTreeWidget>(*w, "ItemListResultadosLista"), Qt::Key_Return);
        QCOMPARE(control<QLineEdit>(*w, "ItemList", 1)->text(), QString());
        QTreeWidgetItem *todos =
            control<QTreeWidget>(*w, "ItemListResultadosLista")->topLevelItem(1);
        control<QTreeWidget>(*w, "ItemListResultadosLista")->setCurrentItem(todos);
        QTest::keyClick(control<QTreeWidget>(*w, "ItemListResultadosLista"), Qt::Key_Return);
        QCOMPARE(control<QLineEdit>(*w, "ItemList", 1)->text(), QString("Todos"));
        QVERIFY(control<QFrame>(*w, "ItemListResultados")->isHidden());
    }

    void eliminar()
    {
        const QString clave1 = agregar("Aspirina", "x", "Ana");
        agregar("Otra", "y", QString());
        auto w = abrir();
        w->ListaDatos_Seleccion(filaDe(*w, "Aspirina"));
        QCOMPARE(clave(*w), clave1);
        // The answer must be queued before the delete, because the question is put while
        // proFormDatos_Eliminar() is running.
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        w->proFormDatos_Eliminar();
        QCOMPARE(textosMensajes(),
                 QStringList{"¿Está seguro de eliminar la información de 'Aspirina'?"});
        // With "No" nothing moves: both rows remain, no refresh is asked for and the form still
        // shows the stored text.
        QCOMPARE(filas().filas.size(), 2);
        QCOMPARE(data::sesion().refrescoPendiente(), 7);
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);

        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        w->proFormDatos_Eliminar();
        QCOMPARE(filas().filas.size(), 1);
        // A delete that was made leaves code 15 for the other windows, while one refused left the
        // 7 from init().
        QCOMPARE(data::sesion().refrescoPendiente(), 15);
        // The form goes back to a new text, which is why the delete button is disabled again
        // below.
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 1);
        QCOMPARE(listados(*w), QStringList{"Otra"});
        QCOMPARE(control<ui::BotonPlano>(*w, "BotonEliminar")->text(), QString("Eliminar"));
        QVERIFY(!control<ui::BotonPlano>(*w, "BotonEliminar")->isEnabled());
    }

    void eliminacionFallidaConservaLaFila()
    {
        const QString aspirina = agregar("Aspirina", "x", "Ana");
        auto w = abrir();
        w->ListaDatos_Seleccion(1);
        // The connection is broken only after the window has read its list and the record, so the
        // delete is the single step that fails.
        data::sesion().ZUVGLvConexionDatos = "Data Source=No existe";
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        w->proFormDatos_Eliminar();
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        QCOMPARE(control<ui::BotonPlano>(*w, "BotonEliminar")->text(), QString("Eliminar"));
        // The error window leaves its own code; the delete's is not there.
        QVERIFY(data::sesion().refrescoPendiente() != 15);
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);
        // The key and the name remain on the form, so the user can try again once the store
        // answers. The row itself is counted through the clinic's own connection, which still
        // works.
        QCOMPARE(clave(*w), aspirina);
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 1)->text(), QString("Aspirina"));
        QCOMPARE(filas().filas.size(), 1);
    }

    void preguntaAlCerrar_data()
    {
        // "abierta" tells whether the window must still be there after the answer, and "guardado"
        // which name the store must hold.
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("abierta");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("cancelar") << int(ui::Respuesta::Cancelar) << true << "Viejo";
        QTest::newRow("no") << int(ui::Respuesta::No) << false << "Viejo";
        QTest::newRow("si") << int(ui::Respuesta::Si) << false << "Nuevo";
    }

    void preguntaAlCerrar()
    {
        QFETCH(int, respuesta);
        QFETCH(bool, abierta);
        QFETCH(QString, guardado);
        agregar("Viejo", "x", "Ana");
        auto w = abrir();
        // The window is shown because the test ends by asking whether it is still visible, which
        // would be false from the start otherwise.
        w->show();
        w->ListaDatos_Seleccion(1);
        control<QLineEdit>(*w, "ItemText", 1)->setText("Nuevo");
        QVERIFY(w->cambiosPendientes());
        plataforma().respuestas.enqueue(ui::Respuesta(respuesta));
        w->close();
        QCOMPARE(textosMensajes(),
                 QStringList{"¡Oh oh! usted realizó algunos cambios ¿desea guardarlos?"});
        QCOMPARE(w->isVisible(), abierta);
        QCOMPARE(filas().filas.first().value("Nombre").toString(), guardado);
        // Cancelling gives the user back what was typed, not the stored name.
        if (abierta)
            QCOMPARE(control<QLineEdit>(*w, "ItemText", 1)->text(), QString("Nuevo"));
    }

    void siConNombreVacioNoCierra()
    {
        agregar("Viejo", "x", "Ana");
        auto w = abrir();
        w->show();
        w->ListaDatos_Seleccion(1);
        // The save stops at the empty name, which is marked on its border without a message.
        // Closing therefore has to say itself that nothing was saved, and it keeps the window
        // open.
        control<QLineEdit>(*w, "ItemText", 1)->clear();
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        w->close();
        QVERIFY(w->isVisible());
        QCOMPARE(textosMensajes().last(),
                 QString("¡No puede ser! algo sucedió y no se pudo guardar la información. Si "
                         "sales perderás la información ingresada"));
        QCOMPARE(plataforma().mensajes.last().mensaje.icono, ui::IconoMensaje::Critico);
        QCOMPARE(filas().filas.first().value("Nombre").toString(), QString("Viejo"));
    }

    // A save that says why it stops is the one box after the question.
    void siConTextoVacioDiceSoloPorQue()
    {
        agregar("Viejo", "x", "Ana");
        auto w = abrir();
        w->show();
        w->ListaDatos_Seleccion(1);
        // The name and the availability are the stored ones, so the empty text is the sole reason
        // for the save to stop. That reason has its own message, and the general one of the
        // previous test must not follow it.
        escribir(*w, "Viejo", "   \n ");
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        w->close();
        QVERIFY(w->isVisible());
        QCOMPARE(textosMensajes(),
                 (QStringList{"¡Oh oh! usted realizó algunos cambios ¿desea guardarlos?",
                              "No se puede guardar una prescripción está vacía"}));
        QCOMPARE(filas().filas.first().value("Prescripcion").toString(), QString("x"));
    }

    // A move cancelled leaves the list showing the text still on the form
    // chosen, the one "Eliminar" acts on; a click on the other row asks
    // again, and "No" shows it.
    void filaCanceladaSeEligeOtraVez()
    {
        agregar("Alfa", "a", "Ana");
        agregar("Beta", "b", "Ana");
        auto w = abrir();
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto *lista = control<ui::Rejilla>(*w, "ListaDatos");
        QCOMPARE(lista->filas(), 2);
        // The model counts rows from 0, hence the subtraction. The point is converted to the
        // window's coordinates because the clicks are sent to the window itself, so they pass
        // through the same routing of mouse and focus as real ones.
        const auto centro = [&w, lista](int fila) {
            const QRect r = lista->visualRect(lista->model()->index(fila - 1, 1));
            return lista->viewport()->mapTo(w.get(), r.center());
        };
        auto *nombre = control<QLineEdit>(*w, "ItemText", 1);
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, centro(1));
        QTRY_COMPARE(nombre->text(), QString("Alfa"));
        nombre->setText("Alfa 2");
        plataforma().respuestas.enqueue(ui::Respuesta::Cancelar);
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, centro(2));
        // The question comes up after the click returns, so its appearance is waited for.
        QTRY_COMPARE(textosMensajes().size(), 1);
        // The click had already moved the mark to row 2. It must return to row 1, because the form
        // still holds "Alfa 2".
        QTRY_COMPARE(lista->filaSeleccionada(), 1);
        QCOMPARE(nombre->text(), QString("Alfa 2"));
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, centro(2));
        QTRY_COMPARE(nombre->text(), QString("Beta"));
        // One question for each of the two clicks that left a changed text, and none for the first
        // click, when nothing had been typed.
        QCOMPARE(textosMensajes().size(), 2);
        QTRY_COMPARE(lista->filaSeleccionada(), 2);
    }

    // Renamed by another workstation while shown here,
    // the text is gone as it was read. Its save says so once (what was typed
    // becomes a new text), and the list is read again: the text as it now
    // stands is listed, no row is drawn chosen, and a click on it shows it.
    void guardadaRenombradaEnOtroEquipo()
    {
        agregar("Alfa", "a", "Ana");
        agregar("Beta", "b", "Ana");
        auto w = abrir();
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto *lista = control<ui::Rejilla>(*w, "ListaDatos");
        const auto centro = [&w, lista](int fila) {
            const QRect r = lista->visualRect(lista->model()->index(fila - 1, 1));
            return lista->viewport()->mapTo(w.get(), r.center());
        };
        auto *nombre = control<QLineEdit>(*w, "ItemText", 1);
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, centro(filaDe(*w, "Alfa")));
        QTRY_COMPARE(nombre->text(), QString("Alfa"));
        w->setTextoPrescripcion("a y b");
        // The change goes straight to the store while the window is open, so the window goes on
        // believing in the name it read before.
        QVERIFY(OtraEstacion(m_clinica->cadenaDatos())
                    .cambiar("UPDATE PrescripcionesMedicas SET Nombre = 'Alfa 500' "
                             "WHERE Nombre = 'Alfa'"));
        QVERIFY(!w->proFormDatos_Guardar());
        QCOMPARE(textosMensajes(),
                 QStringList{core::textoRegistroAusente("la prescripción 'Alfa'")});
        QCOMPARE(listados(*w), (QStringList{"Alfa 500", "Beta"}));
        // The form is no longer tied to any row of the list, so none may be marked, even though
        // "Alfa 500" is the same row under its new name.
        QTRY_COMPARE(lista->filaSeleccionada(), 0);
        QCOMPARE(w->textoPrescripcion(), QString("a y b"));
        // What was typed is now an unsaved new text, so leaving it asks first. "No" drops it, and
        // the stored text "a" is shown.
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, centro(filaDe(*w, "Alfa 500")));
        QTRY_COMPARE(nombre->text(), QString("Alfa 500"));
        QCOMPARE(w->textoPrescripcion(), QString("a"));
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);
        QTRY_COMPARE(lista->filaSeleccionada(), filaDe(*w, "Alfa 500"));
    }

    void nuevoSinEscribirCierraSinPreguntar()
    {
        // A row is stored but none is chosen: the form opens with a new text, and one in which
        // nothing was written closes without a question.
        agregar("Viejo", "x", "Ana");
        auto w = abrir();
        w->show();
        w->close();
        QVERIFY(!w->isVisible());
        QVERIFY(textosMensajes().isEmpty());
    }

    void elegirOtraFilaConCambiosYGuardar()
    {
        agregar("Beta", "b", "Ana");
        const QString zeta = agregar("Zeta", "z", QString());
        auto w = abrir();
        escribir(*w, "Alfa", "a");
        QVERIFY(w->cambiosPendientes());
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        // "Zeta" is row 2 before the save; after it, "Alfa" takes that place.
        control<ui::Rejilla>(*w, "ListaDatos")->setFilaSeleccionada(filaDe(*w, "Zeta"));
        QTRY_COMPARE(plataforma().mensajes.size(), 1);
        QCOMPARE(filas("WHERE Nombre = ?", {"Alfa"}).filas.size(), 1);
        // The list goes from "Beta", "Zeta" to "Alfa", "Beta", "Zeta", so the row number noted
        // before the save points at another text. The window has to follow the key of the row
        // chosen.
        QCOMPARE(clave(*w), zeta);
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 1)->text(), QString("Zeta"));
        QCOMPARE(control<QLineEdit>(*w, "ItemList", 1)->text(), QString("Todos"));
    }

    // Deleted by another workstation after the list was read: choosing it
    // says so, lists what the store holds, and starts a new text, with
    // nothing to save over, delete or print, and no changes to ask about.
    void filaDesaparecidaAlElegirla()
    {
        const QString uno = agregar("Uno", "1", "Ana");
        agregar("Dos", "2", "Ana");
        auto w = abrir();
        // "Uno" is on the form before "Dos" is chosen. That matters below: once "Dos" turns out to
        // be gone, the form must not remain tied to "Uno" either.
        w->ListaDatos_Seleccion(filaDe(*w, "Uno"));
        QVERIFY(OtraEstacion(m_clinica->cadenaDatos())
                    .cambiar("DELETE FROM PrescripcionesMedicas WHERE Nombre = 'Dos'"));
        w->ListaDatos_Seleccion(filaDe(*w, "Dos"));
        QCOMPARE(textosMensajes(),
                 QStringList{core::textoRegistroAusente("la prescripción 'Dos'")});
        QCOMPARE(listados(*w), QStringList{"Uno"});
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 1);
        QVERIFY(!w->cambiosPendientes());
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 1)->text(), QString());
        QVERIFY(control<QLineEdit>(*w, "ItemText", 1)->isEnabled());
        QCOMPARE(w->textoPrescripcion(), QString());
        QCOMPARE(clave(*w), QString());
        QVERIFY(!control<ui::BotonPlano>(*w, "BotonEliminar")->isEnabled());
        QVERIFY(!control<ui::BotonPlano>(*w, "BotonImprimir")->isEnabled());
        plataforma().mensajes.clear();
        // With a new text on the form a delete does nothing, not even ask. The row of "Uno", shown
        // earlier, has to be there still.
        w->proFormDatos_Eliminar();
        QVERIFY(textosMensajes().isEmpty());
        QCOMPARE(filas("WHERE PrescripcionMedicaNo = ?", {uno.toInt()}).filas.size(), 1);
    }

    // A shared text changed by another workstation after the list was read,
    // chosen with the mouse: the window shows what the store holds for this
    // user now. One deleted, or made private by its owner, is not shown (nor
    // its text): the user is told, the list follows the store, and a new
    // text starts.
    void filaCambiadaEnOtroEquipoAlElegirla_data()
    {
        // "cambio" is a statement without its condition; the test adds the name to it, so only
        // "Compartida" is touched. An empty one means no change.
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("texto"); // what the record shows; "" none
        QTest::newRow("sin cambio") << QString() << "Tomar con agua";
        QTest::newRow("texto cambiado")
            << "UPDATE PrescripcionesMedicas SET Prescripcion = 'Tomar con leche'"
            << "Tomar con leche";
        QTest::newRow("borrada") << "DELETE FROM PrescripcionesMedicas"
                                 << "";
        QTest::newRow("hecha privada por su dueño")
            << "UPDATE PrescripcionesMedicas SET RegistroUsuario = 'Beto'"
            << "";
    }

    void filaCambiadaEnOtroEquipoAlElegirla()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, texto);
        agregar("Compartida", "Tomar con agua", QString());
        agregar("Propia", "Una diaria", "Ana");
        auto w = abrir("Ana");
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(listados(*w), (QStringList{"Propia", "Compartida"}));
        // The list was read before this, so it still offers the row as it was. The window has to
        // read the record again when it is chosen.
        if (!cambio.isEmpty())
            QVERIFY(OtraEstacion(m_clinica->cadenaDatos())
                        .cambiar(cambio + " WHERE Nombre = ?", {"Compartida"}));
        // A click at the centre of the row's name, the column a person sees.
        auto *lista = control<ui::Rejilla>(*w, "ListaDatos");
        QTableWidgetItem *item =
            lista->item(filaDe(*w, "Compartida") - 1, lista->columna("DataValue") - 1);
        QVERIFY(item);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(item).center());
        // The choice is served from the window's queue, as between a person's moves.
        QCoreApplication::processEvents();
        QCOMPARE(w->textoPrescripcion(), texto);
        // The data row's own text tells the two outcomes apart: with one, the record is shown as
        // it now stands; without one, it counts as gone for this user.
        if (!texto.isEmpty()) {
            QVERIFY(textosMensajes().isEmpty());
            QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);
            QCOMPARE(control<QLineEdit>(*w, "ItemText", 1)->text(), QString("Compartida"));
            return;
        }
        QCOMPARE(textosMensajes(),
                 QStringList{core::textoRegistroAusente("la prescripción 'Compartida'")});
        QCOMPARE(listados(*w), QStringList{"Propia"});
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 1);
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 1)->text(), QString());
        QCOMPARE(clave(*w), QString());
    }

    void cambiarUnaFilaBorradaEnOtroEquipo()
    {
        agregar("Aspirina", "x", "Ana");
        auto w = abrir();
        w->ListaDatos_Seleccion(1);
        QVERIFY(m_clinica->ejecutar("DELETE FROM PrescripcionesMedicas"));
        w->setTextoPrescripcion("Dos tabletas");
        // The save fails because its row no longer exists, but the form turns into a new text with
        // what was typed, still counted as a change.
        QVERIFY(!w->proFormDatos_Guardar());
        // Gone elsewhere: the one message, not an error of this computer.
        QCOMPARE(m_clinica->erroresMostrados().size(), 0);
        QCOMPARE(textosMensajes(),
                 QStringList{core::textoRegistroAusente("la prescripción 'Aspirina'")});
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 1);
        QCOMPARE(clave(*w), QString());
        QCOMPARE(control<QLineEdit>(*w, "ItemText", 1)->text(), QString("Aspirina"));
        QCOMPARE(w->textoPrescripcion(), QString("Dos tabletas"));
        QVERIFY(w->cambiosPendientes());
        QCOMPARE(control<ui::BotonPlano>(*w, "BotonGuardar")->text(), QString("Guardar"));
        QVERIFY(filas().vacio());
        // The second save goes in as a new row, since the form has no key any more. This is how
        // the user's text survives the other workstation's delete.
        QVERIFY(w->proFormDatos_Guardar());
        QCOMPARE(filas().filas.size(), 1);
        QCOMPARE(filas().filas.first().value("Prescripcion").toString(), QString("Dos tabletas"));
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);
    }

    void filaQueSeVolvioDeOtroNoCambia()
    {
        agregar("Compartida", "x", QString());
        auto w = abrir();
        w->ListaDatos_Seleccion(1);
        // The row keeps its number, name and text, and only its owner is different, so it is the
        // ownership that must stop the save.
        QVERIFY(m_clinica->ejecutar("UPDATE PrescripcionesMedicas SET RegistroUsuario = 'Beto'"));
        w->setTextoPrescripcion("Cambiada por Ana");
        QVERIFY(!w->proFormDatos_Guardar());
        const data::ResultadoBd r = filas();
        QCOMPARE(r.filas.size(), 1);
        QCOMPARE(r.filas.first().value("Prescripcion").toString(), QString("x"));
        QCOMPARE(r.filas.first().value("RegistroUsuario").toString(), QString("Beto"));
        // Nor can it be deleted from here.
        QCOMPARE(AlmacenEliminar(r.filas.first().value("PrescripcionMedicaNo").toString()), false);
    }

    // Another workstation deletes the text this window shows, renames it, or
    // deletes it and stores another text under its number, between the
    // window's read and "Guardar" with a changed text, or "Eliminar" answered
    // "Sí". Whatever carries its number now is neither written over nor
    // deleted: the user is told once that the text is gone, with no error
    // window, and a save keeps what was typed. Untouched, both write as ever.
    void escrituraSobreTextoCambiado_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("cambio");
        // Three actions by six changes give eighteen rows, each named after its pair.
        for (const char *accion : {"guardar", "salir guardando", "eliminar"})
            for (const char *cambio :
                 {"ninguno", "eliminado", "renombrado", "su número a otro texto",
                  "su número a otro texto del mismo nombre", "otro texto"})
                QTest::addRow("%s, %s", accion, cambio) << QString(accion) << QString(cambio);
    }

    void escrituraSobreTextoCambiado()
    {
        QFETCH(QString, accion);
        QFETCH(QString, cambio);
        const QString aspirina = agregar("Aspirina", "Una tableta", "Ana");
        // This row must come through every case untouched, and the snapshots compare it as well.
        agregar("Otra", "Compartida", QString());
        auto w = abrir();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto *lista = control<ui::Rejilla>(*w, "ListaDatos");
        QTableWidgetItem *item =
            lista->item(filaDe(*w, "Aspirina") - 1, lista->columna("DataValue") - 1);
        QVERIFY(item);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(item).center());
        QCoreApplication::processEvents();
        QCOMPARE(clave(*w), aspirina);
        // Both ways of saving type a new text first; a delete starts from the record as it was
        // read.
        const bool guarda = accion != "eliminar";
        if (guarda) {
            teclearTexto(*w, "Dos tabletas");
            QCOMPARE(w->textoPrescripcion(), QString("Dos tabletas"));
        }

        const OtraEstacion o(m_clinica->cadenaDatos());
        // The key is bound as a number, to match its column.
        const QVariant numero = aspirina.toInt();
        QString propia = "Aspirina"; // this user's own text as the store holds it now
        if (cambio == "eliminado") {
            QVERIFY(o.cambiar("DELETE FROM PrescripcionesMedicas WHERE PrescripcionMedicaNo = ?",
                              {numero}));
            propia.clear();
        } else if (cambio == "renombrado") {
            QVERIFY(o.cambiar("UPDATE PrescripcionesMedicas SET Nombre = 'Aspirina 100' "
                              "WHERE PrescripcionMedicaNo = ?",
                              {numero}));
            propia = "Aspirina 100";
        } else if (cambio == "su número a otro texto") {
            // Deleting and then inserting with the key given makes a different text carry the
            // number the window remembers, so the number alone no longer identifies what was read.
            QVERIFY(o.cambiar("DELETE FROM PrescripcionesMedicas WHERE PrescripcionMedicaNo = ?",
                              {numero}));
            QVERIFY(o.cambiar("INSERT INTO PrescripcionesMedicas (PrescripcionMedicaNo, Nombre, "
                              "Prescripcion, RegistroUsuario) VALUES (?, ?, ?, ?)",
                              {numero, "Ibuprofeno", "Cada 8 horas", "Ana"}));
            propia = "Ibuprofeno";
        } else if (cambio == "su número a otro texto del mismo nombre") {
            // Number, name and owner are all the same as before. Only the text tells this row from
            // the one the window read, so the write has to compare the text too.
            QVERIFY(o.cambiar("DELETE FROM PrescripcionesMedicas WHERE PrescripcionMedicaNo = ?",
                              {numero}));
            QVERIFY(o.cambiar("INSERT INTO PrescripcionesMedicas (PrescripcionMedicaNo, Nombre, "
                              "Prescripcion, RegistroUsuario) VALUES (?, ?, ?, ?)",
                              {numero, "Aspirina", "Media tableta", "Ana"}));
        } else if (cambio == "otro texto") {
            // Changed elsewhere meanwhile: saved over, that text would be lost.
            QVERIFY(o.cambiar("UPDATE PrescripcionesMedicas SET Prescripcion = 'Media tableta' "
                              "WHERE PrescripcionMedicaNo = ?",
                              {numero}));
        }
        // Taken after the other workstation's change, so it is the state that a refused write has
        // to leave exactly as it is.
        const QStringList antes = guardadas();
        plataforma().mensajes.clear();

        // The save button asks nothing. Closing and deleting each put one question, and the answer
        // has to be waiting for it.
        if (accion != "guardar")
            plataforma().respuestas.enqueue(ui::Respuesta::Si);
        if (accion == "salir guardando")
            w->close();
        else
            clicComoPersona(control(*w, accion == "guardar" ? "BotonGuardar" : "BotonEliminar"));
        QCoreApplication::processEvents();
        // An answer still in the queue would mean that the expected question was never put.
        QVERIFY(plataforma().respuestas.isEmpty());
        QCOMPARE(m_clinica->erroresMostrados(), QStringList());
        QStringList vistos = textosMensajes();
        if (accion != "guardar") {
            // value(0) gives an empty string when there was no message, so the comparison fails
            // cleanly and removeFirst() is not reached. What stays in the list is only what was
            // said after the question.
            QCOMPARE(vistos.value(0),
                     accion == "eliminar"
                         ? QString("¿Está seguro de eliminar la información de 'Aspirina'?")
                         : QString::fromUtf8(core::kCambiosSinGuardar));
            vistos.removeFirst();
        }
        // Leaving with a save closes the window only when the save was made.
        if (accion == "salir guardando")
            QCOMPARE(w->isVisible(), cambio != "ninguno");

        if (cambio == "ninguno") {
            QCOMPARE(vistos, QStringList());
            // The expected table is built from the snapshot by changing or removing the single row
            // concerned, so any other difference in the store fails the comparison.
            QStringList despues = antes;
            const int i = despues.indexOf(aspirina + "|Aspirina|Una tableta|Ana");
            QVERIFY(i >= 0);
            if (guarda) {
                despues[i] = aspirina + "|Aspirina|Dos tabletas|Ana";
                QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);
                QCOMPARE(clave(*w), aspirina);
                QVERIFY(!w->cambiosPendientes());
            } else {
                despues.removeAt(i);
                QCOMPARE(w->ZUVLCvFormDatosProceso(), 1);
                QCOMPARE(listados(*w), QStringList{"Otra"});
            }
            QCOMPARE(guardadas(), despues);
            return;
        }
        // Nothing written: not the text as read, not what carries its number now.
        QCOMPARE(guardadas(), antes);
        QCOMPARE(vistos, QStringList{core::textoRegistroAusente("la prescripción 'Aspirina'")});
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 1);
        QCOMPARE(clave(*w), QString());
        QVERIFY(!control<ui::BotonPlano>(*w, "BotonEliminar")->isEnabled());
        if (guarda) {
            // What was typed stays, to be stored by the next save.
            QCOMPARE(control<QLineEdit>(*w, "ItemText", 1)->text(), QString("Aspirina"));
            QCOMPARE(w->textoPrescripcion(), QString("Dos tabletas"));
            QVERIFY(w->cambiosPendientes());
            QCOMPARE(control<ui::BotonPlano>(*w, "BotonGuardar")->text(), QString("Guardar"));
        } else {
            // The list is read again after the refused delete and shows this user's text under its
            // present name, or only "Otra" when the row is gone.
            QCOMPARE(listados(*w),
                     propia.isEmpty() ? QStringList{"Otra"} : (QStringList{propia, "Otra"}));
        }
    }

    // Reads the row as it stands now and asks the store to delete it on behalf of "Ana", without
    // going through a window. It sits among the slots, but Qt Test runs only those without
    // parameters, so it is not taken for a test.
    bool AlmacenEliminar(const QString &clave)
    {
        const data::ResultadoBd leida =
            data::Bd::consultar(m_clinica->cadenaDatos(),
                                "SELECT Nombre, Prescripcion FROM PrescripcionesMedicas "
                                "WHERE PrescripcionMedicaNo = ?",
                                {clave.toLongLong()});
        // The delete is given the number together with the name and text read, the same three
        // things that identify a record the window shows.
        return prescriptions::AlmacenPrescripciones::eliminar(
                   m_clinica->cadenaDatos(), "Ana",
                   prescriptions::AlmacenPrescripciones::filaPrescripcion(
                       clave, leida.valor(0, "Nombre").toString(),
                       leida.valor(0, "Prescripcion").toString()))
            .ok;
    }

    void compartidaHechaPropiaSaleDeLaListaDelOtro()
    {
        agregar("Compartida", "x", QString());
        // Beto's window is opened first and Ana's afterwards, so the session names Ana when her
        // save takes the text as her own.
        auto beto = abrir("Beto");
        QCOMPARE(listados(*beto), QStringList{"Compartida"});
        auto w = abrir("Ana");
        w->ListaDatos_Seleccion(1);
        control<QLineEdit>(*w, "ItemList", 1)->setText("Solo para mí");
        QVERIFY(w->proFormDatos_Guardar());
        QCOMPARE(filas().filas.first().value("RegistroUsuario").toString(), QString("Ana"));
        // A new window is opened for Beto because the first one keeps the list it read before the
        // change.
        beto = abrir("Beto");
        QVERIFY(listados(*beto).isEmpty());
    }

    void guardadoFallido_data()
    {
        // Two ways for a save to fail: a store that cannot be reached, and a backup that can be
        // opened but must not accept the change.
        QTest::addColumn<bool>("respaldo");
        QTest::newRow("almacén inalcanzable") << false;
        QTest::newRow("sesión de respaldo") << true;
    }

    void guardadoFallido()
    {
        QFETCH(bool, respaldo);
        agregar("Aspirina", "x", "Ana");
        auto w = abrir();
        w->ListaDatos_Seleccion(1);
        w->setTextoPrescripcion("Cambiada");
        const QString archivo = m_clinica->programa() + "respaldo.db";
        if (respaldo) {
            // The backup is made while the text is in the store, so it contains the row being
            // edited. The refusal therefore does not come from a missing record.
            QVERIFY(m_clinica->crearRespaldo(archivo));
            data::sesion().ZUVGLvConexionDatos = data::Conexiones::cadenaRespaldo(archivo);
        } else {
            data::sesion().ZUVGLvConexionDatos = "Data Source=No existe";
        }
        QVERIFY(!w->proFormDatos_Guardar());
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        // Unlike a row deleted elsewhere, a failed write does not turn the form into a new text:
        // it remains tied to its row, with the change pending.
        QCOMPARE(w->ZUVLCvFormDatosProceso(), 2);
        QVERIFY(w->cambiosPendientes());
        QCOMPARE(w->textoPrescripcion(), QString("Cambiada"));
        QCOMPARE(control<ui::BotonPlano>(*w, "BotonGuardar")->text(), QString("Guardar"));
        // Once the connection is back the same window saves without typing again, and the change
        // goes to the row that was chosen.
        data::sesion().ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        QVERIFY(w->proFormDatos_Guardar());
        QCOMPARE(filas().filas.first().value("Prescripcion").toString(), QString("Cambiada"));
    }

    // ---- Through the program's own wiring

    void desdeLaVentanaPrincipal()
    {
        agregar("Aspirina", "x", "Ana");
        data::Sesion &s = data::sesion();
        s.ZUVGLvEquipoPrincipal = true;
        // The main window opens this one through the registry in core, so it has to be registered
        // before the button can do anything.
        QVERIFY(core::ventanaRegistrada(core::VentanaPrescripciones));
        mainwindow::APLwAPP principal;
        principal.show();
        QWidget *marco = control(principal, "APLwSysLB");
        QVERIFY(marco);
        bool marcoDebajo = false;
        // Stands in for running the dialog: it shows the window, works on it and closes it, so the
        // call returns by itself. It captures local variables by reference, so it is good only
        // during this test; init() puts the original back.
        plataforma().alEjecutar = [&](QDialog &d) {
            auto *p = qobject_cast<APLwPrescripciones *>(&d);
            // Any other dialog takes the ordinary path.
            if (!p)
                return m_ejecutar(d);
            d.show();
            d.activateWindow();
            // The main window's frame widget must be visible while the dialog is open and cover
            // exactly the dialog's outer rectangle, title bar included. Positions are compared on
            // the screen, since the two belong to different windows.
            marcoDebajo =
                QTest::qWaitForWindowActive(&d) && marco->isVisible() &&
                QRect(marco->mapToGlobal(QPoint(0, 0)), marco->size()) == d.frameGeometry();
            // True only the first time, when "Aspirina" is listed. The second opening finds an
            // empty list and just closes, so no answer is left waiting in the queue.
            if (control<ui::Rejilla>(*p, "ListaDatos")->filas() == 1) {
                p->ListaDatos_Seleccion(1);
                plataforma().respuestas.enqueue(ui::Respuesta::Si);
                p->proFormDatos_Eliminar();
            }
            d.close();
            return int(QDialog::Rejected);
        };
        auto *boton = control<QAbstractButton>(principal, "FormMenuBTN_PlantillasPrescripciones");
        QVERIFY(boton && boton->isEnabled());
        boton->click();
        QCOMPARE(plataforma().dialogos, QStringList{"APLwPrescripciones"});
        QVERIFY(marcoDebajo);
        QVERIFY(filas().vacio());
        // The delete's code is still pending after the dialog has closed. The main window takes it
        // up when it is activated, and leaves 7 in its place.
        QCOMPARE(s.refrescoPendiente(), 15);
        principal.Form_Activate();
        QCOMPARE(s.refrescoPendiente(), 7);

        // Reset so that the second opening has to prove the frame again and cannot pass on the
        // first one's result.
        marcoDebajo = false;
        // The shortcut needs the main window to be active, because the dialog took that place
        // before. Ctrl+L must lead to the same window as the button, which the second entry in the
        // record shows.
        principal.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        QTest::keyClick(&principal, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(plataforma().dialogos, (QStringList{"APLwPrescripciones", "APLwPrescripciones"}));
        QVERIFY(marcoDebajo);
    }
};

// Supplies main() and runs the tests. The class is declared in a source file, so its generated
// meta-object code has to be included here, after the class.
QTEST_MAIN(TstAPLwPrescripciones)
#include "tst_aplwprescripciones.moc"
