#include "data/Bd.h"
#include "data/Clave.h"
#include "data/Conexiones.h"
#include "data/Esquema.h"
#include "data/TextoArchivo.h"
#include "fixtures/ArchivosHostiles.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/OrigenesMalos.h"
#include "fixtures/ReferenciasPequenas.h"
#include "fixtures/SinPermisos.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace data;

namespace
{

struct Salida {
    bool termino = false;
    int codigo = -1;
    QString salida;
    QString errores;
};

// Runs the program as built, in the clinic's program folder, with `entrada`
// as its standard input (closed afterwards, as when a terminal goes away);
// `preparar` runs in the child before the program starts.
Salida correr(const QStringList &argumentos, const QByteArray &entrada = QByteArray(),
              const std::function<void()> &preparar = {})
{
    QProcess p;
    if (preparar)
        p.setChildProcessModifier(preparar);
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.remove("CLINARA_ADMIN_CLAVE");
    entorno.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(entorno);
    p.start(qEnvironmentVariable("CLINARA_BINARIO"), argumentos);
    Salida s;
    if (!p.waitForStarted(10000))
        return s;
    p.write(entrada);
    p.closeWriteChannel();
    s.termino = p.waitForFinished(30000);
    if (!s.termino) {
        p.kill();
        p.waitForFinished(5000);
    }
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.salida = QString::fromUtf8(p.readAllStandardOutput());
    s.errores = QString::fromUtf8(p.readAllStandardError());
    return s;
}

} // namespace

class TstPrograma : public QObject
{
    Q_OBJECT

    QTemporaryDir m_referencias; // small reference CSV files

