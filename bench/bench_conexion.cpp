// 1,000 single-row reads on the main store through data::Conexion: on the
// thread's kept connection, and on a connection opened for every read (how
// every operation worked before connections were kept). The figure that
// matters is PostgreSQL's, on the test cluster's local socket:
//   scripts/postgresql-pruebas.sh iniciar /tmp/bench-pg
//   CLINARA_PRUEBA_ALMACEN=postgresql CLINARA_PRUEBA_PG=/tmp/bench-pg/servidor
//   build/bench/bench_conexion scripts/postgresql-pruebas.sh detener /tmp/bench-pg
// Without those variables it reads an SQLite store.
#include "EjecutarBench.h"
#include "data/Bd.h"
#include "fixtures/ClinicaPrueba.h"

#include <QElapsedTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

constexpr int kLecturas = 1000;

std::unique_ptr<ClinicaPrueba> g_clinica;

void leer(benchmark::State &estado, data::Conexion::Uso uso)
{
    const QString cadena = g_clinica->cadenaDatos();
    std::vector<qint64> tiempos;
    tiempos.reserve(kLecturas);
    QElapsedTimer reloj;
    for (auto _ : estado) {
        reloj.start();
        data::Conexion c(cadena, uso);
        const data::ResultadoBd r =
            c.consultar("SELECT Nombre FROM Usuarios WHERE Nombre = ?", {"Administrador"});
        tiempos.push_back(reloj.nsecsElapsed());
        if (!r.ok || r.filas.size() != 1) {
            estado.SkipWithError(qPrintable(r.error.descripcion));
            return;
        }
    }
    std::nth_element(tiempos.begin(), tiempos.begin() + tiempos.size() / 2, tiempos.end());
    estado.counters["mediana_ms"] = double(tiempos[tiempos.size() / 2]) / 1e6;
}

} // namespace

BENCHMARK_CAPTURE(leer, conexion_guardada, data::Conexion::Uso::Compartida)
    ->Iterations(veces(kLecturas))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(leer, conexion_por_lectura, data::Conexion::Uso::Propia)
    ->Iterations(veces(kLecturas))
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return ejecutarBenchmarksConVentanas(
        argc, argv,
        [] {
            g_clinica = std::make_unique<ClinicaPrueba>();
            benchmark::AddCustomContext("almacen",
                                        ClinicaPrueba::enPostgresql() ? "PostgreSQL" : "SQLite");
            return g_clinica->valida();
        },
        [] { g_clinica.reset(); });
}
