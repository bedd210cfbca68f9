#include "prescriptions/Instalar.h"

namespace prescriptions
{

void instalar() {}

} // namespace prescriptions
