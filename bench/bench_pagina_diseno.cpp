// The design page of the structure window: building a 254-field page of every
// kind (20 lists read from a 1,000-row table), and one move of a field.
// Run: bench_pagina_diseno --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include "EjecutarBench.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "structures/APLwDocumentosAdmin.h"
#include "structures/ModeloCampos.h"
#include "structures/TiposCampo.h"

#include <memory>

namespace
{

constexpr int kCampos = 254;
constexpr int kFilasLista = 1000;

std::unique_ptr<ClinicaPrueba> g_clinica;
std::unique_ptr<structures::APLwDocumentosAdmin> g_ventana;

bool llenarTabla(ClinicaPrueba &clinica)
{
    if (!clinica.ejecutar("CREATE TABLE Mil (Nombre VARCHAR(40))"))
        return false;
    return data::Bd::transaccion(clinica.cadenaDatos(), [](data::Conexion &c) {
        for (int i = 0; i < kFilasLista; ++i)
            if (!c.ejecutar("INSERT INTO Mil (Nombre) VALUES (?)", {QString("Valor %1").arg(i)}).ok)
                return false;
        return true;
    });
}

// The thirteen kinds in turn, the query list first (so 20 of them), two to a
// row down the page.
QVector<structures::CampoRegistro> campos()
{
    QVector<structures::CampoRegistro> r;
    const auto &tipos = structures::tiposCampo();
    for (int i = 0; i < kCampos; ++i) {
        structures::CampoRegistro c;
        c.objINDX = i + 1;
        c.Objeto = tipos.at((i + 7) % tipos.size()).codigo;
        c.Campo = QString("cpo%1").arg(i + 1);
        c.Titulo = QString("Campo %1").arg(i + 1);
        c.MLateral = 1 + 9.5f * float(i % 2);
        c.MSuperior = 1.5f + 1.8f * float(i / 2);
        c.TAncho = 8;
        c.TAlto = c.Objeto == "TXTAM" || c.Objeto == "IMGEN" ? 1.2f : 0.6f;
        c.Activo = true;
        c.Requerido = i % 2 == 0;
        c.Tamano = c.Objeto == "TXTCT"          ? "50"
                   : c.Objeto.startsWith("NUM") ? "Entero (-32.768 a 32.767 )"
                                                : QString();
        c.DatosPREDET = c.Objeto == "OSINO" ? "SI" : "12";
        if (c.Objeto == "LSTBD")
            c.DatosCONFIG = "SELECT Nombre FROM Mil;ZUV Datos";
        else if (c.Objeto == "LSTDO")
            c.DatosCONFIG = "A;B;C";
        else if (c.Objeto == "NUMIN")
            c.DatosCONFIG = "INC:1;MIN:0;MAX:255";
        else if (c.Objeto == "CPOCA")
            c.DatosCONFIG = "[cpo3] * 2";
        r << c;
    }
    return r;
}

bool preparar()
{
    g_clinica = std::make_unique<ClinicaPrueba>();
    if (!g_clinica->valida() || !llenarTabla(*g_clinica))
        return false;
    data::Sesion &s = data::sesion();
    s.ZUVGLvUsuarioNombre = "Administrador";
    s.ZUVGLvConexionDatos = g_clinica->cadenaDatos();
    s.ZUVGLvSesionFecha = QDate(2026, 12, 11);
    s.ZUVGLvPermisoConfiguracionAcceso = true;
    s.ZUVGLvPermisoDocumentosClinicosCrear = true;
    g_ventana = std::make_unique<structures::APLwDocumentosAdmin>();
    g_ventana->proFormDatos_Nuevo();
    g_ventana->PanelCamposLST().cargar(campos());
    int listas = 0;
    for (const structures::CampoRegistro &c : g_ventana->PanelCamposLST().registros())
        listas += c.Objeto == "LSTBD";
    return listas == 20;
}

// The whole page rebuilt from the grid, as showing a structure does.
void construir(benchmark::State &estado)
{
    for (auto _ : estado)
        g_ventana->DocumentoPAG()->proModulo_Documento_LoadLST(0);
    estado.counters["campos"] = g_ventana->DocumentoPAG()->indices().size() - 1;
    estado.counters["alto_twips"] = g_ventana->DocumentoPAG()->altoTwips();
    // The first field is a query list: an empty first item and the table's rows.
    estado.counters["items_lista"] = g_ventana->DocumentoPAG()->campo(1).listaTag.count(';');
}

// One step of the selected field, as an arrow key or the panel gives it.
void mover(benchmark::State &estado)
{
    g_ventana->DocumentoPAG()->proModulo_Documento_LoadLST(0);
    // A stepped number: a box and two buttons beside title and frame.
    const auto &filas = g_ventana->PanelCamposLST().registros();
    int numero = 0;
    while (numero < filas.size() && filas.at(numero).Objeto != "NUMIN")
        ++numero;
    g_ventana->DocumentoPAG()->proDocumentoSEL_Seleccionar(numero + 1, false);
    if (!g_ventana->DocumentoPAG()->seleccion().ZUVADMvSeleccion)
        estado.SkipWithError("no field selected");
    bool ida = true;
    for (auto _ : estado) {
        g_ventana->DocumentoPAG()->proDocumentoSEL_Mover("MoverL", ida ? 2.1f : 2.0f);
        ida = !ida;
    }
}

} // namespace

BENCHMARK(construir)->Unit(benchmark::kMillisecond);
BENCHMARK(mover)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return ejecutarBenchmarksConVentanas(argc, argv, preparar, [] {
        g_ventana.reset();
        g_clinica.reset();
    });
}
