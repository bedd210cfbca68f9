/*
 * Checks how a field row read from a store becomes a CampoRegistro, and how ModeloCampos keeps
 * such records as grid rows. The row tests start from one valid map, overwrite the columns under
 * test, turn it into a QSqlRecord and hand it to leerCampo. Other tests call the parts of that
 * reading directly: splitting the data text, turning old object names into codes, and reading or
 * writing centimetres. The grid tests each build their own model, so the slots do not depend on
 * one another. The only process-wide state touched is the locale, which is put back before any
 * check that could end the slot.
 */
#include "structures/Campo.h"
#include "structures/ModeloCampos.h"
#include "structures/TiposCampo.h"

#include <QLocale>
#include <QSignalSpy>
#include <QSqlField>
#include <QSqlRecord>
#include <QTest>

#include <clocale>

using namespace structures;

namespace
{

// A field row as a store hands it back; a null QVariant is NULL.
QSqlRecord filaCampo(const QVariantMap &valores)
{
    // A column missing from the map gets an invalid QVariant, which counts as NULL just like one
    // set to null on purpose. A misspelt key in a test therefore shows up as a null column, not as
    // an error.
    QSqlRecord r;
    for (const char *c :
         {"Documento", "Orden", "Campo", "Titulo", "Objeto", "MLateral", "MSuperior", "TAncho",
          "TAlto", "Formato", "Tamaño", "Datos", "Requerido", "Activo", "Tipo"}) {
        // The names are decoded as UTF-8 because "Tamaño" has a letter outside ASCII and must
        // equal the map's key exactly.
        const QString nombre = QString::fromUtf8(c);
        // The declared type is text for every column, but the value keeps its own type: Activo
        // still arrives as a bool and Orden as an int.
        QSqlField f(nombre, QMetaType(QMetaType::QString));
        f.setValue(valores.value(nombre));
        r.append(f);
    }
    return r;
}

// Gives a row that leerCampo accepts as it stands. It is returned by value, so a test can spoil
// one column of its own copy and be sure that any refusal comes from that column.
QVariantMap filaCompleta()
{
    // The measures are text with a decimal comma, so "1,5" has to come out as 1.5f in campoLeido.
    // Datos already has the marker and three parts: default "dolor", configuration empty.
    return {{"Documento", "DocumentoConsulta"},
            {"Orden", 1},
            {"Campo", "cpoMotivo"},
            {"Titulo", "Motivo"},
            {"Objeto", "TXTCT"},
            {"MLateral", "1,5"},
            {"MSuperior", "2"},
            {"TAncho", "10"},
            {"TAlto", "0,5"},
            {"Formato", ""},
            {"Tamaño", "100"},
            {"Datos", "ZUV5¶dolor¶"},
            {"Requerido", "1"},
            {"Activo", true},
            {"Tipo", QVariant()}};
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once per
// row. QFETCH and QTEST look columns up by their text name, so renaming a column means changing
// both slots.
class TstModelo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The form depends on the first ¶ part and on the number of parts. Exactly "ZUV5" with three
    // or more parts is Actual, with fewer it is Incompleta, and anything else is Antigua. In the
    // last two cases both output texts are empty: the raw text is not offered as a default.
    void datos_data()
    {
        QTest::addColumn<QString>("datos");
        QTest::addColumn<int>("forma");
        QTest::addColumn<QString>("predeterminado");
        QTest::addColumn<QString>("configuracion");
        // The enum travels through the table as an int, so datos() casts its result the same way
        // before comparing.
        const int antigua = int(DatosLeidos::Forma::Antigua);
        const int actual = int(DatosLeidos::Forma::Actual);
        const int incompleta = int(DatosLeidos::Forma::Incompleta);
        // Five parts: "a" and "b" are taken as the second and third, while "c" and "d" are dropped
        // and not joined to the configuration.
        QTest::newRow("partes de sobra se ignoran") << "ZUV5¶a¶b¶c¶d" << actual << "a"
                                                    << "b";
        QTest::newRow("tres partes") << "ZUV5¶7¶INC:1;MIN:0;MAX:9" << actual << "7"
                                     << "INC:1;MIN:0;MAX:9";
        // Two separators make three parts, the last two empty, so this is a complete text with
        // nothing in it. With one separator fewer it would be Incompleta, like the last row of the
        // table.
        QTest::newRow("partes vacias") << "ZUV5¶¶" << actual << ""
                                       << "";
        QTest::newRow("marca en minusculas") << "zuv5¶a¶b" << antigua << ""
                                             << "";
        // An empty text has no marker, so it counts as the old form and not as a broken new one.
        QTest::newRow("vacio") << "" << antigua << ""
                               << "";
        QTest::newRow("dato suelto") << "7" << antigua << ""
                                     << "";
        // The blank belongs to the first part, "ZUV5 ", which is then not the marker. The text is
        // not trimmed before the comparison.
        QTest::newRow("marca con blanco") << "ZUV5 ¶a¶b" << antigua << ""
                                          << "";
        QTest::newRow("marca sola") << "ZUV5" << incompleta << ""
                                    << "";
        QTest::newRow("marca y una parte") << "ZUV5¶a" << incompleta << ""
                                           << "";
    }

    void datos()
    {
        QFETCH(QString, datos);
        QFETCH(int, forma);
        const DatosLeidos d = leerDatos(datos);
        QCOMPARE(int(d.forma), forma);
        QTEST(d.predeterminado, "predeterminado");
        QTEST(d.configuracion, "configuracion");
    }

    void datosIdaYVuelta()
    {
        // Only ¶ separates the parts, so the semicolons of a list's options and the accented
        // letters must come back unchanged.
        const QString escrito = escribirDatos("línea 1", "A;B;Más...");
        QCOMPARE(escrito, QString("ZUV5¶línea 1¶A;B;Más..."));
        const DatosLeidos d = leerDatos(escrito);
        QCOMPARE(int(d.forma), int(DatosLeidos::Forma::Actual));
        QCOMPARE(d.predeterminado, QString("línea 1"));
        QCOMPARE(d.configuracion, QString("A;B;Más..."));
    }

    // Old rows name the object in words and need Tipo to settle the code: "Cuadro de texto"
    // becomes TXTCT, TXTAM, NUMER or BUSBD depending on it. The code in turn decides whether the
    // old data text becomes the default, the configuration or neither.
    void filasAntiguas_data()
    {
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("datos");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("predeterminado");
        QTest::addColumn<QString>("configuracion");
        QTest::addColumn<QString>("tipoFinal");
        // The query contains a semicolon, and the rows using it expect the whole text in the
        // configuration, not just the piece before it.
        const QString q = "SELECT Nombre FROM Ocupaciones;ZUV DATOS";
        QTest::newRow("texto") << "Cuadro de texto"
                               << "Texto"
                               << "hola"
                               << "TXTCT"
                               << "hola"
                               << ""
                               << "Texto";
        QTest::newRow("memo") << "Cuadro de texto"
                              << "Mémo"
                              << "uno{ENTER}dos"
                              << "TXTAM"
                              << "uno{ENTER}dos"
                              << ""
                              << "Mémo";
        QTest::newRow("numero") << "Cuadro de texto"
                                << "Número"
                                << "7"
                                << "NUMER"
                                << "7"
                                << ""
                                << "Número";
        QTest::newRow("busqueda") << "Cuadro de texto"
                                  << "Datos" << q << "BUSBD"
                                  << "" << q << "Datos";
        // This pair has no code, so Objeto keeps its old words, yet Tipo is still rewritten to
        // "[DISEÑO]". The two conversions do not depend on each other.
        QTest::newRow("separador conserva su objeto") << "Cuadro de texto"
                                                      << "Separador"
                                                      << ""
                                                      << "Cuadro de texto"
                                                      << ""
                                                      << ""
                                                      << "[DISEÑO]";
        // For a list the old text holds the options, so "A;B" goes to the configuration and the
        // default stays empty. For a plain text field the same column holds the default.
        QTest::newRow("lista de texto") << "Cuadro combinado"
                                        << "Texto"
                                        << "A;B"
                                        << "LSTDO"
                                        << ""
                                        << "A;B"
                                        << "Texto";
        QTest::newRow("lista de numeros") << "Cuadro combinado"
                                          << "Número"
                                          << "1;2"
                                          << "LSTDO"
                                          << ""
                                          << "1;2"
                                          << "Número";
        QTest::newRow("lista de datos") << "Cuadro combinado"
                                        << "Datos" << q << "LSTBD"
                                        << "" << q << "Datos";
        // No code fits a list of this type, so the object name stays, but "x;y" is still moved to
        // the configuration as for the other lists.
        QTest::newRow("lista de otro tipo") << "Cuadro combinado"
                                            << "Separador"
                                            << "x;y"
                                            << "Cuadro combinado"
                                            << ""
                                            << "x;y"
                                            << "[DISEÑO]";
        // The old text "SI" reaches neither the default nor the configuration. The date row drops
        // "HOY" in the same way.
        QTest::newRow("chequeo") << "Cuadro de chequeo"
                                 << "Texto"
                                 << "SI"
                                 << "OSINO"
                                 << ""
                                 << ""
                                 << "Texto";
        QTest::newRow("fecha") << "Cuadro de fecha"
                               << ""
                               << "HOY"
                               << "FECHA"
                               << ""
                               << ""
                               << "";
        QTest::newRow("incrementable") << "Cuadro incrementable"
                                       << "Número"
                                       << "INC:1;MIN:0;MAX:9"
                                       << "NUMIN"
                                       << ""
                                       << "INC:1;MIN:0;MAX:9"
                                       << "Número";
        QTest::newRow("imagen") << "Cuadro de imagen"
                                << ""
                                << "cuerpo.jpg"
                                << "IMGEN"
                                << "cuerpo.jpg"
                                << ""
                                << "";
        QTest::newRow("separador") << "Cuadro separador"
                                   << "Separador"
                                   << ""
                                   << "TTSEP"
                                   << ""
                                   << ""
                                   << "[DISEÑO]";
        // A row that already has a code is not converted: its data text is split by the marker, so
        // "ZUV5¶3¶" gives default "3" and an empty configuration.
        QTest::newRow("codigo pasa igual") << "NUMER"
                                           << ""
                                           << "ZUV5¶3¶"
                                           << "NUMER"
                                           << "3"
                                           << ""
                                           << "";
    }

    // The row goes through the store reader, as every loader reads it.
    void filasAntiguas()
    {
        QFETCH(QString, objeto);
        QFETCH(QString, tipo);
        QFETCH(QString, datos);
        QVariantMap v = filaCompleta();
        v["Objeto"] = objeto;
        v["Tipo"] = tipo;
        v["Datos"] = datos;
        CampoRegistro r;
        QVERIFY(leerCampo(filaCampo(v), &r));
        QTEST(QString(r.Objeto), "codigo");
        QTEST(r.DatosPREDET, "predeterminado");
        QTEST(r.DatosCONFIG, "configuracion");
        QTEST(r.Tipo, "tipoFinal");
        // Splitting fills the two derived fields but leaves Datos as stored, so text that went to
        // neither of them, such as "HOY", is still there.
        QCOMPARE(r.Datos, v.value("Datos").toString());
    }

    // "Predefinido" must become an empty size whether Objeto holds the old words or already the
    // code.
    void tamanoPredefinido_data()
    {
        QTest::addColumn<QString>("objeto");
        QTest::newRow("fila antigua") << "Cuadro de texto";
        QTest::newRow("fila actual") << "TXTCT";
    }

    void tamanoPredefinido()
    {
        QFETCH(QString, objeto);
        CampoRegistro r;
        r.Objeto = objeto;
        r.Tipo = "Texto";
        r.Tamano = "Predefinido";
        // Called directly on a record, without leerCampo, to show that this step alone clears the
        // size. With "TXTCT" given, it must also leave a code as it found it.
        subDocumentoOBJ_TipoCodigo(r);
        QCOMPARE(r.Tamano, QString());
        QCOMPARE(r.Objeto, QString("TXTCT"));
    }

    void centimetrosLeidos_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<float>("esperado");
        // Spanish (Colombia) and German write decimals with a comma, English (US) and C with a
        // point. Each value is tried under all four, so "2.5" and "2,5" must both give 2.5
        // whatever the user's settings: sixteen rows in total.
        for (const char *l : {"es_CO", "en_US", "de_DE", "C"}) {
            QTest::addRow("punto %s", l) << l << QVariant("2.5") << 2.5f;
            QTest::addRow("coma %s", l) << l << QVariant("2,5") << 2.5f;
            QTest::addRow("entero %s", l) << l << QVariant("21") << 21.0f;
            // NULL is not a failure: the read succeeds with 1 cm.
            QTest::addRow("nulo %s", l) << l << QVariant() << 1.0f;
        }
    }

