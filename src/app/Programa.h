#pragma once

#include <QStringList>

namespace app
{

// The program's wiring: each library's instalar(), in dependency order. The
// program and every test of behaviour across libraries call exactly this.
// Returns the names of the interfaces left without an implementation (an
// empty list when the wiring is complete).
QStringList instalarPrograma();

// The Spanish message for an incomplete wiring.
QString textoInstalacionIncompleta(const QStringList &faltan);

} // namespace app
