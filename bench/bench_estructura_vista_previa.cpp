// Composes the print preview of a 254-field structure from its design page
// and writes it to PDF.
//   bench_estructura_vista_previa --benchmark_repetitions=5

#include "EjecutarBench.h"
#include "data/Sesion.h"
#include "engine/Disenos.h"
#include "engine/MarcoImpresion.h"
#include "engine/Motor.h"
#include "engine/Salida.h"
#include "structures/PaginaPrueba.h"
#include "structures/VistaPreviaEstructura.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace structures;

namespace
{

// Every kind that prints a value, two fields to a row down the page.
QVector<CampoRegistro> campos254()
{
    // The index below is i % 10, so the divisor must match the length of this list. Over 254
    // fields the first four kinds appear 26 times and the other six 25 times.
    static const char *const tipos[] = {"TXTCT", "TXTAM", "NUMER", "LSTDO", "OSINO",
                                        "FECHA", "BUSBD", "CPOCA", "TTULO", "TTSEP"};
    QVector<CampoRegistro> r;
    for (int i = 0; i < 254; ++i) {
        const QString tipo = QString::fromUtf8(tipos[i % 10]);
        // The remainder picks the column and the integer division the row: fields 0 and 1 sit at 1
        // and 10.5 across, both at 2 down, and field 2 starts the next row at 3.6. A width of 9
        // and a height of at most 1.2 keep neighbours apart.
        r << campoPrueba(QString("campo%1").arg(i + 1), tipo, 1 + 9.5f * float(i % 2),
                         2 + 1.6f * float(i / 2), 9, tipo == "TXTAM" ? 1.2f : 0.5f, true, false,
                         tipo == "OSINO" ? "SI" : QString("Valor de ejemplo %1").arg(i + 1));
    }
    return r;
}

// The design page is built once before the loop; each iteration then fills a new document from it,
// exports it and paginates it.
void BM_VistaPreviaEstructura(benchmark::State &estado)
{
    // A fixed session date keeps the output from depending on the day of the run.
    data::sesion().ZUVGLvSesionFecha = QDate(2024, 3, 5);
    AnfitrionPrueba anfitrion;
    anfitrion.cargar(campos254());
    const auto instalada = paginaInstalada(anfitrion);
    // Only a reference: instalada has to stay alive as long as pagina is used.
    PaginaDiseno &pagina = *instalada;
    pagina.proModulo_Documento_LoadLST();
    QTemporaryDir dir;
    const QString ruta = dir.filePath("vista.pdf");
    engine::Impresion impresion;
    impresion.reporte = engine::codigoDocumento;
    impresion.informarFallos = false;
    for (auto _ : estado) {
        auto doc = engine::APLrepDocumento();
        engine::Llenado llenado(*doc, impresion);
        llenarVistaPrevia(llenado, pagina, "Estructura de 254 campos");
        // The export is tried only if no value failed to fill. Each iteration writes over the same
        // PDF in the temporary folder.
        if (llenado.fallos() != 0 ||
            !engine::exportarPdf(*doc, ruta, nullptr, QPageSize(QPageSize::A4)))
            estado.SkipWithError("preview not written");
        // Paginating happens inside the loop, so its time counts in the result; the counter keeps
        // the last iteration's total.
        estado.counters["paginas"] = engine::Motor::paginar(*doc, QSizeF(11906, 16838)).total();
    }
}
// The number of iterations is fixed by veces(3) instead of being tuned by the library.
BENCHMARK(BM_VistaPreviaEstructura)->Unit(benchmark::kMillisecond)->Iterations(veces(3));

} // namespace

int main(int argc, char **argv)
{
    return ejecutarBenchmarksConVentanas(argc, argv);
}
