// Patient search on a store of generated patients: 100,000, or as many as
// CLINARA_BENCH_PACIENTES says. CLINARA_BENCH_COPIA names a file that keeps
// the generated store between runs (made when missing, reused when there).
// CLINARA_BENCH_PG names a PostgreSQL test server (the file that
// scripts/postgresql-pruebas.sh writes): the store is then made there.
// Run: bench_busqueda_pacientes --benchmark_repetitions=20 --benchmark_report_aggregates_only=true
#include "EjecutarBench.h"
#include "data/Actualizaciones.h"
#include "data/Bd.h"
#include "data/Conexiones.h"
#include "data/Esquema.h"
#include "data/IndicePacientes.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "mainwindow/BusquedaPacientes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{

// Read by llenar alone: a store reused from CLINARA_BENCH_COPIA keeps the number of patients it
// was made with.
int g_pacientes = 100000;

std::unique_ptr<ClinicaPrueba> g_clinica;

// Writes the generated patients and one known patient in a single transaction; the first insert
// that fails ends it with false.
bool llenar(ClinicaPrueba &clinica)
{
    const QStringList nombres = {"María",  "José",    "Ana",     "Luis",   "Carmen",    "Jorge",
                                 "Lucía",  "Andrés",  "Sofía",   "Julián", "Valentina", "Sebastián",
                                 "Camila", "Nicolás", "Daniela", "Mateo",  "Isabella",  "Santiago",
                                 "Paula",  "Tomás",   "Ángela",  "Óscar",  "Inés",      "Raúl"};
    const QStringList apellidos = {
        "Gómez",  "Rodríguez", "Martínez", "López",  "García", "Pérez",    "Sánchez", "Ramírez",
        "Torres", "Díaz",      "Vargas",   "Castro", "Ortiz",  "Rubio",    "Muñoz",   "Jiménez",
        "Rojas",  "Morales",   "Herrera",  "Medina", "Suárez", "Cárdenas", "Peña",    "Ibáñez"};
    // The fixed seed gives the same sequence of draws in each run, so times and row counts can be
    // compared between runs.
    QRandomGenerator azar(1255);
    return data::Bd::transaccion(clinica.cadenaDatos(), [&](data::Conexion &c) {
        for (int i = 0; i < g_pacientes; ++i) {
            // The four-string arg() fills %1 to %4 in one pass, and the second call puts i in %5.
            // That trailing number is what the searches for "4711" look for in a name.
            const QString nombre = QString("%1 %2 %3 %4 %5")
                                       .arg(nombres.at(azar.bounded(nombres.size())),
                                            nombres.at(azar.bounded(nombres.size())),
                                            apellidos.at(azar.bounded(apellidos.size())),
                                            apellidos.at(azar.bounded(apellidos.size())))
                                       .arg(i);
            if (!c.ejecutar("INSERT INTO Pacientes (NoHistoria, Nombre, NoIdentificacion) "
                            "VALUES (?, ?, ?)",
                            {QString("H%1").arg(i), nombre, QString::number(10000000 + i * 7)})
                     .ok)
                return false;
        }
        // Núñez is not among the surnames above, so "nunez" has this patient to find whatever was
        // drawn, and finds it only if accents are ignored. The identification is the one that the
        // search for "52123" asks for.
        return c
            .ejecutar("INSERT INTO Pacientes (NoHistoria, Nombre, NoIdentificacion) "
                      "VALUES ('HX', 'María José Núñez', '52123')")
            .ok;
    });
}

// Times the program's own search call, which takes no connection: main must have filled the
// session first. The counter shows the rows of the last round, so that a time can be read next to
// the size of its result.
void buscar(benchmark::State &estado, const char *texto)
{
    int filas = 0;
    for (auto _ : estado) {
        const mainwindow::ResultadoBusqueda r =
            mainwindow::BusquedaPacientes::proAPP_proPacienteBUSCAR(texto);
        filas = r.filas.size();
        benchmark::DoNotOptimize(filas);
    }
    estado.counters["filas"] = filas;
}

