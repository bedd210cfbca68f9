/*
 * Checks the conversions between text and numbers or dates that core/Regional.h offers: formatting
 * by pattern, reading what a person typed or the program stored, and rounding. The results use ","
 * for decimals, "." for thousands and Spanish day and month names. Most checks come as a pair of
 * slots: Qt Test runs the slot ending in _data first to fill a table, then calls its namesake once
 * for each row, which fetches the columns by name and compares. The slots share no fields, so any
 * of them can run alone or in another order.
 */
#include "core/Regional.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace core;

// Qt Test finds the slots through the meta-object, so a check must stay in this private slots
// section to be run. Pairs are matched by name alone: renaming one half leaves the other without
// its table. A QFETCH must also repeat the name and type given to addColumn, which is checked at
// run time and not by the compiler.
class TstRegional : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The patterns in this table use VB's symbols, "," for thousands and "." for decimals, while
    // the expected text uses the regional ones. So 1234.5 under "#,##0.00" becomes "1.234,50",
    // both marks changing places.
    void formatoNumero_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("patron");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("miles y decimales") << 1234.5 << "#,##0.00"
                                           << "1.234,50";
        QTest::newRow("millones") << 1234567.891 << "#,##0.00"
                                  << "1.234.567,89";
        QTest::newRow("miles enteros") << 9876.0 << "#,##0"
                                       << "9.876";
        QTest::newRow("menos de mil") << 987.0 << "#,##0"
                                      << "987";
        QTest::newRow("cero con miles") << 0.0 << "#,##0.00"
                                        << "0,00";
        QTest::newRow("negativo") << -1234.5 << "#,##0.00"
                                  << "-1.234,50";
        // The sign is decided after rounding: -0.001 at two decimals is zero, and must not come
        // out as "-0,00".
        QTest::newRow("negativo que queda en cero") << -0.001 << "0.00"
                                                    << "0,00";
        QTest::newRow("una decimal") << 10.0 << "#0.0"
                                     << "10,0";
        // Rounding can carry into the whole part: 2.96 at one decimal becomes 3.0, and its zero
        // stays because the pattern ends in "0".
        QTest::newRow("una decimal redondea") << 2.96 << "#0.0"
                                              << "3,0";
        QTest::newRow("una decimal menor que uno") << 0.7 << "#0.0"
                                                   << "0,7";
        // Format takes a half away from zero, so 2.5 gives 3. redondearPar gives 2 for the same
        // value, so the two can't stand in for each other.
        QTest::newRow("mitad se aleja de cero") << 2.5 << "0"
                                                << "3";
        // The double nearest to 1.005 lies slightly below it, so rounding the binary value would
        // give "1,00". Getting "1,01" needs the rounding done on the decimal digits 1.005, where
        // the last 5 is a true half.
        QTest::newRow("forma decimal, no binaria") << 1.005 << "0.00"
                                                   << "1,01";
        QTest::newRow("dos cifras") << 7.0 << "00"
                                    << "07";
        // Digits beyond the pattern's places are kept: 123 under "00" is not cut to "23".
        QTest::newRow("mas cifras que marcas") << 123.0 << "00"
                                               << "123";
        // A "#" writes nothing for a zero that isn't needed, so 0.5 loses its whole part here, and
        // in the next row zero under a single "#" leaves an empty text.
        QTest::newRow("almohadilla sin entero") << 0.5 << "#.00"
                                                << ",50";
        QTest::newRow("almohadilla cero") << 0.0 << "#"
                                          << "";
        QTest::newRow("decimales opcionales") << 1.5 << "0.0#"
                                              << "1,5";
        // When no optional decimal is left the decimal mark goes too: 2.0 under "0.##" is "2", not
        // "2,".
        QTest::newRow("sin decimales opcionales") << 2.0 << "0.##"
                                                  << "2";
        // The percent sign multiplies by 100 before rounding: 0.256 becomes 25.6 and then "26%".
        // Rounding first would give 0 or 100. In the next row 0.12345 becomes 12.345, whose half
        // goes up to 12,35.
        QTest::newRow("porcentaje") << 0.256 << "0%"
                                    << "26%";
        QTest::newRow("porcentaje decimales") << 0.12345 << "0.00%"
                                              << "12,35%";
        QTest::newRow("moneda") << 1500000.0 << "$ #,##0"
                                << "$ 1.500.000";
        // A literal inside the digit places doesn't split the number. The digits fill the places
        // from the right across it, so 1234 puts 34 after the hyphen and 12 before it.
        QTest::newRow("literal entre cifras") << 1234.0 << "00-00"
                                              << "12-34";
        QTest::newRow("literal entre comillas") << 5.0 << "0\" kg\""
                                                << "5 kg";
        // A comma after the last digit place divides by a thousand, unlike the one between places,
        // which groups. 1234567 becomes 1234.567, rounds to 1235 and is then grouped as "1.235".
        QTest::newRow("escala por mil") << 1234567.0 << "#,##0,"
                                        << "1.235";
        // Sections split by ";" serve positive, negative and zero values in that order. The
        // negative section receives the number without its sign, so -5 shows as "(5)" and not
        // "(-5)".
        QTest::newRow("seccion negativa") << -5.0 << "0;(0)"
                                          << "(5)";
        QTest::newRow("seccion cero") << 0.0 << "0;(0);\"cero\""
                                      << "cero";
        QTest::newRow("general") << 1234.5 << ""
                                 << "1234,5";
        QTest::newRow("general negativo") << -0.25 << ""
                                          << "-0,25";
        // The general form writes up to fifteen whole digits in full and changes to an exponent
        // from 1E+15 on. 999999999999999.9 is below that limit but rounds up to it at fifteen
        // digits, so the choice between the two forms has to follow the rounding.
        QTest::newRow("general quince cifras") << 123456789012345.0 << ""
                                               << "123456789012345";
        QTest::newRow("general desde 1E+15") << 1e15 << ""
                                             << "1E+15";
        QTest::newRow("general redondeado a 1E+15") << 999999999999999.9 << ""
                                                    << "1E+15";
        QTest::newRow("general exponente con decimales") << -1.5e20 << ""
                                                         << "-1,5E+20";
        // Exponents take at least two digits, as in "1E-05", and grow to three when needed.
        QTest::newRow("general exponente de tres cifras") << 1e100 << ""
                                                          << "1E+100";
        // This is the smallest power of ten still written out in the general form; the next one
        // down, 0.00001, already turns into "1E-05".
        QTest::newRow("general diez milesima") << 0.0001 << ""
                                               << "0,0001";
        QTest::newRow("general bajo 0,0001") << 0.00001 << ""
                                             << "1E-05";
        QTest::newRow("general pequeno con decimales") << 2.5e-7 << ""
                                                       << "2,5E-07";
        // A named format is accepted in place of a pattern; "Standard" groups thousands and keeps
        // two decimals, like "#,##0.00".
        QTest::newRow("standard") << 1234.5 << "Standard"
                                  << "1.234,50";
    }
    void formatoNumero()
    {
        QFETCH(double, valor);
        QFETCH(QString, patron);
        QFETCH(QString, esperado);
        QCOMPARE(Format(valor, patron), esperado);
    }

    // FormatRegional receives the value as text, so each row exercises reading and formatting
    // together. It accepts patterns in either set of symbols and has to tell which one it was
    // given.
    void formatoRegional_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("patron");
        QTest::addColumn<QString>("esperado");
        // The field-format list offers its patterns written with the regional symbols.
        QTest::newRow("0") << "1234,56"
                           << "0"
                           << "1235";
        QTest::newRow("0,00") << "1234,5"
                              << "0,00"
                              << "1234,50";
        // Read with regional symbols the comma marks two optional decimals, giving "3,46". Taken
        // as VB's thousands mark the same pattern would drop the decimals.
        QTest::newRow("#,##") << "3,456"
                              << "#,##"
                              << "3,46";
        QTest::newRow("#.##0") << "1234567"
                               << "#.##0"
                               << "1.234.567";
        // The value's marks are judged apart from the pattern's: the lone point in "1234.5" has
        // one digit after it, so it is a decimal mark, although the pattern uses points for
        // thousands.
        QTest::newRow("#.##0,00") << "1234.5"
                                  << "#.##0,00"
                                  << "1.234,50";
        QTest::newRow("$ #.##0") << "25000"
                                 << "$ #.##0"
                                 << "$ 25.000";
        QTest::newRow("0%") << "0,5"
                            << "0%"
                            << "50%";
        QTest::newRow("0,00%") << "0,1234"
                               << "0,00%"
                               << "12,34%";
        // Text that can't be read as a number comes back unchanged, so a field's content is not
        // lost by formatting it.
        QTest::newRow("texto que no es numero") << "abc"
                                                << "0,00"
                                                << "abc";
        // Patterns stored with VB's symbols keep working.
        QTest::newRow("#,##0.00") << "1234,5"
                                  << "#,##0.00"
                                  << "1.234,50";
        QTest::newRow("#,##0") << "1234567"
                               << "#,##0"
                               << "1.234.567";
        QTest::newRow("0.00") << "7"
                              << "0.00"
                              << "7,00";
        QTest::newRow("#,##0 con literal") << "1234"
                                           << "#,##0 \"mg\""
                                           << "1.234 mg";
        QTest::newRow("0.00%") << "0,1234"
                               << "0.00%"
                               << "12,34%";
        // The points here separate parts of a date. Taking them for regional thousands marks and
        // swapping them would spoil the output, so date patterns must be left as they are.
        QTest::newRow("fecha con puntos") << "05/03/2026"
                                          << "dd.mm.yyyy"
                                          << "05.03.2026";
    }

    // The test for regional symbols decides how FormatRegional should read a pattern. Patterns
    // without a mark, such as "0" or "0%", mean the same either way and answer false.
    void patronRegional_data()
    {
        QTest::addColumn<QString>("patron");
        QTest::addColumn<bool>("regional");
        // What surrounds the mark decides: "#,##" has two places after its comma and is regional,
        // while "#,##0" has three and is VB grouping. "0,000" also has three, yet counts as
        // regional decimals because a "0" and not a "#" stands before the comma.
        for (const char *p :
             {"0,00", "#,##", "#.##0", "#.##0,00", "$ #.##0", "0,00%", "#.###.##0", "0,000"})
            QTest::newRow(p) << QString(p) << true;
        for (const char *p : {"0", "0%", "#,##0.00", "#,##0", "#,###,##0", "0.00", "#0.0", "0.#",
                              "0.00%", "dd.mm.yyyy", "Standard", ""})
            QTest::newRow(p) << QString(p) << false;
    }

    void patronRegional()
    {
        QFETCH(QString, patron);
        QFETCH(bool, regional);
        QCOMPARE(patronConSimbolosRegionales(patron), regional);
    }

    // The tecleado column tells a number a person typed from one that was calculated, which
    // matters for percentages: a typed 79 shows as "79%", while a calculated 0.5 is a fraction and
    // shows as "50%".
    void textoValorCampo_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("patron");
        QTest::addColumn<bool>("tecleado");
        QTest::addColumn<QString>("esperado");
        // Zero is written as a plain "0" whatever the pattern, without currency sign, decimals or
        // percent sign, both for typed and calculated values.
        QTest::newRow("cero") << 0.0 << "$ #.##0" << true << "0";
        QTest::newRow("cero en porcentaje") << 0.0 << "0,00%" << false << "0";
        QTest::newRow("porcentaje tecleado") << 79.0 << "0%" << true << "79%";
        QTest::newRow("porcentaje tecleado con decimales") << 79.0 << "0,00%" << true << "79,00%";
        // The largest 32-bit integer must keep all its digits; a typed percentage shows the number
        // as it stands, with no factor of 100 left in the result.
        QTest::newRow("porcentaje largo") << 2147483647.0 << "0%" << true << "2147483647%";
        QTest::newRow("porcentaje calculado") << 0.5 << "0%" << false << "50%";
        QTest::newRow("decimales") << 79.0 << "0,00" << true << "79,00";
        QTest::newRow("miles") << 1234.0 << "#.##0,00" << true << "1.234,00";
        QTest::newRow("decimales opcionales") << 79.0 << "#,##" << true << "79";
        QTest::newRow("moneda") << 2147483647.0 << "$ #.##0" << true << "$ 2.147.483.647";
    }

    void textoValorCampo()
    {
        QFETCH(double, valor);
        QFETCH(QString, patron);
        QFETCH(bool, tecleado);
        QFETCH(QString, esperado);
        // The slot has the same name as the function under test, so the core:: prefix is needed.
        // Without it the name would find the slot itself, which takes no arguments, and the call
        // would not compile.
        QCOMPARE(core::textoValorCampo(valor, patron, tecleado), esperado);
    }
    void formatoRegional()
    {
        QFETCH(QString, valor);
        QFETCH(QString, patron);
        QFETCH(QString, esperado);
        QCOMPARE(FormatRegional(valor, patron), esperado);
    }

    void formatoFecha_data()
    {
        QTest::addColumn<QDateTime>("momento");
        QTest::addColumn<QString>("patron");
        QTest::addColumn<QString>("esperado");
        // Day, month, hour and seconds are all below ten, so padded and unpadded marks give
        // different text: "dd/mm" writes "05/03" and "d/m" writes "5/3".
        const QDateTime martes(QDate(2024, 3, 5), QTime(8, 49, 8));
        const QDateTime tarde(QDate(2026, 12, 11), QTime(20, 7, 3));
        const QDateTime medianoche(QDate(2024, 3, 5), QTime(0, 0));
        QTest::newRow("corta") << martes << "dd/mm/yyyy"
                               << "05/03/2024";
        // Upper and lower case m mean the same: with no hour or seconds beside it, MM is the month
        // too.
        QTest::newRow("corta MM") << martes << "dd/MM/yyyy"
                                  << "05/03/2024";
        // Abbreviated names come out in capitals, while full day and month names have only their
        // first letter in capitals, as "Marzo" does below.
        QTest::newRow("mes abreviado") << martes << "dd/mmm/yyyy"
                                       << "05/MAR/2024";
        QTest::newRow("MMM") << tarde << "dd/MMM/yyyy"
                             << "11/DIC/2026";
        // A QDateTime built from a valid date and an invalid time is set to midnight, so this row
        // also goes through the extra check for bare dates in formatoFecha.
        QTest::newRow("dia abreviado") << QDateTime(QDate(2024, 3, 2), QTime()) << "ddd dd/MMM"
                                       << "SÁB 02/MAR";
        QTest::newRow("dia completo") << martes << "dddd"
                                      << "Martes";
        QTest::newRow("miercoles") << QDateTime(QDate(2024, 3, 6), QTime()) << "dddd"
                                   << "Miércoles";
        QTest::newRow("mes completo") << martes << "mmmm"
                                      << "Marzo";
        // The pattern holds a single backslash before each "de"; C++ needs it doubled. It makes
        // the d a literal: unescaped, "de" would print the day number followed by an e.
        QTest::newRow("de con escape") << martes << "dddd, dd \\de mmmm \\de yyyy"
                                       << "Martes, 05 de Marzo de 2024";
        // With no separators the pattern is cut wherever the letter changes: yyyy, mm, dd.
        QTest::newRow("base de recuperacion") << martes << "yyyymmdd"
                                              << "20240305";
        // An am/pm mark switches the hour to the 12-hour clock, and its own case is copied to the
        // output. Hour 20 becomes 8 with pm, and hour 0 is written as 12 with AM.
        QTest::newRow("hora 12 minusculas") << martes << "h:mm am/pm"
                                            << "8:49 am";
        QTest::newRow("hora 12 tarde") << tarde << "h:mm:ss am/pm"
                                       << "8:07:03 pm";
        QTest::newRow("hora 12 mayusculas") << tarde << "hh:mm AM/PM"
                                            << "08:07 PM";
        QTest::newRow("medianoche es 12") << medianoche << "h:mm AM/PM"
                                          << "12:00 AM";
        QTest::newRow("AMPM") << martes << "dd/mm/yyyy hh:mm:ss AMPM"
                              << "05/03/2024 08:49:08 AM";
        QTest::newRow("A/P") << tarde << "h A/P"
                             << "8 P";
        // The same mark has two meanings here. The first mm follows the day and gives month 03;
        // the second follows the hour and gives minute 49. The next rows show that a space after
        // the colon doesn't break this link, and that standing before the seconds is enough.
        QTest::newRow("minutos tras hora") << martes << "dd/mm/yy - hh:mm"
                                           << "05/03/24 - 08:49";
        QTest::newRow("minutos con espacio") << martes << "hh: mm:ss AM/PM"
                                             << "08: 49:08 AM";
        QTest::newRow("minutos antes de segundos") << martes << "mm:ss"
                                                   << "49:08";
        // Digit places have no meaning in a date pattern, so ",0" is copied as it is and does not
        // stand for tenths of a second.
        QTest::newRow("decimas literales") << martes << "mm:ss,0"
                                           << "49:08,0";
        QTest::newRow("24 horas") << tarde << "hh:mm"
                                  << "20:07";
        QTest::newRow("n son minutos") << martes << "h:nn"
                                       << "8:49";
        QTest::newRow("mes y anio corto") << martes << "MMM -yy"
                                          << "MAR -24";
        QTest::newRow("mes completo y anio") << martes << "MMMM/yyyy"
                                             << "Marzo/2024";
        QTest::newRow("dia guion mes") << martes << "dd-MMM"
                                       << "05-MAR";
        QTest::newRow("sin ceros") << martes << "d/m/yyyy"
                                   << "5/3/2024";
        QTest::newRow("short date") << martes << "Short Date"
                                    << "05/03/2024";
        QTest::newRow("medium date") << martes << "Medium Date"
                                     << "05-MAR-24";
        QTest::newRow("long date") << martes << "Long Date"
                                   << "Martes, 05 de Marzo de 2024";
        // Without a pattern the time is written only when there is one: at midnight, in the next
        // row, just the date appears.
        QTest::newRow("general con hora") << martes << ""
                                          << "05/03/2024 8:49:08 AM";
        QTest::newRow("general sin hora") << medianoche << ""
                                          << "05/03/2024";
        // Weekdays count from Sunday as 1, so Tuesday gives 3. March belongs to the first quarter.
        QTest::newRow("trimestre y dia semana") << martes << "q w"
                                                << "1 3";
        // Quotes protect the letters inside, several of which (H, y, s) would otherwise be taken
        // as date marks.
        QTest::newRow("comillas") << martes << "\"Hoy es\" dddd"
                                  << "Hoy es Martes";
    }
    void formatoFecha()
    {
        QFETCH(QDateTime, momento);
        QFETCH(QString, patron);
        QFETCH(QString, esperado);
        QCOMPARE(Format(momento, patron), esperado);
        // A plain date must give the same text as that date at midnight. Patterns with an h are
        // left out because they ask for an hour, which a bare date doesn't carry.
        if (momento.time() == QTime(0, 0) && !patron.contains('h'))
            QCOMPARE(Format(QVariant(momento.date()), patron), esperado);
    }

    void formatoVariante()
    {
        // A missing value gives an empty text, not a formatted zero; an invalid QDate further down
        // does the same.
        QCOMPARE(Format(QVariant(), "0.00"), QString());
        // Text in a variant is read first, as a number or a date according to the pattern, and
        // then formatted. Text that fits neither, such as "sin valor", is returned untouched.
        QCOMPARE(Format(QVariant(QStringLiteral("1234,5")), "#,##0.00"),
                 QStringLiteral("1.234,50"));
        QCOMPARE(Format(QVariant(QStringLiteral("05/03/2024")), "dd/mmm/yyyy"),
                 QStringLiteral("05/MAR/2024"));
        QCOMPARE(Format(QVariant(QStringLiteral("sin valor")), "0.00"),
                 QStringLiteral("sin valor"));
        QCOMPARE(Format(QVariant(42), "000"), QStringLiteral("042"));
        QCOMPARE(Format(QTime(13, 5), "h:mm am/pm"), QStringLiteral("1:05 pm"));
        QCOMPARE(Format(QDate(), "dd/mm/yyyy"), QString());
        // A number under a date pattern is a VB date serial.
        QCOMPARE(Format(45356.5, "dd/mm/yyyy hh:mm"), QStringLiteral("05/03/2024 12:00"));
        // Digits in text work as a serial too. Day 0 is 30 December 1899, and 45356 days later is
        // 5 March 2024. A fraction is part of the day, which is why 45356.5 above gives 12:00.
        QCOMPARE(Format(QVariant(QStringLiteral("45356")), "dd/mmm/yyyy"),
                 QStringLiteral("05/MAR/2024"));
        // An escaped d must not turn the pattern into a date pattern; otherwise 5 would be taken
        // as a day serial.
        QCOMPARE(Format(5.0, "\\d 0"), QStringLiteral("d 5"));
    }

    void isNumeric_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("numerico");
        QTest::addColumn<double>("valor");
        QTest::newRow("coma decimal") << "1,5" << true << 1.5;
        QTest::newRow("punto decimal") << "1.5" << true << 1.5;
        QTest::newRow("entero") << "42" << true << 42.0;
        QTest::newRow("blancos alrededor") << "  12345  " << true << 12345.0;
        QTest::newRow("negativo") << "-3,25" << true << -3.25;
        QTest::newRow("signo mas") << "+7" << true << 7.0;
        // When both marks appear the last one is the decimal mark, so this text and "1,234.5" are
        // both 1234.5.
        QTest::newRow("miles y coma") << "1.234,5" << true << 1234.5;
        QTest::newRow("miles y punto") << "1,234.5" << true << 1234.5;
        // A mark that repeats can only group thousands, and then each group after it needs three
        // digits. That is why "1.23.4" and "1,2,3" are refused below.
        QTest::newRow("miles repetidos") << "1.234.567" << true << 1234567.0;
        // A mark may stand at either end as long as there is a digit somewhere: "0," and ",5" are
        // numbers, a lone "," is not.
        QTest::newRow("coma final") << "0," << true << 0.0;
        QTest::newRow("coma inicial") << ",5" << true << 0.5;
        QTest::newRow("exponente") << "1,5E3" << true << 1500.0;
        QTest::newRow("vacio") << "" << false << 0.0;
        QTest::newRow("solo blancos") << "   " << false << 0.0;
        QTest::newRow("letras") << "abc" << false << 0.0;
        QTest::newRow("coma sola") << "," << false << 0.0;
        QTest::newRow("guion en medio") << "12-345" << false << 0.0;
        QTest::newRow("dos decimales") << "1,2,3" << false << 0.0;
        QTest::newRow("miles mal agrupados") << "1.23.4" << false << 0.0;
        QTest::newRow("numero y letras") << "12abc" << false << 0.0;
        QTest::newRow("signo solo") << "-" << false << 0.0;
    }
    void isNumeric()
    {
        QFETCH(QString, texto);
        QFETCH(bool, numerico);
        QFETCH(double, valor);
        QCOMPARE(IsNumeric(texto), numerico);
        // The flag starts as the opposite of what is expected, so a reader that forgets to set it
        // fails the check. Refused text must also return 0.0, the value those rows carry.
        bool ok = !numerico;
        QCOMPARE(leerNumeroEscrito(texto, &ok), valor);
        QCOMPARE(ok, numerico);
    }

    // The one reader of a number a person wrote, beside the reader of the
    // numbers the program wrote itself and of centimetres: they part only on a
    // lone "." before three digits and on what the display formats put around
    // a number. An invalid QVariant: no number.
    void dosLectores_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariant>("escrito");
        QTest::addColumn<QVariant>("guardado");
        const QVariant nada;
        // Three digits follow a lone point, so a person means fifteen hundred, while the program's
        // own output, which uses the point for decimals, means one and a half. Using the wrong
        // reader changes the value by a factor of a thousand without any error.
        QTest::newRow("mil quinientos") << "1.500" << QVariant(1500.0) << QVariant(1.5);
        QTest::newRow("miles y coma") << "1.234,5" << QVariant(1234.5) << QVariant(1234.5);
        QTest::newRow("punto decimal") << "12.5" << QVariant(12.5) << QVariant(12.5);
        QTest::newRow("coma decimal") << "12,5" << QVariant(12.5) << QVariant(12.5);
        QTest::newRow("treinta y siete y medio") << "37,5" << QVariant(37.5) << QVariant(37.5);
        QTest::newRow("negativo") << "-3" << QVariant(-3.0) << QVariant(-3.0);
        QTest::newRow("punto inicial") << ".5" << QVariant(0.5) << QVariant(0.5);
        QTest::newRow("dos grupos") << "1.234.567" << QVariant(1234567.0) << QVariant(1234567.0);
        // A group of thousands can't start with a zero, so the point is a decimal mark for both
        // readers. The rows below settle it by length: four digits before the point or four after
        // it rule out grouping as well.
        QTest::newRow("cero y tres decimales") << "0.500" << QVariant(0.5) << QVariant(0.5);
        QTest::newRow("cuatro cifras y tres decimales")
            << "1234.567" << QVariant(1234.567) << QVariant(1234.567);
        QTest::newRow("grupo de más de tres")
            << "12.3456" << QVariant(12.3456) << QVariant(12.3456);
        QTest::newRow("miles con coma y punto")
            << "1,234.5" << QVariant(1234.5) << QVariant(1234.5);
        QTest::newRow("exponente") << "1,5E+20" << QVariant(1.5e20) << QVariant(1.5e20);
        QTest::newRow("negativo con miles") << "-32.768" << QVariant(-32768.0) << QVariant(-32.768);
        QTest::newRow("pesos") << "$ 1.234" << QVariant(1234.0) << nada;
        // The minus sign may stand before the currency sign.
        QTest::newRow("pesos negativos") << "-$ 5" << QVariant(-5.0) << nada;
        // The percent sign is dropped without dividing: the result is 79, not 0.79.
        QTest::newRow("porcentaje") << "79%" << QVariant(79.0) << nada;
        // Two points can't both be decimal marks, so this could only be grouping. The reader of
        // typed numbers refuses a first group of zero, while the one for stored numbers accepts it
        // and gives 234567.
        QTest::newRow("cero delante del grupo") << "0.234.567" << nada << QVariant(234567.0);
        QTest::newRow("punto y coma decimales") << "1.5,2" << nada << nada;
        QTest::newRow("dos puntos decimales") << "1.2.3" << nada << nada;
        QTest::newRow("vacío") << "" << nada << nada;
        QTest::newRow("palabra") << "mil" << nada << nada;
    }
    void dosLectores()
    {
        QFETCH(QString, texto);
        QFETCH(QVariant, escrito);
        QFETCH(QVariant, guardado);
        bool ok = escrito.isValid();
        const double e = leerNumeroEscrito(texto, &ok);
        QCOMPARE(ok, escrito.isValid());
        QCOMPARE(e, escrito.isValid() ? escrito.toDouble() : 0.0);
        // IsNumeric has to agree with the reader of typed numbers, not with the one for stored
        // numbers: "$ 1.234" is numeric although leerNumeroGuardado refuses it.
        QCOMPARE(IsNumeric(texto), escrito.isValid());
        ok = guardado.isValid();
        const double g = leerNumeroGuardado(texto, &ok);
        QCOMPARE(ok, guardado.isValid());
        QCOMPARE(g, guardado.isValid() ? guardado.toDouble() : 0.0);
    }

    // A number a person writes has a bound: every value the program holds,
    // from the largest written out whole with its thousands marks to the
    // smallest written with all its zeros, fits in it; a longer text is no
    // number on every road that reads one (IsNumeric, CLng, its whole
    // part), whatever it holds. Blanks around it are no part of it.
    void numeroLargo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("numero");
        const auto veces = [](const QString &trozo, int n) {
            QString r;
            for (int i = 0; i < n; ++i)
                r += trozo;
            return r;
        };
        // The largest value, written with its 309 digits grouped by ".".
        QString mayor = QString::number(std::numeric_limits<double>::max(), 'f', 0);
        // Works from the right so that each inserted point leaves the positions still to come
        // unmoved. Stopping above 0 keeps a point off the front, since 309 is a multiple of three.
        // The 102 points bring the text to 411 characters.
        for (int i = int(mayor.size()) - 3; i > 0; i -= 3)
            mayor.insert(i, '.');
        QTest::newRow("el mayor escrito entero") << mayor << true;
        QTest::newRow("el mayor, negativo, en pesos") << "-$ " + mayor + ",00" << true;
        QTest::newRow("el menor escrito con sus ceros") << "0," + veces("0", 322) + "5" << true;
        // The blanks alone exceed the limit, so they have to be trimmed before the length is
        // measured.
        QTest::newRow("con 600 blancos alrededor")
            << veces(" ", 300) + "1.234,5" + veces(" ", 300) << true;
        // The bound itself: 512 characters are a number, 513 are not.
        QTest::newRow("512 caracteres") << veces("0", 511) + "1" << true;
        QTest::newRow("513 caracteres") << veces("0", 512) + "1" << false;
        // The decimal mark counts towards the length: 509 zeros plus the three characters of ",51"
        // make 512.
        QTest::newRow("512 caracteres con decimales") << veces("0", 509) + ",51" << true;
        QTest::newRow("513 caracteres con decimales") << veces("0", 510) + ",51" << false;
        QTest::newRow("512 caracteres entre blancos") << "  " + veces("0", 511) + "1  " << true;
        // The value would be just 1, but length decides before value: 601 characters are too many,
        // even if nearly all are zeros that change nothing.
        QTest::newRow("600 ceros delante de un 1") << veces("0", 600) + "1" << false;
        QTest::newRow("1,5 y 600 ceros decimales") << "1,5" + veces("0", 600) << false;
        QTest::newRow("0, con 600 ceros y un 1") << "0," + veces("0", 600) + "1" << false;
        QTest::newRow("1 y 300 grupos de miles con decimales")
            << "1" + veces(".000", 300) + ",5" << false;
        QTest::newRow("1 y 300 grupos de miles") << "1" + veces(".000", 300) << false;
    }
    void numeroLargo()
    {
        QFETCH(QString, texto);
        QFETCH(bool, numero);
        bool ok = !numero;
        const double v = leerNumeroEscrito(texto, &ok);
        QCOMPARE(ok, numero);
        QCOMPARE(IsNumeric(texto), numero);
        // This equality holds because the accepted rows all have digits before the decimal mark. A
        // row such as ",5" is a number with an empty whole part and would fail here.
        QCOMPARE(parteEnteraEscrita(texto).isEmpty(), !numero);
        if (!numero) {
            QCOMPARE(v, 0.0);
            // Starts as true so that CLng has to clear it; the 0 it returns could also be a real
            // result, and only the flag tells them apart.
            bool entero = true;
            QCOMPARE(CLng(texto, &entero), 0);
            QVERIFY(!entero);
            return;
        }
        // The longest accepted texts sit at the edge of what a double holds, so reading them back
        // must not overflow to infinity.
        QVERIFY(std::isfinite(v));
    }

    // What the program writes of a number reads back as the same number: its
    // regional text (recovery copies, templates, the design grid's defaults)
    // by both readers, and the text its stores keep of a calculated result
    // by the reader of its own numbers.
    void loEscritoSeLeeIgual_data()
    {
        QTest::addColumn<double>("valor");
        // 1.234 and 12.345 are the delicate values: they have exactly three decimals, so a reader
        // that mistook their mark for a thousands mark would return 1234 and 12345. The very large
        // and very small ones bring exponents into play.
        for (const double v : {0.0, 1500.0, 1.234, 1234.5, -0.75, 1.0e20, -1.5e-5, 0.0001,
                               2147483647.0, 1234567.0, 12.345, 3000.0})
            QTest::addRow("%s", qPrintable(QString::number(v, 'g', 17))) << v;
    }
    void loEscritoSeLeeIgual()
    {
        QFETCH(double, valor);
        const QString regional = Format(valor);
        bool ok = false;
        // QCOMPARE allows doubles a tiny relative difference, so this checks the value and not its
        // last bits.
        QCOMPARE(leerNumeroEscrito(regional, &ok), valor);
        QVERIFY(ok);
        QCOMPARE(leerNumeroGuardado(regional, &ok), valor);
        QVERIFY(ok);
        // This text has a point for decimals, so 1.234 is stored as "1.234". Only the reader of
        // stored numbers is tried on it, since the other one would take it for 1234. Fifteen
        // digits are enough for every value in the table.
        QCOMPARE(leerNumeroGuardado(QString::number(valor, 'g', 15), &ok), valor);
        QVERIFY(ok);
    }

    // The whole part as typed, which a number box's size bounds.
    void parteEntera_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("entera");
        QTest::newRow("coma") << "37,5"
                              << "37";
        QTest::newRow("punto") << "37.5"
                               << "37";
        // The thousands marks go and the minus sign stays, while a plus sign is dropped, as the
        // "+7" row shows.
        QTest::newRow("miles") << "-32.768"
                               << "-32768";
        QTest::newRow("miles y decimales") << "12.345,678"
                                           << "12345";
        // Leading zeros are kept because the result is the text as typed and not a number; they
        // count towards its length.
        QTest::newRow("ceros delante") << "0255"
                                       << "0255";
        // An empty result has two meanings: a number without a whole part, as here, or no number
        // at all, as with "1,2,3". A caller that must tell them apart has to ask IsNumeric.
        QTest::newRow("sin parte entera") << ",5"
                                          << "";
        QTest::newRow("pesos") << "$ 1.234"
                               << "1234";
        QTest::newRow("signo de más") << "+7"
                                      << "7";
        QTest::newRow("no es número") << "1,2,3"
                                      << "";
    }
    void parteEntera()
    {
        QFETCH(QString, texto);
        QFETCH(QString, entera);
        QCOMPARE(parteEnteraEscrita(texto), entera);
    }

    // The number a text starts with, by the same rule.
    void numeroInicial_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::newRow("miles y unidad") << "1.500 mg" << 1500.0;
        QTest::newRow("decimal y unidad") << "3.75 cm" << 3.75;
        QTest::newRow("letras pegadas") << "12abc" << 12.0;
        QTest::newRow("entero") << "1.234,5" << 1234.5;
        // The whole text is not a number, but its start is: reading goes on to "1,2" and stops at
        // the second comma, which could not belong to it.
        QTest::newRow("dos comas") << "1,2,3" << 1.2;
        // Nothing readable gives 0.0 with no flag, so a caller can't tell it from a text that
        // starts with a real zero.
        QTest::newRow("sin número") << "abc" << 0.0;
        QTest::newRow("vacío") << "" << 0.0;
    }
    void numeroInicial()
    {
        QFETCH(QString, texto);
        QFETCH(double, valor);
        QCOMPARE(numeroInicialEscrito(texto), valor);
    }

    void numeroEntero_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("entero");
        QTest::newRow("entero") << 38.0 << 38.0;
        // Halves go to the even neighbour: 12.5 falls to 12, 37.5 rises to 38 and -3.5 goes to -4.
        // Anything past the half, such as 12.53, simply goes to the nearest.
        QTest::newRow("mitad al par de abajo") << 12.5 << 12.0;
        QTest::newRow("mitad al par de arriba") << 37.5 << 38.0;
        QTest::newRow("más cerca arriba") << 12.53 << 13.0;
        QTest::newRow("negativo") << -3.5 << -4.0;
        // The value is above the 32-bit maximum before rounding and equal to it afterwards, so the
        // range has to be judged on the rounded number. Past the limit the value comes back
        // unrounded, with its .5.
        QTest::newRow("máximo") << 2147483647.4 << 2147483647.0;
        // No column holds it: the check before storing says so.
        QTest::newRow("fuera de 32 bits") << 2147483648.5 << 2147483648.5;
    }
    // The whole number a number field keeps for a number written into it.
    void numeroEntero()
    {
        QFETCH(double, valor);
        QFETCH(double, entero);
        QCOMPARE(core::numeroEntero(valor), entero);
    }

    void isNumericVariante()
    {
        QVERIFY(IsNumeric(QVariant(3)));
        QVERIFY(IsNumeric(QVariant(2.5)));
        QVERIFY(IsNumeric(QVariant(QStringLiteral("2,5"))));
        QVERIFY(!IsNumeric(QVariant()));
        // A date is not numeric, even though Format accepts a number as a date serial.
        QVERIFY(!IsNumeric(QVariant(QDate(2024, 1, 1))));
    }

    void val_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::newRow("numero y letras") << "12abc" << 12.0;
        // Val skips blanks even between digits, so " 1 2 3" reads as 123, and stops at the first
        // character that can't continue the number.
        QTest::newRow("blancos dentro") << " 1 2 3" << 123.0;
        QTest::newRow("punto") << "3.75 cm" << 3.75;
        QTest::newRow("coma") << "3,75" << 3.75;
        // A second mark ends the number and leaves 1.2; Val doesn't refuse the text as IsNumeric
        // does.
        QTest::newRow("segunda marca corta") << "1.2.3" << 1.2;
        QTest::newRow("negativo") << "-8" << -8.0;
        QTest::newRow("exponente") << "2e3x" << 2000.0;
        // The prefixes &H and &O choose base 16 and base 8: FF is 15 × 16 + 15 = 255, and 17 is 8
        // + 7 = 15.
        QTest::newRow("hexadecimal") << "&HFF" << 255.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("sin numero") << "abc" << 0.0;
        QTest::newRow("vacio") << "" << 0.0;
    }
    void val()
    {
        QFETCH(QString, texto);
        QFETCH(double, valor);
        QCOMPARE(Val(texto), valor);
    }

    void redondeoPar_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<double>("esperado");
        QTest::newRow("2,5") << 2.5 << 0 << 2.0;
        QTest::newRow("3,5") << 3.5 << 0 << 4.0;
        QTest::newRow("0,5") << 0.5 << 0 << 0.0;
        QTest::newRow("1,5") << 1.5 << 0 << 2.0;
        QTest::newRow("-2,5") << -2.5 << 0 << -2.0;
        QTest::newRow("-3,5") << -3.5 << 0 << -4.0;
        // Only an exact half goes to the even side. 2.51 is past it and rises to 3, although 2 is
        // even.
        QTest::newRow("2,51 sube") << 2.51 << 0 << 3.0;
        // The rule looks at the last digit kept: in 0.125 that is 2, already even, so it stays at
        // 0.12. In 0.135 it is 3, so it rises to 0.14.
        QTest::newRow("0,125 a dos") << 0.125 << 2 << 0.12;
        QTest::newRow("0,135 a dos") << 0.135 << 2 << 0.14;
        QTest::newRow("9,5 lleva") << 9.5 << 0 << 10.0;
        // Asking for more decimals than the number has must leave it unchanged.
        QTest::newRow("sin cambio") << 7.25 << 3 << 7.25;
        QTest::newRow("cero") << 0.0 << 0 << 0.0;
    }
    void redondeoPar()
    {
        QFETCH(double, valor);
        QFETCH(int, decimales);
        QFETCH(double, esperado);
        QCOMPARE(redondearPar(valor, decimales), esperado);
    }

    // Halves move away from zero here, so -2.5 goes to -3 and not up to -2. Without a second
    // argument the rounding is to a whole number.
    void redondeoArriba()
    {
        QCOMPARE(redondearArriba(2.5), 3.0);
        QCOMPARE(redondearArriba(-2.5), -3.0);
        QCOMPARE(redondearArriba(0.125, 2), 0.13);
    }

    void clng_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("esperado");
        // CLng rounds halves to the even neighbour, for numbers and for text alike: 2.5 gives 2
        // and "-10.5" gives -10.
        QTest::newRow("mitad par") << QVariant(2.5) << true << 2;
        QTest::newRow("mitad impar") << QVariant(3.5) << true << 4;
        QTest::newRow("texto coma") << QVariant(QStringLiteral("10,6")) << true << 11;
        QTest::newRow("texto punto") << QVariant(QStringLiteral("-10.5")) << true << -10;
        QTest::newRow("maximo") << QVariant(QStringLiteral("2147483647")) << true << 2147483647;
        // The minimum is written as a subtraction because 2147483648 doesn't fit in an int, so
        // negating that literal would give a wider type than the column's.
        QTest::newRow("minimo") << QVariant(-2147483648.0) << true << int(-2147483647 - 1);
        // A value out of range is reported as a failure with 0; it is not cut to the nearest
        // limit.
        QTest::newRow("desborda") << QVariant(2147483648.0) << false << 0;
        QTest::newRow("desborda texto") << QVariant(QStringLiteral("99999999999")) << false << 0;
        QTest::newRow("no numerico") << QVariant(QStringLiteral("abc")) << false << 0;
        QTest::newRow("vacio") << QVariant(QString()) << false << 0;
        QTest::newRow("entero") << QVariant(77) << true << 77;
    }
    void clng()
    {
        QFETCH(QVariant, valor);
        QFETCH(bool, ok);
        QFETCH(int, esperado);
        bool leido = !ok;
        QCOMPARE(CLng(valor, &leido), esperado);
        QCOMPARE(leido, ok);
    }

    void nombres()
    {
        // Months count from 1 and days from 1 for Monday, unlike the w mark of date patterns,
        // where Sunday is 1. A number out of range, such as month 13, gives an empty name.
        QCOMPARE(Regional::mesAbreviado(1), QStringLiteral("ENE"));
        QCOMPARE(Regional::mesAbreviado(12), QStringLiteral("DIC"));
        QCOMPARE(Regional::diaNombre(1), QStringLiteral("Lunes"));
        QCOMPARE(Regional::diaNombre(7), QStringLiteral("Domingo"));
        QCOMPARE(Regional::mesAbreviado(13), QString());
        // QCOMPARE needs both sides to be of the same type, hence the QChar around each one.
        QCOMPARE(QChar(Regional::separadorDecimal), QChar(','));
        QCOMPARE(QChar(Regional::separadorMiles), QChar('.'));
    }

    void leerFecha_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QDate>("fecha");
        QTest::newRow("corta") << "05/03/2024" << QDate(2024, 3, 5);
        QTest::newRow("sin ceros") << "5/3/2024" << QDate(2024, 3, 5);
        QTest::newRow("guiones") << "31-12-2023" << QDate(2023, 12, 31);
        // Two-digit years are placed in a century: 24 becomes 2024 and 85 becomes 1985. These rows
        // leave open where between them the change falls.
        QTest::newRow("anio corto reciente") << "01/02/24" << QDate(2024, 2, 1);
        QTest::newRow("anio corto antiguo") << "01/02/85" << QDate(1985, 2, 1);
        // An impossible day gives an invalid date and is not carried over into March.
        QTest::newRow("dia imposible") << "30/02/2024" << QDate();
        QTest::newRow("texto") << "ayer" << QDate();
    }
    void leerFecha()
    {
        QFETCH(QString, texto);
        QFETCH(QDate, fecha);
        QCOMPARE(Regional::leerFecha(texto), fecha);
        // What textoFecha writes must be readable by leerFecha. Invalid dates are left out, as
        // they have no date to bring back.
        if (fecha.isValid())
            QCOMPARE(Regional::leerFecha(Regional::textoFecha(fecha)), fecha);
    }

    void leerFechaGuardada_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QDate>("fecha");
        const QDate d(2024, 3, 12);
        QTest::newRow("fecha") << QVariant(d) << d;
        // The time is dropped without rounding: one minute before midnight is still the same day.
        QTest::newRow("fecha y hora") << QVariant(QDateTime(d, QTime(23, 59))) << d;
        QTest::newRow("iso") << QVariant("2024-03-12") << d;
        QTest::newRow("iso con hora") << QVariant("2024-03-12T00:00:00") << d;
        QTest::newRow("corta") << QVariant(" 12/03/2024 ") << d;
        // This variant has a date type but holds no value, which differs from the empty QVariant
        // in the next row. Both must give an invalid date.
        QTest::newRow("nulo") << QVariant(QMetaType(QMetaType::QDate)) << QDate();
        QTest::newRow("sin valor") << QVariant() << QDate();
        QTest::newRow("texto") << QVariant("pronto") << QDate();
    }
    void leerFechaGuardada()
    {
        QFETCH(QVariant, valor);
        QFETCH(QDate, fecha);
        QCOMPARE(Regional::leerFechaGuardada(valor), fecha);
    }
};

// Supplies main() with a QCoreApplication, so the tests need no display. The moc file is included
// after the class because Q_OBJECT is used in a .cpp, and its generated code needs the full class
// definition.
QTEST_GUILESS_MAIN(TstRegional)
#include "tst_regional.moc"
