#pragma once

#include <QStringList>

namespace app
{

// The program's wiring: each library's instalar(), in dependency order. The
// program and every test of behaviour across libraries call exactly this.
// Returns the names of the interfaces left without an implementation (an
// empty list when the wiring is complete).
QStringList instalarPrograma();

// Loads Qt's own Spanish texts (file, print and preview dialogs) into the
// application. A missing catalogue is reported once on standard error and
// leaves Qt's English texts; it never stops the program. True when loaded.
bool cargarTraduccionesQt();

// The Spanish message for an incomplete wiring.
QString textoInstalacionIncompleta(const QStringList &faltan);

} // namespace app
