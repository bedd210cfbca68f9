// Recovery copies: the writer on an entry of 254 fields and 10 prescriptions,
// the same with five unchanged 3000 x 2000 pictures (and their first save),
// and the pending-documents window listing 500 such files.
#include "EjecutarBench.h"

#include "data/Sesion.h"
#include "editor/APLwDocumentosPendientes.h"
#include "editor/EscritorRecuperacion.h"
#include "fixtures/Controles.h"
#include "ui/Rejilla.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace
{

// Made in the setup step of main() and reset in its last step, which deletes the folder with the
// files the benchmarks wrote there.
std::unique_ptr<QTemporaryDir> g_carpeta;
// Filled once before the benchmarks run and not modified afterwards; cinco() relies on that,
// because its picture keys derive from this image's cacheKey().
QImage g_foto;

QString carpeta()
{
    return g_carpeta->path() + "/";
}

editor::ContenidoRecuperacion entrada()
{
    editor::ContenidoRecuperacion c;
    c.cabecera = {"EVOLUCION", "Evolución médica", "1234", "Paciente Ejemplo", "usuario1"};
    editor::DocumentoRecuperacion d;
    d.estructura = "EVOLUCION";
    // Every third field, 84 of the 254, holds a two-line text. The other 170 hold a number with
    // one decimal and a decimal comma: field 5 gives 7.5, written "7,5".
    for (int i = 1; i <= 254; ++i)
        d.campos.append({QString("campo%1").arg(i),
                         i % 3 == 0 ? QString("Un texto de largo mediano para el campo %1.\r\n"
                                              "Con una segunda línea.")
                                          .arg(i)
                                    : QString::number(i * 1.5, 'f', 1).replace('.', ',')});
    c.documentos << d;
    for (int i = 1; i <= 10; ++i)
        c.prescripciones.append(
            {QString("Receta %1").arg(i), "Acetaminofén 500 mg\r\ncada 8 horas por 5 días"});
    return c;
}

// Ignores the picture's index and always converts g_foto: it is saved as a PNG, read back from
// disk, written as a JPEG of quality 100, and the PNG is then removed. The && chain stops at the
// first step that fails, so the temporary file is deleted only after the JPEG has been written.
editor::EscritorRecuperacion::Convertidor convertidor()
{
    return [](int, const QString &temporal, const QString &final) {
        return g_foto.save(temporal, "PNG") && QImage(temporal).save(final, "JPEG", 100) &&
               QFile::remove(temporal);
    };
}

void BM_Escritor254Campos(benchmark::State &estado)
{
    editor::EscritorRecuperacion e(carpeta(), "20240315-1234-EVOLUCION-00000001");
    const editor::ContenidoRecuperacion c = entrada();
    editor::ImagenesEscritas escritas;
    QString error;
    for (auto _ : estado)
        if (!e.guardar(c, {}, false, convertidor(), &escritas, &error))
            estado.SkipWithError(error.toUtf8().constData());
}
BENCHMARK(BM_Escritor254Campos)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repeticiones(5))
    ->ReportAggregatesOnly();

QVector<editor::ImagenEntrada> cinco()
{
    QVector<editor::ImagenEntrada> l;
    // Adding i to the one image's key gives five different keys. They come out the same on each
    // call while g_foto is untouched, which is how repeated saves present the pictures as
    // unchanged.
    for (int i = 1; i <= 5; ++i)
        l.append({QString("Foto %1").arg(i), g_foto.cacheKey() + i});
    return l;
}

void BM_EscritorCincoImagenesIguales(benchmark::State &estado)
{
    editor::EscritorRecuperacion e(carpeta(), "20240315-1234-EVOLUCION-00000002");
    const editor::ContenidoRecuperacion c = entrada();
    editor::ImagenesEscritas escritas;
    QString error;
    // Runs before the loop, so its cost is not measured. The writer and escritas outlive it, and
    // each timed save receives the record this one left.
    e.guardar(c, cinco(), false, convertidor(), &escritas, &error); // the first save
    for (auto _ : estado)
        if (!e.guardar(c, cinco(), false, convertidor(), &escritas, &error))
            estado.SkipWithError(error.toUtf8().constData());
}
BENCHMARK(BM_EscritorCincoImagenesIguales)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repeticiones(5))
    ->ReportAggregatesOnly();

void BM_PrimerGuardadoCincoImagenes(benchmark::State &estado)
{
    const editor::ContenidoRecuperacion c = entrada();
    QString error;
    for (auto _ : estado) {
        // A new writer and an empty escritas in each round make every save a first one as far as
        // the record goes, although the file name is the same and earlier rounds' files stay in
        // the folder.
        editor::EscritorRecuperacion e(carpeta(), "20240315-1234-EVOLUCION-00000003");
        editor::ImagenesEscritas escritas;
        if (!e.guardar(c, cinco(), false, convertidor(), &escritas, &error))
            estado.SkipWithError(error.toUtf8().constData());
    }
}
// A fixed iteration count keeps the library from repeating this slow case until it reaches its
// minimum time.
BENCHMARK(BM_PrimerGuardadoCincoImagenes)->Unit(benchmark::kMillisecond)->Iterations(veces(3));

void BM_ListadoPendientes500(benchmark::State &estado)
{
    // A folder of its own, since carpeta() also receives the other benchmarks' files and the check
    // below expects exactly 500 rows.
    QTemporaryDir quinientos;
    data::sesion().ZUVGLvCarpetaRecuperacion = quinientos.path() + "/";
    // The same user that entrada() puts last in the header of each file.
    data::sesion().ZUVGLvUsuarioNombre = "usuario1";
    const editor::ContenidoRecuperacion c = entrada();
    editor::ImagenesEscritas escritas;
    QString error;
    // The loop number goes into the file name, from 20240315-0 to 20240315-499, so no copy
    // overwrites another. The header inside still says 1234 in all of them. Writing them is not
    // timed.
    for (int i = 0; i < 500; ++i)
        editor::EscritorRecuperacion(quinientos.path() + "/",
                                     QString("20240315-%1-EVOLUCION-0000abcd").arg(i))
            .guardar(c, {}, true, convertidor(), &escritas, &error);
    for (auto _ : estado) {
        editor::APLwDocumentosPendientes v;
        // Timed together with the window's construction; the row count is checked with the clock
        // stopped, and the window's destruction is counted again.
        v.proDocumentos_proPUTarchivosEncontrado(false, QString());
        estado.PauseTiming();
        if (control<ui::Rejilla>(v, "Listado")->filas() != 500)
            estado.SkipWithError("listing incomplete");
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_ListadoPendientes500)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repeticiones(5))
    ->ReportAggregatesOnly();

} // namespace

int main(int argc, char **argv)
{
    return ejecutarBenchmarksConVentanas(
        argc, argv,
        [] {
            // The picture is built here once, so neither its allocation nor its fill is part of
            // any measurement.
            g_carpeta = std::make_unique<QTemporaryDir>();
            g_foto = QImage(3000, 2000, QImage::Format_RGB32);
            g_foto.fill(Qt::darkCyan);
            return g_carpeta->isValid();
        },
        [] { g_carpeta.reset(); });
}
