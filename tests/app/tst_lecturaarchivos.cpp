#include "admin/GuardarOpciones.h"
#include "admin/ReglasOpciones.h"
#include "core/LecturaImagen.h"
#include "data/ArchivosRecuperacion.h"
#include "data/Bd.h"
#include "data/Conexiones.h"
#include "data/EscrituraArchivo.h"
#include "data/Instalacion.h"
#include "data/LecturaArchivo.h"
#include "data/TextoArchivo.h"
#include "editor/ArchivoRecuperacion.h"
#include "engine/Informe.h"
#include "fixtures/ArchivosHostiles.h"
#include "fixtures/LugaresFuentes.h"
#include "fixtures/SinPermisos.h"
#include "images/Conversion.h"
#include "patients/ArchivosPaciente.h"
#include "patients/FotoPAC.h"
#include "structures/ArchivoEstructura.h"
#include "structures/LectorPlantilla.h"
#include "structures/PlantillaDocumento.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{

using data::Lectura::Enlace;

// What a name may lead to.
enum class Caso { Tuberia, EnlaceACero, Grande, Carpeta, SinPermiso };

// The ways source code opens a file to read it. Broad on purpose: the only
// ones left are the checked reader's own and those the rows below name.
const lugaresfuentes::Construcciones &construcciones()
{
    static const lugaresfuentes::Construcciones c = {
        {"abierto para leer",
         QRegularExpression(R"(\b(ReadOnly|O_RDONLY|fopen|freopen|ifstream|fstream|mmap|)"
                            R"(QSettings)\b|QFile::(copy|map)\b)")},
        // A picture made from anything, whatever its argument is called: a
        // declaration (a type and a name in the parentheses) is no picture.
        {"imagen",
         QRegularExpression(R"(\b(QImageReader|QImage|QPixmap|QIcon|QMovie)\b\s*(\w+\s*)?[({])"
                            R"((?!\s*[)}])(?!\s*(const\s+)?[\w:<>]+(\s*[&*]+\s*|\s+)\w+\s*[,)=]))"
                            R"(|(\.|->)(load|addFile)\()")},
        {"base de datos en archivo", QRegularExpression(R"(\bsetDatabaseName\()")},
    };
    return c;
}

// What a place says: "" when it reports success, otherwise its message.
QString dicho(bool ok, const QString &mensaje)
{
    return ok ? QString() : (mensaje.isEmpty() ? QString("(sin mensaje)") : mensaje);
}

// The memory the process holds now, in bytes.
qint64 memoriaActual()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

// The most memory the process has held, in bytes.
qint64 memoriaMaxima()
{
    rusage uso = {};
    ::getrusage(RUSAGE_SELF, &uso);
    return qint64(uso.ru_maxrss) * 1024;
}

// Watches a place while it runs, so that a place that does not refuse fails
// the test instead of holding or flooding the machine. One that waits on the
// pipe is let go (the pipe opened for writing and closed at once) and marked;
// one whose memory keeps growing (reading a device that never ends) or that
// does not end at all ends the test with the row's name. A refusal takes a
// moment; the wait is only how long the guard lets a place hang.
class Guardia
{
public:
    Guardia(const QString &fila, const QString &tuberia)
        : m_fila(fila.toUtf8()), m_tuberia(QFile::encodeName(tuberia)), m_inicio(memoriaActual())
    {
        m_hilo = std::thread([this] { vigilar(); });
    }
    ~Guardia() { terminar(); }
    Guardia(const Guardia &) = delete;
    Guardia &operator=(const Guardia &) = delete;

    void terminar()
    {
        {
            const std::lock_guard<std::mutex> cierre(m_mutex);
            m_fin = true;
        }
        m_aviso.notify_all();
        if (m_hilo.joinable())
            m_hilo.join();
    }
    // Whether the place waited on the pipe until the guard let it go.
    bool esperoLaTuberia() const { return m_soltada; }

private:
    static constexpr auto kEspera = std::chrono::seconds(10);
    static constexpr qint64 kDesborde = qint64(1024) * 1024 * 1024;

