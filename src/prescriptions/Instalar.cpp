/*
 * Runs the registrar() of both classes, first APLwFormulario, then APLwPrescripciones.
 */
#include "prescriptions/Instalar.h"

#include "prescriptions/APLwFormulario.h"
#include "prescriptions/APLwPrescripciones.h"

namespace prescriptions
{

void instalar()
{
    APLwFormulario::registrar();
    APLwPrescripciones::registrar();
}

} // namespace prescriptions
