#include "admin/Instalar.h"

#include "admin/ZUVwEntidades.h"

namespace admin
{

void instalar()
{
    ZUVwEntidades::registrar();
}

} // namespace admin
