#pragma once

namespace designer
{

// The design page until the designer's own: the structures' basic page.
// The registration goes when the designer registers its page instead.
void registrarSuplentes();

} // namespace designer
