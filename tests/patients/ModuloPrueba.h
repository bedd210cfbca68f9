#pragma once

#include "patients/FormularioPAC.h"
#include "patients/Instalar.h"
#include "patients/ModuloPAC.h"

// The program's patient module and its form, as the tests reach them.
inline patients::ModuloPAC &mod()
{
    return patients::modulo();
}

inline patients::FormularioPAC &form()
{
    return *patients::modulo().formulario();
}
