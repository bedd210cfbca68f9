#pragma once

#include "data/Bd.h"

#include <QString>

namespace admin
{

// The data-folder location a pasted text names: trimmed, a separator added,
// repeated separators after the first character made one, so that it ends in
// exactly one. Null when the text is empty, spans several lines, holds a
// control character, is not an absolute path or names no existing folder.
QString carpetaPegada(const QString &texto);

// A folder chosen in the folder browser as the location field holds it: a
// separator added, repeated separators after the first character made one.
// "" stays "" (the browser was cancelled).
QString carpetaElegida(const QString &carpeta);

// Pasted text of a plain field: control characters and apostrophes removed.
QString textoPegado(const QString &texto);

// The first line of template `nombre` in `carpeta`, to match it against a
// structure's internal name. False with `error` set when the name is no
// template's (saying why), or the file is missing, unreadable or not text.
bool primeraLineaPlantilla(const QString &carpeta, const QString &nombre, QString *linea,
                           data::ErrorBd *error);

} // namespace admin
