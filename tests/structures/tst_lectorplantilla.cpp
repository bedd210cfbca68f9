/*
 * Feeds template lines, dates and moments to the template reader and compares the results with
 * fixed expectations. Qt Test pairs each slot with the slot of the same name plus _data, which
 * fills a table, and runs it once per row. The two slots about walking the lines have no table and
 * build their input inline. One date test makes a round trip, with core::Format writing the text
 * that leerFechaPlantilla must read back.
 */
#include "core/Regional.h"
#include "structures/LectorPlantilla.h"
#include "structures/PanelCampoCFG.h"

#include <QTest>

using namespace structures;

// Reading the lines of a document template.
class TstLectorPlantilla : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recorrido()
    {
        const LecturaPlantilla r = recorrerPlantilla(
            {"Consulta", "[otro]", "[a]", "uno¶", "¶", "[b]", "dos", "[a]", "tres"}, {"a", "b"});
        // The heading [otro] is not in the list of known fields, so it gives neither a value nor a
        // problem. The second [a] gives a third entry instead of replacing the first, so values
        // keep document order and a field may repeat.
        QCOMPARE(r.valores.size(), 3);
        QCOMPARE(r.valores.at(0).campo, QString("a"));
        // The lines "uno¶" and "¶" come back as plain "uno": closing paragraph marks are not part
        // of the value.
        QCOMPARE(r.valores.at(0).valor, QString("uno"));
        QCOMPARE(r.valores.at(1).campo, QString("b"));
        QCOMPARE(r.valores.at(1).valor, QString("dos"));
        QCOMPARE(r.valores.at(2).valor, QString("tres"));
        QVERIFY(r.problemas.isEmpty());
    }

    void problemas()
    {
        // Line 1 is never read as a field line, even when it looks like one.
        const LecturaPlantilla r = recorrerPlantilla({"[a]", "x", "[a]"}, {"a"});
        QVERIFY(r.valores.isEmpty());
        QCOMPARE(r.problemas.size(), 2);
        QVERIFY(r.problemas.at(0).contains("línea 2"));
        QVERIFY(r.problemas.at(1).contains("a"));
    }

    void fechaPlantilla_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QDate>("fecha");
        // The day comes first: 05/03 is 5 March, not 3 May.
        QTest::newRow("corta") << "05/03/2026"
                               << "" << QDate(2026, 3, 5);
        QTest::newRow("d/m/yyyy") << "5/3/2026"
                                  << "" << QDate(2026, 3, 5);
        QTest::newRow("mes abreviado") << "05-mar-2026"
                                       << "dd-mmm-yyyy" << QDate(2026, 3, 5);
        QTest::newRow("día de la semana") << "Jueves 05/03/2026"
                                          << "dddd dd/mm/yyyy" << QDate(2026, 3, 5);
        // An invalid QDate stands for unreadable text. A day the month lacks is refused, not
        // rolled over into March.
        QTest::newRow("imposible") << "31/02/2026"
                                   << "" << QDate();
        QTest::newRow("texto") << "mañana"
                               << "" << QDate();
        // The whole text must match, so one character after a good date voids it.
        QTest::newRow("sobra texto") << "05/03/2026x"
                                     << "" << QDate();
    }

    void fechaPlantilla()
    {
        // The name and type in each QFETCH must match a column declared in the _data slot.
        QFETCH(QString, texto);
        QFETCH(QString, formato);
        QFETCH(QDate, fecha);
        QCOMPARE(structures::leerFechaPlantilla(texto, formato), fecha);
    }

    // What the designer writes through each date pattern the field
    // configuration offers reads back; a missing day is the 1st, a missing
    // year the current one, and a time alone falls on VB's day zero.
    void fechaEscritaPorElDisenador_data()
    {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QDate>("fecha");
        const QDate dia(2026, 3, 5);
        const int anio = QDate::currentDate().year();
        const QStringList formatos = kFormatosFecha.split(QStringLiteral("¶"));
        // Pins the size of the shared list, so adding or removing a pattern fails here until the
        // expectations below are looked at again.
        QCOMPARE(formatos.size(), 12);
        for (const QString &f : formatos) {
            // Day zero stays for patterns that match no branch below. The order matters: a pattern
            // with dd, MMM and yy also fits the second test, which would wrongly expect the 1st.
            // The matching is case sensitive, so a lower-case mmm would not count as a month.
            QDate esperada(1899, 12, 30);
            if (f.contains("dd") && f.contains("yy"))
                esperada = dia;
            else if (f.contains("MMM") && f.contains("yy"))
                esperada = QDate(2026, 3, 1);
            else if (f.contains("MMM"))
                esperada = QDate(anio, 3, 5);
            QTest::newRow(qPrintable(f)) << f << esperada;
        }
    }
    void fechaEscritaPorElDisenador()
    {
        QFETCH(QString, formato);
        QFETCH(QDate, fecha);
        const QString texto = core::Format(QDateTime(QDate(2026, 3, 5), QTime(14, 30)), formato);
        QCOMPARE(structures::leerFechaPlantilla(texto, formato), fecha);
    }

    // A pattern that writes the time of day gives it back with the date;
    // without one the moment is midnight.
    void momentoPlantilla_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QDateTime>("momento");
        QTest::newRow("fecha y hora")
            << "01/02/2025 10:30"
            << "dd/MM/yyyy hh:mm" << QDateTime(QDate(2025, 2, 1), QTime(10, 30));
        // With nn for the minutes, mm is the month; after hh, as in the next-to-last row, it means
        // minutes.
        QTest::newRow("minutos con n")
            << "01/02/2025 22:05"
            << "dd/mm/yyyy hh:nn" << QDateTime(QDate(2025, 2, 1), QTime(22, 5));
        QTest::newRow("segundos") << "01/02/2025 07:08:09"
                                  << "dd/mm/yyyy hh:nn:ss"
                                  << QDateTime(QDate(2025, 2, 1), QTime(7, 8, 9));
        QTest::newRow("tarde") << "01/02/2025 02:15 PM"
                               << "dd/mm/yyyy hh:mm AM/PM"
                               << QDateTime(QDate(2025, 2, 1), QTime(14, 15));
        // Twelve AM is hour 0, whereas 02:15 PM above adds twelve and gives 14:15.
        QTest::newRow("medianoche AM")
            << "01/02/2025 12:15 AM"
            << "dd/mm/yyyy hh:mm AM/PM" << QDateTime(QDate(2025, 2, 1), QTime(0, 15));
        QTest::newRow("sin hora en el patrón")
            << "01/02/2025"
            << "dd/MM/yyyy" << QDateTime(QDate(2025, 2, 1), QTime(0, 0));
        QTest::newRow("hora sola") << "10:30"
                                   << "hh:mm" << QDateTime(QDate(1899, 12, 30), QTime(10, 30));
        // Here mm has no hh before it, yet the ss after it makes it minutes: 30:15 is half past
        // midnight and 15 seconds.
        QTest::newRow("minutos y segundos")
            << "30:15"
            << "mm:ss" << QDateTime(QDate(1899, 12, 30), QTime(0, 30, 15));
        // Hour 25 voids the whole moment, even though the date part is readable.
        QTest::newRow("hora imposible") << "01/02/2025 25:30"
                                        << "dd/MM/yyyy hh:mm" << QDateTime();
    }

    void momentoPlantilla()
    {
        QFETCH(QString, texto);
        QFETCH(QString, formato);
        QFETCH(QDateTime, momento);
        QCOMPARE(structures::leerMomentoPlantilla(texto, formato), momento);
        // Both readers must agree on the day. In the row with hour 25, momento.date() is invalid,
        // so the date reader must also refuse that text.
        QCOMPARE(structures::leerFechaPlantilla(texto, formato), momento.date());
    }
};

// Supplies main(). The moc include after it is needed because the Q_OBJECT class is declared in a
// .cpp file.
QTEST_MAIN(TstLectorPlantilla)
#include "tst_lectorplantilla.moc"
