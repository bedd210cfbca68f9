#pragma once

#include <QApplication>
#include <QtGlobal>

#include <benchmark/benchmark.h>

// Runs the registered benchmarks inside a widgets application, offscreen
// unless QT_QPA_PLATFORM says otherwise.
inline int ejecutarBenchmarksConVentanas(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
