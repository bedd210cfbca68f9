#include "app/Programa.h"
#include "data/ArchivosRecuperacion.h"
#include "data/Carpetas.h"
#include "data/EscrituraArchivo.h"
#include "data/Sesion.h"
#include "editor/EscritorRecuperacion.h"
#include "fixtures/CopiaRecuperacion.h"
#include "fixtures/Parecidos.h"
#include "fixtures/ReferenciasPequenas.h"
#include "mainwindow/Pendientes.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using parecidos::Entrada;
using parecidos::Tipo;

namespace
{

// The roads on which the program removes files by their names.
const QString kInicio = "inicio";
const QString kInicializar = "--inicializar";
const QString kSesion = "inicio de sesión";
const QString kCopia = "copia de recuperación";
const QString kEliminar = "copias eliminadas";

const QString kBase = copiarecuperacion::base("1234");
const QString kMarca = QString::fromLatin1(data::kMarcaTemporal);

// The program folder and the per-user folder: what the start and
// --inicializar sweep.
QVector<Entrada> propias(const QString &nombreCarpeta)
{
    const QSet<QString> ambos{kInicio, kInicializar};
    QVector<Entrada> e;
    if (nombreCarpeta == "programa") {
        // Copies the user made by hand, and names alike.
        for (const char *n :
             {"Conexiones.ini.backup", "Conexiones.ini.copia1", "Conexiones.ini.AbCdEf",
              "ZUV Datos.mdb.viejo1", "SE.log.abcdef", "Conexiones.ini.clinara-temporal-AbCdEf",
              "clinara-temporal-AbCdEf", ".Conexiones.ini.clinara-temporal-AbCdE",
              ".Conexiones.ini.clinara-temporal-AbCdEfG", ".Conexiones.ini.clinara-temporal-Ab-dEf",
              ".Conexiones.ini.clinara-temporal-AbCdEf.bak"})
            e.append({n});
        // A marked name with a line break after or before it is no name the
        // writer makes.
        e.append(Entrada(".Conexiones.ini" + kMarca + "AbCdEf\n"));
        e.append(Entrada("\n.Conexiones.ini" + kMarca + "AbCdEf"));
        // The program's mark on what is no regular file.
        e.append({"." + QString("Conexiones.ini") + kMarca + "Enlace", Tipo::Enlace});
        e.append({".SE.log" + kMarca + "Carpet", Tipo::Carpeta});
        e.append({".ZUV Datos.mdb" + kMarca + "Tuberi", Tipo::Tuberia});
        // Leftovers of killed writes.
        e.append({".Conexiones.ini" + kMarca + "Ab12Cd", Tipo::Archivo, ambos});
        e.append({".Permisos PostgreSQL.sql" + kMarca + "ZZZZZZ", Tipo::Archivo, ambos});
        e.append({".ZUV Datos.mdb" + kMarca + "000000", Tipo::Archivo, ambos});
    } else {
        for (const char *n : {"IS.zuvis.backup", "Cifrado.clave.viejo1", "AR.zuvis.abcdef",
                              "IS.zuvis.AbCdEf", "IS.zuvis.bak", "IS.zuvisx.AbCdEf"})
            e.append({n});
        e.append(Entrada(".IS.zuvis" + kMarca + "AbCdEf\n"));
        e.append({".AR.zuvis" + kMarca + "Enlace", Tipo::Enlace});
        e.append({".IS.zuvis" + kMarca + "Carpet", Tipo::Carpeta});
        e.append({".Cifrado.clave" + kMarca + "Tuberi", Tipo::Tuberia});
        e.append({".IS.zuvis" + kMarca + "QwErTy", Tipo::Archivo, ambos});
        e.append({".AR.zuvis" + kMarca + "aBcDeF", Tipo::Archivo, ambos});
        e.append({".Cifrado.clave" + kMarca + "123456", Tipo::Archivo, ambos});
    }
    return e;
}

// The recovery folder: what the sign-in, a copy and the deleter of an
// entry's copies remove, beside the user's own files of alike names.
QVector<Entrada> recuperacion()
{
    // The removal of an entry's copies comes after a copy of its own.
    const QSet<QString> restos{kSesion, kCopia, kEliminar};
    QVector<Entrada> e;
    for (const QString &n :
         {QString("consulta.zuvkxdr.backup"), QString("consulta.zuvkxdr.AbCdEf"),
          QString("consulta.zuvkxdrauto.copia1"), QString("consulta-IMGS-01.zuvkxdrimg.backup"),
          QString("consulta-IMGS-01.zuvkxdrimgtmp.bak"), QString("consulta-IMGS-1.zuvkxdrimg"),
          QString("consulta-IMGS-01.jpg"), QString("notas.zuvkxdrimgtmp"),
          kBase + ".zuvkxdrauto.bak", kBase + ".zuvkxdr.AbCdEf",
          kBase + "-IMGS-01.zuvkxdrimg.copia", kBase + "-IMGS-007.zuvkxdrimg",
          kBase + "-IMGS-01-01.zuvkxdrimg", kBase + "-IMGS-01.zuvkxdrimg.AbCdEf",
          // The writer's names with a line break after them.
          kBase + "-IMGS-01.zuvkxdrimg\n", kBase + "-IMGS-02-1.zuvkxdrimg\n",
          kBase + "-IMGS-03.zuvkxdrimgtmp\n", QString("huerfana-IMGS-01.zuvkxdrimg\n"),
          "." + kBase + ".zuvkxdrauto" + kMarca + "AbCdEf\n"})
        e.append({n, Tipo::Archivo, {}, 3600});
    // The program's marks on what is no regular file.
    e.append({"x-IMGS-01.zuvkxdrimgtmp", Tipo::Enlace, {}, 0});
    e.append({"y-IMGS-01.zuvkxdrimg", Tipo::Carpeta, {}, 0});
    e.append({"z-IMGS-02.zuvkxdrimgnuevo", Tipo::Tuberia, {}, 0});
    e.append({"." + kBase + ".zuvkxdrauto" + kMarca + "Enlace", Tipo::Enlace, {}, 0});
    e.append({kBase + "-IMGS-02.zuvkxdrimg", Tipo::Enlace, {}, 0});
    // Leftovers of killed saves.
    e.append({".otra.zuvkxdr" + kMarca + "Ab12Cd", Tipo::Archivo, restos, 0});
    e.append({"." + kBase + "-IMGS-01.zuvkxdrimg" + kMarca + "xyzXYZ", Tipo::Archivo, restos, 0});
    e.append({"muerta-IMGS-01.zuvkxdrimgtmp", Tipo::Archivo, restos, 0});
    e.append({"muerta-IMGS-02-1.zuvkxdrimgnuevo", Tipo::Archivo, restos, 0});
    // A picture whose save died before its text: the sign-in removes it once
    // it is old enough to belong to no save under way.
    e.append({"huerfana-IMGS-01.zuvkxdrimg", Tipo::Archivo, {kSesion}, 3600});
    e.append({"huerfana-IMGS-02-3.zuvkxdrimg", Tipo::Archivo, {kSesion}, 3600});
    return e;
}

} // namespace

