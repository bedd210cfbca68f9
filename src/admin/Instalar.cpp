#include "admin/Instalar.h"

namespace admin
{

void instalar() {}

} // namespace admin