    void centimetrosLeidos()
    {
        QFETCH(QString, locale);
        QFETCH(QVariant, valor);
        QFETCH(float, esperado);
        // A default-constructed QLocale copies the current default, so this keeps the value to
        // restore below.
        const QLocale anterior;
        QLocale::setDefault(QLocale(locale));
        // Qt and the C library keep separate numeric settings, so both are switched. If the system
        // lacks the locale, setlocale changes nothing and the row tests only the Qt side.
        std::setlocale(LC_NUMERIC, (locale + ".UTF-8").toLatin1().constData());
        float cm = 0;
        const bool ok = leerCentimetros(valor, &cm);
        // Both settings are restored before QVERIFY, because a failing check returns at once and
        // would leave the foreign locale on for the following rows and slots.
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(anterior);
        QVERIFY(ok);
        QCOMPARE(cm, esperado);
    }

    void centimetrosNoNumericos()
    {
        // The 7 is there to be kept: a refused read must not touch the caller's value, as the last
        // check confirms.
        float cm = 7;
        QVERIFY(!leerCentimetros(QVariant("ancho"), &cm));
        // Empty text is refused, while NULL gives 1 cm. Treating the two alike would break one of
        // these tests.
        QVERIFY(!leerCentimetros(QVariant(""), &cm));
        QCOMPARE(cm, 7.0f);
    }

