/*
 * Checks the rules that turn a field's stored texts into limits, lengths, starting values, display
 * texts, picture paths and measures. They are plain functions, so each one is called directly,
 * mostly with a table of inputs and the result expected for each. Numbers are read as a person
 * writes them in Spanish, with a comma for decimals and a dot for thousands. Input that cannot be
 * used yields an empty text, a zero, a minimum, an invalid date or a state, depending on the rule.
 */
#include "documents/CampoActual.h"
#include "documents/ReglasCampos.h"
#include "structures/Campo.h"
#include "structures/LimitesNumero.h"
#include "structures/TiposCampo.h"

#include <QTemporaryDir>
#include <QTest>

using namespace documents;

class TstReglasCampos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void limites_data()
    {
        QTest::addColumn<QString>("configuracion");
        // Step, minimum and maximum in that order, whatever the order of the keys; empty when the
        // configuration is refused.
        QTest::addColumn<QString>("triple");
        QTest::newRow("en orden") << "INC:1;MIN:1;MAX:10"
                                  << "1¶1¶10";
        QTest::newRow("otro orden") << "MAX:10;INC:1;MIN:1"
                                    << "1¶1¶10";
        QTest::newRow("mínimo cero presente") << "INC:1;MIN:0;MAX:255"
                                              << "1¶0¶255";
        QTest::newRow("negativos") << "INC:-2;MIN:-10;MAX:-1"
                                   << "-2¶-10¶-1";
        QTest::newRow("repetida gana la última") << "INC:1;MIN:1;MAX:10;MAX:20"
                                                 << "1¶1¶20";
        QTest::newRow("partes ajenas ignoradas") << "X;INC:5;MIN:10;A:B:C;MAX:50"
                                                 << "5¶10¶50";
        // The minimum has to be strictly below the maximum, so equal limits are refused too.
        QTest::newRow("mínimo igual al máximo") << "MIN:5;MAX:5;INC:1"
                                                << "";
        QTest::newRow("mínimo sobre el máximo") << "INC:1;MIN:9;MAX:3"
                                                << "";
        QTest::newRow("paso cero") << "INC:0;MIN:1;MAX:10"
                                   << "";
        QTest::newRow("falta una clave") << "INC:1;MAX:10"
                                         << "";
        // Keys are matched exactly: lower case or a blank before the key makes it an unknown part,
        // and the limit it should give is then missing.
        QTest::newRow("minúsculas") << "inc:1;min:1;max:10"
                                    << "";
        QTest::newRow("espacios en la clave") << "INC:1; MIN:1;MAX:10"
                                              << "";
        QTest::newRow("valor no numérico") << "INC:1;MIN:uno;MAX:10"
                                           << "";
        // Limits are 32-bit integers. This maximum is above 2147483647, so the whole configuration
        // is refused rather than cut down.
        QTest::newRow("más de 32 bits") << "INC:1;MIN:1;MAX:99999999999"
                                        << "";
        QTest::newRow("vacía") << ""
                               << "";
        // Limits are numbers a person wrote, read by the one rule.
        QTest::newRow("máximo en miles") << "INC:1;MIN:0;MAX:1.500"
                                         << "1¶0¶1500";
        // 12,5 lies halfway and goes to the even neighbour, 12.
        QTest::newRow("máximo con decimales") << "INC:1;MIN:0;MAX:12,5"
                                              << "1¶0¶12";
    }

    void limites()
    {
        QFETCH(QString, configuracion);
        QFETCH(QString, triple);
        QCOMPARE(structures::subDocumentoOBJ_LeerLimitesNUM(configuracion), triple);
        // The sevens mark a structure nobody wrote to. A refused configuration must leave them in
        // place, so a caller keeps its earlier limits.
        structures::LimitesNumero l{7, 7, 7};
        // The text reader and the structure reader must accept and refuse the same configurations.
        QCOMPARE(structures::leerLimitesNumero(configuracion, &l), !triple.isEmpty());
        if (triple.isEmpty())
            QCOMPARE(l.paso, 7); // untouched
    }

    void limitesMuchasPartes()
    {
        // No byte-sized part counter: the keys after part 255 still count.
        QStringList partes(300, "X:1");
        // The three keys are parts 301 to 303, well past what a byte could count.
        partes << "INC:2"
               << "MIN:1"
               << "MAX:9";
        QCOMPARE(structures::subDocumentoOBJ_LeerLimitesNUM(partes.join(';')), QString("2¶1¶9"));
    }

    void rangos_data()
    {
        QTest::addColumn<QString>("tamano");
        QTest::addColumn<int>("minimo");
        QTest::addColumn<int>("maximo");
        // The longest text a value of the range can have, sign included and without thousands
        // dots: -32768 takes 6 characters, -2147483648 takes 11.
        QTest::addColumn<int>("largo");
        QTest::newRow("byte") << "Byte (0 a 255)" << 0 << 255 << 3;
        QTest::newRow("entero") << "Entero (-32.768 a 32.767 )" << -32768 << 32767 << 6;
        QTest::newRow("largo") << "Largo (-2.147.483.648 a 2.147.483.647)"
                               << std::numeric_limits<int>::min() << std::numeric_limits<int>::max()
                               << 11;
        // The size is recognised with its exact capitals. Anything else tried here gives three
        // zeros, not an error.
        QTest::newRow("minúsculas") << "byte" << 0 << 0 << 0;
        QTest::newRow("vacío") << "" << 0 << 0 << 0;
    }

    void rangos()
    {
        QFETCH(QString, tamano);
        QFETCH(int, minimo);
        QFETCH(int, maximo);
        QFETCH(int, largo);
        const RangoTamano r = rangoTamano(tamano);
        QCOMPARE(r.minimo, minimo);
        QCOMPARE(r.maximo, maximo);
        QCOMPARE(r.largo, largo);
    }

    void largoTexto_data()
    {
        QTest::addColumn<QString>("tamano");
        QTest::addColumn<int>("largo");
        QTest::newRow("cincuenta") << "50" << 50;
        // Zero is the answer for no limit, so an empty, non-numeric or zero size does not limit
        // the text.
        QTest::newRow("vacío sin límite") << "" << 0;
        QTest::newRow("no numérico sin límite") << "Predefinido" << 0;
        QTest::newRow("cero sin límite") << "0" << 0;
    }

    void largoTexto()
    {
        QFETCH(QString, tamano);
        QFETCH(int, largo);
        QCOMPARE(documents::largoTexto(tamano), largo);
    }

    // A default is read as the number a person wrote; a number field holds
    // the whole number typing it gives (halves to the even neighbour), a
    // calculated field the number itself.
    void numeros_data()
    {
        QTest::addColumn<QString>("predeterminado");
        QTest::addColumn<double>("numero");
        // A value outside the limits falls back to the minimum and is not brought to the nearer
        // end: 300 gives 1, not 10. Rounding comes first, so 9,5 becomes 10 and is accepted.
        QTest::addColumn<double>("escalonado"); // limits 1..10
        QTest::addColumn<double>("calculado");
        QTest::newRow("ceros a la izquierda") << "007" << 7.0 << 7.0 << 7.0;
        QTest::newRow("no numérico") << "abc" << 0.0 << 1.0 << 0.0;
        QTest::newRow("vacío") << "" << 0.0 << 1.0 << 0.0;
        QTest::newRow("coma decimal") << "2,5" << 2.0 << 2.0 << 2.5;
        QTest::newRow("coma decimal arriba") << "9,5" << 10.0 << 10.0 << 9.5;
        QTest::newRow("fuera del rango") << "300" << 300.0 << 1.0 << 300.0;
        QTest::newRow("en el máximo") << "10" << 10.0 << 10.0 << 10.0;
        // A dot followed by exactly three digits separates thousands, so this is 1500. In 12.5 the
        // dot is a decimal point: the value 12.5 rounds to 12, which is over 10 and gives 1 as a
        // stepped value.
        QTest::newRow("mil quinientos") << "1.500" << 1500.0 << 1.0 << 1500.0;
        QTest::newRow("miles y coma") << "1.234,5" << 1234.0 << 1.0 << 1234.5;
        QTest::newRow("punto decimal") << "12.5" << 12.0 << 1.0 << 12.5;
        QTest::newRow("treinta y siete y medio") << "37,5" << 38.0 << 1.0 << 37.5;
        QTest::newRow("negativo") << "-3" << -3.0 << 1.0 << -3.0;
        QTest::newRow("punto inicial") << ".5" << 0.0 << 1.0 << 0.5;
        QTest::newRow("punto y tres cifras en el rango") << "1.5" << 2.0 << 2.0 << 1.5;
    }

    void numeros()
    {
        QFETCH(QString, predeterminado);
        QFETCH(double, numero);
        QFETCH(double, escalonado);
        QFETCH(double, calculado);
        // The second argument asks for the whole number: "37,5" gives 38 with true and 37.5 with
        // false.
        QCOMPARE(valorInicialNumero(predeterminado, true), numero);
        QCOMPARE(valorInicialEscalonado(predeterminado, 1, 10), escalonado);
        QCOMPARE(valorInicialNumero(predeterminado, false), calculado);
    }

    void textoNumero_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("texto");
        // Zero is written as a bare 0 whatever the format says; neither its decimals nor its
        // literal text appear.
        QTest::newRow("cero con formato") << 0.0 << "0.00"
                                          << "0";
        QTest::newRow("cero con literal") << 0.0 << "#,##0 \"mg\""
                                          << "0";
        QTest::newRow("sin formato") << 7.0 << ""
                                     << "7";
        // The format uses comma and dot the other way round from the result: "#,##0.00" writes
        // 1.234,50.
        QTest::newRow("con formato") << 1234.5 << "#,##0.00"
                                     << "1.234,50";
    }

    void textoNumero()
    {
        QFETCH(double, valor);
        QFETCH(QString, formato);
        QFETCH(QString, texto);
        // Both number codes must write a value the same way. The lookup by code returns a pointer,
        // used here directly because these two codes are known.
        for (const char *codigo : {"NUMER", "NUMIN"})
            QCOMPARE(structures::descriptorCampo(QString(codigo))->textoValor(valor, formato),
                     texto);
    }

    void siNo_data()
    {
        QTest::addColumn<QString>("predeterminado");
        QTest::addColumn<bool>("marcado");
        QTest::newRow("si") << "si" << true;
        QTest::newRow("Si") << "Si" << true;
        QTest::newRow("SI") << "SI" << true;
        QTest::newRow("NO") << "NO" << false;
        // The word si is what marks the box, in any letter case; a 1 does not.
        QTest::newRow("1") << "1" << false;
        QTest::newRow("vacío") << "" << false;
    }

    void siNo()
    {
        QFETCH(QString, predeterminado);
        QFETCH(bool, marcado);
        QCOMPARE(marcadoSiNo(predeterminado), marcado);
    }

    void fechas()
    {
        const QDate sesion(2026, 12, 11);
        // HOY has to match exactly. In lower case or with a trailing blank it gives an invalid
        // date, which stands for no date.
        QCOMPARE(valorInicialFecha("HOY", sesion), sesion);
        QVERIFY(!valorInicialFecha("hoy", sesion).isValid());
        QVERIFY(!valorInicialFecha("HOY ", sesion).isValid());
        const structures::DescriptorCampo &fecha =
            structures::descriptorCampo(structures::TipoCampo::Fecha);
        QCOMPARE(fecha.textoValor(sesion, "dd/mmm/yyyy"), QString("11/DIC/2026"));
        // An empty format falls back to day, month and year in figures. An invalid date or an
        // empty variant gives an empty text instead.
        QCOMPARE(fecha.textoValor(sesion, ""), QString("11/12/2026"));
        QCOMPARE(fecha.textoValor(QDate(), "dd/mm/yyyy"), QString());
        QCOMPARE(fecha.textoValor(QVariant(), "dd/mm/yyyy"), QString());
        QCOMPARE(textoSelloFecha(sesion, QTime(8, 49, 8)),
                 QString("Viernes 11/DIC/2026, 8:49:08 AM"));
        // The stamp uses a 12-hour clock: 20:05:00 becomes 8:05:00 PM, with no leading zero on the
        // hour but two digits for minutes and seconds.
        QCOMPARE(textoSelloFecha(sesion, QTime(20, 5, 0)),
                 QString("Viernes 11/DIC/2026, 8:05:00 PM"));
    }

    void imagenPlantilla_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("estado");
        using E = ImagenPlantilla::Estado;
        QTest::newRow("vacío") << "" << int(E::SinNombre);
        QTest::newRow("presente") << "x.png" << int(E::Encontrada);
        QTest::newRow("ausente") << "y.png" << int(E::NoEncontrada);
        // A name with a path or a wildcard in it is refused as a name, a different state from a
        // plain name that has no file.
        QTest::newRow("sube de carpeta") << "../x.png" << int(E::NombreInvalido);
        QTest::newRow("ruta absoluta") << "/etc/passwd" << int(E::NombreInvalido);
        QTest::newRow("barra invertida") << "..\\x.png" << int(E::NombreInvalido);
        QTest::newRow("comodín") << "*.png" << int(E::NombreInvalido);
    }

    void imagenPlantilla()
    {
        QFETCH(QString, nombre);
        QFETCH(int, estado);
        QTemporaryDir raiz;
        QVERIFY(QDir(raiz.path()).mkdir("Plantillas"));
        const QString carpeta = raiz.path() + "/Plantillas/";
        // The same name beside the folder and inside it.
        QImage imagen(4, 4, QImage::Format_RGB32);
        imagen.fill(Qt::red);
        // This copy makes "../x.png" lead to a real file, so NombreInvalido for that row comes
        // from the name and not from a missing picture.
        QVERIFY(imagen.save(raiz.path() + "/x.png"));
        QVERIFY(imagen.save(carpeta + "x.png"));
        const ImagenPlantilla r = buscarImagenPlantilla(carpeta, nombre);
        QCOMPARE(int(r.estado), estado);
        // Canonical paths are compared because the temporary folder may itself be reached through
        // a link. In the other states the path must be empty.
        if (r.estado == ImagenPlantilla::Estado::Encontrada)
            QCOMPARE(QFileInfo(r.ruta).canonicalFilePath(),
                     QFileInfo(carpeta + "x.png").canonicalFilePath());
        else
            QVERIFY(r.ruta.isEmpty());
    }

    void imagenEnlaceFuera()
    {
        // A link in the templates folder that leads out of it reads nothing.
        QTemporaryDir raiz;
        QVERIFY(QDir(raiz.path()).mkdir("Plantillas"));
        QImage imagen(4, 4, QImage::Format_RGB32);
        QVERIFY(imagen.save(raiz.path() + "/fuera.png"));
        QVERIFY(QFile::link(raiz.path() + "/fuera.png", raiz.path() + "/Plantillas/enlace.png"));
        // The link's name is a plain one, so it passes as a name. The state comes from where the
        // link leads, and is the same as for a file that is absent.
        QCOMPARE(buscarImagenPlantilla(raiz.path() + "/Plantillas/", "enlace.png").estado,
                 ImagenPlantilla::Estado::NoEncontrada);
    }

    void centimetros_data()
    {
        QTest::addColumn<float>("cm");
        QTest::addColumn<double>("twips");
        // An inch is 1440 twips and 2.54 cm, so one centimetre is 566.92914 and 2.5 of them
        // 1417.3229.
        QTest::newRow("dos y medio") << 2.5f << 1417.3229;
        QTest::newRow("uno") << 1.0f << 566.92914;
        QTest::newRow("cero") << 0.0f << 0.0;
    }

    void centimetros()
    {
        QFETCH(float, cm);
        QFETCH(double, twips);
        // The conversion returns single precision, so the result is compared within a thousandth
        // of a twip.
        QVERIFY(qAbs(double(twipsDeCentimetros(cm)) - twips) < 0.001);
    }

    void campoActual()
    {
        structures::CampoRegistro r;
        r.Campo = "Peso";
        r.Objeto = "NUMER";
        r.Formato = "0.0 `kg`";
        r.Requerido = true;
        r.MLateral = 2.5f;
        const CampoActual c = campoActualDesde(r);
        // Backquotes in the stored format come out as single quotes.
        QCOMPARE(c.Formato, QString("0.0 'kg'"));
        // The record holds centimetres, and the field made from it holds twips.
        QVERIFY(qAbs(c.MLateral - 1417.3229) < 0.001);
        // The title's tag joins the field name, the object code and SR for a required field or NR
        // for one that is not.
        QCOMPARE(etiquetaTitulo(c), QString("Peso¶NUMER¶SR"));
        r.Requerido = false;
        QCOMPARE(etiquetaTitulo(campoActualDesde(r)), QString("Peso¶NUMER¶NR"));
    }
};

QTEST_GUILESS_MAIN(TstReglasCampos)
#include "tst_reglascampos.moc"
