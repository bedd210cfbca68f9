#pragma once

#include "engine/MarcoImpresion.h"

#include <QString>

class QWidget;

namespace structures
{

class PaginaDiseno;

// The print preview of a structure being designed: the clinical-document
// layout filled from the design page as it stands, with the header texts of
// the options and a blank patient and signature block. One slot per field on
// the page, whatever its index; an index without controls prints nothing.

// Fills `APLrepDocumento` through `l`; every step that fails is reported and
// the next one runs.
bool llenarVistaPrevia(engine::Llenado &l, const PaginaDiseno &pagina,
                       const QString &inDocumentoTitulo);

// Shows it modally in the report host window (code 31) or prints it, through
// the printer dialog when asked; a cancelled dialog is a normal end.
engine::ResultadoMarco imprimirEstructura(const PaginaDiseno &pagina, bool inPantalla,
                                          bool inEscogerImpresora, const QString &inDocumentoTitulo,
                                          QWidget *ventana);

} // namespace structures
