/*
 * Checks the store-access layer by running its calls on throw-away clinics that ClinicaPrueba
 * builds, on SQLite or on PostgreSQL as enPostgresql() says. A test that needs a store takes the
 * clinic's connection string and gives it to the one-shot calls of Bd, or opens a Conexion on it
 * to hold a session or a transaction open. Designers' queries are checked twice: as text, through
 * prepararConsultaUsuario, and as run, through consultarSoloLectura. What the tests share lies
 * outside the test class: the data-source file at Conexiones::rutaIni(), which some of them
 * rewrite, and the connections Bd keeps between operations. Tests of sessions and rights need a
 * server and skip themselves on SQLite.
 */
#include "data/Bd.h"
#include "data/Conexiones.h"
#include "data/Errores.h"
#include "data/Esquema.h"
#include "data/EstadoAlmacen.h"
#include "data/Instalacion.h"
#include "data/PermisosConsultas.h"
#include "data/TextoArchivo.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/ConsumoProceso.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSqlDriver>
#include <QTest>
#include <QThread>
#include <algorithm>

#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace data;

namespace
{

// A backup copy left in WAL mode, as a copy of a store in use may be.
bool copiaEnWal(const ClinicaPrueba &clinica, const QString &archivo)
{
    // The copy is made first and changed afterwards, so the clinic's own store keeps its journal
    // mode.
    if (!clinica.crearRespaldo(archivo))
        return false;
    // The source is filled in by hand as a plain SQLite file: a connection made from
    // cadenaRespaldo refuses writes, and changing the journal mode writes the file's header. The
    // mode is kept in that header, so it outlasts this connection and whoever opens the copy next
    // finds it in WAL.
    FuenteDatos f;
    f.driver = "QSQLITE";
    f.archivo = archivo;
    // The connection ends with the function. SQLite merges and removes the -wal and -shm files
    // when the last connection to a store closes, and respaldoNoDejaArchivos relies on finding the
    // copy alone in its folder.
    Conexion c(f, false);
    return c.abierta() && c.consultar("PRAGMA journal_mode=WAL").ok;
}

// Counts the accounts of a backup copy in a child process that may not write
// the copy's folder: root writes anywhere, so there the child becomes nobody.
int cuentasSinEscritura(const QString &cadena)
{
    // The child leaves through _exit on each of its paths, so it never goes on with the parent's
    // tests nor runs the parent's exit handlers.
    const pid_t hijo = fork();
    if (hijo == 0) {
        // The group is changed before the user: once the process has given up root it may no
        // longer change its group. Code 101 says that the change failed, so the count was never
        // tried.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(101);
        const ResultadoBd r = Bd::consultar(cadena, "SELECT Nombre FROM Usuarios");
        // An exit status carries only eight bits, so 256 rows would arrive as 0. Holding the count
        // at 99 avoids that and keeps it apart from 100, a failed query, and 101, a failed change
        // of user.
        _exit(r.ok ? qMin(int(r.filas.size()), 99) : 100);
    }
    if (hijo < 0)
        return -1;
    // A child forked while another thread held a lock of the allocator never
    // ends on its own: it is ended, and counts as a failed count.
    int estado = 0;
    // The child has 60 seconds. With WNOHANG, waitpid gives 0 while the child runs, its pid once
    // it has ended and -1 on an error, so the loop stops on the last two or when the time is up.
    QDeadlineTimer plazo(60000);
    pid_t fin = 0;
    while ((fin = waitpid(hijo, &estado, WNOHANG)) == 0 && !plazo.hasExpired())
        QThread::msleep(20);
    if (fin == 0) {
        // The second waitpid blocks, which is fine after SIGKILL, and collects the child so that
        // no zombie process stays behind for the rest of the run.
        kill(hijo, SIGKILL);
        waitpid(hijo, &estado, 0);
        return -1;
    }
    if (fin != hijo)
        return -1;
    // A child ended by a signal has no exit code and counts as -1. Codes 100 and 101 are handed on
    // as they are, so a caller that compares with the expected count shows in its failure message
    // which step went wrong.
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// Gives -1 when the count could not be made, so a test that expects 0 rows is not satisfied by a
// query that failed. With Uso::Propia the count comes from a separate session, which sees only
// what has been committed; tests use that to prove that a row was really stored.
int ocupaciones(const QString &cadena, Conexion::Uso uso = Conexion::Uso::Compartida)
{
    Conexion c(cadena, uso);
    const ResultadoBd r = c.consultar("SELECT COUNT(*) FROM Ocupaciones");
    return r.ok && !r.vacio() ? r.filas.first().value(0).toInt() : -1;
}

// One statement outside any transaction of the caller, so it is stored at once. The outcome is
// only returned: a caller that ignores it would go on with a missing row.
bool agregarOcupacion(const QString &cadena, const QString &nombre)
{
    return Bd::ejecutar(cadena, "INSERT INTO Ocupaciones (Nombre) VALUES (?)", {nombre}).ok;
}

// Ends a server connection from outside, as a server restart ends them all,
// and waits until it is gone.
bool cortarDesdeElServidor(const QString &cadena, const QVariant &pid)
{
    // The session to end may be the very one Bd keeps for this thread, so the order is given from
    // a connection of its own.
    Conexion otra(cadena, Conexion::Uso::Propia);
    // The second argument is a wait in milliseconds. The server answers true only if the session
    // ended within those 5 seconds, so after a true the caller can count on the old session being
    // gone.
    const ResultadoBd r = otra.consultar("SELECT pg_terminate_backend(?, 5000)", {pid});
    return r.ok && !r.vacio() && r.filas.first().value(0).toBool();
}

// Writes the data-source file's main section header as `cabecera`, and
// `agregado` at the end of the file.
bool cambiarCabecera(const QString &cabecera, const QString &agregado = QString())
{
    QStringList lineas;
    if (!Texto::leerLineas(Conexiones::rutaIni(), lineas))
        return false;
    // The header is looked for as a whole line, exactly as the program writes it. A file whose
    // header was already changed is not found again, and the function then returns false without
    // writing.
    const int i = lineas.indexOf(QString("[%1]").arg(Conexiones::kFuenteDatos));
    if (i < 0)
        return false;
    // The whole line is replaced, so `cabecera` brings its own brackets and blanks.
    lineas[i] = cabecera;
    // The text is cut at its line breaks because the file is held as one string per line:
    // "[X]\nPeso=1" adds two lines, a second header and a key under it.
    if (!agregado.isEmpty())
        lineas << agregado.split('\n');
    return Texto::escribirLineas(Conexiones::rutaIni(), lineas, Texto::Respaldo::Utf8, true).ok;
}

// Whether the string could be resolved is not reported here. Tests that care about the refusal
// call Conexiones::resolver themselves and look at its result.
FuenteDatos fuenteDe(const QString &cadena)
{
    FuenteDatos f;
    Conexiones::resolver(cadena, f);
    return f;
}

// The clinic's main store as its account for designers' queries reaches it.
FuenteDatos fuenteConsultas(const QString &cadena)
{
    // Only the user and the password change; server and database stay. A Conexion opened on this
    // source bypasses the checks of consultarSoloLectura, so what it is refused is refused by the
    // server's own rights.
    FuenteDatos f = fuenteDe(cadena);
    f.usuario = f.usuarioConsultas;
    f.clave = f.claveConsultas;
    return f;
}

// The number names the server process behind the connection. The same number before and after an
// event proves that the session was neither ended nor opened again. Callers first check that it is
// above 0, so that two failed queries are not taken for the same session.
int pidDe(Conexion &c)
{
    return c.consultar("SELECT pg_backend_pid() AS p").valor(0, "p").toInt();
}

// An upgrade that makes Usuarios again, as one that changes its columns may.
bool rehacerUsuarios(Conexion &c, QString *error)
{
    // The order matters: the rename frees the name, the new table takes the rows, and the old one
    // is dropped only once they are copied. CREATE TABLE AS copies columns and rows but not the
    // rights granted on the old table, which is the state the test needs.
    for (const char *sql :
         {"ALTER TABLE Usuarios RENAME TO UsuariosAntes",
          "CREATE TABLE Usuarios AS SELECT * FROM UsuariosAntes", "DROP TABLE UsuariosAntes"}) {
        const ResultadoBd r = c.ejecutar(sql);
        // The first failure ends the upgrade. `error` is written without a null check, so the
        // caller must pass one.
        if (!r.ok) {
            *error = r.error.descripcion;
            return false;
        }
    }
    return true;
}

// The step carries number 1, the version the test stores before it asks for version 2, so exactly
// this step is due.
const QVector<Esquema::PasoActualizacion> kRehacerUsuarios = {
    {1, "Hace de nuevo la tabla Usuarios", &rehacerUsuarios}};

// A busy handler that tells `senal` (a QSemaphore) when its connection
// first waits for another's write lock, then waits on as long as that lock is
// held.
int alEsperar(void *senal, int veces)
{
    // SQLite passes how often it has already called the handler for the same wait, so 0 marks the
    // first call. Releasing only then keeps the semaphore from growing with each turn of the loop.
    if (veces == 0)
        static_cast<QSemaphore *>(senal)->release();
    // A pause of one millisecond, then a result other than 0, which makes SQLite try the lock
    // again. There is no limit here: the holder of the lock must let go for the wait to end.
    sqlite3_sleep(1);
    return 1;
}

// A table name cannot be a bound value, so it is joined to the text; pass only names written in
// the tests. Gives -1 on failure, never 0.
int contarFilas(const QString &cadena, const QString &tabla)
{
    const ResultadoBd r = Bd::consultar(cadena, "SELECT COUNT(*) FROM " + tabla);
    return r.ok && !r.vacio() ? r.filas.first().value(0).toInt() : -1;
}

// Writers of a server's store at once, each transaction reading before it
// writes: every one is stored.
void escritoresDelServidor(const QString &cadena)
{
    // Three threads with 40 transactions of 3 rows each make 360 rows, the count expected at the
    // end.
    constexpr int kHilos = 3;
    constexpr int kLotes = 40;
    constexpr int kPorLote = 3;
    QMutex candado;
    QStringList errores;
    auto escribir = [&](int hilo) {
        for (int lote = 0; lote < kLotes; ++lote) {
            ErrorBd error;
            const bool ok = Bd::transaccion(
                cadena,
                [&](Conexion &c) {
                    // The read comes first on purpose: a transaction that has read and then writes
                    // is the one that can clash with another writer.
                    const ResultadoBd n = c.consultar("SELECT COUNT(*) FROM Pacientes");
                    if (!n.ok) {
                        error = n.error;
                        return false;
                    }
                    for (int i = 0; i < kPorLote; ++i) {
                        // Thread, batch and row number make the name, for instance "Paciente
                        // 2-0-1", so no two inserts carry the same values and a failure cannot
                        // come from a duplicate.
                        const QString nombre =
                            QString("Paciente %1-%2-%3").arg(hilo).arg(lote).arg(i);
                        const ResultadoBd r =
                            c.ejecutar("INSERT INTO Pacientes (NoHistoria, Nombre, "
                                       "NoIdentificacion) VALUES (?, ?, ?)",
                                       {nombre, nombre, nombre});
                        if (!r.ok) {
                            error = r.error;
                            return false;
                        }
                    }
                    return true;
                },
                &error);
            if (!ok) {
                // The list is shared by the three threads and needs the lock. Failures are
                // gathered here instead of being checked on the spot, since QVERIFY would only
                // return from the lambda and the thread would simply end.
                QMutexLocker l(&candado);
                errores << error.descripcion;
            }
        }
    };
    std::vector<std::thread> hilos;
    for (int h = 0; h < kHilos; ++h)
        hilos.emplace_back(escribir, h);
    // The threads hold references to the locals of this function, so they must end before it
    // returns. After the joins `errores` has no other user and is read without the lock.
    for (std::thread &h : hilos)
        h.join();
    QVERIFY2(errores.isEmpty(), qPrintable(errores.join(" | ")));
    // A failed check returns only from this helper; its caller returns right after it, so nothing
    // else runs on a store in doubt.
    QCOMPARE(contarFilas(cadena, "Pacientes"), kHilos * kLotes * kPorLote);
}

} // namespace

// Qt Test runs the private slots in the order they are declared and, where a slot with the same
// name and the ending _data exists, runs the test once for each of its rows. The class has no
// fields, so a test cannot depend on what another left in the object; each builds the clinic it
// needs.
class TstBd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valoresSiempreLigados()
    {
        ClinicaPrueba clinica;
        QVERIFY(clinica.valida());
        // Pasted into the statement, the apostrophe would close the literal and the rest would be
        // read as SQL. The name has to come back letter by letter, and the table has to be there
        // afterwards.
        const QString nombre = "O'Brien; DROP TABLE Pacientes";
        QVERIFY(clinica.agregarPaciente("H1", nombre, "123"));
        const ResultadoBd r = Bd::consultar(
            clinica.cadenaDatos(), "SELECT Nombre FROM Pacientes WHERE Nombre = ?", {nombre});
        QVERIFY(r.ok);
        QCOMPARE(r.filas.size(), 1);
        QCOMPARE(r.valor(0, "Nombre").toString(), nombre);
        QVERIFY(Bd::consultar(clinica.cadenaDatos(), "SELECT COUNT(*) FROM Pacientes").ok);
    }

