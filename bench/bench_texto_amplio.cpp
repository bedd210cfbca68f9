// A long-text value at the most a text field holds, on one line and on many
// ("x" and a line break in turn), through every road it takes: pasted into
// an entry's field with Ctrl+V, stored, shown again from the store, printed
// to PDF and taken up from a recovery copy. Each should take well under 1 s.
//   bench_texto_amplio
#include "app/Programa.h"
#include "core/Servicios.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "documents/ArreglosCampos.h"
#include "documents/GuardarEntrada.h"
#include "documents/PaginaCampos.h"
#include "editor/APLwDocumentos.h"
#include "engine/Disenos.h"
#include "engine/Motor.h"
#include "engine/Salida.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/EntradaPrograma.h"
#include "structures/TablaDatos.h"
#include "structures/TipoCampo.h"

#include "EjecutarBench.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{

// Both globals are filled by preparar and emptied by the closing callback in main, the folder
// first. The benchmarks use them without a null check, so they count on preparar having succeeded.
std::unique_ptr<ClinicaPrueba> g_clinica;
std::unique_ptr<QTemporaryDir> g_raiz;

// Gives the longest value in one of two shapes. With lineas it repeats a two-character pair maximo
// / 2 times: a maximum of 10 would give five pairs, 10 characters in all. An odd maximum would
// come out one character short.
QString valor(bool lineas)
{
    const int maximo = structures::kLargoTextoMaximo;
    return lineas ? QString("x\n").repeated(maximo / 2) : QString(maximo, 'x');
}

// A non-empty archivo is what turns the recovery flag on, so callers that leave it out open the
// editor without a recovery copy. A new entry passes process 1 and document 0; reopening a stored
// one passes process 2 and its number.
core::ParametrosEditor parametros(int proceso, int documento = 0, const QString &archivo = {})
{
    core::ParametrosEditor p;
    p.inProceso = proceso;
    p.inPacienteNombre = "Paciente Ejemplo";
    p.inPacienteNoKX = "1234";
    p.inDocumentoTitulo = "Amplio";
    p.inDocumentoNombre = "AMPLIO";
    p.inMOSTRANDO_DocumentoNo = documento;
    p.inRECUPERAR = !archivo.isEmpty();
    p.inRECUPERARarchivo = archivo;
    return p;
}

// Finds the text box on page 1, first control of the given array. A null editor, page or control
// ends in null instead of a crash, so callers must test the result before using it.
QPlainTextEdit *caja(editor::APLwDocumentos *w, documents::Arreglo arreglo)
{
    documents::PaginaCampos *p = w ? w->pagina(1) : nullptr;
    return p ? p->control<QPlainTextEdit>(arreglo, 1) : nullptr;
}

// The benchmark argument picks the shape of the text: 0 is a single line, 1 is many lines. The
// editor stays open over all iterations, so its opening is not part of the figure.
void BM_Pegar(benchmark::State &estado)
{
    const QString texto = valor(estado.range(0));
    editor::APLwDocumentos *w = entrada_programa::abrirEditor(parametros(1));
    QPlainTextEdit *nota = caja(w, documents::arreglo::MEM);
    if (!nota) {
        estado.SkipWithError("no se abrió la entrada");
        return;
    }
    w->show();
    QApplication::clipboard()->setText(texto);
    for (auto _ : estado) {
        // Emptying and focusing happen with the clock stopped, so each paste lands in an empty
        // field that already holds the focus.
        estado.PauseTiming();
        nota->clear();
        nota->setFocus();
        estado.ResumeTiming();
        QTest::keyClick(nota, Qt::Key_V, Qt::ControlModifier);
        // repaint draws at once, unlike update, which only queues the drawing. Without it the cost
        // of painting the long text would fall outside the measured time.
        nota->repaint();
    }
    // The length reached by the last paste is reported, so a value that was cut on its way in
    // shows up in the results.
    estado.counters["caracteres"] = nota->toPlainText().size();
    entrada_programa::cerrarEditores();
}
BENCHMARK(BM_Pegar)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(veces(5))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Builds the entry with CR LF line breaks, so the many-line value is longer here than in the
// field: each "x\n" grows from two to three characters, and 10 characters become 15.
documents::EntradaClinica entrada(bool lineas)
{
    documents::EntradaClinica e;
    e.noHistoria = "1234";
    e.paciente = "Paciente Ejemplo";
    e.fecha = QDate(2024, 3, 15);
    e.hora = QTime(8, 0);
    e.autor = "Administrador";
    e.documentos << documents::DocumentoEntrada{
        "AMPLIO", {{"nota", QString(valor(lineas)).replace("\n", "\r\n")}}};
    return e;
}

