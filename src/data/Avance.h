#pragma once

#include <QString>

#include <functional>

namespace data
{

// Where a long step says what it is doing (the terminal of
// `clinara --inicializar`); empty when nobody is there to read it.
using Avance = std::function<void(const QString &)>;

} // namespace data
