#pragma once

namespace structures
{

// The structure administration window as the launcher's window code 11.
void instalar();

} // namespace structures
