/*
 * Exercises a searchable, tickable list of texts and the arrangement that turns chosen texts into
 * insertions for a prescription. Rows and options count from 1, and a search hides rows without
 * renumbering or unticking them. Data functions feed the search, the options on offer and the
 * insertions with one named case per row. Each test builds its own objects, so no state passes
 * between cases. For insertions the arrangement is filled first, then given its numbering and
 * option, and read last.
 */
#include "editor/PrescripcionesGuardadas.h"

#include <QTest>

using editor::ArregloPrescripciones;
using editor::InsercionPrescripcion;
using editor::SeleccionPrescripciones;
using editor::TextoGuardado;

// The saved texts the Add pop-up ticks from and the arrangement of the
// ticked ones, without the window.
class TstPrescripcionesGuardadas : public QObject
{
    Q_OBJECT

    static SeleccionPrescripciones lista()
    {
        SeleccionPrescripciones s;
        // The third value is not a starting tick: row 1 carries true here, yet a single
        // alternar(1) is what makes it ticked later on.
        s.cargar({{"Amoxicilina", "Amoxicilina 500 mg", true},
                  {"Receta 10%", "Reposo", true},
                  {"Control_1", "Volver en 8 días", false},
                  {QString(), QString(), false},
                  {"a\\b*c", "x", false}});
        return s;
    }

    static QStringList visibles(const SeleccionPrescripciones &s)
    {
        QStringList r;
        // Rows run from 1 to filas() inclusive, and texto(i) takes the position in the full list,
        // not among the visible rows.
        for (int i = 1; i <= s.filas(); ++i)
            if (s.visible(i))
                r << s.texto(i).nombre;
        return r;
    }

    static QStringList nombres(const QVector<TextoGuardado> &textos)
    {
        QStringList r;
        for (const TextoGuardado &t : textos)
            r << t.nombre;
        return r;
    }

private Q_SLOTS:
    void busqueda_data()
    {
        QTest::addColumn<QString>("busqueda");
        QTest::addColumn<QStringList>("quedan");
        QTest::addColumn<bool>("activa");
        // The nameless row stays listed while no search is active, hence the empty string among
        // the five names.
        const QStringList todas{"Amoxicilina", "Receta 10%", "Control_1", "", "a\\b*c"};
        QTest::newRow("vacía") << "" << todas << false;
        // Blanks alone count as no search, although a blank next to other characters is matched as
        // typed.
        QTest::newRow("espacios") << "   " << todas << false;
        QTest::newRow("otra caja") << "AMOX" << QStringList{"Amoxicilina"} << true;
        QTest::newRow("en medio") << "cil" << QStringList{"Amoxicilina"} << true;
        // As typed: the blank is part of what is sought.
        QTest::newRow("con espacio") << "ta " << QStringList{"Receta 10%"} << true;
        QTest::newRow("espacio delante") << " amox" << QStringList{} << true;
        // The signs in this and the next three cases are wildcards or escapes in common pattern
        // languages. Here they must match themselves: "%" finds one row, not all five.
        QTest::newRow("porcentaje literal") << "%" << QStringList{"Receta 10%"} << true;
        QTest::newRow("subrayado literal") << "_" << QStringList{"Control_1"} << true;
        QTest::newRow("asterisco literal") << "*" << QStringList{"a\\b*c"} << true;
        QTest::newRow("barra literal") << "\\b" << QStringList{"a\\b*c"} << true;
        QTest::newRow("nada") << "zz" << QStringList{} << true;
    }
    void busqueda()
    {
        QFETCH(QString, busqueda);
        QFETCH(QStringList, quedan);
        QFETCH(bool, activa);
        SeleccionPrescripciones s = lista();
        // buscar both filters the rows and tells whether a search is now active, so it has to run
        // before the visible rows are read.
        QCOMPARE(s.buscar(busqueda), activa);
        QCOMPARE(visibles(s), quedan);
    }

    void marcasSobrevivenALaBusqueda()
    {
        SeleccionPrescripciones s = lista();
        // Row 3 is ticked before row 1 on purpose: the result must follow the list, not the order
        // of ticking.
        s.alternar(3);
        s.alternar(1);
        s.alternar(2);
        s.alternar(2); // twice: unticked again
        s.alternar(0); // outside the list: nothing
        s.alternar(6);
        QVERIFY(s.buscar("Receta"));
        QVERIFY(!s.visible(1));
        // Hidden ticked rows are carried over, in list order.
        QCOMPARE(nombres(s.marcadas()), (QStringList{"Amoxicilina", "Control_1"}));
        // Starting over clears the ticks and the search together, so all five rows show again.
        s.reiniciar();
        QVERIFY(s.marcadas().isEmpty());
        QCOMPARE(visibles(s).size(), 5);
    }

    void subirYBajar()
    {
        ArregloPrescripciones a;
        a.poner({{"A", "a"}, {"B", "b"}, {"C", "c"}}, false);
        // Both moves return the position the text ends at. A, B, C becomes B, A, C, and B is now
        // at 1.
        QCOMPARE(a.subir(2), 1);
        QCOMPARE(a.texto(1).nombre, QString("B"));
        QCOMPARE(a.subir(1), 1); // already first
        // A goes from 2 to 3, which leaves B, C, A. A move that cannot be made returns the
        // position it was given, 0 included.
        QCOMPARE(a.bajar(2), 3);
        QCOMPARE(a.bajar(3), 3); // already last
        QCOMPARE(a.bajar(0), 0);
        QCOMPARE(a.texto(2).nombre, QString("C"));
        QCOMPARE(a.texto(3).nombre, QString("A"));
    }

