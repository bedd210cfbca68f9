// The payers window on 1,000 payers: opening it until it stands in a new
// record with every row listed, and one keystroke of its search. The users
// window on 1,000 accounts: opening it the same way, and showing one account
// (its row, grid and texts).
// Run: QT_QPA_PLATFORM=offscreen bench_catalogos --benchmark_repetitions=20
//      --benchmark_report_aggregates_only=true
#include "EjecutarBench.h"
#include "admin/APLwUsuarios.h"
#include "admin/ZUVwEntidades.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "ui/Rejilla.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// Besides sizing the store, these two are the row counts that the opening benchmarks check
// against.
constexpr int kEntidades = 1000;
constexpr int kUsuarios = 1000;

std::unique_ptr<ClinicaPrueba> g_clinica;

// Names repeat their words but stay distinct through the number: payer 123 is "Vida Sur 123" with
// identification "900123". One payer in five is inactive.
bool llenar(ClinicaPrueba &clinica)
{
    const QStringList palabras = {"Salud", "Norte", "Sur",    "Vida",  "Nueva",
                                  "Eps",   "Total", "Médica", "Andes", "Caribe"};
    return data::Bd::transaccion(clinica.cadenaDatos(), [&](data::Conexion &c) {
        for (int i = 0; i < kEntidades; ++i) {
            const QString nombre =
                QString("%1 %2 %3")
                    .arg(palabras.at(i % palabras.size()), palabras.at((i / 10) % palabras.size()))
                    .arg(i);
            if (!c.ejecutar("INSERT INTO Entidades (NoIdentificacion, Nombre, Activo) VALUES "
                            "(?, ?, ?)",
                            {QString("9%1").arg(i, 5, 10, QChar('0')), nombre, i % 5 != 0})
                     .ok)
                return false;
        }
        return true;
    });
}

// Gives account i one of four permission texts, the same in all ten permission columns, so
// neighbouring accounts differ when shown one after another. Every third account, from the first
// on, has AccesoKX false.
bool llenarUsuarios(ClinicaPrueba &clinica)
{
    const QStringList permisos = {"1;1;1;1;1", "1;1;0;0;1", "0;0;0;0;0", "1;0;1;0;1"};
    return data::Bd::transaccion(clinica.cadenaDatos(), [&](data::Conexion &c) {
        for (int i = 0; i < kUsuarios; ++i) {
            const QString texto = permisos.at(i % permisos.size());
            // The name and the access flag come first, then the ten texts: twelve values, in the
            // order of the columns in the INSERT.
            QVariantList valores{QString("Usuario %1").arg(i, 4, 10, QChar('0')), i % 3 != 0};
            for (int f = 0; f < 10; ++f)
                valores << texto;
            if (!c.ejecutar("INSERT INTO Usuarios (Nombre, AccesoKX, KXpermisosProfesionales, "
                            "KXpermisosAdjuntos, KXpermisosDocumentosClinicos, "
                            "KXpermisosOcupaciones, KXpermisosConfiguracion, KXpermisosInformes, "
                            "ZUVpermisosPacientes, ZUVpermisosEntidades, ZUVpermisosUsuarios, "
                            "ZUVpermisosRespaldo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            valores)
                     .ok)
                return false;
        }
        return true;
    });
}

// Looks the grid up by object name, which both windows must keep as "ListaDatos".
int filasListadas(QWidget &w)
{
    return w.findChild<ui::Rejilla *>("ListaDatos")->filas();
}

// The window is made and destroyed within each round, so both are timed. The check expects one row
// more than there are payers, inactive ones included; a window that listed fewer would look faster
// than it is.
void abrir(benchmark::State &estado)
{
    for (auto _ : estado) {
        admin::ZUVwEntidades w;
        if (w.ZUVLCvFormDatosProceso() != 1 || filasListadas(w) != kEntidades + 1)
            estado.SkipWithError("the window did not open as expected");
    }
}

// One keystroke: the in-memory list filtered and the grid refilled, coming
// each time from the list the previous text left.
void buscar(benchmark::State &estado, const char *antes, const char *texto)
{
    // Built once, outside the loop, so that opening the window is not part of the keystroke's
    // time.
    admin::ZUVwEntidades w;
    auto *caja = w.findChild<QLineEdit *>("ListaDatosBuscarTXT");
    // antes and texto must differ: QLineEdit reports a change only when its text really changes,
    // so with equal texts the timed call would do nothing. Going back to antes is left out of the
    // time.
    for (auto _ : estado) {
        estado.PauseTiming();
        caja->setText(antes);
        estado.ResumeTiming();
        caja->setText(texto);
    }
    estado.counters["filas"] = filasListadas(w);
}

// Same measure as abrir, but here the list must hold exactly the accounts, with no row added.
void abrirUsuarios(benchmark::State &estado)
{
    for (auto _ : estado) {
        admin::APLwUsuarios w;
        if (w.ZUVLCvFormDatosProceso() != 1 || filasListadas(w) != kUsuarios)
            estado.SkipWithError("the window did not open as expected");
    }
}

// One account chosen in the list: read, the form and the grid filled.
void mostrarUsuario(benchmark::State &estado)
{
    admin::APLwUsuarios w;
    auto *lista = w.findChild<ui::Rejilla *>("ListaDatos");
    int fila = 0;
    for (auto _ : estado) {
        // Rows count from 1: fila goes 1, 2, ... 1000 and back to 1. Each round thus chooses a row
        // other than the current one.
        fila = fila % kUsuarios + 1;
        lista->setFilaSeleccionada(fila);
    }
    // Checked once after the loop, which keeps the check out of the measured time.
    if (w.ZUVLCvFormDatosProceso() != 2)
        estado.SkipWithError("no account was shown");
}

} // namespace

BENCHMARK(abrirUsuarios)->Unit(benchmark::kMillisecond);
BENCHMARK(mostrarUsuario)->Unit(benchmark::kMillisecond);
BENCHMARK(abrir)->Unit(benchmark::kMillisecond);
// The first text is the one left in the box and the second the one timed: here the full list comes
// back after a filter, and in the next case the filter is applied to the full list.
BENCHMARK_CAPTURE(buscar, todo_tras_una_letra, "s", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, una_letra_tras_todo, "", "s")->Unit(benchmark::kMillisecond);
// Identifications run from 900000 to 900999, so both texts occur in each of them.
BENCHMARK_CAPTURE(buscar, numero, "9", "90")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    g_clinica = std::make_unique<ClinicaPrueba>();
    if (!g_clinica->valida() || !llenar(*g_clinica) || !llenarUsuarios(*g_clinica))
        return 1;
    // The user, store and permissions must be in the session before the benchmarks construct their
    // windows.
    data::Sesion &s = data::sesion();
    s.ZUVGLvUsuarioNombre = "Administrador";
    s.ZUVGLvConexionDatos = g_clinica->cadenaDatos();
    s.ZUVGLvPermisoEntidadesAcceso = true;
    s.ZUVGLvPermisoEntidadesCrear = true;
    s.ZUVGLvPermisoEntidadesEditar = true;
    s.ZUVGLvPermisoEntidadesEliminar = true;
    s.ZUVGLvPermisoUsuariosAcceso = true;
    s.ZUVGLvPermisoUsuariosCrear = true;
    s.ZUVGLvPermisoUsuariosEditar = true;
    s.ZUVGLvPermisoUsuariosEliminar = true;
    s.ZUVGLvPermisosEditables = true;
    const int r = ejecutarBenchmarks(argc, argv);
    // The clinic goes before the application object, which is destroyed at the end of main().
    g_clinica.reset();
    return r;
}
