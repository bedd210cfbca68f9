#include "printing/Instalar.h"

#include "printing/Suplentes.h"

namespace printing
{

void instalar()
{
    registrarSuplentes();
}

} // namespace printing
