/*
 * Checks the sheet designer's rules as plain functions on text and dates, with no window. Its
 * drop-down table is split into lists and compared by count and position, and the formats, Tags
 * and measures go through input and expected output. Measures pass two separate tests:
 * core::medidaEnCurso() decides what may stay in the box while it is typed, and
 * Posicion::aceptable() what is accepted at the end. The stepping functions change the text
 * through a pointer and return whether they moved it.
 */
#include "core/Regional.h"
#include "prescriptions/ReglasFormulario.h"

#include <QTest>

using namespace prescriptions;

// The sheet designer's rules that need no window: its drop-down table, the
// date format a text stands for, font Tags, centimetre fields and steps.
class TstReglasFormulario : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tablaDeListas()
    {
        // A fixed date makes the sample dates predictable: 5 March 2026 is a Thursday, hence "JUE"
        // and "Marzo". The 40 rows are 14 fonts, 10 sizes, 14 date formats and 2 orientations.
        const QVector<FilaLista> filas = listasFormulario(QDate(2026, 3, 5));
        QCOMPARE(filas.size(), 40);
        QStringList fuentes, tamanos, fechas, orientaciones;
        // Picks the target list by number and appends to it. A number other than 1, 2 or 3 falls
        // into the orientations, where the exact comparison below would expose it.
        for (const FilaLista &f : filas)
            (f.lista == 1   ? fuentes
             : f.lista == 2 ? tamanos
             : f.lista == 3 ? fechas
                            : orientaciones)
                << f.texto;
        QCOMPARE(fuentes.size(), 14);
        QCOMPARE(fuentes.first(), QString("Arial"));
        QCOMPARE(fuentes.at(9), QString("Open Sans Extrabold"));
        QCOMPARE(fuentes.last(), QString("Verdana"));
        QCOMPARE(tamanos, (QStringList{"8", "9", "10", "11", "12", "13", "14", "16", "18", "20"}));
        QCOMPARE(orientaciones, (QStringList{"Vertical", "Horizontal"}));
        // Rows 25-38, in table order after fonts and sizes.
        QCOMPARE(filas.at(24).texto, QString("05/03/2026 (dd/mm/yyyy)"));
        QCOMPARE(fechas.size(), 14);
        // Index 3 of the dates is row 28 of the table, the same text that formatoDeTexto_data()
        // reads back into a format.
        QCOMPARE(fechas.at(3), QString("05    03   2026 (dd   mm    yyyy)"));
        QCOMPARE(fechas.at(4), QString("JUE/03/2026 (ddd/mm/yyyy)"));
        QCOMPARE(fechas.at(9), QString("JUE, 05 de Marzo de 2026 (ddd, dd \\de mmmm \\de yyyy)"));
        QCOMPARE(fechas.at(11), QString("05/03/2026 (Short Date)*"));
    }

    // The format is what stands in the brackets, even with an asterisk after them, and typed text
    // without brackets is its own format. Empty brackets do not count: "dd/mm (yyyy)()" gives
    // "yyyy", and "dd/mm ()" stays whole. A closing bracket with no opening one ends the format,
    // so "dd/mm) x" gives "dd/mm", unless nothing stands before it, as in ")dd".
    void formatoDeTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("formato");
        QTest::newRow("fila") << "05/03/2026 (dd/mm/yyyy)"
                              << "dd/mm/yyyy";
        QTest::newRow("fila 28") << "05    03   2026 (dd   mm    yyyy)"
                                 << "dd   mm    yyyy";
        QTest::newRow("nombrado") << "05/03/2026 (Short Date)*"
                                  << "Short Date";
        QTest::newRow("escrito") << "yyyy"
                                 << "yyyy";
        QTest::newRow("paréntesis vacíos al final") << "dd/mm (yyyy)()"
                                                    << "yyyy";
        QTest::newRow("solo vacíos") << "dd/mm ()"
                                     << "dd/mm ()";
        QTest::newRow("cierre sin apertura") << "dd/mm) x"
                                             << "dd/mm";
        QTest::newRow("cierre primero") << ")dd"
                                        << ")dd";
        QTest::newRow("cierre antes de la apertura") << "dd) (mm"
                                                     << "dd) (mm";
        QTest::newRow("apertura sin cierre") << "dd (mm"
                                             << "dd (mm";
    }
    void formatoDeTexto()
    {
        QFETCH(QString, texto);
        QFETCH(QString, formato);
        QCOMPARE(prescriptions::formatoDeTexto(texto), formato);
    }

    // A Tag is the font name, a semicolon and the size in two digits, so 8 is written "08" and
    // read back as 8. A size that is missing or not a number reads as 0, which callers can tell
    // from a real size because those begin at 8.
    void tags()
    {
        QCOMPARE(tagFuente("Arial", 8), QString("Arial;08"));
        QCOMPARE(tagFuente("Open Sans Extrabold", 20), QString("Open Sans Extrabold;20"));
        QCOMPARE(fuenteDeTag("Arial;08"), QString("Arial"));
        QCOMPARE(puntosDeTag("Arial;08"), 8);
        // Read at the last ";", so no part is ever lost or empty.
        QCOMPARE(fuenteDeTag("Uno;Dos;11"), QString("Uno;Dos"));
        QCOMPARE(puntosDeTag("Arial;"), 0);
        QCOMPARE(puntosDeTag("Arial;xx"), 0);
        QCOMPARE(leerPuntos("11"), 11);
        QCOMPARE(leerPuntos("abc"), 0);
    }

    // "conserva" is whether the text may stay while typing, "acepta" whether it is a valid
    // measure, from 0,7 to 27 cm. "mostrado" is the accepted value with one decimal and a comma;
    // it stays empty in refused rows, where it is not compared.
    void posiciones_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("conserva");
        QTest::addColumn<bool>("acepta");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("mínimo") << "0,7" << true << true << "0,7";
        QTest::newRow("máximo") << "27" << true << true << "27,0";
        QTest::newRow("entero") << "5" << true << true << "5,0";
        QTest::newRow("punto") << "5.5" << true << true << "5,5";
        QTest::newRow("bajo") << "0,6" << true << false << "";
        QTest::newRow("alto") << "27,1" << true << false << "";
        QTest::newRow("cero") << "0" << true << false << "";
        QTest::newRow("cero coma") << "0," << true << false << "";
        QTest::newRow("cero coma cero") << "0,0" << true << false << "";
        QTest::newRow("coma sola") << "," << true << false << "";
        QTest::newRow("vacío") << "" << true << false << "";
        QTest::newRow("punto solo") << "." << true << false << "";
        QTest::newRow("dos comas") << ",," << false << false << "";
        QTest::newRow("letras") << "abc" << false << false << "";
        QTest::newRow("lejos") << "9999" << true << false << "";
        // A dot before exactly three digits separates thousands, so this is 1500 and out of range.
        // In "12.5", and in "1.0000" at the end of the table, the digits do not form a group of
        // three, and the dot is a decimal point.
        QTest::newRow("mil quinientos") << "1.500" << true << false << "";
        QTest::newRow("miles y coma") << "1.234,5" << true << false << "";
        QTest::newRow("punto decimal") << "12.5" << true << true << "12,5";
        QTest::newRow("coma decimal") << "12,5" << true << true << "12,5";
        QTest::newRow("punto inicial") << ".5" << true << false << "";
        // Typed on past any measure: still a number being written, which
        // leaving the box refuses; never put back to a measure under the typing.
        QTest::newRow("más allá de un double")
            << "1" + QString(".000").repeated(110) << true << false << "";
        QTest::newRow("más de 512 cifras y puntos")
            << "1" + QString(".000").repeated(200) << true << false << "";
        // The same long text with a letter at the end must be rejected, so length alone does not
        // make a text pass.
        QTest::newRow("más de 512 con una letra")
            << "1" + QString(".000").repeated(200) + "x" << false << false << "";
        QTest::newRow("exponente enorme") << "1e999" << true << false << "";
        // What typing a number in groups or with an exponent passes through.
        QTest::newRow("tras un grupo, el punto") << "1.000." << true << false << "";
        // A stage on the way to "1.000.000": the last group is still short, so the text is kept
        // but not accepted.
        QTest::newRow("grupo a medias") << "1.000.0" << true << false << "";
        QTest::newRow("coma tras cifras") << "12," << true << true << "12,0";
        QTest::newRow("signo solo") << "-" << true << false << "";
        QTest::newRow("exponente a medias") << "1e" << true << false << "";
        QTest::newRow("punto y coma") << ".," << false << false << "";
        QTest::newRow("decimales tras el punto") << "1.0000" << true << true << "1,0";
    }
    void posiciones()
    {
        QFETCH(QString, texto);
        QFETCH(bool, conserva);
        QFETCH(bool, acepta);
        QFETCH(QString, mostrado);
        QCOMPARE(core::medidaEnCurso(texto), conserva);
        QCOMPARE(Posicion::aceptable(texto), acepta);
        // valor() is asked only for accepted texts; the refused ones include some, such as "-" or
        // an empty box, that hold no number.
        if (acepta)
            QCOMPARE(Posicion::texto(Posicion::valor(texto)), mostrado);
        // The replacement does not depend on the text: it is the smallest measure allowed.
        QCOMPARE(Posicion::reemplazo(), QString("0,7"));
    }

    // Steps are 0,1 cm. From 0,8 one step down gives 0,7, and the next returns false and leaves
    // the text as it was; 27,0 is the same limit upwards. Text that is no number is not changed
    // either.
    void pasosDePosicion()
    {
        QString t = "0,8";
        QVERIFY(Posicion::bajar(&t));
        QCOMPARE(t, QString("0,7"));
        QVERIFY(!Posicion::bajar(&t));
        QCOMPARE(t, QString("0,7"));
        t = "26,9";
        QVERIFY(Posicion::subir(&t));
        QCOMPARE(t, QString("27,0"));
        QVERIFY(!Posicion::subir(&t));
        QCOMPARE(t, QString("27,0"));
        t = "abc";
        QVERIFY(!Posicion::subir(&t));
        QCOMPARE(t, QString("abc"));
    }

    // Sizes step by 1 between 8 and 30, and a step past either end returns false with the text
    // untouched.
    void pasosDeTamano()
    {
        QString t = "29";
        QVERIFY(subirPuntos(&t));
        QCOMPARE(t, QString("30"));
        QVERIFY(!subirPuntos(&t));
        QCOMPARE(t, QString("30"));
        t = "9";
        QVERIFY(bajarPuntos(&t));
        QCOMPARE(t, QString("8"));
        QVERIFY(!bajarPuntos(&t));
        QCOMPARE(t, QString("8"));
        // The drop-down list ends at 20, but stepping goes on beyond it: ten steps lead to 30, the
        // real upper limit.
        t = "20";
        for (int i = 0; i < 10; ++i)
            subirPuntos(&t);
        QCOMPARE(t, QString("30"));
        // An emptied size steps up to the smallest size, never below it.
        t.clear();
        QVERIFY(subirPuntos(&t));
        QCOMPARE(t, QString("8"));
        t.clear();
        // Stepping down from an empty size is refused, whereas stepping up has a size to start
        // with.
        QVERIFY(!bajarPuntos(&t));
    }
};

// Runs without an application object, so the functions tested here must not come to need one.
QTEST_APPLESS_MAIN(TstReglasFormulario)
#include "tst_reglasformulario.moc"
