#pragma once

#include <QApplication>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <vector>

// A brief run (CLINARA_BENCH_BREVE set, as .ci/run runs every benchmark once
// to see that it still works): a benchmark's own rounds and repetitions are
// one each. Read when the benchmarks register, before main().
inline bool ejecucionBreve()
{
    return qEnvironmentVariableIsSet("CLINARA_BENCH_BREVE");
}

inline benchmark::IterationCount veces(benchmark::IterationCount n)
{
    return ejecucionBreve() ? 1 : n;
}

inline int repeticiones(int n)
{
    return ejecucionBreve() ? 1 : n;
}

// The display reporter the command line asks for, counting the runs that
// ended with their own check failed (SkipWithError), which report no time.
class ReporteConFallos : public benchmark::BenchmarkReporter
{
public:
    explicit ReporteConFallos(benchmark::BenchmarkReporter *pantalla) : m_pantalla(pantalla) {}

    bool ReportContext(const Context &contexto) override
    {
        return m_pantalla->ReportContext(contexto);
    }
    void ReportRuns(const std::vector<Run> &corridas) override
    {
        for (const Run &r : corridas)
            if (r.error_occurred)
                ++m_fallos;
        m_pantalla->ReportRuns(corridas);
    }
    void Finalize() override { m_pantalla->Finalize(); }

    int fallos() const { return m_fallos; }

private:
    benchmark::BenchmarkReporter *m_pantalla;
    int m_fallos = 0;
};

// Runs the benchmarks the command line selects. The result is 0 only when
// every one of them passed its own check, so that a benchmark that no longer
// measures what it is for fails whoever runs it.
inline int ejecutarBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ReporteConFallos reporte(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporte);
    benchmark::Shutdown();
    if (reporte.fallos() > 0) {
        std::fprintf(stderr, "%s: %d benchmark(s) failed their own check\n", argv[0],
                     reporte.fallos());
        return 1;
    }
    return 0;
}

// Runs the registered benchmarks inside a widgets application, offscreen
// unless QT_QPA_PLATFORM says otherwise. `preparar` builds what they share
// once the application exists (false stops the run); `terminar` releases it
// while the application still does.
inline int ejecutarBenchmarksConVentanas(int argc, char **argv,
                                         const std::function<bool()> &preparar = {},
                                         const std::function<void()> &terminar = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (preparar && !preparar())
        return 1;
    const int r = ejecutarBenchmarks(argc, argv);
    if (terminar)
        terminar();
    return r;
}
