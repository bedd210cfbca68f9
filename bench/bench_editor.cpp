// The record-entry window of a 254-field document of mixed kinds, from the
// call a click on the documents menu or the pane's open button makes to the
// window shown and laid out: a new entry and a stored entry; and closing an
// unchanged entry until the window is gone. With 20 prescriptions and 50
// images on that entry: switching the page among the document, a
// prescription and image 50, opening then closing each pop-up, showing or
// hiding the patient panel, removing an image and printing the whole content
// into a count. The Add pop-up's lists: 2,000 saved prescription texts opened
// and searched, 500 document templates listed.
// Run: bench_editor --benchmark_repetitions=20 --benchmark_report_aggregates_only=true
#include "app/Programa.h"
#include "core/Servicios.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "documents/PanelImagenes.h"
#include "editor/APLwDocumentos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "ui/BotonPlano.h"
#include "ui/Rejilla.h"

#include "DocumentoMixto.h"
#include "EjecutarBench.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPointer>

#include <memory>

namespace
{

std::unique_ptr<ClinicaPrueba> g_clinica;
constexpr int kTextosGuardados = 2000;
constexpr int kPlantillas = 500;

core::ParametrosEditor parametros(int proceso)
{
    core::ParametrosEditor p;
    p.inProceso = proceso;
    p.inPacienteNombre = "Ana";
    p.inPacienteNoKX = "H1";
    p.inDocumentoTitulo = "Documento";
    p.inDocumentoNombre = "Documento1";
    p.inMOSTRANDO_DocumentoNo = proceso == 2 ? 1 : 0;
    return p;
}

editor::APLwDocumentos *editorAbierto()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<editor::APLwDocumentos *>(w); v && v->isVisible())
            return v;
    return nullptr;
}

// Closes the window left open (unchanged) and lets it go.
bool cerrar(editor::APLwDocumentos *w)
{
    QPointer<editor::APLwDocumentos> ventana = w;
    if (!ventana || !ventana->close())
        return false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ventana.isNull();
}

void abrir(benchmark::State &estado, int proceso)
{
    int documentos = 0;
    for (auto _ : estado) {
        core::editorDocumentos().proFormUI_Inicializar(parametros(proceso));
        QCoreApplication::processEvents();
        estado.PauseTiming();
        editor::APLwDocumentos *w = editorAbierto();
        documentos = w ? w->documentos() : 0;
        if (!w || documentos != 1 || w->estado().ZUVDOCvFormDatosProceso != proceso ||
            !g_clinica->erroresMostrados().isEmpty() || !cerrar(w))
            estado.SkipWithError("el editor no se abrió");
        estado.ResumeTiming();
    }
    estado.counters["documentos"] = documentos;
}

void entradaNueva(benchmark::State &estado)
{
    abrir(estado, 1);
}

void entradaGuardada(benchmark::State &estado)
{
    abrir(estado, 2);
}

void cerrarSinCambios(benchmark::State &estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        core::editorDocumentos().proFormUI_Inicializar(parametros(1));
        QCoreApplication::processEvents();
        editor::APLwDocumentos *w = editorAbierto();
        estado.ResumeTiming();
        if (!cerrar(w))
            estado.SkipWithError("el editor no se cerró");
    }
}

// A new entry of the 254-field page with 20 prescriptions and 50 images;
// null when it could not be built.
editor::APLwDocumentos *entradaCompleta()
{
    core::editorDocumentos().proFormUI_Inicializar(parametros(1));
    QCoreApplication::processEvents();
    editor::APLwDocumentos *w = editorAbierto();
    if (!w)
        return nullptr;
    for (int i = 1; i <= 20; ++i)
        w->proModulo_Prescripcion_Agregar(QString("Receta %1").arg(i), "Reposo", false, 0, false);
    const QString dibujo = data::sesion().ZUVGLvCarpetaPlantillas + "cuerpo.png";
    for (int i = 1; i <= 50; ++i)
        w->proModulo_Imagen_Agregar(dibujo, QString("Imagen %1").arg(i), false);
    if (w->imagenesEntrada().ZUVDOCvImagenesCant() != 50) {
        w->proFormDatos_Abrir(false);
        cerrar(w);
        return nullptr;
    }
    return w;
}

void cambiarElementoDePagina(benchmark::State &estado)
{
    editor::APLwDocumentos *w = entradaCompleta();
    if (!w) {
        estado.SkipWithError("la entrada no se armó");
        return;
    }
    int paso = 0;
    for (auto _ : estado) {
        switch (paso++ % 3) {
        case 0:
            w->seleccionDocumento(1);
            break;
        case 1:
            w->seleccionPrescripcion(10);
            break;
        default:
            w->seleccionImagen(50);
        }
        QCoreApplication::processEvents();
    }
    w->proFormDatos_Abrir(false);
    if (!cerrar(w))
        estado.SkipWithError("el editor no se cerró");
}

