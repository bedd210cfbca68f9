#pragma once

#include "engine/MaquetadoTexto.h"

#include <QDateTime>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QSqlRecord;

// Placing the controls of one band instance where growth leaves them: the
// pieces (a field's title, rule and value move as one), what a growing text
// pushes down and what stands beside it, frames stretched around what moved
// in them. It decides every control's top and bottom from the band's top;
// its texts' lines come laid out (MaquetadoTexto), and where a page cuts the
// band, what that does to it and which page it goes on are the page cut's
// (CortePagina) and the paginator's (Paginador).
namespace engine::motor
{

// A control of one band instance, in twips from the band's top after growth.
struct Colocado {
    const Control *c = nullptr;
    double top = 0;
    double bottom = 0;
    std::shared_ptr<TextoMaquetado> texto;
    bool partible = false; // a growing text: may break between its lines
    bool marco = false;    // a frame stretched around what grew in it: may break anywhere
    bool cierre = false;   // closes its band (Control::cierre)
    // Room left where a page ended beside a growing text: from line `first`
    // on, its lines stand `second` lower (the room of every break so far).
    std::vector<std::pair<int, double>> huecos;

    int lineas() const { return partible && texto ? texto->lineas() : 0; }
    // Where line `i` starts (i = lineas(): where its last ends), from its top.
    double limite(int i) const
    {
        // Mostly a line of the page being laid out: past every break so far.
        if (huecos.empty() || i >= huecos.back().first)
            return texto->limites[size_t(i)] + (huecos.empty() ? 0.0 : huecos.back().second);
        double hueco = 0;
        const auto tras = std::partition_point(huecos.begin(), huecos.end(),
                                               [i](const auto &h) { return h.first <= i; });
        if (tras != huecos.begin())
            hueco = (tras - 1)->second;
        return texto->limites[size_t(i)] + hueco;
    }
    // The first line boundary from `desde` on where `antes` no longer holds,
    // found by halving: boundaries only grow, and a long text is cut on
    // every page it spans.
    template <typename F> int primerLimite(int desde, F antes) const
    {
        int hasta = lineas();
        // The lines before the last break lie on earlier pages.
        if (!huecos.empty() && desde < huecos.back().first && huecos.back().first < hasta) {
            if (antes(top + limite(huecos.back().first)))
                desde = huecos.back().first + 1;
            else
                hasta = huecos.back().first;
        }
        while (desde < hasta) {
            const int m = desde + (hasta - desde) / 2;
            if (antes(top + limite(m)))
                desde = m + 1;
            else
                hasta = m;
        }
        return desde;
    }
    // Where its first piece ends: its first line when it breaks, else its bottom.
    // A stretched frame goes on over a break: it ends no part.
    double finPrimeraParte() const
    {
        if (marco)
            return top;
        return lineas() > 0 ? top + limite(1) : bottom;
    }
};

// Controls of one group placed: they start on one page, whole but for a
// growing text's lines after its first.
struct Pieza {
    double top = 0;          // its highest control's top
    double ultimoInicio = 0; // its lowest control's top
    double finCabeza = 0;    // where the first parts of its controls end
};

// Where a piece was designed, across and down, and how far its growing
// texts reach below its designed bottom.
struct PiezaDisenada {
    std::vector<size_t> items;
    double top = 0, bottom = 0, izquierda = 0, derecha = 0;
    double crece = 0;
    double empuje = 0; // how far what grows above moves it down
    // Its frame (a box drawn around other pieces), if any, and how far it
    // stretches for what moved inside it.
    std::optional<size_t> marco;
    double estira = 0;
    // Its place in the band's groups (Instancia::piezas) when it has more
    // than one control.
    std::optional<size_t> grupo;
    // The first piece under it that moves at least as far as it moves
    // anything, across its whole width: past that one it moves nothing more.
    std::optional<size_t> cubierta;
};

struct Instancia {
    std::vector<Colocado> items;
    std::vector<double> disenoTop, disenoBottom; // of each item, as designed
    std::vector<double> crecimiento;             // of each item, past its designed bottom
    std::vector<PiezaDisenada> disenadas;        // in the order of their designed tops
    std::vector<size_t> piezaDe;                 // of each item, its piece in `disenadas`
    std::vector<size_t> marcos;                  // the pieces that are frames
    std::vector<size_t> empujan;                 // the pieces that move others, in order
    std::vector<Pieza> piezas;                   // the groups of more than one control
    std::vector<size_t> partibles, cierres;      // the items that are growing texts, closing
    double altoDisenado = 0;
    double alto = 0;
    // Where its controls end, and where the last of its content starts: the
    // lowest top of what does not close it, or of a growing text's last
    // line (minus infinity when it holds none). Kept by colocarPiezas.
    double fondo = 0;
    double ultimoContenido = 0;

    // Nothing to lay on a page: no height and no control.
    bool vacia() const { return alto <= 0 && items.empty(); }
};

// Lays band `banda` out with the values of `fila` (none: the band's own
// texts) and places its controls.
Instancia maquetarBanda(const Informe &inf, const Banda &banda, const QSqlRecord *fila,
                        const QDateTime &momento);

// Places every control of `inst` from its designed place and the growth of
// what lies above it, from piece `desde` on (see ColocacionPiezas.cpp).
void colocarPiezas(Instancia &inst, size_t desde = 0);

} // namespace engine::motor
