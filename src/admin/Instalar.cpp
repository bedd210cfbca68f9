#include "admin/Instalar.h"

#include "admin/APLwUsuarios.h"
#include "admin/Administracion.h"
#include "admin/ZUVwEntidades.h"

namespace admin
{

void instalar()
{
    Administracion::registrar();
    ZUVwEntidades::registrar();
    APLwUsuarios::registrar();
}

} // namespace admin
