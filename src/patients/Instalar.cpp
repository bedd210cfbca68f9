#include "patients/Instalar.h"

#include "core/Servicios.h"
#include "patients/ModuloPAC.h"

#include <memory>

namespace patients
{

namespace
{

// The patient module for the program's run. It goes at the program's very
// end, after the application object: it deletes no widget of its own then
// (its form belongs to the main window, or is a top-level window Qt leaves).
std::unique_ptr<ModuloPAC> &moduloInstalado()
{
    static std::unique_ptr<ModuloPAC> modulo;
    return modulo;
}

} // namespace

ModuloPAC &modulo()
{
    std::unique_ptr<ModuloPAC> &m = moduloInstalado();
    if (!m)
        m = std::make_unique<ModuloPAC>();
    return *m;
}

void instalar()
{
    core::instalarServicio(static_cast<core::ModuloPacientes *>(&modulo()));
}

} // namespace patients
