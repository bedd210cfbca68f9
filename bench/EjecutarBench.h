#pragma once

#include <QApplication>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <functional>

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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (terminar)
        terminar();
    return 0;
}
