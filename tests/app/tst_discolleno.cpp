#include "admin/GuardarOpciones.h"
#include "data/ArchivosRecuperacion.h"
#include "data/Bd.h"
#include "data/TextoArchivo.h"
#include "editor/ArchivoRecuperacion.h"
#include "editor/EscritorRecuperacion.h"
#include "fixtures/CopiaRecuperacion.h"
#include "fixtures/DiscoLleno.h"
#include "images/Conversion.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

// Every writer of the program on a disk that is full for real (see
// DiscoLleno): each is run over a good file it would replace, reports the
// failure with the system's reason and leaves the good file whole, with no
// temporary beside it. What it writes is small, so it waits in the save
// file's buffer and fails only in the last flush.
class TstDiscoLleno : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString ruta(const QString &nombre) const { return m_dir->filePath(nombre); }

    static QByteArray bytes(const QString &archivo)
    {
        QFile f(archivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QImage dibujo(const QColor &color)
    {
        QImage imagen(8, 6, QImage::Format_RGB32);
        imagen.fill(color);
        return imagen;
    }

    // The recovery writer's picture step as the program does it.
    static editor::EscritorRecuperacion::Convertidor convertidor(const QColor &color)
    {
        return [color](int, const QString &, const QString &final) {
            return images::proIMG_Convertir(dibujo(color), final, images::kFormatoJPEG, 100, "");
        };
    }

    static bool copia(const QString &carpeta, const QString &valor, const QColor &color,
                      bool temporal, QString *error)
    {
        editor::EscritorRecuperacion e(carpeta, copiarecuperacion::base("1234"));
        QHash<int, qint64> escritas;
        return e.guardar(copiarecuperacion::contenido(valor), {{"Foto", color.rgb()}}, temporal,
                         convertidor(color), &escritas, error);
    }

    // A writer: prepares the good file in the folder (returns its path) or
    // writes over it (returns "" when it reports success, else its message).
    using Escritor = std::function<QString(const QString &carpeta, bool bueno)>;

    static QString resultado(bool ok, const QString &error)
    {
        return ok ? QString() : (error.isEmpty() ? QString("(sin mensaje)") : error);
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void escritorSobreArchivoBueno_data()
    {
        QTest::addColumn<Escritor>("escritor");
        QTest::addColumn<QString>("archivo");

        QTest::newRow("Texto::escribirBytes") << Escritor([](const QString &c, bool bueno) {
            const data::Texto::Resultado r =
                data::Texto::escribirBytes(c + "a.ini", bueno ? "[General]\r\nA=1\r\n" : "x");
            return resultado(r.ok, r.error);
        }) << "a.ini";
        QTest::newRow("Texto::escribirLineas privado")
            << Escritor([](const QString &c, bool bueno) {
                   const data::Texto::Resultado r = data::Texto::escribirLineas(
                       c + "Conexiones.ini", {bueno ? "[Conexion]" : "[Otra]", "Clave=1"},
                       data::Texto::Respaldo::Utf8, true);
                   return resultado(r.ok, r.error);
               })
            << "Conexiones.ini";
        // The recovery writer's text alone: an entry without pictures.
        const auto recuperacion = [](bool temporal) {
            return Escritor([temporal](const QString &c, bool bueno) {
                editor::EscritorRecuperacion e(c, copiarecuperacion::base("1234"));
                QHash<int, qint64> escritas;
                QString error;
                const bool ok = e.guardar(copiarecuperacion::contenido(bueno ? "A" : "B"), {},
                                          temporal, convertidor(Qt::red), &escritas, &error);
                return resultado(ok, error);
            });
        };
        const QString base = copiarecuperacion::base("1234");
        QTest::newRow("copia automática")
            << recuperacion(false) << base + data::Recuperacion::kAutomatico;
        QTest::newRow("copia pendiente")
            << recuperacion(true) << base + data::Recuperacion::kPendiente;
        const auto conversion = [](const char *formato) {
            return Escritor([formato](const QString &c, bool bueno) {
                QString error;
                const bool ok =
                    images::proIMG_Convertir(dibujo(bueno ? Qt::darkGreen : Qt::red), c + "foto",
                                             QString::fromLatin1(formato), 90, "LZW", &error);
                return resultado(ok, error);
            });
        };
        QTest::newRow("conversión JPEG") << conversion(images::kFormatoJPEG) << "foto";
        QTest::newRow("conversión GIF") << conversion(images::kFormatoGIF) << "foto";
        QTest::newRow("conversión PNG") << conversion(images::kFormatoPNG) << "foto";
        QTest::newRow("conversión TIFF") << conversion(images::kFormatoTIFF) << "foto";
        QTest::newRow("mapa de bits privado") << Escritor([](const QString &c, bool bueno) {
            QString error;
            const bool ok = images::escribirImagen(dibujo(bueno ? Qt::darkGreen : Qt::red),
                                                   c + "foto.bmp", "bmp", true, &error);
            return resultado(ok, error);
        }) << "foto.bmp";
        QTest::newRow("archivo de referencias") << Escritor([](const QString &c, bool bueno) {
            admin::ArchivoReferencia archivo;
            data::ErrorBd error;
            const bool ok =
                archivo.preparar(c + "referencias.mdb",
                                 c + (bueno ? "origen bueno" : "origen nuevo"), &error) &&
                archivo.confirmar(&error);
            return resultado(ok, error.descripcion);
        }) << "referencias.mdb";
    }
    void escritorSobreArchivoBueno()
    {
        QFETCH(Escritor, escritor);
        QFETCH(QString, archivo);
        const QString carpeta = m_dir->path() + "/";
        // The sources a copy reads, made while there is room.
        for (const auto &[nombre, contenido] :
             {std::pair{"origen bueno", "viejo"}, std::pair{"origen nuevo", "nuevo"}}) {
            QFile f(carpeta + nombre);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(contenido), 5);
        }
        QCOMPARE(escritor(carpeta, true), QString());
        const QByteArray bueno = bytes(carpeta + archivo);
        QVERIFY(!bueno.isEmpty());
        const QStringList antes = QDir(carpeta).entryList(QDir::Files | QDir::Hidden);

        DiscoLleno lleno;
        QVERIFY(lleno.activo());
        const QString error = escritor(carpeta, false);
        lleno.liberar();
        QVERIFY2(error.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(error));
        QCOMPARE(bytes(carpeta + archivo), bueno);
        QCOMPARE(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), antes);
    }

    // The copy the recovery folder held in the fault seen: an automatic save
    // of an entry with a picture on a full disk. The picture cannot be
    // written, so the text is not either, and the last copy keeps its text
    // and its picture.
    void copiaConImagenEnteraConDiscoLleno()
    {
        const QString carpeta = m_dir->path() + "/";
        QString error;
        QVERIFY2(copia(carpeta, "A", Qt::darkGreen, false, &error), qPrintable(error));
        const QString texto = carpeta + copiarecuperacion::base("1234") + ".zuvkxdrauto";
        const QString foto = carpeta + copiarecuperacion::base("1234") + "-IMGS-01.zuvkxdrimg";
        const QByteArray textoBueno = bytes(texto);
        const QByteArray fotoBuena = bytes(foto);
        QVERIFY(!fotoBuena.isEmpty());
        {
            DiscoLleno lleno;
            QVERIFY(lleno.activo());
            const bool ok = copia(carpeta, "B", Qt::red, false, &error);
            lleno.liberar();
            QVERIFY(!ok);
        }
        QVERIFY2(error.contains("imagen 1"), qPrintable(error));
        QCOMPARE(bytes(texto), textoBueno);
        QCOMPARE(bytes(foto), fotoBuena);
        editor::ContenidoRecuperacion c;
        QVERIFY(editor::ArchivoRecuperacion::leerArchivo(texto, &c, &error));
        QCOMPARE(c.documentos.value(0).campos.value(0).valor, QString("A"));
        QCOMPARE(c.imagenes.size(), 1);
        // Space back: the next save is whole.
        QVERIFY2(copia(carpeta, "B", Qt::red, false, &error), qPrintable(error));
        QVERIFY(editor::ArchivoRecuperacion::leerArchivo(texto, &c, &error));
        QCOMPARE(c.documentos.value(0).campos.value(0).valor, QString("B"));
        QVERIFY(bytes(foto) != fotoBuena);
    }
};

QTEST_MAIN(TstDiscoLleno)
#include "tst_discolleno.moc"
