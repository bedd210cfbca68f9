// Building a document page whose list fields read the store: 12 lists whose
// query never ends (they share the page's one time limit) and 254 quick lists
// (one query each on the kept connection). On the server: set
// CLINARA_PRUEBA_ALMACEN=postgresql and CLINARA_PRUEBA_PG to the file that
// scripts/postgresql-pruebas.sh writes.
// Run: QT_QPA_PLATFORM=offscreen bench_listas_pagina --benchmark_repetitions=3
//      --benchmark_report_aggregates_only=true
#include "EjecutarBench.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "documents/ListasCampos.h"
#include "documents/PaginaCampos.h"
#include "editor/APLwDocumentos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/ModoEntrada.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

std::unique_ptr<ClinicaPrueba> g_clinica;

constexpr int kLentas = 12;
constexpr int kRapidas = 254;

bool llenar(const QString &documento, int campos, const QString &configuracion)
{
    return data::Bd::transaccion(g_clinica->cadenaDatos(), [&](data::Conexion &c) {
        for (int i = 1; i <= campos; ++i)
            if (!c.ejecutar("INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, "
                            "Objeto, MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, "
                            "Requerido, Activo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {documento, i, QString("lst%1").arg(i), QString("Lista %1").arg(i),
                             "LSTBD", "1", QString::number(1 + i * 1.5), "5,5", "1,2", "", "50",
                             "ZUV5¶¶" + configuracion, "0", true})
                     .ok)
                return false;
        return true;
    });
}

// Under the sanitizers (the CI build) a query takes many times as long as
// in the program: the quick lists would pass the page's own time limit
// there, so they are given the time the whole run allows instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kMsListasRapidas = 600000;
#else
constexpr int kMsListasRapidas = 0; // the page's own limit
#endif

// The last list must read `esperado`, or begin with it when `prefijo` (a
// failed list adds the reason after it).
void construir(benchmark::State &estado, const char *documento, const QString &esperado, int campos,
               bool prefijo, int msListas = 0)
{
    editor::APLwDocumentos ventana;
    ponerModo(ventana, 1); // a new entry
    if (msListas > 0)
        ventana.compartirPlazoListas(msListas);
    for (auto _ : estado) {
        documents::PaginaCampos *p = ventana.proModulo_Documento_Load(documento, "Listas");
        estado.PauseTiming();
        QString falla;
        if (!p || !p->estadoCarga().ZUVDOCvPaginaCargada)
            falla = "la página no se construyó";
        else if (const QString ultima =
                     documents::controles::tag(p->control("DocumentoOBJ_LST", campos)).toString();
                 prefijo ? !ultima.startsWith(esperado) : ultima != esperado)
            falla = "la última lista no es la esperada: " + ultima;
        delete p;
        // A round that failed its check is the last: its time means nothing.
        if (!falla.isEmpty()) {
            estado.SkipWithError(qPrintable(falla));
            break;
        }
        estado.ResumeTiming();
    }
    estado.counters["listas"] = campos;
}

void paginaListasLentas(benchmark::State &estado)
{
    construir(estado, "Lentas", documents::kErrorLista, kLentas, true);
}

void pagina254Listas(benchmark::State &estado)
{
    construir(estado, "Rapidas", ";A;B", kRapidas, false, kMsListasRapidas);
}

} // namespace

BENCHMARK(paginaListasLentas)->Unit(benchmark::kMillisecond)->Iterations(veces(1));
BENCHMARK(pagina254Listas)->Unit(benchmark::kMillisecond)->Iterations(veces(3));

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    g_clinica = std::make_unique<ClinicaPrueba>();
    if (!g_clinica->valida() ||
        !g_clinica->ejecutar("CREATE TABLE ListaBanco (Orden INTEGER, Nombre VARCHAR(20))") ||
        !g_clinica->ejecutar("INSERT INTO ListaBanco (Orden, Nombre) VALUES (1, 'A')") ||
        !g_clinica->ejecutar("INSERT INTO ListaBanco (Orden, Nombre) VALUES (2, 'B')") ||
        !llenar("Lentas", kLentas,
                "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) "
                "SELECT count(*) FROM c;ZUV Datos") ||
        !llenar("Rapidas", kRapidas, "SELECT Nombre FROM ListaBanco ORDER BY Orden;ZUV Datos"))
        return 1;
    data::Sesion &s = data::sesion();
    s.ZUVGLvUsuarioNombre = "Administrador";
    s.ZUVGLvConexionDatos = g_clinica->cadenaDatos();
    s.ZUVGLvConexionReferencia = g_clinica->cadenaReferencia();
    s.ZUVGLvSesionFecha = QDate::currentDate();
    const int r = ejecutarBenchmarks(argc, argv);
    g_clinica.reset();
    return r;
}
