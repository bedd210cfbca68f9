// The store upgrade that writes with the decimal comma the calculated results
// an earlier build stored with a point ("1.234"), over n entries whose
// results are each a text of its own (the worst case: no two alike). Timed:
// opening the store (data::Almacen::comprobar), which runs the step. The
// time per entry should stay the same from 1,000 to 16,000; a second or two
// at most for 16,000.
//   bench_actualizar_resultados
#include "EjecutarBench.h"
#include "data/Bd.h"
#include "data/Esquema.h"
#include "data/EstadoAlmacen.h"
#include "fixtures/ClinicaPrueba.h"
#include "structures/Campo.h"
#include "structures/TablaDatos.h"

#include <QApplication>
#include <QSqlRecord>

#include <memory>

namespace
{

// The version of the stores whose results still have the point.
constexpr int kVersionConPunto = 5;

std::unique_ptr<ClinicaPrueba> g_clinica;
int g_entradas = 0; // entries in the store now

// The structure "Control" with one calculated field, "cR", and its table.
bool estructura(ClinicaPrueba &clinica)
{
    if (!clinica.ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"Control", "Control", true}) ||
        !clinica.ejecutar("INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, "
                          "Objeto, Activo) VALUES (?, ?, ?, ?, ?, ?)",
                          {"Control", 1, "cR", "cR", "CPOCA", true}))
        return false;
    structures::CampoRegistro r;
    r.Campo = "cR";
    r.Objeto = "CPOCA";
    data::Conexion c(clinica.cadenaDatos());
    const structures::SentenciaTabla s = structures::sentenciaCrearTabla(c, "Control", {r});
    return c.abierta() && s.ok && c.ejecutar(s.sql).ok;
}

QString conPunto(int n)
{
    return QString("%1.%2").arg(n % 1000).arg(n / 1000 % 1000, 3, 10, QChar('0'));
}

// Entries up to `entradas`, each patient's first; every result back in the
// C form and the store back at the version before the step.
bool preparar(ClinicaPrueba &clinica, int entradas)
{
    return data::Bd::transaccion(clinica.cadenaDatos(), [&](data::Conexion &c) {
        for (int n = g_entradas + 1; n <= entradas; ++n) {
            const QString historia = QString("H%1").arg(n);
            if (!c.ejecutar("INSERT INTO Documentos (NoHistoria, NoDocumento) VALUES (?, 1)",
                            {historia})
                     .ok ||
                !c.ejecutar("INSERT INTO DocumentosC (NoHistoria, NoDocumento, Documento) VALUES "
                            "(?, 1, ?)",
                            {historia, "Control"})
                     .ok ||
                !c.ejecutar("INSERT INTO \"Control\" (NoHistoria, NoDocumento, \"cR\") VALUES (?, "
                            "1, ?)",
                            {historia, conPunto(n)})
                     .ok)
                return false;
        }
        g_entradas = qMax(g_entradas, entradas);
        return c.ejecutar("UPDATE \"Control\" SET \"cR\" = replace(\"cR\", ',', '.')").ok &&
               data::Esquema::guardarVersion(c, kVersionConPunto, nullptr);
    });
}

// Whether every result of the first `entradas` has the comma now.
bool reescritas(ClinicaPrueba &clinica, int entradas)
{
    const data::ResultadoBd r = data::Bd::consultar(
        clinica.cadenaDatos(), "SELECT count(*) FROM \"Control\" WHERE \"cR\" LIKE '%,%'");
    return r.ok && !r.vacio() && r.filas.first().value(0).toInt() == entradas;
}

void BM_ActualizarResultados(benchmark::State &estado)
{
    const int entradas = int(estado.range(0));
    if (g_entradas > entradas) {
        estado.SkipWithError("the store holds more entries than asked for");
        return;
    }
    for (auto _ : estado) {
        estado.PauseTiming();
        const bool listo = preparar(*g_clinica, entradas);
        estado.ResumeTiming();
        if (!listo) {
            estado.SkipWithError("could not write the entries");
            return;
        }
        const data::EstadoAlmacen e = data::Almacen::comprobar(g_clinica->cadenaDatos());
        if (e.estado != data::EstadoAlmacen::Estado::Actualizado) {
            estado.SkipWithError(qPrintable("the store was not upgraded: " + e.mensaje));
            return;
        }
    }
    if (!reescritas(*g_clinica, entradas))
        estado.SkipWithError("a result was left with its point");
    estado.counters["entradas"] = entradas;
}

} // namespace

// From the smallest up: the store only grows.
BENCHMARK(BM_ActualizarResultados)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Iterations(veces(3))
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    g_clinica = std::make_unique<ClinicaPrueba>();
    if (!g_clinica->valida() || !estructura(*g_clinica))
        return 1;
    const int r = ejecutarBenchmarks(argc, argv);
    g_clinica.reset();
    return r;
}
