#include "data/Actualizaciones.h"
#include "data/Bd.h"
#include "data/CuentaRetenida.h"
#include "data/Esquema.h"
#include "data/EstadoAlmacen.h"
#include "data/Instalacion.h"
#include "data/RespaldoActualizado.h"
#include "documents/GuardarEntrada.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/ConsultasEstructura.h"
#include "fixtures/EstructuraAntigua.h"
#include "printing/DisenoDocumento.h"
#include "printing/VisorDocumentoDatos.h"
#include "structures/AlmacenConsulta.h"
#include "structures/Campo.h"
#include "structures/NombreCampo.h"
#include "structures/TablaDatos.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <sqlite3.h>
#include <thread>

using namespace data;
using Estado = EstadoAlmacen::Estado;
using namespace estructuraantigua;

namespace
{

// The steps a test store goes through, in the order they ran.
QStringList g_pasos;

bool correr(Conexion &c, const char *nombre, const QString &sql, QString *error)
{
    g_pasos << nombre;
    const ResultadoBd r = c.ejecutar(sql);
    if (!r.ok)
        *error = r.error.descripcion;
    return r.ok;
}

// Versions 1 -> 2 -> 3 -> 4 of a store: a table, a column, a row.
const QVector<Esquema::PasoActualizacion> kPasos = {
    {1, "Agrega la tabla Notas",
     [](Conexion &c, QString *e) {
         return correr(c, "1", "CREATE TABLE Notas (Texto VARCHAR(50))", e);
     }},
    {2, "Agrega la columna Notas.Autor",
     [](Conexion &c, QString *e) {
         return correr(c, "2", "ALTER TABLE Notas ADD COLUMN Autor VARCHAR(50)", e);
     }},
    {3, "Agrega la primera nota",
     [](Conexion &c, QString *e) {
         return correr(c, "3", "INSERT INTO Notas (Texto, Autor) VALUES ('hola', 'Clinara')", e);
     }},
};

// The second step writes and then fails: what it wrote must not stay.
const QVector<Esquema::PasoActualizacion> kPasosConFalla = {
    kPasos.at(0),
    {2, "Agrega la tabla Borrador",
     [](Conexion &c, QString *e) {
         if (!correr(c, "2", "CREATE TABLE Borrador (Texto VARCHAR(50))", e))
             return false;
         *e = "falla de prueba";
         return false;
     }},
    kPasos.at(2),
};

int version(const QString &cadena)
{
    Conexion c(cadena);
    return Esquema::versionGuardada(c);
}

// The columns of the table's primary key, from the store's own catalogue.
QStringList clavePrimaria(Conexion &c, const QString &tabla)
{
    const ResultadoBd r =
        c.esSqlite()
            ? c.consultar("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk", {tabla})
            : c.consultar(
                  "SELECT k.column_name AS name FROM information_schema.table_constraints t "
                  "JOIN information_schema.key_column_usage k ON k.constraint_name = "
                  "t.constraint_name AND k.table_schema = t.table_schema WHERE "
                  "t.table_name = ? AND t.constraint_type = 'PRIMARY KEY' "
                  "ORDER BY k.ordinal_position",
                  {tabla.toLower()});
    QStringList columnas;
    for (const QSqlRecord &f : r.filas)
        columnas << f.value("name").toString().toLower();
    return columnas;
}

bool existe(const QString &cadena, const QString &tabla)
{
    Conexion c(cadena);
    return Esquema::tablaExiste(c, tabla);
}

// The last version whose builds stored a calculated result in the C form.
constexpr int kVersionResultadosConPunto = 5;
// The versions before accounts had an identity, and before stored entries'
// identities were kept.
constexpr int kVersionCuentasSinIdentidad = 6;
constexpr int kVersionDocumentosSinIdentidad = 8;
// The last version whose store gave no identity to an account inserted
// without one.
constexpr int kVersionIdentidadSinAlmacen = 9;

// An account as the family's other programs insert it: the columns they know,
// no identity.
const char *const kCuentaDeOtroPrograma =
    "INSERT INTO Usuarios (Nombre, Contraseña, Activo, AccesoKX, AccesoMV, AccesoTD) "
    "VALUES (?, NULL, ?, ?, ?, ?)";

// A store of a version before kVersionIdentidadSinAlmacen + 1: nothing of its
// own gives an account inserted without an identity one.
bool sinIdentidadDelAlmacen(const ClinicaPrueba &clinica)
{
    if (ClinicaPrueba::enPostgresql())
        return clinica.ejecutar("ALTER TABLE Usuarios ALTER COLUMN Identidad DROP DEFAULT") &&
               clinica.ejecutar("DROP TRIGGER IF EXISTS zuv_identidad_cuenta ON Usuarios") &&
               clinica.ejecutar("DROP FUNCTION IF EXISTS zuv_identidad_cuenta()");
    return clinica.ejecutar("DROP TRIGGER IF EXISTS zuv_identidad_cuenta") &&
           clinica.ejecutar("DROP TRIGGER IF EXISTS zuv_identidad_cuenta_quitada");
}

// A structure's table or column as the store at `cadena` keeps it for its
// version: the program's own name from that version, quoted as written
// before it.
QString nombrado(const QString &cadena, const QString &nombre)
{
    Conexion c(cadena);
    return Esquema::versionGuardada(c) >= kVersionNombresPlegados ? c.identificador(nombre)
                                                                  : '"' + nombre + '"';
}

// How many other connections to the store's database wait for a lock now.
int esperanBloqueo(Conexion &vigia)
{
    const ResultadoBd r = vigia.consultar(
        "SELECT COUNT(*) FROM pg_catalog.pg_stat_activity WHERE datname = current_database() AND "
        "pid <> pg_backend_pid() AND wait_event_type = 'Lock'");
    return r.ok && !r.vacio() ? r.filas.first().value(0).toInt() : 0;
}

// How the tests write NULL.
const QString kNulo = QStringLiteral("<nulo>");

// Column `columna` of entry `numero` in the data table of `documento`.
QString valorAntiguo(const QString &cadena, const QString &documento, const QString &columna,
                     int numero = 1)
{
    const ResultadoBd r =
        Bd::consultar(cadena,
                      QString("SELECT %1 FROM %2 WHERE NoDocumento = ?")
                          .arg(nombrado(cadena, columna), nombrado(cadena, documento)),
                      {numero});
    if (!r.ok || r.filas.size() != 1)
        return QStringLiteral("<sin fila>");
    const QVariant v = r.filas.first().value(0);
    return v.isNull() ? kNulo : v.toString();
}

} // namespace

