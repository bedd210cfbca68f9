#include "printing/Instalar.h"

namespace printing
{

void instalar() {}

} // namespace printing
