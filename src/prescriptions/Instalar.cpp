#include "prescriptions/Instalar.h"

#include "prescriptions/APLwFormulario.h"

namespace prescriptions
{

void instalar()
{
    APLwFormulario::registrar();
}

} // namespace prescriptions
