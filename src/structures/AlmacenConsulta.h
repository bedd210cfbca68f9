#pragma once

#include <QString>

namespace structures
{

// A list or search field's store selector names the main store when it reads
// "ZUV DATOS", blanks around it and letter case aside; anything else is the
// reference store. The configuration test and the field controls share it, so
// a configuration that passes the test runs where the field runs it.
bool almacenPrincipal(const QString &selector);

} // namespace structures
