#include "engine/CortePagina.h"

#include "ui/Twips.h"

#include <limits>

namespace engine::motor
{

namespace
{

// Where a band may break at or above `limite` without cutting a control or
// parting a field: anything but a growing text moves whole below the break,
// a field's title, rule and value's first line with it. A growing text that
// the break crosses goes on between its lines (see continuarTextos).
// Returns `inicio` when nothing can stay above.
double corte(const Instancia &inst, double inicio, double limite)
{
    double p = limite;
    for (int vuelta = 0; vuelta < 10000; ++vuelta) {
        bool cambio = false;
        for (const Colocado &k : inst.items) {
            if (k.partible || k.marco || k.bottom <= p + eps || k.top >= p - eps)
                continue;
            if (k.top <= inicio + eps)
                return inicio;
            p = k.top;
            cambio = true;
        }
        // A field's title stays off a page that would not hold its rule and
        // its value's start.
        for (const Pieza &z : inst.piezas) {
            if (z.top >= p - eps || (z.ultimoInicio < p - eps && z.finCabeza <= p + eps))
                continue;
            if (z.top <= inicio + eps)
                return inicio;
            p = z.top;
            cambio = true;
        }
        if (!cambio)
            break;
    }
    return p;
}

// A break at or above `limite` where `corte` allows one that leaves no page
// holding only what closes the band: when that lies past the break, or the
// report footer follows the band (`cola`), the last of the content goes on
// with it. Returns `inicio` when none of the content can stay above.
double corteCerrado(const Instancia &inst, double inicio, double limite, bool cola)
{
    const double p = corte(inst, inicio, limite);
    const bool cierraDespues = std::any_of(inst.cierres.begin(), inst.cierres.end(), [&](size_t i) {
        return inst.items[i].bottom > p + eps;
    });
    if (p <= inicio + eps || !(cola || cierraDespues))
        return p;
    const double c = inst.ultimoContenido;
    if (p <= c + eps)
        return p;
    return c <= inicio + eps ? inicio : corte(inst, inicio, c);
}

// Where what `k` prints ends: a growing text's last line; a text cut at its
// box, that line or the box, whichever comes first (the box's blank below a
// short text prints nothing, unless it has a border); anything else, its box.
double finContenido(const Colocado &k)
{
    if (k.partible) {
        const int n = k.lineas();
        return n > 0 ? k.top + k.limite(n) : k.top;
    }
    if (k.texto && !k.c->borde)
        return std::min(k.bottom, k.top + k.texto->alto());
    return k.bottom;
}

// When the closing pieces of `inst` reach past `limite` but the blank space
// designed above them (from where the last content printed ends,
// finContenido) takes the overflow, lifts them all by it, keeping their
// order and spacing: the band then ends whole above `limite` instead of
// parting its last content from what came before.
// Returns whether it did; the band then lies whole on this page.
bool alzarCierres(Instancia &inst, double inicio, double limite)
{
    if (inst.cierres.empty())
        return false;
    double arriba = std::numeric_limits<double>::infinity();
    double abajo = -std::numeric_limits<double>::infinity();
    for (size_t i : inst.cierres) {
        arriba = std::min(arriba, inst.items[i].top);
        abajo = std::max(abajo, inst.items[i].bottom);
    }
    const double exceso = abajo - limite;
    if (exceso <= eps || arriba < inicio - eps)
        return false;
    double contenido = inicio;
    for (const Colocado &k : inst.items)
        if (!k.cierre)
            contenido = std::max(contenido, finContenido(k));
    if (arriba - contenido < exceso - eps)
        return false;
    for (size_t i : inst.cierres) {
        inst.items[i].top -= exceso;
        inst.items[i].bottom -= exceso;
    }
    // A text's box may reach under them (its lines end above): it ends with
    // the page.
    for (Colocado &k : inst.items)
        if (!k.cierre && finContenido(k) < k.bottom)
            k.bottom = std::min(k.bottom, limite);
    return true;
}

// Each growing text that the break at `p` crosses ends the part [s, p) with
// its last line that fits, and goes on at the next page's top with the line
// after: what lies under it moves down by the room left, so that each column
// breaks where its own lines allow. A line taller than a page of
// `altoPagina` stays where it starts, cut at the page's end.
void continuarTextos(Instancia &inst, double s, double p, double altoPagina)
{
    size_t desde = inst.disenadas.size();
    for (size_t i : inst.partibles) {
        Colocado &k = inst.items[i];
        const int n = k.lineas();
        if (n == 0 || k.top + k.limite(0) >= p - eps || k.top + k.limite(n) <= p + eps)
            continue;
        const int j = k.primerLimite(0, [&](double l) { return l <= p + eps; }) - 1;
        const double b = k.top + k.limite(j);
        const std::vector<double> &lim = k.texto->limites;
        if (b < s - eps || b >= p - eps ||
            (b <= s + eps && lim[size_t(j + 1)] - lim[size_t(j)] > altoPagina + eps))
            continue;
        const double hueco = p - b;
        k.huecos.push_back({j, (k.huecos.empty() ? 0.0 : k.huecos.back().second) + hueco});
        inst.crecimiento[i] += hueco;
        desde = std::min(desde, inst.piezaDe[i]);
    }
    colocarPiezas(inst, desde);
}

} // namespace

// A picture whose piece is taller than the room a page holds (`alto`), with
// the rest of the band and the report footer (`cola`) when the band's last
// content starts in that piece, is drawn smaller by the excess, down to a
// centimetre (a zoomed picture keeps its proportions in its box), and the
// band closes up under it by as much: cut at the page's end it would print
// over the page footer, and what goes with it would go to a page of its own.
void reducirImagenes(Instancia &inst, double alto, double cola)
{
    for (size_t n = 0; n < inst.disenadas.size(); ++n) {
        std::optional<size_t> imagen;
        double arriba = std::numeric_limits<double>::infinity();
        double abajo = -arriba;
        const auto altura = [&](size_t i) { return inst.items[i].bottom - inst.items[i].top; };
        for (size_t i : inst.disenadas[n].items) {
            arriba = std::min(arriba, inst.items[i].top);
            abajo = std::max(abajo, inst.items[i].bottom);
            if (inst.items[i].c->tipo == TipoControl::Imagen &&
                (!imagen || altura(i) > altura(*imagen)))
                imagen = i;
        }
        if (!imagen)
            continue;
        const bool conCola = cola > 0 && inst.ultimoContenido < abajo - eps;
        const double necesita = (conCola ? std::max(inst.fondo, abajo) + cola : abajo) - arriba;
        const double d = std::min(necesita - alto, altura(*imagen) - ui::Twips::porCentimetro);
        if (d <= eps)
            continue;
        // The strip [fin - d, fin) of the band's design goes: what lies under
        // it moves up by d, what reaches into it ends at its top.
        const double fin = inst.disenoBottom[*imagen];
        const auto cerrar = [&](double &y) { y -= std::clamp(y - (fin - d), 0.0, d); };
        for (size_t i = 0; i < inst.items.size(); ++i) {
            cerrar(inst.disenoTop[i]);
            cerrar(inst.disenoBottom[i]);
        }
        for (PiezaDisenada &z : inst.disenadas) {
            cerrar(z.top);
            cerrar(z.bottom);
        }
        cerrar(inst.altoDisenado);
        colocarPiezas(inst);
    }
}

bool pasaEntera(const Instancia &inst, double disponible, double altoPagina)
{
    return inst.alto > disponible + eps && inst.alto <= altoPagina + eps;
}

Corte cortar(Instancia &inst, double s, double disponible, double cola, double altoPagina,
             bool paginaVacia)
{
    const bool cabe = inst.alto - s <= disponible + eps;
    if (cabe && inst.alto - s + cola <= disponible + eps)
        return {Corte::Caso::Entera};
    // Whether the band but its blank end, with the report footer, fits `sitio`.
    const auto cabeSinSuFinal = [&](double sitio) { return inst.fondo - s + cola <= sitio + eps; };
    // Only the band's blank end keeps the report footer off this page:
    // the blank end shrinks to the room left and the footer ends the page.
    if (cola > 0 && cabeSinSuFinal(disponible))
        return {Corte::Caso::EnteraAntesDelPie};
    // Closing pieces lifted into the blank above them: the band ends here whole.
    if (!cabe && cola <= 0 && disponible > eps && alzarCierres(inst, s, s + disponible))
        return {Corte::Caso::EnteraHastaElFin};
    double p =
        disponible > eps ? corteCerrado(inst, s, std::min(s + disponible, inst.alto), cola > 0) : s;
    if (p <= s + eps) {
        // On to the next page, unless that holds it no better (its blank end
        // need not stand on it).
        if (!paginaVacia && (!cabe || cabeSinSuFinal(altoPagina)))
            return {Corte::Caso::OtraPagina};
        // Alone on its page: what follows it goes on by itself.
        if (cabe)
            return {Corte::Caso::Entera};
        p = disponible > eps ? corte(inst, s, s + disponible) : s;
        // Taller than a whole page and unbreakable: cut at the page end.
        if (p <= s + eps)
            p = s + std::max(disponible, ui::Twips::porCentimetro);
    }
    // Only the band's blank end lies past the break: it ends with the page.
    if (inst.fondo <= p + eps)
        return {Corte::Caso::EnteraHastaElFin};
    continuarTextos(inst, s, p, altoPagina);
    return {Corte::Caso::Partida, p};
}

} // namespace engine::motor
