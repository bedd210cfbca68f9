// Printing a prescription from the prescriptions window's sample sheet to a
// PDF file (the printer dialog answered with a file), with a 1000 x 450
// signature picture and a 2,000-character text: on the computer-printed
// sheet and on a pre-printed one; and the longest prescription the program
// keeps, in short and in long lines, page after page.
// Run: QT_QPA_PLATFORM=offscreen bench_prescripcion_pdf --benchmark_repetitions=20
//      --benchmark_report_aggregates_only=true
#include "EjecutarBench.h"
#include "data/Sesion.h"
#include "documents/CampoPagina.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "prescriptions/APLwPrescripciones.h"
#include "printing/HojaPrescripcionImpresion.h"
#include "printing/LectorPdf.h"
#include "structures/TipoCampo.h"

#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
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

// Prints `texto` on `usuario`'s sheet to a PDF on each round; the PDF's text
// must then pass `revisar`, which says what it lacks ("" when nothing).
void hojaAPdf(benchmark::State &estado, const QString &usuario, const QString &texto,
              const std::function<QString(const QString &)> &revisar)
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
    if (const QString falta = revisar(textoPdf(pdf)); !falta.isEmpty())
        estado.SkipWithError(qPrintable("el PDF no tiene lo esperado: " + falta));
}

void hojaAPdf(benchmark::State &estado, const QString &usuario)
{
    QString texto;
    while (texto.size() < 2000)
        texto +=
            QStringLiteral("Acetaminofén 500 mg, una tableta cada ocho horas por cinco días. ");
    hojaAPdf(estado, usuario, texto.left(2000), [](const QString &pdf) {
        return pdf.contains("RM 4455") ? QString() : QString("la firma");
    });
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

// The longest prescription the program keeps (its text bound, a line break
// counting one), in numbered lines of `range(0)` characters on the
// computer-printed sheet: the text grows page after page, and the sheet
// prints it whole, its last line included, with no line saying that some of
// it is not shown.
void lineas(benchmark::State &estado)
{
    const int ancho = int(estado.range(0));
    const QString relleno = QStringLiteral(
        " Acetaminofén 500 mg, una tableta cada ocho horas por cinco días con alimentos.");
    QStringList lineas;
    int largo = -1; // the breaks between the lines
    while (largo + 1 < structures::kLargoTextoMaximo) {
        const QString linea = (QString::number(lineas.size() + 1) + '.' + relleno).left(ancho);
        lineas << linea.left(structures::kLargoTextoMaximo - largo - 1);
        largo += 1 + int(lineas.last().size());
    }
    const QString texto = lineas.join('\n');
    if (documents::largoPuesto(texto) != structures::kLargoTextoMaximo) {
        estado.SkipWithError("el texto no es el más largo que se guarda");
        return;
    }
    const QRegularExpression ultima(
        QString("(^|\\s)%1\\.").arg(lineas.size() - (lineas.last().contains('.') ? 0 : 1)));
    estado.counters["lineas"] = double(lineas.size());
    hojaAPdf(estado, "Computador", texto, [&](const QString &pdf) {
        estado.counters["paginas"] = double(pdf.count('\f'));
        if (pdf.contains("caracteres más"))
            return QString("todo el texto");
        if (!pdf.contains(ultima))
            return QString("la última línea");
        if (pdf.count('\f') < 2)
            return QString("más de una página");
        return QString();
    });
}
BENCHMARK(lineas)->Arg(8)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(veces(1));

} // namespace

int main(int argc, char **argv)
{
    return ejecutarBenchmarksConVentanas(argc, argv, preparar, [] {
        g_clinica.reset();
        g_dir.reset();
    });
}