    void plegadoEncuentraSinTildes_data()
    {
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<int>("esperados");
        QTest::newRow("sin tildes") << "maria jose nunez" << 1;
        // Words are looked for one by one, so their order, case and accents do not count.
        QTest::newRow("mayusculas y desorden") << "NUNEZ maria" << 1;
        // As a wildcard, "mar%a" would match María and give 1. The expected 0 shows that the sign
        // is looked for as written; the next row does the same for the underscore.
        QTest::newRow("comodin escrito") << "mar%a" << 0;
        QTest::newRow("guion bajo escrito") << "mar_a" << 0;
        // "maria" is only in the first patient and "perez" only in the second. No row has both
        // words, so a condition that joined them with OR would fail here.
        QTest::newRow("otra persona") << "maria perez" << 0;
    }
    void plegadoEncuentraSinTildes()
    {
        QFETCH(QString, buscado);
        QFETCH(int, esperados);
        ClinicaPrueba clinica;
        QVERIFY(clinica.agregarPaciente("H1", "María José Núñez", "1"));
        QVERIFY(clinica.agregarPaciente("H2", "Mario Pérez", "2"));
        Conexion c(clinica.cadenaDatos());
        QVERIFY(c.abierta());
        QVariantList valores;
        // The condition comes with placeholders and `valores` receives what goes into them, in the
        // same order. The two belong together and must reach the same query.
        const QString cond = Sql::condicionPalabras(c, "Nombre", buscado, valores);
        const ResultadoBd r = c.consultar("SELECT Nombre FROM Pacientes WHERE " + cond, valores);
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        QCOMPARE(r.filas.size(), esperados);
    }

    void escrituraEnRespaldoFalla()
    {
        ClinicaPrueba clinica;
        const QString copia = clinica.programa() + "copia.zuvdb";
        QVERIFY(clinica.crearRespaldo(copia));
        // The three helpers must agree: the string made from the path is recognised as a backup's
        // and gives back the same path.
        const QString cadena = Conexiones::cadenaRespaldo(copia);
        QVERIFY(Conexiones::esRespaldo(cadena));
        QCOMPARE(Conexiones::parametro(cadena, "Data Source"), copia);
        // The read comes before the write so that the failure below can only mean that writing is
        // refused, not that the copy could not be opened.
        const ResultadoBd leer = Bd::consultar(cadena, "SELECT Nombre FROM Usuarios");
        QVERIFY(leer.ok);
        QCOMPARE(leer.filas.size(), 1);
        const ResultadoBd escribir =
            Bd::ejecutar(cadena, "INSERT INTO Ocupaciones (Nombre) VALUES (?)", {"Médico"});
        QVERIFY(!escribir.ok);
        QVERIFY(!escribir.error.descripcion.isEmpty());
    }

