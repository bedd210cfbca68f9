/*
 * Checks the rules that document controls apply to keys, typed numbers, value steps, popup lists
 * and page scrolling, by calling plain functions with no window open. All slots but the last come
 * in pairs: Qt Test runs the one ending in _data first to fill a table, then its partner once per
 * row. The number tests build on one another: leerNumeroCaja fixes how a text reads, numeroCabe
 * bounds that reading by a size, and digitoTomado compares the texts before and after a keystroke.
 */
#include "core/Regional.h"
#include "documents/ReglasEventos.h"

#include <QKeyEvent>
#include <QTest>
#include <cmath>

using namespace documents;

class TstReglasEventos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The event's text is not enough for the answer: Delete carries character 127 and Ctrl+V the
    // letter v, yet both must give 0. ñ gives 241, its Latin-1 code, not one of its two UTF-8
    // bytes.
    void teclaAscii_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("ascii");
        QTest::newRow("s") << int(Qt::Key_S) << 0 << "s" << 115;
        QTest::newRow("S") << int(Qt::Key_S) << int(Qt::ShiftModifier) << "S" << 83;
        QTest::newRow("F4") << int(Qt::Key_F4) << 0 << "" << 0;
        QTest::newRow("punto") << int(Qt::Key_Period) << 0 << "." << 46;
        QTest::newRow("Supr") << int(Qt::Key_Delete) << 0 << "\x7f" << 0;
        QTest::newRow("retroceso") << int(Qt::Key_Backspace) << 0 << "\b" << 8;
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << "\r" << 13;
        QTest::newRow("Enter numérico")
            << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << 13;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << "\x1b" << 27;
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << "v" << 0;
        QTest::newRow("ñ") << int(Qt::Key_Ntilde) << 0 << "ñ" << 241;
    }

    void teclaAscii()
    {
        QFETCH(int, tecla);
        QFETCH(int, mods);
        QFETCH(QString, texto);
        QFETCH(int, ascii);
        const QKeyEvent e(QEvent::KeyPress, tecla, Qt::KeyboardModifiers(mods), texto);
        // The namespace has to be written out: inside the class the bare name finds the slot,
        // which takes no arguments, and the call would not compile. The other slots that share
        // their function's name need it too.
        QCOMPARE(documents::teclaAscii(e), ascii);
    }

    // Codes for the key rather than the character, with -1 for keys that have none here. The
    // modifier alone separates the 7 of the main row, 55, from the keypad's, 103. The point must
    // not give its character code 46, which here means Delete.
    void codigoTecla_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("codigo");
        QTest::newRow("7") << int(Qt::Key_7) << 0 << 55;
        QTest::newRow("7 numérico") << int(Qt::Key_7) << int(Qt::KeypadModifier) << 103;
        QTest::newRow("retroceso") << int(Qt::Key_Backspace) << 0 << 8;
        QTest::newRow("Supr") << int(Qt::Key_Delete) << 0 << 46;
        QTest::newRow("punto") << int(Qt::Key_Period) << 0 << -1;
        QTest::newRow("flecha") << int(Qt::Key_Left) << 0 << -1;
    }

    void codigoTecla()
    {
        QFETCH(int, tecla);
        QFETCH(int, mods);
        QFETCH(int, codigo);
        const QKeyEvent e(QEvent::KeyRelease, tecla, Qt::KeyboardModifiers(mods));
        QCOMPARE(documents::codigoTecla(e), codigo);
    }

    void leerNumeroCaja_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("legible");
        QTest::addColumn<int>("valor");
        QTest::newRow("vacío") << "  " << true << 0;
        QTest::newRow("cifras") << "1234" << true << 1234;
        // A "." after one to three digits and before exactly three groups thousands.
        QTest::newRow("miles") << "1.234" << true << 1234;
        QTest::newRow("mil quinientos") << "1.500" << true << 1500;
        QTest::newRow("dos grupos") << "1.234.567" << true << 1234567;
        QTest::newRow("miles y coma") << "1.234,00" << true << 1234;
        QTest::newRow("miles y decimales") << "12.345,6" << true << 12346;
        QTest::newRow("máximo agrupado") << "2.147.483.647" << true << 2147483647;
        // Any other "." is the decimal point, and the value goes to the
        // nearest whole number, halves to the even one.
        QTest::newRow("punto decimal") << "12.4" << true << 12;
        QTest::newRow("punto decimal arriba") << "37.6" << true << 38;
        QTest::newRow("mitad par abajo") << "12.5" << true << 12;
        QTest::newRow("mitad par arriba") << "13.5" << true << 14;
        QTest::newRow("treinta y siete y medio") << "37.5" << true << 38;
        QTest::newRow("dos decimales") << "12.50" << true << 12;
        QTest::newRow("cuatro decimales") << "1.2345" << true << 1;
        // A leading 0 does not head a thousands group, so the point is decimal: 0.5 lies halfway
        // and goes to the even 0, not to 500.
        QTest::newRow("cero y tres decimales") << "0.500" << true << 0;
        QTest::newRow("miles y medio") << "1.500,5" << true << 1500;
        QTest::newRow("cuatro cifras y tres decimales") << "1234.567" << true << 1235;
        QTest::newRow("punto al final") << "12." << true << 12;
        QTest::newRow("punto al principio") << ".6" << true << 1;
        // After a point that groups thousands, a group of one digit is an error, and so is a comma
        // after a decimal point. Such text is refused, not read in part.
        QTest::newRow("grupo corto tras miles") << "1.234.5" << false << 0;
        QTest::newRow("punto y coma decimales") << "1.5,2" << false << 0;
        QTest::newRow("decimal coma par") << "2,5" << true << 2;
        QTest::newRow("decimal coma") << "3,5" << true << 4;
        QTest::newRow("signo") << "-15" << true << -15;
        QTest::newRow("signo y miles") << "-32.768" << true << -32768;
        // What the box shows under each offered format reads back as its value.
        QTest::newRow("formato 0,00") << "1234,00" << true << 1234;
        QTest::newRow("formato #,##") << "1234," << true << 1234;
        // The currency mark is dropped and one sign may stand before it: -$ 1.234 reads as -1234,
        // while --$ 5 is refused.
        QTest::newRow("formato $ #.##0") << "$ 1.234" << true << 1234;
        QTest::newRow("formato $ #.##0 negativo") << "-$ 5" << true << -5;
        QTest::newRow("formato $ #.##0 negativo en miles") << "-$ 1.234" << true << -1234;
        QTest::newRow("signo de más y pesos") << "+$ 7" << true << 7;
        QTest::newRow("signo sin número") << "-$" << false << 0;
        QTest::newRow("dos signos") << "--$ 5" << false << 0;
        // The percent sign is dropped without dividing by 100.
        QTest::newRow("formato 0%") << "1234%" << true << 1234;
        QTest::newRow("formato 0,00%") << "1234,00%" << true << 1234;
        QTest::newRow("solo el signo de pesos") << "$" << false << 0;
        QTest::newRow("letras") << "abc" << false << 0;
        QTest::newRow("peso con letras") << "70 kg" << false << 0;
        QTest::newRow("dos comas") << "1,2,3" << false << 0;
        QTest::newRow("máximo") << "2147483647" << true << 2147483647;
        // One above the largest 32-bit value is refused, neither wrapped to a negative number nor
        // held at the limit.
        QTest::newRow("fuera de 32 bits") << "2147483648" << false << 0;
        QTest::newRow("solo punto") << "." << false << 0;
    }

    void leerNumeroCaja()
    {
        QFETCH(QString, texto);
        QFETCH(bool, legible);
        QFETCH(int, valor);
        // No readable row expects -99, so finding it again shows that a refusal left the output
        // alone. On refused rows the valor column is a filler and is not compared.
        qint32 leido = -99;
        QCOMPARE(documents::leerNumeroCaja(texto, &leido), legible);
        if (legible)
            QCOMPARE(leido, valor);
        else
            QCOMPARE(leido, -99); // untouched
    }

    void numeroCabe_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tamano");
        QTest::addColumn<bool>("cabe");
        const QString byte = "Byte (0 a 255)";
        const QString entero = "Entero (-32.768 a 32.767 )";
        const QString largo = "Largo (-2.147.483.648 a 2.147.483.647)";
        QTest::newRow("byte mayor") << "255" << byte << true;
        QTest::newRow("byte pasado") << "256" << byte << false;
        // 0255 is worth 255 yet is refused, so the number of whole digits counts as well as the
        // value.
        QTest::newRow("byte de cuatro cifras") << "0255" << byte << false;
        QTest::newRow("entero mayor") << "32767" << entero << true;
        QTest::newRow("entero pasado") << "32768" << entero << false;
        QTest::newRow("entero con miles") << "32.767" << entero << true;
        QTest::newRow("largo mayor") << "2147483647" << largo << true;
        QTest::newRow("largo con miles") << "2.147.483.647" << largo << true;
        QTest::newRow("largo pasado") << "2147483648" << largo << false;
        QTest::newRow("largo de once cifras") << "99999999999" << largo << false;
        // The value is the whole number the box keeps, on either page.
        QTest::newRow("decimales tecleados") << "2.5" << byte << true;
        QTest::newRow("decimales que redondean dentro") << "2147483647,4" << largo << true;
        // The half goes to the even neighbour: 2147483646,5 becomes 2147483646 and fits, while
        // 2147483647.5 below becomes 2147483648, one past the limit.
        QTest::newRow("mitad que redondea fuera") << "2147483646,5" << largo << true;
        QTest::newRow("decimales pasados") << "2147483647.5" << largo << false;
        QTest::newRow("sin tamaño") << "99999999999"
                                    << "Predefinido" << true;
        // The size bounds the whole number, not what follows the decimal mark:
        // the decimals round it (halves to the even neighbour).
        QTest::newRow("byte y medio") << "37,5" << byte << true;
        QTest::newRow("byte y medio con punto") << "37.5" << byte << true;
        QTest::newRow("byte con muchos decimales") << "37,55555" << byte << true;
        QTest::newRow("byte máximo y decimales") << "255,4" << byte << true;
        QTest::newRow("byte que redondea fuera") << "255,5" << byte << false;
        QTest::newRow("entero de cinco cifras y medio") << "12345,5" << entero << true;
        QTest::newRow("entero de cinco cifras y decimales") << "32767,49" << entero << true;
        QTest::newRow("entero que redondea fuera") << "32767,5" << entero << false;
        QTest::newRow("entero negativo con miles") << "-32.768" << entero << true;
        QTest::newRow("entero de seis cifras y decimales") << "123456,5" << entero << false;
        QTest::newRow("largo con miles y decimales") << "2.147.483.646,5" << largo << true;
    }

    void numeroCabe()
    {
        QFETCH(QString, texto);
        QFETCH(QString, tamano);
        QFETCH(bool, cabe);
        QCOMPARE(documents::numeroCabe(texto, documents::rangoTamano(tamano)), cabe);
    }

    // Decides whether a typed digit is taken, from the text without it and the text with it. A
    // digit is taken when the new text fits the size, and also when it completes a thousands
    // group, even if the number then lies outside.
    void digitoTomado_data()
    {
        QTest::addColumn<QString>("sinDigito");
        QTest::addColumn<QString>("conDigito");
        QTest::addColumn<QString>("tamano");
        QTest::addColumn<bool>("tomado");
        const QString byte = "Byte (0 a 255)";
        const QString entero = "Entero (-32.768 a 32.767 )";
        QTest::newRow("cabe") << "25"
                              << "255" << byte << true;
        QTest::newRow("cifra de más") << "25"
                                      << "256" << byte << false;
        QTest::newRow("decimal que redondea fuera") << "255,"
                                                    << "255,5" << byte << false;
        QTest::newRow("cuarta cifra") << "100"
                                      << "1000" << byte << false;
        QTest::newRow("vacía") << ""
                               << "9" << byte << true;
        // A digit that makes the "." group thousands: the text left would
        // stand for a thousandth of the number being written.
        QTest::newRow("byte, mil quinientos") << "1.50"
                                              << "1.500" << byte << true;
        QTest::newRow("byte, dos mil quinientos") << "2.55"
                                                  << "2.555" << byte << true;
        QTest::newRow("entero, cien mil") << "100.00"
                                          << "100.000" << entero << true;
        QTest::newRow("entero, negativo") << "-100.00"
                                          << "-100.000" << entero << true;
        QTest::newRow("entero, miles y más cifras") << "32.767"
                                                    << "32.7675" << entero << true; // 32,7675 fits
        // 1.000.00 is not a readable number, as its last group is short; the digit that completes
        // it is taken although a million exceeds 32767.
        QTest::newRow("entero, siete cifras con miles") << "1.000.00"
                                                        << "1.000.000" << entero << true;
        // The point already grouped thousands before this digit, so the exception does not apply
        // and 132768 is refused for its size.
        QTest::newRow("entero, cifra tras los miles") << "32.768"
                                                      << "132.768" << entero << false;
    }

    void digitoTomado()
    {
        QFETCH(QString, sinDigito);
        QFETCH(QString, conDigito);
        QFETCH(QString, tamano);
        QFETCH(bool, tomado);
        QCOMPARE(documents::digitoTomado(sinDigito, conDigito, documents::rangoTamano(tamano)),
                 tomado);
    }

    // The edit text has no thousands points and uses the decimal comma, so 1.234 is written 1,234
    // and cannot be taken for a grouped 1234.
    void textoEdicion_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("cero") << 0.0 << "0";
        QTest::newRow("miles sin separador") << 1234.0 << "1234";
        QTest::newRow("largo mayor") << 2147483647.0 << "2147483647";
        QTest::newRow("negativo") << -32768.0 << "-32768";
        QTest::newRow("decimales del diseño") << 0.5 << "0,5";
        QTest::newRow("tres decimales del diseño") << 1.234 << "1,234";
    }

    // What the box holds while typed in reads back as the same value.
    void textoEdicion()
    {
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QCOMPARE(documents::textoEdicionNumero(valor), texto);
        double escrito = -1;
        bool ok = false;
        escrito = core::leerNumeroEscrito(texto, &ok);
        QVERIFY(ok);
        QCOMPARE(escrito, valor);
        qint32 leido = 0;
        // leerNumeroCaja rounds to a whole number, so only whole values come back unchanged; 0,5
        // would return 0.
        if (valor == std::floor(valor)) {
            QVERIFY(documents::leerNumeroCaja(texto, &leido));
            QCOMPARE(double(leido), valor);
        }
    }

    // The tag holds the step and the limit in the direction of travel, split by ¶. With 5¶12 going
    // up, 7 gives 12, which is allowed; 10 would give 15 and is refused, not held at 12.
    void pasoNumero_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("arriba");
        QTest::addColumn<bool>("aplica");
        QTest::addColumn<int>("nuevo");
        QTest::newRow("sube") << 3.0 << "1¶10" << true << true << 4;
        QTest::newRow("hasta el máximo") << 7.0 << "5¶12" << true << true << 12;
        QTest::newRow("pasaría el máximo") << 10.0 << "5¶12" << true << false << 0;
        QTest::newRow("en el máximo") << 255.0 << "1¶255" << true << false << 0;
        QTest::newRow("en el mínimo") << 0.0 << "1¶0" << false << false << 0;
        QTest::newRow("baja a cero") << 1.0 << "1¶0" << false << true << 0;
        QTest::newRow("bajo cero") << 2.0 << "5¶-10" << false << true << -3;
        // The tag's limit would allow this step, but 2147483648 does not fit the 32-bit result.
        QTest::newRow("fuera de 32 bits") << 2147483647.0 << "1¶9999999999" << true << false << 0;
    }

    void pasoNumero()
    {
        QFETCH(double, valor);
        QFETCH(QString, tag);
        QFETCH(bool, arriba);
        QFETCH(bool, aplica);
        QFETCH(int, nuevo);
        qint32 n = -77;
        QCOMPARE(documents::pasoNumero(valor, tag, arriba, &n), aplica);
        QCOMPARE(n, aplica ? nuevo : -77);
    }

    void altoListaEmergente_data()
    {
        QTest::addColumn<int>("filas");
        QTest::addColumn<bool>("busqueda");
        QTest::addColumn<int>("alto");
        // Each row 360 inside the frame's 15-twip edge; six fill the tallest.
        QTest::newRow("0") << 0 << false << 390;
        QTest::newRow("3") << 3 << false << 1110;
        QTest::newRow("5") << 5 << false << 1830;
        QTest::newRow("6") << 6 << false << 2190;
        QTest::newRow("7") << 7 << false << 2190;
        QTest::newRow("búsqueda de 1") << 1 << true << 2190;
    }

    void altoListaEmergente()
    {
        QFETCH(int, filas);
        QFETCH(bool, busqueda);
        QFETCH(int, alto);
        QCOMPARE(documents::altoListaEmergente(filas, busqueda), alto);
    }

    void desplazamiento()
    {
        // The range is the page's excess over the frame plus 710: 9290 - 9000 + 710 = 1000. The
        // 710 is the 360 left above the page at value 0 plus the 350 left below it at value 100.
        QCOMPARE(rangoDesplazamiento(9290, 9000), 1000);
        // The value is a percentage of the range, taken off a starting top of 360: 360 - 50 x 1000
        // / 100 = -140.
        QCOMPARE(arribaPagina(50, 1000), -140);
        QCOMPARE(arribaPagina(0, 1000), 360);
        // Value 100 leaves the page's bottom 350 above the frame's bottom.
        const int alto = 12000, marco = 9000;
        // Here the range is 12000 - 9000 + 710 = 3710, the top 360 - 3710 = -3350 and the bottom
        // 8650, which is 9000 - 350.
        QCOMPARE(arribaPagina(100, rangoDesplazamiento(alto, marco)) + alto, marco - 350);
    }
};

// The class is declared in a .cpp, so its moc output has to be included after it; otherwise the
// meta-object that Q_OBJECT declares has no definition and the link fails.
QTEST_MAIN(TstReglasEventos)
#include "tst_reglaseventos.moc"
