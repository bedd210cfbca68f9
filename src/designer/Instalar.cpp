#include "designer/Instalar.h"

namespace designer
{

void instalar() {}

} // namespace designer
