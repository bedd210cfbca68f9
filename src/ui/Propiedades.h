#pragma once

namespace ui
{

// Dynamic property holding a control's VB-style Tag text.
inline constexpr const char *kTag = "Tag";

} // namespace ui
