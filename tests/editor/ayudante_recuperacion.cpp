// Writes recovery copy A of an entry, then starts copy B and, at the step
// named on the command line, prints "LISTO" and waits to be killed. With the
// step prefixed by "primera:" copy A is never written: the first save is the
// one that stops.
//
//   ayudante_recuperacion <folder> <step>     (step: "imagen 1", "linea 3", "confirmar")
#include "editor/EscritorRecuperacion.h"
#include "fixtures/CopiaRecuperacion.h"

#include <QGuiApplication>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString carpeta = QString::fromLocal8Bit(argv[1]);
    QString punto = QString::fromLocal8Bit(argv[2]);
    const bool primera = punto.startsWith("primera:");
    punto.remove("primera:");
    editor::EscritorRecuperacion escritor(carpeta, copiarecuperacion::kBase);
    QHash<int, qint64> escritas;
    QString error;
    if (!primera &&
        !escritor.guardar(copiarecuperacion::contenido("A"), copiarecuperacion::imagenes(1), false,
                          copiarecuperacion::convertidor(), &escritas, &error))
        return 3;
    escritor.alPunto = [&punto](const QString &p) {
        if (p != punto)
            return;
        std::puts("LISTO");
        std::fflush(stdout);
        for (;;)
            pause();
    };
    escritor.guardar(copiarecuperacion::contenido("B"), copiarecuperacion::imagenes(2), false,
                     copiarecuperacion::convertidor(), &escritas, &error);
    return 4; // the step never came
}
