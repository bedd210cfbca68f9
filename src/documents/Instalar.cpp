/*
 * Hands the whole installation over to the lookup class's own registration.
 */
#include "documents/Instalar.h"

#include "documents/ZUVwRefCIE10.h"

namespace documents
{

void instalar()
{
    ZUVwRefCIE10::registrar();
}

} // namespace documents
