// The image editor on a 6000 x 4000 JPEG shown on a 1904 x 936 canvas area:
// opening it fitted, switching the zoom, saving a copy, the images panel's
// writer, and drawing (pen segment, rubber band, stroke commit, undo, memory).
//   bench_editor_imagenes --benchmark_repetitions=5

#include "EjecutarBench.h"
#include "documents/PanelImagenes.h"
#include "fixtures/Controles.h"
#include "fixtures/PlataformaPrueba.h"
#include "images/APLwImagenes.h"

#include <QClipboard>
#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using images::APLwImagenes;

namespace
{

// Times the image editor and the images panel on one generated photo. preparar sets up the
// platform, then writes the JPEG that leer decodes again for each editor window; the panel's
// benchmark takes the file by its path. The drawing benchmarks choose a tool by its number and
// send mouse events straight to the canvas widget through raton, so no real pointer is involved.
// All of them depend on the three globals, which must be set before any window is built.
std::unique_ptr<PlataformaPrueba> g_plataforma;
std::unique_ptr<QTemporaryDir> g_dir;
QString g_jpeg;

bool preparar()
{
    g_plataforma = std::make_unique<PlataformaPrueba>();
    // A 1920 x 1040 work area leaves a canvas area of 1904 x 936 pixels.
    g_plataforma->trabajo = QRect(0, 0, 1920, 1040);
    g_dir = std::make_unique<QTemporaryDir>();
    // Values that change along both axes give the JPEG encoder more to do than a flat fill would.
    // Pixel (300, 10) is (100, 5, 54), the last being 310 % 256.
    QImage imagen(6000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < imagen.height(); ++y) {
        auto *linea = reinterpret_cast<QRgb *>(imagen.scanLine(y));
        for (int x = 0; x < imagen.width(); ++x)
            linea[x] = qRgb((x / 3) % 256, (y / 2) % 256, (x + y) % 256);
    }
    g_jpeg = g_dir->filePath("foto.jpg");
    return imagen.save(g_jpeg, "JPEG", 90);
}

QImage leer()
{
    QImageReader lector(g_jpeg);
    // Zero turns off Qt's limit on decoded size; this picture takes 6000 x 4000 x 4 = 96,000,000
    // bytes. The setting is static, so it also holds for later readers in the process.
    lector.setAllocationLimit(0);
    return lector.read();
}

// boton is the button that caused the event and botones those still held after it: a press passes
// left and left, a move none and left, a release left and none. sendEvent delivers at once, so the
// widget has handled the event on return.
void raton(QWidget *w, QEvent::Type tipo, QPoint punto, Qt::MouseButton boton,
           Qt::MouseButtons botones)
{
    QMouseEvent e(tipo, QPointF(punto), w->mapToGlobal(QPointF(punto)), boton, botones,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void BM_AbrirAjustado(benchmark::State &state)
{
    // Decoding the JPEG is part of the time. repaint paints at once instead of waiting for the
    // event loop, so the first painting counts too.
    for (auto _ : state) {
        APLwImagenes w(leer(), 1);
        w.show();
        w.repaint();
        benchmark::DoNotOptimize(w.modelo().vista().bits());
        state.PauseTiming();
        w.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AbrirAjustado)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CambioZoom(benchmark::State &state)
{
    APLwImagenes w(leer(), 1);
    w.show();
    int zoom = 2;
    for (auto _ : state) {
        w.BarraBTN_Zoom_Click(zoom);
        // Alternates 2, 1, 2, so that consecutive passes ask for different zooms.
        zoom = 3 - zoom;
    }
}
BENCHMARK(BM_CambioZoom)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DescargarJPEG(benchmark::State &state)
{
    APLwImagenes w(leer(), 1);
    const QString destino = g_dir->filePath("copia.jpg");
    for (auto _ : state)
        if (!w.proIMG_Descargar(destino))
            state.SkipWithError("no se escribió la copia");
}
BENCHMARK(BM_DescargarJPEG)->Unit(benchmark::kMillisecond)->UseRealTime();

// The image is added once, before the loop, so only guardarArchivo is timed.
void BM_EscritorPanel(benchmark::State &state)
{
    documents::PanelImagenes panel;
    if (!panel.proModulo_Imagen_AgregarMiniatura(g_jpeg, "Foto", data::Lectura::Enlace::Seguir)) {
        state.SkipWithError("no se agregó la imagen");
        return;
    }
    const QString temporal = g_dir->filePath("panel.mvvddtmp");
    const QString final = g_dir->filePath("panel.mvvdd");
    for (auto _ : state) {
        QString error;
        if (!panel.guardarArchivo(temporal, final, 1, &error))
            state.SkipWithError(qPrintable(error));
    }
}
BENCHMARK(BM_EscritorPanel)->Unit(benchmark::kMillisecond)->UseRealTime();

// One pen segment per mouse move, painted before the next.
void BM_SegmentoLapiz(benchmark::State &state)
{
    APLwImagenes w(leer(), 1);
    w.show();
    QWidget *lienzo = control<images::LienzoVista>(w, "Lienzo");
    w.BarraBTN_Tool_Click(2);
    // The button stays down for the whole loop: every pass extends the same stroke, and the
    // release that ends it is not timed.
    raton(lienzo, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    int i = 0;
    for (auto _ : state) {
        // Points stay within x 100 to 1299 and y 100 to 899. Most steps are 7 by 5 pixels; a wrap
        // makes a long segment, as from (1213, 895) at i = 159 to (1220, 100) at i = 160.
        const QPoint p(100 + (i * 7) % 1200, 100 + (i * 5) % 800);
        ++i;
        raton(lienzo, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        // Lets the pending paint run now; otherwise Qt could merge the updates of several moves
        // into one.
        QCoreApplication::processEvents();
    }
    raton(lienzo, QEvent::MouseButtonRelease, {100, 100}, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_SegmentoLapiz)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BandaForma(benchmark::State &state)
{
    APLwImagenes w(leer(), 1);
    w.show();
    QWidget *lienzo = control<images::LienzoVista>(w, "Lienzo");
    w.BarraBTN_Tool_Click(7);
    raton(lienzo, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton, Qt::LeftButton);
    int i = 0;
    for (auto _ : state) {
        // The moving corner stays at least 150 pixels right of and below the press at (50, 50), so
        // the band is never tiny.
        const QPoint p(200 + (i * 13) % 1100, 200 + (i * 11) % 700);
        ++i;
        raton(lienzo, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    raton(lienzo, QEvent::MouseButtonRelease, {60, 60}, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_BandaForma)->Unit(benchmark::kMillisecond)->UseRealTime();

// A line across the whole picture, from press to commit.
void BM_ConfirmarTrazo(benchmark::State &state)
{
    APLwImagenes w(leer(), 1);
    w.show();
    QWidget *lienzo = control<images::LienzoVista>(w, "Lienzo");
    w.BarraBTN_Tool_Click(5);
    for (auto _ : state) {
        raton(lienzo, QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton, Qt::LeftButton);
        // Fitted to a height of 936, the picture is scaled by 936 / 4000 = 0.234 and is 6000 x
        // 0.234 = 1404 wide, so (1403, 935) is its last pixel.
        raton(lienzo, QEvent::MouseMove, {1403, 935}, Qt::NoButton, Qt::LeftButton);
        raton(lienzo, QEvent::MouseButtonRelease, {1403, 935}, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ConfirmarTrazo)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Deshacer(benchmark::State &state)
{
    APLwImagenes w(leer(), 1);
    w.show();
    QWidget *lienzo = control<images::LienzoVista>(w, "Lienzo");
    w.BarraBTN_Tool_Click(5);
    for (auto _ : state) {
        // The line is drawn off the clock, one per pass, so each timed undo has a fresh stroke to
        // take back.
        state.PauseTiming();
        raton(lienzo, QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton, Qt::LeftButton);
        raton(lienzo, QEvent::MouseButtonRelease, {1403, 935}, Qt::LeftButton, Qt::NoButton);
        state.ResumeTiming();
        w.BarraBTN_EdicionDeshacer_Click();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_Deshacer)->Unit(benchmark::kMillisecond)->UseRealTime();

qint64 picoMemoria()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The kernel gives this figure in kB: "VmHWM:   2048 kB" loses its six-character label, leaves
    // 2048 and returns 2,097,152 bytes. Without such a line the result is -1.
    for (const QByteArray &linea : f.readAll().split('\n'))
        if (linea.startsWith("VmHWM:"))
            return linea.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// Twenty commits of every kind, all kept: the process's peak memory.
// (One full-picture paste keeps the old pixels of every tile.)
void BM_VeinteConfirmaciones(benchmark::State &state)
{
    for (auto _ : state) {
        APLwImagenes w(leer(), 1);
        w.show();
        QWidget *lienzo = control<images::LienzoVista>(w, "Lienzo");
        const int herramientas[] = {2, 5, 6, 7, 8, 9};
        // Seventeen passes go twice through the six tools and then through the first five. The
        // start shifts with i, so no two drawings coincide; the last shape runs from (420, 100) to
        // (820, 400).
        for (int i = 0; i < 17; ++i) {
            // Pen strokes and lines across the whole picture, shapes over a part of it.
            const int h = herramientas[i % 6];
            const bool forma = h >= 6;
            const QPoint a = forma ? QPoint(100 + i * 20, 100) : QPoint(i * 10, 0);
            const QPoint b = forma ? QPoint(500 + i * 20, 400) : QPoint(1403 - i * 10, 935);
            w.BarraBTN_Tool_Click(h);
            raton(lienzo, QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
            raton(lienzo, QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
            raton(lienzo, QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
        }
        // The 18th commit, after the loop's 17. The paste below is the 19th and the closing stroke
        // the 20th.
        w.BarraBTN_Tool_Click(11);
        raton(lienzo, QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton, Qt::LeftButton);
        raton(lienzo, QEvent::MouseButtonRelease, {300, 300}, Qt::LeftButton, Qt::NoButton);
        w.proLienzoTexto_Aplicar();
        // One paste of the whole picture, then one more stroke.
        QGuiApplication::clipboard()->setImage(w.imagen().scaled(1404, 936));
        w.BarraBTN_EdicionPegar_Click();
        w.proLienzoImagenPegada_Aplicar();
        w.BarraBTN_Tool_Click(2);
        raton(lienzo, QEvent::MouseButtonPress, {0, 500}, Qt::LeftButton, Qt::LeftButton);
        raton(lienzo, QEvent::MouseMove, {1403, 500}, Qt::NoButton, Qt::LeftButton);
        raton(lienzo, QEvent::MouseButtonRelease, {1403, 500}, Qt::LeftButton, Qt::NoButton);
        // The count must be exact: if older states were dropped, the memory figure would be for
        // less history than the benchmark claims.
        if (w.modelo().estadosDeshacer() != 20)
            state.SkipWithError("no se guardaron veinte estados");
        state.counters["estados"] = w.modelo().estadosDeshacer();
    }
    // The mark is the process's highest so far and never falls, so it can be read after the window
    // is gone. It also covers earlier work in the same process, such as preparar's picture; use a
    // filter to run this benchmark alone when comparing figures.
    state.counters["VmHWM_MiB"] = double(picoMemoria()) / (1 << 20);
}
BENCHMARK(BM_VeinteConfirmaciones)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(veces(1));

} // namespace

int main(int argc, char **argv)
{
    // Resetting the directory deletes the photo and the copies written beside it. The editor
    // windows and the panel are locals of their benchmarks, so none is left when the platform
    // goes.
    return ejecutarBenchmarksConVentanas(argc, argv, preparar, [] {
        g_dir.reset();
        g_plataforma.reset();
    });
}
