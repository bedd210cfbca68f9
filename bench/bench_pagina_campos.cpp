// Building the page of a 254-field document of mixed kinds from the store, as
// the record-entry window does when a document is added, and opening a stored
// entry of that document.
// Run: QT_QPA_PLATFORM=offscreen bench_pagina_campos --benchmark_repetitions=20
//      --benchmark_report_aggregates_only=true
#include "data/Bd.h"
#include "data/Sesion.h"
#include "documents/PaginaCampos.h"
#include "editor/APLwDocumentos.h"
#include "fixtures/ClinicaPrueba.h"

#include <QApplication>
#include <QDir>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

constexpr int kCampos = 254;

std::unique_ptr<ClinicaPrueba> g_clinica;

struct Clase {
    const char *objeto;
    const char *tamano;
    const char *datos;
    const char *formato;
};

// Every kind of the page, the loaders' own and those that get title and frame.
const Clase kClases[] = {
    {"TXTCT", "50", "ZUV5¶Sin novedad¶", ""},
    {"TXTAM", "", "ZUV5¶Texto largo¶", ""},
    {"NUMER", "Largo", "ZUV5¶72¶", "#,##0.00"},
    {"NUMIN", "Byte (0 a 255)", "ZUV5¶5¶INC:1;MIN:0;MAX:10", ""},
    {"OSINO", "", "ZUV5¶SI¶", ""},
    {"FECHA", "", "ZUV5¶¶HOY", "dd/mmm/yyyy"},
    {"IMGEN", "", "ZUV5¶cuerpo.png¶", ""},
    {"TTSEP", "", "ZUV5¶¶", ""},
    {"TTULO", "", "ZUV5¶¶", ""},
    {"LSTDO", "", "ZUV5¶¶Uno;Dos;Tres", ""},
};

bool llenar(ClinicaPrueba &clinica)
{
    return data::Bd::transaccion(clinica.cadenaDatos(), [&](data::Conexion &c) {
        for (int i = 1; i <= kCampos; ++i) {
            const Clase &k = kClases[i % std::size(kClases)];
            const QString superior = QString::number(1 + i * 1.5, 'f', 1).replace('.', ',');
            if (!c.ejecutar("INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, "
                            "Objeto, MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, "
                            "Requerido, Activo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {"Documento1", i, QString("cpo%1").arg(i), QString("Campo %1").arg(i),
                             QString::fromUtf8(k.objeto), QString("%1,5").arg(1 + (i % 3) * 6),
                             superior, "5,5", "1,2", QString::fromUtf8(k.formato),
                             QString::fromUtf8(k.tamano), QString::fromUtf8(k.datos),
                             i % 2 ? "1" : "0", true})
                     .ok)
                return false;
        }
        return true;
    });
}

void construirPagina(benchmark::State &estado)
{
    editor::APLwDocumentos ventana;
    int controles = 0;
    for (auto _ : estado) {
        documents::PaginaCampos *p = ventana.proModulo_Documento_Load("Documento1", "Documento");
        estado.PauseTiming();
        controles = p->indices("DocumentoOBJ_TTL").size();
        if (!p->ZUVDOCvPaginaCargada)
            estado.SkipWithError("la página no se construyó");
        delete p;
        estado.ResumeTiming();
    }
    estado.counters["campos"] = controles - 1;
}

// The structure's data table with one stored entry of patient "H1", listed in
// DocumentosC under the header row.
bool guardarEntrada(ClinicaPrueba &clinica)
{
    return data::Bd::transaccion(clinica.cadenaDatos(), [&](data::Conexion &c) {
        QStringList columnas{"NoHistoria VARCHAR(15)", "NoDocumento INTEGER"};
        QStringList nombres{"NoHistoria", "NoDocumento"};
        QVariantList valores{"H1", 1};
        for (int i = 1; i <= kCampos; ++i) {
            const QString objeto = QString::fromUtf8(kClases[i % std::size(kClases)].objeto);
            const QString nombre = c.identificador(QString("cpo%1").arg(i));
            QString tipo = "VARCHAR(255)";
            QVariant valor = QString("Valor %1").arg(i);
            if (objeto == "NUMER" || objeto == "NUMIN") {
                tipo = "DOUBLE PRECISION";
                valor = 1234.5 + i;
            } else if (objeto == "OSINO") {
                tipo = "BOOLEAN";
                valor = i % 2 == 0;
            } else if (objeto == "FECHA") {
                tipo = "DATE";
                valor = QDate(2026, 3, 5);
            } else if (objeto == "IMGEN" || objeto == "TTSEP" || objeto == "TTULO") {
                continue;
            }
            columnas << nombre + " " + tipo;
            nombres << nombre;
            valores << valor;
        }
        const QString tabla = c.identificador("Documento1");
        QStringList marcas;
        for (int i = 0; i < valores.size(); ++i)
            marcas << "?";
        return c.ejecutar(QString("CREATE TABLE %1 (%2)").arg(tabla, columnas.join(", "))).ok &&
               c.ejecutar(QString("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(tabla, nombres.join(", "), marcas.join(", ")),
                          valores)
                   .ok &&
               c.ejecutar("INSERT INTO Documentos (NoHistoria, NoDocumento, Clasificacion, Fecha, "
                          "Hora, RegistroUsuario) VALUES (?, ?, ?, ?, ?, ?)",
                          {"H1", 1, "Normal", QDate(2026, 12, 11), "08:49:08", "Administrador"})
                   .ok &&
               c.ejecutar("INSERT INTO DocumentosC (NoHistoria, NoDocumento, Documento) "
                          "VALUES (?, ?, ?)",
                          {"H1", 1, "Documento1"})
                   .ok;
    });
}

// Opening the stored entry of 254 fields in a new record-entry window.
void mostrarEntrada(benchmark::State &estado)
{
    int cajas = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        auto ventana = std::make_unique<editor::APLwDocumentos>();
        estado.ResumeTiming();
        ventana->proFormDatos_Mostrar("Ana", "H1", "Documento1", "Documento", 1);
        estado.PauseTiming();
        documents::PaginaCampos *p = ventana->pagina(1);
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
    QApplication app(argc, argv);
    g_clinica = std::make_unique<ClinicaPrueba>();
    if (!g_clinica->valida() || !llenar(*g_clinica) || !guardarEntrada(*g_clinica))
        return 1;
    data::Sesion &s = data::sesion();
    s.ZUVGLvUsuarioNombre = "Administrador";
    s.ZUVGLvConexionDatos = g_clinica->cadenaDatos();
    s.ZUVGLvSesionFecha = QDate::currentDate();
    s.ZUVGLvCarpetaPlantillas = g_clinica->programa() + "Plantillas/";
    QDir().mkpath(s.ZUVGLvCarpetaPlantillas);
    QImage dibujo(64, 64, QImage::Format_RGB32);
    dibujo.fill(Qt::gray);
    if (!dibujo.save(s.ZUVGLvCarpetaPlantillas + "cuerpo.png"))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_clinica.reset();
    return 0;
}
