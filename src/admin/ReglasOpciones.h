#pragma once

#include <QString>

namespace admin
{

// The data-folder location a pasted text names: trimmed, a separator added,
// repeated separators after the first character made one, so that it ends in
// exactly one. Null when the text is empty, spans several lines, holds a
// control character, is not an absolute path or names no existing folder.
QString carpetaPegada(const QString &texto);

} // namespace admin
