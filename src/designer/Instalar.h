#pragma once

namespace designer
{

// Registers this library's windows and services with the core; called once by
// app::instalarPrograma().
void instalar();

} // namespace designer
