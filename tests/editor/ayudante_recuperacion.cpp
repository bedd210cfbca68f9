// Writes recovery copy A of an entry, then starts copy B and, at the step
// named on the command line, prints "LISTO" and waits to be killed. With the
// step prefixed by "primera:" copy A is never written: the first save is the
// one that stops. With "pendiente:" copy A is a temporary save and B the
// automatic one that follows it. With "quitar:" the copies are those of the
// clinician's case (copiarecuperacion::contenidoQuitar): B follows "Quitar"
// on the first of A's two pictures. Step "fin" comes once copy B is
// committed.
// Step "renombrar" is the moment copy B's text file takes its name: the
// rename(2) by which the checked writer replaces the automatic copy.
// The entry is of patient <history number> ("1234" when not given).
// With step "bloquear:<base>" no copy is written: it holds the copies of
// <base> as a window of the program does (data::Recuperacion::bloquear),
// prints "LISTO" and waits to be killed; when another program holds them it
// prints "OCUPADA <its process number>" and ends with 5.
//
//   ayudante_recuperacion <folder> <step> [<history number>]
//       (step: "imagen 1", "linea 3", "confirmar", "renombrar", "leer", "fin")
#include "data/ArchivosRecuperacion.h"
#include "editor/EscritorRecuperacion.h"
#include "fixtures/CopiaRecuperacion.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <unistd.h>

namespace
{
bool g_pararAlRenombrar = false;

[[noreturn]] void esperarElFin()
{
    std::puts("LISTO");
    std::fflush(stdout);
    for (;;)
        pause();
}
} // namespace

// The checked writer puts its file in place through rename(2): the program's own
// definition comes first, and stops there when asked.
extern "C" int rename(const char *origen, const char *destino)
{
    const std::size_t largo = std::strlen(destino);
    const char *const automatico = ".zuvkxdrauto";
    if (g_pararAlRenombrar && largo > std::strlen(automatico) &&
        std::strcmp(destino + largo - std::strlen(automatico), automatico) == 0)
        esperarElFin();
    using Renombrar = int (*)(const char *, const char *);
    static const auto real = reinterpret_cast<Renombrar>(dlsym(RTLD_NEXT, "rename"));
    return real(origen, destino);
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString carpeta = QString::fromLocal8Bit(argv[1]);
    QString punto = QString::fromLocal8Bit(argv[2]);
    const QString noHistoria = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString("1234");
    if (punto.startsWith("bloquear:")) {
        qint64 otro = 0;
        const std::unique_ptr<data::Recuperacion::Bloqueo> bloqueo =
            data::Recuperacion::bloquear(carpeta, punto.mid(9), &otro);
        if (!bloqueo) {
            std::printf("OCUPADA %lld\n", static_cast<long long>(otro));
            return 5;
        }
        esperarElFin();
    }
    const bool primera = punto.startsWith("primera:");
    const bool pendiente = punto.startsWith("pendiente:");
    const bool quitar = punto.startsWith("quitar:");
    punto.remove("primera:");
    punto.remove("pendiente:");
    punto.remove("quitar:");
    editor::EscritorRecuperacion escritor(carpeta, copiarecuperacion::base(noHistoria));
    editor::ImagenesEscritas escritas;
    QString error;
    const auto copia = [&](const QString &version, bool temporal) {
        if (quitar) {
            const QVector<editor::ImagenEntrada> imagenes =
                copiarecuperacion::imagenesQuitar(version);
            return escritor.guardar(copiarecuperacion::contenidoQuitar(version), imagenes, temporal,
                                    copiarecuperacion::convertidorQuitar(imagenes), &escritas,
                                    &error);
        }
        return escritor.guardar(copiarecuperacion::contenido(version, noHistoria),
                                copiarecuperacion::imagenes(version == "A" ? 1 : 2), temporal,
                                copiarecuperacion::convertidor(), &escritas, &error);
    };
    if (!primera && !copia("A", pendiente))
        return 3;
    // The automatic copy comes later than the pending one, as a minute later.
    if (pendiente)
        usleep(50 * 1000);
    const auto alPunto = [&punto](const QString &p) {
        if (p == punto)
            esperarElFin();
    };
    escritor.alPunto(alPunto);
    g_pararAlRenombrar = punto == "renombrar";
    if (copia("B", false))
        alPunto("fin");
    return 4; // the step never came
}
