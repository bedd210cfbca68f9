// Taking up hostile recovery files below the size and record caps, each as a
// clinician would through the editor window: 1,000 picture lines naming one
// 3000 x 2000 picture (about 50 KB of text), a long-text value of "{ENTER}"
// just under the 64 MiB cap, 12 document records of a structure whose list
// runs out of time, a one-line note of 1 MB, values of 500,000 "¶" and of
// 100,000 "[DOC]" on one line, 255 document records of a 60-field structure,
// a note of 49,000 lines of 1,000 characters, 1,000,000 field lines and
// 20,000 prescription lines, one record of 1,000,000 or 5,000,000 distinct
// field names and one of 8,000,000 lines of one field. Each should be refused
// within 1 s or taken up within 2 s and 300 MB, with an error log of less
// than 10 KB for the file ("log_kb"); and a folder holding all of them should
// be listed as the pending-documents window and the start-up count list it
// within 1 s.
// The counters tell what came back and the peak resident size while the file
// is taken up ("rss_mb"; the process's whole peak where the kernel cannot
// reset it), so run one at a time to read each peak:
//   bench_recuperacion_hostil --benchmark_filter=Imagenes
//   bench_recuperacion_hostil --benchmark_filter=Enter
//   bench_recuperacion_hostil --benchmark_filter=Listas
//   ... and so on for each row's name.
#include "app/Programa.h"
#include "core/Servicios.h"
#include "data/Sesion.h"
#include "documents/ArreglosCampos.h"
#include "documents/PaginaCampos.h"
#include "documents/PanelImagenes.h"
#include "documents/PanelPrescripciones.h"
#include "editor/APLwDocumentos.h"
#include "editor/ArchivoRecuperacion.h"
#include "editor/ListadoPendientes.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/EntradaPrograma.h"
#include "mainwindow/Pendientes.h"

#include "EjecutarBench.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <memory>

