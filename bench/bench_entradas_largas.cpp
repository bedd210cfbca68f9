// Long inputs on the readers every road shares: a number a person wrote,
// "1" and then k groups of ".000" (a template's value, a pasted one), for k
// from 32 to 2,000 (8,001 characters), and the same with ",5" after them;
// and the temporary's name the checked writer gives a file named by n
// letters (an "Archivo=" of the data-source file), n from 1,000 to 60,000.
// Within the number's bound (core::kLargoNumeroEscrito, 512 characters) the
// time should grow with the length alone, a fraction of a millisecond;
// past it the text is refused at once. The temporary's name takes the same
// microsecond whatever the length of the name.
// A text from outside quoted in a message (data::Texto::recortado), of n
// characters from 1,000 to 10,000,000, takes the same microseconds whatever n.
// A structure file's refusal ("Importar documento", structures::
// leerExportacion): a title of n characters, and n fields each with a
// default of 40,000 characters, the last one refused. The title's refusal
// grows with its length only as one copy of it does (a few milliseconds for
// ten million characters); the fields' with their number alone, each
// checked once (a field list checked again at each line grew with its
// square).
// The data-source file's refusal of a line of n characters that is no
// "key=value", n from 1,000 to 10,000,000 (the start's check, data::
// Conexiones::comprobarIni): it grows with n as a few readings of the line
// do (the line folded once per key the program reads took seconds).
//   bench_entradas_largas
//   bench_entradas_largas --benchmark_filter=Numero
//   bench_entradas_largas --benchmark_filter=Nombre
//   bench_entradas_largas --benchmark_filter=Cita
//   bench_entradas_largas --benchmark_filter=Importar
//   bench_entradas_largas --benchmark_filter=Ajustes
#include "core/Regional.h"
#include "data/Conexiones.h"
#include "data/EscrituraArchivo.h"
#include "data/TextoArchivo.h"
#include "structures/ArchivoEstructura.h"

#include "EjecutarBench.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cmath>

namespace
{

QString numeroConGrupos(int grupos, bool decimales)
{
    return "1" + QString(".000").repeated(grupos) + (decimales ? ",5" : "");
}

void BM_NumeroEscrito(benchmark::State &estado)
{
    const int grupos = int(estado.range(0));
    const QString texto = numeroConGrupos(grupos, estado.range(1) != 0);
    // 10^(3k) is a number the program holds only up to 10^308.
    const bool esperado = 3 * grupos <= 308;
    bool ok = !esperado;
    for (auto _ : estado)
        benchmark::DoNotOptimize(core::leerNumeroEscrito(texto, &ok));
    if (ok != esperado)
        estado.SkipWithError("el número no se leyó como lo que es");
    estado.counters["caracteres"] = double(texto.size());
}
BENCHMARK(BM_NumeroEscrito)
    ->ArgNames({"grupos", "decimales"})
    ->ArgsProduct({{32, 64, 125, 250, 500, 1000, 2000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_NombreTemporal(benchmark::State &estado)
{
    const QString nombre(int(estado.range(0)), QChar('a'));
    QString temporal;
    for (auto _ : estado)
        benchmark::DoNotOptimize(temporal = data::nombreTemporal(nombre, "AbC123"));
    if (QFile::encodeName(temporal).size() > 255 || !data::esNombreTemporal(temporal))
        estado.SkipWithError("el nombre del temporal no es uno que el sistema tome");
    estado.counters["caracteres"] = double(nombre.size());
}
BENCHMARK(BM_NombreTemporal)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(60000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_Cita(benchmark::State &estado)
{
    const QString texto(int(estado.range(0)), QChar(0xF1));
    QString citado;
    for (auto _ : estado)
        benchmark::DoNotOptimize(citado = data::Texto::recortado(texto, data::Texto::kCitaValor));
    if (citado.size() != data::Texto::kCitaValor + 1)
        estado.SkipWithError("el texto no se citó cortado");
    estado.counters["caracteres"] = double(texto.size());
}
BENCHMARK(BM_Cita)
    ->Arg(1000)
    ->Arg(100'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_ImportarTituloLargo(benchmark::State &estado)
{
    const QStringList lineas = {"DocumentoX", QString(int(estado.range(0)), QChar('T')), "[SQL]"};
    structures::Importacion r;
    for (auto _ : estado)
        benchmark::DoNotOptimize(r = structures::leerExportacion(lineas));
    if (r.ok || r.linea != 2 || r.rechazo.texto().size() > 300)
        estado.SkipWithError("el título no se rechazó citado");
}
BENCHMARK(BM_ImportarTituloLargo)
    ->Arg(1000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ImportarCamposLargos(benchmark::State &estado)
{
    const int n = int(estado.range(0));
    QStringList lineas = {"DocumentoX", "T"};
    const QString separador(QChar(0xB6));
    for (int i = 1; i <= n; ++i)
        lineas << QStringList{"cpo" + QString::number(i),
                              "T",
                              i == n ? "XXXXX" : "TXTAM",
                              "1",
                              "1",
                              "5",
                              "0,5",
                              "",
                              "",
                              QString(40'000, QChar('7')),
                              "",
                              "False",
                              "True"}
                      .join(separador);
    lineas << "[SQL]";
    structures::Importacion r;
    for (auto _ : estado)
        benchmark::DoNotOptimize(r = structures::leerExportacion(lineas));
    if (r.ok || r.linea != n + 2)
        estado.SkipWithError("el último campo no se rechazó");
    estado.counters["campos"] = n;
}
BENCHMARK(BM_ImportarCamposLargos)->Arg(50)->Arg(250)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AjustesLineaLarga(benchmark::State &estado)
{
    QTemporaryDir programa;
    const QByteArray anterior = qgetenv("CLINARA_HOME");
    qputenv("CLINARA_HOME", QFile::encodeName(programa.path()));
    const QString linea(int(estado.range(0)), QChar('A'));
    QFile ini(data::Conexiones::rutaIni());
    if (!ini.open(QIODevice::WriteOnly) ||
        ini.write(QString("[General]\n%1\n\n[%2]\nDriver=QSQLITE\nArchivo=clinica.db\n")
                      .arg(linea, data::Conexiones::kFuenteDatos)
                      .toUtf8()) <= 0) {
        estado.SkipWithError("no se pudo escribir el archivo de orígenes");
        return;
    }
    ini.close();
    QString error;
    for (auto _ : estado)
        benchmark::DoNotOptimize(error = data::Conexiones::comprobarIni());
    if (!error.contains("que no es Clave=valor") || error.size() > 1000)
        estado.SkipWithError("la línea no se rechazó citada");
    if (anterior.isEmpty())
        qunsetenv("CLINARA_HOME");
    else
        qputenv("CLINARA_HOME", anterior);
    estado.counters["caracteres"] = double(linea.size());
}
BENCHMARK(BM_AjustesLineaLarga)
    ->Arg(1000)
    ->Arg(100'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return ejecutarBenchmarksConVentanas(argc, argv);
}
