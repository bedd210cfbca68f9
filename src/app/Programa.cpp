#include "app/Programa.h"

#include "admin/Instalar.h"
#include "core/Servicios.h"
#include "designer/Instalar.h"
#include "documents/Instalar.h"
#include "editor/Instalar.h"
#include "images/Instalar.h"
#include "mainwindow/Instalar.h"
#include "patients/Instalar.h"
#include "prescriptions/Instalar.h"
#include "printing/Instalar.h"
#include "structures/Instalar.h"

namespace app
{

QStringList instalarPrograma()
{
    core::instalar();
    patients::instalar();
    structures::instalar();
    documents::instalar();
    designer::instalar();
    images::instalar();
    editor::instalar();
    printing::instalar();
    prescriptions::instalar();
    mainwindow::instalar();
    admin::instalar();
    return core::serviciosFaltantes();
}

QString textoInstalacionIncompleta(const QStringList &faltan)
{
    return "Clinara no puede iniciar: faltan partes del programa (" + faltan.join(", ") +
           "). Vuelva a compilar e instalar el programa.";
}

} // namespace app
