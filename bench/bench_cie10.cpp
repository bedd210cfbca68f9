// ICD-10 lookup over the CIE10 table imported from the repository's
// data/referencias/cie10.csv (or the folder in CLINARA_REFERENCIAS) by the
// program's own import.
// Run: bench_cie10 --benchmark_repetitions=20 --benchmark_report_aggregates_only=true
#include "EjecutarBench.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "documents/BusquedaCIE10.h"
#include "fixtures/ClinicaPrueba.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{

std::unique_ptr<ClinicaPrueba> g_clinica;

// A search that fails ends the benchmark with an error and no row counter, so a quick failure
// can't pass for a quick search.
void buscar(benchmark::State &estado, const char *texto)
{
    int filas = 0;
    for (auto _ : estado) {
        const data::ResultadoBd r =
            documents::BusquedaCIE10::buscar(data::sesion().ZUVGLvConexionReferencia, texto);
        if (!r.ok) {
            estado.SkipWithError("la búsqueda falló");
            return;
        }
        filas = r.filas.size();
        benchmark::DoNotOptimize(filas);
    }
    estado.counters["filas"] = filas;
}

// An empty CLINARA_REFERENCIAS counts as unset. The fallback is a macro that must expand to a
// string literal, as QStringLiteral takes nothing else.
QString carpetaDatos()
{
    const QString entorno = qEnvironmentVariable("CLINARA_REFERENCIAS");
    if (!entorno.isEmpty())
        return entorno;
    return QStringLiteral(CLINARA_REFERENCIAS_REPOSITORIO);
}

} // namespace

// One search by a word of the description and one by a code, the two ways into the table.
BENCHMARK_CAPTURE(buscar, descripcion_dolor, "dolor")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, codigo_J45, "J45")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString carpeta = carpetaDatos();
    // Without the file there is nothing to measure, which is not a failure: the result is 0, given
    // before a clinic is made.
    if (!QFileInfo::exists(carpeta + "/cie10.csv")) {
        std::fprintf(stderr, "bench_cie10: no hay %s/cie10.csv; nada que medir.\n",
                     qPrintable(carpeta));
        return 0;
    }
    g_clinica = std::make_unique<ClinicaPrueba>(carpeta);
    if (!g_clinica->valida())
        return 1;
    // buscar takes its connection from the session, so this has to come before the benchmarks run.
    data::sesion().ZUVGLvConexionReferencia = g_clinica->cadenaReferencia();
    // Confirms that the table can be read, and prints its size so that times can be judged against
    // it.
    const data::ResultadoBd cuenta =
        data::Bd::consultar(g_clinica->cadenaReferencia(), "SELECT COUNT(*) FROM CIE10");
    if (!cuenta.ok || cuenta.vacio())
        return 1;
    std::fprintf(stderr, "CIE10: %d filas\n", cuenta.filas.first().value(0).toInt());
    const int r = ejecutarBenchmarks(argc, argv);
    g_clinica.reset();
    return r;
}
