/*
 * Holds the start-up steps that run before the sign-in window: reading the data sources, checking
 * the main store, wiring the libraries, sweeping leftovers and loading Qt's translations. The
 * three checks return false when the program must stop, while the sweep and the translations never
 * stop it. The data sources must be read first, because the store check takes its connection
 * string from them.
 */
#include "app/Programa.h"

#include "admin/Instalar.h"
#include "core/InformeNombres.h"
#include "core/Recordatorio.h"
#include "core/Servicios.h"
#include "data/Conexiones.h"
#include "data/EstadoAlmacen.h"
#include "data/RespaldoActualizado.h"
#include "designer/Instalar.h"
#include "documents/Instalar.h"
#include "editor/Instalar.h"
#include "images/Instalar.h"
#include "mainwindow/Instalar.h"
#include "patients/Instalar.h"
#include "prescriptions/Instalar.h"
#include "printing/Instalar.h"
#include "structures/Instalar.h"
#include "structures/PaginaDiseno.h"
#include "ui/Mensajes.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace app
{

namespace
{

void instalarBibliotecas()
{
    // In the order the libraries link each other (the root CMakeLists.txt).
    core::instalar();
    structures::instalar();
    images::instalar();
    documents::instalar();
    designer::instalar();
    patients::instalar();
    printing::instalar();
    editor::instalar();
    prescriptions::instalar();
    admin::instalar();
    mainwindow::instalar();
}

} // namespace

// The comma expression runs the registrations for their effect and yields true, and a local static
// is initialised only once. The list is built anew on each call, so a later call reports the
// wiring as it stands then.
QStringList instalarPrograma()
{
    // Each registration is taken once; later calls only check the wiring.
    static const bool instalado = (instalarBibliotecas(), true);
    Q_UNUSED(instalado)
    QStringList faltan = core::serviciosFaltantes();
    if (!structures::paginaDisenoRegistrada())
        faltan << "FabricaPaginaDiseno";
    // A refused registration is as much a broken wiring as a missing one: the
    // piece that lost would never be reached.
    for (const QString &nombre : core::registrosRechazados())
        faltan << "registro rechazado de " + nombre;
    return faltan;
}

bool comprobarInstalacion()
{
    const QStringList faltan = instalarPrograma();
    if (faltan.isEmpty())
        return true;
    const QString texto = textoInstalacionIncompleta(faltan);
    std::fprintf(stderr, "%s\n", qPrintable(texto));
    // Opens a message box without testing for a QApplication, so one must exist before this check
    // is called.
    ui::Mensajes::informar(nullptr, texto, ui::IconoMensaje::Critico);
    return false;
}

bool comprobarOrigenes()
{
    // Read once: the stores and settings of the whole session.
    const QString motivo = data::Conexiones::iniciarSesion();
    if (motivo.isEmpty())
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(motivo));
    // The cast gives null under a plain QCoreApplication, as in the terminal set-up, where no
    // widget may be created; standard error then carries the message alone.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        ui::Mensajes::informar(nullptr, motivo, ui::IconoMensaje::Critico);
    return false;
}

bool comprobarAlmacen()
{
    const data::EstadoAlmacen almacen = data::Almacen::comprobar(data::Conexiones::cadenaDatos());
    // Both reports are handed over before the verdict, so what was done to the store is recorded
    // even when the start is refused.
    core::InformeNombres::registrar(almacen.informe);
    core::InformeNombres::registrarFalla(almacen.fallaReparacion);
    if (!almacen.mensaje.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(almacen.mensaje));
    // The verdict does not depend on the message: a store may print one and still be allowed to
    // start.
    return almacen.permiteIniciar();
}

void barrerRestosDeEscritura()
{
    data::Conexiones::barrerTemporales();
    core::Recordatorio::barrerTemporales();
    data::Respaldo::barrerCopiasHuerfanas();
}

bool cargarTraduccionesQt()
{
    static bool intentado = false;
    static bool cargado = false;
    // Without an application nothing is marked as tried, so a later call can still load the texts.
    // After a real attempt its result is repeated, and a failure is not reported twice.
    if (intentado || !QCoreApplication::instance())
        return cargado;
    intentado = true;
    // Installing a translator does not hand over its ownership, so the application is made its
    // parent and it lives as long as it is needed.
    auto *traductor = new QTranslator(QCoreApplication::instance());
    const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The lookup goes from the specific to the general, such as qt_es_CO before qt_es; nothing is
    // installed unless a catalogue was loaded.
    cargado = traductor->load(QLocale(QLocale::Spanish, QLocale::Colombia), "qt", "_", carpeta) &&
              QCoreApplication::installTranslator(traductor);
    if (!cargado) {
        delete traductor;
        std::fprintf(stderr,
                     "No se encontraron las traducciones de Qt al español en %s; los diálogos "
                     "de Qt quedan en inglés.\n",
                     qPrintable(QDir::toNativeSeparators(carpeta)));
    }
    return cargado;
}

QString textoInstalacionIncompleta(const QStringList &faltan)
{
    // Two entries "A" and "B" read as "(A, B)" in the message.
    return "Clinara no puede iniciar: faltan partes del programa (" + faltan.join(", ") +
           "). Vuelva a compilar e instalar el programa.";
}

} // namespace app
