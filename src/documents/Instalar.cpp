#include "documents/Instalar.h"

#include "documents/Suplentes.h"
#include "documents/ZUVwRefCIE10.h"

namespace documents
{

void instalar()
{
    ZUVwRefCIE10::registrar();
    registrarSuplentes();
}

} // namespace documents
