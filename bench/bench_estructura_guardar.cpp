// Saving a structure of 254 fields: the first save (header, field rows and
// data table in one transaction) and a later save (header and rows again).
// Run: QT_QPA_PLATFORM=offscreen bench_estructura_guardar --benchmark_repetitions=20
//      --benchmark_report_aggregates_only=true
#include "EjecutarBench.h"
#include "data/Bd.h"
#include "fixtures/ClinicaPrueba.h"
#include "structures/GuardarEstructura.h"
#include "structures/TiposCampo.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// Saves one generated field list again and again into a test clinic that both benchmarks share
// through g_clinica, which main creates before running them and destroys afterwards. The
// first-save benchmark empties the store before each timed save; the later-save benchmark stores
// once, untimed, and then writes over that same structure. A failed save marks its benchmark as
// failed with the reason that came back, so no time is reported for work that was not done.
std::unique_ptr<ClinicaPrueba> g_clinica;

// Field kinds rotate through the registered descriptors by i % size, so field 1 takes the second
// descriptor and the first comes up when i equals their number. Names and titles carry i, which
// keeps them distinct.
QVector<structures::CampoRegistro> campos()
{
    QVector<structures::CampoRegistro> r;
    const auto &tipos = structures::descriptoresCampo();
    for (int i = 1; i <= structures::kMaximoCampos; ++i) {
        structures::CampoRegistro c;
        c.Campo = QString("cpo%1").arg(i);
        c.Titulo = QString("Campo %1").arg(i);
        c.Objeto = tipos.at(i % tipos.size())->codigo();
        c.Tamano = c.Objeto == "TXTCT"                          ? QString("50")
                   : c.Objeto == "NUMER" || c.Objeto == "NUMIN" ? "Byte (0 a 255)"
                                                                : QString();
        c.MLateral = 1.5f;
        // One field per row: field 1 sits at 2.5, field 2 at 4. The step of 1.5 is larger than the
        // height of 0.6, so rows do not overlap.
        c.MSuperior = 1 + i * 1.5f;
        c.TAncho = 5.5f;
        c.TAlto = 0.6f;
        // A calculated field's setting is its formula, checked at saving.
        c.DatosCONFIG = c.Objeto == "CPOCA" ? QString("(2 + 3) * 4") : QString("A;B;C");
        c.Activo = true;
        r << c;
    }
    return r;
}

// A refusal goes before the store's error. The string is returned by value, so callers may take
// c_str() only within the same full expression.
std::string motivo(const structures::ResultadoGuardado &r)
{
    return (r.rechazo.hay() ? r.rechazo.mensaje() : r.error.descripcion).toStdString();
}

// Leaves no structure and no DocumentoBanco table, so that the next first save has to create all
// of it. The table is looked up ignoring case and dropped under the name the store gives it.
void limpiar()
{
    data::Conexion c(g_clinica->cadenaDatos());
    for (const QString &t : c.db().tables())
        if (t.compare("DocumentoBanco", Qt::CaseInsensitive) == 0)
            c.ejecutar("DROP TABLE " + c.identificador(t));
    c.ejecutar("DELETE FROM EstructuraDocumentosD");
    c.ejecutar("DELETE FROM EstructuraDocumentos");
}

void primerGuardado(benchmark::State &estado)
{
    const QVector<structures::CampoRegistro> lista = campos();
    for (auto _ : estado) {
        // The cleanup opens and closes its own connection while the clock is stopped.
        estado.PauseTiming();
        limpiar();
        estado.ResumeTiming();
        const structures::ResultadoGuardado r = structures::guardarEstructura(
            g_clinica->cadenaDatos(), {"DocumentoBanco", "Banco", true}, lista, true);
        if (!r.ok)
            estado.SkipWithError(("el guardado falló: " + motivo(r)).c_str());
    }
}

void guardadoPosterior(benchmark::State &estado)
{
    const QVector<structures::CampoRegistro> lista = campos();
    // The other benchmark's last iteration leaves DocumentoBanco stored, so the starting point is
    // set again here.
    limpiar();
    const structures::ResultadoGuardado primero = structures::guardarEstructura(
        g_clinica->cadenaDatos(), {"DocumentoBanco", "Banco", true}, lista, true);
    // After SkipWithError the loop below runs no iterations, so no return is needed.
    if (!primero.ok)
        estado.SkipWithError(("el primer guardado falló: " + motivo(primero)).c_str());
    // A stored structure is written over as the window read it: its title.
    for (auto _ : estado) {
        const structures::ResultadoGuardado r = structures::guardarEstructura(
            g_clinica->cadenaDatos(), {"DocumentoBanco", "Banco", true}, lista, false, "Banco");
        if (!r.ok)
            estado.SkipWithError(("el guardado falló: " + motivo(r)).c_str());
    }
}

BENCHMARK(primerGuardado)->Unit(benchmark::kMillisecond);
BENCHMARK(guardadoPosterior)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    g_clinica = std::make_unique<ClinicaPrueba>();
    if (!g_clinica->valida())
        return 1;
    const int r = ejecutarBenchmarks(argc, argv);
    // The global would otherwise outlive app, which is destroyed when main returns.
    g_clinica.reset();
    return r;
}