    void vigilar()
    {
        const auto inicio = std::chrono::steady_clock::now();
        std::unique_lock<std::mutex> cierre(m_mutex);
        while (!m_aviso.wait_for(cierre, std::chrono::milliseconds(20), [this] { return m_fin; })) {
            if (memoriaActual() - m_inicio > kDesborde)
                qFatal("%s: la memoria creció más de 1 GB: lee un archivo que no termina",
                       m_fila.constData());
            const auto pasado = std::chrono::steady_clock::now() - inicio;
            if (pasado < kEspera)
                continue;
            if (!m_soltada && !m_tuberia.isEmpty()) {
                // Open for writing only while a reader waits on it.
                const int fd = ::open(m_tuberia.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    ::close(fd);
                    m_soltada = true;
                    continue;
                }
            }
            if (pasado > 2 * kEspera)
                qFatal("%s: no terminó", m_fila.constData());
        }
    }

    const QByteArray m_fila;
    const QByteArray m_tuberia;
    const qint64 m_inicio;
    std::mutex m_mutex;
    std::condition_variable m_aviso;
    bool m_fin = false;
    std::atomic<bool> m_soltada{false};
    std::thread m_hilo;
};

// While it lives no file of the process grows past `tope` bytes: a copy of a
// device that never ends fails with its write instead of filling the disk.
class TopeArchivos
{
public:
    explicit TopeArchivos(rlim_t tope)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_antes);
        m_senal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = m_antes;
        r.rlim_cur = std::min(tope, m_antes.rlim_max);
        ::setrlimit(RLIMIT_FSIZE, &r);
    }
    ~TopeArchivos()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_senal);
    }
    TopeArchivos(const TopeArchivos &) = delete;
    TopeArchivos &operator=(const TopeArchivos &) = delete;

private:
    rlimit m_antes = {};
    void (*m_senal)(int) = SIG_DFL;
};

} // namespace

// Every place that opens a file a user or another program names, run on what
// such a name may lead to: a pipe nobody writes to (the place must not wait
// for it), a link to /dev/zero (which never ends) and a regular file larger
// than the place's bound. Each refuses it with its message, naming the file,
// copies nothing and reports no success. The rows name the places of the
// sources they reach; a place that opens a file to read it and no row names
// fails the test.
class TstLecturaArchivos : public QObject
{
    Q_OBJECT

    // Runs the place on the file at `ruta` (in `carpeta`, whose "destino/" a
    // copy would write into).
    using Lugar = std::function<QString(const QString &carpeta, const QString &ruta)>;

    struct Fila {
        QString nombre;
        qint64 limite; // data::Lectura::kSinLimite: a store, read page by page
        Enlace enlace;
        QString archivo; // where the place reads, in the folder
        Lugar lugar;
        QStringList lugares;
    };

    static QStringList lectura()
    {
        return {"data/LecturaArchivo.cpp | int banderas = O_RDONLY",
                "data/LecturaArchivo.cpp | archivo.open(fd, QIODevice::ReadOnly"};
    }

