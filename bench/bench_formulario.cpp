// The prescription sheet designer with a stored pre-printed design: moving
// and resizing preview elements through their fields, the orientation
// switch, a font and a size applied to the date and patient labels (four
// labels across both previews), a heading line typed, each followed by the
// preview's repaint, and opening the window.
// Run: QT_QPA_PLATFORM=offscreen bench_formulario --benchmark_repetitions=20
//      --benchmark_report_aggregates_only=true
#include "EjecutarBench.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "prescriptions/APLwFormulario.h"
#include "ui/BotonPlano.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

std::unique_ptr<ClinicaPrueba> g_clinica;

bool preparar()
{
    if (g_clinica)
        return g_clinica->valida();
    g_clinica = std::make_unique<ClinicaPrueba>();
    if (!g_clinica->valida())
        return false;
    data::Sesion &s = data::sesion();
    s.ZUVGLvConexionDatos = g_clinica->cadenaDatos();
    s.ZUVGLvUsuarioNombre = "Administrador";
    s.ZUVGLvSesionFecha = QDate(2026, 3, 5);
    return g_clinica->ejecutar(
        "INSERT INTO Formularios (Usuario, OpcionIncluirNoIDPaciente, OpcionFormatoFecha, "
        "DiseñoFuentePaciente, DiseñoFuenteTamañoPaciente, DiseñoFuentePresc, "
        "DiseñoFuenteTamañoPresc, TipoFormulario, DiseñoBOrientacion, DiseñoBFechaLeft, "
        "DiseñoBFechaTop, DiseñoBPacienteLeft, DiseñoBPacienteTop, DiseñoBPrescripcionLeft, "
        "DiseñoBPrescripcionTop, DiseñoBPrescripcionWidth, DiseñoBPrescripcionHeight) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {"Administrador", true, "dddd, dd \\de mmmm \\de yyyy", "Arial", "12", "Verdana", "10",
         "Litografía", "Vertical", "2,0", "1,5", "2,0", "2,5", "1,5", "4,0", "11,0", "12,0"});
}

// The designer shown offscreen, its preview in front.
std::unique_ptr<prescriptions::APLwFormulario> ventana(benchmark::State &estado)
{
    if (!preparar()) {
        estado.SkipWithError("no se pudo preparar la clínica");
        return nullptr;
    }
    auto w = std::make_unique<prescriptions::APLwFormulario>();
    w->show();
    QApplication::processEvents();
    return w;
}

// The pre-printed preview, looked up once before a timed loop.
QFrame *vistaPreimpresa(const prescriptions::APLwFormulario &w)
{
    return control<QFrame>(w, "VistaPreviaFormulario", 2);
}

void flechaDePosicion(benchmark::State &estado)
{
    auto w = ventana(estado);
    if (!w)
        return;
    QFrame *vista = vistaPreimpresa(*w);
    ui::BotonPlano *sube = control<ui::BotonPlano>(*w, "ItemIncrementUP", 6);
    ui::BotonPlano *baja = control<ui::BotonPlano>(*w, "ItemIncrementDW", 16);
    bool arriba = true;
    for (auto _ : estado) {
        (arriba ? sube : baja)->click();
        vista->repaint();
        arriba = !arriba;
    }
}
BENCHMARK(flechaDePosicion)->Unit(benchmark::kMillisecond);

// A typed left or top (move) and a typed width or height (resize).
void posicionEscrita(benchmark::State &estado)
{
    auto w = ventana(estado);
    if (!w)
        return;
    QFrame *vista = vistaPreimpresa(*w);
    QLineEdit *campo = control<QLineEdit>(*w, "ItemText", int(estado.range(0)));
    int paso = 0;
    for (auto _ : estado) {
        campo->setText(paso++ % 2 ? "3,5" : "8,0");
        vista->repaint();
    }
}
BENCHMARK(posicionEscrita)->Arg(9)->Arg(12)->Arg(13)->Unit(benchmark::kMillisecond);

void orientacion(benchmark::State &estado)
{
    auto w = ventana(estado);
    if (!w)
        return;
    QFrame *vista = vistaPreimpresa(*w);
    QLineEdit *orientacion = control<QLineEdit>(*w, "ItemList", 4);
    bool horizontal = true;
    for (auto _ : estado) {
        orientacion->setText(horizontal ? "Horizontal" : "Vertical");
        vista->repaint();
        horizontal = !horizontal;
    }
}
BENCHMARK(orientacion)->Unit(benchmark::kMillisecond);

void fuenteDelGrupoFechaYPaciente(benchmark::State &estado)
{
    auto w = ventana(estado);
    if (!w)
        return;
    w->seleccionarElemento(control<QLabel>(*w, "Formulario_TextoP", 2));
    QFrame *vista = vistaPreimpresa(*w);
    QLineEdit *fuente = control<QLineEdit>(*w, "ItemList", 1);
    bool una = true;
    for (auto _ : estado) {
        fuente->setText(una ? "Times New Roman" : "Open Sans");
        vista->repaint();
        una = !una;
    }
}
BENCHMARK(fuenteDelGrupoFechaYPaciente)->Unit(benchmark::kMillisecond);

void tamanoDelGrupoFechaYPaciente(benchmark::State &estado)
{
    auto w = ventana(estado);
    if (!w)
        return;
    w->seleccionarElemento(control<QLabel>(*w, "Formulario_TextoP", 2));
    QFrame *vista = vistaPreimpresa(*w);
    QLineEdit *tamano = control<QLineEdit>(*w, "ItemList", 2);
    bool uno = true;
    for (auto _ : estado) {
        tamano->setText(uno ? "18" : "9");
        vista->repaint();
        uno = !uno;
    }
}
BENCHMARK(tamanoDelGrupoFechaYPaciente)->Unit(benchmark::kMillisecond);

// A heading line typed on the computer-printed tab: its sample is laid out
// as paper prints it on every change.
void lineaEscrita(benchmark::State &estado)
{
    auto w = ventana(estado);
    if (!w)
        return;
    w->TabBoton_Click(1);
    QFrame *vista = control<QFrame>(*w, "VistaPreviaFormulario", 1);
    QLineEdit *linea = control<QLineEdit>(*w, "ItemText", 1);
    bool larga = true;
    for (auto _ : estado) {
        linea->setText(larga ? "DRA. ALEJANDRA MARÍA RESTREPO VILLA GONZÁLEZ SALAS"
                             : "Dra. Ana Ruiz");
        vista->repaint();
        larga = !larga;
    }
}
BENCHMARK(lineaEscrita)->Unit(benchmark::kMillisecond);

// Building the window and loading the stored design, up to its first paint.
void abrirConDiseno(benchmark::State &estado)
{
    if (!preparar()) {
        estado.SkipWithError("no se pudo preparar la clínica");
        return;
    }
    for (auto _ : estado) {
        prescriptions::APLwFormulario w;
        w.show();
        w.repaint();
        estado.PauseTiming();
        if (w.ZUVFRMvFormularioIndice() != 2)
            estado.SkipWithError("el diseño guardado no se cargó");
        w.hide();
        estado.ResumeTiming();
    }
}
BENCHMARK(abrirConDiseno)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const int r = ejecutarBenchmarksConVentanas(argc, argv);
    g_clinica.reset();
    return r;
}