namespace
{

std::unique_ptr<ClinicaPrueba> g_clinica;
std::unique_ptr<QTemporaryDir> g_raiz;

const QString kS = QString(QChar(0xB6));
const QString kBase = QStringLiteral("20240315-1234-HOSTIL-0000abcd");

QString carpeta()
{
    return g_raiz->path() + "/Recuperacion/";
}

// The peak resident size since the last reiniciarPico(), from the kernel's
// high-water mark; the process's whole peak where that cannot be read.
double rssMb()
{
    QFile estado("/proc/self/status");
    if (estado.open(QIODevice::ReadOnly))
        for (const QByteArray &linea : estado.readAll().split('\n'))
            if (linea.startsWith("VmHWM:"))
                return linea.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024.0;
}

// From here on the peak counts only what the program takes, not the copy
// the bench built in memory to write the file.
void reiniciarPico()
{
    QFile limpiar("/proc/self/clear_refs");
    if (limpiar.open(QIODevice::WriteOnly))
        limpiar.write("5");
}

// A recovery file of structure `estructura` in Windows-1252, or in UTF-8
// with `utf8`.
bool escribir(const QString &nombre, const QString &estructura, const QByteArray &cuerpo,
              bool utf8 = false)
{
    QFile f(carpeta() + nombre);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray cabecera = (utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray()) +
                                QString("%1\r\nHostil\r\n1234\r\nPaciente Ejemplo\r\n"
                                        "Administrador\r\n")
                                    .arg(estructura)
                                    .toLatin1();
    return f.write(cabecera + cuerpo + "\r\n") == cabecera.size() + cuerpo.size() + 2;
}

// Takes `nombre` up in a new editor window and closes it again, timed.
void tomar(benchmark::State &estado, const QString &nombre, const QString &estructura)
{
    int imagenes = -1;
    int documentos = -1;
    int lineasNota = -1;
    int prescripciones = -1;
    const QString registro = g_clinica->programa() + "SE.log";
    QFile::remove(registro);
    reiniciarPico();
    for (auto _ : estado) {
        core::ParametrosEditor p;
        p.inProceso = 1;
        p.inPacienteNombre = "Paciente Ejemplo";
        p.inPacienteNoKX = "1234";
        p.inDocumentoTitulo = "Hostil";
        p.inDocumentoNombre = estructura;
        p.inRECUPERAR = true;
        p.inRECUPERARarchivo = nombre;
        editor::APLwDocumentos *w = entrada_programa::abrirEditor(p);
        estado.PauseTiming();
        if (w) {
            imagenes = w->imagenesEntrada().ZUVDOCvImagenesCant();
            documentos = w->documentos();
            prescripciones =
                w->findChild<documents::PanelPrescripciones *>("PanelPrescripciones")->cantidad();
            if (documents::PaginaCampos *pagina = w->pagina(1))
                if (auto *nota = pagina->control<QPlainTextEdit>(documents::arreglo::MEM, 1))
                    lineasNota = nota->blockCount();
        }
        entrada_programa::cerrarEditores();
        estado.ResumeTiming();
    }
    estado.counters["imagenes"] = imagenes;
    estado.counters["documentos"] = documentos;
    estado.counters["lineas_nota"] = lineasNota;
    estado.counters["prescripciones"] = prescripciones;
    estado.counters["rss_mb"] = rssMb();
    estado.counters["log_kb"] = QFileInfo(registro).size() / 1024.0;
}

void BM_TomaMilImagenesIguales(benchmark::State &estado)
{
    QImage foto(3000, 2000, QImage::Format_RGB32);
    foto.fill(Qt::darkCyan);
    const QString parte = kBase + "-IMGS-01";
    if (!foto.save(carpeta() + parte + ".zuvkxdrimg", "JPEG", 100)) {
        estado.SkipWithError("no se escribió la imagen");
        return;
    }
    QByteArray cuerpo = ("[DOC]" + kS + "HOSTIL\r\n").toUtf8();
    for (int i = 0; i < 1000; ++i)
        cuerpo += ("[IMG]" + kS + "Radiografía" + kS + parte + kS + "\r\n").toUtf8();
    if (!escribir(kBase + ".zuvkxdrauto", "HOSTIL", cuerpo, true)) {
        estado.SkipWithError("no se escribió el archivo");
        return;
    }
    tomar(estado, kBase + ".zuvkxdrauto", "HOSTIL");
}
BENCHMARK(BM_TomaMilImagenesIguales)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(veces(1))
    ->UseRealTime();

void BM_TomaNotaDeEnter(benchmark::State &estado)
{
    const QByteArray doc = "[DOC]\xB6HOSTIL\r\nnota\xB6";
    const qint64 relleno = editor::ArchivoRecuperacion::kTamanoMaximo - 200 - doc.size();
    QByteArray cuerpo = doc + QByteArray("{ENTER}").repeated(relleno / 7) + "\xB6\r\n";
    if (!escribir("nota.zuvkxdrauto", "HOSTIL", cuerpo)) {
        estado.SkipWithError("no se escribió el archivo");
        return;
    }
    tomar(estado, "nota.zuvkxdrauto", "HOSTIL");
}
BENCHMARK(BM_TomaNotaDeEnter)->Unit(benchmark::kMillisecond)->Iterations(veces(1))->UseRealTime();

void BM_TomaDoceListasLentas(benchmark::State &estado)
{
    QByteArray cuerpo;
    for (int i = 0; i < 12; ++i)
        cuerpo += "[DOC]\xB6LENTA\r\nnota\xB6uno\xB6\r\n";
    if (!escribir("listas.zuvkxdrauto", "LENTA", cuerpo)) {
        estado.SkipWithError("no se escribió el archivo");
        return;
    }
    tomar(estado, "listas.zuvkxdrauto", "LENTA");
}
BENCHMARK(BM_TomaDoceListasLentas)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(veces(1))
    ->UseRealTime();

// A copy of the structure HOSTIL whose body is `cuerpo` (Windows-1252 bytes).
bool escribirHostil(const QString &nombre, const QByteArray &cuerpo)
{
    return escribir(nombre, "HOSTIL", cuerpo);
}

void tomarHostil(benchmark::State &estado, const QString &nombre, QByteArray cuerpo)
{
    const bool escrito = escribirHostil(nombre, cuerpo);
    // Only the program's own memory counts in the peak.
    cuerpo = QByteArray();
    if (!escrito) {
        estado.SkipWithError("no se escribió el archivo");
        return;
    }
    tomar(estado, nombre, "HOSTIL");
}

QByteArray notaUnMega()
{
    return "[DOC]\xB6HOSTIL\r\nnota\xB6" + QByteArray(1 << 20, 'x') + "\xB6\r\n";
}

QByteArray pilcrows()
{
    return "[DOC]\xB6HOSTIL\r\nnota\xB6" + QByteArray(500000, '\xB6') + "\xB6\r\n";
}

QByteArray docsEnUnaLinea()
{
    return "[DOC]\xB6HOSTIL\r\nnota\xB6" + QByteArray("[DOC]").repeated(100000) + "\xB6\r\n";
}

QByteArray docsAnchos()
{
    QByteArray cuerpo;
    for (int d = 0; d < editor::ArchivoRecuperacion::kDocumentosMaximo; ++d) {
        cuerpo += "[DOC]\xB6"
                  "ANCHA\r\n";
        for (int i = 1; i <= 60; ++i)
            cuerpo += QByteArray("c") + QByteArray::number(i) + "\xB6valor " +
                      QByteArray::number(d) + "\xB6\r\n";
    }
    return cuerpo;
}

QByteArray notaDeLineas()
{
    const QByteArray linea = QByteArray(1000, 'x') + "{ENTER}";
    return "[DOC]\xB6HOSTIL\r\nnota\xB6" + linea.repeated(49000) + "\xB6\r\n";
}

QByteArray millonDeCampos()
{
    return "[DOC]\xB6HOSTIL\r\n" + QByteArray("nota\xB6x\xB6\r\n").repeated(1000000);
}

// One record of `cuantos` distinct names the structure has not got.
QByteArray nombresDistintos(int cuantos)
{
    QByteArray cuerpo = "[DOC]\xB6HOSTIL\r\n";
    cuerpo.reserve(cuerpo.size() + qsizetype(cuantos) * 13);
    for (int i = 0; i < cuantos; ++i)
        cuerpo += "c" + QByteArray::number(i) + "\xB6x\xB6\r\n";
    return cuerpo;
}

QByteArray ochoMillonesDeLineas()
{
    return "[DOC]\xB6HOSTIL\r\n" + QByteArray("nota\xB6\r\n").repeated(8000000);
}

QByteArray veinteMilRecetas()
{
    return "[DOC]\xB6HOSTIL\r\n" + QByteArray("[PRE]\xB6Receta\xB6"
                                              "Acetaminofen 500 mg\xB6\r\n")
                                       .repeated(20000);
}

void BM_TomaNotaUnMega(benchmark::State &estado)
{
    tomarHostil(estado, "mega.zuvkxdrauto", notaUnMega());
}
BENCHMARK(BM_TomaNotaUnMega)->Unit(benchmark::kMillisecond)->Iterations(veces(1))->UseRealTime();

void BM_TomaMedioMillonDePilcrows(benchmark::State &estado)
{
    tomarHostil(estado, "pilcrows.zuvkxdrauto", pilcrows());
}
BENCHMARK(BM_TomaMedioMillonDePilcrows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(veces(1))
    ->UseRealTime();

void BM_TomaCienMilDocEnUnaLinea(benchmark::State &estado)
{
    tomarHostil(estado, "docs.zuvkxdrauto", docsEnUnaLinea());
}
BENCHMARK(BM_TomaCienMilDocEnUnaLinea)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(veces(1))
    ->UseRealTime();

void BM_Toma255DocumentosDe60Campos(benchmark::State &estado)
{
    if (!escribir("anchos.zuvkxdrauto", "ANCHA", docsAnchos())) {
        estado.SkipWithError("no se escribió el archivo");
        return;
    }
    tomar(estado, "anchos.zuvkxdrauto", "ANCHA");
}
BENCHMARK(BM_Toma255DocumentosDe60Campos)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(veces(1))
    ->UseRealTime();

void BM_TomaNotaDe49MilLineas(benchmark::State &estado)
{
    tomarHostil(estado, "lineas.zuvkxdrauto", notaDeLineas());
}
BENCHMARK(BM_TomaNotaDe49MilLineas)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(veces(1))
    ->UseRealTime();

void BM_TomaMillonDeCampos(benchmark::State &estado)
{
    tomarHostil(estado, "campos.zuvkxdrauto", millonDeCampos());
}
BENCHMARK(BM_TomaMillonDeCampos)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(veces(1))
    ->UseRealTime();

void BM_TomaVeinteMilPrescripciones(benchmark::State &estado)
{
    tomarHostil(estado, "recetas.zuvkxdrauto", veinteMilRecetas());
}
BENCHMARK(BM_TomaVeinteMilPrescripciones)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(veces(1))
    ->UseRealTime();

void BM_TomaMillonDeNombres(benchmark::State &estado)
{
    tomarHostil(estado, "nombres.zuvkxdrauto", nombresDistintos(1000000));
}
BENCHMARK(BM_TomaMillonDeNombres)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(veces(1))
    ->UseRealTime();

void BM_TomaCincoMillonesDeNombres(benchmark::State &estado)
{
    tomarHostil(estado, "nombres5.zuvkxdrauto", nombresDistintos(5000000));
}
BENCHMARK(BM_TomaCincoMillonesDeNombres)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(veces(1))
    ->UseRealTime();

void BM_TomaOchoMillonesDeLineas(benchmark::State &estado)
{
    tomarHostil(estado, "ocho.zuvkxdrauto", ochoMillonesDeLineas());
}
BENCHMARK(BM_TomaOchoMillonesDeLineas)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(veces(1))
    ->UseRealTime();

// Every file above side by side, pending and automatic, listed as the
// pending-documents window lists them (pending and automatic ones), then
// counted as start-up and the side bar count them.
void BM_ListarCarpetaHostil(benchmark::State &estado)
{
    const QString anterior = data::sesion().ZUVGLvCarpetaRecuperacion;
    const QString hostil = g_raiz->path() + "/Hostil/";
    data::sesion().ZUVGLvCarpetaRecuperacion = hostil;
    QDir().mkpath(hostil);
    const QVector<QPair<QString, QByteArray>> archivos{
        {"mega", notaUnMega()},         {"pilcrows", pilcrows()},   {"docs", docsEnUnaLinea()},
        {"anchos", docsAnchos()},       {"lineas", notaDeLineas()}, {"campos", millonDeCampos()},
        {"recetas", veinteMilRecetas()}};
    bool escritos = true;
    for (const auto &[nombre, cuerpo] : archivos)
        for (const char *ext : {".zuvkxdr", ".zuvkxdrauto"})
            escritos = escritos && escribir("../Hostil/" + nombre + ext, "HOSTIL", cuerpo);
    if (!escritos) {
        estado.SkipWithError("no se escribieron los archivos");
        return;
    }
    int filas = -1;
    for (auto _ : estado) {
        filas = editor::listarPendientes(hostil, false, "Administrador", QString()).filas.size() +
                editor::listarPendientes(hostil, true, "Administrador", QString()).filas.size();
        mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();
    }
    estado.counters["filas"] = filas;
    estado.counters["pendientes"] = data::sesion().ZUVGLvPendientesPacientes.size();
    estado.counters["rss_mb"] = rssMb();
    data::sesion().ZUVGLvCarpetaRecuperacion = anterior;
}
BENCHMARK(BM_ListarCarpetaHostil)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(veces(1))
    ->UseRealTime();

bool estructura(const QString &codigo)
{
    return g_clinica->ejecutar(
        "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
        {codigo, codigo, true});
}

bool campo(const QString &estructura, int orden, const QString &nombre, const QString &objeto,
           const QString &datos)
{
    return g_clinica->ejecutar(
        "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
        "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {estructura, orden, nombre, nombre, objeto, "1", QString::number(orden * 2), "5", "1", "",
         "50", "ZUV5" + kS + datos, "0", true});
}

// ANCHA: 60 fields, long and short texts and numbers in turn.
bool estructuraAncha()
{
    if (!estructura("ANCHA"))
        return false;
    const QStringList tipos{"TXTAM", "TXTCT", "NUMER"};
    for (int i = 1; i <= 60; ++i)
        if (!campo("ANCHA", i, QString("c%1").arg(i), tipos.at(i % 3), kS))
            return false;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    return ejecutarBenchmarksConVentanas(
        argc, argv,
        [] {
            g_clinica = std::make_unique<ClinicaPrueba>();
            g_raiz = std::make_unique<QTemporaryDir>();
            // A list that never ends on its own: only its time limit stops it.
            const QString lenta = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                                  "SELECT x FROM c WHERE x < 0;ZUV Datos";
            if (!g_clinica->valida() || !app::instalarPrograma().isEmpty() ||
                !g_clinica->agregarPaciente("1234", "Paciente Ejemplo", "900") ||
                !estructura("HOSTIL") || !campo("HOSTIL", 1, "nota", "TXTAM", kS) ||
                !estructura("LENTA") || !campo("LENTA", 1, "nota", "TXTAM", kS) ||
                !campo("LENTA", 2, "lista", "LSTBD", kS + lenta) || !estructuraAncha() ||
                !g_clinica->sesionDeDocumentos(QDate(2024, 3, 15), g_raiz->path()))
                return false;
            data::sesion().ZUVGLvCarpetaRecuperacion = carpeta();
            return QDir().mkpath(carpeta());
        },
        [] {
            g_raiz.reset();
            g_clinica.reset();
        });
}
