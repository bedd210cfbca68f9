// Renders a clinical document of 50 pages to PDF, lays out documents of 250
// to 2,000 fields on pages (the time grows with the fields), and splits one
// growing text of 9,000 and 90,000 lines over pages of three lines.
//   bench_informe_pdf --benchmark_repetitions=5

#include "EjecutarBench.h"
#include "engine/Disenos.h"
#include "engine/Motor.h"
#include "engine/Salida.h"
#include "printing/CamposEnFilas.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace engine;

namespace
{

const QSizeF a4(11906, 16838);

std::unique_ptr<Informe> documentoDePaginas(int paginas)
{
    int campos = 20;
    for (;;) {
        auto doc = APLrepDocumento();
        componerCamposEnFilas(*doc, campos);
        const int n = Motor::paginar(*doc, a4).total();
        if (n >= paginas)
            return doc;
        campos += std::max(2, (paginas - n) * 4);
    }
}

void BM_InformePdf(benchmark::State &estado)
{
    const auto doc = documentoDePaginas(50);
    QTemporaryDir dir;
    const QString ruta = dir.filePath("documento.pdf");
    estado.counters["paginas"] = Motor::paginar(*doc, a4).total();
    for (auto _ : estado) {
        if (!exportarPdf(*doc, ruta, nullptr, QPageSize(QPageSize::A4)))
            estado.SkipWithError("PDF not written");
    }
}
BENCHMARK(BM_InformePdf)->Unit(benchmark::kMillisecond)->Iterations(veces(3));

// The layout of a clinical document of `campos` fields on A4 pages.
void BM_InformePaginar(benchmark::State &estado)
{
    auto doc = APLrepDocumento();
    componerCamposEnFilas(*doc, int(estado.range(0)));
    // Fonts and caches are set up by a first layout, not timed.
    Motor::paginar(*doc, a4);
    for (auto _ : estado)
        estado.counters["paginas"] = Motor::paginar(*doc, a4).total();
}
BENCHMARK(BM_InformePaginar)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(veces(3));

// One text of `lineas` lines that grows over pages holding three lines and a
// half, with a label under it.
void BM_TextoLargoPaginar(benchmark::State &estado)
{
    const int lineas = int(estado.range(0));
    QStringList renglones;
    for (int i = 1; i <= lineas; ++i)
        renglones << QStringLiteral("R%1").arg(i);
    Informe inf("Largo");
    inf.margenes() = Margenes{0, 0, 0, 0};
    Banda &det = inf.agregarBanda("Detalle", TipoBanda::Detalle, 300);
    Control largo;
    largo.nombre = "Largo";
    largo.width = 3000;
    largo.height = 300;
    largo.caption = renglones.join('\n');
    largo.crece = true;
    det.agregar(largo);
    Control debajo = largo;
    debajo.nombre = "Debajo";
    debajo.top = 300;
    debajo.caption = "DEBAJO";
    debajo.crece = false;
    det.agregar(debajo);
    QSizeF papel(4000, 10000);
    {
        Informe dos("Dos");
        dos.margenes() = inf.margenes();
        Control c = largo;
        c.caption = "R1\nR2";
        dos.agregarBanda("Detalle", TipoBanda::Detalle, 300).agregar(c);
        const Paginacion prueba = Motor::paginar(dos, papel);
        if (prueba.paginas.empty() || prueba.paginas[0].elementos.empty()) {
            estado.SkipWithError("no line measured");
            return;
        }
        papel.setHeight(3.5 * prueba.paginas[0].elementos[0].texto->limites[1]);
    }
    for (auto _ : estado)
        estado.counters["paginas"] = Motor::paginar(inf, papel).total();
}
BENCHMARK(BM_TextoLargoPaginar)
    ->Arg(9000)
    ->Arg(90000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(veces(3));

} // namespace

int main(int argc, char **argv)
{
    return ejecutarBenchmarksConVentanas(argc, argv);
}
