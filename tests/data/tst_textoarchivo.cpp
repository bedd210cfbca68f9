/*
 * Checks the helpers that turn text into file names, judge whether bytes are text, shorten quoted
 * text, end a sentence and refuse long paths. Apart from reversibleEnTodo the tests are
 * data-driven: a _data slot fills a table and Qt Test runs the slot of the same name once for each
 * row. The tests of names and paths also create real files below temporary folders, so the file
 * system has to agree with the strings.
 */
#include "data/EscrituraArchivo.h"
#include "data/TextoArchivo.h"
#include "fixtures/OrigenesMalos.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace data;

// File names built from history numbers: what the file-name rule refuses is
// encoded one way back, and what it took stays as it was.
class TstTextoArchivo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codificar_data()
    {
        QTest::addColumn<QString>("parte");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("numero") << "1234"
                                << "1234";
        // A blank between letters stays; only in a part made of nothing but blanks, as in "solo
        // blancos", are the blanks encoded.
        QTest::newRow("enie y blanco") << "Ñandú 7"
                                       << "Ñandú 7";
        QTest::newRow("quince") << "123456789012345"
                                << "123456789012345";
        QTest::newRow("un punto dentro") << "A.1"
                                         << "A.1";
        // A "%" needs two hexadecimal digits after it to be a code. At the end of the text, or
        // before "G1", it is plain and stays.
        QTest::newRow("por ciento suelto") << "50%"
                                           << "50%";
        QTest::newRow("por ciento y una letra") << "5%G1"
                                                << "5%G1";
        QTest::newRow("corchetes") << "H[1]"
                                   << "H%5B1%5D";
        QTest::newRow("barra") << "A/B"
                               << "A%2FB";
        QTest::newRow("barra invertida") << "A\\B"
                                         << "A%5CB";
        // Both dots are encoded, while the single dot inside "A.1" is left alone: only a run of
        // dots or a lone dot means something as a path.
        QTest::newRow("dos puntos seguidos") << ".."
                                             << "%2E%2E";
        QTest::newRow("un punto solo") << "."
                                       << "%2E";
        QTest::newRow("subir dentro") << "a/../b"
                                      << "a%2F%2E%2E%2Fb";
        QTest::newRow("comodines") << "*?<>|:\""
                                   << "%2A%3F%3C%3E%7C%3A%22";
        QTest::newRow("control") << QString("a\tb\nc") << "a%09b%0Ac";
        QTest::newRow("solo blancos") << "  "
                                      << "%20%20";
        // A "%" the decoder would take for a code is itself encoded.
        QTest::newRow("por ciento y hex") << "5%41"
                                          << "5%2541";
        // "%u" and four hexadecimal digits is the decoder's long form. With its "%" written as
        // "%25", decoding gives back the six typed characters and not an accented letter.
        QTest::newRow("por ciento y codigo largo") << "5%u00E9"
                                                   << "5%25u00E9";
        // Whatever trims to "." or to nothing still gives a name.
        QTest::newRow("blanco y punto") << " ."
                                        << " %2E";
        QTest::newRow("punto y blanco") << ". "
                                        << "%2E ";
        // A no-break space trims away as a blank does, so the dot beside it would stand alone and
        // is encoded, while the space itself stays.
        QTest::newRow("no separable y punto")
            << QString(QChar(0xA0)) + "." << QString(QChar(0xA0)) + "%2E";
        // The long form is used although the value A0 would fit in two digits; compare "%20" for
        // the plain blank in the next row.
        QTest::newRow("solo no separable") << QString(QChar(0xA0)) << "%u00A0";
        QTest::newRow("solo espacio largo") << QString(QChar(0x2003)) + " "
                                            << "%u2003%20";
        // Half a surrogate pair has no form on disk; a whole pair stays.
        QTest::newRow("mitad alta") << "7" + QString(QChar(0xD800)) << "7%uD800";
        QTest::newRow("mitad baja") << QString(QChar(0xDC00)) + "A"
                                    << "%uDC00A";
        // These four UTF-8 bytes are one character, held by QString as a high and a low half that
        // belong together.
        QTest::newRow("par entero")
            << QString::fromUtf8("7\xF0\x9F\x98\x80") << QString::fromUtf8("7\xF0\x9F\x98\x80");
    }
    void codificar()
    {
        QFETCH(QString, parte);
        QFETCH(QString, nombre);
        // The table is read in both directions: the part gives the name and the name gives the
        // part, so an encoding that loses something fails here even when the name looks right.
        QCOMPARE(NombreArchivo::codificar(parte), nombre);
        QCOMPARE(NombreArchivo::decodificar(nombre), parte);
        // validar returns the reason for refusing a name; an empty text means it is accepted.
        QCOMPARE(NombreArchivo::validar(nombre), QString());
        QTemporaryDir dir;
        const QString carpeta = dir.path() + "/Recuperacion/";
        QVERIFY(QDir().mkpath(carpeta));
        // dentroDe gives the full path, or an empty text, which the next check would catch before
        // a file is opened.
        const QString ruta = NombreArchivo::dentroDe(carpeta, "x-" + nombre + ".zuvkxdr");
        QVERIFY(!ruta.isEmpty());
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Listing the folder, rather than asking whether the file exists, proves that the name on
        // disk is the one built, character for character.
        QCOMPARE(QDir(carpeta).entryList(QDir::Files), QStringList{"x-" + nombre + ".zuvkxdr"});
        // Nothing may appear beside the folder: a part such as "a/../b" that climbed out would
        // show up here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"Recuperacion"});
    }

    // Every string of up to four characters from an alphabet of the hard
    // cases: each name is valid, decodes back, and no two parts share one.
    void reversibleEnTodo()
    {
        // Nine characters, among them the pieces that codes are made of. Lengths one to four give
        // 9 + 81 + 729 + 6561 = 7380 parts, enough for a whole "%4F" with a character before or
        // after it.
        const QString alfabeto = "%4.[/aFu ";
        QSet<QString> nombres;
        // Starting from one empty text, each round appends every letter of the alphabet to the
        // parts of the round before.
        QStringList partes{QString()};
        int total = 0;
        for (int largo = 1; largo <= 4; ++largo) {
            QStringList siguientes;
            for (const QString &p : std::as_const(partes))
                for (const QChar c : alfabeto)
                    siguientes << p + c;
            partes = siguientes;
            // Parts with a "%" are left out of the own-name check below, because a "%" that starts
            // a code is itself encoded.
            for (const QString &p : std::as_const(partes)) {
                const QString n = NombreArchivo::codificar(p);
                QVERIFY2(NombreArchivo::validar(n).isEmpty(), qPrintable(p + " -> " + n));
                QCOMPARE(NombreArchivo::decodificar(n), p);
                // A part the rule took is its own name.
                if (NombreArchivo::validar(p).isEmpty() && !p.contains('%'))
                    QCOMPARE(n, p);
                nombres.insert(n);
                ++total;
            }
        }
        // A set drops repeats, so its size equals the count only when no two parts gave the same
        // name.
        QCOMPARE(nombres.size(), total);
        // The loop starts at length one, so the empty part is checked apart.
        QCOMPARE(NombreArchivo::codificar(QString()), QString());
    }

    // What a file that is no text is called. A few bytes with a null, or a
    // file of nulls alone, are no UTF-16 or UTF-32 without their mark: those
    // need one column of letters and the other columns null.
    void motivoNoTexto_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("motivo");
        const QString nulos = "tiene bytes nulos";
        const QString sin16 = "UTF-16 sin su marca";
        const QString sin32 = "UTF-32 sin su marca";
        using origenesmalos::utf16;
        using origenesmalos::utf32;
        const QString texto = "DocumentoConsulta\r\n";
        QTest::newRow("un nulo") << QByteArray(1, '\0') << nulos;
        // The length is given because a QByteArray built from a plain literal would end at the
        // first null.
        QTest::newRow("letra y nulo") << QByteArray("a\0", 2) << nulos;
        QTest::newRow("nulo entre letras") << QByteArray("x\0y", 3) << nulos;
        QTest::newRow("dos letras y nulo") << QByteArray("ab\0", 3) << nulos;
        QTest::newRow("solo nulos") << QByteArray(512, '\0') << nulos;
        // Half the bytes are null, as in UTF-16, but they lie in one block instead of alternating
        // with letters.
        QTest::newRow("mitad nulos, mitad letras")
            << QByteArray(256, '\0') + QByteArray(256, 'a') << nulos;
        // Four bytes, a, null, b, null, already show the two columns; the three bytes of "dos
        // letras y nulo" do not.
        QTest::newRow("UTF-16 LE corto") << utf16("ab", false) << sin16;
        QTest::newRow("UTF-16 BE") << utf16(texto, true) << sin16;
        QTest::newRow("UTF-16 LE") << utf16(texto, false) << sin16;
        QTest::newRow("UTF-32 LE") << utf32(texto, false) << sin32;
        QTest::newRow("UTF-32 BE") << utf32(texto, true) << sin32;
        QTest::newRow("texto") << QByteArray("DocumentoConsulta\r\n") << QString();
        QTest::newRow("UTF-16 con marca")
            << QByteArray("\xFF\xFE", 2) + utf16(texto, false) << QString();
        QTest::newRow("vacío") << QByteArray() << "está vacío.";
    }
    void motivoNoTexto()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, motivo);
        const QString dicho = Texto::motivoNoTexto(bytes);
        // An expected empty reason is compared whole, since contains() with an empty text is true
        // for any answer.
        if (motivo.isEmpty())
            QCOMPARE(dicho, QString());
        else
            QVERIFY2(dicho.contains(motivo), qPrintable(dicho));
    }

    // The verdict for a template: control characters and a U+FFFD the file
    // holds are text; bytes its mark's encoding cannot read are not.
    void motivoIlegible_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("motivo");
        const QString noSeLeen = "su línea 2 tiene bytes que no se leen como texto";
        QTest::newRow("control") << QByteArray("HC\r\nuno\x01\x1b\r\n") << QString();
        // Here the replacement character is really in the file, as valid UTF-8, and must not be
        // taken for the trace of a failed decoding.
        QTest::newRow("U+FFFD en UTF-8") << QString("HC\r\n\uFFFD\r\n").toUtf8() << QString();
        QTest::newRow("marca UTF-8, bytes que no lo son")
            << QByteArray("\xEF\xBB\xBFHC\r\n\xC3\x28\r\n") << noSeLeen;
        QTest::newRow("marca UTF-16, byte suelto")
            << QByteArray("\xFF\xFE") + origenesmalos::utf16("HC\r\nx", false) + "y" << noSeLeen;
        QTest::newRow("nulos") << QByteArray("HC\r\n\0\r\n", 6) << "tiene bytes nulos";
    }
    void motivoIlegible()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, motivo);
        const QString dicho = Texto::motivoIlegible(bytes);
        if (motivo.isEmpty())
            QCOMPARE(dicho, QString());
        else
            QVERIFY2(dicho.contains(motivo), qPrintable(dicho));
    }
    // A text from outside as a message quotes it: one line, at most the bound
    // of characters as a reader counts them, "…" when cut.
    void recortado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("largo");
        QTest::addColumn<QString>("citado");
        const QString puntos(QChar(0x2026));
        const QString ene = QString::fromUtf8("n\u0303");     // n and its tilde, two code units
        const QString cara = QString::fromUtf8("\U0001F600"); // one character, a surrogate pair
        // Three emoji held together by two joiners: eight code units that a reader sees as one
        // character.
        const QString familia = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QTest::newRow("vacío") << QString() << 10 << QString();
        QTest::newRow("corto") << "Peso" << 10 << "Peso";
        QTest::newRow("justo en el límite") << QString(10, 'a') << 10 << QString(10, 'a');
        QTest::newRow("uno de más") << QString(11, 'a') << 10 << QString(10, 'a') + puntos;
        // Each accented letter here is a single code, so the bound of six falls exactly before
        // "xyz".
        QTest::newRow("ñ y tildes de un código")
            << QString::fromUtf8("ñáéíóú") + "xyz" << 6 << QString::fromUtf8("ñáéíóú") + puntos;
        // Counting code units would stop after the "n" and lose its tilde; the bound of five
        // covers both.
        QTest::newRow("letra y su tilde en el corte")
            << QString(4, 'a') + ene + "b" << 5 << QString(4, 'a') + ene + puntos;
        QTest::newRow("letra y su tilde justo después del corte")
            << QString(4, 'a') + ene << 4 << QString(4, 'a') + puntos;
        QTest::newRow("par sustituto en el corte")
            << QString(3, 'a') + cara + "b" << 4 << QString(3, 'a') + cara + puntos;
        // A character that does not fit is left out whole, never cut to half its pair.
        QTest::newRow("par sustituto sin caber")
            << QString(3, 'a') + cara << 3 << QString(3, 'a') + puntos;
        QTest::newRow("emoji de varios códigos") << familia + familia << 1 << familia + puntos;
        QTest::newRow("saltos de línea")
            << "uno\r\ndos\ntres\rcuatro" << 40 << "uno dos tres cuatro";
        QTest::newRow("tabulador y separador de línea")
            << QString("a\tb") + QChar(0x2028) + "c" << 40 << "a b c";
        // The escape, the null and the direction mark each become one U+FFFD, so they stay visible
        // in the message but cannot act on it.
        QTest::newRow("de control y de dirección")
            << QString("\x1b[2J") + QChar(0) + "x" + QChar(0x202E) + "yz" << 40
            << QString(QChar::ReplacementCharacter) + "[2J" + QChar::ReplacementCharacter + "x" +
                   QChar::ReplacementCharacter + "yz";
        // Each "\r\n" counts as one blank: five letters and two blanks make the seven allowed.
        QTest::newRow("saltos en el corte") << "linea\r\n\r\notra" << 7 << "linea  " + puntos;
        QTest::newRow("diez millones") << QString(10'000'000, u'ñ') << Texto::kCitaValor
                                       << QString(Texto::kCitaValor, u'ñ') + puntos;
        // Ten million code units made only of line breaks: the bound is counted in the blanks they
        // turn into, one for each pair.
        QTest::newRow("diez millones de saltos")
            << QString("\r\n").repeated(5'000'000) << Texto::kCitaNombre
            << QString(Texto::kCitaNombre, ' ') + puntos;
    }
    void recortado()
    {
        QFETCH(QString, texto);
        QFETCH(int, largo);
        QFETCH(QString, citado);
        QCOMPARE(Texto::recortado(texto, largo), citado);
    }

    // A reason inside a message ends with one mark of its own: a period is
    // added only when it has none.
    void oracion_data()
    {
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("oracion");
        QTest::newRow("vacío") << QString() << QString();
        // Nothing is left after trimming, so no lone period is made.
        QTest::newRow("solo blancos") << "  " << QString();
        QTest::newRow("sin punto") << "File too large"
                                   << "File too large.";
        QTest::newRow("con punto") << "no se cambió nada."
                                   << "no se cambió nada.";
        QTest::newRow("con punto y blancos") << " no se cambió nada. \n"
                                             << "no se cambió nada.";
        QTest::newRow("pregunta") << "¿otra vez?"
                                  << "¿otra vez?";
        QTest::newRow("exclamación") << "¡no!"
                                     << "¡no!";
        // The "…" of a cut text already counts as an end mark.
        QTest::newRow("cortado") << QString("relation x") + QChar(0x2026)
                                 << QString("relation x") + QChar(0x2026);
    }
    void oracion()
    {
        QFETCH(QString, motivo);
        QFETCH(QString, oracion);
        QCOMPARE(Texto::oracion(motivo), oracion);
    }

    // A path too long is refused by the checked writer before anything is
    // written, naming the part that is too long: its own name, a folder's,
    // or the whole; paths at each limit are written as any other.
    void rutaLarga_data()
    {
        QTest::addColumn<QString>("ruta"); // below a temporary folder
        QTest::addColumn<QString>("motivo");
        const QString carpeta = QString(200, 'c') + '/';
        QTest::newRow("nombre de 255 bytes") << QString(255, 'n') << "";
        // 127 letters of two bytes and one of one byte make 255 bytes in 128 characters: the limit
        // counts bytes, not characters.
        QTest::newRow("nombre de 255 bytes con acentos") << QString(127, u'ñ') + "x"
                                                         << "";
        QTest::newRow("carpeta de 255 bytes") << QString(255, 'c') + "/a.txt"
                                              << "";
        // 15 folders of 201 bytes and a name of 5 make 3020 bytes, which leaves room for the
        // temporary folder's own path.
        QTest::newRow("ruta honda que cabe") << carpeta.repeated(15) + "a.txt"
                                             << "";
        QTest::newRow("nombre de 256 bytes")
            << QString(128, u'ñ') << "su nombre tiene 256 bytes y el sistema admite a lo sumo 255.";
        // The folder's name is itself quoted in the message, so it is cut to 40 characters.
        QTest::newRow("carpeta de 256 bytes")
            << QString(256, 'c') + "/a.txt"
            << "la carpeta \"" + QString(40, 'c') + QChar(0x2026) +
                   "\" de su ruta tiene un nombre de 256 bytes y el sistema admite a lo sumo 255.";
        // 21 × 201 + 5 = 4226 bytes, with each name within its limit, so only the whole is too
        // long. The expected text stops before the number, which depends on where the temporary
        // folder lies.
        QTest::newRow("ruta de más de 4.096 bytes") << carpeta.repeated(21) + "a.txt"
                                                    << "su ruta tiene ";
    }
    void rutaLarga()
    {
        QFETCH(QString, ruta);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString destino = dir.filePath(ruta);
        const QString carpeta = QFileInfo(destino).absolutePath();
        if (motivo.isEmpty())
            QVERIFY(QDir().mkpath(carpeta));
        // The measure and the writer are checked with the same path, so their verdicts cannot
        // drift apart.
        QCOMPARE(NombreArchivo::medirRuta(destino).parte == NombreArchivo::LargoRuta::Cabe,
                 motivo.isEmpty());
        QString error;
        const bool escrito = escribirArchivo(destino, "hola", false, &error);
        if (motivo.isEmpty()) {
            QVERIFY2(escrito, qPrintable(error));
            QVERIFY(QFile::exists(destino));
        } else {
            QVERIFY(!escrito);
            // The reason must follow a colon, after whatever the message says first.
            QVERIFY2(error.contains(": " + motivo), qPrintable(error));
        }
    }
};

// No application object is created, so nothing tested here may need an event loop.
QTEST_APPLESS_MAIN(TstTextoArchivo)
#include "tst_textoarchivo.moc"
