// One patient with 1,000 stored entries of a 255-field structure: opening
// one on the documents pane, its report in the host window, and its PDF.
//   bench_visor_documento --benchmark_repetitions=5

#include "EjecutarBench.h"
#include "EntradasEvolucion.h"
#include "app/Programa.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "engine/APLwSysRep.h"
#include "engine/EntornoDatos.h"
#include "engine/Instancias.h"
#include "engine/Salida.h"
#include "fixtures/ClinicaPrueba.h"
#include "printing/InformeDocumento.h"
#include "printing/PanelVisor.h"
#include "printing/VisorDocumento.h"

#include <QFrame>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// BM_AbrirEnElPanel expects 256 elements on screen, one more than this count, so the two numbers
// must change together.
constexpr int kCampos = 255;
constexpr int kEntradas = 1000;

std::unique_ptr<ClinicaPrueba> g_clinica;
// The pane the report benchmarks open their document on; released with the
// clinic, while the application still exists.
std::unique_ptr<printing::PanelVisor> g_pagina;

// The program is installed before the clinic is created, and the session is filled before the
// entries are. The report environment gets the same connection string as the session, so both read
// the same store.
bool preparar()
{
    if (!app::instalarPrograma().isEmpty())
        return false;
    g_clinica = std::make_unique<ClinicaPrueba>();
    if (!g_clinica->valida() || !g_clinica->agregarPaciente("1234", "Paciente Ejemplo", "900100"))
        return false;
    const QString cadena = g_clinica->cadenaDatos();
    data::Sesion &s = data::sesion();
    s.ZUVGLvUsuarioNombre = "Administrador";
    s.ZUVGLvConexionDatos = cadena;
    s.ZUVGLvSesionFecha = QDate(2024, 3, 20);
    s.ZUVGLvPermisoDocumentosClinicosAcceso = true;
    s.ZUVGLvPermisoDocumentosClinicosImprimir = true;
    s.ZUVGLvPacienteNoHistoria = "1234";
    s.ZUVGLvPacienteNombre = "Paciente Ejemplo";
    engine::APLrepEntornoDatos::instancia().fijarConexion(cadena);

    return entradas_evolucion::crear(cadena, kCampos, kEntradas);
}

// Opens a different entry on each pass, reusing one viewer, so the time covers changing documents
// rather than creating the pane.
void BM_AbrirEnElPanel(benchmark::State &estado)
{
    printing::PanelVisor panel;
    panel.pagina()->resize(757, 300);
    auto *visor = new printing::VisorDocumento(panel.pagina());
    int no = 500;
    for (auto _ : estado) {
        visor->proModuloDOC_proDocABRIR(panel, "1234", "EVOLUCION", no, "Evolución médica",
                                        "05/03/2024", "Administrador", false);
        // Checks both the number the session records and the count of elements, so a pass that
        // left the earlier document on the pane is reported as an error.
        if (data::sesion().ZUVGLvDocMostradoNo != no || visor->diseno().elementos.size() != 256)
            estado.SkipWithError("document not shown");
        // Moves to the next entry and wraps at the end: 500 gives 501, while 1000 % 1000 + 1 gives
        // 1. The number stays within 1 to kEntradas.
        no = no % kEntradas + 1;
    }
}
BENCHMARK(BM_AbrirEnElPanel)->Unit(benchmark::kMillisecond)->Iterations(veces(20));

// Creates the pane and its viewer on the first call and finds them again afterwards, then copies
// the shown elements into the value handed to the report. It runs before the timed loops, so
// opening the document is not measured.
printing::DocumentoImpreso documentoAbierto()
{
    if (!g_pagina)
        g_pagina = std::make_unique<printing::PanelVisor>();
    auto *visor = g_pagina->findChild<printing::VisorDocumento *>();
    if (!visor)
        visor = new printing::VisorDocumento(g_pagina->pagina());
    visor->proModuloDOC_proDocABRIR(*g_pagina, "1234", "EVOLUCION", 500, "Evolución médica",
                                    "05/03/2024", "Administrador", false);
    printing::DocumentoImpreso d;
    d.titulo = "Evolución médica";
    d.fecha = "05/03/2024";
    d.usuario = "Administrador";
    d.elementos = visor->diseno().elementos;
    return d;
}

// The preview is left open between passes and closed once after the loop, so passes after the
// first print with a preview already up.
void BM_InformeEnAnfitrion(benchmark::State &estado)
{
    const printing::DocumentoImpreso d = documentoAbierto();
    for (auto _ : estado) {
        printing::imprimirDocumento(true, false, "1234", d, nullptr);
        if (!engine::APLwSysRep::abierta())
            estado.SkipWithError("no preview");
    }
    engine::proReporteCerrar();
}
BENCHMARK(BM_InformeEnAnfitrion)->Unit(benchmark::kMillisecond)->Iterations(veces(5));

// Times the filling of the report and its export together. The temporary folder disappears with
// its PDF when the function ends.
void BM_InformePdf(benchmark::State &estado)
{
    const printing::DocumentoImpreso d = documentoAbierto();
    QTemporaryDir dir;
    const QString ruta = dir.filePath("documento.pdf");
    for (auto _ : estado) {
        printing::imprimirDocumento(true, false, "1234", d, nullptr);
        // Fetched again on each pass because the print call just before may have loaded a new
        // instance. A null one counts as a failed pass.
        const engine::Informe *informe = engine::instanciaCargada(31);
        if (!informe || !engine::exportarPdf(*informe, ruta, nullptr, QPageSize(QPageSize::A4)))
            estado.SkipWithError("PDF not written");
    }
    engine::proReporteCerrar();
}
BENCHMARK(BM_InformePdf)->Unit(benchmark::kMillisecond)->Iterations(veces(5));

} // namespace

int main(int argc, char **argv)
{
    // The pane goes before the clinic, so no viewer outlives the store it reads from.
    return ejecutarBenchmarksConVentanas(argc, argv, preparar, [] {
        g_pagina.reset();
        g_clinica.reset();
    });
}
