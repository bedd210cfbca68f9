// Renders a clinical document of 50 pages to PDF.
//   bench_informe_pdf --benchmark_repetitions=5

#include "EjecutarBench.h"
#include "engine/Disenos.h"
#include "engine/Motor.h"
#include "engine/Salida.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace informes;

namespace
{

const QSizeF a4(11906, 16838);

// Fills `campos` slots two to a row, each value a few lines long.
void componer(Informe &doc, int campos)
{
    for (int i = 0; i < campos; ++i) {
        asegurarRanura(doc, i);
        const QString n = QString::number(i);
        Control *t = doc.control(3, "Titulo" + n);
        Control *l = doc.control(3, "Linea" + n);
        Control *v = doc.control(3, "Texto" + n);
        const int left = 47 + (i % 2) * 5670, top = (i / 2) * 1400;
        t->left = l->left = v->left = left;
        t->top = top;
        l->top = top + 236;
        v->top = top + 283;
        t->width = l->width = v->width = 5500;
        v->height = 900;
        t->caption = QStringLiteral("CAMPO %1").arg(i + 1);
        v->caption = QStringLiteral("Hallazgo %1: paciente refiere evolución estable, sin "
                                    "signos de alarma; se indica control y seguimiento en "
                                    "treinta días con resultados de laboratorio.")
                         .arg(i + 1);
        t->visible = l->visible = v->visible = true;
    }
}

std::unique_ptr<Informe> documentoDePaginas(int paginas)
{
    int campos = 20;
    for (;;) {
        auto doc = APLrepDocumento();
        componer(*doc, campos);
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
BENCHMARK(BM_InformePdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return ejecutarBenchmarksConVentanas(argc, argv);
}
