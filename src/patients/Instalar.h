#pragma once

namespace patients
{

class ModuloPAC;

// Registers the patient module as the program's core::ModuloPacientes.
void instalar();
// The registered module.
ModuloPAC &modulo();

} // namespace patients
