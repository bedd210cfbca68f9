// The options window opened with the configuration right on 300 active
// payers and 200 template files: set-up, the drop-down table and the
// activation, as each opening does them.
// Run: QT_QPA_PLATFORM=offscreen bench_opciones --benchmark_repetitions=20
//      --benchmark_report_aggregates_only=true
#include "EjecutarBench.h"
#include "admin/APLwOpciones.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

namespace
{

constexpr int kEntidades = 300;
constexpr int kPlantillas = 200;

std::unique_ptr<ClinicaPrueba> g_clinica;
std::unique_ptr<QTemporaryDir> g_plantillas;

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
        return true;
    });
}

bool plantillas(const QString &carpeta)
{
    for (int i = 0; i < kPlantillas; ++i) {
        QFile f(QString("%1/Plantilla %2.mvvpdc").arg(carpeta).arg(i));
        if (!f.open(QIODevice::WriteOnly) || f.write("HC\r\n") <= 0)
            return false;
    }
    return true;
}

void abrir(benchmark::State &estado)
{
    for (auto _ : estado) {
        admin::APLwOpciones w;
        w.Form_Activate();
        // List 9: the empty entry, the store's own "Particular" and the 300.
        if (w.ZUVOPCvListas().textos(9).size() != kEntidades + 2 ||
            w.ZUVOPCvListas().textos(2).size() != kPlantillas + 1 ||
            w.ItemText[3]->text() != QLatin1String("/srv/zuv/"))
            estado.SkipWithError("the window did not open as expected");
    }
}

} // namespace

BENCHMARK(abrir)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return ejecutarBenchmarksConVentanas(
        argc, argv,
        [] {
            g_clinica = std::make_unique<ClinicaPrueba>();
            g_plantillas = std::make_unique<QTemporaryDir>();
            if (!g_clinica->valida() || !llenar(*g_clinica) || !plantillas(g_plantillas->path()))
                return false;
            if (!g_clinica->ejecutar("UPDATE OpcionesZUV SET UbicacionZUVDatos = ?",
                                     {QString("/srv/zuv/")}))
                return false;
            data::Sesion &s = data::sesion();
            s.ZUVGLvUsuarioNombre = "Administrador";
            s.ZUVGLvConexionDatos = g_clinica->cadenaDatos();
            s.ZUVGLvCarpetaPlantillas = g_plantillas->path() + "/";
            s.ZUVGLvPermisoConfiguracionAcceso = true;
            return true;
        },
        [] {
            g_clinica.reset();
            g_plantillas.reset();
        });
}
