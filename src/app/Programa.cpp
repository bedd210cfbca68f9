#include "app/Programa.h"

#include "core/Servicios.h"
#include "documents/Instalar.h"
#include "mainwindow/Instalar.h"
#include "patients/Instalar.h"
#include "structures/Instalar.h"

namespace app
{

QStringList instalarPrograma()
{
    core::instalar();
    patients::instalar();
    structures::instalar();
    documents::instalar();
    mainwindow::instalar();
    return core::serviciosFaltantes();
}

QString textoInstalacionIncompleta(const QStringList &faltan)
{
    return "Clinara no puede iniciar: faltan partes del programa (" + faltan.join(", ") +
           "). Vuelva a compilar e instalar el programa.";
}

} // namespace app
