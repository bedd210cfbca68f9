#include "editor/APLwDocumentos.h"

namespace editor
{

// Filled by the printing work that gathers the page, the sheet and the
// thumbnails; until then the print buttons reach these and nothing prints.
void APLwDocumentos::proGeneral_Documento_Imprimir(bool, bool, const QString &) {}

void APLwDocumentos::proGeneral_Prescripcion_Imprimir(bool, bool, int) {}

void APLwDocumentos::proGeneral_Imagen_Imprimir(bool, bool, bool, int, int) {}

} // namespace editor
