#include "admin/GuardarOpciones.h"
#include "core/ErrorRegistro.h"
#include "data/ArchivosRecuperacion.h"
#include "data/Bd.h"
#include "data/Carpetas.h"
#include "data/Conexiones.h"
#include "data/EscrituraArchivo.h"
#include "data/Instalacion.h"
#include "data/LecturaArchivo.h"
#include "data/TextoArchivo.h"
#include "editor/ArchivoRecuperacion.h"
#include "editor/EscritorRecuperacion.h"
#include "engine/Salida.h"
#include "fixtures/CopiaRecuperacion.h"
#include "fixtures/DiscoLleno.h"
#include "fixtures/ErrorEstandar.h"
#include "fixtures/LugaresFuentes.h"
#include "fixtures/PlataformaPrueba.h"
#include "images/Conversion.h"
#include "patients/ArchivosPaciente.h"
#include "printing/LectorPdf.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unistd.h>
#include <utility>

namespace
{

// The ways source code creates or replaces a file. Broad on purpose: a line
// that only names one of them (a type, a picture's copy()) is listed below
// with what it is.
const lugaresfuentes::Construcciones &construcciones()
{
    static const lugaresfuentes::Construcciones c = {
        {"archivo guardado", QRegularExpression(R"(\bQSaveFile\b)")},
        {"abierto para escribir",
         QRegularExpression(R"(\b(WriteOnly|ReadWrite|Append|NewOnly|Truncate)\b|)"
                            R"(\bO_(WRONLY|RDWR|CREAT|APPEND|TRUNC)\b|)"
                            R"(\b(creat|mkstemp|mkostemp|tmpfile|freopen)\()")},
        {"escrito a mano",
         QRegularExpression(R"(\b(fopen|fwrite|ofstream|fstream|QTemporaryFile|QSettings|)"
                            R"(QLockFile|ftruncate|QTextDocumentWriter|QSvgGenerator|)"
                            R"(setStandardOutputFile)\b|(?<![.>])\btruncate\(|::write\()")},
        // A print dialog can send the job to a file the user names.
        {"PDF o impresión",
         QRegularExpression(R"(\b(QPdfWriter|QPrintDialog|QPrintPreviewDialog|QPageSetupDialog)\b|)"
                            R"(\bQPrinter\s+\w+\s*[({;]|setOutputFileName)")},
        {"imagen", QRegularExpression(R"(\bQImageWriter\b|(\.|->)save\(\s*[^)\s])")},
        {"copia o cambio de nombre",
         QRegularExpression(R"(\b(copy|rename|link|symlink|copy_file|create_symlink|)"
                            R"(create_hard_link)\()")},
        {"base de datos en archivo", QRegularExpression(R"(\bsetDatabaseName\()")},
    };
    return c;
}

} // namespace