class TstEsquema : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { g_pasos.clear(); }

    void pasosDelProgramaCompletos()
    {
        QVERIFY(Esquema::pasosCompletos(Esquema::pasosPrincipales(), Esquema::kVersion));
        QVERIFY(Esquema::pasosCompletos(kPasos, 4));
        QVERIFY(!Esquema::pasosCompletos(kPasos, 5));
        QVERIFY(!Esquema::pasosCompletos({kPasos.at(0), kPasos.at(2)}, 3));
    }

    void nuevaTieneLaVersionActual()
    {
        ClinicaPrueba clinica;
        QVERIFY(clinica.valida());
        QCOMPARE(version(clinica.cadenaDatos()), Esquema::kVersion);
        const EstadoAlmacen e = Almacen::comprobar(clinica.cadenaDatos());
        QCOMPARE(e.estado, Estado::Listo);
        QVERIFY(e.permiteIniciar());
        QVERIFY(e.mensaje.isEmpty());
    }

    void antiguaSeActualizaPasoAPaso_data()
    {
        QTest::addColumn<int>("desde");
        QTest::addColumn<QStringList>("corridos");
        QTest::newRow("desde la 1") << 1 << QStringList{"1", "2", "3"};
        QTest::newRow("desde la 3") << 3 << QStringList{"3"};
    }
    void antiguaSeActualizaPasoAPaso()
    {
        QFETCH(int, desde);
        QFETCH(QStringList, corridos);
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        QVERIFY(ponerVersion(cadena, 1)); // the test's own steps start from version 1
        if (desde > 1) {
            // What the steps before it left.
            QVERIFY(Bd::ejecutar(cadena, "CREATE TABLE Notas (Texto VARCHAR(50), "
                                         "Autor VARCHAR(50))")
                        .ok);
            QVERIFY(ponerVersion(cadena, desde));
        }
        const EstadoAlmacen e = Almacen::comprobar(cadena, kPasos, 4);
        QCOMPARE(e.estado, Estado::Actualizado);
        QVERIFY(e.permiteIniciar());
        QCOMPARE(e.versionGuardada, desde);
        QCOMPARE(e.version, 4);
        QCOMPARE(e.mensaje, Almacen::textoActualizado(desde, 4));
        QCOMPARE(g_pasos, corridos);
        QCOMPARE(version(cadena), 4);
        const ResultadoBd notas = Bd::consultar(cadena, "SELECT Texto, Autor FROM Notas");
        QVERIFY(notas.ok);
        QCOMPARE(notas.filas.size(), 1);
        QCOMPARE(notas.valor(0, "Autor").toString(), QString("Clinara"));

        // Once is enough.
        g_pasos.clear();
        QCOMPARE(Almacen::comprobar(cadena, kPasos, 4).estado, Estado::Listo);
        QVERIFY(g_pasos.isEmpty());
    }

    // Two computers open a store of an older version at once: the one that
    // waits finds the steps made by the other, makes none again and reports
    // no upgrade of its own, the store current.
    void otroEquipoActualizaMientrasEspera()
    {
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        QVERIFY(ponerVersion(cadena, 1));
        Conexion otro(cadena);
        QVERIFY(otro.iniciarTransaccion());
        QVERIFY(otro.consultar(otro.esSqlite()
                                   ? QString("SELECT MAX(Version) FROM ZUVEsquema")
                                   : QString("SELECT Version FROM ZUVEsquema FOR UPDATE"))
                    .ok);
        EstadoAlmacen e;
        std::thread este([&e, &cadena] { e = Almacen::comprobar(cadena, kPasos, 4); });
        // Time for it to reach the lock the other holds (had it not, it finds
        // the store current, and the same must hold).
        QThread::msleep(700);
        bool ok = otro.ejecutar("CREATE TABLE Notas (Texto VARCHAR(50), Autor VARCHAR(50))").ok &&
                  otro.ejecutar("INSERT INTO Notas (Texto, Autor) VALUES ('hola', 'Otro')").ok &&
                  Esquema::guardarVersion(otro, 4, nullptr) && otro.confirmar();
        este.join();
        QVERIFY(ok);
        QCOMPARE(e.estado, Estado::Listo);
        QVERIFY2(e.mensaje.isEmpty(), qPrintable(e.mensaje));
        QVERIFY(g_pasos.isEmpty());
        QCOMPARE(version(cadena), 4);
        QCOMPARE(Bd::consultar(cadena, "SELECT Autor FROM Notas").filas.size(), 1);
    }

    // The cause of a failed step is one sentence of the message, whether it
    // ends with its own mark (the step's texts) or with none (the server's).
    void textoDeLaFalla_data()
    {
        QTest::addColumn<QString>("causa");
        QTest::addColumn<QString>("dicha");
        QTest::newRow("del servidor, sin punto") << "relation \"x\" does not exist"
                                                 << "relation \"x\" does not exist.";
        QTest::newRow("propia, con punto") << "no se cambió nada."
                                           << "no se cambió nada.";
        QTest::newRow("con blancos al final") << "no se cambió nada.\n"
                                              << "no se cambió nada.";
        QTest::newRow("pregunta") << "¿otra vez?"
                                  << "¿otra vez?";
    }
    void textoDeLaFalla()
    {
        QFETCH(QString, causa);
        QFETCH(QString, dicha);
        QCOMPARE(Almacen::textoFallaActualizacion("la base", 7, 9, causa),
                 "No se pudo actualizar la base de datos de Clinara (la base) a la versión 9: " +
                     dicha + " La base de datos quedó en la versión 7.");
    }

    void pasoFallidoDeshaceYConservaLaVersion()
    {
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        QVERIFY(ponerVersion(cadena, 1)); // the test's own steps start from version 1
        Esquema::ResultadoActualizacion r;
        {
            Conexion c(cadena);
            r = Esquema::actualizar(c, kPasosConFalla, 4);
        }
        QVERIFY(!r.ok);
        QCOMPARE(r.versionInicial, 1);
        QCOMPARE(r.versionFinal, 2);
        QVERIFY(r.error.contains("falla de prueba"));
        QCOMPARE(g_pasos, (QStringList{"1", "2"}));
        QCOMPARE(version(cadena), 2);
        QVERIFY(existe(cadena, "Notas"));
        QVERIFY(!existe(cadena, "Borrador"));

        // At start the program says so and does not go on.
        g_pasos.clear();
        const EstadoAlmacen e = Almacen::comprobar(cadena, kPasosConFalla, 4);
        QCOMPARE(e.estado, Estado::FallaActualizacion);
        QVERIFY(!e.permiteIniciar());
        QCOMPARE(g_pasos, QStringList{"2"});
        QVERIFY2(e.mensaje.contains("quedó en la versión 2"), qPrintable(e.mensaje));
        QVERIFY(e.mensaje.contains("falla de prueba"));
        QCOMPARE(version(cadena), 2);
        QVERIFY(!existe(cadena, "Borrador"));
    }

    void masNuevaSeRechaza()
    {
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        const int nueva = Esquema::kVersion + 1;
        QVERIFY(ponerVersion(cadena, nueva));
        const EstadoAlmacen e = Almacen::comprobar(cadena);
        QCOMPARE(e.estado, Estado::MasNuevo);
        QVERIFY(!e.permiteIniciar());
        QVERIFY2(e.mensaje.contains("más nuevo"), qPrintable(e.mensaje));
        QVERIFY(e.mensaje.contains(QString("versión %1").arg(nueva)));
        QCOMPARE(version(cadena), nueva);

        // Setting up again refuses it too, and leaves it as it is.
        const Instalacion::Resultado i = Instalacion::inicializar(QString(), QString());
        QVERIFY(!i.ok);
        QVERIFY(i.mensajes.join(' ').contains("más nuevo"));
        QCOMPARE(version(cadena), nueva);
    }

    void sinPrepararLoDice()
    {
        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::No);
        QVERIFY(clinica.valida());
        QVERIFY(clinica.crearAlmacenVacio());
        const EstadoAlmacen e = Almacen::comprobar(clinica.cadenaDatos());
        QCOMPARE(e.estado, Estado::SinPreparar);
        QVERIFY(!e.permiteIniciar());
        QVERIFY2(e.mensaje.contains("no está preparada"), qPrintable(e.mensaje));
        QVERIFY(e.mensaje.contains("./run.sh"));
        QVERIFY(e.mensaje.contains("clinara --inicializar"));
        QVERIFY(e.mensaje.contains(clinica.nombreAlmacen()));
    }

    // Documentos is keyed on (NoHistoria, NoDocumento): a new store has the key,
    // and a store of version 1 (a unique index) gets it, keeping its rows.
    void documentosConClavePrimaria_data()
    {
        QTest::addColumn<bool>("antigua");
        QTest::newRow("nueva") << false;
        QTest::newRow("actualizada") << true;
    }

    void documentosConClavePrimaria()
    {
        QFETCH(bool, antigua);
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        if (antigua) {
            QVERIFY(Bd::ejecutar(cadena, "DROP TABLE Documentos").ok);
            QVERIFY(Bd::ejecutar(cadena, "CREATE TABLE Documentos (NoHistoria VARCHAR(15) NOT "
                                         "NULL, NoDocumento INTEGER NOT NULL, Clasificacion "
                                         "VARCHAR(255), Fecha DATE, Hora VARCHAR(20), "
                                         "RegistroUsuario VARCHAR(50), NotasAclaratorias TEXT)")
                        .ok);
            QVERIFY(Bd::ejecutar(cadena, "CREATE UNIQUE INDEX ux_Documentos_NoHistoria_NoDocumento "
                                         "ON Documentos (NoHistoria, NoDocumento)")
                        .ok);
            QVERIFY(Bd::ejecutar(cadena,
                                 "INSERT INTO Documentos (NoHistoria, NoDocumento, Hora) "
                                 "VALUES (?, ?, ?)",
                                 {"H1", 1, "10:00"})
                        .ok);
            QVERIFY(ponerVersion(cadena, 1));
            {
                Conexion c(cadena);
                QVERIFY(clavePrimaria(c, "Documentos").isEmpty());
            }
            const EstadoAlmacen e = Almacen::comprobar(cadena);
            QVERIFY2(e.estado == Estado::Actualizado, qPrintable(e.mensaje));
            QCOMPARE(version(cadena), Esquema::kVersion);
        }
        Conexion c(cadena);
        QCOMPARE(clavePrimaria(c, "Documentos"), (QStringList{"nohistoria", "nodocumento"}));
        const ResultadoBd filas = c.consultar("SELECT NoHistoria, Hora FROM Documentos");
        QVERIFY(filas.ok);
        QCOMPARE(filas.filas.size(), antigua ? 1 : 0);
        if (antigua)
            QCOMPARE(filas.valor(0, "Hora").toString(), QString("10:00"));
        QVERIFY(
            c.ejecutar("INSERT INTO Documentos (NoHistoria, NoDocumento) VALUES (?, ?)", {"H2", 1})
                .ok);
        QVERIFY(
            !c.ejecutar("INSERT INTO Documentos (NoHistoria, NoDocumento) VALUES (?, ?)", {"H2", 1})
                 .ok);
    }

    // The longest number size word fits a new store and one upgraded from
    // the width of 20.
    void palabraDeTamanoLarga_data()
    {
        QTest::addColumn<bool>("antigua");
        QTest::newRow("nueva") << false;
        QTest::newRow("actualizada") << true;
    }

    void palabraDeTamanoLarga()
    {
        QFETCH(bool, antigua);
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        if (antigua) {
            if (!clinica.enPostgresql())
                QSKIP("SQLite does not enforce text widths");
            QVERIFY(Bd::ejecutar(cadena, "ALTER TABLE EstructuraDocumentosD ALTER COLUMN Tamaño "
                                         "TYPE VARCHAR(20)")
                        .ok);
            QVERIFY(ponerVersion(cadena, 2));
            const EstadoAlmacen e = Almacen::comprobar(cadena);
            QVERIFY2(e.estado == Estado::Actualizado, qPrintable(e.mensaje));
            QCOMPARE(version(cadena), Esquema::kVersion);
        }
        const ResultadoBd r =
            Bd::ejecutar(cadena,
                         "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Tamaño) "
                         "VALUES (?, ?, ?, ?)",
                         {"Consulta", 1, "Peso", "Largo (-2.147.483.648 a 2.147.483.647)"});
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
    }

    // A calculated result an earlier build stored in the C form is written
    // with the decimal comma when this build opens the store, whichever of the
    // structure's calculated fields holds it (a hidden one too): "1.234", one
    // and a bit, would read as 1234 to a formula fed by a list over the
    // column. Every other text, and every other kind's column, stays.
    void resultadosDeUnaVersionAnterior_data()
    {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("reescrito");
        const auto fila = [](const char *nombre, const QString &antes, const QString &despues) {
            QTest::newRow(nombre) << antes << despues;
        };
        fila("tres decimales", "1.234", "1,234");
        fila("negativo", "-1.234", "-1,234");
        fila("tres cifras enteras", "999.999", "999,999");
        fila("dos cifras enteras", "12.500", "12,500");
        fila("cero y tres decimales", "0.125", "0,125");
        fila("negativo menor que uno", "-0.625", "-0,625");
        fila("con exponente", "1.234e-05", "1,234e-05");
        fila("con exponente positivo", "-9.876e+20", "-9,876e+20");
        fila("cuatro cifras enteras", "1234.567", "1234.567");
        fila("dos decimales", "12.34", "12.34");
        fila("un decimal", "12.5", "12.5");
        fila("cuatro decimales", "1.2345", "1.2345");
        fila("dos puntos", "1.234.567", "1.234.567");
        fila("ya con coma", "1,234", "1,234");
        fila("entero", "1234", "1234");
        fila("cero", "0", "0");
        fila("con blancos", " 1.234", " 1.234");
        fila("con letras", "1.234x", "1.234x");
        fila("nulo", kNulo, kNulo);
    }

    void resultadosDeUnaVersionAnterior()
    {
        QFETCH(QString, guardado);
        QFETCH(QString, reescrito);
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        QVERIFY(estructuraAntigua(
            clinica, "Control",
            {{"tA", "TXTCT", true}, {"cR", "CPOCA", true}, {"cS", "CPOCA", false}}));
        const QVariant valor =
            guardado == kNulo ? QVariant(QMetaType::fromType<QString>()) : QVariant(guardado);
        QVERIFY(
            entradaAntigua(clinica, "Control", 1, {{"tA", valor}, {"cR", valor}, {"cS", valor}}));
        QVERIFY(ponerVersion(cadena, kVersionResultadosConPunto));

        const EstadoAlmacen e = Almacen::comprobar(cadena);
        QVERIFY2(e.estado == Estado::Actualizado, qPrintable(e.mensaje));
        QCOMPARE(version(cadena), Esquema::kVersion);
        QCOMPARE(valorAntiguo(cadena, "Control", "cR"), reescrito);
        QCOMPARE(valorAntiguo(cadena, "Control", "cS"), reescrito);
        QCOMPARE(valorAntiguo(cadena, "Control", "tA"), guardado);
    }

    // A backup copy an earlier build made is read as the main store is once
    // upgraded: its old results with the decimal comma, on a working copy;
    // the backup file keeps every byte. One of this version is read as it
    // is; one of a newer program is refused, named.
    void respaldoDeUnaVersionAnterior_data()
    {
        QTest::addColumn<int>("versionRespaldo");
        QTest::addColumn<QString>("leido"); // "" when refused
        QTest::newRow("versión anterior") << kVersionResultadosConPunto << "1,234";
        QTest::newRow("versión actual") << Esquema::kVersion << "1.234";
        QTest::newRow("versión más nueva") << Esquema::kVersion + 1 << "";
    }

    void respaldoDeUnaVersionAnterior()
    {
        QFETCH(int, versionRespaldo);
        QFETCH(QString, leido);
        ClinicaPrueba clinica;
        if (clinica.enPostgresql())
            QSKIP("a backup copy is an SQLite file; made here by copying the SQLite store");
        const QString cadena = clinica.cadenaDatos();
        QVERIFY(estructuraAntigua(clinica, "Control", {{"cR", "CPOCA", true}}));
        QVERIFY(entradaAntigua(clinica, "Control", 1, {{"cR", "1.234"}}));
        QVERIFY(ponerVersion(cadena, versionRespaldo));
        QTemporaryDir copias;
        const QString ruta = copias.filePath("respaldo.zuvdb");
        QVERIFY(clinica.crearRespaldo(ruta));
        const auto huella = [&ruta] {
            QFile f(ruta);
            return f.open(QIODevice::ReadOnly)
                       ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                       : QByteArray();
        };
        const QByteArray antes = huella();

        const RespaldoPreparado r = Respaldo::preparar(ruta);
        QCOMPARE(r.versionGuardada, versionRespaldo);
        if (leido.isEmpty()) {
            QVERIFY(r.archivo.isEmpty());
            QVERIFY2(r.mensaje.contains(QString("es de la versión %1").arg(versionRespaldo)) &&
                         r.mensaje.contains(ruta),
                     qPrintable(r.mensaje));
        } else {
            QVERIFY2(!r.archivo.isEmpty(), qPrintable(r.mensaje));
            QCOMPARE(r.archivo == ruta, versionRespaldo == Esquema::kVersion);
            const QString sesion = Conexiones::cadenaRespaldo(r.archivo);
            QCOMPARE(valorAntiguo(sesion, "Control", "cR"), leido);
            QCOMPARE(version(sesion), Esquema::kVersion);
        }
        QCOMPARE(huella(), antes);
        QCOMPARE(version(Conexiones::cadenaRespaldo(ruta)), versionRespaldo);
        QVERIFY(!QFile::exists(ruta + "-wal") && !QFile::exists(ruta + "-journal"));
    }

    // A working copy that cannot be made is named and leaves nothing: a
    // temporary folder ($TMPDIR) that does not exist would have put it at
    // the root.
    void respaldoSinCarpetaTemporal()
    {
        ClinicaPrueba clinica;
        if (clinica.enPostgresql())
            QSKIP("a backup copy is an SQLite file; made here by copying the SQLite store");
        QTemporaryDir copias;
        const QString ruta = copias.filePath("respaldo.zuvdb");
        QVERIFY(ponerVersion(clinica.cadenaDatos(), kVersionResultadosConPunto));
        QVERIFY(clinica.crearRespaldo(ruta));
        const QByteArray antes = qgetenv("TMPDIR");
        qputenv("TMPDIR", copias.filePath("no-existe/tampoco").toUtf8());
        const RespaldoPreparado r = Respaldo::preparar(ruta);
        qputenv("TMPDIR", antes);
        if (antes.isNull())
            qunsetenv("TMPDIR");
        QVERIFY(r.archivo.isEmpty());
        QVERIFY2(r.mensaje.contains("TMPDIR) no existe") && r.mensaje.contains(ruta),
                 qPrintable(r.mensaje));
        QCOMPARE(QDir("/").entryList({"clinara-respaldo-*"}, QDir::Dirs), QStringList());
        QCOMPARE(QDir(copias.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"respaldo.zuvdb"});
    }

    // The working copies a killed program left (its process gone) are swept
    // at the next start; a living program's, another name, and a link to a
    // folder of the user's stay.
    void copiasDeRespaldoHuerfanas()
    {
        QTemporaryDir base;
        QTemporaryDir ajena; // what a link under the program's name points at
        const QByteArray antes = qgetenv("TMPDIR");
        qputenv("TMPDIR", base.path().toUtf8());
        QProcess terminado;
        terminado.start("true", {});
        QVERIFY(terminado.waitForStarted());
        const qint64 muerto = terminado.processId();
        QVERIFY(terminado.waitForFinished());
        const QString vivo = QString::number(QCoreApplication::applicationPid());
        const auto carpeta = [&base](const QString &nombre) {
            QDir(base.path()).mkpath(nombre);
            QFile f(base.filePath(nombre + "/respaldo-AAAA.zuvdb"));
            return f.open(QIODevice::WriteOnly) && f.write("registros") > 0;
        };
        const QString huerfana = QString("clinara-respaldo-%1-Ab12Cd").arg(muerto);
        QVERIFY(carpeta(huerfana));
        QVERIFY(carpeta("clinara-respaldo-" + vivo + "-Ef34Gh"));
        QVERIFY(carpeta("clinara-respaldo-de-otro"));
        QVERIFY(carpeta("otra-cosa-" + QString::number(muerto) + "-Ab12Cd"));
        QFile propia(ajena.filePath("mia.txt"));
        QVERIFY(propia.open(QIODevice::WriteOnly) && propia.write("mía") > 0);
        propia.close();
        QVERIFY(QFile::link(ajena.path(),
                            base.filePath(QString("clinara-respaldo-%1-Link00").arg(muerto))));

        QCOMPARE(Respaldo::barrerCopiasHuerfanas(), 1);
        qputenv("TMPDIR", antes);
        if (antes.isNull())
            qunsetenv("TMPDIR");
        QStringList quedan =
            QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        quedan.sort();
        QStringList esperadas{"clinara-respaldo-" + vivo + "-Ef34Gh", "clinara-respaldo-de-otro",
                              QString("clinara-respaldo-%1-Link00").arg(muerto),
                              "otra-cosa-" + QString::number(muerto) + "-Ab12Cd"};
        esperadas.sort();
        QCOMPARE(quedan, esperadas);
        QVERIFY(QFile::exists(ajena.filePath("mia.txt")));
    }

    // Accounts of a store made before accounts had an identity each get one
    // of their own when this build opens it; one that has an identity keeps
    // it (a copy put back with the older version, an account another program
    // of the family made without one).
    void identidadDeCuentasAnteriores_data()
    {
        QTest::addColumn<bool>("sinColumna");
        QTest::newRow("sin la columna") << true;
        QTest::newRow("con la columna, unas sin identidad") << false;
    }

    void identidadDeCuentasAnteriores()
    {
        QFETCH(bool, sinColumna);
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        for (const char *nombre : {"Ana", "Beto", "Carla"})
            QVERIFY(clinica.agregarUsuario(nombre, "clave4"));
        const auto identidades = [&cadena] {
            QMap<QString, QString> r;
            const ResultadoBd q =
                Bd::consultar(cadena, "SELECT Nombre, Identidad FROM Usuarios ORDER BY Nombre");
            for (const QSqlRecord &f : q.filas)
                r.insert(f.value(0).toString(), f.value(1).toString());
            return r;
        };
        const QString deBeto = identidades().value("Beto");
        QVERIFY(!deBeto.isEmpty());
        QVERIFY(sinIdentidadDelAlmacen(clinica));
        if (sinColumna)
            QVERIFY(clinica.ejecutar("ALTER TABLE Usuarios DROP COLUMN Identidad"));
        else
            QVERIFY(clinica.ejecutar("UPDATE Usuarios SET Identidad = ? WHERE Nombre <> 'Beto'",
                                     {QVariant(QMetaType::fromType<QString>())}));
        QVERIFY(ponerVersion(cadena, kVersionCuentasSinIdentidad));

        const EstadoAlmacen e = Almacen::comprobar(cadena);
        QVERIFY2(e.estado == Estado::Actualizado, qPrintable(e.mensaje));
        QCOMPARE(version(cadena), Esquema::kVersion);
        const QMap<QString, QString> despues = identidades();
        for (const char *nombre : {"Ana", "Beto", "Carla"})
            QVERIFY(despues.contains(nombre));
        QSet<QString> distintas;
        for (const QString &identidad : despues) {
            QCOMPARE(identidad.size(), 32);
            distintas.insert(identidad);
        }
        QCOMPARE(distintas.size(), despues.size());
        if (!sinColumna)
            QCOMPARE(despues.value("Beto"), deBeto);
    }

    // Whoever inserts an account, it has an identity: the store itself gives
    // one, in the form the program draws (32 hexadecimal digits, each
    // account its own), to an account inserted without it, as the family's
    // other programs insert accounts, one statement of several rows
    // included; an account inserted with its own keeps it. So on a new store,
    // on one of the version before, whose accounts inserted so meanwhile get
    // theirs with the upgrade, and on one two programs upgrade at once.
    void identidadQueDaElAlmacen_data()
    {
        QTest::addColumn<QString>("almacen");
        QTest::newRow("nuevo") << "nuevo";
        QTest::newRow("actualizado") << "actualizado";
        QTest::newRow("actualizado por dos a la vez") << "dos a la vez";
    }
    void identidadQueDaElAlmacen()
    {
        QFETCH(QString, almacen);
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        const auto identidad = [&cadena](const char *nombre) {
            const QVariant v =
                Bd::consultar(cadena, "SELECT Identidad FROM Usuarios WHERE Nombre = ?", {nombre})
                    .valor(0, "Identidad");
            return v.isNull() ? kNulo : v.toString();
        };
        QStringList cuentas;
        if (almacen != "nuevo") {
            QVERIFY(sinIdentidadDelAlmacen(clinica));
            QVERIFY(clinica.ejecutar(kCuentaDeOtroPrograma, {"Antes", false, true, true, false}));
            QCOMPARE(identidad("Antes"), kNulo);
            // Two accounts of one identity: a row copied whole.
            const QString repetida = nuevaIdentidadCuenta();
            QVERIFY(clinica.ejecutar("INSERT INTO Usuarios (Nombre, AccesoKX, Identidad) "
                                     "VALUES (?, ?, ?), (?, ?, ?)",
                                     {"Copia1", true, repetida, "Copia2", true, repetida}));
            QVERIFY(ponerVersion(cadena, kVersionIdentidadSinAlmacen));
            cuentas << "Antes"
                    << "Copia1"
                    << "Copia2";
        }
        if (almacen == "actualizado") {
            const EstadoAlmacen e = Almacen::comprobar(cadena);
            QVERIFY2(e.estado == Estado::Actualizado, qPrintable(e.mensaje));
        } else if (almacen == "dos a la vez") {
            EstadoAlmacen a, b;
            std::thread uno([&a, &cadena] { a = Almacen::comprobar(cadena); });
            std::thread otro([&b, &cadena] { b = Almacen::comprobar(cadena); });
            uno.join();
            otro.join();
            for (const EstadoAlmacen &e : {a, b}) {
                QVERIFY2(e.permiteIniciar(), qPrintable(e.mensaje));
                QVERIFY2(e.estado == Estado::Actualizado || e.estado == Estado::Listo,
                         qPrintable(e.mensaje));
            }
        }
        QCOMPARE(version(cadena), Esquema::kVersion);

        QVERIFY(clinica.ejecutar(kCuentaDeOtroPrograma, {"Carla", false, true, true, false}));
        QVERIFY(clinica.ejecutar("INSERT INTO Usuarios (Nombre, AccesoKX) VALUES (?, ?), (?, ?)",
                                 {"Dora", true, "Elsa", false}));
        const QString propia = nuevaIdentidadCuenta();
        QVERIFY(clinica.ejecutar("INSERT INTO Usuarios (Nombre, AccesoKX, Identidad) "
                                 "VALUES (?, ?, ?)",
                                 {"Flor", true, propia}));
        // Written with none: NULL, or empty.
        QVERIFY(clinica.ejecutar("INSERT INTO Usuarios (Nombre, AccesoKX, Identidad) "
                                 "VALUES (?, ?, NULL), (?, ?, '')",
                                 {"Gema", true, "Hugo", true}));
        cuentas << "Carla"
                << "Dora"
                << "Elsa"
                << "Gema"
                << "Hugo";
        // A row copied whole, its identity and all, is another account.
        QVERIFY(clinica.ejecutar("INSERT INTO Usuarios (Nombre, AccesoKX, Identidad) "
                                 "SELECT ?, AccesoKX, Identidad FROM Usuarios WHERE Nombre = ?",
                                 {"Flor2", "Flor"}));
        cuentas << "Flor2";
        // An account whose identity another hand takes away, or gives
        // another's, gets a new one: it is no longer the account a session
        // held.
        const QString deDora = identidad("Dora");
        QVERIFY(clinica.ejecutar("UPDATE Usuarios SET Identidad = NULL WHERE Nombre = 'Dora'"));
        QVERIFY(clinica.ejecutar("UPDATE Usuarios SET Identidad = '' WHERE Nombre = 'Elsa'"));
        QVERIFY(identidad("Dora") != deDora);
        QVERIFY(clinica.ejecutar("UPDATE Usuarios SET Identidad = ? WHERE Nombre = 'Gema'",
                                 {identidad("Hugo")}));
        static const QRegularExpression forma("^[0-9a-f]{32}$");
        QSet<QString> distintas{propia};
        for (const QString &cuenta : cuentas) {
            const QString suya = identidad(qPrintable(cuenta));
            QVERIFY2(forma.match(suya).hasMatch(), qPrintable(cuenta + ": " + suya));
            distintas.insert(suya);
        }
        QCOMPARE(distintas.size(), cuentas.size() + 1);
        QCOMPARE(identidad("Flor"), propia);
    }

    // A store made before stored entries kept their identity gets the table
    // of them, with the index that keeps one entry stored once; one that has
    // it (a copy put back with the older version) keeps its rows.
    void identidadDeDocumentosAnteriores_data()
    {
        QTest::addColumn<bool>("sinTabla");
        QTest::newRow("sin la tabla") << true;
        QTest::newRow("con la tabla y sus filas") << false;
    }
    void identidadDeDocumentosAnteriores()
    {
        QFETCH(bool, sinTabla);
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        const QString identidad = QString("a").repeated(32);
        if (sinTabla)
            QVERIFY(clinica.ejecutar("DROP TABLE DocumentosIdentidad"));
        else
            QVERIFY(clinica.ejecutar("INSERT INTO DocumentosIdentidad (Identidad, NoHistoria, "
                                     "NoDocumento) VALUES (?, ?, ?)",
                                     {identidad, "1", 1}));
        QVERIFY(ponerVersion(cadena, kVersionDocumentosSinIdentidad));

        const EstadoAlmacen e = Almacen::comprobar(cadena);
        QVERIFY2(e.estado == Estado::Actualizado, qPrintable(e.mensaje));
        QCOMPARE(version(cadena), Esquema::kVersion);
        const ResultadoBd filas =
            Bd::consultar(cadena, "SELECT COUNT(*) AS n FROM DocumentosIdentidad");
        QVERIFY(filas.ok);
        QCOMPARE(filas.valor(0, "n").toInt(), sinTabla ? 0 : 1);
        // One entry, one row: the same identity a second time is refused.
        QVERIFY(clinica.ejecutar("INSERT INTO DocumentosIdentidad (Identidad, NoHistoria, "
                                 "NoDocumento) VALUES (?, ?, ?)",
                                 {QString("b").repeated(32), "1", 2}));
        QVERIFY(!Bd::ejecutar(cadena,
                              "INSERT INTO DocumentosIdentidad (Identidad, NoHistoria, "
                              "NoDocumento) VALUES (?, ?, ?)",
                              {QString("b").repeated(32), "1", 3})
                     .ok);
    }

    // The rewrite runs once, in one transaction with the version it records:
    // opened again, the store is current and nothing more is written; run
    // again on what it wrote (a copy restored with its old version), it
    // changes nothing. A structure whose data table, or whose result column,
    // is missing is passed over.
    void resultadosReescritosUnaVez()
    {
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        QVERIFY(estructuraAntigua(clinica, "Control", {{"cR", "CPOCA", true}}));
        QVERIFY(estructuraAntigua(clinica, "SinTabla", {{"cR", "CPOCA", true}}, false));
        QVERIFY(estructuraAntigua(clinica, "SinColumna", {{"tA", "TXTCT", true}}));
        QVERIFY(clinica.ejecutar("INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, "
                                 "Objeto, Activo) VALUES (?, ?, ?, ?, ?)",
                                 {"SinColumna", 2, "cR", "CPOCA", true}));
        QVERIFY(entradaAntigua(clinica, "Control", 1, {{"cR", "1.234"}}));
        QVERIFY(entradaAntigua(clinica, "SinColumna", 2, {{"tA", "1.234"}}));
        QVERIFY(ponerVersion(cadena, kVersionResultadosConPunto));

        EstadoAlmacen e = Almacen::comprobar(cadena);
        QVERIFY2(e.estado == Estado::Actualizado, qPrintable(e.mensaje));
        QCOMPARE(valorAntiguo(cadena, "Control", "cR"), QString("1,234"));
        QCOMPARE(valorAntiguo(cadena, "SinColumna", "tA", 2), QString("1.234"));

        // A result stored since, in the C form by hand: no step runs again.
        const QString actualizar = QString("UPDATE %1 SET %2 = ?")
                                       .arg(nombrado(cadena, "Control"), nombrado(cadena, "cR"));
        QVERIFY(clinica.ejecutar(actualizar, {"5.500"}));
        e = Almacen::comprobar(cadena);
        QCOMPARE(e.estado, Estado::Listo);
        QCOMPARE(valorAntiguo(cadena, "Control", "cR"), QString("5.500"));

        QVERIFY(clinica.ejecutar(actualizar, {"1,234"}));
        QVERIFY(ponerVersion(cadena, kVersionResultadosConPunto));
        e = Almacen::comprobar(cadena);
        QVERIFY2(e.estado == Estado::Actualizado, qPrintable(e.mensaje));
        QCOMPARE(valorAntiguo(cadena, "Control", "cR"), QString("1,234"));
        QCOMPARE(version(cadena), Esquema::kVersion);
    }

    // Results of many entries, each its own text, are all rewritten, and the
    // rest kept; a table the clinic made under the name the rewrite gives
    // its own working table is neither used nor dropped.
    void resultadosMuchosYTablaHomonima()
    {
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        QVERIFY(estructuraAntigua(clinica, "Control", {{"cR", "CPOCA", true}}));
        QVERIFY(clinica.ejecutar("CREATE TABLE zuv_resultados_con_punto (Texto TEXT)"));
        QVERIFY(clinica.ejecutar("INSERT INTO zuv_resultados_con_punto (Texto) VALUES (?)",
                                 {"de la clínica"}));
        constexpr int kEntradas = 1200;
        // Every third one keeps its text: four decimals.
        const auto guardado = [](int n) {
            return QString("%1.%2%3")
                .arg(n % 1000)
                .arg(n / 10 % 1000, 3, 10, QChar('0'))
                .arg(n % 3 == 0 ? "5" : "");
        };
        {
            Conexion c(cadena);
            QVERIFY(c.iniciarTransaccion());
            for (int n = 1; n <= kEntradas; ++n) {
                const QString historia = QString("H%1").arg(n);
                QVERIFY(c.ejecutar("INSERT INTO Documentos (NoHistoria, NoDocumento) VALUES (?, ?)",
                                   {historia, 1})
                            .ok);
                QVERIFY(c.ejecutar("INSERT INTO DocumentosC (NoHistoria, NoDocumento, Documento) "
                                   "VALUES (?, ?, ?)",
                                   {historia, 1, "Control"})
                            .ok);
                QVERIFY(c.ejecutar("INSERT INTO \"Control\" (NoHistoria, NoDocumento, \"cR\") "
                                   "VALUES (?, ?, ?)",
                                   {historia, 1, guardado(n)})
                            .ok);
            }
            QVERIFY(c.confirmar());
        }
        QVERIFY(ponerVersion(cadena, kVersionResultadosConPunto));

        const EstadoAlmacen e = Almacen::comprobar(cadena);
        QVERIFY2(e.estado == Estado::Actualizado, qPrintable(e.mensaje));
        const ResultadoBd r =
            Bd::consultar(cadena, QString("SELECT NoHistoria, %1 FROM %2")
                                      .arg(nombrado(cadena, "cR"), nombrado(cadena, "Control")));
        QCOMPARE(r.filas.size(), kEntradas);
        for (const QSqlRecord &f : r.filas) {
            const int n = f.value(0).toString().mid(1).toInt();
            const QString antes = guardado(n);
            QCOMPARE(f.value(1).toString(), n % 3 == 0 ? antes : QString(antes).replace('.', ','));
        }
        const ResultadoBd suya =
            Bd::consultar(cadena, "SELECT Texto FROM zuv_resultados_con_punto");
        QVERIFY2(suya.ok, qPrintable(suya.error.descripcion));
        QCOMPARE(suya.filas.size(), 1);
        QCOMPARE(suya.filas.first().value(0).toString(), QString("de la clínica"));
    }

    // A rewrite that fails half-way leaves every table as it was and the
    // store at its version: the rows of a structure done before the failure
    // are not left rewritten.
    void resultadosSinReescribirSiFalla()
    {
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        QVERIFY(estructuraAntigua(clinica, "Antes", {{"cR", "CPOCA", true}}));
        QVERIFY(estructuraAntigua(clinica, "Rota", {{"cR", "CPOCA", true}}));
        QVERIFY(entradaAntigua(clinica, "Antes", 1, {{"cR", "1.234"}}));
        QVERIFY(entradaAntigua(clinica, "Rota", 2, {{"cR", "2.500"}}));
        // A trigger that refuses any change of the second table's rows.
        if (clinica.enPostgresql()) {
            QVERIFY(clinica.ejecutar("CREATE FUNCTION zuv_prueba_rechazar() RETURNS trigger AS "
                                     "$$ BEGIN RAISE EXCEPTION 'fila protegida'; END $$ "
                                     "LANGUAGE plpgsql"));
            QVERIFY(clinica.ejecutar("CREATE TRIGGER protegida BEFORE UPDATE ON \"Rota\" FOR "
                                     "EACH ROW EXECUTE FUNCTION zuv_prueba_rechazar()"));
        } else {
            QVERIFY(clinica.ejecutar("CREATE TRIGGER protegida BEFORE UPDATE ON \"Rota\" BEGIN "
                                     "SELECT RAISE(ABORT, 'fila protegida'); END"));
        }
        QVERIFY(ponerVersion(cadena, kVersionResultadosConPunto));

        const EstadoAlmacen e = Almacen::comprobar(cadena);
        QCOMPARE(e.estado, Estado::FallaActualizacion);
        QVERIFY2(e.mensaje.contains("fila protegida"), qPrintable(e.mensaje));
        QCOMPARE(version(cadena), kVersionResultadosConPunto);
        QCOMPARE(valorAntiguo(cadena, "Antes", "cR"), QString("1.234"));
        QCOMPARE(valorAntiguo(cadena, "Rota", "cR", 2), QString("2.500"));
    }

    // A store made before the names were folded, as its build left it (on a
    // server the structure's table "VIEJA", its columns "cA" and "PesoKg"
    // and its key quoted in their letter case), is upgraded: the queries a
    // clinic writes with plain names, in any letter case, then find them on
    // both stores, as a list or a search runs them.
    void nombresDeUnaVersionAnterior_data()
    {
        consultasestructura::columnas();
        consultasestructura::filas();
    }

    void nombresDeUnaVersionAnterior()
    {
        QFETCH(QString, consulta);
        QFETCH(QString, valor);
        QFETCH(QString, lista);
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        QVERIFY(clinica.agregarPaciente("H1", "Ana Pérez", "1001"));
        QVERIFY(estructuraAntigua(clinica, "VIEJA",
                                  {{"cA", "TXTCT", true}, {"PesoKg", "TXTCT", true}}));
        QVERIFY(entradaAntigua(clinica, "VIEJA", 1, {{"cA", "uno"}, {"PesoKg", "60"}}));
        QVERIFY(entradaAntigua(clinica, "VIEJA", 2, {{"cA", "dos"}, {"PesoKg", "61"}}));
        QVERIFY(ponerVersion(cadena, kVersionNombresPlegados - 1));

        const EstadoAlmacen e = Almacen::comprobar(cadena);
        QVERIFY2(e.estado == Estado::Actualizado, qPrintable(e.mensaje));
        QCOMPARE(version(cadena), Esquema::kVersion);
        const ResultadoBd r = Bd::consultarSoloLectura(cadena, consulta, valor);
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        QCOMPARE(structures::textoListaFilas(r.filas), lista);
    }

    // Once upgraded, the program's own roads find the renamed table: an
    // entry stored, the old and the new one read back as the viewer and its
    // prints read them; a structure made now gets the names a query finds.
    void programaTrasLosNombresPlegados()
    {
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        QVERIFY(clinica.agregarPaciente("H1", "Ana Pérez", "1001"));
        QVERIFY(estructuraAntigua(clinica, "VIEJA", {{"cA", "TXTCT", true}}));
        QVERIFY(entradaAntigua(clinica, "VIEJA", 1, {{"cA", "uno"}}));
        QVERIFY(ponerVersion(cadena, kVersionNombresPlegados - 1));
        QCOMPARE(Almacen::comprobar(cadena).estado, Estado::Actualizado);

        QTemporaryDir archivo;
        documents::GuardadoEntrada guardado(cadena, clinica.programa(), archivo.path() + '/',
                                            nullptr);
        documents::EntradaClinica entrada;
        entrada.noHistoria = "H1";
        entrada.paciente = "Ana Pérez";
        entrada.fecha = QDate(2026, 12, 11);
        entrada.hora = QTime(9, 0);
        entrada.autor = "Administrador";
        entrada.documentos = {{"VIEJA", {{"cA", QString("tres")}}}};
        const documents::ResultadoGuardado r = guardado.guardar(entrada);
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        QCOMPARE(r.noDocumento, 2);
        for (const auto &[numero, texto] :
             {qMakePair(1, QString("uno")), qMakePair(2, QString("tres"))}) {
            printing::DisenoDocumento diseno = printing::leerDisenoDocumento(cadena, "VIEJA");
            printing::FirmaDocumento firma;
            data::ErrorBd error;
            QVERIFY2(printing::leerValoresDocumento(cadena, "VIEJA", "H1", numero, QString(),
                                                    diseno, &firma, &error),
                     qPrintable(error.descripcion));
            QCOMPARE(diseno.elementos.size(), 2);
            QCOMPARE(diseno.elementos.at(1).texto, texto);
        }
        const ResultadoBd q =
            Bd::consultarSoloLectura(cadena, "SELECT ca FROM vieja ORDER BY nodocumento");
        QVERIFY2(q.ok, qPrintable(q.error.descripcion));
        QCOMPARE(structures::textoListaFilas(q.filas), QString(";uno;tres"));
    }

    // A name the upgrade would give that something not of the structure
    // already holds (a table or a column made by hand) stops it, naming
    // both: nothing is merged or renamed, the store keeps its version.
    void nombresOcupados_data()
    {
        QTest::addColumn<QString>("ajeno");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("una tabla de la clínica")
            << "CREATE TABLE vieja (Otra INTEGER)"
            << "La tabla \"VIEJA\" del documento VIEJA no se puede llamar vieja";
        QTest::newRow("una columna hecha a mano")
            << "ALTER TABLE \"VIEJA\" ADD COLUMN ca INTEGER"
            << "La columna \"cA\" del documento VIEJA no se puede llamar ca";
    }

    void nombresOcupados()
    {
        QFETCH(QString, ajeno);
        QFETCH(QString, motivo);
        ClinicaPrueba clinica;
        if (!clinica.enPostgresql())
            QSKIP("SQLite finds a name in any letter case: nothing is renamed there.");
        const QString cadena = clinica.cadenaDatos();
        QVERIFY(estructuraAntigua(clinica, "VIEJA", {{"cA", "TXTCT", true}}));
        QVERIFY(entradaAntigua(clinica, "VIEJA", 1, {{"cA", "uno"}}));
        QVERIFY(clinica.ejecutar(ajeno));
        QVERIFY(ponerVersion(cadena, kVersionNombresPlegados - 1));

        const EstadoAlmacen e = Almacen::comprobar(cadena);
        QCOMPARE(e.estado, Estado::FallaActualizacion);
        QVERIFY2(e.mensaje.contains(motivo), qPrintable(e.mensaje));
        QVERIFY2(e.mensaje.contains("no se cambió nada. La base de datos quedó en la versión"),
                 qPrintable(e.mensaje));
        QCOMPARE(version(cadena), kVersionNombresPlegados - 1);
        QCOMPARE(valorAntiguo(cadena, "VIEJA", "cA"), QString("uno"));
    }

    // The names a structure's table, its columns and its key have once the
    // store is current: the program's own on a server, folded by the upgrade
    // from a store of an earlier version or, when that earlier build still
    // running made the structure after the upgrade, by the next start; as
    // written on SQLite, which renames nothing. The report says each one,
    // the entries read back, the stored query that named them follows.
    void nombresEnElCatalogo_data()
    {
        QTest::addColumn<bool>("trasLaActualizacion");
        QTest::newRow("la actualización") << false;
        QTest::newRow("el arranque, con una versión anterior abierta tras actualizar") << true;
    }

    void nombresEnElCatalogo()
    {
        QFETCH(bool, trasLaActualizacion);
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        const bool servidor = clinica.enPostgresql();
        QVERIFY(clinica.agregarPaciente("H1", "Ana Pérez", "1001"));
        QVERIFY(estructuraAntigua(clinica, "VIEJA",
                                  {{"cA", "TXTCT", true}, {"PesoKg", "TXTCT", true}}));
        QVERIFY(entradaAntigua(clinica, "VIEJA", 1, {{"cA", "uno"}, {"PesoKg", "60"}}));
        const QString configuracion = "SELECT \"cA\" FROM \"VIEJA\";ZUV Datos";
        QVERIFY(estructuraAntigua(clinica, "LISTA",
                                  {{"Campo", "LSTBD", true, "ZUV5¶¶" + configuracion}}, false));
        if (!trasLaActualizacion)
            QVERIFY(ponerVersion(cadena, kVersionNombresPlegados - 1));

        const EstadoAlmacen e = Almacen::comprobar(cadena);
        QVERIFY2(e.estado == (trasLaActualizacion ? Estado::Listo : Estado::Actualizado),
                 qPrintable(e.mensaje));
        QCOMPARE(e.mensaje.isEmpty(), trasLaActualizacion);
        QCOMPARE(version(cadena), Esquema::kVersion);
        printing::DisenoDocumento diseno = printing::leerDisenoDocumento(cadena, "VIEJA");
        printing::FirmaDocumento firma;
        data::ErrorBd error;
        QVERIFY2(printing::leerValoresDocumento(cadena, "VIEJA", "H1", 1, QString(), diseno, &firma,
                                                &error),
                 qPrintable(error.descripcion));
        QCOMPARE(diseno.elementos.size(), 3);
        QCOMPARE(diseno.elementos.at(1).texto, QString("uno"));
        QCOMPARE(diseno.elementos.at(2).texto, QString("60"));

        Conexion c(cadena);
        const QString tabla = servidor ? "vieja" : "VIEJA";
        QStringList columnas;
        for (int i = 0; i < c.db().record(tabla).count(); ++i)
            columnas << c.db().record(tabla).fieldName(i);
        QCOMPARE(columnas, servidor ? QStringList({"nohistoria", "nodocumento", "ca", "pesokg"})
                                    : QStringList({"NoHistoria", "NoDocumento", "cA", "PesoKg"}));
        QCOMPARE(clavePrimaria(c, tabla), (QStringList{"nohistoria", "nodocumento"}));
        if (servidor) {
            const ResultadoBd nombres = c.consultar(
                "SELECT t.relname, k.conname, i.relname FROM pg_catalog.pg_constraint k JOIN "
                "pg_catalog.pg_class t ON t.oid = k.conrelid JOIN pg_catalog.pg_class i ON i.oid "
                "= k.conindid WHERE k.contype = 'p' AND t.relname IN ('VIEJA', 'vieja')");
            QVERIFY2(nombres.ok && nombres.filas.size() == 1,
                     qPrintable(nombres.error.descripcion));
            QCOMPARE(nombres.filas.first().value(0).toString(), QString("vieja"));
            QCOMPARE(nombres.filas.first().value(1).toString(), QString("viejaprimarykey"));
            QCOMPARE(nombres.filas.first().value(2).toString(), QString("viejaprimarykey"));
        }
        const ResultadoBd datos =
            c.consultar("SELECT Datos FROM EstructuraDocumentosD WHERE Documento = ?", {"LISTA"});
        QVERIFY(datos.ok && datos.filas.size() == 1);
        QCOMPARE(datos.filas.first().value(0).toString(),
                 "ZUV5¶¶" + (servidor ? QString("SELECT \"ca\" FROM \"vieja\";ZUV Datos")
                                      : configuracion));
        QStringList informe;
        if (servidor)
            informe << "La columna \"cA\" del documento VIEJA se llama ahora ca."
                    << "La columna \"PesoKg\" del documento VIEJA se llama ahora pesokg."
                    << "La clave \"VIEJAPrimaryKey\" del documento VIEJA se llama ahora "
                       "viejaprimarykey."
                    << "La tabla \"VIEJA\" del documento VIEJA se llama ahora vieja."
                    << "La consulta del campo Campo del documento LISTA nombra ahora las tablas y "
                       "columnas como se llaman. Antes: SELECT \"cA\" FROM \"VIEJA\" Ahora: "
                       "SELECT \"ca\" FROM \"vieja\"";
        QCOMPARE(e.informe, informe);
    }

    // Two computers start at once on a store where a structure keeps the
    // names an earlier build gave it: one renames, the other waits for it and
    // finds nothing left; the report is the first one's only.
    void dosArranquesALaVez()
    {
        ClinicaPrueba clinica;
        if (!clinica.enPostgresql())
            QSKIP("SQLite finds a name in any letter case: nothing is renamed there.");
        const QString cadena = clinica.cadenaDatos();
        QVERIFY(estructuraAntigua(clinica, "NUEVA", {{"cA", "TXTCT", true}}));
        // Both pass the catalogue's question before either renames.
        Conexion otro(cadena);
        QVERIFY(otro.iniciarTransaccion());
        QVERIFY(otro.consultar("SELECT Version FROM ZUVEsquema FOR UPDATE").ok);
        EstadoAlmacen a, b;
        std::atomic<int> terminados{0};
        std::thread ta([&] {
            a = Almacen::comprobar(cadena);
            ++terminados;
        });
        std::thread tb([&] {
            b = Almacen::comprobar(cadena);
            ++terminados;
        });
        Conexion vigia(cadena);
        while (terminados < 2 && esperanBloqueo(vigia) < 2)
            QThread::msleep(10);
        otro.deshacer();
        ta.join();
        tb.join();
        QCOMPARE(a.estado, Estado::Listo);
        QCOMPARE(b.estado, Estado::Listo);
        QVERIFY2(a.mensaje.isEmpty() && b.mensaje.isEmpty(), qPrintable(a.mensaje + b.mensaje));
        const QStringList informe = {
            "La columna \"cA\" del documento NUEVA se llama ahora ca.",
            "La clave \"NUEVAPrimaryKey\" del documento NUEVA se llama ahora nuevaprimarykey.",
            "La tabla \"NUEVA\" del documento NUEVA se llama ahora nueva."};
        QCOMPARE(a.informe + b.informe, informe);
        QVERIFY(a.informe.isEmpty() || b.informe.isEmpty());
        Conexion c(cadena);
        QCOMPARE(c.db().record("nueva").fieldName(2), QString("ca"));
    }

    // A start while an earlier build stores an entry of its structure does
    // not wait for it: the program starts, saying why nothing was renamed,
    // and the entry is stored; the next start renames.
    void arranqueConUnaVersionAnteriorAbierta()
    {
        ClinicaPrueba clinica;
        if (!clinica.enPostgresql())
            QSKIP("SQLite finds a name in any letter case: nothing is renamed there.");
        const QString cadena = clinica.cadenaDatos();
        QVERIFY(clinica.agregarPaciente("H1", "Ana Pérez", "1001"));
        QVERIFY(estructuraAntigua(clinica, "NUEVA", {{"cA", "TXTCT", true}}));
        Conexion anterior(cadena);
        QVERIFY(anterior.iniciarTransaccion());
        QVERIFY(anterior
                    .ejecutar("INSERT INTO Documentos (NoHistoria, NoDocumento) VALUES (?, ?)",
                              {"H1", 1})
                    .ok);
        QVERIFY(anterior
                    .ejecutar("INSERT INTO \"NUEVA\" (NoHistoria, NoDocumento, \"cA\") VALUES "
                              "(?, ?, ?)",
                              {"H1", 1, "uno"})
                    .ok);

        EstadoAlmacen e = Almacen::comprobar(cadena);
        QCOMPARE(e.estado, Estado::Listo);
        QVERIFY(e.permiteIniciar());
        QVERIFY2(e.mensaje.startsWith("No se pudieron dar los nombres que halla una consulta a "
                                      "las tablas de documentos que hizo un Clinara anterior"),
                 qPrintable(e.mensaje));
        QCOMPARE(e.informe, QStringList());
        QCOMPARE(e.fallaReparacion, e.mensaje);
        QVERIFY(anterior.confirmar());
        QCOMPARE(Bd::consultar(cadena, "SELECT \"cA\" FROM \"NUEVA\"").filas.size(), 1);

        e = Almacen::comprobar(cadena);
        QCOMPARE(e.estado, Estado::Listo);
        QVERIFY2(e.mensaje.isEmpty(), qPrintable(e.mensaje));
        QCOMPARE(e.informe.size(), 3);
        QCOMPARE(Bd::consultar(cadena, "SELECT ca FROM nueva").filas.size(), 1);
    }

    // With nothing to rename, a start asks the catalogue once and takes no
    // lock: one waiting for the version row (another computer's upgrade)
    // does not hold it up.
    void sinNadaQueRenombrarNoEspera()
    {
        ClinicaPrueba clinica;
        if (!clinica.enPostgresql())
            QSKIP("SQLite finds a name in any letter case: nothing is renamed there.");
        const QString cadena = clinica.cadenaDatos();
        QVERIFY(clinica.agregarPaciente("H1", "Ana Pérez", "1001"));
        {
            Conexion c(cadena);
            QVERIFY(c.ejecutar("INSERT INTO EstructuraDocumentos (Documento, Titulo) VALUES (?, ?)",
                               {"Hecha", "Hecha"})
                        .ok);
            const structures::SentenciaTabla s = structures::sentenciaCrearTabla(c, "Hecha", {});
            QVERIFY(s.ok && c.ejecutar(s.sql).ok);
        }
        Conexion otro(cadena);
        QVERIFY(otro.iniciarTransaccion());
        QVERIFY(otro.consultar("SELECT Version FROM ZUVEsquema FOR UPDATE").ok);
        EstadoAlmacen e;
        std::atomic<bool> terminado{false};
        std::thread este([&] {
            e = Almacen::comprobar(cadena);
            terminado = true;
        });
        Conexion vigia(cadena);
        int esperan = 0;
        while (!terminado && (esperan = esperanBloqueo(vigia)) == 0)
            QThread::msleep(10);
        otro.deshacer();
        este.join();
        QCOMPARE(esperan, 0);
        QCOMPARE(e.estado, Estado::Listo);
        QVERIFY(e.mensaje.isEmpty());
        QVERIFY(e.informe.isEmpty());
    }

    // A field may take no word its store keeps for its own grammar: a
    // clinic's query names the field plainly, and such a word there is no
    // column (a syntax error, or the store's own value). Every word the store
    // itself lists as a keyword that the naming rule lets a field take reads,
    // by its plain name in a list's query, as that field's column.
    void palabrasDelAlmacenComoCampos()
    {
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        QStringList palabras;
        if (clinica.enPostgresql()) {
            const ResultadoBd k = Bd::consultar(cadena, "SELECT word FROM pg_get_keywords()");
            QVERIFY2(k.ok, qPrintable(k.error.descripcion));
            for (const QSqlRecord &f : k.filas)
                palabras << f.value(0).toString();
        } else {
            for (int i = 0; i < sqlite3_keyword_count(); ++i) {
                const char *nombre = nullptr;
                int largo = 0;
                QCOMPARE(sqlite3_keyword_name(i, &nombre, &largo), SQLITE_OK);
                palabras << QString::fromLatin1(nombre, largo).toLower();
            }
        }
        QStringList campos;
        for (const QString &p : std::as_const(palabras))
            if (structures::revisarNombreCampo(p, structures::OrigenNombre::Nuevo) ==
                structures::NombreCampo::Valido)
                campos << p;
        QVERIFY(!campos.isEmpty());
        QVERIFY(clinica.agregarPaciente("H1", "Ana Pérez", "1001"));

        // A structure's table of at most 100 fields each, made by the
        // program's own statement, one entry with each field's own value.
        QStringList fallidas;
        constexpr int kPorTabla = 100;
        for (int desde = 0; desde < campos.size(); desde += kPorTabla) {
            const QString tabla = QString("Palabras%1").arg(desde / kPorTabla + 1);
            const QStringList parte = campos.mid(desde, kPorTabla);
            QVector<structures::CampoRegistro> columnas;
            for (const QString &p : parte) {
                structures::CampoRegistro r;
                r.Campo = p;
                r.Objeto = "TXTCT";
                r.Tamano = "50";
                columnas << r;
            }
            const int numero = desde / kPorTabla + 1;
            QVERIFY(clinica.ejecutar("INSERT INTO Documentos (NoHistoria, NoDocumento) VALUES "
                                     "(?, ?)",
                                     {"H1", numero}));
            {
                Conexion c(cadena);
                const structures::SentenciaTabla s =
                    structures::sentenciaCrearTabla(c, tabla, columnas);
                QVERIFY2(s.ok, qPrintable(s.error));
                QVERIFY(c.ejecutar(s.sql).ok);
                QString nombres = "NoHistoria, NoDocumento";
                QString marcas = "?, ?";
                QVariantList valores{"H1", numero};
                for (const QString &p : parte) {
                    nombres += ", " + c.identificador(p);
                    marcas += ", ?";
                    valores << "v" + p;
                }
                QVERIFY(c.ejecutar(QString("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(c.identificador(tabla), nombres, marcas),
                                   valores)
                            .ok);
            }
            for (const QString &p : parte) {
                const ResultadoBd r = Bd::consultarSoloLectura(
                    cadena,
                    QString("SELECT %1 FROM %2 WHERE %1 = `v%1` ORDER BY %1").arg(p, tabla));
                if (!r.ok || structures::textoListaFilas(r.filas) != ";v" + p)
                    fallidas << p + ": " +
                                    (r.ok ? structures::textoListaFilas(r.filas)
                                          : r.error.motivo());
            }
        }
        QVERIFY2(fallidas.isEmpty(), qPrintable(fallidas.join("; ")));
    }

    void inalcanzableQuedaParaElInicioDeSesion()
    {
        ClinicaPrueba clinica;
        QVERIFY(clinica.eliminarAlmacen());
        const EstadoAlmacen e = Almacen::comprobar(clinica.cadenaDatos());
        QCOMPARE(e.estado, Estado::SinConexion);
        QVERIFY(e.permiteIniciar());
    }
};

QTEST_GUILESS_MAIN(TstEsquema)
#include "tst_esquema.moc"
