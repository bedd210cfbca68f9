// Storing an entry of 200 fields and 5 prescriptions on SQLite, in one
// transaction; and the same entry with five 3000 x 2000 pictures written as
// JPEG files. Each run stores a new entry of the same patient.
// Run: QT_QPA_PLATFORM=offscreen bench_guardar_entrada --benchmark_repetitions=20
//      --benchmark_report_aggregates_only=true
#include "EjecutarBench.h"
#include "data/Bd.h"
#include "documents/GuardarEntrada.h"
#include "documents/PanelImagenes.h"
#include "fixtures/ClinicaPrueba.h"
#include "structures/TablaDatos.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// Creates a data table of 200 columns in a test clinic, builds one matching entry in memory and
// stores it repeatedly through documents::GuardadoEntrada. Both benchmarks go through guardar and
// differ only in the image panel they pass and the image titles in the entry. The clinic is shared
// through g_clinica, and main must have added the patient and the table before any entry is
// stored.
std::unique_ptr<ClinicaPrueba> g_clinica;
// crearTabla and entrada both pick the kind by i % size from this list, which is what keeps each
// value matched to its column. Column 1 is NUMER and column 6 is TXTCT.
const QStringList kTipos{"TXTCT", "NUMER", "OSINO", "FECHA", "CPOCA", "TXTAM"};
constexpr int kCampos = 200;

bool crearTabla()
{
    QVector<structures::CampoRegistro> campos;
    for (int i = 1; i <= kCampos; ++i) {
        structures::CampoRegistro c;
        c.Campo = QString("cpo%1").arg(i);
        c.Objeto = kTipos.at(i % kTipos.size());
        // The sizes hold what entrada writes: texts have at most 19 characters of the 50, and
        // numbers stay below 200.
        c.Tamano = c.Objeto == "TXTCT"   ? QString("50")
                   : c.Objeto == "NUMER" ? QString("Entero (-32.768 a 32.767 )")
                                         : QString();
        campos << c;
    }
    data::Conexion c(g_clinica->cadenaDatos());
    const structures::SentenciaTabla s = structures::sentenciaCrearTabla(c, "Banco", campos);
    return s.ok && c.ejecutar(s.sql).ok;
}

// The history number and the patient's name match those main registers, and "Banco" is the table
// crearTabla makes.
documents::EntradaClinica entrada()
{
    documents::EntradaClinica e;
    e.noHistoria = "77";
    e.paciente = "Ana Pérez";
    e.clasificacion = "control";
    e.fecha = QDate(2026, 12, 11);
    e.hora = QTime(8, 49, 8);
    e.autor = "Administrador";
    documents::DocumentoEntrada d{"Banco", {}};
    for (int i = 1; i <= kCampos; ++i) {
        const QString tipo = kTipos.at(i % kTipos.size());
        // Each kind gets a value of its own type: column 1 holds the number 1, column 2 true,
        // column 3 the date 4 January 2026 and column 4 the text "6".
        QVariant v = tipo == "NUMER"   ? QVariant(qlonglong(i))
                     : tipo == "OSINO" ? QVariant(i % 2 == 0)
                     : tipo == "FECHA" ? QVariant(QDate(2026, 1, 1).addDays(i))
                     : tipo == "CPOCA" ? QVariant(QString::number(i * 1.5))
                                       : QVariant(QString("Valor del campo %1").arg(i));
        d.columnas.append({QString("cpo%1").arg(i), v});
    }
    e.documentos << d;
    for (int i = 1; i <= 5; ++i)
        e.prescripciones.append({QString("Receta %1").arg(i), QString(400, QChar('x'))});
    return e;
}

// panel may be null, for an entry without images. The callback keeps the bare pointer, so the
// panel has to outlive this call.
void guardar(benchmark::State &estado, documents::PanelImagenes *panel,
             const documents::EntradaClinica &e)
{
    const QString archivo = g_clinica->programa() + "Archivo/";
    QDir().mkpath(archivo);
    documents::GuardadoEntrada g(
        g_clinica->cadenaDatos(), g_clinica->programa(), archivo,
        [panel](int n, const QString &temporal, const QString &final, QString *error) {
            // The image number comes first in the callback but third in guardarArchivo. With no
            // panel it returns false, so a request for an image would count as not written.
            return panel && panel->guardarArchivo(temporal, final, n, error);
        });
    // The same entry and the same GuardadoEntrada serve every iteration, so the table grows as the
    // benchmark runs.
    for (auto _ : estado)
        if (!g.guardar(e).ok)
            estado.SkipWithError("el guardado falló");
}

void entradaSinImagenes(benchmark::State &estado)
{
    guardar(estado, nullptr, entrada());
}

void entradaConCincoImagenes(benchmark::State &estado)
{
    // Declared before the panel, so the folder and its picture are removed only after the panel is
    // gone.
    QTemporaryDir carpeta;
    QImage imagen(3000, 2000, QImage::Format_RGB32);
    // Every pixel is set, with colours that change along both axes, because a flat picture would
    // compress to very little. Pixel (300, 10) gets red 44, green 10 and blue 54.
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            imagen.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    const QString ruta = carpeta.path() + "/foto.png";
    if (!imagen.save(ruta)) {
        estado.SkipWithError("no se pudo preparar la imagen");
        return;
    }
    documents::PanelImagenes panel;
    documents::EntradaClinica e = entrada();
    // The same file is added five times under different titles, and the entry lists those titles
    // in the panel's order.
    for (int i = 1; i <= 5; ++i) {
        panel.proModulo_Imagen_AgregarMiniatura(ruta, QString("Imagen %1").arg(i),
                                                data::Lectura::Enlace::Seguir);
        e.imagenes << QString("Imagen %1").arg(i);
    }
    guardar(estado, &panel, e);
}

BENCHMARK(entradaSinImagenes)->Unit(benchmark::kMillisecond);
BENCHMARK(entradaConCincoImagenes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    g_clinica = std::make_unique<ClinicaPrueba>();
    // The order matters: the patient and the table are tried only once the clinic is valid, and a
    // failure in any of them ends the program with 1.
    if (!g_clinica->valida() || !g_clinica->agregarPaciente("77", "Ana Pérez", "123") ||
        !crearTabla())
        return 1;
    const int r = ejecutarBenchmarks(argc, argv);
    g_clinica.reset();
    return r;
}
