/*
 * Feeds pictures from files and from memory to proIMG_Convertir and escribirImagen, then reads the
 * results back to check format, colours, byte size, permissions and error text. Sources come from
 * bitmap() or are built inside the test. Everything lands in one temporary directory that lives as
 * long as the test object, so a file left by one data row is still there for the next. Tests with
 * a _data slot run once for each of its rows.
 */
#include "images/Conversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace images;

// Picture files turned into other picture files, and the failures that reach the caller.
class TstConversion : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString ruta(const QString &nombre) const { return m_dir.filePath(nombre); }

    // A bitmap of 40 x 30 pixels in two colours; its path.
    QString bitmap(const QString &nombre)
    {
        QImage imagen(40, 30, QImage::Format_RGB32);
        imagen.fill(QColor(200, 40, 40));
        // Columns 0 to 19 turn blue and 20 to 39 keep the red fill, so a sample at x = 5 has a
        // known colour.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 20; ++x)
                imagen.setPixel(x, y, qRgb(20, 60, 200));
        return imagen.save(ruta(nombre), "BMP") ? ruta(nombre) : QString();
    }

    static QByteArray contenido(const QString &archivo)
    {
        QFile f(archivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QByteArray formatoLeido(const QString &archivo)
    {
        // The reader checks the contents before it names a format, so wrong data under the right
        // suffix does not pass.
        return QImageReader(archivo).format();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void convierte_data()
    {
        // The second column serves twice: as the suffix of the target and as the format the reader
        // must report.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("formato");
        QTest::newRow("JPEG") << kFormatoJPEG << QByteArray("jpeg");
        QTest::newRow("TIFF con LZW") << kFormatoTIFF << QByteArray("tiff");
        QTest::newRow("JPEG en minúsculas")
            << QString(kFormatoJPEG).toLower() << QByteArray("jpeg");
        QTest::newRow("PNG") << kFormatoPNG << QByteArray("png");
        QTest::newRow("GIF") << kFormatoGIF << QByteArray("gif");
    }
    void convierte()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, formato);
        const QString origen = bitmap("origen.bmp");
        const QByteArray antes = contenido(origen);
        const QString destino = ruta("destino." + formato);
        // Both JPEG rows write destino.jpeg; without this, the file of the first could pass for
        // the result of the second.
        QFile::remove(destino);
        QString error;
        QVERIFY2(proIMG_Convertir(origen, destino, id, 100, "LZW", &error), qPrintable(error));
        QCOMPARE(formatoLeido(destino), formato);
        const QImage leida(destino);
        QCOMPARE(leida.size(), QSize(40, 30));
        // Quality 100 (or a lossless format) keeps the colours close.
        const QColor izquierda = leida.pixelColor(5, 15);
        // (5, 15) lies in the blue half, filled with (20, 60, 200); the margin of 12 levels leaves
        // room for JPEG rounding.
        QVERIFY(qAbs(izquierda.blue() - 200) < 12 && qAbs(izquierda.red() - 20) < 12);
        // The source is still there, unchanged.
        QCOMPARE(contenido(origen), antes);
    }

    // The JPEG identifier's quality applies only when the identifier is exact.
    void calidadSoloConElIdentificadorExacto()
    {
        QImage ruido(200, 200, QImage::Format_RGB32);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                ruido.setPixel(x, y,
                               qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x + y * 7) % 256));
        QVERIFY(proIMG_Convertir(ruido, ruta("q5.jpg"), kFormatoJPEG, 5, "", nullptr));
        QVERIFY(proIMG_Convertir(ruido, ruta("q5min.jpg"), QString(kFormatoJPEG).toLower(), 5, "",
                                 nullptr));
        QVERIFY(proIMG_Convertir(ruido, ruta("q100.jpg"), kFormatoJPEG, 100, "", nullptr));
        // The lower-case call also asked for quality 5, yet its file must fall strictly between
        // the two exact ones: larger than a true 5, smaller than 100.
        QVERIFY(QFileInfo(ruta("q5.jpg")).size() < QFileInfo(ruta("q5min.jpg")).size());
        QVERIFY(QFileInfo(ruta("q5min.jpg")).size() < QFileInfo(ruta("q100.jpg")).size());
    }

    void transparenteSobreBlanco()
    {
        QImage imagen(10, 10, QImage::Format_ARGB32);
        // Qt::transparent is black with alpha 0, so merely dropping the alpha would give a black
        // JPEG instead of a near-white one.
        imagen.fill(Qt::transparent);
        QVERIFY(proIMG_Convertir(imagen, ruta("transparente.jpg"), kFormatoJPEG, 100, "", nullptr));
        const QColor c = QImage(ruta("transparente.jpg")).pixelColor(5, 5);
        QVERIFY2(c.lightness() > 245, qPrintable(c.name()));
    }

    // Whatever fails, an existing target keeps its bytes and the caller hears why.
    // A picture written privately is its owner's alone from its first byte
    // (the program's temporaries of clinical pictures), and reads back whole.
    void imagenPrivada_data()
    {
        QTest::addColumn<bool>("privado");
        QTest::addColumn<int>("permisos");
        QTest::newRow("privada") << true << int(QFile::ReadOwner | QFile::WriteOwner);
        QTest::newRow("como las demás")
            << false
            << int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    void imagenPrivada()
    {
        QFETCH(bool, privado);
        QFETCH(int, permisos);
        const QString destino = ruta(privado ? "privada.bmp" : "comun.bmp");
        QImage imagen(40, 30, QImage::Format_RGB32);
        imagen.fill(QColor(10, 120, 30));
        // With mask 022 a file created as 0666 ends up as 0644, which is what the common row
        // expects. The mask belongs to the whole process, so it is put back before a failed check
        // can leave the function.
        const mode_t mascara = umask(022);
        QString error;
        const bool ok = escribirImagen(imagen, destino, "bmp", privado, &error);
        umask(mascara);
        QVERIFY2(ok, qPrintable(error));
        // 0x7077 keeps the owner, group and other digits and drops 0x0700, where Qt reports the
        // rights of the current user. That leaves 0x6000 for the private row and 0x6044 for the
        // common one.
        QCOMPARE(int(QFileInfo(destino).permissions() & 0x7077), permisos);
        QCOMPARE(QImage(destino).convertToFormat(QImage::Format_RGB32), imagen);
    }

    void fallas_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("identificador desconocido") << "id";
        QTest::newRow("origen que falta") << "origen";
        QTest::newRow("origen que no es imagen") << "texto";
        QTest::newRow("escritura que falla") << "escritura";
        QTest::newRow("carpeta que falta") << "carpeta";
    }
    void fallas()
    {
        QFETCH(QString, caso);
        QString destino = ruta("existente.jpg");
        if (caso == "carpeta")
            destino = ruta("no/existe/destino.jpg");
        const QByteArray viejo("contenido anterior");
        // The missing folder has no place for an old file. In the other rows f closes at the end
        // of this block, so the old bytes are on disk before the conversion starts.
        if (caso != "carpeta") {
            QFile f(destino);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(viejo);
        }
        QString error;
        bool ok = true;
        if (caso == "id") {
            ok = proIMG_Convertir(bitmap("a.bmp"), destino,
                                  "{00000000-0000-0000-0000-000000000000}", 100, "LZW", &error);
        } else if (caso == "origen") {
            ok = proIMG_Convertir(ruta("no hay.bmp"), destino, kFormatoJPEG, 100, "LZW", &error);
        } else if (caso == "texto") {
            QFile t(ruta("nota.bmp"));
            QVERIFY(t.open(QIODevice::WriteOnly));
            t.write("no soy una imagen");
            t.close();
            ok = proIMG_Convertir(ruta("nota.bmp"), destino, kFormatoJPEG, 100, "LZW", &error);
        } else if (caso == "escritura") {
            // JPEG cannot hold a side past 65500 pixels: the writer fails half-way.
            QImage ancha(70000, 1, QImage::Format_RGB32);
            ancha.fill(Qt::gray);
            ok = proIMG_Convertir(ancha, destino, kFormatoJPEG, 100, "LZW", &error);
        } else {
            ok = proIMG_Convertir(bitmap("b.bmp"), destino, kFormatoJPEG, 100, "LZW", &error);
        }
        QVERIFY(!ok);
        QVERIFY(!error.isEmpty());
        if (caso == "carpeta")
            QVERIFY(!QFile::exists(destino));
        else
            QCOMPARE(contenido(destino), viejo);
        // Nothing half-written stays beside it.
        QCOMPARE(QDir(QFileInfo(ruta("existente.jpg")).path())
                     .entryList({"existente.jpg*"}, QDir::Files),
                 QStringList{"existente.jpg"});
    }
};

QTEST_MAIN(TstConversion)
#include "tst_conversion.moc"
