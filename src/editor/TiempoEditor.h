#pragma once

#include <QString>

namespace editor
{

// The arithmetic of the record-entry window's one-minute tick.
namespace TiempoEditor
{

// The elapsed-time label after one more minute: "h:mm", "0:00" after 23:59
// (and for a text that is no time).
QString transcurrido(const QString &texto);
// Whether tick `minutos` (from 1) makes an automatic save: only with the
// option on, on every multiple of `intervalo` minutes, every tick for 0.
bool tocaGuardar(int minutos, bool opcion, int intervalo);

} // namespace TiempoEditor

} // namespace editor
