#pragma once

namespace core
{

// Wires this part of the start-up into the sign-in road: the working-data
// loader, the backup restrictions and the forced first password become the
// sign-in's hooks, and the help, about and password windows become the
// launcher's codes 1, 2 and 4. Called once at start-up.
void instalarArranqueTrabajo();

} // namespace core
