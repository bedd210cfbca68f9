#include "designer/Instalar.h"

#include "designer/Suplentes.h"

namespace designer
{

void instalar()
{
    registrarSuplentes();
}

} // namespace designer