    QStringList inicializar() const
    {
        return {"--inicializar", "--referencias", m_referencias.path()};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(qEnvironmentVariable("CLINARA_BINARIO")).isExecutable(),
                 "CLINARA_BINARIO must name the built program");
        QVERIFY(escribirReferenciasPequenas(m_referencias.path()));
    }

    // A mistyped password is asked again, and so is one repeated wrongly.
    void inicializarPreguntaHastaQueSirve()
    {
        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::No);
        const Salida s = correr(inicializar(), "ab\nclave1\nclave2\nclave1\nCLAVE1\n");
        QVERIFY2(s.termino && s.codigo == 0, qPrintable(s.salida + s.errores));
        QVERIFY(s.salida.contains("entre 4 y 10 caracteres"));
        QVERIFY(s.salida.contains("Las contraseñas no coinciden."));
        QVERIFY(s.salida.contains("Base de datos creada con la cuenta Administrador."));
        const ResultadoBd r =
            Bd::consultar(clinica.cadenaDatos(), "SELECT Contraseña FROM Usuarios WHERE Nombre = ?",
                          {"Administrador"});
        QVERIFY(r.ok);
        QCOMPARE(r.filas.size(), 1);
        QVERIFY(Clave::verificar(r.valor(0, "Contraseña").toString(), "clave1") ==
                Clave::Verificacion::Correcta);
    }

    // An account of the program that is no superuser cannot take PUBLIC's
    // rights from the account for queries: the server's warnings (one per
    // function) stay out, and the program says once, last, how many rights
    // are left to the administrator's script.
    void inicializarSinSuperusuario()
    {
        if (!ClinicaPrueba::enPostgresql())
            QSKIP("Derechos de un servidor: solo sobre PostgreSQL.");
        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::ComoPrograma);
        QVERIFY(clinica.valida());
        const Salida s = correr(inicializar());
        QVERIFY2(s.termino && s.codigo == 0, qPrintable(s.salida + s.errores));
        const QString todo = s.salida + s.errores;
        QVERIFY2(!todo.contains("WARNING") && !todo.contains("no privileges") &&
                     !todo.contains("ADVERTENCIA"),
                 qPrintable(todo));
        QFile archivo(clinica.programa() + "Permisos PostgreSQL.sql");
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        int derechos = 0;
        for (const QByteArray &linea : archivo.readAll().split('\n'))
            if (!linea.isEmpty() && !linea.startsWith("--"))
                ++derechos;
        QVERIFY(derechos > 0);
        const QStringList lineas = s.salida.trimmed().split('\n');
        QStringList sobrePermisos;
        for (const QString &l : lineas)
            if (l.contains("Permisos PostgreSQL.sql"))
                sobrePermisos << l;
        QCOMPARE(sobrePermisos.size(), 1);
        QCOMPARE(lineas.last(), sobrePermisos.first());
        QVERIFY2(sobrePermisos.first().contains(QString(" %1 derechos ").arg(derechos)),
                 qPrintable(sobrePermisos.first()));
    }

    void inicializarSinEntradaNoCreaNada_data()
    {
        QTest::addColumn<QByteArray>("entrada");
        QTest::newRow("nada") << QByteArray();
        QTest::newRow("una clave corta") << QByteArray("ab\n");
        QTest::newRow("sin repetirla") << QByteArray("clave1\n");
    }
    void inicializarSinEntradaNoCreaNada()
    {
        QFETCH(QByteArray, entrada);
        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::No);
        const QStringList antes =
            QDir(clinica.programa()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const Salida s = correr(inicializar(), entrada);
        QVERIFY(s.termino);
        QVERIFY(s.codigo != 0);
        QVERIFY2(s.errores.contains("no se creó nada"), qPrintable(s.errores));
        QCOMPARE(QDir(clinica.programa()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 antes);
        Conexion c(clinica.cadenaDatos());
        QVERIFY(!c.abierta() || c.db().tables().isEmpty());
    }

    // A data-source file that is there and cannot be read is no first start:
    // the set-up names it and says why, creates and changes nothing, and
    // ends with an error, whichever store the file named (on PostgreSQL a
    // local store would silently take the clinic's place).
    void origenesIlegiblesNoCreanNada_data()
    {
        QTest::addColumn<int>("clase"); // -1: a file without read permission
        QTest::addColumn<QString>("motivo");
        QTest::newRow("sin permiso de lectura") << -1 << "No hay permiso para leer el archivo";
        for (const hostiles::Fila &f : hostiles::filas())
            QTest::newRow(f.nombre) << int(f.clase) << QString::fromUtf8(f.motivo);
    }
    void origenesIlegiblesNoCreanNada()
    {
        QFETCH(int, clase);
        QFETCH(QString, motivo);
        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::No);
        const QString ini = Conexiones::rutaIni();
        QVERIFY(ini.startsWith(clinica.programa()));
        // The clinic's own file (on PostgreSQL it names the server).
        QVERIFY(Conexiones::escribirPredeterminado());
        if (clase < 0) {
            QVERIFY(QFile::setPermissions(ini, QFileDevice::Permissions()));
        } else {
            QVERIFY(QFile::remove(ini));
            QVERIFY(hostiles::crear(hostiles::Clase(clase), ini, 16 * 1024 * 1024));
        }
        const QStringList antes = hostiles::contenido(clinica.programa());
        // As an ordinary account: root would read the file whatever its mode.
        const Salida s = correr(inicializar(), "clave1\nclave1\n", sinpermisos::enHijo);
        QVERIFY(s.termino);
        QVERIFY2(s.codigo != 0, qPrintable(s.salida + s.errores));
        QVERIFY2(s.errores.contains(ini) && s.errores.contains(motivo) &&
                     s.errores.contains("no se creó ni se cambió nada"),
                 qPrintable(s.errores));
        QVERIFY2(!s.salida.contains("Base de datos"), qPrintable(s.salida));
        QCOMPARE(hostiles::contenido(clinica.programa()), antes);
        QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);
    }

    // A data-source file that is there and holds no section the program can
    // use (empty, no text, text without the main data source's section, an
    // encoding the program does not read) is no first start either: the
    // set-up names it and says why, creates nothing and ends with an error
    // (the start: tst_instalacion).
    void origenesSinSeccionNoCreanNada_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("motivo");
        for (const origenesmalos::Fila &f :
             origenesmalos::sinSeccion() + origenesmalos::ajustesMalos())
            if (!f.motivo.isEmpty())
                QTest::newRow(qPrintable(f.nombre)) << f.bytes << f.motivo;
    }
    void origenesSinSeccionNoCreanNada()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, motivo);
        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::No);
        const QString ini = Conexiones::rutaIni();
        QVERIFY(ini.startsWith(clinica.programa()));
        QFile::remove(ini);
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        }
        const QStringList antes = hostiles::contenido(clinica.programa());
        const Salida s = correr(inicializar(), "clave1\nclave1\n");
        QVERIFY(s.termino);
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.errores.contains(ini) && s.errores.contains(motivo) &&
                     s.errores.contains("no se creó ni se cambió nada"),
                 qPrintable(s.errores));
        QVERIFY2(!s.salida.contains("Base de datos"), qPrintable(s.salida));
        QCOMPARE(hostiles::contenido(clinica.programa()), antes);
    }

    // Ordinary data-source files keep working, whatever their line ends and
    // encoding (UTF-8 with or without its mark, Windows-1252, UTF-16 with its
    // mark), comments and other sections: the set-up takes the store they
    // name, not the default one.
    void origenesComunesSeLeen_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        for (const origenesmalos::Fila &f :
             origenesmalos::comunes() + origenesmalos::ajustesMalos())
            if (f.motivo.isEmpty())
                QTest::newRow(qPrintable(f.nombre)) << f.bytes;
    }
    void origenesComunesSeLeen()
    {
        QFETCH(QByteArray, bytes);
        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::No);
        const QString ini = Conexiones::rutaIni();
        QFile::remove(ini);
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        }
        const Salida s = correr(inicializar(), "clave1\nclave1\n");
        QVERIFY2(s.termino && s.codigo == 0, qPrintable(s.salida + s.errores));
        QVERIFY(s.salida.contains("Base de datos creada con la cuenta Administrador."));
        QVERIFY(QFile::exists(clinica.programa() + "propia.db"));
        QVERIFY(!QFile::exists(clinica.programa() + Conexiones::kArchivoDatos));
    }

    // A server's section that names no database, or a port that is no
    // number, is no data source: the server's client would take a database
    // of its own choosing (the account's: on a cluster, "postgres") or the
    // default port (another server), and the set-up would make the clinic's
    // tables and query role there. It is refused as a store file that is not
    // named is, and nothing is created, in the folder or on the server. On
    // SQLite the section points at a server that is not there.
    void servidorMalIndicado_data()
    {
        QTest::addColumn<QString>("lineas"); // "{bd}": the clinic's database, "{puerto}" its port
        QTest::addColumn<QString>("motivo");
        const QString sinBase = "no indica la base de datos.";
        const QString sinPuerto = "que no es un número de puerto";
        QTest::newRow("sin BaseDatos") << "Puerto={puerto}" << sinBase;
        QTest::newRow("BaseDatos vacía") << "Puerto={puerto}\nBaseDatos=" << sinBase;
        QTest::newRow("BaseDatos de blancos") << "Puerto={puerto}\nBaseDatos=  \t " << sinBase;
        QTest::newRow("puerto con una letra") << "Puerto={puerto}x\nBaseDatos={bd}" << sinPuerto;
        QTest::newRow("puerto de letras") << "Puerto=cinco\nBaseDatos={bd}" << sinPuerto;
        QTest::newRow("puerto con un blanco") << "Puerto=54 32\nBaseDatos={bd}" << sinPuerto;
        QTest::newRow("puerto negativo") << "Puerto=-1\nBaseDatos={bd}" << sinPuerto;
        QTest::newRow("puerto de más") << "Puerto=70000\nBaseDatos={bd}" << sinPuerto;
    }
    void servidorMalIndicado()
    {
        QFETCH(QString, lineas);
        QFETCH(QString, motivo);
        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::No);
        QVERIFY(clinica.valida());
        FuenteDatos servidor;
        if (ClinicaPrueba::enPostgresql()) {
            QVERIFY(Conexiones::resolver(clinica.cadenaDatos(), servidor));
        } else {
            servidor.servidor = QDir(clinica.programa()).filePath("sin-servidor");
            servidor.baseDatos = "clinara";
        }
        const int puerto = servidor.puerto ? servidor.puerto : 5432;
        lineas.replace("{bd}", servidor.baseDatos).replace("{puerto}", QString::number(puerto));
        const QString ini = Conexiones::rutaIni();
        QFile::remove(ini);
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // No key is left empty but the one a row is about: an empty one
            // is refused by name before anything else of the section.
            const QString texto =
                QString("[%1]\nDriver=QPSQL\nServidor=%2\n%3\n%4")
                    .arg(Conexiones::kFuenteDatos, servidor.servidor, lineas,
                         servidor.usuario.isEmpty() ? QString()
                                                    : "Usuario=" + servidor.usuario + "\n");
            QVERIFY(f.write(texto.toUtf8()) > 0);
        }
        const QStringList antes = hostiles::contenido(clinica.programa());
        const Salida s = correr(inicializar(), "clave1\nclave1\n");
        QVERIFY(s.termino);
        QCOMPARE(s.codigo, 1);
        // The set-up says what it did, or why not, on its standard output.
        // A refusal of the section names the file, as the file's own refusals do.
        QVERIFY2(s.salida.contains(
                     QString("El origen de datos \"%1\" ").arg(Conexiones::kFuenteDatos)) &&
                     s.salida.contains(motivo) && s.salida.contains(Conexiones::kArchivoIni),
                 qPrintable(s.salida + s.errores));
        QVERIFY2(!s.salida.contains("Base de datos creada"), qPrintable(s.salida));
        QCOMPARE(hostiles::contenido(clinica.programa()), antes);
        if (!ClinicaPrueba::enPostgresql())
            return;
        // Neither the database named nor the one the server's client would
        // have taken got anything.
        const QString propia = servidor.usuario.isEmpty() ? "postgres" : servidor.usuario;
        for (const QString &base : {servidor.baseDatos, propia}) {
            FuenteDatos otra = servidor;
            otra.baseDatos = base;
            Conexion c(otra, false);
            QVERIFY2(c.abierta(), qPrintable(base));
            const ResultadoBd tablas =
                c.consultar("SELECT count(*) FROM pg_tables WHERE schemaname = 'public' AND "
                            "tablename IN ('usuarios', 'pacientes', 'documentos')");
            QVERIFY(tablas.ok && !tablas.vacio());
            QCOMPARE(tablas.filas.first().value(0).toInt(), 0);
        }
        // The query role a set-up makes is named after the database.
        Conexion c(servidor, false);
        QVERIFY(c.abierta());
        const ResultadoBd roles =
            c.consultar("SELECT count(*) FROM pg_roles WHERE rolname IN (?, ?)",
                        {"_consultas", servidor.baseDatos + "_consultas"});
        QVERIFY(roles.ok && !roles.vacio());
        QCOMPARE(roles.filas.first().value(0).toInt(), 0);
    }

    // Every key of a data source's section is read whatever its letter case,
    // and a port is 1 to 65535: on a clinic whose server listens on another
    // port than the client's default (5433 here: a socket of the test
    // cluster under that number, in a folder whose 5432 stands for another
    // server of the computer), a key
    // written in lower case is honoured, by the set-up and by the start,
    // rather than taken as absent (the default server, port or store), and
    // "Puerto=0" is refused rather than read as "the default port". A
    // refusal of the section names Conexiones.ini and says why, and nothing
    // is created. The SQLite rows run on both legs.
    void clavesYPuertoDelOrigen_data()
    {
        QTest::addColumn<bool>("servidor"); // the row needs the PostgreSQL cluster
        // "{servidor}", "{puerto}", "{bd}", "{usuario}": the clinic's server on port 5433
        QTest::addColumn<QString>("lineas");
        QTest::addColumn<QString>("motivo"); // "" when the store named is used
        const QString pg =
            "Servidor={servidor}\nPuerto={puerto}\nBaseDatos={bd}\nUsuario={usuario}";
        const QString puerto = "que no es un número de puerto (de 1 a 65535)";
        QTest::newRow("servidor: claves como siempre") << true << "Driver=QPSQL\n" + pg << "";
        QTest::newRow("servidor: claves en minúsculas")
            << true << "driver=QPSQL\n" + pg.toLower() << "";
        QTest::newRow("servidor: claves en mayúsculas")
            << true
            << "DRIVER=QPSQL\n" + QString(pg)
                                      .replace("Servidor=", "SERVIDOR=")
                                      .replace("Puerto=", "PUERTO=")
                                      .replace("BaseDatos=", "BASEDATOS=")
                                      .replace("Usuario=", "USUARIO=")
            << "";
        QTest::newRow("servidor: solo puerto= en minúsculas")
            << true << "Driver=QPSQL\n" + QString(pg).replace("Puerto=", "puerto=") << "";
        // A key misspelt would be passed over, and the client's default taken
        // in its place: another server of this computer, on its own port.
        QTest::newRow("servidor: Port= en lugar de Puerto=")
            << true << "Driver=QPSQL\n" + QString(pg).replace("Puerto=", "Port=")
            << "la clave \"Port\", que Clinara no lee y se parece a Puerto: escriba Puerto=";
        QTest::newRow("servidor: Host= en lugar de Servidor=")
            << true << "Driver=QPSQL\n" + QString(pg).replace("Servidor=", "Host=")
            << "la clave \"Host\", que Clinara no lee y se parece a Servidor: escriba Servidor=";
        QTest::newRow("servidor: Puerto=0")
            << true << "Driver=QPSQL\n" + QString(pg).replace("{puerto}", "0")
            << "indica en la línea 7 el puerto \"0\", " + puerto;
        QTest::newRow("servidor: Puerto=00000")
            << true << "Driver=QPSQL\n" + QString(pg).replace("{puerto}", "00000")
            << "indica en la línea 7 el puerto \"00000\", " + puerto;
        QTest::newRow("servidor: puerto=0 en minúsculas")
            << true << "Driver=QPSQL\n" + QString(pg).replace("Puerto={puerto}", "puerto=0")
            << "indica en la línea 7 el puerto \"0\", " + puerto;
        QTest::newRow("servidor: Puerto=65536")
            << true << "Driver=QPSQL\n" + QString(pg).replace("{puerto}", "65536")
            << "indica en la línea 7 el puerto \"65536\", " + puerto;
        QTest::newRow("archivo: claves en minúsculas")
            << false << "driver=qsqlite\narchivo=propia.db"
            << "";
        QTest::newRow("archivo: sin Driver") << false << "Archivo=propia.db"
                                             << "";
        QTest::newRow("archivo: Driver= vacío") << false << "Driver=\nArchivo=propia.db"
                                                << "tiene en la línea 5 Driver= vacío";
        QTest::newRow("archivo: driver= vacío en minúsculas")
            << false << "driver=\narchivo=propia.db"
            << "tiene en la línea 5 Driver= vacío";
        QTest::newRow("archivo: Archivo= vacío") << false << "Driver=QSQLITE\nArchivo="
                                                 << "no indica el archivo.";
        // Any key written with nothing after "=" is refused by name, as
        // Driver= is: left out, each has a meaning of its own (the client's
        // default port, which is another server here; the default socket
        // folder; the system account; the password of the client's own
        // files; a store that may be written), never one an empty value
        // asks for.
        const QString vacia = "escriba su valor o quite la línea.";
        // The section's lines start at the file's line 5.
        for (const auto &[clave, linea] :
             {std::pair{"Puerto", 7}, std::pair{"Servidor", 6}, std::pair{"Usuario", 9}}) {
            QString sinValor = pg;
            sinValor.replace(QRegularExpression(QString("%1=\\{\\w+\\}").arg(clave)),
                             QString("%1=").arg(clave));
            QTest::addRow("servidor: %s= vacío", clave)
                << true << "Driver=QPSQL\n" + sinValor
                << QString("tiene en la línea %1 %2= vacío: ").arg(linea).arg(clave) + vacia;
        }
        QTest::newRow("servidor: puerto= vacío en minúsculas")
            << true << "Driver=QPSQL\n" + QString(pg).replace("Puerto={puerto}", "puerto=  ")
            << "tiene en la línea 7 Puerto= vacío: " + vacia;
        for (const char *clave : {"Clave", "UsuarioConsultas", "ClaveConsultas"})
            QTest::addRow("servidor: %s= vacío", clave)
                << true << "Driver=QPSQL\n" + pg + QString("\n%1=").arg(clave)
                << QString("tiene en la línea 10 %1= vacío: ").arg(clave) + vacia;
        for (const char *clave : {"SoloLectura", "ClaveCadena"})
            QTest::addRow("archivo: %s= vacío", clave)
                << false << QString("Driver=QSQLITE\nArchivo=propia.db\n%1=").arg(clave)
                << QString("tiene en la línea 7 %1= vacío: ").arg(clave) + vacia;
        // A server's key beside a file's Driver is read nowhere, empty or not.
        for (const char *clave : {"Usuario=", "BaseDatos=", "Servidor=192.0.2.10"})
            QTest::addRow("archivo: %s", clave)
                << false << QString("Driver=QSQLITE\nArchivo=propia.db\n%1").arg(clave)
                << QString("tiene en la línea 7 la clave \"%1\", que Clinara no lee con "
                           "Driver=QSQLITE: la lee en un origen de datos con Driver=QPSQL.")
                       .arg(QString(clave).section('=', 0, 0));
        // Only 1 and 0 say whether the store is read only: any other word
        // would have been taken as 0, the store opened for writing.
        const QString soloLectura = "indica SoloLectura=%1: escriba 1 (solo lectura) o 0.";
        for (const char *valor : {"si", "true", "Sí", "2"})
            QTest::addRow("archivo: SoloLectura=%s", valor)
                << false
                << QString("Driver=QSQLITE\nArchivo=propia.db\nSoloLectura=%1")
                       .arg(QString::fromUtf8(valor))
                << soloLectura.arg(QString::fromUtf8(valor));
        QTest::newRow("archivo: SoloLectura=0 como siempre")
            << false << "Driver=QSQLITE\nArchivo=propia.db\nSoloLectura=0"
            << "";
        // A store's file name no store can have (its journal's, 8 bytes
        // longer, past the system's 255) is refused at once, naming its
        // length, before any step tries it; one of the longest is used.
        const QString nombreLargo =
            "indica un archivo cuyo nombre tiene %1 bytes, y el de una base de datos tiene a lo "
            "sumo 247.";
        for (const int largo : {248, 6000})
            QTest::addRow("archivo: Archivo= de %d letras", largo)
                << false << "Driver=QSQLITE\nArchivo=" + QString(largo, 'a')
                << nombreLargo.arg(largo);
        QTest::newRow("archivo: Archivo= de 247 letras")
            << false << "Driver=QSQLITE\nArchivo=" + QString(247, 'a') << "";
        // A path written on a Windows computer makes no store of that name.
        const QString windows = "escrito como en Windows (con \"\\\"): escriba la ruta de "
                                "este equipo, con \"/\".";
        QTest::newRow("archivo: ruta de Windows")
            << false << "Driver=QSQLITE\nArchivo=C:\\Quorvanta\\ZUV Datos.mdb"
            << "indica el archivo \"C:\\Quorvanta\\ZUV Datos.mdb\", " + windows;
        QTest::newRow("archivo: ruta relativa de Windows")
            << false << "Driver=QSQLITE\nArchivo=Datos\\clinica.db"
            << "indica el archivo \"Datos\\clinica.db\", " + windows;
        QTest::newRow("archivo: ruta de este equipo")
            << false << "Driver=QSQLITE\nArchivo=./clinica-2.db"
            << "";
        // A path too long elsewhere than in its last name says which part.
        const QString noExiste = "indica un archivo que no puede existir: ";
        QTest::newRow("archivo: carpeta de 256 letras")
            << false << "Driver=QSQLITE\nArchivo=" + QString(256, 'c') + "/propia.db"
            << noExiste + "la carpeta \"" + QString(40, 'c') + QChar(0x2026) +
                   "\" de su ruta tiene un nombre de 256 bytes y el sistema admite a lo sumo 255.";
        QTest::newRow("archivo: ruta de más de 4.096 bytes")
            << false
            << "Driver=QSQLITE\nArchivo=" + QString(QString(200, 'c') + "/").repeated(21) +
                   "propia.db"
            << noExiste + "su ruta tiene ";
        // What is written keeps working: a value with blanks around it.
        QTest::newRow("archivo: SoloLectura=0 con blancos")
            << false << "Driver=QSQLITE\nArchivo=propia.db\nSoloLectura =  0 "
            << "";
    }
    void clavesYPuertoDelOrigen()
    {
        QFETCH(bool, servidor);
        QFETCH(QString, lineas);
        QFETCH(QString, motivo);
        if (servidor && !ClinicaPrueba::enPostgresql())
            QSKIP("Un servidor en otro puerto: solo sobre PostgreSQL.");
        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::No);
        QVERIFY(clinica.valida());
        FuenteDatos cluster;
        QTemporaryDir otroPuerto; // the clinic's server as it listens on 5433
        if (servidor) {
            QVERIFY(Conexiones::resolver(clinica.cadenaDatos(), cluster));
            const int real = cluster.puerto ? cluster.puerto : 5432;
            QVERIFY(QFile::link(QString("%1/.s.PGSQL.%2").arg(cluster.servidor).arg(real),
                                otroPuerto.filePath(".s.PGSQL.5433")));
            // Another server of this computer on the client's default port.
            QVERIFY(QFile::link(QString("%1/.s.PGSQL.%2").arg(cluster.servidor).arg(real),
                                otroPuerto.filePath(".s.PGSQL.5432")));
            lineas.replace("{servidor}", otroPuerto.path())
                .replace("{puerto}", "5433")
                .replace("{bd}", cluster.baseDatos)
                .replace("{usuario}", cluster.usuario);
        }
        const QString ini = Conexiones::rutaIni();
        QFile::remove(ini);
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write(QString("[General]\nRemitentesPermitidos=\n\n[%1]\n%2\n")
                                .arg(Conexiones::kFuenteDatos, lineas)
                                .toUtf8()) > 0);
        }
        const QStringList antes = hostiles::contenido(clinica.programa());
        const Salida s = correr(inicializar(), "clave1\nclave1\n");
        QVERIFY(s.termino);
        // The start opens the store as the sign-in's connection test does.
        Bd::cerrarConexiones();
        bool abierta = false;
        QString porQue;
        QString baseAbierta;
        {
            Conexion c(Conexiones::cadenaDatos());
            abierta = c.abierta();
            porQue = c.error().descripcion;
            if (abierta && servidor)
                baseAbierta =
                    c.consultar("SELECT current_database()").filas.value(0).value(0).toString();
            if (abierta)
                QVERIFY2(Esquema::versionGuardada(c) > 0 || !motivo.isEmpty(),
                         "the store named holds no tables after the set-up");
        }
        Bd::cerrarConexiones();
        if (motivo.isEmpty()) {
            QVERIFY2(s.codigo == 0 && s.salida.contains("Base de datos creada"),
                     qPrintable(s.salida + s.errores));
            QVERIFY2(abierta, qPrintable(porQue));
            if (servidor)
                QCOMPARE(baseAbierta, cluster.baseDatos);
            else
                QVERIFY(QFile::exists(clinica.programa() +
                                      QRegularExpression("archivo *= *(\\S+)",
                                                         QRegularExpression::CaseInsensitiveOption)
                                          .match(lineas)
                                          .captured(1)));
            return;
        }
        QCOMPARE(s.codigo, 1);
        for (const QString &texto : {s.salida, porQue}) {
            QVERIFY2(texto.contains(
                         QString("El origen de datos \"%1\" ").arg(Conexiones::kFuenteDatos)) &&
                         texto.contains(motivo) && texto.contains(Conexiones::kArchivoIni),
                     qPrintable(texto + "\n" + s.errores));
        }
        QVERIFY(!abierta);
        QVERIFY2(!s.salida.contains("Base de datos creada"), qPrintable(s.salida));
        QCOMPARE(hostiles::contenido(clinica.programa()), antes);
        if (!servidor)
            return;
        // Nothing on the server either.
        Conexion c(cluster, false);
        QVERIFY(c.abierta());
        const ResultadoBd tablas =
            c.consultar("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'");
        QVERIFY(tablas.ok && !tablas.vacio());
        QCOMPARE(tablas.filas.first().value(0).toInt(), 0);
    }

    // A set-up refused once it has begun to write (the store cannot be made
    // where the file says, the disk is full, the store holds a table of
    // another program's under one of the program's names) takes back what it
    // made: the data folder and its folders, the images program's folder,
    // the default data-source file, the new store's file. What was there
    // before stays as it was; only the message says why.
    void inicializarRechazadoNoDejaNada_data()
    {
        QTest::addColumn<QString>("ini");    // "": none, a first start; "-": the clinic's own
        QTest::addColumn<QString>("ajena");  // a table the store holds before the set-up
        QTest::addColumn<qint64>("espacio"); // bytes a file may grow to; -1 no limit
        QTest::addColumn<QString>("motivo");
        const QString fuente = "[Quorvanta ZUV-KX]\nDriver=QSQLITE\nArchivo=";
        QTest::newRow("una tabla Usuarios ajena")
            << "-"
            << "CREATE TABLE Usuarios (Otro INTEGER)" << qint64(-1)
            << "No se creó nada en la base de datos";
        QTest::newRow("el archivo en una carpeta que no está")
            << fuente + "no-esta/propia.db" << QString() << qint64(-1)
            << "No se pudo crear la base de datos";
        QTest::newRow("disco lleno en un primer inicio")
            << QString() << QString() << qint64(0) << QString::fromLocal8Bit(std::strerror(EFBIG));
        QTest::newRow("disco lleno al crear el almacén")
            << fuente + "propia.db" << QString() << qint64(0)
            << QString::fromLocal8Bit(std::strerror(EFBIG));
        // The main store is made, then the reference store cannot be: both
        // go, as the folders do.
        QTest::newRow("el almacén de referencias es una carpeta")
            << fuente + "propia.db\n\n[" + Conexiones::kFuenteReferencia +
                   "]\nDriver=QSQLITE\nArchivo=referencias-carpeta"
            << QString() << qint64(-1) << "No se creó nada.";
    }
    void inicializarRechazadoNoDejaNada()
    {
        QFETCH(QString, ini);
        QFETCH(QString, ajena);
        QFETCH(qint64, espacio);
        QFETCH(QString, motivo);
        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::No);
        QVERIFY(clinica.valida());
        if (ini != "-") {
            QFile::remove(Conexiones::rutaIni());
            if (!ini.isEmpty()) {
                QFile f(Conexiones::rutaIni());
                QVERIFY(f.open(QIODevice::WriteOnly) && f.write(ini.toUtf8()) > 0);
            }
        }
        if (!ajena.isEmpty()) {
            QVERIFY(clinica.crearAlmacenVacio());
            QVERIFY(clinica.ejecutar(ajena));
            Bd::cerrarConexiones();
        }
        if (ini.contains("referencias-carpeta"))
            QVERIFY(QDir(clinica.programa()).mkpath("referencias-carpeta/dentro"));
        const QStringList antes = hostiles::contenido(clinica.programa());
        const Salida s = correr(inicializar(), "clave1\nclave1\n", [espacio]() {
            if (espacio < 0)
                return;
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limite{};
            getrlimit(RLIMIT_FSIZE, &limite);
            limite.rlim_cur = rlim_t(espacio);
            setrlimit(RLIMIT_FSIZE, &limite);
        });
        QVERIFY(s.termino);
        QCOMPARE(s.codigo, 1);
        QVERIFY2((s.salida + s.errores).contains(motivo), qPrintable(s.salida + s.errores));
        QVERIFY2(!s.salida.contains("Base de datos creada"), qPrintable(s.salida));
        QCOMPARE(hostiles::contenido(clinica.programa()), antes);
    }

    // A main store the data-source file marks read-only (SoloLectura=1)
    // cannot be set up or upgraded: --inicializar says so, naming the file,
    // before it touches the store, never in the store's own words half-way,
    // and makes nothing, on a store not made yet and on one already made.
    void inicializarSoloLectura_data()
    {
        QTest::addColumn<bool>("instalada");
        QTest::newRow("sin crear") << false;
        QTest::newRow("ya creada") << true;
    }
    void inicializarSoloLectura()
    {
        QFETCH(bool, instalada);
        ClinicaPrueba clinica(QString(), false,
                              instalada ? ClinicaPrueba::Instalar::Si
                                        : ClinicaPrueba::Instalar::No);
        QVERIFY(clinica.valida());
        QVERIFY(Conexiones::escribirPredeterminado());
        QVERIFY(Conexiones::fijarValores(Conexiones::kFuenteDatos, {{"SoloLectura", "1"}}));
        const auto tablas = [&clinica]() {
            FuenteDatos f;
            if (!Conexiones::resolver(clinica.cadenaDatos(), f) || f.driver != "QPSQL")
                return -1;
            f.soloLectura = false;
            Conexion c(f, false);
            const ResultadoBd r =
                c.consultar("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'");
            return r.ok && !r.vacio() ? r.filas.first().value(0).toInt() : -2;
        };
        const int tablasAntes = tablas();
        Bd::cerrarConexiones();
        const QStringList antes = hostiles::contenido(clinica.programa());
        const Salida s = correr(inicializar(), "clave1\nclave1\n");
        QVERIFY(s.termino);
        QCOMPARE(s.codigo, 1);
        const QString dicho = s.salida + s.errores;
        QVERIFY2(dicho.contains(QString("El origen de datos \"%1\" de %2 indica SoloLectura=1: "
                                        "su base de datos es de solo lectura")
                                    .arg(Conexiones::kFuenteDatos, Conexiones::kArchivoIni)),
                 qPrintable(dicho));
        static const QRegularExpression crudo("read-only|readonly|cannot execute",
                                              QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(!dicho.contains(crudo), qPrintable(dicho));
        QVERIFY2(!s.salida.contains("Base de datos creada"), qPrintable(s.salida));
        QCOMPARE(hostiles::contenido(clinica.programa()), antes);
        QCOMPARE(tablas(), tablasAntes);
    }

    // The clinic moves its store and appends its new place at the end of
    // the file the program wrote, whose last section is the reference
    // store's, with an Archivo= of its own: that section gives the key
    // twice. The set-up refuses it, naming the file and both lines, and
    // makes nothing: no new empty store at the old place, nothing imported
    // into the clinic's store at its new place.
    void archivoAnadidoAlFinalNoCreaNada()
    {
        ClinicaPrueba clinica(m_referencias.path());
        QVERIFY(clinica.valida());
        const QString ini = Conexiones::rutaIni();
        QStringList lineas;
        QVERIFY(Texto::leerLineas(ini, lineas));
        QVERIFY(lineas.contains(QString("[%1]").arg(Conexiones::kFuenteReferencia)));
        const int propia = int(lineas.lastIndexOf(QRegularExpression("^Archivo=.*"))) + 1;
        QVERIFY(propia > 0);
        // The store moved (on SQLite; on PostgreSQL a file of the clinic's).
        const QString nueva = clinica.programa() + "Nueva/clinica.db";
        QVERIFY(QDir(clinica.programa()).mkdir("Nueva"));
        const QString movida = ClinicaPrueba::enPostgresql()
                                   ? clinica.programa() + Conexiones::kArchivoReferencia
                                   : clinica.programa() + Conexiones::kArchivoDatos;
        QVERIFY(ClinicaPrueba::enPostgresql() ? QFile::copy(movida, nueva)
                                              : QFile::rename(movida, nueva));
        lineas << "Archivo=" + nueva;
        QVERIFY(Texto::escribirLineas(ini, lineas, Texto::Respaldo::Utf8, true).ok);
        const QStringList antes = hostiles::contenido(clinica.programa());
        const Salida s = correr(inicializar(), "clave1\nclave1\n");
        QVERIFY(s.termino);
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.errores.contains(QString("El origen de datos \"%1\" de %2 tiene la clave "
                                            "\"Archivo\" dos veces, en las líneas %3 y %4")
                                        .arg(Conexiones::kFuenteReferencia, Conexiones::kArchivoIni)
                                        .arg(propia)
                                        .arg(lineas.size())),
                 qPrintable(s.salida + s.errores));
        QVERIFY2(!s.salida.contains("Base de datos") && !s.salida.contains("importados"),
                 qPrintable(s.salida));
        QCOMPARE(hostiles::contenido(clinica.programa()), antes);
    }

    // The README's sharing recipe: the program folder given to a group
    // (files 0660, folders 2770), each account with umask 007. --inicializar
    // writing the query account into Conexiones.ini keeps the file as the
    // recipe left it, and another account of the group then runs the
    // program on it. Two accounts of one computer need root; the query
    // account, a server.
    void recetaDeCompartirConInicializar()
    {
        if (!ClinicaPrueba::enPostgresql())
            QSKIP("La cuenta de consultas es de un servidor: solo sobre PostgreSQL.");
        if (::geteuid() != 0)
            QSKIP("Otra cuenta del equipo: solo como root.");
        // The other account runs the program where it was built: a clone in a
        // folder only its owner enters (mktemp -d) keeps it out.
        for (QDir d = QFileInfo(qEnvironmentVariable("CLINARA_BINARIO")).dir(); !d.isRoot();
             d.cdUp())
            if (!(QFileInfo(d.path()).permissions() & QFile::ExeOther))
                QSKIP(qPrintable("Otra cuenta no entra en " + d.path() +
                                 ", donde está el programa."));
        constexpr gid_t kGrupo = 64331;
        constexpr uid_t kOtra = 64332;
        ClinicaPrueba clinica(m_referencias.path());
        QVERIFY(clinica.valida());
        // The server's socket where the other account reaches it: the test
        // cluster's own folder is its owner's alone.
        FuenteDatos cluster;
        QVERIFY(Conexiones::resolver(clinica.cadenaDatos(), cluster));
        const QString enchufe = QString("/.s.PGSQL.%1").arg(cluster.puerto ? cluster.puerto : 5432);
        QTemporaryDir servidor(QDir::tempPath() + "/clinara-servidor-XXXXXX");
        QVERIFY(servidor.isValid());
        QVERIFY(QFile::setPermissions(servidor.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                           QFile::ExeOwner | QFile::ReadGroup |
                                                           QFile::ExeGroup | QFile::ReadOther |
                                                           QFile::ExeOther));
        if (::link(QFile::encodeName(cluster.servidor + enchufe).constData(),
                   QFile::encodeName(servidor.path() + enchufe).constData()) != 0)
            QSKIP(qPrintable("No se pudo enlazar el socket del servidor de pruebas: " +
                             QString::fromLocal8Bit(std::strerror(errno))));
        // This computer's file, without the query account's lines (they
        // were not copied from the computer that made it).
        const QString ini = Conexiones::rutaIni();
        QStringList lineas;
        QVERIFY(Texto::leerLineas(ini, lineas));
        QStringList propias;
        for (const QString &l : lineas)
            if (l.startsWith("Servidor="))
                propias << "Servidor=" + servidor.path();
            else if (!l.startsWith("UsuarioConsultas=") && !l.startsWith("ClaveConsultas="))
                propias << l;
        QVERIFY(Texto::escribirLineas(ini, propias, Texto::Respaldo::Utf8, true).ok);
        Bd::cerrarConexiones();
        // The recipe.
        QDirIterator todo(clinica.programa(),
                          QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
        QStringList rutas = {clinica.programa()};
        while (todo.hasNext())
            rutas << todo.next();
        for (const QString &r : rutas) {
            const QByteArray r8 = QFile::encodeName(r);
            QCOMPARE(::chown(r8.constData(), uid_t(-1), kGrupo), 0);
            QCOMPARE(::chmod(r8.constData(), QFileInfo(r).isDir() ? 02770 : 0660), 0);
        }
        const auto cuenta = [](bool otra) {
            return [otra]() {
                ::umask(007);
                if (!otra)
                    return;
                const gid_t grupos[] = {kGrupo};
                if (::setgroups(1, grupos) != 0 || ::setgid(kGrupo) != 0 || ::setuid(kOtra) != 0)
                    std::_Exit(99);
            };
        };
        const Salida primera = correr(inicializar(), QByteArray(), cuenta(false));
        QVERIFY2(primera.termino && primera.codigo == 0,
                 qPrintable(primera.salida + primera.errores));
        QVERIFY2(primera.salida.contains("UsuarioConsultas") ||
                     primera.salida.contains("usuario de consultas"),
                 qPrintable(primera.salida));
        QVERIFY(Texto::leerLineas(ini, lineas));
        QVERIFY2(lineas.filter(QRegularExpression("^UsuarioConsultas=.+")).size() == 1,
                 qPrintable(lineas.join('\n')));
        struct stat datos = {};
        QCOMPARE(::stat(QFile::encodeName(ini).constData(), &datos), 0);
        QCOMPARE(datos.st_mode & 07777, mode_t(0660));
        QCOMPARE(datos.st_gid, kGrupo);

        // The group's other account, in a home of its own.
        QTemporaryDir casa;
        QVERIFY(casa.isValid());
        QCOMPARE(::chown(QFile::encodeName(casa.path()).constData(), kOtra, kGrupo), 0);
        const QByteArray casaAntes = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(casa.path()));
        const Salida otra = correr({"--inicializar"}, QByteArray(), cuenta(true));
        if (casaAntes.isNull())
            qunsetenv("HOME");
        else
            qputenv("HOME", casaAntes);
        QVERIFY2(otra.termino && otra.codigo == 0, qPrintable(otra.salida + otra.errores));
        QVERIFY2(otra.salida.contains("La base de datos ya existe; no se cambió nada."),
                 qPrintable(otra.salida + otra.errores));
    }

    // A write past the file-size limit fails as one on a full disk does: the
    // program says why and ends on its own, not killed by the signal.
    void limiteDeTamanoNoLoTermina()
    {
        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::No);
        const Salida s = correr(inicializar(), "clave1\nclave1\n", []() {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limite{};
            getrlimit(RLIMIT_FSIZE, &limite);
            limite.rlim_cur = 0;
            setrlimit(RLIMIT_FSIZE, &limite);
        });
        QVERIFY(s.termino);
        QVERIFY2(s.codigo > 0, qPrintable(QString::number(s.codigo) + s.salida + s.errores));
        const QString motivo = QString::fromLocal8Bit(std::strerror(EFBIG));
        QVERIFY2((s.salida + s.errores).contains(motivo), qPrintable(s.salida + s.errores));
    }

    void almacenSinTablasNoArranca()
    {
        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::No);
        QVERIFY(clinica.crearAlmacenVacio());
        const Salida s = correr({});
        QVERIFY2(s.termino, "the program did not stop on a store without tables");
        QVERIFY(s.codigo != 0);
        QVERIFY2(s.errores.contains("no está preparada"), qPrintable(s.errores));
        QVERIFY(s.errores.contains("./run.sh"));
        QVERIFY(s.errores.contains("clinara --inicializar"));
        QVERIFY(!s.errores.contains("no such table"));
    }

    void almacenMasNuevoNoArranca()
    {
        ClinicaPrueba clinica;
        QVERIFY(clinica.valida());
        QVERIFY(Bd::ejecutar(clinica.cadenaDatos(), "UPDATE ZUVEsquema SET Version = ?",
                             {Esquema::kVersion + 1})
                    .ok);
        const Salida s = correr({});
        QVERIFY2(s.termino, "the program did not stop on a store of a newer version");
        QVERIFY(s.codigo != 0);
        QVERIFY2(s.errores.contains("más nuevo"), qPrintable(s.errores));
    }
};

QTEST_GUILESS_MAIN(TstPrograma)
#include "tst_programa.moc"