    void respaldoNoDejaArchivos_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("simple") << "copia.zuvdb";
        // The file is named to SQLite as a URI: these must not be read as its parts.
        QTest::newRow("signos") << "copia #2; 50% ñandú?.zuvdb";
    }
    void respaldoNoDejaArchivos()
    {
        QFETCH(QString, nombre);
        ClinicaPrueba clinica;
        QTemporaryDir carpeta;
        // In a URI "#" starts a fragment, "?" a query and "%" an escape, while ";" parts the
        // values of a connection string. A name with all four opens only if both layers quote it
        // properly.
        const QString copia = carpeta.filePath(nombre);
        QVERIFY(copiaEnWal(clinica, copia));
        // The copy must be alone at this point, or later listings would compare against files left
        // by its preparation.
        const QStringList antes = QDir(carpeta.path()).entryList(QDir::Files);
        QCOMPARE(antes, QStringList{nombre});
        {
            // Reading a store in WAL mode normally creates -wal and -shm files beside it. They
            // vanish again when the connection closes, so the folder is listed while the
            // connection is still open as well as afterwards.
            Conexion c(Conexiones::cadenaRespaldo(copia));
            QVERIFY2(c.abierta(), qPrintable(c.error().descripcion));
            const ResultadoBd r = c.consultar("SELECT Nombre FROM Usuarios");
            QVERIFY(r.ok);
            QCOMPARE(r.filas.size(), 1);
            QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files), antes);
        }
        QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files), antes);
    }

    void respaldoEnCarpetaSoloLectura()
    {
        ClinicaPrueba clinica;
        QTemporaryDir raiz;
        const QString carpeta = raiz.filePath("copias");
        QVERIFY(QDir().mkdir(carpeta));
        const QString copia = carpeta + "/copia.zuvdb";
        QVERIFY(copiaEnWal(clinica, copia));
        const QString cadena = Conexiones::cadenaRespaldo(copia);
        const auto lectura = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const auto paso = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        // QTemporaryDir makes its folder for the owner alone. The child may run as another user,
        // so it needs leave to pass through this one to reach the folder with the copy.
        QVERIFY(QFile::setPermissions(raiz.path(), lectura | paso | QFile::WriteOwner));
        QVERIFY(QFile::setPermissions(copia, lectura));
        QVERIFY(QFile::setPermissions(carpeta, lectura | paso));
        const int cuentas = cuentasSinEscritura(cadena);
        // Write permission is given back before the first check: a failed QCOMPARE returns at
        // once, and the temporary folder could then not be emptied and removed.
        QFile::setPermissions(carpeta, lectura | paso | QFile::WriteOwner);
        // A new clinic has a single account. Values of 100 or more, or -1, tell how the child
        // failed; see cuentasSinEscritura.
        QCOMPARE(cuentas, 1);
        QCOMPARE(QDir(carpeta).entryList(QDir::Files), QStringList{"copia.zuvdb"});
    }

    // Two writers whose transactions read before they write: the second one
    // waits for the first instead of failing with "database is locked", and
    // reads what the first wrote. On SQLite the first holds its transaction
    // until the second is seen waiting for it (in the store's busy handler,
    // entered only by a writer that waits), so no clock decides; a writer
    // that took its snapshot before asking to write never waits: it fails at
    // once. On a server, writers of different rows never wait on each other.
    void escritoresConcurrentesEsperan()
    {
        ClinicaPrueba clinica;
        QVERIFY(clinica.valida());
        const QString cadena = clinica.cadenaDatos();
        if (ClinicaPrueba::enPostgresql()) {
            escritoresDelServidor(cadena);
            return;
        }
        // An index kept by triggers, as the patient search keeps its own.
        QVERIFY(Bd::ejecutar(cadena, "CREATE TABLE IndicePrueba (Plegado TEXT, Nombre TEXT)").ok);
        // zuv_plegar is no function of SQLite's own, so the program has to register it on the
        // connection that fires the trigger. Each insert thus writes two tables and runs the
        // program's own code inside the transaction.
        QVERIFY(Bd::ejecutar(cadena, "CREATE TRIGGER IndicePrueba_ai AFTER INSERT ON "
                                     "Pacientes BEGIN INSERT INTO IndicePrueba (Plegado, "
                                     "Nombre) VALUES (zuv_plegar(new.Nombre), new.Nombre); "
                                     "END")
                    .ok);
        const QString insertar =
            "INSERT INTO Pacientes (NoHistoria, Nombre, NoIdentificacion) VALUES (?, ?, ?)";
        // The first writer holds the write lock from here, before the second thread exists, so
        // which of them comes first is settled.
        Conexion primero(cadena);
        QVERIFY(primero.iniciarTransaccion());
        QVERIFY(primero.ejecutar(insertar, {"Primero", "Primero", "Primero"}).ok);

        QSemaphore esperaOAcabo; // the second waits, or is over
        ErrorBd error;
        int leidos = -1;
        bool escrito = false;
        std::thread segundo([&] {
            {
                // Its own connection: the handler is never left on one kept open.
                Conexion c(cadena, Conexion::Uso::Propia);
                // The driver hands out its handle as a QVariant that contains a sqlite3 pointer.
                // constData() points at that pointer, hence the cast to a pointer to a pointer and
                // the dereference.
                const QVariant manejador = c.abierta() ? c.db().driver()->handle() : QVariant();
                // SQLite keeps one busy handler for a connection, so this one takes the place of
                // whatever waiting was set before.
                if (manejador.isValid())
                    sqlite3_busy_handler(*static_cast<sqlite3 *const *>(manejador.constData()),
                                         alEsperar, &esperaOAcabo);
                error = c.error();
                // The wait is expected here, on starting the transaction. Only a transaction that
                // asks for the write lock before it reads will see the first writer's row.
                if (c.abierta() && c.iniciarTransaccion()) {
                    const ResultadoBd n = c.consultar("SELECT COUNT(*) FROM Pacientes");
                    leidos = n.ok ? n.filas.first().value(0).toInt() : -1;
                    // If the count failed, its result stands in for the insert's, so the lines
                    // below handle both failures in the same way.
                    const ResultadoBd r =
                        n.ok ? c.ejecutar(insertar, {"Segundo", "Segundo", "Segundo"}) : n;
                    // `escrito` becomes true only after the commit; an insert that was accepted
                    // but not confirmed counts as not written and is undone below.
                    escrito = r.ok && c.confirmar();
                    error = r.ok ? c.error() : r.error;
                } else {
                    error = c.error();
                }
                if (!escrito)
                    c.deshacer();
            }
            // Released a second time once the connection is closed. Without this, a second writer
            // that fails at once and never waits would leave the test hanging on acquire().
            esperaOAcabo.release();
        });
        esperaOAcabo.acquire();
        // Whatever becomes of the first, the second is let go.
        const bool confirmado = primero.confirmar();
        // If the commit fails, the rollback frees the lock. Otherwise the second writer's handler,
        // which has no limit, would wait for ever and the join below would never return.
        if (!confirmado)
            primero.deshacer();
        // The join comes before the checks for two reasons: `error`, `leidos` and `escrito` belong
        // to the thread until it ends, and a failed check returns, which would destroy a thread
        // still running and end the whole program.
        segundo.join();
        QVERIFY(confirmado);
        QVERIFY2(escrito, qPrintable(error.descripcion));
        // The 1 is the first writer's row. A snapshot taken before the wait would have shown 0.
        QCOMPARE(leidos, 1);
        QCOMPARE(contarFilas(cadena, "Pacientes"), 2);
        // Both triggers ran and were stored with their patients.
        QCOMPARE(contarFilas(cadena, "IndicePrueba"), 2);
    }

    void transaccionFallidaNoDejaFilas()
    {
        ClinicaPrueba clinica;
        ErrorBd error;
        const bool ok = Bd::transaccion(
            clinica.cadenaDatos(),
            [](Conexion &c) {
                // The first insert is accepted, so there is something to undo when the second one
                // fails. The callback's false is what asks for the rollback.
                if (!c.ejecutar("INSERT INTO Ocupaciones (Nombre) VALUES (?)", {"A"}).ok)
                    return false;
                // duplicate name breaks the unique index half-way
                return c.ejecutar("INSERT INTO Ocupaciones (Nombre) VALUES (?)", {"A"}).ok;
            },
            &error);
        QVERIFY(!ok);
        const ResultadoBd r = Bd::consultar(clinica.cadenaDatos(), "SELECT * FROM Ocupaciones");
        QVERIFY(r.ok);
        QCOMPARE(r.filas.size(), 0);
    }

    void actualizarSinFilaEsFalla()
    {
        ClinicaPrueba clinica;
        // For the database an UPDATE that finds no row is a success. ejecutarUno reports it as a
        // failure, so a change to a record that has gone does not pass unnoticed.
        const ResultadoBd r =
            Bd::ejecutarUno(clinica.cadenaDatos(),
                            "UPDATE Pacientes SET Notas = ? WHERE Nombre = ?", {"x", "Nadie"});
        QVERIFY(!r.ok);
        QVERIFY(!r.error.descripcion.isEmpty());
    }

    void identificadores_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("valido");
        QTest::newRow("simple") << "HistoriaClinica" << true;
        QTest::newRow("con digitos") << "Evol_2" << true;
        QTest::newRow("comilla") << "a\"; DROP TABLE x" << false;
        QTest::newRow("espacio") << "Historia Clinica" << false;
        QTest::newRow("empieza con numero") << "1abc" << false;
        QTest::newRow("vacio") << "" << false;
    }
    void identificadores()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, valido);
        ClinicaPrueba clinica;
        Conexion c(clinica.cadenaDatos());
        // identificador answers a refused name with an empty string. Table and column names cannot
        // be bound as values, so callers have to look for that empty result before they build a
        // statement.
        QCOMPARE(c.identificador(nombre).isEmpty(), !valido);
    }

    void consultaDeUsuario_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("aceptada");
        QTest::addColumn<QString>("sentencia");
        // Backticks become quotes, and a mark inside a literal splits it: `%<Valor a Buscar>%`
        // turns into ('%' || ? || '%'). The value itself never enters the text.
        QTest::newRow("marca en literal")
            << "SELECT Nombre FROM Ocupaciones WHERE Nombre LIKE `%<Valor a Buscar>%`" << true
            << "SELECT Nombre FROM Ocupaciones WHERE Nombre LIKE ('%' || ? || '%')";
        QTest::newRow("marca suelta") << "SELECT * FROM t WHERE a = <Valor a Buscar>" << true
                                      << "SELECT * FROM t WHERE a = ?";
        // For refused rows the expected statement is left empty, and the test does not compare it.
        QTest::newRow("dos sentencias") << "SELECT 1; DELETE FROM Usuarios" << false << "";
        QTest::newRow("no es select") << "DELETE FROM Usuarios" << false << "";
        QTest::newRow("punto y coma en literal") << "SELECT 'a;b'" << true << "SELECT 'a;b'";
        // Functions that act on the server, its files or other sessions.
        QTest::newRow("terminar sesiones")
            << "SELECT pg_terminate_backend(pid) FROM pg_stat_activity" << false << "";
        // Quotes and capitals make no difference to the check: the name is compared with the list
        // whatever its letters.
        QTest::newRow("nombre entre comillas") << "SELECT \"PG_CANCEL_BACKEND\"(1)" << false << "";
        QTest::newRow("con esquema") << "SELECT pg_catalog.pg_reload_conf()" << false << "";
        QTest::newRow("nombre permitido con otro esquema")
            << "SELECT otro.lower(Nombre) FROM t" << false << "";
        // An allowed function stays allowed when the catalogue's own schema is written before it;
        // the row above shows that any other schema spoils it.
        QTest::newRow("nombre permitido del catálogo")
            << "SELECT pg_catalog.lower(Nombre) FROM t" << true
            << "SELECT pg_catalog.lower(Nombre) FROM t";
        QTest::newRow("sentencia en texto")
            << "SELECT query_to_xml(`SELECT 1`, true, true, ``)" << false << "";
        QTest::newRow("nombre en códigos")
            << "SELECT U&\"pg\\005fterminate\\005fbackend\"(1)" << false << "";
        QTest::newRow("archivo del servidor")
            << "SELECT pg_read_file('/etc/passwd')" << false << "";
        QTest::newRow("ajuste de sesión")
            << "SELECT set_config('default_transaction_read_only', 'off', false)" << false << "";
        // Inside a literal the same name is only text. The check has to follow the structure of
        // the statement; a plain search for forbidden words would refuse this.
        QTest::newRow("el nombre como texto")
            << "SELECT 'pg_terminate_backend' AS n" << true << "SELECT 'pg_terminate_backend' AS n";
    }
    void consultaDeUsuario()
    {
        QFETCH(QString, sql);
        QFETCH(bool, aceptada);
        QFETCH(QString, sentencia);
        QString s, error;
        QVariantList valores;
        // No store is opened here: the text is prepared but never run. The kind of store is left
        // to the default of the last parameter, while lectorDeConsulta gives it explicitly.
        QCOMPARE(Bd::prepararConsultaUsuario(sql, "med", true, s, valores, &error), aceptada);
        if (aceptada)
            QCOMPARE(s, sentencia);
    }

    // The text is read as each store reads it: comments (nested on
    // PostgreSQL), E'' literals with their escapes, dollar quotes. What goes
    // out has no comment and every literal as '...'.
    void lectorDeConsulta_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("postgresql");
        QTest::addColumn<bool>("aceptada");
        QTest::addColumn<QString>("sentencia");
        // The ending shared by several rows: it picks the other sessions of the same account, so a
        // call that slipped through would have something to act on.
        const QString otras = " FROM pg_stat_activity WHERE usename = current_user AND pid <> "
                              "pg_backend_pid()";
        // Each text is read by both sets of rules whichever store the tests run on. The ending in
        // `d` keeps the row names apart.
        for (const bool pg : {true, false}) {
            const QString d = pg ? " (PostgreSQL)" : " (SQLite)";
            // A reader that took the quote inside the first comment for the start of a literal
            // would close it in the second comment and see the call as text.
            QTest::newRow(qPrintable("comilla en comentarios" + d))
                << "SELECT 1 /* ' */, pg_terminate_backend(pid)" + otras + " /* ' */" << pg << false
                << "";
            // SQLite has no E'': there the call is inside a literal.
            const QString escapada = "SELECT E'\\'', pg_terminate_backend(pid)" + otras + " --'";
            // On PostgreSQL the backslash protects the quote, the literal ends right after it and
            // the call is code, so the text is refused. On SQLite the two quotes together stand
            // for one, the literal runs on to the last quote, and the text is accepted unchanged.
            QTest::newRow(qPrintable("comilla escapada en E''" + d))
                << escapada << pg << !pg << (pg ? QString() : escapada);
            // The call sits in a literal, but ts_stat runs its argument as a query. It is the
            // outer function that has to be refused.
            QTest::newRow(qPrintable("sentencia como texto" + d))
                << "SELECT word FROM ts_stat('SELECT to_tsvector(pg_terminate_backend(pid)::text)" +
                       QString(otras).replace('\'', "''") + "')"
                << pg << false << "";
            QTest::newRow(qPrintable("dólares" + d))
                << "SELECT $$ ' $$, pg_terminate_backend(1) --'" << pg << false << "";
            QTest::newRow(qPrintable("número pegado a E''" + d))
                << "SELECT 1e'\\'', pg_terminate_backend(1) --'" << pg << false << "";
            QTest::newRow(qPrintable("función fuera de la lista" + d))
                << "SELECT pg_ls_dir(Nombre) FROM Usuarios" << pg << false << "";
            QTest::newRow(qPrintable("bloqueo" + d))
                << "SELECT pg_advisory_lock(1)" << pg << false << "";
            QTest::newRow(qPrintable("objeto grande" + d))
                << "SELECT lo_create(0)" << pg << false << "";
            QTest::newRow(qPrintable("ajuste" + d))
                << "SELECT set_config('work_mem', '1MB', false)" << pg << false << "";
            QTest::newRow(qPrintable("cancelar" + d))
                << "SELECT pg_cancel_backend(pid)" + otras << pg << false << "";
            QTest::newRow(qPrintable("con el nombre de una consulta WITH" + d))
                << "SELECT 1, pg_terminate_backend(1) AS x" << pg << false << "";
            QTest::newRow(qPrintable("sin cerrar" + d)) << "SELECT 1 /* " << pg << false << "";
            // A comment goes out as one blank. With the blank that stood before it, that leaves
            // two after "Usuarios", and the line break that ended the comment stays.
            QTest::newRow(qPrintable("funciones de una lista" + d))
                << "SELECT lower(Nombre) AS n, count(*) AS c FROM Usuarios -- lista\nGROUP BY "
                   "lower(Nombre)"
                << pg << true
                << "SELECT lower(Nombre) AS n, count(*) AS c FROM Usuarios  \nGROUP BY "
                   "lower(Nombre)";
            // c(x), d(y) and varchar(5) look like calls because a parenthesis follows the name.
            // The reader has to tell them from functions, or ordinary WITH queries would be
            // refused.
            QTest::newRow(qPrintable("consultas WITH con columnas" + d))
                << "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x < 3), "
                   "d(y) AS (SELECT x FROM c) SELECT CAST(y AS varchar(5)) AS t FROM d"
                << pg << true
                << "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x < 3), "
                   "d(y) AS (SELECT x FROM c) SELECT CAST(y AS varchar(5)) AS t FROM d";
        }
        // Only PostgreSQL nests comments.
        QTest::newRow("comentario anidado (PostgreSQL)")
            << "SELECT 1 /* a /* b */ pg_terminate_backend(1) */ AS n" << true << true
            << "SELECT 1   AS n";
        QTest::newRow("comentario anidado (SQLite)")
            << "SELECT 1 /* a /* b */ pg_terminate_backend(1) */ AS n" << false << false << "";
        // Only the same label closes the literal, so the $$ inside is content. It goes out between
        // plain quotes, with the quotes around x doubled.
        QTest::newRow("texto entre dólares con etiqueta")
            << "SELECT $a$ $$, pg_cancel_backend(1) 'x' $a$ AS t" << true << true
            << "SELECT ' $$, pg_cancel_backend(1) ''x'' ' AS t";
        // Without the escapes of C++ the input is E'a\'b\\c\x41'. The escapes give a quote, one
        // backslash and the letter A, and the quote is doubled for the plain literal: 'a''b\cA'.
        QTest::newRow("E'' sale como texto simple")
            << "SELECT E'a\\'b\\\\c\\x41' AS t" << true << true << "SELECT 'a''b\\cA' AS t";
        // With the PostgreSQL rules the mark becomes $1 where the other reading writes a question
        // mark.
        QTest::newRow("marca entre dólares")
            << "SELECT Nombre FROM Ocupaciones WHERE Nombre LIKE $$%<Valor a Buscar>%$$" << true
            << true << "SELECT Nombre FROM Ocupaciones WHERE Nombre LIKE ('%' || $1 || '%')";
        // A numbered parameter written by the designer would mix with the one the program puts in
        // place of the mark, so it is refused.
        QTest::newRow("parámetro propio") << "SELECT $1" << true << false << "";
    }
    void lectorDeConsulta()
    {
        QFETCH(QString, sql);
        QFETCH(bool, postgresql);
        QFETCH(bool, aceptada);
        QFETCH(QString, sentencia);
        QString s, error;
        QVariantList valores;
        QCOMPARE(Bd::prepararConsultaUsuario(sql, "med", false, s, valores, &error, postgresql),
                 aceptada);
        // Refusals begin with the same words, which other tests also look for in the error of
        // consultarSoloLectura.
        if (aceptada)
            QCOMPARE(s, sentencia);
        else
            QVERIFY2(error.startsWith("La consulta"), qPrintable(error));
    }

    // The account for queries reads every table but the accounts' password
    // hashes and hints, whatever the text, on both stores.
    void consultaNoLeeContrasenas_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("contraseña") << "SELECT Nombre || ':' || Contraseña AS x FROM Usuarios";
        QTest::newRow("frase") << "SELECT Frase FROM Usuarios";
        QTest::newRow("todas las columnas") << "SELECT * FROM Usuarios";
        // The hash is not among the results here, yet the rows that match a condition would tell
        // about its content. Using the column anywhere counts as reading it.
        QTest::newRow("en la condición")
            << "SELECT Nombre FROM Usuarios WHERE Contraseña LIKE '$argon2id$%'";
        // The column is reached through an alias, in lower case and inside a subquery, so looking
        // at the outer list of columns is not enough.
        QTest::newRow("en una subconsulta")
            << "SELECT (SELECT max(u.contraseña) FROM Usuarios u) AS x";
        // PostgreSQL folds unquoted names to lower case when the table is made, so there the
        // quoted name must be lower case to find the column.
        QTest::newRow("nombre entre comillas")
            << QString(ClinicaPrueba::enPostgresql() ? "SELECT \"contraseña\" FROM Usuarios"
                                                     : "SELECT \"Contraseña\" FROM Usuarios");
    }
    void consultaNoLeeContrasenas()
    {
        QFETCH(QString, sql);
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        const ResultadoBd r = Bd::consultarSoloLectura(cadena, sql);
        QVERIFY(!r.ok);
        QVERIFY(r.filas.isEmpty());
        // The refusal carries the program's own number and wording on both stores, and its text
        // must not quote any part of a hash.
        QCOMPARE(r.error.numero, Errores::kSentenciaNoValida);
        QVERIFY2(r.error.descripcion.contains("contraseñas"), qPrintable(r.error.descripcion));
        QVERIFY(!r.error.descripcion.contains("argon2"));
        // The other columns stay readable.
        const ResultadoBd otras = Bd::consultarSoloLectura(
            cadena, "SELECT Nombre, AccesoKX, KXpermisosInformes FROM Usuarios");
        QVERIFY2(otras.ok, qPrintable(otras.error.descripcion));
        QCOMPARE(otras.valor(0, "Nombre").toString(), QString("Administrador"));
    }

    // An upgrade that makes Usuarios again, which the default privileges give
    // whole to the account for queries, limits it again.
    void actualizacionNoReabreContrasenas()
    {
        if (!ClinicaPrueba::enPostgresql())
            QSKIP("Derechos de un servidor: solo sobre PostgreSQL.");
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        // The store is marked as version 1, so comprobar, asked for version 2, runs the step that
        // makes the table again.
        QVERIFY(Bd::transaccion(
            cadena, [](Conexion &c) { return Esquema::guardarVersion(c, 1, nullptr); }));
        QCOMPARE(Almacen::comprobar(cadena, kRehacerUsuarios, 2).estado,
                 EstadoAlmacen::Estado::Actualizado);
        // This goes straight to the server: the program's own check would refuse the query first
        // and hide whether the server's rights were restored.
        Conexion consultas(fuenteConsultas(cadena), Conexion::Uso::Propia);
        QVERIFY2(consultas.abierta(), qPrintable(consultas.error().descripcion));
        const ResultadoBd r = consultas.consultar("SELECT Contraseña FROM Usuarios");
        QVERIFY(!r.ok);
        QVERIFY2(r.error.descripcion.contains("permission denied"),
                 qPrintable(r.error.descripcion));
        // The rights are given column by column, so the same table stays readable through its
        // other columns.
        QVERIFY(consultas.consultar("SELECT Nombre FROM Usuarios").ok);
    }

    // Another workstation's list session (the same account for queries)
    // lives through each of these, and the account is refused clearly: by the
    // program's check, and by the server itself for the text the check would
    // stop.
    void consultaNoAlcanzaOtraSesion_data()
    {
        QTest::addColumn<QString>("sql");   // as a list field's query
        QTest::addColumn<QString>("cruda"); // straight to the server, %1 the victim's pid
        const QString otras = " FROM pg_stat_activity WHERE usename = current_user AND pid <> "
                              "pg_backend_pid()";
        // Each row holds two spellings of the same thing: the text as a list field would have it,
        // aimed at the other sessions it finds, and a plain statement for the server alone.
        QTest::newRow("comilla en comentarios")
            << "SELECT 1 /* ' */, pg_terminate_backend(pid)" + otras + " /* ' */"
            << "SELECT pg_terminate_backend(%1)";
        QTest::newRow("comilla escapada en E''")
            << "SELECT E'\\'', pg_terminate_backend(pid)" + otras + " --'"
            << "SELECT pg_terminate_backend(%1)";
        QTest::newRow("sentencia como texto")
            << "SELECT word FROM ts_stat('SELECT to_tsvector(pg_terminate_backend(pid)::text)" +
                   QString(otras).replace('\'', "''") + "')"
            << "SELECT word FROM ts_stat('SELECT to_tsvector(pg_terminate_backend(%1)::text)')";
        QTest::newRow("cancelar") << "SELECT pg_cancel_backend(pid)" + otras
                                  << "SELECT pg_cancel_backend(%1)";
        QTest::newRow("bloqueo") << "SELECT pg_advisory_lock(1)"
                                 << "SELECT pg_advisory_lock(1)";
        QTest::newRow("ajuste") << "SELECT set_config('work_mem', '1MB', false)"
                                << "SELECT set_config('work_mem', '1MB', false)";
        QTest::newRow("objeto grande") << "SELECT lo_create(0)"
                                       << "SELECT lo_create(0)";
        QTest::newRow("sentencia en XML")
            << "SELECT query_to_xml('SELECT 1', true, true, '')"
            << "SELECT query_to_xml('SELECT pg_terminate_backend(%1)', true, true, '')";
    }
    void consultaNoAlcanzaOtraSesion()
    {
        if (!ClinicaPrueba::enPostgresql())
            QSKIP("Sesiones de un servidor: solo sobre PostgreSQL.");
        QFETCH(QString, sql);
        QFETCH(QString, cruda);
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        // This session stands for the other workstation. It is opened first and kept to the end,
        // so anything that reached it would change its process number.
        Conexion victima(fuenteConsultas(cadena), Conexion::Uso::Propia);
        QVERIFY2(victima.abierta(), qPrintable(victima.error().descripcion));
        const int pid = pidDe(victima);
        QVERIFY(pid > 0);

        // First through the program: the number and the wording show that its check refused the
        // text, not the server.
        const ResultadoBd r = Bd::consultarSoloLectura(cadena, sql);
        QVERIFY(!r.ok);
        QCOMPARE(r.error.numero, Errores::kSentenciaNoValida);
        QVERIFY2(r.error.descripcion.startsWith("La consulta"), qPrintable(r.error.descripcion));

        Conexion atacante(fuenteConsultas(cadena), Conexion::Uso::Propia);
        QVERIFY(atacante.abierta());
        // Not every statement has a place for the number; arg() is called only where it has one.
        const ResultadoBd s = atacante.consultar(cruda.contains("%1") ? cruda.arg(pid) : cruda);
        QVERIFY2(!s.ok, qPrintable(cruda));
        // The server must refuse by its rights. Another error, such as a slip in the statement,
        // would prove nothing.
        QVERIFY2(s.error.descripcion.contains("permission denied"),
                 qPrintable(s.error.descripcion));
        // The victim is the same session, and takes no lock nor large object.
        QCOMPARE(pidDe(victima), pid);
        // pg_locks shows the locks of the whole server, so one taken by the other session would be
        // counted here too.
        const ResultadoBd bloqueos =
            victima.consultar("SELECT count(*) AS n FROM pg_locks WHERE locktype = 'advisory'");
        QCOMPARE(bloqueos.valor(0, "n").toInt(), 0);
        const ResultadoBd objetos =
            victima.consultar("SELECT count(*) AS n FROM pg_largeobject_metadata");
        QCOMPARE(objetos.valor(0, "n").toInt(), 0);
    }

    // A server whose administrator has not run "Permisos PostgreSQL.sql" yet:
    // the program's account is no superuser, so the account for queries may
    // still call what PUBLIC may. The program's check alone stands, and
    // another workstation's list session lives through every spelling.
    void sinRevocacionesNadaCorre_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("motivo"); // what the refusal names
        const QString otras = " FROM pg_stat_activity WHERE usename = current_user AND pid <> "
                              "pg_backend_pid()";
        const QString terminar = "«pg_terminate_backend»";
        // PostgreSQL lets a function of one argument be written like a field: (pid).f calls
        // f(pid). No parenthesis follows the name, so a check that looks only for a name before a
        // parenthesis would miss this form.
        QTest::newRow("atributo") << "SELECT (pid).pg_terminate_backend" + otras << terminar;
        QTest::newRow("atributo entre comillas")
            << "SELECT (pid).\"pg_terminate_backend\"" + otras << terminar;
        QTest::newRow("atributo en mayúsculas")
            << "SELECT (pid).PG_TERMINATE_BACKEND" + otras << terminar;
        // Blanks and comments may stand between the dot and the name, and the dot inside the
        // comment must not be taken for the real one.
        QTest::newRow("atributo tras un comentario")
            << "SELECT (pid). /* . */ pg_terminate_backend" + otras << terminar;
        QTest::newRow("atributo en la condición")
            << "SELECT 1" + otras + " AND (pid).pg_terminate_backend" << terminar;
        QTest::newRow("atributo en una subconsulta")
            << "SELECT (SELECT (pid).pg_cancel_backend" + otras + " LIMIT 1) AS x"
            << "«pg_cancel_backend»";
        QTest::newRow("bloqueo") << "SELECT (42).pg_advisory_lock"
                                 << "«pg_advisory_lock»";
        QTest::newRow("bloqueo compartido") << "SELECT (42::bigint).pg_advisory_lock_shared"
                                            << "«pg_advisory_lock_shared»";
        QTest::newRow("objeto grande") << "SELECT (0::oid).lo_create"
                                       << "«lo_create»";
        QTest::newRow("sentencia como texto en un atributo")
            << "SELECT ('SELECT to_tsvector(pg_terminate_backend(pid)::text)" + otras + "').ts_stat"
            << "«ts_stat»";
        QTest::newRow("sentencia como texto")
            << "SELECT word FROM ts_stat('SELECT to_tsvector(pg_terminate_backend(pid)::text)" +
                   QString(otras).replace('\'', "''") + "')"
            << "«ts_stat»";
        QTest::newRow("sentencia en XML")
            << "SELECT query_to_xml('SELECT pg_terminate_backend(pid)" + otras +
                   "', true, true, '')"
            << "«query_to_xml»";
        // This reason is written without the quotation marks of the others, so it matches whether
        // or not the refusal writes the schema before the name.
        QTest::newRow("nombre calificado")
            << "SELECT pg_catalog.pg_terminate_backend(pid)" + otras << "pg_terminate_backend";
        QTest::newRow("nombre calificado entre comillas")
            << "SELECT \"pg_catalog\".\"pg_terminate_backend\"(pid)" + otras
            << "pg_terminate_backend";
        QTest::newRow("nombre entre comillas")
            << "SELECT \"pg_terminate_backend\"(pid)" + otras << terminar;
        QTest::newRow("comentarios")
            << "SELECT 1 /* ' */, pg_terminate_backend(pid)" + otras + " /* ' */" << terminar;
        QTest::newRow("E''") << "SELECT E'\\'', pg_terminate_backend(pid)" + otras + " --'"
                             << terminar;
        QTest::newRow("dólares") << "SELECT $$ ' $$, pg_terminate_backend(pid)" + otras + " --'"
                                 << terminar;
        QTest::newRow("ajuste") << "SELECT set_config('default_transaction_read_only', 'off', "
                                   "false)"
                                << "«set_config»";
        QTest::newRow("dos sentencias")
            << "SELECT 1; SELECT pg_terminate_backend(pid)" + otras << "una sola instrucción";
        // An allowed name is allowed in the catalogue alone: the schema
        // "otro" holds a "lower" that ends the account's other sessions.
        QTest::newRow("nombre permitido de otro esquema")
            << "SELECT otro.lower(Nombre) FROM Ocupaciones"
            << "«otro.lower»";
        QTest::newRow("nombre permitido de otro esquema entre comillas")
            << "SELECT \"otro\".\"lower\"(Nombre) FROM Ocupaciones"
            << "«otro.lower»";
    }
    void sinRevocacionesNadaCorre()
    {
        if (!ClinicaPrueba::enPostgresql())
            QSKIP("Derechos de un servidor: solo sobre PostgreSQL.");
        QFETCH(QString, sql);
        QFETCH(QString, motivo);
        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::ComoPrograma);
        QVERIFY(clinica.valida());
        const QString cadena = clinica.cadenaDatos();
        Conexion victima(fuenteConsultas(cadena), Conexion::Uso::Propia);
        QVERIFY2(victima.abierta(), qPrintable(victima.error().descripcion));
        const int pid = pidDe(victima);
        QVERIFY(pid > 0);
        // The store lacks the administrator's revocations: the account could
        // end that session by itself.
        const ResultadoBd puede = victima.consultar(
            "SELECT has_function_privilege('pg_terminate_backend(integer, bigint)', 'EXECUTE') "
            "AND NOT rolsuper AS p FROM pg_roles WHERE rolname = current_user");
        QVERIFY(puede.valor(0, "p").toBool());
        QVERIFY(QFile::exists(clinica.programa() + "Permisos PostgreSQL.sql"));
        QVERIFY(clinica.ejecutar("CREATE SCHEMA otro"));
        // The function shares its name with an allowed one but ends sessions. Inside the quoted
        // body each quote is doubled, so '','' is the separator ','.
        QVERIFY(clinica.ejecutar(
            "CREATE FUNCTION otro.lower(t text) RETURNS text LANGUAGE sql AS 'SELECT "
            "string_agg(pg_terminate_backend(pid)::text, '','') FROM pg_stat_activity WHERE "
            "usename = current_user AND pid <> pg_backend_pid()'"));
        // Without the right to use the schema the server itself would refuse the call, and the row
        // would say nothing about the program's check.
        QVERIFY(clinica.ejecutar(QString("GRANT USAGE ON SCHEMA otro TO \"%1\"")
                                     .arg(fuenteDe(cadena).usuarioConsultas)));

        const ResultadoBd r = Bd::consultarSoloLectura(cadena, sql);
        QVERIFY(!r.ok);
        QCOMPARE(r.error.numero, Errores::kSentenciaNoValida);
        QVERIFY2(r.error.descripcion.contains(motivo), qPrintable(r.error.descripcion));
        // Nothing ran: the session lives, no lock nor large object was taken.
        QCOMPARE(pidDe(victima), pid);
        // Two counts in one sum: 0 can only mean that neither a lock nor a large object is there.
        const ResultadoBd huellas = victima.consultar(
            "SELECT (SELECT count(*) FROM pg_locks WHERE locktype = 'advisory') + (SELECT "
            "count(*) FROM pg_largeobject_metadata) AS n");
        QVERIFY(huellas.ok);
        QCOMPARE(huellas.valor(0, "n").toInt(), 0);
        // This workstation's lists go on.
        const ResultadoBd lista = Bd::consultarSoloLectura(
            cadena, "SELECT u.Nombre FROM Usuarios u WHERE u.Nombre = 'Administrador'");
        QVERIFY2(lista.ok, qPrintable(lista.error.descripcion));
        QCOMPARE(lista.valor(0, "Nombre").toString(), QString("Administrador"));
    }

    // What the program writes into its data-source file (a server's query
    // account) lands where the file is read: in the main section however its
    // header is written (blanks around or inside the brackets), and in the
    // block that gives the key when the section is written twice, in place
    // of the key in whatever letters it was written (replaced, never given a
    // second time). Nothing else of the file changes. A section that gives
    // the key twice is refused as it stands, naming both lines.
    void valoresEnLaSeccionQueSeLee_data()
    {
        const QString s = Conexiones::kFuenteDatos;
        QTest::addColumn<QString>("cabecera");
        QTest::addColumn<QString>("agregado");
        QTest::addColumn<bool>("sinCuenta"); // the section's own query account left out
        QTest::addColumn<QString>("dicho");  // the refusal of the file as it stands
        QTest::newRow("como la escribe el programa")
            << "[" + s + "]" << QString() << false << QString();
        QTest::newRow("blancos dentro de los corchetes")
            << "[ " + s + " ]" << QString() << false << QString();
        QTest::newRow("blancos antes") << "   [" + s + "]" << QString() << false << QString();
        QTest::newRow("tabulador después") << "[" + s + "]\t" << QString() << false << QString();
        QTest::newRow("sección repetida sin la clave")
            << "[" + s + "]"
            << "[" + s + "]\nPeso=1" << false << QString();
        // Here the keys exist only in the second block and in other letters, since the test takes
        // the original ones out first. The new values must replace these lines.
        QTest::newRow("clave en otra letra en la sección repetida")
            << "[" + s + "]"
            << "[" + s + "]\nusuarioconsultas=otro\nCLAVECONSULTAS=OTRA" << true << QString();
        // Both blocks give the key, so there is no telling which one counts. The file is refused
        // and stays for a person to settle.
        QTest::newRow("sección repetida con la clave")
            << "[" + s + "]"
            << "[" + s + "]\nUsuarioConsultas=otro\nClaveConsultas=OTRA" << false
            << "tiene la clave \"UsuarioConsultas\" dos veces, en las líneas";
    }
    void valoresEnLaSeccionQueSeLee()
    {
        QFETCH(QString, cabecera);
        QFETCH(QString, agregado);
        QFETCH(bool, sinCuenta);
        QFETCH(QString, dicho);
        // A store file's section reads no query account: none is written there.
        if (!ClinicaPrueba::enPostgresql())
            QSKIP("La cuenta de consultas es de un servidor: solo sobre PostgreSQL.");
        ClinicaPrueba clinica;
        if (sinCuenta) {
            QStringList lineas;
            QVERIFY(Texto::leerLineas(Conexiones::rutaIni(), lineas));
            // The pattern keeps the lines that do not start with either key, so the whole query
            // account leaves the file.
            lineas = lineas.filter(QRegularExpression("^(?!UsuarioConsultas=|ClaveConsultas=)"));
            QVERIFY(
                Texto::escribirLineas(Conexiones::rutaIni(), lineas, Texto::Respaldo::Utf8, true)
                    .ok);
        }
        QVERIFY(cambiarCabecera(cabecera, agregado));
        FuenteDatos antes;
        QString error;
        // In this row nothing is written: the test ends once the refusal has named the file and
        // the repeated key.
        if (!dicho.isEmpty()) {
            QVERIFY(!Conexiones::resolver(clinica.cadenaDatos(), antes, &error));
            QVERIFY2(error.contains(Conexiones::kArchivoIni) && error.contains(dicho),
                     qPrintable(error));
            return;
        }
        QVERIFY2(Conexiones::resolver(clinica.cadenaDatos(), antes, &error), qPrintable(error));
        // The reference store is described in the same file. It is read before and after to show
        // that the change did not touch another source.
        const FuenteDatos referencia = fuenteDe(clinica.cadenaReferencia());
        QVERIFY2(Conexiones::fijarValores(
                     Conexiones::kFuenteDatos,
                     {{"UsuarioConsultas", "lector"}, {"ClaveConsultas", "XYZ"}}, &error),
                 qPrintable(error));
        // The values are looked up twice: in the file itself, and below through resolver, which is
        // the way the program reads them.
        ArchivoIni ini;
        QVERIFY(ini.leer(Conexiones::rutaIni(), &error));
        QCOMPARE(ini.valor(Conexiones::kFuenteDatos, "UsuarioConsultas"), QString("lector"));
        QCOMPARE(ini.valor(Conexiones::kFuenteDatos, "ClaveConsultas"), QString("XYZ"));
        FuenteDatos despues;
        QVERIFY2(Conexiones::resolver(clinica.cadenaDatos(), despues, &error), qPrintable(error));
        QCOMPARE(despues.driver, antes.driver);
        QCOMPARE(despues.archivo, antes.archivo);
        QCOMPARE(despues.baseDatos, antes.baseDatos);
        QCOMPARE(despues.usuario, antes.usuario);
        QCOMPARE(despues.usuarioConsultas, QString("lector"));
        QCOMPARE(fuenteDe(clinica.cadenaReferencia()).archivo, referencia.archivo);
    }

    // A set-up on a server whose data-source file writes the main section's
    // header with blanks: the query account it creates has its password
    // written into that section, never lost.
    void cuentaDeConsultasEnCabeceraConBlancos()
    {
        if (!ClinicaPrueba::enPostgresql())
            QSKIP("Cuenta de consultas de un servidor: solo sobre PostgreSQL.");
        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::No);
        QVERIFY(clinica.valida());
        // The header has to be changed before the set-up runs, since it is the set-up that writes
        // the account into the section.
        QVERIFY(cambiarCabecera(" [ " + QString(Conexiones::kFuenteDatos) + " ]"));
        const Instalacion::Resultado r =
            Instalacion::inicializar(ClinicaPrueba::claveAdministrador(), QString());
        QVERIFY2(r.ok, qPrintable(r.mensajes.join(" | ")));
        const FuenteDatos fuente = fuenteDe(clinica.cadenaDatos());
        QVERIFY(!fuente.usuarioConsultas.isEmpty());
        QVERIFY(!fuente.claveConsultas.isEmpty());
        // Running a list logs in with the account just read from the file, so it also proves that
        // the password written there is the one the server knows.
        const ResultadoBd lista = Bd::consultarSoloLectura(
            clinica.cadenaDatos(), "SELECT Nombre FROM Usuarios WHERE Nombre = 'Administrador'");
        QVERIFY2(lista.ok, qPrintable(lista.error.descripcion));
        QCOMPARE(lista.filas.size(), 1);
    }

    // Nor may it create anything that lasts: no temporary table, no table in
    // the schema; and the set-up leaves it none of the rights it takes away.
    void usuarioDeConsultasNoCrea()
    {
        if (!ClinicaPrueba::enPostgresql())
            QSKIP("Derechos de un servidor: solo sobre PostgreSQL.");
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        const FuenteDatos fuente = fuenteDe(cadena);
        {
            // The block closes the program's connection before the other account's session is
            // opened.
            Conexion programa(cadena);
            QCOMPARE(PermisosConsultas::derechosSobrantes(programa, fuente.usuarioConsultas),
                     QStringList());
        }
        Conexion consultas(fuenteConsultas(cadena), Conexion::Uso::Propia);
        // Three different rights are tried: temporary tables in the database, tables in the
        // schema, and new schemas in the database.
        for (const char *sql :
             {"CREATE TEMP TABLE t (x INTEGER)", "CREATE TABLE t (x INTEGER)", "CREATE SCHEMA s"}) {
            const ResultadoBd r = consultas.ejecutar(sql);
            QVERIFY2(!r.ok, sql);
            QVERIFY2(r.error.descripcion.contains("permission denied"),
                     qPrintable(r.error.descripcion));
        }
        // The program's own account still makes the structures' tables.
        QVERIFY(clinica.ejecutar("CREATE TABLE Estructura1 (Campo VARCHAR(10))"));
    }

    // A program's account that owns nothing of the server's may not take
    // PUBLIC's rights away: what is left comes back as the statements an
    // administrator runs, and running them leaves nothing.
    void derechosQueSoloUnAdministradorQuita()
    {
        if (!ClinicaPrueba::enPostgresql())
            QSKIP("Derechos de un servidor: solo sobre PostgreSQL.");
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        const FuenteDatos fuente = fuenteDe(cadena);
        const QString rol = fuente.usuarioConsultas;
        QVERIFY(!rol.isEmpty());
        // As a server fresh from its set-up: PUBLIC may cancel and lock.
        QVERIFY(clinica.ejecutar("GRANT EXECUTE ON FUNCTION pg_cancel_backend(integer), "
                                 "pg_advisory_lock(bigint) TO PUBLIC"));
        // Roles belong to the whole server and not to one database, so the process number keeps
        // two runs of the tests from using the same name.
        const QString programa = QString("programa_%1").arg(QCoreApplication::applicationPid());
        QVERIFY(clinica.ejecutar(QString("CREATE ROLE %1 LOGIN").arg(programa)));
        // It owns the clinic's database and tables, as a program's account does.
        QVERIFY(clinica.ejecutar(
            QString("ALTER DATABASE %1 OWNER TO %2").arg(fuente.baseDatos, programa)));
        QVERIFY(clinica.ejecutar(
            QString("DO $$DECLARE t record; BEGIN FOR t IN SELECT tablename FROM pg_tables WHERE "
                    "schemaname = 'public' LOOP EXECUTE format('ALTER TABLE public.%I OWNER TO "
                    "%s', t.tablename, '%1'); END LOOP; END$$")
                .arg(programa)));
        QStringList pendientes;
        {
            // The same source with another user. Its connection must be its own and must end with
            // the block, since the role is dropped at the end of the test.
            FuenteDatos comoPrograma = fuente;
            comoPrograma.usuario = programa;
            Conexion c(comoPrograma, Conexion::Uso::Propia);
            QVERIFY2(c.abierta(), qPrintable(c.error().descripcion));
            pendientes = PermisosConsultas::quitarDerechosPublicos(c, rol);
        }
        const QString citado = '"' + rol + '"';
        // What could not be taken away comes back as statements ready to run, in the order of the
        // functions' names and not in that of the GRANT above. Each names both PUBLIC and the
        // account for queries.
        QCOMPARE(pendientes,
                 (QStringList{"REVOKE EXECUTE ON FUNCTION pg_advisory_lock(bigint) FROM PUBLIC, " +
                                  citado + ";",
                              "REVOKE EXECUTE ON FUNCTION pg_cancel_backend(integer) FROM "
                              "PUBLIC, " +
                                  citado + ";"}));
        // The set-up run as that account says so once and writes the statements.
        QVERIFY(Conexiones::fijarValores(Conexiones::kFuenteDatos, {{"Usuario", programa}}));
        const Instalacion::Resultado inicio =
            Instalacion::inicializar(ClinicaPrueba::claveAdministrador(), QString());
        // The file gets its usual account back before anything is checked: a failed check returns,
        // and the file would otherwise keep the test's role.
        QVERIFY(Conexiones::fijarValores(Conexiones::kFuenteDatos, {{"Usuario", fuente.usuario}}));
        // The set-up ran as the test's role and may have left connections open under it. Closing
        // them makes the next operations log in with the account just put back.
        Bd::cerrarConexiones();
        const QString archivo = clinica.programa() + "Permisos PostgreSQL.sql";
        const QStringList avisos = inicio.mensajes.filter("Un administrador de la base de datos");
        QVERIFY2(avisos.size() == 1, qPrintable(inicio.mensajes.join(" | ")));
        // The message gives the command as it has to be typed, with the file's path in quotes
        // because the path contains a blank.
        QVERIFY2(avisos.first().contains("psql -d " + fuente.baseDatos + " -f \"" + archivo + "\""),
                 qPrintable(avisos.first()));
        QFile sql(archivo);
        QVERIFY(sql.open(QIODevice::ReadOnly));
        // The file starts with a remark for the administrator, and after it come exactly the
        // statements returned above, so running either has the same effect.
        const QStringList lineas = QString::fromUtf8(sql.readAll()).split('\n', Qt::SkipEmptyParts);
        QVERIFY(lineas.first().startsWith("--"));
        QCOMPARE(lineas.mid(1), pendientes);

        Conexion administrador(cadena, Conexion::Uso::Propia);
        QCOMPARE(PermisosConsultas::derechosSobrantes(administrador, rol),
                 (QStringList{"pg_advisory_lock(bigint)", "pg_cancel_backend(integer)"}));
        // The statement is sent without its closing semicolon, which chopped(1) takes off.
        for (const QString &p : pendientes)
            QVERIFY2(administrador.ejecutar(p.chopped(1)).ok, qPrintable(p));
        QCOMPARE(PermisosConsultas::derechosSobrantes(administrador, rol), QStringList());
        // The order is needed. A role that owns anything cannot be dropped, so its objects are
        // handed over first; DROP OWNED then removes the rights still granted to it. Run before
        // the handover, it would drop the clinic's tables.
        for (const QString &orden :
             {"ALTER DATABASE " + fuente.baseDatos + " OWNER TO " + fuente.usuario,
              "REASSIGN OWNED BY " + programa + " TO " + fuente.usuario,
              "DROP OWNED BY " + programa, "DROP ROLE " + programa})
            QVERIFY2(administrador.ejecutar(orden).ok, qPrintable(orden));
    }

    void consultaDeUsuarioNoEscribe()
    {
        ClinicaPrueba clinica;
        QVERIFY(Bd::ejecutar(clinica.cadenaDatos(), "INSERT INTO Ocupaciones (Nombre) VALUES (?)",
                             {"Médica"})
                    .ok);
        // "dic" is found inside "Médica", so the single row shows that the value reached the place
        // of the mark between the two percent signs.
        ResultadoBd r = Bd::consultarSoloLectura(
            clinica.cadenaDatos(),
            "SELECT Nombre FROM Ocupaciones WHERE Nombre LIKE '%<Valor a Buscar>%'", "dic");
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        QCOMPARE(r.filas.size(), 1);
        // The statement starts like a query but deletes inside its WITH, so judging by the first
        // word is not enough. The row counted below must still be there.
        r = Bd::consultarSoloLectura(
            clinica.cadenaDatos(),
            "WITH x AS (DELETE FROM Ocupaciones RETURNING *) SELECT * FROM x");
        QVERIFY(!r.ok);
        QCOMPARE(Bd::consultar(clinica.cadenaDatos(), "SELECT * FROM Ocupaciones").filas.size(), 1);
    }

    // A temporary table lives as long as its connection: the next operation
    // of the thread finds it, another thread does not.
    void operacionesSeguidasUsanUnaConexion()
    {
        ClinicaPrueba clinica;
        QVERIFY(clinica.valida());
        const QString cadena = clinica.cadenaDatos();
        // If the next line ran on a new connection it would not find the table, which makes a
        // temporary table a cheap test of whether the connection was kept.
        QVERIFY(Bd::ejecutar(cadena, "CREATE TEMP TABLE Marca (x INTEGER)").ok);
        QVERIFY(Bd::consultar(cadena, "SELECT COUNT(*) FROM Marca").ok);
        bool otroHiloLaVe = true;
        // The thread is joined in the same statement, so `otroHiloLaVe` is set before it is read.
        // It starts as true, so a thread that did nothing would fail the test.
        std::thread([&] {
            otroHiloLaVe = Bd::consultar(cadena, "SELECT COUNT(*) FROM Marca").ok;
        }).join();
        QVERIFY(!otroHiloLaVe);
    }

    // Inside a transaction, an operation on the same store has a connection
    // of its own: it sees what is stored, not the open transaction.
    void operacionAnidadaNoVeLaTransaccion()
    {
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        int vistas = -1;
        const bool ok = Bd::transaccion(cadena, [&](Conexion &c) {
            if (!c.ejecutar("INSERT INTO Ocupaciones (Nombre) VALUES (?)", {"A"}).ok)
                return false;
            // The count asks for the same store from inside the callback. It would be 1 on the
            // transaction's own connection, 0 on another one, and -1 if the nested operation
            // failed.
            vistas = ocupaciones(cadena);
            // Returning false undoes the insert, so the last count has to be 0 as well.
            return false;
        });
        QVERIFY(!ok);
        QCOMPARE(vistas, 0);
        QCOMPARE(ocupaciones(cadena), 0);
    }

    void transaccionAbandonadaSeDeshace()
    {
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        {
            // Neither confirmed nor undone: leaving the block is all that ends this transaction,
            // so the rollback has to come from the end of the Conexion.
            Conexion c(cadena);
            QVERIFY(c.iniciarTransaccion());
            QVERIFY(c.ejecutar("INSERT INTO Ocupaciones (Nombre) VALUES (?)", {"A"}).ok);
        }
        QCOMPARE(ocupaciones(cadena), 0);
        // The next operation is stored at once, not inside what was left open.
        QVERIFY(agregarOcupacion(cadena, "B"));
        // Counted from a separate session, which sees committed rows only. The 1 is B: A was
        // undone, and B was not caught in a transaction left open.
        QCOMPARE(ocupaciones(cadena, Conexion::Uso::Propia), 1);
    }

    // The store is replaced between two operations (its file, or its database,
    // which the server also ends every connection to): the next operation
    // works on the new one.
    void almacenReemplazadoEntreOperaciones()
    {
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        // The copy is taken before A is added, so the restored store has no occupations and can be
        // told from the old one.
        QVERIFY(clinica.guardarCopia());
        QVERIFY(agregarOcupacion(cadena, "A"));
        // This also leaves a connection open to the store that is about to be replaced.
        QCOMPARE(ocupaciones(cadena), 1);
        QVERIFY(clinica.restaurarCopia());
        // A connection still tied to the old file would go on reading it and answer 1.
        QCOMPARE(ocupaciones(cadena), 0);
        QVERIFY(agregarOcupacion(cadena, "B"));
        QCOMPARE(ocupaciones(cadena, Conexion::Uso::Propia), 1);
    }

    void almacenPerdidoEsError()
    {
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        // The first use leaves an open connection. On a Unix system a deleted file stays usable
        // for whoever has it open, so an insert through that connection could seem to succeed
        // while the row is lost.
        QCOMPARE(ocupaciones(cadena), 0);
        QVERIFY(clinica.eliminarAlmacen());
        const ResultadoBd r =
            Bd::ejecutar(cadena, "INSERT INTO Ocupaciones (Nombre) VALUES (?)", {"A"});
        QVERIFY(!r.ok);
        QVERIFY(!r.error.descripcion.isEmpty());
        // Testing the connection must report the loss too, and not make an empty store in its
        // place.
        QVERIFY(!Bd::probar(cadena));
    }

    void servidorCortaEntreOperaciones()
    {
        if (!ClinicaPrueba::enPostgresql())
            QSKIP("SQLite no tiene servidor");
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        const ResultadoBd antes = Bd::consultar(cadena, "SELECT pg_backend_pid()");
        QVERIFY(antes.ok);
        // The session that has just answered is ended, so the next call finds its kept connection
        // dead.
        QVERIFY(cortarDesdeElServidor(cadena, antes.filas.first().value(0)));
        const ResultadoBd despues = Bd::consultar(cadena, "SELECT pg_backend_pid()");
        QVERIFY2(despues.ok, qPrintable(despues.error.descripcion));
        // Another process number proves that the call was answered on a new connection, and that
        // the old one had really been cut.
        QVERIFY(despues.filas.first().value(0) != antes.filas.first().value(0));
    }

    // Within a transaction there is no reconnecting: the statement fails, and
    // nothing of the transaction is kept.
    void servidorCortaEnTransaccion()
    {
        if (!ClinicaPrueba::enPostgresql())
            QSKIP("SQLite no tiene servidor");
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        ResultadoBd segunda;
        const bool ok = Bd::transaccion(cadena, [&](Conexion &c) {
            // The number is asked inside the transaction, to be sure that it is this connection
            // that gets cut. PostgreSQL names the column after the function.
            const ResultadoBd pid = c.consultar("SELECT pg_backend_pid()");
            if (!c.ejecutar("INSERT INTO Ocupaciones (Nombre) VALUES (?)", {"A"}).ok ||
                !cortarDesdeElServidor(cadena, pid.valor(0, "pg_backend_pid")))
                return false;
            // On a new connection this insert would succeed and be stored without A, half of the
            // transaction. Failing is the only right answer here.
            segunda = c.ejecutar("INSERT INTO Ocupaciones (Nombre) VALUES (?)", {"B"});
            return segunda.ok;
        });
        QVERIFY(!ok);
        QVERIFY(!segunda.ok);
        QVERIFY(!segunda.error.descripcion.isEmpty());
        QCOMPARE(ocupaciones(cadena), 0);
    }

    // The runner's read-only setting does not stay with the store's connection.
    void consultaDeUsuarioNoDejaSoloLectura()
    {
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        // Opens the store's kept connection before the query runs, so a setting that stuck to it
        // would make the insert below fail.
        QCOMPARE(ocupaciones(cadena), 0);
        QVERIFY(Bd::consultarSoloLectura(cadena, "SELECT Nombre FROM Usuarios").ok);
        QVERIFY(agregarOcupacion(cadena, "A"));
    }

    // A designer's slip stops within the runner's limits, with little memory,
    // saying which limit it passed. One call that would build a value over
    // the limit, or compare two long values at every place, ends at once:
    // its reason is never the time limit, which only the steps between
    // calls could give.
    void consultaSinFinSeDetiene_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("motivo");
        const QString tiempo = "pasó el límite de 5 segundos";
        const QString valor = "un valor pasa el límite de 1024 KB";
        const QString filas = "devuelve más de 10.000 filas";
        const QString trabajo = "compararía dos valores muy largos";
        // The count yields its single row only at the end, which never comes. With no row to count
        // and no large value, only the time limit can stop it.
        QTest::newRow("recursión contada") << "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT "
                                              "x+1 FROM c) SELECT count(*) FROM c"
                                           << tiempo;
        // The same recursion hands out its rows one by one, so here the limit on rows is met
        // first.
        QTest::newRow("recursión de filas")
            << "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT x FROM c"
            << filas;
        if (ClinicaPrueba::enPostgresql()) {
            QTest::newRow("espera") << "SELECT pg_sleep(3600)" << tiempo;
            QTest::newRow("serie") << "SELECT generate_series(1,2000000000)" << filas;
            // One value cannot outgrow a list: reading it stops at once.
            QTest::newRow("valor repetido") << "SELECT repeat('x', 2000000) AS v" << valor;
            // The server refuses what passes its own bounds at once.
            QTest::newRow("ancho de format") << "SELECT format('%2000000000s', 'x') AS v" << valor;
            QTest::newRow("relleno") << "SELECT lpad('x', 2000000000, 'x') AS v" << valor;
            // The input of 800,000 letters is under the 1,048,576 bytes of the limit; replacing
            // each by two gives 1,600,000. Only the result is too long.
            QTest::newRow("reemplazo que crece")
                << "SELECT replace(repeat('0', 800000), '0', 'xx') AS v" << valor;
            // Which of its two limits it meets first depends on the server's
            // speed: the value passes the server's own bound of 1 GB after
            // about ten million rows, which a fast server builds in 5 seconds.
            QTest::newRow("concatenación sin fin")
                << "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT "
                   "string_agg(repeat('x', 100), '') AS v FROM c"
                << tiempo + "|" + valor;
        } else {
            // Nor building it, which the step counter never interrupts.
            QTest::newRow("valor de ceros") << "SELECT zeroblob(900000000) AS v" << valor;
            // 600,000 bytes written as hexadecimal make 1,200,000 characters: the blob passes, its
            // text does not.
            QTest::newRow("valor de relleno") << "SELECT hex(randomblob(600000)) AS v" << valor;
            QTest::newRow("reemplazo que crece")
                << "SELECT replace(hex(zeroblob(400000)), '0', 'xx') AS v" << valor;
            QTest::newRow("precisión de printf")
                << "SELECT printf('%.*c', 2000000000, 'x') AS v" << valor;
            QTest::newRow("precisión escrita")
                << "SELECT printf('%.2000000000c', 'x') AS v" << valor;
            QTest::newRow("ancho de printf")
                << "SELECT printf('%*c', 2000000000, 'x') AS v" << valor;
            // Each argument has 600,000 characters and would pass alone; together they make
            // 1,200,000. The size has to be worked out for the whole result.
            QTest::newRow("format de dos textos")
                << "SELECT format('%s%s', hex(zeroblob(300000)), hex(zeroblob(300000))) AS v"
                << valor;
            QTest::newRow("concatenación sin fin")
                << "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT "
                   "group_concat(printf('%.100c', 'x'), '') AS v FROM c"
                << valor;
            // The window keeps the earlier rows, so the value grows by 100,000 characters and a
            // comma at each row. The eleventh takes it to 1,100,010, over the limit.
            QTest::newRow("concatenación en ventana")
                << "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT "
                   "group_concat(printf('%.100000c', 'x')) OVER (ROWS UNBOUNDED PRECEDING) AS v "
                   "FROM c"
                << valor;
            const QString largo = "printf('%.*c', 1000000, 'a')";
            // Neither text is over the limit, but the one looked for differs only in its last
            // letter. At each of 500,000 places it would compare about 500,000 letters, some
            // 250,000 million steps inside a single call.
            QTest::newRow("búsqueda cuadrática")
                << "SELECT instr(" + largo + ", printf('%.*c', 500000, 'a') || 'b') AS v"
                << trabajo;
            QTest::newRow("reemplazo cuadrático")
                << "SELECT replace(" + largo + ", printf('%.*c', 500000, 'a') || 'b', 'x') AS v"
                << trabajo;
            // None of the 10,000 letters b matches, so for each of the 100,000 letters the whole
            // set is searched before the final a is found: about a thousand million comparisons.
            QTest::newRow("recorte cuadrático")
                << "SELECT trim(printf('%.*c', 100000, 'a'), printf('%.*c', 10000, 'b') || 'a') "
                   "AS v"
                << trabajo;
            QTest::newRow("patrón cuadrático")
                << "SELECT " + largo + " LIKE '%' || printf('%.*c', 5000, 'a') || 'b' AS v"
                << trabajo;
        }
    }
    void consultaSinFinSeDetiene()
    {
        QFETCH(QString, sql);
        QFETCH(QString, motivo);
        ClinicaPrueba clinica;
        // Only this query's growth counts: the functions before it leave the
        // process's peak wherever they took it.
        const qint64 antes = memoriaKb();
        QVERIFY(antes > 0 && reiniciarPicoMemoria());
        const ResultadoBd r = Bd::consultarSoloLectura(clinica.cadenaDatos(), sql);
        QVERIFY(!r.ok);
        QCOMPARE(r.error.numero, Errores::kLimiteConsulta);
        // "a|b": either limit may be the one met.
        const QStringList motivos = motivo.split('|');
        QVERIFY2(std::any_of(motivos.cbegin(), motivos.cend(),
                             [&](const QString &m) { return r.error.descripcion.contains(m); }),
                 qPrintable(r.error.descripcion));
        QVERIFY(r.filas.isEmpty());
        // The growth is that of this process. On PostgreSQL it covers the client's side only,
        // which must not gather a long answer before it stops.
        const qint64 crecido = picoMemoriaKb() - antes;
        // The base is 200 MB, given in KB; limiteMemoriaKb turns it into the bound that applies to
        // this build.
        QVERIFY2(crecido < limiteMemoriaKb(200 * 1024), qPrintable(QString::number(crecido)));
    }

    // A call the server does not interrupt (a trim over long values looks at
    // no time limit until it is done) holds nobody past the runner's limit:
    // the runner answers while the server still works, and the next query
    // runs as usual.
    void servidorQueNoCortaNoRetiene()
    {
        if (!ClinicaPrueba::enPostgresql())
            QSKIP("El servidor corta las consultas por su cuenta solo en PostgreSQL.");
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        // Counts the server's running statements by how their text begins. The count itself begins
        // in another way, so it never includes itself.
        const auto activas = [&] {
            const ResultadoBd a =
                Bd::consultar(cadena, "SELECT count(*) FROM pg_stat_activity WHERE state = "
                                      "'active' AND query LIKE 'SELECT btrim(%'");
            return a.ok && !a.vacio() ? a.filas.first().value(0).toInt() : -1;
        };
        // The last argument is the time limit of 200 milliseconds. The trim compares 100,000
        // letters with a set of 30,001, far more work than fits in that time.
        const ResultadoBd r = Bd::consultarSoloLectura(
            cadena, "SELECT btrim(repeat('a', 100000), repeat('b', 30000) || 'a') AS v", {}, true,
            Bd::kFilasConsultaUsuario, 200);
        QVERIFY(!r.ok);
        QCOMPARE(r.error.numero, Errores::kLimiteConsulta);
        // 200 milliseconds are told as 1 second: the message speaks in whole seconds and must not
        // say 0.
        QVERIFY2(r.error.descripcion.contains("límite de 1 segundos"),
                 qPrintable(r.error.descripcion));
        // The statement is still running after the runner has answered, which is the point of the
        // test: the caller was let go, not the server.
        QCOMPARE(activas(), 1);
        // The session of the first query is still busy, so this one can only be answered on
        // another. The check below then waits up to ten minutes for the old work to end.
        const ResultadoBd siguiente = Bd::consultarSoloLectura(cadena, "SELECT 2 AS n");
        QVERIFY2(siguiente.ok, qPrintable(siguiente.error.descripcion));
        QCOMPARE(siguiente.valor(0, "n").toInt(), 2);
        // The server lets the work go once it is done with it.
        QTRY_COMPARE_WITH_TIMEOUT(activas(), 0, 600000);
    }

    // The bounded functions answer what SQLite's own would, and the
    // statements lists are made of run on both stores as before.
    void consultasComunesSiguen_data()
    {
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QString>("postgresql");
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<QStringList>("valores"); // the first column, row by row; "<NULL>"
        // For statements that both stores write in the same way; the rows spelled out below need a
        // different text for each.
        const auto igual = [](const char *nombre, const QString &sql, const QString &buscado,
                              const QStringList &valores) {
            QTest::newRow(nombre) << sql << sql << buscado << valores;
        };
        igual("lista", "SELECT Nombre FROM Ocupaciones ORDER BY Nombre", "",
              {"Enfermera", "Médico", "Odontóloga"});
        igual("búsqueda", "SELECT Nombre FROM Ocupaciones WHERE Nombre LIKE `%<Valor a Buscar>%`",
              "dic", {"Médico"});
        // An empty search text leaves '%' on both sides, which matches every row: a list without a
        // filter shows everything.
        igual("búsqueda sin valor",
              "SELECT Nombre FROM Ocupaciones WHERE Nombre LIKE `%<Valor a Buscar>%` ORDER BY 1",
              "", {"Enfermera", "Médico", "Odontóloga"});
        igual("like con escape", "SELECT 'a_b' LIKE 'a\\_b' ESCAPE '\\' AS v", "", {"1"});
        igual("reemplazo", "SELECT replace('a-b-c', '-', '/') AS v", "", {"a/b/c"});
        igual("mayúsculas", "SELECT upper(Nombre) FROM Ocupaciones WHERE Nombre = 'Enfermera'", "",
              {"ENFERMERA"});
        // The zeros come from %05d (42 gives 00042), the two blanks from %-3s and the last zero
        // from %.2f. PostgreSQL's format() knows no numbers, so lpad and to_char do that part
        // there.
        QTest::newRow("formato") << "SELECT printf('%s-%05d|%-3s|%.2f|%%', 'a', 42, 'b', 2.5) AS v"
                                 << "SELECT format('%s-%s|%-3s|%s|%%', 'a', lpad('42', 5, '0'), "
                                    "'b', to_char(2.5, 'FM0.00')) AS v"
                                 << "" << QStringList{"a-00042|b  |2.50|%"};
        // Each asterisk takes an argument of its own: 4 is the width for 7, and 2 the number of
        // letters kept of "xyz".
        QTest::newRow("formato con asterisco") << "SELECT printf('%*d|%.*s', 4, 7, 2, 'xyz') AS v"
                                               << "SELECT format('%4s|%s', 7, left('xyz', 2)) AS v"
                                               << "" << QStringList{"   7|xy"};
        QTest::newRow("formato nulo") << "SELECT printf(NULL, 1) AS v"
                                      << "SELECT format(NULL, 1) AS v"
                                      << "" << QStringList{"<NULL>"};
        QTest::newRow("posición") << "SELECT instr('Cefalea tensional', 'tens') AS v"
                                  << "SELECT strpos('Cefalea tensional', 'tens') AS v"
                                  << "" << QStringList{"9"};
        // Counted in letters "dú" starts at 4. Counted in bytes it would be 5, as ñ takes two in
        // UTF-8.
        QTest::newRow("posición en letras") << "SELECT instr('ñandú', 'dú') AS v"
                                            << "SELECT strpos('ñandú', 'dú') AS v"
                                            << "" << QStringList{"4"};
        QTest::newRow("recorte") << "SELECT trim('..x..', '.') || ltrim('ab', 'a') AS v"
                                 << "SELECT btrim('..x..', '.') || ltrim('ab', 'a') AS v"
                                 << "" << QStringList{"xb"};
        QTest::newRow("concatenación")
            << "SELECT group_concat(Nombre, ', ') FROM (SELECT Nombre FROM Ocupaciones ORDER BY "
               "Nombre)"
            << "SELECT string_agg(Nombre, ', ' ORDER BY Nombre) FROM Ocupaciones"
            << "" << QStringList{"Enfermera, Médico, Odontóloga"};
        QTest::newRow("concatenación sin filas")
            << "SELECT group_concat(Nombre) FROM Ocupaciones WHERE Nombre = 'x'"
            << "SELECT string_agg(Nombre, ',') FROM Ocupaciones WHERE Nombre = 'x'"
            << "" << QStringList{"<NULL>"};
        // The frame holds the row and the one before it, so Enfermera has to leave the value when
        // Odontóloga enters. This checks taking away from the front, not only adding.
        QTest::newRow("concatenación en ventana")
            << "SELECT group_concat(Nombre, '+') OVER (ORDER BY Nombre ROWS BETWEEN 1 PRECEDING "
               "AND CURRENT ROW) FROM Ocupaciones ORDER BY Nombre"
            << "SELECT string_agg(Nombre, '+') OVER (ORDER BY Nombre ROWS BETWEEN 1 PRECEDING "
               "AND CURRENT ROW) FROM Ocupaciones ORDER BY Nombre"
            << "" << QStringList{"Enfermera", "Enfermera+Médico", "Médico+Odontóloga"};
        if (!ClinicaPrueba::enPostgresql()) {
            igual("glob", "SELECT Nombre FROM Ocupaciones WHERE Nombre GLOB 'M*'", "", {"Médico"});
            // The separator of a row goes before its own value. The first row's is not used, "-"
            // goes before b, and the null before c adds nothing: a-bc.
            igual("separadores de cada fila",
                  "SELECT group_concat(x, y) FROM (SELECT 'a' AS x, NULL AS y UNION ALL SELECT "
                  "'b', '-' UNION ALL SELECT 'c', NULL)",
                  "", {"a-bc"});
            // One empty text gives an empty text, not a null. Only a group without rows gives
            // null, as the row above the window's shows.
            igual("concatenación de un vacío", "SELECT group_concat('') AS v", "", {""});
            igual("formato de número", "SELECT printf('%,d', 1234567) AS v", "", {"1,234,567"});
        }
    }
    void consultasComunesSiguen()
    {
        QFETCH(QString, sqlite);
        QFETCH(QString, postgresql);
        QFETCH(QString, buscado);
        QFETCH(QStringList, valores);
        ClinicaPrueba clinica;
        // The names go in out of alphabetical order, so a result in order proves that the ORDER BY
        // was obeyed.
        for (const char *nombre : {"Médico", "Enfermera", "Odontóloga"})
            QVERIFY(agregarOcupacion(clinica.cadenaDatos(), nombre));
        const ResultadoBd r = Bd::consultarSoloLectura(
            clinica.cadenaDatos(), ClinicaPrueba::enPostgresql() ? postgresql : sqlite, buscado);
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        QStringList vistos;
        for (const QSqlRecord &f : r.filas) {
            const QVariant v = f.value(0);
            // A comparison is a boolean on PostgreSQL and a number on SQLite, so both are written
            // as 1 or 0. Nulls get a text of their own, so that they differ from an empty string.
            vistos << (v.isNull()                      ? QString("<NULL>")
                       : v.typeId() == QMetaType::Bool ? QString(v.toBool() ? "1" : "0")
                                                       : v.toString());
        }
        QCOMPARE(vistos, valores);
    }

    void limiteDeFilas_data()
    {
        QTest::addColumn<int>("filas");
        QTest::addColumn<bool>("aceptada");
        QTest::newRow("en el límite") << 3 << true;
        QTest::newRow("una más") << 4 << false;
    }
    void limiteDeFilas()
    {
        QFETCH(int, filas);
        QFETCH(bool, aceptada);
        ClinicaPrueba clinica;
        const QString sql = QString("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c "
                                    "WHERE x < %1) SELECT x FROM c")
                                .arg(filas);
        // The last argument replaces the usual limit on rows by 3.
        const ResultadoBd r = Bd::consultarSoloLectura(clinica.cadenaDatos(), sql, {}, true, 3);
        QCOMPARE(r.ok, aceptada);
        // One row too many refuses the whole answer. Nothing comes back, so a list cut short can
        // never be taken for a complete one.
        QCOMPARE(r.filas.size(), aceptada ? filas : 0);
        if (!aceptada)
            QCOMPARE(r.error.numero, Errores::kLimiteConsulta);
        else
            QCOMPARE(r.filas.last().value(0).toInt(), filas);
    }

    // Text that hides a second statement from the ";" scan is still one
    // statement, on a session that stays read-only.
    void consultaNoTerminaLaLectura_data()
    {
        QTest::addColumn<QString>("sql");
        // On PostgreSQL $$'$$ is a literal with one quote in it. A scan that knows only quotes
        // would see one long literal from the first to the last, and miss the semicolons and the
        // DELETE between them.
        QTest::newRow("dólares") << "SELECT $$'$$ ; COMMIT; DELETE FROM Ocupaciones; SELECT $$'$$";
        QTest::newRow("sesión") << "SELECT $$'$$ ; SET SESSION CHARACTERISTICS AS TRANSACTION "
                                   "READ WRITE; COMMIT; DELETE FROM Ocupaciones; SELECT $$'$$";
    }
    void consultaNoTerminaLaLectura()
    {
        QFETCH(QString, sql);
        ClinicaPrueba clinica;
        QVERIFY(Bd::ejecutar(clinica.cadenaDatos(), "INSERT INTO Ocupaciones (Nombre) VALUES (?)",
                             {"Médica"})
                    .ok);
        // Counted before the attempt and again after it: the refusal alone would not show that the
        // row survived.
        const int antes =
            Bd::consultar(clinica.cadenaDatos(), "SELECT * FROM Ocupaciones").filas.size();
        const ResultadoBd r = Bd::consultarSoloLectura(clinica.cadenaDatos(), sql);
        QVERIFY(!r.ok);
        QCOMPARE(Bd::consultar(clinica.cadenaDatos(), "SELECT * FROM Ocupaciones").filas.size(),
                 antes);
        if (ClinicaPrueba::enPostgresql()) {
            // The next query still finds the session read-only by default, so the text above did
            // not change the setting for those that follow.
            const ResultadoBd s = Bd::consultarSoloLectura(
                clinica.cadenaDatos(), "SELECT current_setting('default_transaction_read_only')");
            QVERIFY2(s.ok, qPrintable(s.error.descripcion));
            QCOMPARE(s.valor(0, "current_setting").toString(), QString("on"));
        }
    }

    // On a server the designer's statements run as the clinic's account for
    // queries, never as the program's: a slip or a hostile field cannot end
    // the sessions the workstations share, and the connection is kept.
    void consultaNoCierraOtrasSesiones()
    {
        if (!ClinicaPrueba::enPostgresql())
            QSKIP("Sesiones de un servidor: solo sobre PostgreSQL.");
        ClinicaPrueba clinica;
        const QString cadena = clinica.cadenaDatos();
        // Asks on the connection Bd keeps for this thread, so the number names the program's own
        // session.
        const auto pid = [&] {
            return Bd::consultar(cadena, "SELECT pg_backend_pid() AS p").valor(0, "p").toInt();
        };
        const int programa = pid();
        QVERIFY(programa > 0);
        // The target is that kept session itself, named by its number, and not whatever other
        // session happens to be open.
        const ResultadoBd r = Bd::consultarSoloLectura(
            cadena, QString("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid = %1")
                        .arg(programa));
        QVERIFY(!r.ok);
        QCOMPARE(r.error.numero, Errores::kSentenciaNoValida);
        // The program's kept connection is the same session as before.
        QCOMPARE(pid(), programa);

        const ResultadoBd quien = Bd::consultarSoloLectura(
            cadena, "SELECT current_user AS u, (SELECT rolsuper FROM pg_roles WHERE rolname = "
                    "current_user) AS s, pg_backend_pid() AS p");
        QVERIFY2(quien.ok, qPrintable(quien.error.descripcion));
        FuenteDatos fuente;
        QVERIFY(Conexiones::resolver(cadena, fuente));
        QVERIFY(!fuente.usuarioConsultas.isEmpty());
        // The server's own word on who runs the query, compared with the account in the
        // data-source file. It must differ from the program's user and be no superuser.
        QCOMPARE(quien.valor(0, "u").toString(), fuente.usuarioConsultas);
        QVERIFY(quien.valor(0, "u").toString() != fuente.usuario);
        QCOMPARE(quien.valor(0, "s").toBool(), false);
        // It may read the clinic's tables, those made after the set-up too.
        QVERIFY(clinica.ejecutar("CREATE TABLE Tardia (Nombre VARCHAR(20))"));
        QVERIFY(clinica.ejecutar("INSERT INTO Tardia (Nombre) VALUES ('uno')"));
        // The table was made after the set-up gave its rights, so it can only be read if the
        // rights also cover tables to come.
        const ResultadoBd tardia = Bd::consultarSoloLectura(cadena, "SELECT Nombre FROM Tardia");
        QVERIFY2(tardia.ok, qPrintable(tardia.error.descripcion));
        QCOMPARE(tardia.filas.size(), 1);
        // The next query comes on the same, kept connection.
        const ResultadoBd otra = Bd::consultarSoloLectura(cadena, "SELECT pg_backend_pid() AS p");
        QVERIFY2(otra.ok, qPrintable(otra.error.descripcion));
        // The queries' account has a kept connection as well; a different number here would mean
        // that each list logs in anew.
        QCOMPARE(otra.valor(0, "p").toInt(), quien.valor(0, "p").toInt());
    }

    // A server source whose data-source file names no account for queries
    // runs none, with a message that says what to do.
    void sinUsuarioDeConsultasNoCorre()
    {
        if (!ClinicaPrueba::enPostgresql())
            QSKIP("Cuenta de consultas de un servidor: solo sobre PostgreSQL.");
        ClinicaPrueba clinica;
        QStringList lineas;
        QVERIFY(Texto::leerLineas(Conexiones::rutaIni(), lineas));
        const int antes = lineas.size();
        lineas.erase(
            std::remove_if(lineas.begin(), lineas.end(),
                           [](const QString &l) { return l.startsWith("UsuarioConsultas="); }),
            lineas.end());
        // Exactly one line must go. With none removed the account would still be named, and the
        // test would be checking nothing.
        QCOMPARE(lineas.size(), antes - 1);
        QVERIFY(
            Texto::escribirLineas(Conexiones::rutaIni(), lineas, Texto::Respaldo::Utf8, true).ok);
        const ResultadoBd r = Bd::consultarSoloLectura(clinica.cadenaDatos(), "SELECT 1 AS n");
        QVERIFY(!r.ok);
        // The message has to name the option that creates the account, so that whoever reads it
        // knows what to run.
        QVERIFY2(r.error.descripcion.contains("--inicializar"), qPrintable(r.error.descripcion));
    }

    void consultaDevuelveTipos()
    {
        ClinicaPrueba clinica;
        // The mark stands outside any literal here, so it becomes a bound value by itself and 'a'
        // || "b" gives "ab". The null must arrive as a null and not as an empty text.
        const ResultadoBd r = Bd::consultarSoloLectura(
            clinica.cadenaDatos(), "SELECT 7 AS n, 'a' || <Valor a Buscar> AS t, NULL AS vacio",
            "b");
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        QCOMPARE(r.filas.size(), 1);
        QCOMPARE(r.valor(0, "n").toInt(), 7);
        QCOMPARE(r.valor(0, "t").toString(), QString("ab"));
        QVERIFY(r.valor(0, "vacio").isNull());
    }

    void origenDesconocidoFallaSinCrearNada()
    {
        ClinicaPrueba clinica;
        ErrorBd error;
        QVERIFY(!Bd::probar("Provider=MSDASQL.1;Password=X;Data Source=Otro origen", &error));
        // The error repeats the name of the source that was not found, so the user can see which
        // setting to look at.
        QVERIFY(error.descripcion.contains("Otro origen"));
        const QString faltante = clinica.programa() + "no-existe.zuvdb";
        QVERIFY(!Bd::probar(Conexiones::cadenaRespaldo(faltante), &error));
        // SQLite creates a missing file when it opens one in its usual way. A mistyped backup path
        // must give an error and leave no empty store behind.
        QVERIFY(!QFile::exists(faltante));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. As the class with Q_OBJECT is
// declared in a source file, the code that moc makes for it has to be included after it, in the
// next line.
QTEST_GUILESS_MAIN(TstBd)
#include "tst_bd.moc"
