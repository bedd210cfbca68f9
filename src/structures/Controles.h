#pragma once

namespace structures
{

// The structure window's name, under which its panels report errors too.
inline constexpr const char *kVentanaEstructuras = "APLwDocumentosAdmin";

} // namespace structures
