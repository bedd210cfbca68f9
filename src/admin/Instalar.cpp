#include "admin/Instalar.h"

#include "admin/Suplentes.h"
#include "admin/ZUVwEntidades.h"

namespace admin
{

void instalar()
{
    registrarSuplentes();
    ZUVwEntidades::registrar();
}

} // namespace admin
