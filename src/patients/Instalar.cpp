#include "patients/Instalar.h"

#include "core/Servicios.h"
#include "patients/ModuloPAC.h"

namespace patients
{

ModuloPAC &modulo()
{
    // Never destroyed: its form may outlive the application object at exit.
    static ModuloPAC *m = new ModuloPAC;
    return *m;
}

void instalar()
{
    core::registrar(static_cast<core::ModuloPacientes *>(&modulo()));
}

} // namespace patients