// Only what the program made is its own: on every road that removes files
// by their names (the start, --inicializar, the sign-in, a recovery copy,
// the removal of an entry's copies) the user's files of every look-alike
// name, links, folders and pipes stay byte for byte as they were, and the
// leftovers the program marked go.
class TstBarridos : public QObject
{
    Q_OBJECT

    QTemporaryDir m_referencias;

private Q_SLOTS:
    void initTestCase() { QVERIFY(escribirReferenciasPequenas(m_referencias.path())); }

    void soloLoPropio_data()
    {
        QTest::addColumn<QString>("camino");
        for (const QString &c : {kInicio, kInicializar, kSesion, kCopia, kEliminar})
            QTest::newRow(qPrintable(c)) << c;
    }
    void soloLoPropio()
    {
        QFETCH(QString, camino);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString programa = dir.filePath("programa") + "/";
        const QString config = dir.filePath("config");
        // Where the program looks for it from XDG_CONFIG_HOME.
        const QString usuario = config + "/Quorvanta/Clinara/";
        const QString recuperacion = usuario + "Quorvanta KX/Recuperacion/";
        const QString afuera = dir.filePath("afuera") + "/";
        for (const QString &c : {programa, usuario, recuperacion, afuera})
            QVERIFY(QDir().mkpath(c));

        struct Carpeta {
            QString ruta;
            QVector<Entrada> entradas;
        };
        QVector<Carpeta> carpetas;
        if (camino == kInicio || camino == kInicializar)
            carpetas = {{programa, propias("programa")}, {usuario, propias("usuario")}};
        else
            carpetas = {{recuperacion, ::recuperacion()}};
        QVector<QMap<QString, QString>> antes;
        for (const Carpeta &c : std::as_const(carpetas)) {
            for (const Entrada &e : c.entradas)
                QVERIFY2(parecidos::crear(c.ruta, e, afuera), qPrintable(e.nombre));
            antes.append(parecidos::fotos(c.ruta, c.entradas));
        }

        const QByteArray homeAntes = qgetenv("CLINARA_HOME");
        const QString usuarioAntes = data::Carpetas::usuario();
        qputenv("CLINARA_HOME", QFile::encodeName(programa));
        data::Carpetas::establecerUsuario(usuario);
        data::reiniciarSesion();
        data::sesion().ZUVGLvUsuarioNombre = "usuario1";
        data::sesion().ZUVGLvCarpetaRecuperacion = recuperacion;
        QString error;
        bool ok = true;
        if (camino == kInicio) {
            app::barrerRestosDeEscritura();
        } else if (camino == kInicializar) {
            QProcess p;
            QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
            entorno.insert("CLINARA_HOME", programa);
            entorno.insert("XDG_CONFIG_HOME", config);
            entorno.insert("CLINARA_ADMIN_CLAVE", "clave1");
            entorno.insert("QT_QPA_PLATFORM", "offscreen");
            p.setProcessEnvironment(entorno);
            p.start(qEnvironmentVariable("CLINARA_BINARIO"),
                    {"--inicializar", "--referencias", m_referencias.path()});
            ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit &&
                 p.exitCode() == 0;
            error = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        } else if (camino == kSesion) {
            mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();
        } else {
            editor::EscritorRecuperacion e(recuperacion, kBase);
            editor::ImagenesEscritas escritas;
            ok = e.guardar(copiarecuperacion::contenido("A"), copiarecuperacion::imagenes(1), false,
                           copiarecuperacion::convertidor(), &escritas, &error);
            if (ok && camino == kEliminar) {
                // The store's or the discard's removal of the entry's copies.
                editor::EscritorRecuperacion::eliminar(recuperacion, kBase);
                ok = !QFile::exists(recuperacion + kBase + ".zuvkxdrauto");
            }
        }
        if (homeAntes.isEmpty())
            qunsetenv("CLINARA_HOME");
        else
            qputenv("CLINARA_HOME", homeAntes);
        data::Carpetas::establecerUsuario(usuarioAntes);
        data::reiniciarSesion();
        QVERIFY2(ok, qPrintable(error));

        QStringList fallas;
        for (int i = 0; i < carpetas.size(); ++i)
            fallas << parecidos::fallas(carpetas.at(i).ruta, carpetas.at(i).entradas, antes.at(i),
                                        camino);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join('\n')));
        // Every target of a link stayed too.
        for (const QString &n : QDir(afuera).entryList(QDir::Files))
            QCOMPARE(parecidos::foto(afuera + n),
                     "archivo: " + QString::fromLatin1(QByteArray("del usuario").toHex()));
    }

    // A temporary's name keeps its mark whatever the file's name: one of the
    // system's largest length is cut, never the mark, and the sweep knows it.
    void marcaDeNombresLargos()
    {
        for (const int largo : {1, 200, 230, 255}) {
            const QString nombre(largo, QChar(u'ñ'));
            const QString t = data::nombreTemporal(nombre, "AbC123");
            QVERIFY2(QFile::encodeName(t).size() <= 255, qPrintable(QString::number(largo)));
            QVERIFY(t.startsWith('.'));
            QVERIFY(t.endsWith(kMarca + "AbC123"));
            QVERIFY(data::esNombreTemporal(t));
        }
        QVERIFY(!data::esNombreTemporal("Conexiones.ini.AbCdEf"));
        QVERIFY(!data::esNombreTemporal("Conexiones.ini" + kMarca + "AbCdEf"));
        // A temporary the writer leaves for a moment has the mark.
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QString(250, QChar('x')));
        QVERIFY(data::escribirArchivo(ruta, "uno", false));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // The temporary's name is cut between whole characters, as long as the
    // system takes and no shorter, whatever the bytes of each character.
    void corteDeNombresLargos_data()
    {
        QTest::addColumn<QString>("nombre");
        const auto repetido = [](const QString &trozo, int veces) {
            QString r;
            for (int i = 0; i < veces; ++i)
                r += trozo;
            return r;
        };
        QTest::newRow("ascii que cabe") << repetido("a", 200);
        QTest::newRow("ascii justo del largo") << repetido("a", 255);
        QTest::newRow("dos bytes por letra") << repetido("ñ", 200);
        QTest::newRow("tres bytes por letra") << repetido("€", 120);
        QTest::newRow("cuatro bytes, un par sustituto") << repetido("😀", 100);
        QTest::newRow("mezcla") << repetido("a€😀ñ", 40);
        QTest::newRow("seis mil letras") << repetido("a", 6000);
    }
    void corteDeNombresLargos()
    {
        QFETCH(QString, nombre);
        const QString cola = "AbC123";
        const QString t = data::nombreTemporal(nombre, cola);
        const QByteArray bytes = QFile::encodeName(t);
        QVERIFY(bytes.size() <= 255);
        QVERIFY(t.startsWith('.') && t.endsWith(kMarca + cola));
        QVERIFY(data::esNombreTemporal(t));
        const QString parte = t.mid(1, t.size() - 1 - kMarca.size() - cola.size());
        QVERIFY(nombre.startsWith(parte));
        QVERIFY(!parte.contains(QChar::ReplacementCharacter));
        QVERIFY(parte.isEmpty() || !parte.back().isHighSurrogate());
        if (parte.size() < nombre.size()) {
            // One character more would not fit.
            const int siguiente = nombre.at(parte.size()).isHighSurrogate() ? 2 : 1;
            QVERIFY(bytes.size() + QFile::encodeName(nombre.mid(parte.size(), siguiente)).size() >
                    255);
        }
    }

    // A file whose name the system cannot take (longer than 255 bytes) is
    // refused before anything is written, in a message that names it cut
    // short and says why; nothing is left in its folder. One that fits is
    // written.
    void archivoDeNombreDemasiadoLargo_data()
    {
        QTest::addColumn<int>("largo");
        QTest::addColumn<bool>("cabe");
        QTest::newRow("255 letras") << 255 << true;
        QTest::newRow("256 letras") << 256 << false;
        QTest::newRow("4.000 letras") << 4000 << false;
        QTest::newRow("6.000 letras") << 6000 << false;
    }
    void archivoDeNombreDemasiadoLargo()
    {
        QFETCH(int, largo);
        QFETCH(bool, cabe);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QString(largo, QChar('x')));
        QString error;
        const bool escrito = data::escribirArchivo(ruta, "uno", false, &error);
        QCOMPARE(escrito, cabe);
        const QStringList quedan = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        if (cabe) {
            QCOMPARE(quedan.size(), 1);
            return;
        }
        QCOMPARE(quedan, QStringList());
        QVERIFY2(error.contains(QString("%1 bytes").arg(largo)) && error.contains("255"),
                 qPrintable(error.left(300)));
        QVERIFY2(error.size() < 400, qPrintable(error.left(300)));
    }
};

QTEST_MAIN(TstBarridos)
#include "tst_barridos.moc"