// Opens a fresh GuardadoEntrada for each call and returns its ok flag. The callback it is given
// answers false whatever it receives.
bool guardar(bool lineas)
{
    documents::GuardadoEntrada g(
        g_clinica->cadenaDatos(), g_clinica->programa(), g_raiz->path() + "/Archivo/",
        [](int, const QString &, const QString &, QString *) { return false; });
    return g.guardar(entrada(lineas)).ok;
}

// Building the entry is timed along with storing it, since guardar does both on each pass.
void BM_Guardar(benchmark::State &estado)
{
    for (auto _ : estado)
        if (!guardar(estado.range(0)))
            estado.SkipWithError("no se guardó");
}
BENCHMARK(BM_Guardar)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(veces(5))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The stored entry opened again: its page shows the stored value.
void BM_Mostrar(benchmark::State &estado)
{
    // The entry is stored before the timed loop, so only opening and showing it are measured.
    if (!guardar(estado.range(0))) {
        estado.SkipWithError("no se guardó");
        return;
    }
    // Documents are found by number, and the highest one of patient 1234 is taken as the entry
    // just stored.
    const int numero = data::Bd::consultar(g_clinica->cadenaDatos(),
                                           "SELECT MAX(NoDocumento) AS n FROM Documentos "
                                           "WHERE NoHistoria = ?",
                                           {"1234"})
                           .valor(0, "n")
                           .toInt();
    // Stays at -1 when no opening yields a view box, which sets that case apart in the counter
    // from an empty text, counted as 0.
    int mostrados = -1;
    for (auto _ : estado) {
        editor::APLwDocumentos *w = entrada_programa::abrirEditor(parametros(2, numero));
        if (QPlainTextEdit *vista = caja(w, documents::arreglo::VIEW)) {
            vista->repaint();
            mostrados = vista->toPlainText().size();
        }
        // Closing the editor is left out of the time, but it must happen on each pass so that the
        // next one opens a new window.
        estado.PauseTiming();
        entrada_programa::cerrarEditores();
        estado.ResumeTiming();
    }
    estado.counters["caracteres"] = mostrados;
}
BENCHMARK(BM_Mostrar)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(veces(5))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Fills a report by hand, with no editor or store involved, so the figure covers the PDF export
// alone.
void BM_ImprimirPdf(benchmark::State &estado)
{
    auto doc = engine::APLrepDocumento();
    // The slot is requested before its controls are looked up, because the two pointers are used
    // below without a check.
    engine::asegurarRanura(*doc, 0);
    engine::Control *t = doc->control(3, "Titulo0");
    engine::Control *v = doc->control(3, "Texto0");
    t->caption = "NOTA";
    v->caption = valor(estado.range(0));
    v->width = 10000;
    v->height = 2000;
    t->visible = v->visible = true;
    const QString ruta = g_raiz->path() + "/nota.pdf";
    for (auto _ : estado)
        if (!engine::exportarPdf(*doc, ruta, nullptr, QPageSize(QPageSize::A4)))
            estado.SkipWithError("no se escribió el PDF");
    // Read after the loop: the size belongs to the file the last pass left, as all passes write to
    // the same path.
    estado.counters["bytes"] = QFile(ruta).size();
}
BENCHMARK(BM_ImprimirPdf)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(veces(5))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_Tomar(benchmark::State &estado)
{
    const QString nombre = QString("amplio%1.zuvkxdrauto").arg(estado.range(0));
    // The literal is split after \xB6 because a hex escape takes in all hex digits that follow,
    // and the A of AMPLIO is one.
    QByteArray cuerpo = "AMPLIO\r\nAmplio\r\n1234\r\nPaciente Ejemplo\r\nAdministrador\r\n"
                        "[DOC]\xB6"
                        "AMPLIO\r\nnota\xB6";
    // Line breaks travel as {ENTER}, so "x\n" takes 8 bytes in the copy. Latin-1 writes one byte
    // per character, in keeping with the single-byte \xB6 marks around the value.
    cuerpo += QString(valor(estado.range(0))).replace("\n", "{ENTER}").toLatin1();
    cuerpo += "\xB6\r\n\r\n";
    int caracteres = -1;
    for (auto _ : estado) {
        // The copy is written anew with the clock stopped, so each opening starts from the same
        // file whatever the previous one did with it.
        estado.PauseTiming();
        QFile f(data::sesion().ZUVGLvCarpetaRecuperacion + nombre);
        if (!f.open(QIODevice::WriteOnly) || f.write(cuerpo) != cuerpo.size()) {
            estado.SkipWithError("no se escribió la copia");
            return;
        }
        f.close();
        estado.ResumeTiming();
        editor::APLwDocumentos *w = entrada_programa::abrirEditor(parametros(1, 0, nombre));
        if (QPlainTextEdit *nota = caja(w, documents::arreglo::MEM)) {
            nota->repaint();
            caracteres = nota->toPlainText().size();
        }
        estado.PauseTiming();
        entrada_programa::cerrarEditores();
        estado.ResumeTiming();
    }
    estado.counters["caracteres"] = caracteres;
}
BENCHMARK(BM_Tomar)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(veces(5))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Runs as one chain that stops at the first failure and returns false. The structure's rows go in
// first, then the table for its field is created, and last the two folders the benchmarks write
// to.
bool preparar()
{
    g_clinica = std::make_unique<ClinicaPrueba>();
    g_raiz = std::make_unique<QTemporaryDir>();
    if (!g_clinica->valida() || !app::instalarPrograma().isEmpty() ||
        !g_clinica->agregarPaciente("1234", "Paciente Ejemplo", "900") ||
        !g_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"AMPLIO", "Amplio", true}) ||
        !g_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {"AMPLIO", 1, "nota", "Nota", "TXTAM", "1", "2", "10000", "2000", "", "", "ZUV5¶¶", "0",
             true}) ||
        !g_clinica->sesionDeDocumentos(QDate(2024, 3, 15), g_raiz->path()))
        return false;
    structures::CampoRegistro campo;
    campo.Campo = "nota";
    campo.Objeto = "TXTAM";
    data::Conexion c(g_clinica->cadenaDatos());
    const structures::SentenciaTabla s = structures::sentenciaCrearTabla(c, "AMPLIO", {campo});
    if (!s.ok || !c.ejecutar(s.sql).ok)
        return false;
    // The closing slash is needed: BM_Tomar joins the file name to this folder with nothing in
    // between.
    data::sesion().ZUVGLvCarpetaRecuperacion = g_raiz->path() + "/Recuperacion/";
    return QDir().mkpath(g_raiz->path() + "/Recuperacion/") &&
           QDir().mkpath(g_raiz->path() + "/Archivo/");
}

} // namespace

int main(int argc, char **argv)
{
    return ejecutarBenchmarksConVentanas(argc, argv, preparar, [] {
        g_raiz.reset();
        g_clinica.reset();
    });
}
