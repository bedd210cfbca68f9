#pragma once

#include <QStringList>

namespace app
{

// The program's wiring: each library's instalar(), in dependency order. The
// program and every test of behaviour across libraries call exactly this.
// The registrations are taken on the first call; every call returns what is
// still missing (interfaces by name, window codes as "ventana <code>
// (<window>)") and every registration refused at start-up ("registro
// rechazado de <name>"), an empty list when the wiring is complete.
QStringList instalarPrograma();

// The start-up's check: true when the wiring is complete; otherwise the
// message naming what is missing goes to standard error and to the user, and
// the program must not start.
bool comprobarInstalacion();

// The start-up's check of the data-source file: true when it can be read or
// is not there yet (a first start). Otherwise its message, naming the file
// and the reason, goes to standard error and, in a program with windows, to
// the user; nothing is created and the program must not start, for it would
// work on a store other than the clinic's. What it read is the session's:
// its stores and settings stay those until the next start
// (data::Conexiones::iniciarSesion).
bool comprobarOrigenes();

// The start-up's check of the main store (data::Almacen::comprobar, which
// upgrades and repairs it): what it did to the structures' names goes to the
// error log, its message to standard error. False when the program must not
// start.
bool comprobarAlmacen();

// Removes what writes killed half-way left in the program's own folders
// outside the recovery folder (swept at sign-in): the temporaries of the
// data-source file and of the remembered sign-in.
void barrerRestosDeEscritura();

// Loads Qt's own Spanish texts (file, print and preview dialogs) into the
// application. A missing catalogue is reported once on standard error and
// leaves Qt's English texts; it never stops the program. True when loaded.
bool cargarTraduccionesQt();

// The Spanish message for an incomplete wiring.
QString textoInstalacionIncompleta(const QStringList &faltan);

} // namespace app