    // The text has at most one decimal, a comma, and no trailing zero: 2.46 gives "2,5", and 2.96
    // rounds up to "3", not "3,0".
    void centimetrosEscritos_data()
    {
        QTest::addColumn<double>("cm");
        QTest::addColumn<QString>("texto");
        QTest::newRow("decima") << 2.5 << "2,5";
        QTest::newRow("entero") << 2.0 << "2";
        QTest::newRow("menor que uno") << 0.8 << "0,8";
        QTest::newRow("redondea a la decima") << 2.46 << "2,5";
        QTest::newRow("redondea a entero") << 2.96 << "3";
        // 0.3f widened to double is about 0.30000001, and that tail must not reach the text.
        QTest::newRow("precision simple") << double(0.3f) << "0,3";
        QTest::newRow("maximo") << 21.0 << "21";
    }

    void centimetrosEscritos()
    {
        QFETCH(double, cm);
        const QLocale anterior;
        // English uses a decimal point, so a comma in the result has to come from
        // escribirCentimetros itself and not from the default locale.
        QLocale::setDefault(QLocale(QLocale::English));
        const QString texto = escribirCentimetros(cm);
        QLocale::setDefault(anterior);
        QTEST(texto, "texto");
        float leido = 0;
        QVERIFY(leerCentimetros(texto, &leido));
        // Rounding may lose precision once but must then settle: 2.46 is written "2,5", read as
        // 2.5 and written "2,5" again. Loading and saving a row repeatedly therefore does not
        // shift its measures.
        QCOMPARE(escribirCentimetros(leido), texto);
    }

