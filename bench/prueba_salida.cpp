// Not a benchmark: the program the test "bench_salida" runs to see that a
// benchmark program ends non-zero, naming it, when one of its benchmarks
// fails its own check, and ends well when none does (EjecutarBench.h).
// It runs them inside a widgets application, as most benchmark programs do,
// so that the result goes through both ways a program runs them.
#include "EjecutarBench.h"

namespace
{

void BM_Cumple(benchmark::State &estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(estado.iterations());
}
BENCHMARK(BM_Cumple)->Iterations(1);

void BM_NoCumple(benchmark::State &estado)
{
    for (auto _ : estado)
        estado.SkipWithError("su propia comprobación falló");
}
BENCHMARK(BM_NoCumple)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return ejecutarBenchmarksConVentanas(argc, argv);
}
