#include "prescriptions/Instalar.h"

#include "prescriptions/APLwFormulario.h"
#include "prescriptions/Suplentes.h"

namespace prescriptions
{

void instalar()
{
    APLwFormulario::registrar();
    registrarSuplentes();
}

} // namespace prescriptions
