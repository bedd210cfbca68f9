// One patient with 100 stored entries of a 60-field structure, all ticked in
// the print-all window's run: composed and written as one job to one PDF.
//   bench_impresion_lote --benchmark_repetitions=5

#include "EjecutarBench.h"
#include "EntradasEvolucion.h"
#include "app/Programa.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "engine/EntornoDatos.h"
#include "fixtures/ClinicaPrueba.h"
#include "printing/ImpresionLote.h"
#include "printing/ImpresorasPrueba.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// Sets the fields of each entry, while kEntradas sets the entries stored, the rows sent to print
// and the count each run must report, so a change here reaches all of them.
constexpr int kCampos = 60;
constexpr int kEntradas = 100;

std::unique_ptr<ClinicaPrueba> g_clinica;

// Stops at the first step that fails. The store has to be valid before the patient is added, and
// the session and the report environment get the same connection string before the entries are
// created.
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
    s.ZUVGLvPermisoDocumentosClinicosImprimir = true;
    s.ZUVGLvPacienteNoHistoria = "1234";
    engine::APLrepEntornoDatos::instancia().fijarConexion(cadena);

    return entradas_evolucion::crear(cadena, kCampos, kEntradas);
}

void BM_CienDocumentosUnPdf(benchmark::State &estado)
{
    // Declared before the printers that use its path, so it is destroyed after them and the folder
    // outlives them.
    QTemporaryDir dir;
    ImpresorasPrueba impresoras(dir.path());
    QVector<printing::FilaLote> filas;
    // Entries are asked for by number, from "1" to "100", so the count starts at 1 and not at 0.
    for (int no = 1; no <= kEntradas; ++no) {
        printing::FilaLote f;
        f.fecha = "05/03/2024";
        f.titulo = "Evolución médica";
        f.autor = "Administrador";
        f.tabla = "EVOLUCION";
        f.numero = QString::number(no);
        filas << f;
    }
    printing::BloquePaciente paciente;
    paciente.Paciente = "Paciente Ejemplo";
    paciente.NoHistoria = "1234";
    for (auto _ : estado) {
        const printing::ResultadoLote r =
            printing::imprimirLote(filas, paciente, false, false, nullptr);
        // The count is checked besides the outcome, so a job that printed with only 99 of the 100
        // entries also fails.
        if (r.documentos != kEntradas || r.desenlace != engine::Desenlace::Impreso)
            estado.SkipWithError("not every document printed");
    }
    // Read once after the loop, so it costs no measured time; a missing file would give 0.
    estado.counters["pdf_bytes"] = double(QFileInfo(impresoras.pdf("A")).size());
}
BENCHMARK(BM_CienDocumentosUnPdf)->Unit(benchmark::kMillisecond)->Iterations(veces(3));

} // namespace

int main(int argc, char **argv)
{
    return ejecutarBenchmarksConVentanas(argc, argv, preparar, [] { g_clinica.reset(); });
}