    static std::vector<Fila> filas()
    {
        using namespace data::Lectura;
        // The one picture reader, on top of the checked one.
        const QStringList imagen = lectura()
                                   << "core/LecturaImagen.cpp | buffer.open(QIODevice::ReadOnly)"
                                   << "core/LecturaImagen.cpp | QImageReader lector(&buffer)";
        std::vector<Fila> f;
        f.push_back({"estructura importada", kTexto, Enlace::Seguir, "x.mvvdcc",
                     [](const QString &, const QString &ruta) {
                         const structures::Importacion r = structures::leerArchivoExportacion(ruta);
                         return dicho(r.ok || r.error.isEmpty(), r.error);
                     },
                     lectura()});
        f.push_back({"plantilla aplicada o mostrada", kTexto, Enlace::Compartida, "x.mvvpdc",
                     [](const QString &, const QString &ruta) {
                         QStringList lineas;
                         QString error;
                         const bool ok = structures::leerLineasPlantilla(ruta, &lineas, &error);
                         return dicho(ok, error);
                     },
                     lectura()});
        f.push_back({"lista de plantillas", kTexto, Enlace::Compartida, "x.mvvpdc",
                     [](const QString &, const QString &ruta) {
                         QString linea, error;
                         const bool ok = structures::primeraLineaPlantilla(ruta, &linea, &error);
                         return dicho(ok, error);
                     },
                     lectura()});
        f.push_back({"plantilla de las opciones", kTexto, Enlace::Compartida, "x.mvvpdc",
                     [](const QString &carpeta, const QString &) {
                         QString linea;
                         data::ErrorBd error;
                         const bool ok = admin::primeraLineaPlantilla(carpeta, "x", &linea, &error);
                         return dicho(ok, error.descripcion);
                     },
                     lectura()});
        // The data-source file of the program folder, as every connection reads it.
        f.push_back({"archivo de orígenes de datos", kTexto, Enlace::Seguir, "Conexiones.ini",
                     [](const QString &carpeta, const QString &) {
                         const QByteArray antes = qgetenv("CLINARA_HOME");
                         qputenv("CLINARA_HOME", QFile::encodeName(carpeta));
                         data::FuenteDatos fuente;
                         QString error;
                         const bool ok = data::Conexiones::resolver(data::Conexiones::cadenaDatos(),
                                                                    fuente, &error);
                         if (antes.isEmpty())
                             qunsetenv("CLINARA_HOME");
                         else
                             qputenv("CLINARA_HOME", antes);
                         return dicho(ok, error);
                     },
                     lectura()});
        f.push_back({"archivo de referencias", kReferencias, Enlace::Seguir, "cie10.csv",
                     [](const QString &, const QString &ruta) {
                         QVector<QStringList> filas;
                         QString error;
                         const bool ok = data::Instalacion::leerCsv(
                             ruta, data::Esquema::tablasReferencia().first().columnas, filas,
                             &error);
                         return dicho(ok, error);
                     },
                     lectura()});
        f.push_back({"copia de recuperación", editor::ArchivoRecuperacion::kTamanoMaximo,
                     Enlace::Rechazar, "x.zuvkxdr",
                     [](const QString &, const QString &ruta) {
                         editor::ContenidoRecuperacion c;
                         QString error;
                         const bool ok = editor::ArchivoRecuperacion::leerArchivo(ruta, &c, &error);
                         return dicho(ok, error);
                     },
                     lectura()});
        // A copy's lock is made or taken over only where a regular file is,
        // or nothing: what else lies under its name holds no copy, and is
        // never opened (a pipe would hold the program).
        f.push_back({"bloqueo de una copia de recuperación",
                     kSinLimite,
                     Enlace::Rechazar,
                     "x.zuvkxdrbloqueo",
                     [](const QString &carpeta, const QString &) {
                         qint64 otro = 0;
                         QString estorbo;
                         const auto bloqueo =
                             data::Recuperacion::bloquear(carpeta, "x", &otro, &estorbo);
                         return dicho(bloqueo && bloqueo->tomado(), bloqueo ? bloqueo->motivo()
                                                                    : estorbo.isEmpty()
                                                                        ? QString("otro programa")
                                                                        : estorbo);
                     },
                     {"data/ArchivosRecuperacion.cpp | fd = ::open(ruta.constData(), O_RDONLY"}});
        // Copies: the attached file, the patient's photo, the options'
        // pictures and a recovery copy's pictures.
        const auto adjunto = [](Enlace enlace) {
            return Lugar([enlace](const QString &carpeta, const QString &ruta) {
                QString error;
                const bool ok = patients::archivos::copiarNuevo(
                    ruta, carpeta + "destino/H1DA010124101010 - x.pdf", enlace, &error);
                return dicho(ok, error);
            });
        };
        f.push_back({"adjunto elegido", kAdjunto, Enlace::Seguir, "x.pdf", adjunto(Enlace::Seguir),
                     lectura()});
        f.push_back({"adjunto de la carpeta de plantillas", kAdjunto, Enlace::Compartida, "x.pdf",
                     adjunto(Enlace::Compartida), lectura()});
        f.push_back(
            {"foto guardada llevada a otro número", kImagen, Enlace::Compartida, "H1DP.mvvdd",
             [](const QString &carpeta, const QString &ruta) {
                 patients::archivos::CopiaPendiente copia;
                 const bool ok =
                     copia.preparar(ruta, carpeta + "destino/H1DP.mvvdd", Enlace::Compartida) &&
                     copia.colocar();
                 return dicho(ok, copia.error());
             },
             lectura()});
        // A picture the user chose is read once, when chosen; a save writes
        // what was read.
        f.push_back({"foto del paciente", kImagen, Enlace::Seguir, "x.jpg",
                     [](const QString &carpeta, const QString &ruta) {
                         const core::LecturaImagen l = core::leerImagen(ruta, Enlace::Seguir);
                         if (l.imagen.isNull())
                             return dicho(false, core::mensajeNoAgregada(l, ruta));
                         patients::archivos::CopiaPendiente copia;
                         const bool ok = copia.preparar(l.datos, carpeta + "destino/H1DP.mvvdd") &&
                                         copia.colocar();
                         return dicho(ok, copia.error());
                     },
                     imagen});
        f.push_back({"imagen de las opciones guardada", kImagen, Enlace::Seguir, "x.png",
                     [](const QString &carpeta, const QString &ruta) {
                         const core::LecturaImagen l = core::leerImagen(ruta, Enlace::Seguir);
                         if (l.imagen.isNull())
                             return dicho(false, core::mensajeNoAgregada(l, ruta));
                         admin::ArchivoReferencia archivo;
                         data::ErrorBd error;
                         const bool ok = archivo.preparar(carpeta + "destino/ZUV_infimgtop.res",
                                                          l.datos, &error) &&
                                         archivo.confirmar(&error);
                         return dicho(ok, error.descripcion);
                     },
                     imagen});
        f.push_back({"imagen de una copia de recuperación", kImagen, Enlace::Rechazar,
                     "x-IMGS-01.zuvkxdrimg",
                     [](const QString &carpeta, const QString &ruta) {
                         QString error;
                         const bool ok = data::copiarArchivo(
                             ruta, carpeta + "destino/y-IMGS-01.zuvkxdrimg", true,
                             data::Lectura::kImagen, Enlace::Rechazar, &error);
                         return dicho(ok, error);
                     },
                     lectura()});
        // Pictures: of an entry, the patient's photo, the conversion every
        // stored picture passes through, and those the reports print.
        f.push_back({"imagen de una entrada", kImagen, Enlace::Seguir, "x.jpg",
                     [](const QString &, const QString &ruta) {
                         const core::LecturaImagen l = core::leerImagen(ruta, Enlace::Seguir);
                         return dicho(!l.imagen.isNull(), core::mensajeNoAgregada(l, ruta));
                     },
                     imagen});
        const auto foto = [](Enlace enlace) {
            return Lugar([enlace](const QString &, const QString &ruta) {
                const core::LecturaImagen l = core::leerImagen(ruta, enlace);
                return dicho(!l.imagen.isNull(), core::mensajeNoAgregada(l, ruta));
            });
        };
        f.push_back(
            {"foto elegida", kImagen, Enlace::Seguir, "x.jpg", foto(Enlace::Seguir), imagen});
        f.push_back({"foto guardada", kImagen, Enlace::Compartida, "H1DP.mvvdd",
                     foto(Enlace::Compartida), imagen});
        f.push_back({"conversión de una imagen", kImagen, Enlace::Rechazar, "x.mvvddtmp",
                     [](const QString &carpeta, const QString &ruta) {
                         QString error;
                         const bool ok =
                             images::proIMG_Convertir(ruta, carpeta + "destino/x.mvvdd",
                                                      images::kFormatoJPEG, 100, "LZW", &error);
                         return dicho(ok, error);
                     },
                     imagen});
        f.push_back({"imagen de un informe", kImagen, Enlace::Compartida, "ZUV_infimgtop.res",
                     [](const QString &, const QString &ruta) {
                         engine::Control c;
                         QString error;
                         const bool ok = c.cargarImagen(ruta, &error);
                         return dicho(ok, error);
                     },
                     imagen});
        // The options window and the entry page show a picture as the
        // reports print it: one just picked in a dialog, or one stored in the
        // shared folder (a signature, the reports' header).
        const auto mostrada = [](Enlace enlace) {
            return Lugar([enlace](const QString &, const QString &ruta) {
                const core::LecturaImagen l = core::leerImagen(ruta, enlace);
                return dicho(!l.imagen.isNull(), core::motivoImagen(l, ruta));
            });
        };
        f.push_back({"imagen elegida en las opciones", kImagen, Enlace::Seguir, "x.png",
                     mostrada(Enlace::Seguir), imagen});
        f.push_back({"imagen guardada mostrada", kImagen, Enlace::Compartida, "ZUV_firma.res",
                     mostrada(Enlace::Compartida), imagen});
        f.push_back({"foto en la ficha del paciente", kImagen, Enlace::Compartida, "H1DP.mvvdd",
                     [](const QString &, const QString &ruta) {
                         QString error;
                         const bool ok = patients::archivos::esImagen(ruta, &error);
                         return dicho(ok, error);
                     },
                     imagen});
        // A store SQLite opens itself, checked by its name (data::Lectura::
        // comprobar): the main one, or a backup copy the user picked.
        const auto almacen = [](bool respaldo) {
            return Lugar([respaldo](const QString &, const QString &ruta) {
                data::FuenteDatos fuente;
                fuente.driver = "QSQLITE";
                fuente.archivo = ruta;
                fuente.soloLectura = true;
                fuente.inmutable = respaldo;
                data::Conexion c(fuente, false);
                return dicho(c.abierta(), c.error().descripcion);
            });
        };
        f.push_back({"almacén SQLite",
                     kSinLimite,
                     Enlace::Seguir,
                     "ZUV Datos.mdb",
                     almacen(false),
                     {"data/Bd.cpp | db.setDatabaseName(m_fuente.archivo)"}});
        f.push_back({"copia de respaldo",
                     kSinLimite,
                     Enlace::Seguir,
                     "x.zuvdb",
                     almacen(true),
                     {"data/Bd.cpp | db.setDatabaseName(uri.toString("}});
        return f;
    }

