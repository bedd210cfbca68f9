#pragma once

#include "engine/Motor.h"

// Paginating a report: its bands in order (the report header, the page
// header on every page, a detail band per row, the report footer with the
// last detail's content, the page footer at every page's foot), each laid on
// pages from where the last ended. It decides which page each part of a band
// goes on and where on it; how a band's controls stand is the placement's
// (ColocacionPiezas), where the page's foot cuts a band the page cut's
// (CortePagina), and drawing the pages the painting's (PinturaPagina).
namespace engine::motor
{

// Lays every band of `informe` out on pages of `papel` (twips).
Paginacion paginar(const Informe &informe, const QSizeF &papel, const QDateTime &momento);

} // namespace engine::motor
