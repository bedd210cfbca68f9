#include "prescriptions/Instalar.h"

#include "prescriptions/Suplentes.h"

namespace prescriptions
{

void instalar()
{
    registrarSuplentes();
}

} // namespace prescriptions
