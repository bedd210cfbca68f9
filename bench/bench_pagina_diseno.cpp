// The design page of the structure window: building a 254-field page of every
// kind (20 lists read from a 1,000-row table), one move of a field, a field
// dropped onto a 253-field page and one arrow key in keyboard-move mode; on
// the 254-field page: "=" over a chain of 20 calculated fields, one step of a
// stepped number and opening a fixed list of 1,000 items.
// Run: bench_pagina_diseno --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include "EjecutarBench.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "designer/PaginaDisenoCampos.h"
#include "documents/PaginaCampos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "structures/APLwDocumentosAdmin.h"
#include "structures/ModeloCampos.h"
#include "structures/TiposCampo.h"

#include <QAbstractButton>
#include <QFrame>
#include <QListWidget>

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
    const auto &tipos = structures::descriptoresCampo();
    for (int i = 0; i < kCampos; ++i) {
        structures::CampoRegistro c;
        c.objINDX = i + 1;
        c.Objeto = tipos.at((i + 7) % tipos.size())->codigo();
        c.Campo = QString("cpo%1").arg(i + 1);
        c.Titulo = QString("Campo %1").arg(i + 1);
        c.MLateral = 1 + 9.5f * float(i % 2);
        c.MSuperior = 1.5f + 1.8f * float(i / 2);
        c.TAncho = 8;
        c.TAlto = c.Objeto == "TXTAM" || c.Objeto == "IMGEN" ? 1.2f : 0.6f;
        c.Activo = true;
        c.Requerido = i % 2 == 0;
        c.Tamano = c.Objeto == "TXTCT"                   ? "50"
                   : c.Objeto.codigo().startsWith("NUM") ? "Entero (-32.768 a 32.767 )"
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

designer::PaginaDisenoCampos *paginaDiseno(benchmark::State &estado)
{
    auto *p = qobject_cast<designer::PaginaDisenoCampos *>(g_ventana->DocumentoPAG());
    if (!p)
        estado.SkipWithError("not the designer's page");
    return p;
}

// The index of the n-th field (from 0) of kind `tipo`; 0 when there is none.
int indiceDeTipo(const QString &tipo, int n = 0)
{
    const auto &filas = g_ventana->PanelCamposLST().registros();
    for (int i = 0; i < filas.size(); ++i)
        if (filas.at(i).Objeto == tipo && n-- == 0)
            return i + 1;
    return 0;
}

// The page built from `filas` for one case; the shared rows come back after it.
struct PaginaDeCaso {
    explicit PaginaDeCaso(const QVector<structures::CampoRegistro> &filas)
        : original(g_ventana->PanelCamposLST().registros())
    {
        g_ventana->PanelCamposLST().cargar(filas);
        g_ventana->DocumentoPAG()->proModulo_Documento_LoadLST(0);
    }
    ~PaginaDeCaso() { g_ventana->PanelCamposLST().cargar(original); }
    QVector<structures::CampoRegistro> original;
};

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

// A "Texto corto" dropped onto a page of 253 fields; each drop is undone
// outside the timing.
void soltar(benchmark::State &estado)
{
    structures::ModeloCampos &grid = g_ventana->PanelCamposLST();
    const QVector<structures::CampoRegistro> todas = grid.registros();
    grid.cargar(todas.mid(0, kCampos - 1));
    auto *pagina = paginaDiseno(estado);
    if (!pagina)
        return;
    pagina->proModulo_Documento_LoadLST(0);
    const structures::ArrastreCampo arrastre{"TXTCT", "Texto corto", QPoint(300, 200)};
    for (auto _ : estado) {
        if (!pagina->DocumentoPAG_DragDrop(arrastre, QPoint(3000, 9000)))
            estado.SkipWithError("drop refused");
        estado.PauseTiming();
        pagina->descargarCampo(pagina->DocumentoPAG().estadoCarga().ZUVDOCvCampoIndice);
        grid.quitarFila(grid.filas());
        estado.ResumeTiming();
    }
    grid.cargar(todas);
}

// One arrow key on a selected field in keyboard-move mode, right then left.
void flecha(benchmark::State &estado)
{
    auto *pagina = paginaDiseno(estado);
    if (!pagina)
        return;
    pagina->proModulo_Documento_LoadLST(0);
    pagina->proDocumentoSEL_Alternar(3);
    pagina->proDocumentoSEL_Alternar(3);
    if (!pagina->seleccion().ZUVADMvSeleccionMover)
        estado.SkipWithError("not in keyboard-move mode");
    bool ida = true;
    for (auto _ : estado) {
        pagina->teclaFlecha(ida ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
        ida = !ida;
    }
}

// "=" on the last of 21 calculated fields, each reading the one before.
void calcularCadena(benchmark::State &estado)
{
    // Every twelfth row becomes a calculated field reading the one before.
    QVector<structures::CampoRegistro> filas = campos();
    QString anterior;
    int ultimo = 0;
    for (int n = 0; n <= 20; ++n) {
        structures::CampoRegistro &c = filas[12 * n];
        c.Objeto = "CPOCA";
        c.Tamano.clear();
        c.DatosCONFIG = anterior.isEmpty() ? "1" : "[" + anterior + "] + 1";
        anterior = c.Campo;
        ultimo = 12 * n + 1;
    }
    const PaginaDeCaso caso(filas);
    auto *p = paginaDiseno(estado);
    if (!p)
        return;
    for (auto _ : estado)
        p->DocumentoPAG().calculos().subDocumentoOBJ_Calcular(ultimo);
    estado.counters["resultado"] = p->campo(ultimo).valorTexto.toDouble();
}

// One step of a stepped number, up then down.
void paso(benchmark::State &estado)
{
    auto *p = paginaDiseno(estado);
    if (!p)
        return;
    p->proModulo_Documento_LoadLST(0);
    const int numero = indiceDeTipo("NUMIN");
    bool arriba = true;
    for (auto _ : estado) {
        p->DocumentoPAG()
            .control<QAbstractButton>(
                arriba ? documents::Arreglo::NUMup : documents::Arreglo::NUMdw, numero)
            ->click();
        arriba = !arriba;
    }
}

// A fixed list of 1,000 items opened; it is closed outside the timing.
void abrirLista(benchmark::State &estado)
{
    QVector<structures::CampoRegistro> filas = campos();
    QStringList items;
    for (int i = 0; i < 1000; ++i)
        items << QString("Elemento %1").arg(i);
    int lista = 0;
    for (int i = 0; i < filas.size() && !lista; ++i)
        if (filas[i].Objeto == "LSTDO") {
            filas[i].DatosCONFIG = items.join(';');
            lista = i + 1;
        }
    const PaginaDeCaso caso(filas);
    auto *p = paginaDiseno(estado);
    if (!p)
        return;
    documents::PaginaCampos &pagina = p->DocumentoPAG();
    for (auto _ : estado) {
        pagina.control<QAbstractButton>(documents::Arreglo::LSTbtn, lista)->click();
        estado.PauseTiming();
        pagina.emergentes().cerrarLista();
        estado.ResumeTiming();
    }
    estado.counters["items"] = control<QListWidget>(pagina, "DocumentoLST_ListaLST")->count();
}

} // namespace

BENCHMARK(construir)->Unit(benchmark::kMillisecond);
BENCHMARK(mover)->Unit(benchmark::kMillisecond);
BENCHMARK(soltar)->Unit(benchmark::kMillisecond);
BENCHMARK(flecha)->Unit(benchmark::kMillisecond);
BENCHMARK(calcularCadena)->Unit(benchmark::kMillisecond);
BENCHMARK(paso)->Unit(benchmark::kMillisecond);
BENCHMARK(abrirLista)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return ejecutarBenchmarksConVentanas(argc, argv, preparar, [] {
        g_ventana.reset();
        g_clinica.reset();
    });
}