void abrirYCerrarMenus(benchmark::State &estado)
{
    editor::APLwDocumentos *w = entradaCompleta();
    if (!w) {
        estado.SkipWithError("la entrada no se armó");
        return;
    }
    for (auto _ : estado) {
        w->proMenuAgregar_Mostrar();
        w->proMenu_Cerrar();
        w->proMenuOpciones_Mostrar();
        w->proMenu_Cerrar();
        w->proMenuImprimir_Mostrar();
        w->proMenu_Cerrar();
        QCoreApplication::processEvents();
    }
    w->proFormDatos_Abrir(false);
    if (!cerrar(w))
        estado.SkipWithError("el editor no se cerró");
}

// A new entry's window; null, the run marked failed, when it did not open.
editor::APLwDocumentos *editorNuevo(benchmark::State &estado)
{
    core::editorDocumentos().proFormUI_Inicializar(parametros(1));
    QCoreApplication::processEvents();
    editor::APLwDocumentos *w = editorAbierto();
    if (!w)
        estado.SkipWithError("el editor no se abrió");
    return w;
}

// The first opening of "Prescripción desde plantillas..." in a window: the
// 2,000 saved texts read and put in the list.
void abrirPrescripcionesGuardadas(benchmark::State &estado)
{
    int filas = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        editor::APLwDocumentos *w = editorNuevo(estado);
        if (!w)
            break;
        w->proMenuAgregar_Mostrar();
        estado.ResumeTiming();
        control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 4)->click();
        QCoreApplication::processEvents();
        estado.PauseTiming();
        filas = control<ui::Rejilla>(*w, "BotonAgregarMenuPresLST")->filas();
        w->proFormDatos_Abrir(false);
        if (filas != kTextosGuardados || !cerrar(w))
            estado.SkipWithError("la lista no se llenó");
        estado.ResumeTiming();
    }
    estado.counters["textos"] = filas;
}

// One keystroke in the search box over the 2,000 texts, alternately
// narrowing and widening the search.
void buscarEnPrescripcionesGuardadas(benchmark::State &estado)
{
    editor::APLwDocumentos *w = editorNuevo(estado);
    if (!w)
        return;
    w->proMenuAgregar_Mostrar();
    control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 4)->click();
    QLineEdit *buscar = control<QLineEdit>(*w, "BotonAgregarMenuPresBuscarTXT");
    buscar->setText("Receta 1");
    bool mas = true;
    for (auto _ : estado) {
        buscar->setText(mas ? "Receta 12" : "Receta 1");
        QCoreApplication::processEvents();
        mas = !mas;
    }
    w->proFormDatos_Abrir(false);
    if (!cerrar(w))
        estado.SkipWithError("el editor no se cerró");
}

// The document templates of the page's structure listed from a folder of
// 500 templates of 254 fields.
void listarPlantillasDeDocumento(benchmark::State &estado)
{
    editor::APLwDocumentos *w = editorNuevo(estado);
    if (!w)
        return;
    for (auto _ : estado)
        w->proMenuAgregar_LoadDOCSplantillas("Documento1");
    estado.counters["plantillas"] = control<ui::Rejilla>(*w, "BotonAgregarMenuDPlaLST")->filas();
    if (control<ui::Rejilla>(*w, "BotonAgregarMenuDPlaLST")->filas() != kPlantillas)
        estado.SkipWithError("no se listaron todas");
    w->proFormDatos_Abrir(false);
    if (!cerrar(w))
        estado.SkipWithError("el editor no se cerró");
}

bool guardarTextos()
{
    return data::Bd::transaccion(g_clinica->cadenaDatos(), [](data::Conexion &c) {
        for (int i = 1; i <= kTextosGuardados; ++i)
            if (!c.ejecutar(
                      "INSERT INTO PrescripcionesMedicas (Nombre, Prescripcion, "
                      "RegistroUsuario) VALUES (?, ?, ?)",
                      {QString("Receta %1").arg(i),
                       QString("Acetaminofén 500 mg cada %1 horas").arg(i),
                       i % 4 ? QVariant("Administrador") : QVariant(QMetaType(QMetaType::QString))})
                     .ok)
                return false;
        return true;
    });
}

bool escribirPlantillas(const QString &carpeta)
{
    QByteArray cuerpo;
    for (int campo = 1; campo <= 254; ++campo)
        cuerpo += QString("[campo%1]\r\nvalor del campo %1\r\n").arg(campo).toLatin1();
    for (int i = 1; i <= kPlantillas; ++i) {
        QFile f(carpeta + QString("Plantilla %1.mvvpdc").arg(i));
        if (!f.open(QIODevice::WriteOnly) || f.write("Documento1\r\n" + cuerpo) <= 0)
            return false;
    }
    return true;
}

// Shows or hides the patient panel, the window laid out again each time.
void alternarPanelPaciente(benchmark::State &estado)
{
    editor::APLwDocumentos *w = entradaCompleta();
    if (!w) {
        estado.SkipWithError("la entrada no se armó");
        return;
    }
    for (auto _ : estado) {
        w->BotonOpcionesMenuBTN_Click(1);
        QCoreApplication::processEvents();
    }
    w->proFormDatos_Abrir(false);
    if (!cerrar(w))
        estado.SkipWithError("el editor no se cerró");
}

