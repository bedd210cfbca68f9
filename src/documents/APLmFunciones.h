#pragma once

#include <QString>

// Picture-file helpers shared by the windows that keep images.
namespace APLmFunciones
{

// Writes the picture of file `origen` as `formato` ("jpeg", "png", ...; a
// format the image writer knows) at `destino`, replacing an existing file
// only once the new one is complete. `calidad` 0-100 applies to lossy
// formats; `compresion` names the TIFF compression and is not used by this
// converter. False, with `destino` untouched, when the picture cannot be read
// or written; `error` then says why.
bool proIMG_Convertir(const QString &origen, const QString &destino, const QString &formato,
                      int calidad, const QString &compresion, QString *error = nullptr);

} // namespace APLmFunciones
