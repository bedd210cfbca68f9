/*
 * Adds prescriptions to entry windows over a test clinic's database and checks which sheet is
 * chosen and how the design row lays it out. A test stores a row with diseno, gets a window from
 * ventana, calls proModulo_Prescripcion_Agregar and reads the sheet that hoja finds through the
 * window's state. The design must be stored before the first addition, because a loaded sheet is
 * not read again. All tests share one clinic, and init empties the table, the log, the session and
 * the recorded messages in between.
 */
#include "data/Formularios.h"
#include "data/Sesion.h"
#include "documents/DisenoHoja.h"
#include "documents/HojaPrescripcion.h"
#include "documents/PanelPrescripciones.h"
#include "editor/APLwDocumentos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/ModoEntrada.h"
#include "ui/Colores.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

using namespace documents;
using editor::APLwDocumentos;

// The prescriptions of the record-entry window and the sheet laid out from
// the author's design in Formularios, for patient "Ana Pérez" (H1) on 11/12/2026.
class TstPrescripciones : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;

    // A design row for `usuario` with the given columns; the rest NULL.
    bool diseno(const QString &usuario, const QVariantMap &columnas = {})
    {
        // Callers check the result with QVERIFY; otherwise a row that failed to go in would look
        // like an author without a design and the sheet would show its defaults.
        return m_clinica->agregarFormulario(usuario, columnas);
    }

    // The entry's author and the signed-in user are different: init signs in "Administrador",
    // while the designs are stored for "Beto". A sheet that follows the design therefore shows
    // that the lookup goes by the author.
    static std::unique_ptr<APLwDocumentos> ventana(const QString &autor = "Beto")
    {
        auto w = std::make_unique<APLwDocumentos>();
        // The entry is begun by `autor`; the session's user stays signed in.
        data::Sesion &s = data::sesion();
        // The name is exchanged only around proFormDatos_Encabezado, which takes the author from
        // the session. It has to be put back after that call and not before. The date set here
        // stays in the session, and it is the 11/12/2026 the sheets show.
        const QString usuario = s.ZUVGLvUsuarioNombre;
        s.ZUVGLvUsuarioNombre = autor;
        s.ZUVGLvSesionFecha = QDate(2026, 12, 11);
        w->proFormDatos_Encabezado("Ana Pérez", "H1", QString(), QString());
        s.ZUVGLvUsuarioNombre = usuario;
        return w;
    }

    // Index 0 means that no sheet is loaded and gives nullptr; 1 is the computer sheet and 2 the
    // preprinted one. The tests use the result directly, so call it only after an addition that
    // loaded a sheet.
    static HojaPrescripcion *hoja(const APLwDocumentos &w)
    {
        return w.estado().ZUVDOCvFormularioIndice
                   ? ::control<documents::HojaPrescripcion>(w, "Formulario",
                                                            w.estado().ZUVDOCvFormularioIndice)
                   : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        // When initTestCase fails, Qt Test skips the other tests, so none of them runs over a
        // clinic that could not be set up.
        QVERIFY(m_clinica->valida());
    }

    void init()
    {
        // init runs before every data row too, so a design stored for one row can't reach the
        // next.
        QVERIFY(m_clinica->ejecutar("DELETE FROM Formularios"));
        QFile::remove(m_clinica->programa() + "SE.log");
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        // These come after reiniciarSesion, which would otherwise wipe them.
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvUsuarioNombre = "Administrador";
        // The fixture hands out its list as const, and it is emptied in place so that a check such
        // as size() == 1 counts the errors of the current test alone.
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
        m_clinica->plataforma()->mensajes.clear();
    }

    void sinDisenoHojaPreimpresaVertical()
    {
        auto w = ventana();
        // The third and fourth arguments, when true and a row number, replace that row's text
        // instead of adding one. The tests that look at the text on the sheet or show the window
        // pass true as the last one.
        w->proModulo_Prescripcion_Agregar("Receta", "Acetaminofén", false, 0, true);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        // An author without a design row is not an error: the preprinted sheet is used with its
        // defaults and counts as loaded.
        QCOMPARE(w->estado().ZUVDOCvFormularioIndice, 2);
        QVERIFY(w->estado().ZUVDOCvFormularioCargado);
        HojaPrescripcion *h = hoja(*w);
        QCOMPARE(h->objectName(), QString("Formulario(2)"));
        // This is 13.5 by 21.5 cm at 566.929 twips to the centimetre: 13.5 × 566.929 = 7653.54.
        QCOMPARE(h->tamanoTwips(), QSizeF(7653.543, 12188.976));
        QCOMPARE(h->size(), QSize(ui::Twips::aPixeles(7653.543), ui::Twips::aPixeles(12188.976)));
        QCOMPARE(controlHoja<QFrame>(*h, "FormularioFDO")->geometry(),
                 QRect(QPoint(0, 0), h->size()));
        // The number H1 is left out unless OpcionIncluirNoIDPaciente is set, but the separator
        // after the name stays.
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_TextoP")->text(), QString("Ana Pérez - "));
        // The general date form, no pattern.
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_TextoF")->text(), QString("11/12/2026"));
        // No design: the places a new design starts with (1 and 1, 1 and 2,
        // 1 and 3 cm, 10 by 10 cm), one element under the other.
        const double cm = ui::Twips::porCentimetro;
        // 567 and 1134 are 1 and 2 cm rounded to whole twips (566.929 and 1133.858); the
        // difference is lost in the conversion to pixels.
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_TextoF")->pos(),
                 QPoint(ui::Twips::aPixeles(567), ui::Twips::aPixeles(567)));
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_TextoP")->pos(),
                 QPoint(ui::Twips::aPixeles(567), ui::Twips::aPixeles(1134)));
        QCOMPARE(controlHoja<QPlainTextEdit>(*h, "Formulario_TextoPresc")->geometry(),
                 ui::Twips::aPixeles(QRectF(cm, 3 * cm, 10 * cm, 10 * cm)));
        QVERIFY(controlHoja<QLabel>(*h, "Formulario_TextoF")->geometry().bottom() <
                controlHoja<QLabel>(*h, "Formulario_TextoP")->y());
        QVERIFY(controlHoja<QLabel>(*h, "Formulario_TextoP")->geometry().bottom() <
                controlHoja<QPlainTextEdit>(*h, "Formulario_TextoPresc")->y());
        // The selected row's text is on the sheet in use, which is shown.
        QCOMPARE(controlHoja<QPlainTextEdit>(*h, "Formulario_TextoPresc")->toPlainText(),
                 QString("Acetaminofén"));
        // The window is not shown in this test, so isVisible would be false for both sheets.
        // isVisibleTo tells which one would appear once the window does, and that must be one of
        // the two only.
        QVERIFY(h->isVisibleTo(w.get()));
        QVERIFY(!::control<documents::HojaPrescripcion>(*w, "Formulario", 1)->isVisibleTo(w.get()));
    }

    void tipoDeHoja_data()
    {
        QTest::addColumn<QVariant>("tipo");
        QTest::addColumn<int>("indice");
        // The comparison is exact. Only "Computador" with its capital gives sheet 1; another case,
        // another word or no value at all gives sheet 2.
        QTest::newRow("Computador") << QVariant("Computador") << 1;
        QTest::newRow("minúsculas") << QVariant("computador") << 2;
        // A QVariant made from the type alone is null, so the column gets NULL and not an empty
        // text.
        QTest::newRow("nulo") << QVariant(QMetaType(QMetaType::QString)) << 2;
        QTest::newRow("otro") << QVariant("Preimpreso") << 2;
    }

    void tipoDeHoja()
    {
        QFETCH(QVariant, tipo);
        QFETCH(int, indice);
        QVERIFY(diseno("Beto", {{"TipoFormulario", tipo}}));
        auto w = ventana();
        w->proModulo_Prescripcion_Agregar("Receta", "x", false, 0, false);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QCOMPARE(w->estado().ZUVDOCvFormularioIndice, indice);
        QCOMPARE(controlHoja<QLabel>(*hoja(*w), "Formulario_TextoP")->text(),
                 QString("Ana Pérez - "));
    }

    void hojaComputadorTomaLineasYFuentes()
    {
        QVERIFY(diseno("Beto", {{"TipoFormulario", "Computador"},
                                {"DiseñoALinea1", "Dra. Ana Ruiz"},
                                {"DiseñoALinea2", "Medicina interna"},
                                {"DiseñoALinea4", "Calle 10 # 5-20"},
                                {"DiseñoALinea5", "Tel. 555 1234"},
                                {"DiseñoAFuenteLinea1", "Open Sans Light"},
                                {"DiseñoAFuenteTamañoLineas", "9,5"}}));
        auto w = ventana();
        w->proModulo_Prescripcion_Agregar("Receta", "x", false, 0, false);
        HojaPrescripcion *h = hoja(*w);
        QCOMPARE(h->objectName(), QString("Formulario(1)"));
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_LineaS1")->text(), QString("Dra. Ana Ruiz"));
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_LineaS2")->text(),
                 QString("Medicina interna"));
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_LineaS3")->text(), QString(""));
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_LineaF1")->text(), QString("Calle 10 # 5-20"));
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_LineaF2")->text(), QString("Tel. 555 1234"));
        // The first line keeps 20 points although the size for the lines is set to "9,5"; only its
        // weight follows the font column.
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_LineaS1")->font().pointSizeF(), 20.0);
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_LineaS1")->font().weight(), QFont::Light);
        // The comma counts as a decimal sign in the size of the lines, unlike in the size of the
        // prescription's text, where "9,5" gives 9.
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_LineaF2")->font().pointSizeF(), 9.5);
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_LineaF2")->font().weight(), QFont::DemiBold);
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_Titulo1")->text(), QString("Fecha:"));
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_Titulo2")->text(), QString("Paciente:"));
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_Titulo3")->text(), QString("R/."));
        // The computer sheet keeps its own size and places.
        QCOMPARE(h->tamanoTwips(), QSizeF(7938, 12190));
        QCOMPARE(controlHoja<QPlainTextEdit>(*h, "Formulario_TextoPresc")->geometry(),
                 ui::Twips::aPixeles(QRectF(990, 2970, 6555, 7875)));
        // With a design row whose date pattern is NULL the month is written in capital letters;
        // with no design row at all the date is plain, "11/12/2026".
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_TextoF")->text(), QString("11/DIC/2026"));
    }

    void orientacion_data()
    {
        QTest::addColumn<QVariant>("orientacion");
        QTest::addColumn<QSizeF>("tamano");
        // Horizontal exchanges the two measures of the sheet. As with the sheet type, the word has
        // to match exactly, and anything else leaves it vertical.
        QTest::newRow("Horizontal") << QVariant("Horizontal") << QSizeF(12188.976, 7653.543);
        QTest::newRow("minúsculas") << QVariant("horizontal") << QSizeF(7653.543, 12188.976);
        QTest::newRow("nulo") << QVariant(QMetaType(QMetaType::QString))
                              << QSizeF(7653.543, 12188.976);
    }

    void orientacion()
    {
        QFETCH(QVariant, orientacion);
        QFETCH(QSizeF, tamano);
        QVERIFY(diseno("Beto", {{"DiseñoBOrientacion", orientacion}}));
        auto w = ventana();
        w->proModulo_Prescripcion_Agregar("Receta", "x", false, 0, false);
        HojaPrescripcion *h = hoja(*w);
        QCOMPARE(h->tamanoTwips(), tamano);
        // The background frame must be resized along with the sheet, or a horizontal one would be
        // only partly covered.
        QCOMPARE(controlHoja<QFrame>(*h, "FormularioFDO")->size(), h->size());
    }

    void lugaresEnCentimetros_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<double>("twips");
        // Either decimal sign is accepted: 2.5 cm × 566.929 = 1417.32 twips.
        QTest::newRow("coma") << QVariant("2,5") << 1417.32;
        QTest::newRow("punto") << QVariant("2.5") << 1417.32;
        // Without a value the place falls back to 1 cm, the default of a new design.
        QTest::newRow("nulo") << QVariant(QMetaType(QMetaType::QString)) << 566.929;
    }

    void lugaresEnCentimetros()
    {
        QFETCH(QVariant, valor);
        QFETCH(double, twips);
        // The same value goes to a left, a top and a width, so that one data row covers several
        // columns. The prescription's left is not given and must stay at 1 cm.
        QVERIFY(diseno("Beto", {{"DiseñoBFechaLeft", valor},
                                {"DiseñoBPacienteTop", valor},
                                {"DiseñoBPrescripcionWidth", valor},
                                {"DiseñoBPrescripcionTop", "4"}}));
        auto w = ventana();
        w->proModulo_Prescripcion_Agregar("Receta", "x", false, 0, false);
        QCOMPARE(w->estado().ZUVDOCvFormularioIndice, 2);
        HojaPrescripcion *h = hoja(*w);
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_TextoF")->x(), ui::Twips::aPixeles(twips));
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_TextoP")->y(), ui::Twips::aPixeles(twips));
        QCOMPARE(controlHoja<QPlainTextEdit>(*h, "Formulario_TextoPresc")->y(),
                 ui::Twips::aPixeles(4 * 566.92914));
        QCOMPARE(controlHoja<QPlainTextEdit>(*h, "Formulario_TextoPresc")->x(),
                 ui::Twips::aPixeles(566.92914));

        // The controls only show whole pixels, which would hide a small error in the conversion.
        // The same value is therefore also run through disenoHoja, whose result is still in
        // fractions of a twip.
        data::FormularioRegistro r;
        r.DisenoBFechaLeft = valor.isNull() ? QString() : valor.toString();
        DisenoHoja d;
        QString motivo;
        QVERIFY(disenoHoja(&r, &d, &motivo));
        // The expected numbers are rounded, so a small margin is needed: 2.5 × 566.92914 is
        // 1417.32285 against 1417.32.
        QVERIFY2(qAbs(d.fecha.x() - twips) < 0.01, qPrintable(QString::number(d.fecha.x())));
    }

    // A stored place the designer would refuse stays on the sheet: nothing
    // starts past its edges and the text's box ends at them.
    void lugarGuardadoFueraDeLaHoja_data()
    {
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QString>("valor");
        QTest::newRow("alto de 9999 cm") << "DiseñoBPrescripcionHeight"
                                         << "9999";
        // A number with an exponent is read like any other and then limited; it is not reported as
        // unreadable.
        QTest::newRow("ancho de 1e7 cm") << "DiseñoBPrescripcionWidth"
                                         << "1e7";
        QTest::newRow("texto a 50 cm") << "DiseñoBPrescripcionLeft"
                                       << "50";
        QTest::newRow("fecha a 40 cm") << "DiseñoBFechaTop"
                                       << "40";
        // The left and top edges limit a place as well: a negative one is brought back to 0 or
        // more.
        QTest::newRow("paciente a -5 cm") << "DiseñoBPacienteLeft"
                                          << "-5";
    }

    void lugarGuardadoFueraDeLaHoja()
    {
        QFETCH(QString, columna);
        QFETCH(QString, valor);
        // Only one column is out of place in each data row and the others keep their defaults, so
        // a failure points to that column.
        QVERIFY(diseno("Beto", {{columna, valor}}));
        auto w = ventana();
        w->proModulo_Prescripcion_Agregar("Receta", "x", false, 0, false);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        HojaPrescripcion *h = hoja(*w);
        // From here on hoja is the sheet's size and hides the method of the same name, which was
        // called just above.
        const QSizeF hoja = h->tamanoTwips();
        const QRectF t = h->lugarTexto();
        // A box of no width or height is allowed, a negative one is not. A text at 50 cm on a
        // sheet 13.5 cm wide has to come back to the edge at most, where nothing may be left for
        // its width.
        QVERIFY(t.left() >= 0 && t.top() >= 0 && t.width() >= 0 && t.height() >= 0);
        QVERIFY(t.right() <= hoja.width() && t.bottom() <= hoja.height());
        for (const QPointF &p : {h->lugarFecha(), h->lugarPaciente()})
            QVERIFY(p.x() >= 0 && p.y() >= 0 && p.x() <= hoja.width() && p.y() <= hoja.height());
        const QRect caja = controlHoja<QPlainTextEdit>(*h, "Formulario_TextoPresc")->geometry();
        // QRect::right() is left + width - 1, so this leaves one pixel of room for rounding from
        // twips.
        QVERIFY(caja.right() <= h->width() && caja.bottom() <= h->height());
    }

    void fuentesDeLosTextos()
    {
        // The size is the number the text begins with: "14.5 pt" gives 14.5 and the unit is
        // ignored, while "9,5" ends at the comma and gives 9.
        QVERIFY(diseno("Beto", {{"DiseñoFuentePaciente", "Open Sans Semibold"},
                                {"DiseñoFuenteTamañoPaciente", "14.5 pt"},
                                {"DiseñoFuenteTamañoPresc", "9,5"}}));
        auto w = ventana();
        w->proModulo_Prescripcion_Agregar("Receta", "x", false, 0, false);
        HojaPrescripcion *h = hoja(*w);
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_TextoP")->font().pointSizeF(), 14.5);
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_TextoF")->font().weight(), QFont::DemiBold);
        // Only a point is a decimal sign in these sizes.
        QCOMPARE(controlHoja<QPlainTextEdit>(*h, "Formulario_TextoPresc")->font().pointSizeF(),
                 9.0);
        QCOMPARE(controlHoja<QPlainTextEdit>(*h, "Formulario_TextoPresc")->font().weight(),
                 QFont::Normal);
    }

    void textoDelPaciente_data()
    {
        QTest::addColumn<bool>("incluir");
        QTest::addColumn<QString>("texto");
        QTest::newRow("con número") << true << "Ana Pérez - H1";
        QTest::newRow("sin número") << false << "Ana Pérez - ";
    }

    void textoDelPaciente()
    {
        QFETCH(bool, incluir);
        QFETCH(QString, texto);
        QVERIFY(diseno("Beto", {{"OpcionIncluirNoIDPaciente", incluir}}));
        auto w = ventana();
        w->proModulo_Prescripcion_Agregar("Receta", "x", false, 0, false);
        QCOMPARE(controlHoja<QLabel>(*hoja(*w), "Formulario_TextoP")->text(), texto);
    }

    void formatoDeFecha_data()
    {
        QTest::addColumn<QVariant>("patron");
        QTest::addColumn<QString>("texto");
        QTest::newRow("nulo") << QVariant(QMetaType(QMetaType::QString)) << "11/DIC/2026";
        // A lower-case mm is the month in these patterns. In Qt's own formats it means minutes, so
        // a stored pattern can't be passed to Qt as it is.
        QTest::newRow("propio") << QVariant("yyyy-mm-dd") << "2026-12-11";
        // "Short Date" and "Long Date" are names of formats and not patterns, so they have to be
        // recognised before the letters are read. The long one is written in Spanish with the
        // weekday and month capitalised.
        QTest::newRow("Short Date") << QVariant("Short Date") << "11/12/2026";
        QTest::newRow("Long Date") << QVariant("Long Date") << "Viernes, 11 de Diciembre de 2026";
    }

    void formatoDeFecha()
    {
        QFETCH(QVariant, patron);
        QFETCH(QString, texto);
        QVERIFY(diseno("Beto", {{"OpcionFormatoFecha", patron}}));
        auto w = ventana();
        w->proModulo_Prescripcion_Agregar("Receta", "x", false, 0, false);
        QCOMPARE(controlHoja<QLabel>(*hoja(*w), "Formulario_TextoF")->text(), texto);
    }

    void cuentaConComilla()
    {
        // The apostrophe is in the account's name and in a line of its design. The lookup binds
        // the name as a parameter, so it can't end the SQL text early.
        QVERIFY(
            diseno("D'Angelo", {{"TipoFormulario", "Computador"}, {"DiseñoALinea1", "D'Angelo"}}));
        auto w = ventana("D'Angelo");
        w->proModulo_Prescripcion_Agregar("Receta", "x", false, 0, false);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QCOMPARE(w->estado().ZUVDOCvFormularioIndice, 1);
        QCOMPARE(controlHoja<QLabel>(*hoja(*w), "Formulario_LineaS1")->text(), QString("D'Angelo"));
    }

    void segundaPrescripcionNoConsulta()
    {
        QVERIFY(diseno("Beto", {{"TipoFormulario", "Computador"}}));
        auto w = ventana();
        w->proModulo_Prescripcion_Agregar("Uno", "a", false, 0, false);
        QCOMPARE(w->estado().ZUVDOCvFormularioIndice, 1);
        // With the table renamed, a query on it would fail. The second addition showing no error,
        // on the same sheet, proves that the design is not read again.
        QVERIFY(m_clinica->ejecutar("ALTER TABLE Formularios RENAME TO Formularios_fuera"));
        w->proModulo_Prescripcion_Agregar("Dos", "b", false, 0, true);
        // The table gets its name back before any check on the window, because a failed check
        // returns from the test at once and the DELETE in init would then fail for the tests that
        // follow.
        QVERIFY(m_clinica->ejecutar("ALTER TABLE Formularios_fuera RENAME TO Formularios"));
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QCOMPARE(w->estado().ZUVDOCvFormularioIndice, 1);
        QCOMPARE(::control<ui::Rejilla>(*w, "PanelPrescripcionesLST")->filas(), 2);
        QCOMPARE(controlHoja<QPlainTextEdit>(*hoja(*w), "Formulario_TextoPresc")->toPlainText(),
                 QString("b"));
    }

    void fallaDejaLaHojaSinCargar()
    {
        QVERIFY(diseno("Beto", {{"TipoFormulario", "Computador"}}));
        auto w = ventana();
        // The window is built first, so the addition is the only step that meets the missing
        // table. As above, the name is restored before the results are checked.
        QVERIFY(m_clinica->ejecutar("ALTER TABLE Formularios RENAME TO Formularios_fuera"));
        w->proModulo_Prescripcion_Agregar("Uno", "a", false, 0, false);
        QVERIFY(m_clinica->ejecutar("ALTER TABLE Formularios_fuera RENAME TO Formularios"));
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        // A failed load leaves index 0 and the loaded flag off. That is what makes the next
        // addition try again instead of working with a sheet that was never laid out.
        QCOMPARE(w->estado().ZUVDOCvFormularioIndice, 0);
        QVERIFY(!w->estado().ZUVDOCvFormularioCargado);
        // The row is added all the same.
        QCOMPARE(::control<ui::Rejilla>(*w, "PanelPrescripcionesLST")->filas(), 1);
        const QString log = QString::fromUtf8(m_clinica->registroErrores());
        // The log names the signed-in user, Administrador, while the value bound in the query is
        // the entry's author, Beto.
        QVERIFY(log.contains("|APLwDocumentos|proModulo_Prescripcion_Load|Administrador|"));
        QVERIFY(log.contains("SELECT * FROM Formularios WHERE Usuario = ? [Usuario = Beto]"));

        // The next addition lays it out.
        w->proModulo_Prescripcion_Agregar("Dos", "b", false, 0, false);
        // The count is still 1: the second addition loaded the sheet without a new error.
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        QCOMPARE(w->estado().ZUVDOCvFormularioIndice, 1);
        QVERIFY(w->estado().ZUVDOCvFormularioCargado);
    }

    void valorIlegibleSeInforma()
    {
        // A text that is no number is treated differently from the other odd values. NULL takes
        // the default and a number off the sheet is limited, but "dos" stops the load with an
        // error naming the column, and no sheet is left in use.
        QVERIFY(diseno("Beto", {{"DiseñoBFechaLeft", "dos"}}));
        auto w = ventana();
        w->proModulo_Prescripcion_Agregar("Uno", "a", false, 0, false);
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        QVERIFY(m_clinica->erroresMostrados().first().contains("DiseñoBFechaLeft"));
        QCOMPARE(w->estado().ZUVDOCvFormularioIndice, 0);
        QVERIFY(!w->estado().ZUVDOCvFormularioCargado);
    }

    // A click on the sheet's date caption closes an open pop-up, on either sheet.
    void clicEnLaFechaCierraElMenu_data()
    {
        QTest::addColumn<QVariantMap>("columnas");
        QTest::newRow("computador") << QVariantMap{{"TipoFormulario", "Computador"}};
        // The patient's caption well below the date's.
        QTest::newRow("preimpresa") << QVariantMap{{"TipoFormulario", "Preimpreso"},
                                                   {"DiseñoBFechaTop", "1,0"},
                                                   {"DiseñoBPacienteTop", "4,0"}};
    }

    void clicEnLaFechaCierraElMenu()
    {
        QFETCH(QVariantMap, columnas);
        QVERIFY(diseno("Beto", columnas));
        auto w = ventana();
        w->proModulo_Prescripcion_Agregar("Receta", "x", false, 0, true);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QLabel *fecha = controlHoja<QLabel>(*hoja(*w), "Formulario_TextoF");
        // Makes sure that no other control lies over the middle of the caption, since that one
        // would get the click instead.
        QCOMPARE(w->childAt(fecha->mapTo(w.get(), fecha->rect().center())), fecha);
        w->proMenuImprimir_Mostrar();
        // The menu has to be open before the click, or finding it closed afterwards would prove
        // nothing.
        QCOMPARE(w->estado().ZUVDOCvMenuVisible, QString("MenuImprimir"));
        clicComoPersona(fecha);
        QVERIFY(w->estado().ZUVDOCvMenuVisible.isEmpty());
        QVERIFY(::control<QFrame>(*w, "BotonImprimirMenu")->isHidden());
    }

    void insertarCambiaSoloElTexto()
    {
        auto w = ventana();
        w->proModulo_Prescripcion_Agregar("Uno", "a", false, 0, false);
        w->proModulo_Prescripcion_Agregar("Dos", "b", false, 0, false);
        w->proModulo_Prescripcion_Agregar("Tres", "c", false, 0, false);
        // With true and 2 the call rewrites the text of row 2. The title passed is dropped, so the
        // row is still "Dos", and neither the row count nor the order changes.
        w->proModulo_Prescripcion_Agregar("ignorado", "b y más", true, 2, false);
        ui::Rejilla *g = ::control<ui::Rejilla>(*w, "PanelPrescripcionesLST");
        QCOMPARE(g->filas(), 3);
        QCOMPARE(::control<QLabel>(*w, "PanelPrescripcionesCANT")->text(), QString("3"));
        const QStringList esperado{"Uno", "a", "Dos", "b y más", "Tres", "c"};
        QStringList visto;
        // Rows and columns count from 1 here: column 1 is the title and column 2 the text.
        for (int i = 1; i <= 3; ++i)
            visto << g->celda(i, 1) << g->celda(i, 2);
        QCOMPARE(visto, esperado);
        QCOMPARE(g->colorCelda(2, 1), ui::vbColor(12632256));
        QCOMPARE(g->formatoCelda(2, 1), int(ui::Rejilla::UnaLineaCentrada));
        // indice gives a number one higher than the one the cell keeps for the same image, hence
        // the subtraction.
        QCOMPARE(g->iconoCelda(2, 1), g->imagenes().indice("icoPre") - 1);
    }

    void marcaCambiosSoloAlCrear_data()
    {
        QTest::addColumn<int>("proceso");
        QTest::addColumn<bool>("cambios");
        QTest::newRow("crear") << 1 << true;
        QTest::newRow("mostrar") << 2 << false;
    }

    void marcaCambiosSoloAlCrear()
    {
        QFETCH(int, proceso);
        QFETCH(bool, cambios);
        auto w = ventana();
        // The mode is set after the window has its entry and before the addition, because the
        // addition looks at it to decide whether to mark changes: 1 does, 2 doesn't.
        ponerModo(*w, proceso);
        w->proModulo_Prescripcion_Agregar("Uno", "a", false, 0, false);
        QCOMPARE(w->estado().ZUVDOCvFormDatosCambios, cambios);
        w->proFormDatos_Abrir(false);
        // The replacing path is tried as well, on row 1, and must leave the flag as the adding
        // path did.
        w->proModulo_Prescripcion_Agregar("", "a b", true, 1, false);
        QCOMPARE(w->estado().ZUVDOCvFormDatosCambios, cambios);
    }

    void masDeLasPermitidasSeRehusa()
    {
        PanelPrescripciones p;
        for (int i = 1; i <= PanelPrescripciones::kMaximo; ++i)
            QCOMPARE(p.agregar(QString::number(i), "x"), i);
        // 0 means refused. The list and its counter must stay at 255, and the user gets one
        // message that names the prescription left out.
        QCOMPARE(p.agregar("Otra", "y"), 0);
        QCOMPARE(::control<ui::Rejilla>(p, "PanelPrescripcionesLST")->filas(),
                 PanelPrescripciones::kMaximo);
        QCOMPARE(::control<QLabel>(p, "PanelPrescripcionesCANT")->text(), QString("255"));
        QCOMPARE(m_clinica->plataforma()->textos().size(), 1);
        QVERIFY(m_clinica->plataforma()->textos().first().contains("\"Otra\""));
    }
};

// A single test or data row can be run by name, because init puts the table, session and recorded
// messages back to their starting state each time.
QTEST_MAIN(TstPrescripciones)
#include "tst_prescripciones.moc"