// The same search scanning the table, without the index.
void recorrer(benchmark::State &estado, const char *texto)
{
    // The connection is opened inside the timed loop, so its cost is part of the figure. valores
    // starts empty in each round because sentencia is given it along with the text, and the query
    // then binds what it holds.
    int filas = 0;
    for (auto _ : estado) {
        data::Conexion c(data::sesion().ZUVGLvConexionDatos);
        QVariantList valores;
        const QString sql = mainwindow::BusquedaPacientes::sentencia(c, texto, false, valores);
        filas = c.consultar(sql, valores).filas.size();
        benchmark::DoNotOptimize(filas);
    }
    estado.counters["filas"] = filas;
}

} // namespace

// The second argument becomes part of the reported name, as in buscar/una_palabra. The recorrer
// cases further down reuse names and texts from here, so the two ways can be compared pair by
// pair.
BENCHMARK_CAPTURE(buscar, una_palabra, "nunez")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, dos_palabras, "maria jose")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, tres_palabras, "ibanez cardenas 4711")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, numero, "52123")->Unit(benchmark::kMillisecond);
// From here on come texts of one or two characters, which leave an index little to narrow the
// search with. "jo" begins common names such as José and Jorge, while "xq" occurs in none of the
// generated names.
BENCHMARK_CAPTURE(buscar, dos_letras, "jo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, una_letra, "z")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, dos_letras_rara, "xq")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, numero_corto, "52")->Unit(benchmark::kMillisecond);
// Nothing but accent marks and spaces: the text is not empty, yet has no letter or digit to look
// for.
BENCHMARK_CAPTURE(buscar, solo_acentos, "´´ ~~")->Unit(benchmark::kMillisecond);
// These are the first sixteen names of the list in llenar. A generated patient gets two first
// names, so this measures the cost of many words and not of many results.
BENCHMARK_CAPTURE(buscar, dieciseis_palabras,
                  "maria jose ana luis carmen jorge lucia andres sofia julian valentina "
                  "sebastian camila nicolas daniela mateo")
    ->Unit(benchmark::kMillisecond);
// A frequent word with a rare one. About 8 in 100 generated patients have Gómez as one of their
// two surnames (1 - (23/24)²), but of 100,000 only 20 have 4711 within their number.
BENCHMARK_CAPTURE(buscar, palabra_comun_y_rara, "gomez 4711")->Unit(benchmark::kMillisecond);
// Quotes, OR and the star have a meaning in SQLite's full-text query syntax; here they arrive as
// text that a user typed.
BENCHMARK_CAPTURE(buscar, comillas, "\"ana OR luis\"*")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(recorrer, una_palabra, "nunez")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(recorrer, dos_palabras, "maria jose")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(recorrer, numero, "52123")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Gives 0 when the variable is unset or is not a number, and the default then stays.
    const int pedidos = qEnvironmentVariableIntValue("CLINARA_BENCH_PACIENTES");
    if (pedidos > 0)
        g_pacientes = pedidos;
    // Set before the clinic is constructed, since the kind of store has to be settled by then.
    if (qEnvironmentVariableIsSet("CLINARA_BENCH_PG")) {
        qputenv("CLINARA_PRUEBA_ALMACEN", "postgresql");
        qputenv("CLINARA_PRUEBA_PG", qgetenv("CLINARA_BENCH_PG"));
    }
    g_clinica = std::make_unique<ClinicaPrueba>();
    if (!g_clinica->valida())
        return 1;
    const QString copia = qEnvironmentVariable("CLINARA_BENCH_COPIA");
    const QString archivo = g_clinica->programa() + data::Conexiones::kArchivoDatos;
    // The copy is a database file that takes the place of the clinic's own, so it can't serve a
    // store on a PostgreSQL server.
    const bool reusar = !copia.isEmpty() && !ClinicaPrueba::enPostgresql() && QFile::exists(copia);
    // Progress goes to stderr and stays out of the benchmark report on stdout.
    const data::Avance avance = [](const QString &texto) {
        std::fprintf(stderr, "%s\n", qPrintable(texto));
    };
    // QFile::copy does not overwrite, so the file the new clinic came with has to be removed
    // first.
    if (reusar) {
        // A copy made by an earlier version is brought up to date by the
        // upgrade steps, as --inicializar would.
        if (!QFile::remove(archivo) || !QFile::copy(copia, archivo))
            return 1;
        QElapsedTimer reloj;
        reloj.start();
        data::Conexion c(g_clinica->cadenaDatos());
        const data::Esquema::ResultadoActualizacion r = data::Esquema::actualizar(
            c, data::Esquema::pasosPrincipales(avance), data::Esquema::kVersion);
        if (!r.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(r.error));
            return 1;
        }
        if (r.versionInicial != r.versionFinal)
            std::fprintf(stderr, "actualización %d a %d: %lld ms\n", r.versionInicial,
                         r.versionFinal, reloj.elapsed());
    } else {
        // Filled as a store of an earlier version, without the search index,
        // which the upgrade step then builds over all the patients at once.
        QElapsedTimer reloj;
        reloj.start();
        // The triggers go before the tables they serve; left in place, they would act on each
        // patient inserted below. On PostgreSQL the condition skips every one of these statements.
        for (const char *sql :
             {"DROP TRIGGER Pacientes_busqueda_ai", "DROP TRIGGER Pacientes_busqueda_ad",
              "DROP TRIGGER Pacientes_busqueda_au", "DROP TABLE PacientesBusqueda",
              "DROP TABLE PacientesPiezas", "DROP TABLE PacientesPlegados"})
            if (!ClinicaPrueba::enPostgresql() && !g_clinica->ejecutar(sql))
                return 1;
        if (!llenar(*g_clinica))
            return 1;
        std::fprintf(stderr, "pacientes: %lld ms para %d\n", reloj.elapsed(), g_pacientes);
        reloj.restart();
        QString error;
        // The index is built in one transaction, apart from the filling, so the time printed below
        // is that of this step alone.
        if (!data::Bd::transaccion(g_clinica->cadenaDatos(), [&](data::Conexion &c) {
                return data::IndicePacientes::crear(c, &error, avance);
            })) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::fprintf(stderr, "paso de actualización (índice): %lld ms\n", reloj.elapsed());
        // Saved after the index is built, so a later run starts with it ready. SQLite refuses
        // VACUUM inside a transaction, hence the plain ejecutar, and refuses a target that already
        // has content; this branch is reached on SQLite only when the copy does not exist.
        if (!copia.isEmpty() && !ClinicaPrueba::enPostgresql() &&
            !data::Bd::ejecutar(g_clinica->cadenaDatos(), "VACUUM INTO ?", {copia}).ok)
            return 1;
    }
    // dbstat belongs to SQLite and is absent from builds without that option; the query then fails
    // and the size is just not printed. The leading % for PacientesPlegados also takes in its
    // automatic indexes, whose names start with sqlite_autoindex_.
    if (!ClinicaPrueba::enPostgresql()) {
        // What the search index takes on disk: its tables and their indexes.
        const data::ResultadoBd tamano = data::Bd::consultar(
            g_clinica->cadenaDatos(),
            "SELECT SUM(pgsize) AS b FROM dbstat WHERE name LIKE 'PacientesBusqueda%' OR name "
            "LIKE 'PacientesPiezas%' OR name LIKE '%PacientesPlegados%'");
        if (tamano.ok)
            std::fprintf(stderr, "índice de búsqueda: %.0f MB\n",
                         tamano.valor(0, "b").toDouble() / 1048576.0);
    }
    // The benchmarks get their store through this session, so it has to be filled before they run.
    data::Sesion &s = data::sesion();
    s.ZUVGLvUsuarioNombre = "Administrador";
    s.ZUVGLvConexionDatos = g_clinica->cadenaDatos();
    s.ZUVGLvPermisoPacientesCrear = true;
    {
        // The store's index: made with the store and kept by its triggers.
        data::Conexion c(s.ZUVGLvConexionDatos);
        if (!mainwindow::BusquedaPacientes::prepararIndice(c))
            return 1;
    }
    const int r = ejecutarBenchmarks(argc, argv);
    // Released here, while the application object still exists, and not at the destruction of
    // globals after main().
    g_clinica.reset();
    return r;
}
