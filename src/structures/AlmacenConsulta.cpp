#include "structures/AlmacenConsulta.h"

namespace structures
{

bool almacenPrincipal(const QString &selector)
{
    return selector.trimmed().compare(QLatin1String("ZUV DATOS"), Qt::CaseInsensitive) == 0;
}

} // namespace structures