    // Places the scan finds that no row above runs, and why.
    static std::map<QString, QString> otrosLugares()
    {
        return {
            {"app/Programa.cpp | traductor->load(", "las traducciones de Qt que trae el sistema"},
            {"data/Bd.cpp | db.setDatabaseName(m_fuente.baseDatos)", "la base de un servidor"},
            {"data/EscrituraArchivo.cpp | O_RDONLY | O_DIRECTORY",
             "una carpeta, abierta para marcar que se escribe en ella: no se lee"},
            // Pictures the program draws itself, from a size or another picture.
            {"ui/Iconos.cpp | QPixmap sombreado(tamano)", "un lienzo que el programa dibuja"},
            {"ui/Iconos.cpp | px = QPixmap(m_tamano)", "un lienzo que el programa dibuja"},
            {"ui/Iconos.cpp | QPixmap px(tamano)", "un lienzo que el programa dibuja"},
            {"ui/Iconos.cpp | QIcon(px)", "el icono de un dibujo del programa"},
            {"images/APLwImagenes.cpp | QPixmap pixmap(s, s)", "un lienzo que el programa dibuja"},
            {"images/Conversion.cpp | salida = QImage(imagen.size()", "un lienzo para otra imagen"},
            {"core/ZUVwAcerca.cpp | QPixmap p(tamano)", "un lienzo que el programa dibuja"},
            {"core/PanelCuentas.cpp | QIcon(imagen32(", "el icono de un dibujo del programa"},
            {"mainwindow/APLwAPP.cpp | dibujarEn(\"icoDownW\"",
             "el icono de un dibujo del programa"},
            {"mainwindow/APLwAPP.cpp | dibujarEn(\"icoErase\"",
             "el icono de un dibujo del programa"},
            {"mainwindow/APLwAPP.cpp | dibujarEn(\"icoDownG\"",
             "el icono de un dibujo del programa"},
            {"mainwindow/BarraLateral.cpp | QIcon(ui::Iconos::dibujarEn(",
             "el icono de un dibujo del programa"},
            {"mainwindow/BusquedaPacientes.cpp | QIcon(ui::Iconos::dibujar(",
             "el icono de un dibujo del programa"},
        };
    }