    void opcionesDisponibles_data()
    {
        QTest::addColumn<int>("textos");
        QTest::addColumn<bool>("enPagina");
        QTest::addColumn<bool>("dos");
        QTest::addColumn<bool>("tres");
        // Option 1 is on offer even with no texts; option 2 needs at least two texts, and option 3
        // a prescription already on the page.
        QTest::newRow("ninguno") << 0 << false << false << false;
        QTest::newRow("uno") << 1 << false << false << false;
        QTest::newRow("dos") << 2 << false << true << false;
        QTest::newRow("uno con prescripción") << 1 << true << false << true;
    }
    void opcionesDisponibles()
    {
        QFETCH(int, textos);
        QFETCH(bool, enPagina);
        QFETCH(bool, dos);
        QFETCH(bool, tres);
        QVector<TextoGuardado> t;
        for (int i = 0; i < textos; ++i)
            t.append({QString::number(i), "x"});
        ArregloPrescripciones a;
        a.poner(t, enPagina);
        QVERIFY(a.disponible(1));
        QCOMPARE(a.disponible(2), dos);
        QCOMPARE(a.disponible(3), tres);
        // A refused choice leaves the option as it was. With one text and a prescription on the
        // page, 2 is refused and the option stays 1, then 3 is accepted.
        QCOMPARE(a.elegir(2), dos);
        QCOMPARE(a.opcion(), dos ? 2 : 1);
        QCOMPARE(a.elegir(3), tres);
        QCOMPARE(a.opcion(), tres ? 3 : (dos ? 2 : 1));
        QVERIFY(!a.elegir(4));
        QVERIFY(a.elegir(1));
        QCOMPARE(a.opcion(), 1);
    }

    void inserciones_data()
    {
        QTest::addColumn<QStringList>("textos"); // name=text
        QTest::addColumn<bool>("numerar");
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QStringList>("esperadas"); // "+name|text" or "=|text"
        QTest::newRow("uno") << QStringList{"Receta=Reposo"} << false << 1
                             << QStringList{"+Receta|Reposo\r\n\r\n"};
        // Joined texts take a numbered title, one above the 3 passed to inserciones, and a blank
        // line follows each text.
        QTest::newRow("dos juntos") << QStringList{"A=a", "B=b"} << false << 1
                                    << QStringList{"+Prescripción No. 4|a\r\n\r\nb\r\n\r\n"};
        QTest::newRow("dos numerados")
            << QStringList{"A=a", "B=b"} << true << 1
            << QStringList{"+Prescripción No. 4|1. a\r\n\r\n2. b\r\n\r\n"};
        // A single text keeps its own name as the title, even when it is numbered.
        QTest::newRow("uno numerado")
            << QStringList{"A=a"} << true << 1 << QStringList{"+A|1. a\r\n\r\n"};
        QTest::newRow("por separado") << QStringList{"A=a", "B=b"} << false << 2
                                      << QStringList{"+A|a\r\n\r\n", "+B|b\r\n\r\n"};
        QTest::newRow("por separado numeradas")
            << QStringList{"A=a", "B=b", "C=c"} << true << 2
            << QStringList{"+A|1. a\r\n\r\n", "+B|2. b\r\n\r\n", "+C|3. c\r\n\r\n"};
        // Adding to the current prescription gives one replacement without a name, whose text
        // starts with what the page already held.
        QTest::newRow("en la actual") << QStringList{"A=a", "B=b"} << false << 3
                                      << QStringList{"=|antes\r\n\r\na\r\n\r\nb\r\n\r\n"};
        QTest::newRow("ninguno") << QStringList{} << true << 1 << QStringList{};
        QTest::newRow("ninguno en la actual") << QStringList{} << false << 3 << QStringList{};
    }
    void inserciones()
    {
        QFETCH(QStringList, textos);
        QFETCH(bool, numerar);
        QFETCH(int, opcion);
        QFETCH(QStringList, esperadas);
        QVector<TextoGuardado> t;
        for (const QString &par : textos)
            t.append({par.section('=', 0, 0), par.section('=', 1)});
        // Enough texts and a prescription on the page for every option.
        ArregloPrescripciones a;
        a.poner(t, true);
        a.setNumerar(numerar);
        // Option 1 is already chosen after poner. With fewer than two texts a refusal is accepted,
        // because the case then only expects an empty result.
        if (opcion != 1)
            QVERIFY(a.elegir(opcion) || t.size() < 2);
        QStringList r;
        for (const InsercionPrescripcion &i : a.inserciones(3, "antes"))
            r << (i.reemplazar ? "=" : "+") + i.nombre + "|" + i.texto;
        QCOMPARE(r, esperadas);
    }
};

// No application object is created, since nothing tested here needs widgets or an event loop.
QTEST_APPLESS_MAIN(TstPrescripcionesGuardadas)
#include "tst_prescripcionesguardadas.moc"