// Removes image 50 of 50 ("Sí" is the question's default answer here) and
// selects the new last one; the image comes back between rounds.
void quitarImagen(benchmark::State &estado)
{
    editor::APLwDocumentos *w = entradaCompleta();
    if (!w) {
        estado.SkipWithError("la entrada no se armó");
        return;
    }
    const QString dibujo = data::sesion().ZUVGLvCarpetaPlantillas + "cuerpo.png";
    for (auto _ : estado) {
        estado.PauseTiming();
        if (w->imagenesEntrada().ZUVDOCvImagenesCant() < 50)
            w->proModulo_Imagen_Agregar(dibujo, "Imagen 50", false);
        w->seleccionImagen(50);
        QCoreApplication::processEvents();
        estado.ResumeTiming();
        w->BotonQuitar_Click();
        QCoreApplication::processEvents();
        estado.PauseTiming();
        if (w->imagenesEntrada().ZUVDOCvImagenSeleccion() != 49)
            estado.SkipWithError("la imagen no se quitó");
        estado.ResumeTiming();
    }
    w->proFormDatos_Abrir(false);
    if (!cerrar(w))
        estado.SkipWithError("el editor no se cerró");
}

// Counts the prints instead of printing.
class DestinoContado : public editor::DestinoImpresion
{
public:
    void documento(bool, bool, int, const QString &) override { ++impresiones; }
    void prescripcion(bool, bool, int) override { ++impresiones; }
    void imagenes(bool, bool, bool, int, int) override { ++impresiones; }
    void pausa() override { ++pausas; }
    void esperarEnVistas(bool) override {}
    int impresiones = 0;
    int pausas = 0;
};

// The print action over the whole content (document, 20 prescriptions, 50
// images) with no pause, from reading the pop-up to the last print.
void imprimirTodoElContenido(benchmark::State &estado)
{
    editor::APLwDocumentos *w = entradaCompleta();
    if (!w) {
        estado.SkipWithError("la entrada no se armó");
        return;
    }
    w->BotonImprimirMenuOPTcont_Click(2);
    w->BotonImprimirMenuCHKopciones_Click(2);
    int impresiones = 0;
    for (auto _ : estado) {
        DestinoContado destino;
        const editor::AccionImprimir accion(w->opcionesImpresion(), w->contenidoImpresion());
        accion.ejecutar(accion.pasos(), destino);
        impresiones = destino.impresiones;
        if (impresiones != 22 || destino.pausas != 0)
            estado.SkipWithError("no se imprimió todo el contenido");
    }
    estado.counters["impresiones"] = impresiones;
    w->proFormDatos_Abrir(false);
    if (!cerrar(w))
        estado.SkipWithError("el editor no se cerró");
}

} // namespace

BENCHMARK(abrirPrescripcionesGuardadas)->Unit(benchmark::kMillisecond);
BENCHMARK(buscarEnPrescripcionesGuardadas)->Unit(benchmark::kMillisecond);
BENCHMARK(listarPlantillasDeDocumento)->Unit(benchmark::kMillisecond);
BENCHMARK(cambiarElementoDePagina)->Unit(benchmark::kMillisecond);
BENCHMARK(abrirYCerrarMenus)->Unit(benchmark::kMillisecond);
BENCHMARK(entradaNueva)->Unit(benchmark::kMillisecond);
BENCHMARK(entradaGuardada)->Unit(benchmark::kMillisecond);
BENCHMARK(cerrarSinCambios)->Unit(benchmark::kMillisecond);
BENCHMARK(alternarPanelPaciente)->Unit(benchmark::kMillisecond);
BENCHMARK(quitarImagen)->Unit(benchmark::kMillisecond);
BENCHMARK(imprimirTodoElContenido)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return ejecutarBenchmarksConVentanas(
        argc, argv,
        [] {
            g_clinica = std::make_unique<ClinicaPrueba>();
            if (!g_clinica->valida() || !documento_mixto::llenar(*g_clinica) ||
                !documento_mixto::guardarEntrada(*g_clinica) || !app::instalarPrograma().isEmpty())
                return false;
            data::Sesion &s = data::sesion();
            s.ZUVGLvUsuarioNombre = "Administrador";
            s.ZUVGLvConexionDatos = g_clinica->cadenaDatos();
            s.ZUVGLvSesionFecha = QDate::currentDate();
            s.ZUVGLvPermisoDocumentosClinicosAcceso = true;
            s.ZUVGLvPermisoDocumentosClinicosCrear = true;
            s.ZUVGLvCarpetaPlantillas = g_clinica->programa() + "Plantillas/";
            QDir().mkpath(s.ZUVGLvCarpetaPlantillas);
            QImage dibujo(64, 64, QImage::Format_RGB32);
            dibujo.fill(Qt::gray);
            return dibujo.save(s.ZUVGLvCarpetaPlantillas + "cuerpo.png") && guardarTextos() &&
                   escribirPlantillas(s.ZUVGLvCarpetaPlantillas);
        },
        [] { g_clinica.reset(); });
}
