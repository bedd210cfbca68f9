// The prescriptions window on 2,000 texts (half the user's own, half
// shared): opening it (sheet layout, load and list) and one keystroke in the
// search box (filter and relist).
// Run: QT_QPA_PLATFORM=offscreen bench_prescripciones --benchmark_repetitions=20
//      --benchmark_report_aggregates_only=true
#include "EjecutarBench.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "prescriptions/APLwPrescripciones.h"
#include "ui/Rejilla.h"

#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// Shared by both benchmarks: the first call to preparar() fills it, and main() releases it once
// the run is over instead of leaving it to static destruction.
std::unique_ptr<ClinicaPrueba> g_clinica;

bool preparar()
{
    // Google Benchmark may call a benchmark function several times, to settle the iteration count
    // and for each repetition, so later calls reuse the clinic and its 2,000 rows.
    if (g_clinica)
        return g_clinica->valida();
    g_clinica = std::make_unique<ClinicaPrueba>();
    if (!g_clinica->valida())
        return false;
    data::Sesion &s = data::sesion();
    s.ZUVGLvConexionDatos = g_clinica->cadenaDatos();
    s.ZUVGLvUsuarioNombre = "Administrador";
    s.ZUVGLvSesionFecha = QDate(2026, 3, 5);
    return data::Bd::transaccion(g_clinica->cadenaDatos(), [](data::Conexion &c) {
        for (int i = 0; i < 2000; ++i) {
            // Odd rows get a null owner and even rows the session's user, 1,000 of each.
            const QVariant dueno =
                i % 2 ? QVariant(QMetaType(QMetaType::QString)) : QVariant("Administrador");
            // The number is padded to four digits, so i = 30 gives "Fórmula 0030 dosis" with a
            // dose every 6 hours (30 % 24). The first insert that fails ends the loop.
            if (!c.ejecutar("INSERT INTO PrescripcionesMedicas (Nombre, Prescripcion, "
                            "RegistroUsuario) VALUES (?, ?, ?)",
                            {QString("Fórmula %1 dosis").arg(i, 4, 10, QChar('0')),
                             QString("Tomar una tableta cada %1 horas.\nPor 5 días.").arg(i % 24),
                             dueno})
                     .ok)
                return false;
        }
        return true;
    });
}

void abrir(benchmark::State &estado)
{
    if (!preparar()) {
        estado.SkipWithError("no se pudo preparar la clínica");
        return;
    }
    for (auto _ : estado) {
        prescriptions::APLwPrescripciones w;
        w.show();
        // repaint() paints at once; without it the painting would wait for an event loop that this
        // round never runs.
        w.repaint();
        estado.PauseTiming();
        // The row check and the hiding stay off the clock, but the window's destructor runs after
        // ResumeTiming() and is counted.
        if (control<ui::Rejilla>(w, "ListaDatos")->filas() != 2000)
            estado.SkipWithError("no se listaron los 2.000 textos");
        w.hide();
        estado.ResumeTiming();
    }
}
BENCHMARK(abrir)->Unit(benchmark::kMillisecond);

void teclaEnLaBusqueda(benchmark::State &estado)
{
    if (!preparar()) {
        estado.SkipWithError("no se pudo preparar la clínica");
        return;
    }
    prescriptions::APLwPrescripciones w;
    w.show();
    // Handles the events left over from show() now, so that the first timed keystroke does not pay
    // for them.
    QApplication::processEvents();
    // Alternates between "1", which keeps part of the rows, and the empty
    // box, which lists them all: one keystroke apart.
    QLineEdit *buscar = control<QLineEdit>(w, "ListaDatosBuscarTXT");
    ui::Rejilla *lista = control<ui::Rejilla>(w, "ListaDatos");
    bool corta = true;
    for (auto _ : estado) {
        // QLineEdit signals a change only when the text differs, so the two values must alternate
        // for each round to do any filtering.
        buscar->setText(corta ? "1" : "");
        lista->repaint();
        corta = !corta;
    }
}
BENCHMARK(teclaEnLaBusqueda)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const int r = ejecutarBenchmarksConVentanas(argc, argv);
    g_clinica.reset();
    return r;
}
