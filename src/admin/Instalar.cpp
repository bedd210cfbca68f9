/*
 * Gathers the registration calls of three admin units behind the single function instalar().
 */
#include "admin/Instalar.h"

#include "admin/APLwUsuarios.h"
#include "admin/Suplentes.h"
#include "admin/ZUVwEntidades.h"

namespace admin
{

void instalar()
{
    registrarSuplentes();
    ZUVwEntidades::registrar();
    APLwUsuarios::registrar();
}

} // namespace admin
