/*
 * Checks how the values of a document page are written out as template lines and read back onto
 * the page, and how template files are listed and named. Small data-driven tests take each
 * direction alone: one field to its line, lines to field and value pairs, a stored text to what
 * the page shows, and a date text to its date. Page tests then join these steps by filling a host
 * with fields, installing a page from it, writing the lines and putting them back. File tests work
 * in temporary folders and cover which files are offered for a document and which names make a
 * path. A template is a title line followed by pairs of lines, the field name in brackets and then
 * its value.
 */
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "fixtures/ConsumoProceso.h"
#include "structures/LectorPlantilla.h"
#include "structures/PaginaPrueba.h"
#include "structures/PlantillaDocumento.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <string>

#include <sys/stat.h>

using namespace structures;

class TstPlantillaDocumento : public QObject
{
    Q_OBJECT

    QList<ControlCampo> camposDe(const PaginaDiseno &p)
    {
        // Index 0 is left out, so only fields numbered from 1 reach the writer. The pairs in a
        // template follow the order in which indices() gives them.
        QList<ControlCampo> r;
        for (int i : p.indices())
            if (i > 0)
                r << p.campo(i);
        return r;
    }

    template <typename T> static T *control(QWidget &p, const QString &nombre)
    {
        // findChild matches the type as well as the object name, so a wrong T gives null just as a
        // wrong name does; the log then tells which control was asked for.
        T *c = p.findChild<T *>(nombre);
        if (!c)
            qWarning() << "no hay" << nombre;
        return c;
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row. The session is
    // shared by the whole run, so setting the day here keeps one test's state, and the real date,
    // out of the next.
    void init() { data::sesion().ZUVGLvSesionFecha = QDate(2024, 3, 5); }

    void cincoLineas()
    {
        AnfitrionPrueba a;
        a.cargar({campoPrueba("titulo", "TTULO", 1, 2, 8, 0.5f),
                  campoPrueba("aspecto", "TXTCT", 1, 3, 5, 0.5f, true, false, "Normal"),
                  campoPrueba("dolor", "OSINO", 1, 4, 1, 0.5f),
                  campoPrueba("foto", "IMGEN", 1, 5, 3, 3)});
        // The page is declared after its host and so is destroyed before it. Keep that order,
        // since changes on the page are reported into the host.
        const auto pagina = paginaInstalada(a);
        PaginaDiseno &p = *pagina;
        p.proModulo_Documento_LoadLST();
        const EscrituraPlantilla e = lineasPlantilla("DocumentoConsulta", camposDe(p));
        QVERIFY(e.ok);
        // One title line and two lines for each of two fields make five. The title and the image
        // add nothing, while the unmarked yes/no still writes its name and an empty value.
        QCOMPARE(e.lineas,
                 (QStringList{"DocumentoConsulta", "[aspecto]", "Normal", "[dolor]", ""}));

        QTemporaryDir dir;
        const QString ruta = dir.filePath("Control.mvvpdc");
        QVERIFY(data::Texto::escribirLineas(ruta, e.lineas, data::Texto::Respaldo::Rechazar).ok);
        // Every line ends in CR LF, the last one too. The two line ends after [dolor] close the
        // name and then its empty value; with just one, the reader would find a name without a
        // value and drop it.
        QCOMPARE(leerArchivo(ruta),
                 QByteArray("DocumentoConsulta\r\n[aspecto]\r\nNormal\r\n[dolor]\r\n\r\n"));
    }

    void lineaPorTipo_data()
    {
        // Where texto and tag differ in a row, the expected line shows which of the two the writer
        // takes for that type.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("escribe");
        QTest::addColumn<QString>("linea");
        QTest::newRow("corto") << "TXTCT"
                               << "a {ENTER} b"
                               << "" << true << "a {ENTER} b";
        // A line break inside a value would be read back as the start of another line, so it
        // becomes {ENTER} and the value stays on one line.
        QTest::newRow("largo") << "TXTAM"
                               << "uno\ndos"
                               << "" << true << "uno{ENTER}dos";
        // The line comes from the tag, without the thousands dot or the padding zero: 1234,5 and
        // not 1.234,50.
        QTest::newRow("número: su valor") << "NUMER"
                                          << "1.234,50"
                                          << "1234,5" << true << "1234,5";
        QTest::newRow("escalonado") << "NUMIN"
                                    << "3"
                                    << "3" << true << "3";
        QTest::newRow("lista") << "LSTDO"
                               << "B"
                               << "" << true << "B";
        QTest::newRow("lista bd") << "LSTBD"
                                  << "X"
                                  << "" << true << "X";
        QTest::newRow("búsqueda") << "BUSBD"
                                  << "Bogotá"
                                  << "" << true << "Bogotá";
        QTest::newRow("sí") << "OSINO"
                            << ""
                            << "SI" << true << "SI";
        // An unmarked yes/no returns true with an empty line, which is not the same as a type that
        // returns false and gets no pair at all.
        QTest::newRow("no") << "OSINO"
                            << ""
                            << "" << true << "";
        // Unlike a number, a date is written as it is shown, and the date in its tag is not used.
        QTest::newRow("fecha") << "FECHA"
                               << "05-MAR-24"
                               << "2024-03-05" << true << "05-MAR-24";
        // The value on the page is ignored for this type: 12 in both text and tag still gives 0.
        QTest::newRow("calculado siempre 0") << "CPOCA"
                                             << "12"
                                             << "12" << true << "0";
        QTest::newRow("título") << "TTULO"
                                << ""
                                << "" << false << "";
        QTest::newRow("separador") << "TTSEP"
                                   << ""
                                   << "" << false << "";
        // Having a value in the tag is not enough to be written; the type alone rules the image
        // out.
        QTest::newRow("imagen") << "IMGEN"
                                << ""
                                << "x.png" << false << "";
        QTest::newRow("sello") << "ETFCH"
                               << "Martes"
                               << "" << false << "";
    }

    void lineaPorTipo()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, texto);
        QFETCH(QString, tag);
        QFETCH(bool, escribe);
        QFETCH(QString, linea);
        ControlCampo c;
        // The type travels as the part between the two ¶ marks, and nothing else in this control
        // tells the writer what kind of field it has.
        c.tituloTag = "cpo¶" + tipo + "¶NR";
        c.valorTexto = texto;
        c.valorTag = tag;
        // Starting from a text that no row expects makes a writer that returns true without
        // filling the line fail, even in the row whose expected line is empty.
        QString l = "sin tocar";
        QCOMPARE(lineaValorPlantilla(c, &l), escribe);
        if (escribe)
            QCOMPARE(l, linea);
    }

    void lectura_data()
    {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QStringList>("leidos"); // campo=valor
        // An empty value line still makes a pair, so applying a template can empty a field.
        QTest::newRow("pares") << QStringList{"D", "[a]", "uno", "[b]", ""}
                               << QStringList{"a=uno", "b="};
        QTest::newRow("¶ se pierde") << QStringList{"D", "[a]", "x¶y¶"} << QStringList{"a=xy"};
        // The line holding just ¶ is dropped before names and values are paired. If it counted as
        // a name, [a] would be taken as its value and v would be left over.
        QTest::newRow("línea ¶ saltada") << QStringList{"D", "¶", "[a]", "v"} << QStringList{"a=v"};
        QTest::newRow("campo ajeno saltado")
            << QStringList{"D", "[gone]", "valor", "[a]", "v"} << QStringList{"a=v"};
        // An unknown name uses up just its own line, not the one after it. Here [gone] is passed
        // over, [a] is then read as a name, and the next line becomes its value.
        QTest::newRow("valor ajeno que nombra un campo")
            << QStringList{"D", "[gone]", "[a]", "toma esto"} << QStringList{"a=toma esto"};
        // Repeated names are not merged; the caller gets both pairs in file order.
        QTest::newRow("dos veces, en orden")
            << QStringList{"D", "[a]", "1", "[a]", "2"} << QStringList{"a=1", "a=2"};
        // The marks around the name need not be square brackets: (a) finds the field a.
        QTest::newRow("nombre sin corchetes") << QStringList{"D", "(a)", "v"} << QStringList{"a=v"};
        QTest::newRow("sin valor al final") << QStringList{"D", "[a]"} << QStringList{};
        // The first line is taken as the title whatever it holds. If it were read as a name, a
        // would receive [b] as its value.
        QTest::newRow("la primera línea no se lee")
            << QStringList{"[a]", "[b]", "v"} << QStringList{"b=v"};
    }

    void lectura()
    {
        QFETCH(QStringList, lineas);
        QFETCH(QStringList, leidos);
        QStringList r;
        // The second argument is the list of fields that exist, and it is what makes [gone] a
        // foreign name in the rows above.
        for (const ValorPlantilla &v : leerPlantilla(lineas, {"a", "b"}))
            r << v.campo + "=" + v.valor;
        QCOMPARE(r, leidos);
    }

    void valorDeVuelta_data()
    {
        // In the tag column an invalid QVariant means that no tag is given, while a valid empty
        // string is a tag in its own right, as for an unmarked yes/no.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<bool>("pone");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariant>("tag");
        // The mark turns into CR LF here, though the writer is tested with a bare line feed. The
        // page test checks that the pair still makes a single break in the editor.
        QTest::newRow("largo") << "TXTAM"
                               << "a{ENTER}b"
                               << "" << true << "a\r\nb" << QVariant();
        QTest::newRow("corto conserva {ENTER}") << "TXTCT"
                                                << "a{ENTER}b"
                                                << "" << true << "a{ENTER}b" << QVariant();
        // A plain 0 skips the format, so it shows as 0 and not 0,00. Its tag is the string "0",
        // where formatted numbers carry a double.
        QTest::newRow("0 sin formato") << "NUMER"
                                       << "0"
                                       << "0.00" << true << "0" << QVariant("0");
        // A number read as a person wrote it; a number field's made whole as
        // typing makes it (halves to the even one), a calculated one's not.
        QTest::newRow("número con formato") << "NUMER"
                                            << "1234,5"
                                            << "#,##0.00" << true << "1.234,00" << QVariant(1234.0);
        // The dot separates thousands and the comma decimals, so 1.500 is one thousand five
        // hundred and not one and a half.
        QTest::newRow("número en miles") << "NUMER"
                                         << "1.500"
                                         << "#,##0" << true << "1.500" << QVariant(1500.0);
        // Text that cannot be read as a number is still shown as it came, but brings no tag.
        QTest::newRow("número ilegible") << "NUMER"
                                         << "mil"
                                         << "#,##0" << true << "mil" << QVariant();
        QTest::newRow("calculado con decimales") << "CPOCA"
                                                 << "12,5"
                                                 << "0.00" << true << "12,50" << QVariant(12.5);
        QTest::newRow("calculado") << "CPOCA"
                                   << "0"
                                   << "0.00" << true << "0" << QVariant("0");
        QTest::newRow("1 marca") << "OSINO"
                                 << "1"
                                 << "" << true << "" << QVariant("SI");
        QTest::newRow("SI marca") << "OSINO"
                                  << "SI"
                                  << "" << true << "" << QVariant("SI");
        // The comparison is case-sensitive: 1 and SI mark the field, while si gives an empty tag,
        // which unmarks it.
        QTest::newRow("si no marca") << "OSINO"
                                     << "si"
                                     << "" << true << "" << QVariant("");
        QTest::newRow("fecha por formato")
            << "FECHA"
            << "05-MAR-24"
            << "dd-mmm-yy" << true << "05-MAR-24" << QVariant(QDate(2024, 3, 5));
        // With no format the short date is read day first, giving 7 August and not 8 July.
        QTest::newRow("fecha corta sin formato")
            << "FECHA"
            << "07/08/2023"
            << "" << true << "07/08/2023" << QVariant(QDate(2023, 8, 7));
        QTest::newRow("fecha ilegible") << "FECHA"
                                        << "ayer"
                                        << "dd/MM/yyyy" << true << "ayer" << QVariant();
        // False means the type takes no value from a template, so the remaining columns are not
        // compared for these rows.
        QTest::newRow("título nada") << "TTULO"
                                     << "x"
                                     << "" << false << "" << QVariant();
        QTest::newRow("imagen nada") << "IMGEN"
                                     << "x"
                                     << "" << false << "" << QVariant();
    }

    void valorDeVuelta()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        QFETCH(QString, formato);
        QFETCH(bool, pone);
        QFETCH(QString, texto);
        QFETCH(QVariant, tag);
        const ValorPuesto v = valorPuesto(tipo, valor, formato);
        QCOMPARE(v.pone, pone);
        if (!pone)
            return;
        QCOMPARE(v.texto, texto);
        // Validity is compared first so that a missing tag and an empty one cannot pass for each
        // other.
        QCOMPARE(v.tag.isValid(), tag.isValid());
        if (tag.isValid())
            QCOMPARE(v.tag, tag);
    }

    void fechaMostrada_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QDate>("fecha");
        QTest::newRow("dd/MM/yyyy") << "31/12/2024"
                                    << "dd/MM/yyyy" << QDate(2024, 12, 31);
        // Month names are Spanish, and a two-digit year falls in the century expected of it: 99
        // gives 1999 here, while 24 gives 2024 in the rows above.
        QTest::newRow("mes abreviado") << "01-ENE-99"
                                       << "dd-MMM-yy" << QDate(1999, 1, 1);
        // A format without a day gives the first of the month.
        QTest::newRow("mes entero") << "Febrero/2020"
                                    << "MMMM/yyyy" << QDate(2020, 2, 1);
        QTest::newRow("con hora") << "05/03/2024 10:30"
                                  << "dd/MM/yyyy hh:mm" << QDate(2024, 3, 5);
        // The text does not fit the format, so it is tried again as a short date, day first: 5
        // March.
        QTest::newRow("otro texto: fecha corta") << "5/3/2024"
                                                 << "dd-mmm-yy" << QDate(2024, 3, 5);
        // A day that does not exist gives a null date; 31 February is not carried over into March.
        QTest::newRow("día imposible") << "31/02/2024"
                                       << "dd/MM/yyyy" << QDate();
        // A time alone falls on 30 December 1899, day zero in the date numbering used by OLE
        // Automation.
        QTest::newRow("solo hora") << "10:30"
                                   << "hh:mm" << QDate(1899, 12, 30);
        QTest::newRow("vacío") << ""
                               << "dd/MM/yyyy" << QDate();
    }

    void fechaMostrada()
    {
        QFETCH(QString, texto);
        QFETCH(QString, formato);
        QFETCH(QDate, fecha);
        QCOMPARE(leerFechaPlantilla(texto, formato), fecha);
    }

    // Writing the page and reading it back onto it, kind by kind.
    void idaYVueltaEnLaPagina()
    {
        AnfitrionPrueba a;
        // A field's place in this list, counted from 1, is its index on the page. The same number
        // is the row for fijarCelda, the argument of campo() and the number in brackets in each
        // control's name, so moving a field means changing all of them.
        a.cargar({campoPrueba("nota", "TXTAM", 1, 1, 8, 2),
                  campoPrueba("peso", "NUMER", 1, 4, 3, 0.5f),
                  campoPrueba("fuma", "OSINO", 1, 5, 1, 0.5f, true, false, "SI"),
                  campoPrueba("cita", "FECHA", 1, 6, 3, 0.5f),
                  campoPrueba("lado", "LSTDO", 1, 7, 3, 0.5f, true, false, "", "Izq;Der"),
                  campoPrueba("calc", "CPOCA", 1, 8, 3, 0.5f)});
        // The formats go into the host's cells before the page is installed from them.
        a.campos.fijarCelda(2, ColCampos::Formato, "#,##0.0");
        a.campos.fijarCelda(4, ColCampos::Formato, "dd-mmm-yy");
        const auto pagina = paginaInstalada(a);
        PaginaDiseno &p = *pagina;
        p.proModulo_Documento_LoadLST();
        control<QPlainTextEdit>(p, "DocumentoOBJ_MEM(1)")->setPlainText("línea uno\nlínea dos");
        // A number put in as typed holds the whole number an entry stores.
        control<QLineEdit>(p, "DocumentoOBJ_NUM(2)")->setText("72,5");
        control<QLineEdit>(p, "DocumentoOBJ_FCH(4)")->setText("05-MAR-24");
        control<QLineEdit>(p, "DocumentoOBJ_LST(5)")->setText("Der");
        // This 99 must not survive the trip: the file gets 0, and 0 is what the control shows
        // after reading back.
        control<QLineEdit>(p, "DocumentoOBJ_CAL(6)")->setText("99");
        const EscrituraPlantilla e = lineasPlantilla("DocumentoX", camposDe(p));
        QVERIFY(e.ok);
        QCOMPARE(e.lineas, (QStringList{"DocumentoX", "[nota]", "línea uno{ENTER}línea dos",
                                        "[peso]", "72", "[fuma]", "SI", "[cita]", "05-MAR-24",
                                        "[lado]", "Der", "[calc]", "0"}));

        // Clearing first means that what is checked below came from the lines and was not left
        // over from before. The yes/no started as SI, so its empty value proves the clearing.
        p.proModulo_Documento_Limpiar();
        QCOMPARE(p.campo(3).valorTag, QString());
        ponerPlantilla(p, e.lineas);
        QCOMPARE(control<QPlainTextEdit>(p, "DocumentoOBJ_MEM(1)")->toPlainText(),
                 QString("línea uno\nlínea dos"));
        // Counting blocks catches a CR LF taken as two breaks, which would give three blocks.
        QCOMPARE(control<QPlainTextEdit>(p, "DocumentoOBJ_MEM(1)")->blockCount(), 2);
        // 72,5 was stored as 72, the even neighbour, so the format #,##0.0 shows 72,0 and the tag
        // holds 72.
        QCOMPARE(control<QLineEdit>(p, "DocumentoOBJ_NUM(2)")->text(), QString("72,0"));
        QCOMPARE(p.campo(2).valorTag, QString("72"));
        QCOMPARE(p.campo(3).valorTag, QString("SI"));
        QCOMPARE(control<QLineEdit>(p, "DocumentoOBJ_FCH(4)")->text(), QString("05-MAR-24"));
        QCOMPARE(control<QLineEdit>(p, "DocumentoOBJ_FCH(4)")->property("Tag").toDate(),
                 QDate(2024, 3, 5));
        QCOMPARE(control<QLineEdit>(p, "DocumentoOBJ_LST(5)")->text(), QString("Der"));
        QCOMPARE(control<QLineEdit>(p, "DocumentoOBJ_CAL(6)")->text(), QString("0"));
    }

    void numeroConFormatoAlLeer()
    {
        AnfitrionPrueba a;
        a.cargar({campoPrueba("peso", "NUMER", 1, 1, 3, 0.5f)});
        a.campos.fijarCelda(1, ColCampos::Formato, "#,##0.00");
        const auto pagina = paginaInstalada(a);
        PaginaDiseno &p = *pagina;
        p.proModulo_Documento_LoadLST();
        // The half goes to the even number, so 1234,5 is kept as 1234 and shown as 1.234,00.
        ponerPlantilla(p, {"D", "[peso]", "1234,5"});
        QCOMPARE(p.campo(1).valorTexto, QString("1.234,00"));
        QCOMPARE(p.campo(1).valorTag, QString("1234"));
        // Zero replaces the earlier value and stays a bare 0, although the format asks for two
        // decimals.
        ponerPlantilla(p, {"D", "[peso]", "0"});
        QCOMPARE(p.campo(1).valorTexto, QString("0"));
    }

    // A yes/no put on the page is no change; a text is, as typing is.
    void cambiosDeLaPagina()
    {
        AnfitrionPrueba a;
        a.plantillaModo = 2;
        a.cargar({campoPrueba("fuma", "OSINO", 1, 1, 1, 0.5f),
                  campoPrueba("nota", "TXTCT", 1, 2, 3, 0.5f)});
        const auto pagina = paginaInstalada(a);
        PaginaDiseno &p = *pagina;
        p.proModulo_Documento_LoadLST();
        ponerPlantilla(p, {"D", "[fuma]", "SI"});
        QCOMPARE(p.campo(1).valorTag, QString("SI"));
        // The yes/no has to be tried first: nothing lowers the flag between the two steps, so
        // after the text this check would fail.
        QVERIFY(!a.plantillaCambios);
        ponerPlantilla(p, {"D", "[nota]", "algo"});
        QVERIFY(a.plantillaCambios);
    }

    void campoOcultoEnMedio()
    {
        AnfitrionPrueba a;
        a.cargar({campoPrueba("uno", "TXTCT", 1, 1, 3, 0.5f, true, false, "A"),
                  campoPrueba("oculto", "TXTCT", 1, 2, 3, 0.5f, false, false, "B"),
                  campoPrueba("tres", "TXTCT", 1, 3, 3, 0.5f, true, false, "C")});
        const auto pagina = paginaInstalada(a);
        PaginaDiseno &p = *pagina;
        p.proModulo_Documento_LoadLST();
        // The hidden field leaves a gap and the third one keeps index 3. Code that walks the
        // fields must therefore go through indices() and not count upwards.
        QVERIFY(!p.tieneCampo(2));
        const EscrituraPlantilla e = lineasPlantilla("D", camposDe(p));
        QVERIFY(e.ok);
        QCOMPARE(e.lineas, (QStringList{"D", "[uno]", "A", "[tres]", "C"}));
        // A template that still names the hidden field skips it.
        ponerPlantilla(p, {"D", "[oculto]", "X", "[tres]", "Z"});
        QCOMPARE(p.campo(3).valorTexto, QString("Z"));
    }

    void caracterAjenoRechaza()
    {
        AnfitrionPrueba a;
        a.cargar({campoPrueba("uno", "TXTCT", 1, 1, 3, 0.5f, true, false, "ok"),
                  campoPrueba("dos", "TXTCT", 1, 2, 3, 0.5f, true, false, "Δ")});
        const auto pagina = paginaInstalada(a);
        PaginaDiseno &p = *pagina;
        p.proModulo_Documento_LoadLST();
        const EscrituraPlantilla e = lineasPlantilla("D", camposDe(p));
        // One character that a template cannot hold refuses the whole page. The result names the
        // field at fault and carries no lines, so a caller cannot save a half-written template,
        // even though the first field was fine.
        QVERIFY(!e.ok);
        QCOMPARE(e.campo, QString("dos"));
        QVERIFY(e.lineas.isEmpty());
    }

    void listado()
    {
        QTemporaryDir dir;
        const QString c = dir.path() + "/";
        // The title must match the first line exactly: other capitals, a trailing blank, another
        // document's title or an empty file all keep a template out, and so does an extension
        // other than .mvvpdc.
        QVERIFY(escribirArchivo(c + "Control.mvvpdc", "DocumentoConsulta\r\n[a]\r\nx\r\n"));
        QVERIFY(escribirArchivo(c + "Ingreso.mvvpdc", "DocumentoConsulta\r\n"));
        QVERIFY(escribirArchivo(c + "Mayusculas.mvvpdc", "DOCUMENTOCONSULTA\r\n"));
        QVERIFY(escribirArchivo(c + "Blanco.mvvpdc", "DocumentoConsulta \r\n"));
        QVERIFY(escribirArchivo(c + "Otra.mvvpdc", "DocumentoOtro\r\n"));
        QVERIFY(escribirArchivo(c + "Vacia.mvvpdc", ""));
        QVERIFY(escribirArchivo(c + "Nota.txt", "DocumentoConsulta\r\n"));
        // Read as applying reads it: UTF-16 by its mark.
        QByteArray utf16("\xFF\xFE", 2);
        // Each character is added low byte first, as the FF FE mark announces.
        for (const QChar ch : QString("DocumentoConsulta\r\n[a]\r\nx\r\n"))
            utf16.append(char(ch.unicode() & 0xFF)).append(char(ch.unicode() >> 8));
        QVERIFY(escribirArchivo(c + "Unicode.mvvpdc", utf16));
        QStringList lineas;
        QVERIFY(leerLineasPlantilla(c + "Unicode.mvvpdc", &lineas));
        QCOMPARE(lineas.value(0), QString("DocumentoConsulta"));
        // Names that applying refuses are not offered.
        QVERIFY(escribirArchivo(c + "Control [v2].mvvpdc", "DocumentoConsulta\r\n"));
        QVERIFY(escribirArchivo(c + "a..b.mvvpdc", "DocumentoConsulta\r\n"));
        QVERIFY(escribirArchivo(c + "Tab\t.mvvpdc", "DocumentoConsulta\r\n"));
        // Names a list would draw on two lines or back to front are not offered;
        // letters of any script, joiners and picture characters are names as any.
        const QStringList nuevas = {
            QString::fromUtf8("Revisión 😀"), QString::fromUtf8("Médica 👩\u200D⚕️"),
            QString::fromUtf8("Nuevo 🫨"), QString::fromUtf8("فارسی\u200Cنیم")};
        const QStringList rechazadas = {QString::fromUtf8("Nom\u2028Sep"),
                                        QString::fromUtf8("Nom\u202ESep"),
                                        QString::fromUtf8("Nom\u2067Sep")};
        for (const QString &n : nuevas + rechazadas)
            QVERIFY(escribirArchivo(c + n + ".mvvpdc", "DocumentoConsulta\r\n"));
        // Subfolders are not searched, so the matching template inside this one must not appear.
        QVERIFY(QDir(c).mkpath("sub"));
        QVERIFY(escribirArchivo(c + "sub/Honda.mvvpdc", "DocumentoConsulta\r\n"));
        QStringList esperadas = QStringList{"Control", "Ingreso", "Unicode"} + nuevas;
        QStringList listadas = listarPlantillas(c, "DocumentoConsulta");
        // Both lists are sorted because this test fixes which names are offered and not their
        // order.
        esperadas.sort();
        listadas.sort();
        QCOMPARE(listadas, esperadas);
        QCOMPARE(listarPlantillas(c, "DocumentoOtro"), QStringList{"Otra"});
        QVERIFY(listarPlantillas(c, "").isEmpty());
        QVERIFY(listarPlantillas(QString(), "DocumentoConsulta").isEmpty());
    }

    // Links to devices, pipes or files elsewhere are not listed, and a file is
    // never read past its first line.
    void listadoSinEnlacesNiArchivosEnteros()
    {
        QTemporaryDir dir;
        const QString c = dir.path() + "/Plantillas/";
        QVERIFY(QDir(dir.path()).mkpath("Plantillas"));
        QVERIFY(escribirArchivo(c + "Control.mvvpdc", "DocumentoConsulta\r\n"));
        QVERIFY(escribirArchivo(dir.path() + "/fuera.txt", "DocumentoConsulta\r\n"));
        // This device never ends and never gives a line break, so looking for its first line would
        // not finish.
        QVERIFY(QFile::link("/dev/zero", c + "Cero.mvvpdc"));
        // Opening a pipe for reading waits until someone writes to it, so a listing that tried
        // would hang. The call is POSIX and takes the name as encoded bytes.
        QVERIFY(mkfifo(QFile::encodeName(c + "Tubo.mvvpdc").constData(), 0600) == 0);
        // A relative target is resolved from the link's own folder, so this reaches the file one
        // level up. Its first line does match, which leaves its location as the reason to leave it
        // out.
        QVERIFY(QFile::link("../fuera.txt", c + "Fuera.mvvpdc"));
        QVERIFY(QFile::link("Control.mvvpdc", c + "Copia.mvvpdc"));
        QFile grande(c + "Grande.mvvpdc");
        QVERIFY(grande.open(QIODevice::WriteOnly));
        grande.write("DocumentoConsulta\r\n");
        // The cast comes before the shift because 1 shifted by 33 does not fit in a 32-bit int.
        QVERIFY(grande.resize(qint64(1) << 33)); // sparse: 8 GB to read whole
        grande.close();
        const qint64 antes = bytesLeidos();
        // The big one is past what a template may weigh, and applying it
        // would refuse it: it is not offered.
        QCOMPARE(listarPlantillas(c, "DocumentoConsulta"), (QStringList{"Control", "Copia"}));
        // Reading the big one whole would be 8 GB; its first line is a few bytes.
        QVERIFY(antes >= 0);
        // The counter covers the whole process, so the limit of 1 MiB leaves room for other reads
        // while staying far below the size of the large file.
        QVERIFY2(bytesLeidos() - antes < 1024 * 1024,
                 qPrintable(QString::number(bytesLeidos() - antes)));
        // What is listed applies: a link to a template of the same folder is
        // read; one that leads out of it is not.
        QStringList lineas;
        QString error;
        QVERIFY2(leerLineasPlantilla(c + "Copia.mvvpdc", &lineas, &error), qPrintable(error));
        QCOMPARE(lineas.value(0), QString("DocumentoConsulta"));
        QVERIFY(!leerLineasPlantilla(c + "Fuera.mvvpdc", &lineas, &error));
        // The test looks for this piece of the message, so rewording the error means changing it
        // here too.
        QVERIFY2(error.contains("es un enlace"), qPrintable(error));
    }

    void rutas_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("valida");
        QTest::newRow("simple") << "Control" << true;
        QTest::newRow("con blancos y tilde") << "Control de niño" << true;
        // A file name holds 255 bytes, ".mvvpdc" included.
        QTest::newRow("tan largo como cabe") << QString(248, QLatin1Char('a')) << true;
        // 249 letters and the 7 bytes of the extension make 256, one too many.
        QTest::newRow("más largo de lo que cabe") << QString(249, QLatin1Char('a')) << false;
        // The limit counts UTF-8 bytes, not characters. Each ñ takes two, so 124 of them give 248
        // + 7 = 255, while 125 give 257.
        QTest::newRow("de dos bytes, tan largo como cabe") << QString(124, QChar(0xF1)) << true;
        QTest::newRow("de dos bytes, más largo") << QString(125, QChar(0xF1)) << false;
        // 63 characters of four bytes make 252 + 7 = 259. The QString holds just 126 UTF-16 units,
        // so a check on its length would let this name through.
        QTest::newRow("de cuatro bytes, más largo")
            << QString::fromUcs4(std::u32string(63, U'\U0001F600').c_str()) << false;
        // Separators would lead out of the folder or into another one, and two dots in a row are
        // refused even inside a name. Each text also serves as the name of its row.
        for (const char *n : {"../x", "a/b", "a\\b", "a:b", "a*", "a?", "a\"b", "a<b", "a>b", "a|b",
                              "..", "a..b", "a\tb"})
            QTest::newRow(n) << QString::fromUtf8(n) << false;
    }

    void rutas()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, valida);
        QTemporaryDir dir;
        const QString r = rutaPlantilla(dir.path() + "/", nombre);
        // An empty path is how a refused name is reported, so callers must test for it before
        // opening anything.
        QCOMPARE(!r.isEmpty(), valida);
        if (valida)
            QCOMPARE(r, dir.path() + "/" + nombre + ".mvvpdc");
        // Without a folder even a good name gives no path, so nothing ends up relative to the
        // working directory.
        QVERIFY(rutaPlantilla(QString(), "Control").isEmpty());
    }
};

QTEST_MAIN(TstPlantillaDocumento)
#include "tst_plantilladocumento.moc"
