// The sign-in's sweep of repeated recovery copies
// (data::Recuperacion::quitarCopiasRepetidas) over n copies of one entry:
// n/2 bases, each with its pending and its automatic copy, all with the
// entry's header, newer base by base. With "distintas" every copy holds
// values of its own and none goes; with "iguales" every copy holds the same
// values and the sweep removes what a take-up would have left. n from 250
// to 3,000: the time per copy should stay the same, a few seconds at most
// for 3,000. BM_CopiasRepetidasCrecimiento fails a sweep whose time grows
// faster than the copies.
//   bench_copias_repetidas
//   bench_copias_repetidas --benchmark_filter='/(250|500|1000)/'
#include "data/ArchivosRecuperacion.h"

#include "EjecutarBench.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>
#include <memory>

namespace
{

std::unique_ptr<QTemporaryDir> g_raiz;

const QString kS = QString(QChar(0xB6));

bool escribirCopia(const QString &ruta, const QString &valor, const QDateTime &cuando)
{
    QByteArray bytes = "\xEF\xBB\xBF";
    for (const QString &l : {QString("EVOLUCION"), QString("Evolución médica"), QString("1234"),
                             QString("Paciente Ejemplo"), QString("usuario1"),
                             "[DOC]" + kS + "EVOLUCION", "motivo" + kS + valor + kS, QString()})
        bytes += l.toUtf8() + "\r\n";
    QFile f(ruta);
    // Written out before its time is set: a write at the close would set it
    // to now.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush() &&
           f.setFileTime(cuando, QFileDevice::FileModificationTime);
}

// The folder of `copias` copies, written anew.
QString folder(int copias, bool iguales)
{
    const QString carpeta =
        g_raiz->path() + QString("/c%1%2/").arg(copias).arg(iguales ? "i" : "d");
    QDir(carpeta).removeRecursively();
    if (!QDir().mkpath(carpeta))
        return QString();
    const QDateTime ahora = QDateTime::currentDateTime();
    for (int b = 0; b < copias / 2; ++b) {
        const QString base = QString("20240315-1234-EVOLUCION-%1").arg(b, 8, 16, QChar('0'));
        const QString valor = iguales ? QString("dolor") : QString("dolor %1").arg(b);
        if (!escribirCopia(carpeta + base + data::Recuperacion::kPendiente, valor,
                           ahora.addSecs(-4 * copias + 2 * b)) ||
            !escribirCopia(carpeta + base + data::Recuperacion::kAutomatico, valor,
                           ahora.addSecs(-4 * copias + 2 * b + 1)))
            return QString();
    }
    return carpeta;
}

void BM_QuitarCopiasRepetidas(benchmark::State &estado)
{
    const int copias = int(estado.range(0));
    const bool iguales = estado.range(1) != 0;
    int quitadas = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        const QString carpeta = folder(copias, iguales);
        estado.ResumeTiming();
        if (carpeta.isEmpty()) {
            estado.SkipWithError("no se pudo escribir la carpeta");
            return;
        }
        quitadas = data::Recuperacion::quitarCopiasRepetidas(carpeta, "usuario1");
    }
    // The same values everywhere: each base's automatic copy is the newer
    // copy of an older base's, which goes, and the first stays.
    const int esperadas = iguales ? copias / 2 - 1 : 0;
    if (quitadas != esperadas)
        estado.SkipWithError("no se quitaron las copias repetidas, o se quitaron otras");
    estado.counters["copias"] = copias;
    estado.counters["quitadas"] = quitadas;
}
BENCHMARK(BM_QuitarCopiasRepetidas)
    ->ArgNames({"copias", "iguales"})
    ->Args({250, 0})
    ->Args({500, 0})
    ->Args({1000, 0})
    ->Args({3000, 0})
    ->Args({250, 1})
    ->Args({500, 1})
    ->Args({1000, 1})
    ->Args({3000, 1})
    ->Iterations(veces(2))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The sweep's own growth: its time over 3,000 copies against its time over
// 300 (the least of a few rounds each, so that a busy moment counts less).
// Ten times the copies may take some ten times as long; a sweep that
// compares every copy with every other takes a hundred times, and fails.
void BM_CopiasRepetidasCrecimiento(benchmark::State &estado)
{
    constexpr int kPocas = 300;
    constexpr int kMuchas = 3000;
    // Well under 10 x 10: what the sweep does for each copy may grow a
    // little with the folder (its listing is sorted), never with the copies.
    constexpr double kMaximo = 30.0;
    const bool iguales = estado.range(0) != 0;
    const auto medir = [iguales](int copias, double *segundos) {
        *segundos = std::numeric_limits<double>::max();
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            const QString carpeta = folder(copias, iguales);
            if (carpeta.isEmpty())
                return false;
            QElapsedTimer reloj;
            reloj.start();
            data::Recuperacion::quitarCopiasRepetidas(carpeta, "usuario1");
            *segundos = std::min(*segundos, reloj.nsecsElapsed() / 1e9);
        }
        return true;
    };
    double razon = 0;
    for (auto _ : estado) {
        double pocas = 0;
        double muchas = 0;
        if (!medir(kPocas, &pocas) || !medir(kMuchas, &muchas)) {
            estado.SkipWithError("no se pudo escribir la carpeta");
            return;
        }
        razon = muchas / std::max(pocas, 1e-6);
        estado.counters["segundos_300"] = pocas;
        estado.counters["segundos_3000"] = muchas;
    }
    estado.counters["razon"] = razon;
    if (razon > kMaximo)
        estado.SkipWithError("el barrido crece más que las copias: diez veces las copias tardan "
                             "más de treinta veces");
}
BENCHMARK(BM_CopiasRepetidasCrecimiento)
    ->ArgNames({"iguales"})
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return ejecutarBenchmarksConVentanas(
        argc, argv, [] { return (g_raiz = std::make_unique<QTemporaryDir>())->isValid(); },
        [] { g_raiz.reset(); });
}
