#pragma once

#include "engine/Motor.h"

class QPainter;

// Painting one page of a paginated report: texts in their boxes, with the
// page placeholders filled in, pictures fitted into theirs, lines and
// shapes. It decides how each placed control looks on the device; where it
// stands and which lines of a text it shows come from the paginator
// (Paginador), and how a text wraps from the text layout (MaquetadoTexto).
namespace engine::motor
{

// Paints page `indice` with the painter's origin at the paper's corner;
// `escala` is device units per twip.
void pintarPagina(QPainter &p, const Paginacion &pag, int indice, double escala);

} // namespace engine::motor
