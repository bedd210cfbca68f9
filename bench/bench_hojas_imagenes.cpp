// An entry's 36 photos of 4000 x 3000 printed nine to a sheet from the
// record-entry window (its thumbnails' full pictures): four sheets, each one
// job to the (test) current printer, which writes it as a PDF.
//   bench_hojas_imagenes --benchmark_repetitions=5

#include "EjecutarBench.h"
#include "app/Programa.h"
#include "data/Sesion.h"
#include "documents/PanelImagenes.h"
#include "editor/APLwDocumentos.h"
#include "engine/EntornoDatos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "printing/ImpresorasPrueba.h"

#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

constexpr int kImagenes = 36;

std::unique_ptr<ClinicaPrueba> g_clinica;

bool preparar()
{
    if (!app::instalarPrograma().isEmpty())
        return false;
    g_clinica = std::make_unique<ClinicaPrueba>();
    if (!g_clinica->valida())
        return false;
    data::Sesion &s = data::sesion();
    s.ZUVGLvUsuarioNombre = "Administrador";
    s.ZUVGLvConexionDatos = g_clinica->cadenaDatos();
    s.ZUVGLvPermisoDocumentosClinicosImprimir = true;
    engine::APLrepEntornoDatos::instancia().fijarConexion(g_clinica->cadenaDatos());
    return true;
}

// A photo-like picture: gradients and shapes, so that it does not compress to nothing.
QImage foto(int k)
{
    QImage img(4000, 3000, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 4000, 3000);
    g.setColorAt(0, QColor::fromHsv(k * 10 % 360, 180, 220));
    g.setColorAt(1, QColor::fromHsv((k * 10 + 120) % 360, 200, 90));
    p.fillRect(img.rect(), g);
    for (int c = 0; c < 40; ++c)
        p.fillRect((c * 97 + k * 13) % 3800, (c * 71) % 2800, 200, 150,
                   QColor::fromHsv(c * 9 % 360, 255, 255));
    return img;
}

void BM_TreintaYSeisFotosNueveAHoja(benchmark::State &estado)
{
    QTemporaryDir dir;
    const QString muestra = dir.filePath("muestra.png");
    QImage(40, 30, QImage::Format_RGB32).save(muestra);
    editor::APLwDocumentos w;
    data::sesion().ZUVGLvUsuarioNombre = "Administrador";
    data::sesion().ZUVGLvSesionFecha = QDate(2025, 3, 5);
    w.proFormDatos_Encabezado("Paciente Ejemplo", "1234", QString(), QString());
    auto *panel = control<documents::PanelImagenes>(w, "PanelImagenes");
    for (int k = 1; k <= kImagenes; ++k) {
        w.proModulo_Imagen_AgregarMiniatura(muestra, QString("Foto %1").arg(k));
        panel->reemplazarImagen(k, foto(k));
    }
    if (panel->ZUVDOCvImagenesCant() != kImagenes ||
        panel->imagen(kImagenes)->imagen.width() != 4000)
        estado.SkipWithError("the thumbnails were not added");
    ImpresorasPrueba impresoras(dir.path());
    for (auto _ : estado) {
        impresoras.trabajos.clear();
        w.proGeneral_Imagen_Imprimir(false, false, false, 0, 9);
        if (impresoras.trabajos.size() != 4)
            estado.SkipWithError("not every sheet printed");
    }
    // Each sheet is a job of its own: the last one's PDF.
    estado.counters["pdf_hoja_bytes"] = double(QFileInfo(impresoras.pdf("A")).size());
}
BENCHMARK(BM_TreintaYSeisFotosNueveAHoja)->Unit(benchmark::kMillisecond)->Iterations(veces(3));

} // namespace

int main(int argc, char **argv)
{
    return ejecutarBenchmarksConVentanas(argc, argv, preparar, [] { g_clinica.reset(); });
}
