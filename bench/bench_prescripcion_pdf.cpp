// Printing a prescription from the prescriptions window's sample sheet to a
// PDF file (the printer dialog answered with a file), with a 1000 x 450
// signature picture and a 2,000-character text: on the computer-printed
// sheet and on a pre-printed one; and prescriptions of 2,000 and 20,000 lines.
// Run: QT_QPA_PLATFORM=offscreen bench_prescripcion_pdf --benchmark_repetitions=20
//      --benchmark_report_aggregates_only=true
#include "EjecutarBench.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "prescriptions/APLwPrescripciones.h"
#include "printing/HojaPrescripcionImpresion.h"
#include "printing/LectorPdf.h"

#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

std::unique_ptr<ClinicaPrueba> g_clinica;
std::unique_ptr<QTemporaryDir> g_dir;

bool preparar()
{
    g_dir = std::make_unique<QTemporaryDir>();
    g_clinica = std::make_unique<ClinicaPrueba>();
    if (!g_dir->isValid() || !g_clinica->valida())
        return false;
    if (!g_clinica->agregarFormulario("Computador", {{"TipoFormulario", "Computador"},
                                                     {"DiseñoALinea1", "Dra. Ana Ruiz"},
                                                     {"DiseñoALinea2", "Medicina general"}}) ||
        !g_clinica->agregarFormulario("Litografia", {{"TipoFormulario", "Litografía"},
                                                     {"DiseñoBOrientacion", "Vertical"},
                                                     {"DiseñoBPrescripcionLeft", "1,5"},
                                                     {"DiseñoBPrescripcionTop", "4,0"},
                                                     {"DiseñoBPrescripcionWidth", "12,0"},
                                                     {"DiseñoBPrescripcionHeight", "12,0"}}))
        return false;
    QImage firma(1000, 450, QImage::Format_RGB32);
    firma.fill(Qt::white);
    QPainter p(&firma);
    p.drawLine(40, 400, 960, 60);
    p.end();
    const QString ruta = g_dir->filePath("KXD_FirmaE_Ana.res");
    if (!firma.save(ruta, "PNG"))
        return false;
    data::Sesion &s = data::sesion();
    s.ZUVGLvConexionDatos = g_clinica->cadenaDatos();
    s.ZUVGLvSesionFecha = QDate(2026, 3, 5);
    s.ZUVGLvPrefPrescripcionesImpCentro = true;
    s.ZUVGLvPrefFirmaEnPrescMed = true;
    s.ZUVGLvPrefFirmaImagen = ruta;
    s.ZUVGLvPrefFirmaLinea1 = "Dra. Ana Ruiz";
    s.ZUVGLvPrefFirmaLinea2 = "RM 4455";
    return true;
}

// Prints `texto` on `usuario`'s sheet to a PDF on each round; the PDF must
// then hold `esperado`.
void hojaAPdf(benchmark::State &estado, const QString &usuario, const QString &texto,
              const QString &esperado)
{
    data::sesion().ZUVGLvUsuarioNombre = usuario;
    prescriptions::APLwPrescripciones w;
    control<QLineEdit>(w, "ItemText", 1)->setText("Fórmula");
    w.setTextoPrescripcion(texto);
    const QString pdf = g_dir->filePath(usuario + ".pdf");
    g_clinica->plataforma()->alEjecutar = imprimirEnPdf(pdf);
    const printing::ImpresionHoja impresion = printing::ImpresionHoja::deVentana(&w, false, true);
    for (auto _ : estado) {
        if (printing::imprimirHojaPrescripcion(w.hojaImpresion(), impresion) !=
            printing::DesenlaceHoja::Impreso)
            estado.SkipWithError("no se imprimió");
    }
    if (!textoPdf(pdf).contains(esperado))
        estado.SkipWithError("el PDF no tiene lo esperado");
}

void hojaAPdf(benchmark::State &estado, const QString &usuario)
{
    QString texto;
    while (texto.size() < 2000)
        texto +=
            QStringLiteral("Acetaminofén 500 mg, una tableta cada ocho horas por cinco días. ");
    hojaAPdf(estado, usuario, texto.left(2000), "RM 4455");
}

void computador(benchmark::State &estado)
{
    hojaAPdf(estado, "Computador");
}
BENCHMARK(computador)->Unit(benchmark::kMillisecond);

void preimpresa(benchmark::State &estado)
{
    hojaAPdf(estado, "Litografia");
}
BENCHMARK(preimpresa)->Unit(benchmark::kMillisecond);

// A long prescription of `range(0)` lines on the computer-printed sheet: the
// text grows page after page.
void lineas(benchmark::State &estado)
{
    QStringList lineas;
    for (int i = 1; i <= estado.range(0); ++i)
        lineas << QString("%1. Acetaminofén 500 mg, una tableta cada ocho horas.").arg(i);
    hojaAPdf(estado, "Computador", lineas.join('\n'),
             QString("%1. Acetaminofén").arg(estado.range(0)));
}
BENCHMARK(lineas)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return ejecutarBenchmarksConVentanas(argc, argv, preparar, [] {
        g_clinica.reset();
        g_dir.reset();
    });
}
