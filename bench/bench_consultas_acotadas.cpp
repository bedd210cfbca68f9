// A designer's list query on SQLite: an ordinary list of 10,000 rows that
// formats, searches and joins each value (through the bounded functions), and
// single calls that would run far past the time limit, which end at once.
// Run: bench_consultas_acotadas --benchmark_repetitions=3
//      --benchmark_report_aggregates_only=true
#include "EjecutarBench.h"
#include "data/Bd.h"
#include "fixtures/ClinicaPrueba.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// Each benchmark hands its SQL and the outcome it expects to correr, which runs the query
// read-only, times it and checks the result. All of them read the SQLite store in g_clinica, so
// main's setup has to create it before the first one runs.
std::unique_ptr<ClinicaPrueba> g_clinica;

// With debeFallar true, a query that returns ok fails the run; with false, an error does.
void correr(benchmark::State &estado, const QString &sql, bool debeFallar)
{
    for (auto _ : estado) {
        const data::ResultadoBd r = data::Bd::consultarSoloLectura(g_clinica->cadenaDatos(), sql);
        if (r.ok == debeFallar)
            estado.SkipWithError(qPrintable(r.ok ? QString("no se detuvo") : r.error.descripcion));
    }
}

// The WHERE drops no row, since x either lacks a 7 or contains one: it only adds calls. Row 42
// gives '00042 Item 42'.
void listaComun(benchmark::State &estado)
{
    correr(estado,
           "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x < 10000) "
           "SELECT printf('%05d %s', x, replace(trim('  Ítem ' || x || '  '), 'Í', 'I')) AS v "
           "FROM c WHERE instr(x, '7') = 0 OR x LIKE '%7%'",
           false);
}

// One result row of 59,999 characters: 10,000 numbers of five digits and 9,999 separators.
void concatenacionComun(benchmark::State &estado)
{
    correr(estado,
           "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x < 10000) "
           "SELECT group_concat(printf('%05d', x), ';') AS v FROM c",
           false);
}

void precisionEnorme(benchmark::State &estado)
{
    correr(estado, "SELECT printf('%.*c', 2000000000, 'x') AS v", true);
}

// Each of the 1,000,000 'a' is checked against 100,000 'b' before the set's final 'a' matches,
// some 10^11 comparisons inside a single trim call.
void recorteCuadratico(benchmark::State &estado)
{
    correr(estado,
           "SELECT trim(printf('%.*c', 1000000, 'a'), printf('%.*c', 100000, 'b') || 'a') AS v",
           true);
}

// The recursion has no bound and the aggregate yields no row until its input ends, so the query
// must be stopped from within.
void concatenacionSinFin(benchmark::State &estado)
{
    correr(estado,
           "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT "
           "group_concat(printf('%.100c', 'x'), '') AS v FROM c",
           true);
}

} // namespace

BENCHMARK(listaComun)->Unit(benchmark::kMillisecond);
BENCHMARK(concatenacionComun)->Unit(benchmark::kMillisecond);
BENCHMARK(precisionEnorme)->Unit(benchmark::kMillisecond);
BENCHMARK(recorteCuadratico)->Unit(benchmark::kMillisecond);
BENCHMARK(concatenacionSinFin)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return ejecutarBenchmarksConVentanas(
        argc, argv,
        [] {
            g_clinica = std::make_unique<ClinicaPrueba>();
            return g_clinica->valida() && !ClinicaPrueba::enPostgresql();
        },
        [] { g_clinica.reset(); });
}
