#pragma once

#include "engine/ColocacionPiezas.h"

// Cutting a band at a page's foot: where a band may break without cutting a
// control or parting a field, what closes a band going on with the last of
// its content, closing pieces lifted into the blank above them and pictures
// drawn smaller on short paper, growing texts going on between their lines.
// It decides what of the rest of a band stays on the page being laid out;
// where its controls stand comes from the placement (ColocacionPiezas), and
// which bands go on which page, under which header, is the paginator's
// (Paginador).
namespace engine::motor
{

// What becomes of the rest of a band, from its line `s` on, on the page
// being laid out.
struct Corte {
    enum class Caso {
        Entera,            // it all stays, and what follows goes on under it
        EnteraAntesDelPie, // it all stays, and the report footer ends the page under it
        EnteraHastaElFin,  // it all stays, and the page ends with it
        OtraPagina,        // none of it stays: on to the next page
        Partida,           // what lies above `en` stays, the rest goes on to the next page
    };
    Caso caso = Caso::Entera;
    double en = 0;
};

// Decides what of `inst` from its line `s` on stays in the room left on the
// page (`disponible`), with the report footer of height `cola` to follow
// it; `altoPagina` is the room a whole page holds under its header, and
// `paginaVacia` says that nothing is on the page yet. A band that stays
// whole may have had its closing pieces lifted; a band that breaks has its
// growing texts gone on past the break (continuarTextos).
Corte cortar(Instancia &inst, double s, double disponible, double cola, double altoPagina,
             bool paginaVacia);

// Whether a band that is one piece (a page header, the report footer) goes
// whole to the next page: it does not fit the room left, and a whole page
// holds it.
bool pasaEntera(const Instancia &inst, double disponible, double altoPagina);

// Draws smaller the pictures of `inst` whose piece a page of `alto` does
// not hold with what must go with it (the report footer of height `cola`,
// see CortePagina.cpp).
void reducirImagenes(Instancia &inst, double alto, double cola);

} // namespace engine::motor
