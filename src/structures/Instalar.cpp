/*
 * Hands the installation over to the administration window's own registration.
 */
#include "structures/Instalar.h"

#include "structures/APLwDocumentosAdmin.h"

namespace structures
{

void instalar()
{
    APLwDocumentosAdmin::registrar();
}

} // namespace structures
