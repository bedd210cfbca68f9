#include "images/Instalar.h"

namespace images
{

void instalar() {}

} // namespace images
