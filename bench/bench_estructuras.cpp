// The structure administration window: filtering 2,000 listed structures per
// keystroke, and opening a structure of 254 fields into the fields grid and
// the design page.
// Run: QT_QPA_PLATFORM=offscreen bench_estructuras --benchmark_repetitions=20
//      --benchmark_report_aggregates_only=true
#include "EjecutarBench.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "structures/APLwDocumentosAdmin.h"
#include "structures/ModeloCampos.h"
#include "structures/TiposCampo.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// Fills a test clinic with listed structures, one of them with fields, and drives a single
// administration window over it. The clinic and the window are globals shared by the benchmarks:
// main fills the store, then the session, and only then builds the window, whose list is loaded by
// the time its constructor ends. The benchmarks call the window's own methods directly, with no
// simulated keys or clicks, and each sets the state it starts from, so none relies on another
// having run first.
constexpr int kEstructuras = 2000;
constexpr int kCampos = 254;

std::unique_ptr<ClinicaPrueba> g_clinica;
std::unique_ptr<structures::APLwDocumentosAdmin> g_ventana;

// All 2,254 inserts share one transaction, which spares a commit per row. The first insert that
// fails makes the function passed in return false and ends the filling.
bool llenar(ClinicaPrueba &clinica)
{
    const QStringList palabras = {"Consulta", "Control",   "Historia", "Evolución",  "Nota",
                                  "Médica",   "Pediatría", "Terapia",  "Valoración", "Informe"};
    return data::Bd::transaccion(clinica.cadenaDatos(), [&](data::Conexion &c) {
        for (int i = 0; i < kEstructuras; ++i) {
            // Ten first words by ten second words give 100 pairs, and the number makes each title
            // unique: i = 12 gives "Historia Control 12".
            const QString titulo =
                QString("%1 %2 %3")
                    .arg(palabras.at(i % palabras.size()), palabras.at((i / 10) % palabras.size()))
                    .arg(i);
            // Every seventh structure, starting with 0, is stored inactive: 286 of the 2,000. They
            // count in the list too, since main expects the full number.
            if (!c.ejecutar("INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) "
                            "VALUES (?, ?, ?)",
                            {QString("Documento%1").arg(i), titulo, i % 7 != 0})
                     .ok)
                return false;
        }
        const auto &tipos = structures::descriptoresCampo();
        for (int i = 1; i <= kCampos; ++i) {
            const QString objeto = tipos.at(i % tipos.size())->codigo();
            const QString tamano = objeto == "TXTCT"                        ? QString("50")
                                   : objeto == "NUMER" || objeto == "NUMIN" ? "Byte (0 a 255)"
                                                                            : QString();
            // Three fields to a row: i / 3 is an integer division, so fields 3, 4 and 5 share the
            // top "2,5" with lefts "1,5", "7,5" and "13,5". The width "5,5" stays below the step
            // of 6. Measures are stored as text with a decimal comma, hence the replace after
            // QString::number, which writes a point.
            if (!c.ejecutar("INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, "
                            "Objeto, MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, "
                            "Requerido, Activo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {"Documento1", i, QString("cpo%1").arg(i), QString("Campo %1").arg(i),
                             objeto, QString("%1,5").arg(1 + (i % 3) * 6),
                             QString::number(1 + i / 3 * 1.5, 'f', 1).replace('.', ','), "5,5",
                             "0,6", "", tamano, "ZUV5¶" + QString::number(i) + "¶A;B;C",
                             i % 2 ? "1" : "0", i % 11 != 0})
                     .ok)
                return false;
        }
        return true;
    });
}

// One keystroke in the search box: the in-memory list filtered and shown,
// coming each time from the list another text left.
void filtrar(benchmark::State &estado, const char *antes, const char *texto)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        // Goes back to the earlier text with the clock stopped; without it, every iteration after
        // the first would filter by the text already applied.
        g_ventana->proFormUI_ListaDatosFiltrar(antes);
        estado.ResumeTiming();
        g_ventana->proFormUI_ListaDatosFiltrar(texto);
    }
}

// Opening the 254-field structure: header, fields grid and the design page.
void abrir(benchmark::State &estado)
{
    for (auto _ : estado) {
        g_ventana->proFormDatos_Mostrar("Documento", "Documento1");
        benchmark::DoNotOptimize(g_ventana->PanelCamposLST().filas());
    }
    // Read after the loop from the last opening, so the report shows how many rows the grid really
    // held.
    estado.counters["campos"] = g_ventana->PanelCamposLST().filas();
}

// The fields grid and page alone, without reading the store.
void construirPagina(benchmark::State &estado)
{
    // Loads the structure once, untimed; the loop then rebuilds the page from what the window
    // already holds.
    g_ventana->proFormDatos_Mostrar("Documento", "Documento1");
    for (auto _ : estado)
        g_ventana->DocumentoPAG()->proModulo_Documento_LoadLST(0);
}

} // namespace

// The arguments are the text before and the text timed. An empty text lifts the filter, so this
// case widens a short list and the next one narrows the whole list.
BENCHMARK_CAPTURE(filtrar, todo_tras_una_letra, "c", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filtrar, una_letra_tras_todo, "", "c")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filtrar, palabra, "consulta", "consulta m")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(filtrar, numero, "1", "19")->Unit(benchmark::kMillisecond);
BENCHMARK(abrir)->Unit(benchmark::kMillisecond);
BENCHMARK(construirPagina)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    g_clinica = std::make_unique<ClinicaPrueba>();
    if (!g_clinica->valida() || !llenar(*g_clinica))
        return 1;
    // The session has to be complete before the window is built, since the window has no other
    // source here for its connection, user and permissions.
    data::Sesion &s = data::sesion();
    s.ZUVGLvUsuarioNombre = "Administrador";
    s.ZUVGLvConexionDatos = g_clinica->cadenaDatos();
    s.ZUVGLvSesionFecha = QDate::currentDate();
    s.ZUVGLvPermisoConfiguracionAcceso = true;
    s.ZUVGLvPermisoDocumentosClinicosCrear = true;
    s.ZUVGLvPermisoDocumentosClinicosImprimir = true;
    g_ventana = std::make_unique<structures::APLwDocumentosAdmin>();
    // Timing a partly loaded list would give figures that look good and mean nothing, so the
    // program ends here instead.
    if (g_ventana->ZUVADMvListaDatos().size() != kEstructuras)
        return 1;
    const int r = ejecutarBenchmarks(argc, argv);
    // The window goes first, while its clinic and the application still exist.
    g_ventana.reset();
    g_clinica.reset();
    return r;
}
