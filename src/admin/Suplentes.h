#pragma once

namespace admin
{

// The windows of this library that this version does not have yet; each
// registration goes when its window is registered instead.
void registrarSuplentes();

} // namespace admin
