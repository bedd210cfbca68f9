// The options window with the configuration right on 300 active payers,
// 200 template files, 254 active structures and a 127-pair documents choice:
// opening it (set-up, the drop-down table, the activation with the documents
// list placed), and "Aceptar" with a new 1 MB signature picture (the check,
// the one transaction, the file put in place).
// Run: QT_QPA_PLATFORM=offscreen bench_opciones --benchmark_repetitions=20
//      --benchmark_report_aggregates_only=true
#include "EjecutarBench.h"
#include "admin/APLwOpciones.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

namespace
{

constexpr int kEntidades = 300;
constexpr int kPlantillas = 200;
constexpr int kEstructuras = 254;
// Half of kEstructuras, because llenar adds a pair only for odd i: 1, 3, up to 253 makes 127.
// Change both together, or the checks in abrir fail.
constexpr int kPares = 127;

std::unique_ptr<ClinicaPrueba> g_clinica;
std::unique_ptr<QTemporaryDir> g_plantillas;
QString g_firma;

// Everything goes into one transaction, and the first statement that fails ends it with false.
bool llenar(ClinicaPrueba &clinica)
{
    return data::Bd::transaccion(clinica.cadenaDatos(), [](data::Conexion &c) {
        for (int i = 0; i < kEntidades; ++i)
            if (!c.ejecutar("INSERT INTO Entidades (NoIdentificacion, Nombre, Activo) VALUES "
                            "(?, ?, ?)",
                            {QString("8%1").arg(i, 5, 10, QChar('0')), QString("Entidad %1").arg(i),
                             true})
                     .ok)
                return false;
        // The text is a first word followed by title and template pairs split by semicolons. For i
        // = 1 it adds ";Documento 253;Plantilla 1", and for i = 253 it adds ";Documento
        // 001;Plantilla 53", since 253 % 200 is 53. The titles are padded to three digits in both
        // places so that they match.
        QString preferencia = QStringLiteral("Específicos");
        for (int i = 0; i < kEstructuras; ++i) {
            const QString titulo = QString("Documento %1").arg(i, 3, 10, QChar('0'));
            if (!c.ejecutar("INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) "
                            "VALUES (?, ?, ?)",
                            {QString("D%1").arg(i), titulo, true})
                     .ok)
                return false;
            // Every other structure, from the last one down, with a template.
            if (i % 2 == 1)
                preferencia += ";" +
                               QString("Documento %1").arg(kEstructuras - i, 3, 10, QChar('0')) +
                               ";Plantilla " + QString::number(i % kPlantillas);
        }
        // Written after the loop, when every structure that the text names has been inserted.
        return c
            .ejecutar("UPDATE Usuarios SET KXpreferenciaDCMostrar = ? WHERE Nombre = ?",
                      {preferencia, "Administrador"})
            .ok;
    });
}

// A readable 1 MB picture (an uncompressed bitmap).
bool firma(const QString &ruta)
{
    // At three bytes a pixel, 620 x 620 gives 1,153,200 bytes, just over the 1,048,576 that the
    // return line demands. A smaller side could fall below it.
    QImage imagen(620, 620, QImage::Format_RGB32);
    imagen.fill(Qt::darkBlue);
    return imagen.save(ruta, "BMP") && QFileInfo(ruta).size() >= (1 << 20);
}

bool plantillas(const QString &carpeta)
{
    // Names run from "Plantilla 0" to "Plantilla 199", the same range as the i % kPlantillas used
    // in llenar, so each template named there has its file.
    for (int i = 0; i < kPlantillas; ++i) {
        QFile f(QString("%1/Plantilla %2.mvvpdc").arg(carpeta).arg(i));
        if (!f.open(QIODevice::WriteOnly) || f.write("HC\r\n") <= 0)
            return false;
    }
    return true;
}

// The whole life of the window is timed: its construction, the activation, the checks and its
// destruction at the end of the round.
void abrir(benchmark::State &estado)
{
    for (auto _ : estado) {
        admin::APLwOpciones w;
        w.Form_Activate();
        // List 9: the empty entry, the store's own "Particular" and the 300.
        const auto documentos = w.documentosLista();
        // Ticked documents come first, so with 127 pairs position 126 must be ticked and position
        // 127 must not. The size is compared before either position is read, which keeps at()
        // within the list.
        if (w.ZUVOPCvListas().textos(9).size() != kEntidades + 2 ||
            w.ZUVOPCvListas().textos(2).size() != kPlantillas + 1 ||
            control<QLineEdit>(w, "ItemText", 3)->text() != g_plantillas->path() + "/" ||
            documentos.size() != kEstructuras || !documentos.at(kPares - 1).marcado ||
            documentos.at(kPares).marcado)
            estado.SkipWithError("the window did not open as expected");
    }
}

// Accepting ends a dialog, so each round needs a new window. Only the click on "Aceptar" is timed.
void aceptar(benchmark::State &estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        auto w = std::make_unique<admin::APLwOpciones>();
        w->Form_Activate();
        // Queued before the click on the search button, so that the file choice finds the
        // signature waiting.
        g_clinica->plataforma()->archivos.enqueue(g_firma);
        w->BotonFirmaBuscar_Click();
        estado.ResumeTiming();
        w->BotonAceptar_Click();
        estado.PauseTiming();
        if (w->result() != QDialog::Accepted || data::sesion().ZUVGLvPrefFirmaImagen.isEmpty())
            estado.SkipWithError("the options were not stored");
        // Destroyed while the clock is stopped; the timer must then run again before the round
        // ends, as the library expects.
        w.reset();
        estado.ResumeTiming();
    }
}

} // namespace

// No fixed number of iterations is set, so the library chooses it. By default the cases run in
// this order, so abrir is measured before aceptar stores anything.
BENCHMARK(abrir)->Unit(benchmark::kMillisecond);
BENCHMARK(aceptar)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return ejecutarBenchmarksConVentanas(
        argc, argv,
        [] {
            g_clinica = std::make_unique<ClinicaPrueba>();
            g_plantillas = std::make_unique<QTemporaryDir>();
            if (!g_clinica->valida() || !llenar(*g_clinica) || !plantillas(g_plantillas->path()))
                return false;
            // The templates' folder stands for the data folder: it exists.
            const QString datos = g_plantillas->path() + "/";
            // Placed inside the folder that the session also uses for templates and references;
            // datos already ends in a slash.
            g_firma = datos + "firma.bmp";
            if (!g_clinica->ejecutar("UPDATE OpcionesZUV SET UbicacionZUVDatos = ?", {datos}) ||
                !firma(g_firma))
                return false;
            data::Sesion &s = data::sesion();
            s.ZUVGLvUsuarioNombre = "Administrador";
            s.ZUVGLvConexionDatos = g_clinica->cadenaDatos();
            s.ZUVGLvCarpetaPlantillas = datos;
            s.ZUVGLvCarpetaReferencias = datos;
            s.ZUVGLvPermisoConfiguracionAcceso = true;
            s.ZUVGLvPrefFirmaLinea1 = "Dr. Administrador";
            s.ZUVGLvPacientesFormatoEdad = "Automático";
            return true;
        },
        [] {
            // The temporary folder is removed last, once the store fixture that was given its path
            // is gone.
            g_clinica.reset();
            g_plantillas.reset();
        });
}
