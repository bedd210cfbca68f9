// Building the page of a 254-field document of mixed kinds from the store, as
// the record-entry window does when a document is added, and opening a stored
// entry of that document.
// Run: QT_QPA_PLATFORM=offscreen bench_pagina_campos --benchmark_repetitions=20
//      --benchmark_report_aggregates_only=true
#include "EjecutarBench.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "documents/PaginaCampos.h"
#include "editor/APLwDocumentos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/ModoEntrada.h"

#include "DocumentoMixto.h"

#include <QApplication>
#include <QDir>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using namespace documento_mixto;

std::unique_ptr<ClinicaPrueba> g_clinica;

// Only the building of the page is timed. The count, the check and the deletion happen with the
// clock stopped.
void construirPagina(benchmark::State &estado)
{
    editor::APLwDocumentos ventana;
    ponerModo(ventana, 1); // a new entry
    int controles = 0;
    for (auto _ : estado) {
        documents::PaginaCampos *p = ventana.proModulo_Documento_Load("Documento1", "Documento");
        estado.PauseTiming();
        controles = p->indices("DocumentoOBJ_TTL").size();
        if (!p->estadoCarga().ZUVDOCvPaginaCargada)
            estado.SkipWithError("la página no se construyó");
        // The page belongs to the caller here, so each round deletes its own and pages do not pile
        // up in the one shared window.
        delete p;
        estado.ResumeTiming();
    }
    // One title index is not a field of the document, so 255 indices are reported as 254 fields.
    estado.counters["campos"] = controles - 1;
}

// Opening the stored entry of 254 fields in a new record-entry window.
void mostrarEntrada(benchmark::State &estado)
{
    int cajas = 0;
    // Each round opens the entry in a fresh window, whose construction and destruction stay
    // outside the timing, so no round finds a page left by the one before.
    for (auto _ : estado) {
        estado.PauseTiming();
        auto ventana = std::make_unique<editor::APLwDocumentos>();
        estado.ResumeTiming();
        ventana->proFormDatos_Mostrar("Ana", "H1", "Documento1", "Documento", 1);
        estado.PauseTiming();
        documents::PaginaCampos *p = ventana->pagina(1);
        // A page alone is not enough: an error message shown by the program also fails the round.
        if (!p || !g_clinica->erroresMostrados().isEmpty())
            estado.SkipWithError("la entrada no se mostró");
        else
            cajas = p->indices("DocumentoOBJ_VIEW").size();
        ventana.reset();
        estado.ResumeTiming();
    }
    estado.counters["cajas"] = cajas;
}

} // namespace

BENCHMARK(construirPagina)->Unit(benchmark::kMillisecond);
BENCHMARK(mostrarEntrada)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Widgets need the application object, so it is created before any window.
    QApplication app(argc, argv);
    g_clinica = std::make_unique<ClinicaPrueba>();
    // The order matters: the structure is filled in first, then the entry that uses it is stored.
    if (!g_clinica->valida() || !llenar(*g_clinica) || !guardarEntrada(*g_clinica))
        return 1;
    data::Sesion &s = data::sesion();
    s.ZUVGLvUsuarioNombre = "Administrador";
    s.ZUVGLvConexionDatos = g_clinica->cadenaDatos();
    s.ZUVGLvSesionFecha = QDate::currentDate();
    s.ZUVGLvCarpetaPlantillas = g_clinica->programa() + "Plantillas/";
    // The folder must exist before the picture is saved, because QImage::save does not create it.
    QDir().mkpath(s.ZUVGLvCarpetaPlantillas);
    QImage dibujo(64, 64, QImage::Format_RGB32);
    dibujo.fill(Qt::gray);
    if (!dibujo.save(s.ZUVGLvCarpetaPlantillas + "cuerpo.png"))
        return 1;
    const int r = ejecutarBenchmarks(argc, argv);
    // The fixture is a global, so without this it would outlive the application object, which is
    // local to main.
    g_clinica.reset();
    return r;
}
