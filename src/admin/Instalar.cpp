#include "admin/Instalar.h"

#include "admin/Suplentes.h"

namespace admin
{

void instalar()
{
    registrarSuplentes();
}

} // namespace admin