    void campoLeido()
    {
        CampoRegistro r;
        QString motivo;
        // The reason argument is optional, as other tests omit it. Here it is passed to check that
        // it stays empty on success.
        QVERIFY(leerCampo(filaCampo(filaCompleta()), &r, &motivo));
        QCOMPARE(r.Campo, QString("cpoMotivo"));
        QCOMPARE(r.Titulo, QString("Motivo"));
        QCOMPARE(r.Objeto, QString("TXTCT"));
        QCOMPARE(r.Tamano, QString("100"));
        QCOMPARE(r.MLateral, 1.5f);
        QCOMPARE(r.MSuperior, 2.0f);
        QCOMPARE(r.TAncho, 10.0f);
        QCOMPARE(r.TAlto, 0.5f);
        QCOMPARE(r.DatosPREDET, QString("dolor"));
        QCOMPARE(r.DatosCONFIG, QString());
        QVERIFY(r.Requerido);
        QVERIFY(r.Activo);
        QCOMPARE(r.Tipo, QString());
        QVERIFY(motivo.isEmpty());
    }

    void campoNulos()
    {
        QVariantMap v = filaCompleta();
        // NULL text reads as empty and NULL measures as 1 cm. TAncho is left alone and must keep
        // its 10, which shows that the default is applied column by column.
        for (const char *c : {"Campo", "Titulo", "Formato", "Tamaño", "Datos", "MLateral", "TAlto"})
            v[QString::fromUtf8(c)] = QVariant();
        CampoRegistro r;
        QVERIFY(leerCampo(filaCampo(v), &r));
        QCOMPARE(r.Campo, QString());
        QCOMPARE(r.Titulo, QString());
        QCOMPARE(r.Tamano, QString());
        QCOMPARE(r.MLateral, 1.0f);
        QCOMPARE(r.TAlto, 1.0f);
        QCOMPARE(r.TAncho, 10.0f);
    }

