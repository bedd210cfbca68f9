// Patient search on a store of 100,000 generated patients.
// Run: bench_busqueda_pacientes --benchmark_repetitions=20 --benchmark_report_aggregates_only=true
#include "data/Bd.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "mainwindow/BusquedaPacientes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{

constexpr int kPacientes = 100000;

std::unique_ptr<ClinicaPrueba> g_clinica;

bool llenar(ClinicaPrueba &clinica)
{
    const QStringList nombres = {"María",  "José",    "Ana",     "Luis",   "Carmen",    "Jorge",
                                 "Lucía",  "Andrés",  "Sofía",   "Julián", "Valentina", "Sebastián",
                                 "Camila", "Nicolás", "Daniela", "Mateo",  "Isabella",  "Santiago",
                                 "Paula",  "Tomás",   "Ángela",  "Óscar",  "Inés",      "Raúl"};
    const QStringList apellidos = {
        "Gómez",  "Rodríguez", "Martínez", "López",  "García", "Pérez",    "Sánchez", "Ramírez",
        "Torres", "Díaz",      "Vargas",   "Castro", "Ortiz",  "Rubio",    "Muñoz",   "Jiménez",
        "Rojas",  "Morales",   "Herrera",  "Medina", "Suárez", "Cárdenas", "Peña",    "Ibáñez"};
    QRandomGenerator azar(1255);
    return data::Bd::transaccion(clinica.cadenaDatos(), [&](data::Conexion &c) {
        for (int i = 0; i < kPacientes; ++i) {
            const QString nombre = QString("%1 %2 %3 %4 %5")
                                       .arg(nombres.at(azar.bounded(nombres.size())),
                                            nombres.at(azar.bounded(nombres.size())),
                                            apellidos.at(azar.bounded(apellidos.size())),
                                            apellidos.at(azar.bounded(apellidos.size())))
                                       .arg(i);
            if (!c.ejecutar("INSERT INTO Pacientes (NoHistoria, Nombre, NoIdentificacion) "
                            "VALUES (?, ?, ?)",
                            {QString("H%1").arg(i), nombre, QString::number(10000000 + i * 7)})
                     .ok)
                return false;
        }
        return c
            .ejecutar("INSERT INTO Pacientes (NoHistoria, Nombre, NoIdentificacion) "
                      "VALUES ('HX', 'María José Núñez', '52123')")
            .ok;
    });
}

void buscar(benchmark::State &estado, const char *texto)
{
    int filas = 0;
    for (auto _ : estado) {
        const mainwindow::ResultadoBusqueda r =
            mainwindow::BusquedaPacientes::proAPP_proPacienteBUSCAR(texto);
        filas = r.filas.size();
        benchmark::DoNotOptimize(filas);
    }
    estado.counters["filas"] = filas;
}

// The same search scanning the table, without the index.
void recorrer(benchmark::State &estado, const char *texto)
{
    int filas = 0;
    for (auto _ : estado) {
        data::Conexion c(data::sesion().ZUVGLvConexionDatos);
        QVariantList valores;
        const QString sql = mainwindow::BusquedaPacientes::sentencia(c, texto, false, valores);
        filas = c.consultar(sql, valores).filas.size();
        benchmark::DoNotOptimize(filas);
    }
    estado.counters["filas"] = filas;
}

} // namespace

BENCHMARK_CAPTURE(buscar, una_palabra, "nunez")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, dos_palabras, "maria jose")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, tres_palabras, "ibanez cardenas 4711")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, numero, "52123")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(recorrer, una_palabra, "nunez")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(recorrer, dos_palabras, "maria jose")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(recorrer, numero, "52123")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    g_clinica = std::make_unique<ClinicaPrueba>();
    if (!g_clinica->valida() || !llenar(*g_clinica))
        return 1;
    data::Sesion &s = data::sesion();
    s.ZUVGLvUsuarioNombre = "Administrador";
    s.ZUVGLvConexionDatos = g_clinica->cadenaDatos();
    s.ZUVGLvPermisoPacientesCrear = true;
    {
        // Built once, as the first search of a running program does.
        QElapsedTimer reloj;
        reloj.start();
        data::Conexion c(s.ZUVGLvConexionDatos);
        if (!mainwindow::BusquedaPacientes::prepararIndice(c))
            return 1;
        std::fprintf(stderr, "indice: %lld ms para %d pacientes\n", reloj.elapsed(), kPacientes);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_clinica.reset();
    return 0;
}