    // What the place's message must say for each case.
    static QString motivo(Caso caso, Enlace enlace)
    {
        switch (caso) {
        case Caso::Tuberia:
            return "no es un archivo común";
        case Caso::EnlaceACero:
            return enlace == Enlace::Seguir ? "no es un archivo común" : "es un enlace";
        case Caso::Grande:
            return "es demasiado grande";
        case Caso::Carpeta:
            return "no es un archivo común";
        case Caso::SinPermiso:
            return "No hay permiso para leer el archivo";
        }
        return QString();
    }

private Q_SLOTS:
    void lugarRechaza_data()
    {
        QTest::addColumn<Caso>("caso");
        QTest::addColumn<qint64>("limite");
        QTest::addColumn<int>("enlace");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<Lugar>("lugar");
        for (const Fila &f : filas()) {
            for (const auto &[caso, nombre] :
                 {std::pair{Caso::Tuberia, "tubería"}, std::pair{Caso::EnlaceACero, "/dev/zero"},
                  std::pair{Caso::Grande, "mayor que su límite"},
                  std::pair{Caso::Carpeta, "carpeta"},
                  std::pair{Caso::SinPermiso, "sin permiso"}}) {
                // A store has no bound: SQLite reads what it needs.
                if (caso == Caso::Grande && f.limite == data::Lectura::kSinLimite)
                    continue;
                QTest::newRow(qPrintable(f.nombre + ", " + nombre))
                    << caso << f.limite << int(f.enlace) << f.archivo << f.lugar;
            }
        }
    }
    void lugarRechaza()
    {
        QFETCH(Caso, caso);
        QFETCH(qint64, limite);
        QFETCH(int, enlace);
        QFETCH(QString, archivo);
        QFETCH(Lugar, lugar);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString carpeta = dir.path() + "/";
        QVERIFY(QDir(carpeta).mkdir("destino"));
        const QString ruta = carpeta + archivo;
        switch (caso) {
        case Caso::Tuberia:
            QVERIFY(hostiles::crear(hostiles::Clase::Tuberia, ruta));
            break;
        case Caso::EnlaceACero:
            QVERIFY(hostiles::crear(hostiles::Clase::EnlaceACero, ruta));
            break;
        case Caso::Grande:
            QVERIFY(hostiles::crear(hostiles::Clase::Grande, ruta, limite));
            break;
        case Caso::Carpeta:
            QVERIFY(hostiles::crear(hostiles::Clase::Carpeta, ruta));
            break;
        case Caso::SinPermiso: {
            // A file the place would take if it could read it.
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write(QByteArray(64, 'x')) == 64);
            f.close();
            break;
        }
        }
        const QStringList antes = hostiles::contenido(carpeta);
        const qint64 memoriaAntes = memoriaMaxima();