    // NULL and "0" mean not required. Any other value tried here means required, including the
    // word "TRUE", so the text is not read as a number.
    void requerido_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<bool>("requerido");
        QTest::newRow("nulo") << QVariant() << false;
        QTest::newRow("cero") << QVariant("0") << false;
        QTest::newRow("uno") << QVariant("1") << true;
        QTest::newRow("otro valor") << QVariant("TRUE") << true;
    }

    void requerido()
    {
        QFETCH(QVariant, valor);
        QVariantMap v = filaCompleta();
        v["Requerido"] = valor;
        CampoRegistro r;
        QVERIFY(leerCampo(filaCampo(v), &r));
        QTEST(r.Requerido, "requerido");
    }

    // Each row spoils one column of a valid row, and that alone must refuse the whole record. A
    // null Activo is refused, whereas a null Requerido simply reads as false.
    void filaIlegible_data()
    {
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QVariant>("valor");
        QTest::newRow("Activo nulo") << "Activo" << QVariant();
        // The marker with a single part is the Incompleta form, which leerDatos reports and
        // leerCampo turns into a refusal.
        QTest::newRow("datos incompletos") << "Datos" << QVariant("ZUV5¶solo");
        QTest::newRow("margen no numerico") << "MLateral" << QVariant("dos");
    }

    void filaIlegible()
    {
        QFETCH(QString, columna);
        QFETCH(QVariant, valor);
        QVariantMap v = filaCompleta();
        v[columna] = valor;
        CampoRegistro r;
        QString motivo;
        QVERIFY(!leerCampo(filaCampo(v), &r, &motivo));
        // The reason has to name the field, taken from the Campo column, so that the bad row can
        // be found among its neighbours.
        QVERIFY(motivo.contains("cpoMotivo"));
    }

    void tipos()
    {
        // The order is part of the check: descriptors are compared by position, so a new type also
        // needs its place in this list.
        const QStringList codigos = {"TTULO", "TTSEP", "TXTCT", "TXTAM", "NUMER", "NUMIN", "LSTDO",
                                     "LSTBD", "OSINO", "FECHA", "IMGEN", "BUSBD", "CPOCA"};
        // The sizes are compared first because a mismatch ends the slot here, before the loop
        // could read past the end of the shorter list.
        QCOMPARE(descriptoresCampo().size(), codigos.size());
        for (int i = 0; i < codigos.size(); ++i)
            QCOMPARE(descriptoresCampo().at(i)->codigo(), codigos.at(i));
        QCOMPARE(descriptorCampo("NUMIN")->titulo(), QString("Número incrementable"));
        QCOMPARE(descriptorCampo("OSINO")->titulo(), QString("Opción Si/No"));
        QCOMPARE(int(descriptorCampo("TTSEP")->columna()), int(ColumnaDatos::Ninguna));
        QCOMPARE(int(descriptorCampo("CPOCA")->columna()), int(ColumnaDatos::Texto50));
        // kETFCH has a constant but is not a field type. The other two show that codes match by
        // exact case and that the old object words are not codes.
        QVERIFY(!esTipoCampo(kETFCH));
        QVERIFY(!esTipoCampo("txtct"));
        QVERIFY(!esTipoCampo("Cuadro de texto"));
    }

    void tamanoNumero_data()
    {
        QTest::addColumn<QString>("tamano");
        QTest::addColumn<int>("esperado");
        QTest::newRow("byte") << "Byte (0 a 255)" << int(TamanoNumero::Byte);
        QTest::newRow("entero") << "Entero (-32.768 a 32.767 )" << int(TamanoNumero::Entero);
        QTest::newRow("largo") << "Largo (-2.147.483.648 a 2.147.483.647)"
                               << int(TamanoNumero::Largo);
        // Case matters: "largo" is not recognised. Unknown and empty sizes both give Ninguno.
        QTest::newRow("minusculas") << "largo" << int(TamanoNumero::Ninguno);
        QTest::newRow("vacio") << "" << int(TamanoNumero::Ninguno);
    }

    void tamanoNumero()
    {
        QFETCH(QString, tamano);
        QFETCH(int, esperado);
        // The namespace is spelled out because inside the class the bare name finds this slot and
        // hides the free function.
        QCOMPARE(int(structures::tamanoNumero(tamano)), esperado);
    }

    // Cells are addressed by row and column counted from 1. Writing to the row just after the last
    // one adds it; writing further away is refused.
    void rejillaPorPosicion()
    {
        ModeloCampos m;
        QSignalSpy insertadas(&m, &QAbstractItemModel::rowsInserted);
        QVERIFY(!m.fijarCelda(2, ColCampos::Campo, "cpoA")); // two past the last
        QVERIFY(m.fijarCelda(1, ColCampos::Campo, "cpoA"));  // the row after the last
        QCOMPARE(m.filas(), 1);
        // One insertion after two attempts: the refused write to row 2 added nothing, and the
        // accepted one added a single row.
        QCOMPARE(insertadas.count(), 1);
        QVERIFY(m.fijarCelda(1, ColCampos::objINDX, 1));
        QVERIFY(m.fijarCelda(1, ColCampos::MLateral, "2.5"));
        QVERIFY(m.fijarCelda(1, ColCampos::TAncho, 3.5f));
        // A measure column takes text or a float but refuses text that is not a number, as
        // leerCentimetros does.
        QVERIFY(!m.fijarCelda(1, ColCampos::TAlto, "alto"));
        QVERIFY(m.fijarCelda(1, ColCampos::DatosTamano, "50"));
        QVERIFY(m.fijarCelda(1, ColCampos::Activo, true));
        // Columns run from 1 to 14, so 15 and 0 lie just outside either end.
        QVERIFY(!m.fijarCelda(1, 15, "x"));
        QVERIFY(!m.fijarCelda(1, 0, "x"));

        QCOMPARE(m.celda(1, ColCampos::Campo).toString(), QString("cpoA"));
        // Plain numbers are used from here on to pin the positions themselves: what was written
        // through MLateral, TAncho and DatosTamano must be found at 5, 7 and 10. Reordering the
        // columns breaks these checks.
        QCOMPARE(m.celda(1, 5).toFloat(), 2.5f);
        QCOMPARE(m.celda(1, 7).toFloat(), 3.5f);
        QCOMPARE(m.celda(1, 10).toString(), QString("50"));
        QCOMPARE(m.fila(1).Tamano, QString("50"));
        // Reading outside the rows gives an invalid QVariant and, unlike writing to the next row,
        // adds nothing.
        QVERIFY(!m.celda(2, 2).isValid());
        QCOMPARE(m.columnCount(), 14);
        QCOMPARE(ColCampos::nombre(10), QString("DatosTamaño"));
        QCOMPARE(ColCampos::nombre(1), QString("objINDX"));
        QCOMPARE(ColCampos::nombre(14), QString("Activo"));
    }

    void rejillaAspectoTitulo_data()
    {
        QTest::addColumn<bool>("activo");
        QTest::addColumn<QString>("icono");
        // qint64 matches what toLongLong returns, since QTEST needs both sides to have the same
        // type.
        QTest::addColumn<qint64>("color");
        QTest::newRow("disponible") << true << "icoEstadoON" << qint64(3813420);
        QTest::newRow("oculto") << false << "icoEstadoOFF" << qint64(12632256);
    }

    void rejillaAspectoTitulo()
    {
        ModeloCampos m;
        QFETCH(bool, activo);
        CampoRegistro r;
        r.Titulo = "Peso";
        r.Activo = activo;
        m.agregar(r);
        // The ColCampos positions count from 1 while Qt's model indexes count from 0, hence the
        // subtraction. The row is 0 for the same reason.
        const QModelIndex titulo = m.index(0, ColCampos::Titulo - 1);
        QCOMPARE(m.data(titulo).toString(), QString("Peso"));
        QTEST(m.data(titulo, ModeloCampos::RolIcono).toString(), "icono");
        QTEST(m.data(titulo, ModeloCampos::RolColorVB).toLongLong(), "color");
        QVERIFY(!m.data(m.index(0, 1), ModeloCampos::RolIcono).isValid());
    }

    void rejillaFilas()
    {
        ModeloCampos m;
        QVector<CampoRegistro> filas(3);
        for (int i = 0; i < 3; ++i) {
            filas[i].objINDX = i + 1;
            filas[i].Campo = QString("cpo%1").arg(i + 1);
        }
        m.cargar(filas);
        // Finds a record by its objINDX and gives its row counted from 1. 0 means not found, as
        // for 9 on the next line.
        QCOMPARE(m.filaDeIndice(2), 2);
        QCOMPARE(m.filaDeIndice(9), 0);
        QVERIFY(m.intercambiar(1, 3));
        QCOMPARE(m.celda(1, ColCampos::Campo).toString(), QString("cpo3"));
        // The swap moves whole records, objINDX included, so index 3 is now at row 1. An objINDX
        // is therefore not a row number once rows have been moved.
        QCOMPARE(m.filaDeIndice(3), 1);
        QVERIFY(m.quitarFila(2));
        QCOMPARE(m.filas(), 2);
        // After the swap the order is cpo3, cpo2, cpo1; removing row 2 leaves cpo1 second. Row 3
        // no longer exists, so the next removal is refused.
        QCOMPARE(m.celda(2, ColCampos::Campo).toString(), QString("cpo1"));
        QVERIFY(!m.quitarFila(3));
        QVERIFY(!m.intercambiar(0, 1));
        m.limpiar();
        QCOMPARE(m.filas(), 0);
    }
};

// No application object is created: records, model and signal spy work without widgets or an event
// loop.
QTEST_APPLESS_MAIN(TstModelo)
#include "tst_modelo.moc"
