#pragma once

class QFocusEvent;

namespace ui
{

// Starts, once for the application, the watch that `focoDelUsuario` reads.
void vigilarFoco();

// Whether a focus-in comes from the user's own click, Tab, Backtab or access
// key. Qt hands the focus on by itself with the Tab reason when the focused
// widget is hidden or disabled, and with reasons of its own on activation,
// when a pop-up closes or when the program moves it: none of those is the
// user's.
bool focoDelUsuario(const QFocusEvent &evento);

} // namespace ui