        QString mensaje;
        bool esperoLaTuberia = false;
        {
            const TopeArchivos tope(64 * 1024 * 1024);
            Guardia guardia(QTest::currentDataTag(), caso == Caso::Tuberia ? ruta : QString());
            const sinpermisos::Lectura comoCualquiera;
            if (caso == Caso::SinPermiso)
                QVERIFY(sinpermisos::quitar(ruta));
            mensaje = lugar(carpeta, ruta);
            guardia.terminar();
            esperoLaTuberia = guardia.esperoLaTuberia();
        }

        QVERIFY2(!esperoLaTuberia, "esperó a que alguien escribiera en la tubería");
        QVERIFY2(!mensaje.isEmpty(), "informó que lo logró");
        QVERIFY2(mensaje.contains(motivo(caso, Enlace(enlace))), qPrintable(mensaje));
        QVERIFY2(mensaje.contains(archivo), qPrintable(mensaje));
        QVERIFY2(mensaje != "(sin mensaje)", "no dijo por qué");
        // Nothing copied, no temporary left, the file itself untouched.
        QCOMPARE(hostiles::contenido(carpeta), antes);
        // Refused before it is read: the memory the process ever held grew
        // by far less than the file.
        if (caso == Caso::Grande)
            QVERIFY2(
                memoriaMaxima() - memoriaAntes < limite / 2,
                qPrintable(QString("la memoria creció %1")
                               .arg(data::Lectura::textoTamano(memoriaMaxima() - memoriaAntes))));
    }

    // Ordinary files of each place still read: the checks refuse only what
    // no such file is.
    void archivoComunSeLee()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString ruta = dir.filePath("a.txt");
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write("Documento\r\nTitulo\r\n"), qint64(19));
        f.close();
        QByteArray bytes;
        QString error;
        QVERIFY2(data::Lectura::leer(ruta, 19, Enlace::Rechazar, &bytes, &error),
                 qPrintable(error));
        QCOMPARE(bytes, QByteArray("Documento\r\nTitulo\r\n"));
        // A link the user picked is followed to its regular file.
        QVERIFY(QFile::link(ruta, dir.filePath("enlace.txt")));
        QVERIFY2(data::Lectura::leer(dir.filePath("enlace.txt"), data::Lectura::kTexto,
                                     Enlace::Seguir, &bytes, &error),
                 qPrintable(error));
        QCOMPARE(bytes.size(), 19);
        QVERIFY(!data::Lectura::leer(dir.filePath("enlace.txt"), data::Lectura::kTexto,
                                     Enlace::Rechazar, &bytes, &error));
        QVERIFY2(error.contains("es un enlace"), qPrintable(error));
        // In a shared folder a link is read only as a second name of a file
        // of that same folder; by the descriptor and by the name alike.
        QVERIFY2(data::Lectura::leer(dir.filePath("enlace.txt"), data::Lectura::kTexto,
                                     Enlace::Compartida, &bytes, &error),
                 qPrintable(error));
        QCOMPARE(bytes.size(), 19);
        QCOMPARE(data::Lectura::comprobar(dir.filePath("enlace.txt"), Enlace::Compartida),
                 QString());
        QTemporaryDir fuera;
        QVERIFY(QFile::copy(ruta, fuera.filePath("a.txt")));
        QVERIFY(QFile::link(fuera.filePath("a.txt"), dir.filePath("fuera.txt")));
        for (const QString &motivo :
             {data::Lectura::comprobar(dir.filePath("fuera.txt"), Enlace::Compartida),
              QString(data::Lectura::leer(dir.filePath("fuera.txt"), data::Lectura::kTexto,
                                          Enlace::Compartida, &bytes, &error)
                          ? QString()
                          : error)})
            QVERIFY2(motivo.contains(dir.filePath("fuera.txt") + " es un enlace a otro archivo: "
                                                                 "no se lee a través de un enlace"),
                     qPrintable(motivo));
        QCOMPARE(
            data::Lectura::archivosCompartidos(dir.path(), {"*.txt"}, data::Lectura::kTexto).size(),
            2); // a.txt and enlace.txt, not fuera.txt
        // Exactly the bound is not over it.
        QVERIFY(!data::Lectura::leer(ruta, 18, Enlace::Rechazar, &bytes, &error));
        QVERIFY2(error.contains("demasiado grande (19 bytes)"), qPrintable(error));
        QVERIFY(!data::Lectura::leer(dir.filePath("no está"), 100, Enlace::Seguir, &bytes, &error));
        QVERIFY2(error.contains("No se encontró el archivo"), qPrintable(error));
        // An empty file reads as empty, but is never copied as a success.
        QVERIFY(QFile(dir.filePath("vacío")).open(QIODevice::WriteOnly));
        QVERIFY(data::Lectura::leer(dir.filePath("vacío"), 100, Enlace::Seguir, &bytes, &error));
        QVERIFY(bytes.isEmpty());
        QVERIFY(!data::copiarArchivo(dir.filePath("vacío"), dir.filePath("copia"), false, 100,
                                     Enlace::Seguir, &error));
        QVERIFY2(error.contains("está vacío"), qPrintable(error));
        QVERIFY(!QFileInfo::exists(dir.filePath("copia")));
        QVERIFY2(
            data::copiarArchivo(ruta, dir.filePath("copia"), false, 100, Enlace::Seguir, &error),
            qPrintable(error));
        QCOMPARE(QFileInfo(dir.filePath("copia")).size(), 19);
    }

    void textoTamano_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("texto");
        QTest::newRow("bytes") << qint64(19) << "19 bytes";
        QTest::newRow("KB") << qint64(4096) << "4 KB";
        QTest::newRow("MB justos") << qint64(16) * 1024 * 1024 << "16 MB";
        QTest::newRow("un byte más") << qint64(16) * 1024 * 1024 + 1 << "16,1 MB";
        QTest::newRow("300 MB") << qint64(300) * 1024 * 1024 << "300 MB";
    }
    void textoTamano()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, texto);
        QCOMPARE(data::Lectura::textoTamano(bytes), texto);
    }

    // Every place of the sources that opens a file to read it is named by a
    // row above (or by the list of the others), each name names one place
    // only, and every place a name names is still there.
    void cadaLugarTieneFila()
    {
        const QString fuentes = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../src");
        QVERIFY(QFileInfo(fuentes + "/data/LecturaArchivo.cpp").isFile());
        const lugaresfuentes::Revision r =
            lugaresfuentes::revisarTabla(fuentes, construcciones(), filas(), otrosLugares());
        QVERIFY(r.hallados > 0);
        QVERIFY2(r.completa(), qPrintable(r.texto()));
    }
};

QTEST_MAIN(TstLecturaArchivos)
#include "tst_lecturaarchivos.moc"