// Every writer of the program on a disk that is full for real (see
// DiscoLleno): each is run over a good file it would replace, reports the
// failure with the system's reason and leaves the good file whole, with no
// temporary beside it. Small writes wait in the writer's buffer and fail
// only in the last flush. The rows name the places of the sources they reach;
// a place that creates or replaces a file and no row names fails the test.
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
        editor::ImagenesEscritas escritas;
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

    struct Fila {
        QString nombre;
        Escritor escritor;
        QString archivo;
        QStringList lugares;
    };

    // The bytes of the source a write takes, as a picture chosen earlier was read.
    static QByteArray leido(const QString &carpeta, bool bueno)
    {
        QByteArray datos;
        data::Lectura::leer(carpeta + (bueno ? "origen bueno" : "origen nuevo"),
                            data::Lectura::kImagen, data::Lectura::Enlace::Seguir, &datos);
        return datos;
    }

    static QStringList escrituraChequeada()
    {
        return {"data/EscrituraArchivo.cpp | O_TMPFILE | O_WRONLY",
                "data/EscrituraArchivo.cpp | O_WRONLY | O_CREAT | O_EXCL",
                "data/EscrituraArchivo.cpp | m_archivo->open(fd, QIODevice::WriteOnly",
                "data/EscrituraArchivo.cpp | std::rename(QFile::encodeName(m_temporal)",
                "data/EscrituraArchivo.cpp | ::write(fd, \"\", 1)"};
    }

    // A report of two pages; `horizontal` on landscape paper.
    static std::unique_ptr<engine::Informe> informe(const QString &caption, bool horizontal)
    {
        auto i = std::make_unique<engine::Informe>("Prueba");
        i->fijarCaption(caption);
        i->fijarHorizontal(horizontal);
        i->agregarBanda("Detalle", engine::TipoBanda::Detalle, 200);
        return i;
    }

    // The PDF the reports and the print roads write.
    static QStringList pdf()
    {
        return escrituraChequeada()
               << "engine/Salida.cpp | std::function<bool(QPdfWriter &)> &pintar"
               << "engine/Salida.cpp | QPdfWriter pdf(archivo.dispositivo())";
    }

    static std::vector<Fila> filas()
    {
        std::vector<Fila> f;
        f.push_back({"Texto::escribirBytes",
                     [](const QString &c, bool bueno) {
                         const data::Texto::Resultado r = data::Texto::escribirBytes(
                             c + "a.ini", bueno ? "[General]\r\nA=1\r\n" : "x");
                         return resultado(r.ok, r.error);
                     },
                     "a.ini", escrituraChequeada()});
        f.push_back({"Texto::escribirLineas privado",
                     [](const QString &c, bool bueno) {
                         const data::Texto::Resultado r = data::Texto::escribirLineas(
                             c + "Conexiones.ini", {bueno ? "[Conexion]" : "[Otra]", "Clave=1"},
                             data::Texto::Respaldo::Utf8, true);
                         return resultado(r.ok, r.error);
                     },
                     "Conexiones.ini", escrituraChequeada()});
        // The recovery writer's text alone: an entry without pictures.
        const auto recuperacion = [](bool temporal) {
            return Escritor([temporal](const QString &c, bool bueno) {
                editor::EscritorRecuperacion e(c, copiarecuperacion::base("1234"));
                editor::ImagenesEscritas escritas;
                QString error;
                const bool ok = e.guardar(copiarecuperacion::contenido(bueno ? "A" : "B"), {},
                                          temporal, convertidor(Qt::red), &escritas, &error);
                return resultado(ok, error);
            });
        };
        const QString base = copiarecuperacion::base("1234");
        f.push_back({"copia automática", recuperacion(false),
                     base + data::Recuperacion::kAutomatico, escrituraChequeada()});
        f.push_back({"copia pendiente", recuperacion(true), base + data::Recuperacion::kPendiente,
                     escrituraChequeada()});
        const auto conversion = [](const char *formato) {
            return Escritor([formato](const QString &c, bool bueno) {
                QString error;
                const bool ok =
                    images::proIMG_Convertir(dibujo(bueno ? Qt::darkGreen : Qt::red), c + "foto",
                                             QString::fromLatin1(formato), 90, "LZW", &error);
                return resultado(ok, error);
            });
        };
        const QStringList imagen =
            escrituraChequeada()
            << "images/Conversion.cpp | const std::function<void(QImageWriter &)> &ajustar"
            << "images/Conversion.cpp | QImageWriter escritor(archivo.dispositivo(), formato)"
            << "images/Conversion.cpp | [&](QImageWriter &escritor)"
            << "images/Conversion.cpp | [](QImageWriter &) {}";
        f.push_back({"conversión JPEG", conversion(images::kFormatoJPEG), "foto", imagen});
        f.push_back({"conversión GIF", conversion(images::kFormatoGIF), "foto", imagen});
        f.push_back({"conversión PNG", conversion(images::kFormatoPNG), "foto", imagen});
        f.push_back({"conversión TIFF", conversion(images::kFormatoTIFF), "foto", imagen});
        f.push_back({"mapa de bits privado",
                     [](const QString &c, bool bueno) {
                         QString error;
                         const bool ok =
                             images::escribirImagen(dibujo(bueno ? Qt::darkGreen : Qt::red),
                                                    c + "foto.bmp", "bmp", true, &error);
                         return resultado(ok, error);
                     },
                     "foto.bmp", imagen});
        // A picture larger than the file's buffer: the picture writer's own
        // write is the one that fails.
        f.push_back({"imagen grande",
                     [](const QString &c, bool bueno) {
                         QImage grande(400, 300, QImage::Format_RGB32);
                         grande.fill(bueno ? Qt::darkGreen : Qt::red);
                         QString error;
                         const bool ok =
                             images::escribirImagen(grande, c + "grande.bmp", "bmp", true, &error);
                         return resultado(ok, error);
                     },
                     "grande.bmp", imagen});
        // The store itself: SQLite writes its file through its own journal;
        // a write that finds no room gives the system's reason and leaves
        // the file as its last commit left it.
        f.push_back({"almacén SQLite",
                     [](const QString &c, bool bueno) {
                         data::FuenteDatos fuente;
                         fuente.driver = "QSQLITE";
                         fuente.archivo = c + "almacen.db";
                         data::Conexion con(fuente, bueno);
                         if (!con.abierta())
                             return resultado(false, con.error().descripcion);
                         if (bueno && !con.ejecutar("CREATE TABLE t (x TEXT)").ok)
                             return QString("sin tabla");
                         const data::ResultadoBd r =
                             con.ejecutar("INSERT INTO t (x) VALUES (?)",
                                          {bueno ? QString("viejo") : QString(20000, 'n')});
                         return resultado(r.ok, r.error.descripcion);
                     },
                     "almacen.db",
                     {"data/Bd.cpp | db.setDatabaseName(m_fuente.archivo)"}});
        f.push_back({"archivo de referencias",
                     [](const QString &c, bool bueno) {
                         // A picture as it was read when the user chose it.
                         admin::ArchivoReferencia archivo;
                         data::ErrorBd error;
                         const bool ok =
                             archivo.preparar(c + "referencias.mdb", leido(c, bueno), &error) &&
                             archivo.confirmar(&error);
                         return resultado(ok, error.descripcion);
                     },
                     "referencias.mdb", escrituraChequeada()});
        f.push_back({"copia de archivo",
                     [](const QString &c, bool bueno) {
                         QString error;
                         const bool ok = data::copiarArchivo(
                             c + (bueno ? "origen bueno" : "origen nuevo"), c + "copia", true,
                             data::Lectura::kImagen, data::Lectura::Enlace::Rechazar, &error);
                         return resultado(ok, error);
                     },
                     "copia", escrituraChequeada()});
        f.push_back({"foto del paciente",
                     [](const QString &c, bool bueno) {
                         patients::archivos::CopiaPendiente copia;
                         const bool ok =
                             copia.preparar(leido(c, bueno), c + "foto.jpg") && copia.colocar();
                         return resultado(ok, copia.error());
                     },
                     "foto.jpg", escrituraChequeada()});
        // An attachment is never written over one: the full disk meets a new
        // one beside the good file.
        f.push_back({"adjunto nuevo",
                     [](const QString &c, bool bueno) {
                         QString error;
                         const bool ok = patients::archivos::copiarNuevo(
                             c + (bueno ? "origen bueno" : "origen nuevo"),
                             c + (bueno ? "adjunto 1" : "adjunto 2"), data::Lectura::Enlace::Seguir,
                             &error);
                         return resultado(ok, error);
                     },
                     "adjunto 1", escrituraChequeada()});
        f.push_back({"PDF exportado",
                     [](const QString &c, bool bueno) {
                         QString error;
                         const bool ok = engine::exportarPdf(
                             *informe(bueno ? "Bueno" : "Nuevo", false), c + "informe.pdf", &error,
                             QPageSize(QPageSize::A4));
                         return resultado(ok, error);
                     },
                     "informe.pdf",
                     pdf() << "engine/Salida.cpp | { return pintarInformes(pdf, {&informe}); }"});
        // The printer dialog's "print to file", for one report and for several
        // as one job (a batch, landscape beside portrait): every print road
        // that offers the dialog ends here. What the user is told is the
        // message shown.
        const auto impresion = [](int cuantos) {
            return Escritor([cuantos](const QString &c, bool bueno) {
                PlataformaPrueba plataforma;
                plataforma.alEjecutar = imprimirEnPdf(c + "impreso.pdf");
                std::vector<std::unique_ptr<engine::Informe>> informes;
                std::vector<const engine::Informe *> trabajo;
                for (int i = 0; i < cuantos; ++i) {
                    informes.push_back(informe(bueno ? "Bueno" : "Nuevo", i % 2 == 1));
                    trabajo.push_back(informes.back().get());
                }
                const engine::ResultadoImpresion r = engine::imprimir(trabajo, true, nullptr);
                const QString dicho = plataforma.textos().join('\n');
                if (r == engine::ResultadoImpresion::Impreso && dicho.isEmpty())
                    return QString();
                return r != engine::ResultadoImpresion::ArchivoNoEscrito || dicho.isEmpty()
                           ? QString("(resultado %1) %2").arg(int(r)).arg(dicho)
                           : dicho;
            });
        };
        const QStringList impreso =
            pdf()
            << "engine/Salida.cpp | QPrinter impresora(QPrinter::HighResolution)"
            << "engine/Salida.cpp | QPrintDialog d(&impresora, padre)"
            << "engine/Salida.cpp | [&](QPdfWriter &pdf) { return pintarInformes(pdf, informes); }";
        f.push_back({"impresión en archivo", impresion(1), "impreso.pdf", impreso});
        f.push_back({"lote impreso en archivo", impresion(3), "impreso.pdf", impreso});
        f.push_back({"permisos PostgreSQL",
                     [](const QString &c, bool bueno) {
                         data::Carpetas::establecerPrograma(c);
                         bool escrito = false;
                         QString error;
                         data::Instalacion::escribirPermisosPendientes(
                             "clinica", {bueno ? "REVOKE ALL ON SCHEMA public FROM PUBLIC;" : "--"},
                             &escrito, &error);
                         return resultado(escrito, error);
                     },
                     "Permisos PostgreSQL.sql", escrituraChequeada()});
        // The log cannot log its own failure: it says why on standard error.
        f.push_back(
            {"registro de errores",
             [](const QString &c, bool bueno) {
                 data::Carpetas::establecerPrograma(c);
                 ErrorEstandar salida;
                 core::proErrorRegistrar(5, bueno ? "bueno" : "nuevo", "Clinara", "Ventana",
                                         "proceso", "usuario", "detalle", nullptr, false);
                 const QString dicho = salida.texto();
                 return bueno ? QString() : (dicho.isEmpty() ? "(sin mensaje)" : dicho);
             },
             "SE.log",
             {"core/ErrorRegistro.cpp | O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW",
              "core/ErrorRegistro.cpp | ::write(fd, linea.constData()",
              "core/ErrorRegistro.cpp | ::ftruncate(fd, antes.st_size)"}});
        return f;
    }

    // Places the scan finds that no row above runs, and why.
    static std::map<QString, QString> otrosLugares()
    {
        return {
            {"data/EscrituraArchivo.cpp | std::rename(QFile::encodeName(origen)",
             "renombrarConDiscoLleno"},
            {"images/ModeloLienzo.cpp | m_imagen.copy(baldosa)",
             "una parte de la imagen, no un archivo"},
            {"data/Bd.cpp | db.setDatabaseName(m_fuente.baseDatos)", "la base de un servidor"},
            {"data/Bd.cpp | db.setDatabaseName(uri.toString(",
             "una copia leída inmutable y de solo lectura"},
            {"data/ArchivosRecuperacion.cpp | int fd = ::open(ruta.constData(), O_RDWR | "
             "kSinEsperar",
             "bloqueoConDiscoLleno"},
            {"data/ArchivosRecuperacion.cpp | return ::ftruncate(fd, 0) == 0 &&",
             "bloqueoConDiscoLleno"},
        };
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
        for (const Fila &f : filas())
            QTest::newRow(qPrintable(f.nombre)) << f.escritor << f.archivo;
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
        // The store's journal files stay beside it as SQLite keeps them; no
        // other file is left.
        QStringList despues = QDir(carpeta).entryList(QDir::Files | QDir::Hidden);
        despues.removeIf(
            [&](const QString &n) { return n == archivo + "-wal" || n == archivo + "-shm"; });
        QCOMPARE(despues, antes);
    }

    // Every place of the sources that creates or replaces a file is named by
    // a row above (or by the list of the others), each name names one place
    // only, and every place a name names is still there.
    void cadaLugarTieneFila()
    {
        const QString fuentes = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../src");
        QVERIFY(QFileInfo(fuentes + "/data/EscrituraArchivo.cpp").isFile());
        const lugaresfuentes::Revision r =
            lugaresfuentes::revisarTabla(fuentes, construcciones(), filas(), otrosLugares());
        QVERIFY(r.hallados > 0);
        QVERIFY2(r.completa(), qPrintable(r.texto()));
    }

    // A copy's lock needs no room: on a full disk it is made all the same
    // (an empty file the program holds), and the process number it could
    // not write goes in once there is room; another hold of it meanwhile is
    // refused without a number. Held, the sweep leaves it; let go, nothing
    // of it is left behind.
    void bloqueoConDiscoLleno()
    {
        namespace R = data::Recuperacion;
        const QString carpeta = m_dir->path() + "/";
        qint64 otro = 1;
        std::unique_ptr<R::Bloqueo> propio;
        {
            DiscoLleno lleno;
            QVERIFY(lleno.activo());
            propio = R::bloquear(carpeta, "b", &otro);
            QVERIFY(propio && propio->tomado());
            QCOMPARE(otro, 0);
            QVERIFY(!R::bloquear(carpeta, "b", &otro));
            QCOMPARE(otro, -1);
            QCOMPARE(R::barrerBloqueos(carpeta), 0);
        }
        QVERIFY(propio->reafirmar(&otro));
        QVERIFY(!R::bloquear(carpeta, "b", &otro));
        QCOMPARE(otro, qint64(QCoreApplication::applicationPid()));
        propio.reset();
        QCOMPARE(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A rename needs no room: on a full disk it puts the whole file in
    // place; one that cannot be done says why and leaves the old file.
    void renombrarConDiscoLleno()
    {
        const QString carpeta = m_dir->path() + "/";
        for (const auto &[nombre, contenido] :
             {std::pair{"destino", "viejo"}, std::pair{"origen", "nuevo"}}) {
            QFile f(carpeta + nombre);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(contenido), 5);
        }
        DiscoLleno lleno;
        QVERIFY(lleno.activo());
        QString error;
        const bool falta = data::renombrarArchivo(carpeta + "no está", carpeta + "destino", &error);
        QVERIFY(!falta);
        QVERIFY2(error.contains(QString::fromLocal8Bit(std::strerror(ENOENT))), qPrintable(error));
        QCOMPARE(bytes(carpeta + "destino"), QByteArray("viejo"));
        QVERIFY2(data::renombrarArchivo(carpeta + "origen", carpeta + "destino", &error),
                 qPrintable(error));
        lleno.liberar();
        QCOMPARE(bytes(carpeta + "destino"), QByteArray("nuevo"));
        QCOMPARE(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), QStringList{"destino"});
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
