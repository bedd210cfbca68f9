#include "engine/ColocacionPiezas.h"

#include "ui/Twips.h"

#include <QHash>
#include <QSqlRecord>

#include <limits>

namespace engine::motor
{

namespace
{

// How far a control reaches across, whichever way it was drawn.
double izquierdaDe(const Control &c)
{
    return std::min(c.left, c.left + c.width);
}

double derechaDe(const Control &c)
{
    return std::max(c.left, c.left + c.width);
}

// A box drawn around a part of the band.
bool esMarco(const Control &c)
{
    return c.tipo == TipoControl::Forma && c.width > 0 && c.height > 0;
}

// Whether `b` lies across some of the width `a` spans. Pieces that meet
// stand side by side, also where they overlap by less than a pixel: fields
// placed edge to edge in centimetres reach the page rounded to whole twips
// or pixels, and may overlap by one. A vertical line lies under what spans
// its place.
bool compartenAncho(const PiezaDisenada &a, const PiezaDisenada &b)
{
    const double desde = std::max(a.izquierda, b.izquierda);
    const double hasta = std::min(a.derecha, b.derecha);
    if (a.derecha - a.izquierda < eps || b.derecha - b.izquierda < eps)
        return desde <= hasta + eps;
    return hasta - desde > ui::Twips::porPixel - eps;
}

// Whether piece `a` is a frame that reaches, as designed, below `y`: what
// starts at `y` may have been placed in it.
bool marcoAbiertoEn(const Instancia &inst, const PiezaDisenada &a, double y)
{
    return a.marco && y < inst.disenoBottom[*a.marco] - eps;
}

// Whether `b` was placed inside `a`'s frame: its top within it, and across
// within its sides.
bool dentroDelMarco(const Instancia &inst, const PiezaDisenada &a, const PiezaDisenada &b)
{
    if (!marcoAbiertoEn(inst, a, b.top))
        return false;
    const size_t f = *a.marco;
    const Control &c = *inst.items[f].c;
    return b.top > inst.disenoTop[f] + eps && b.izquierda >= izquierdaDe(c) - ui::Twips::porPixel &&
           b.derecha <= derechaDe(c) + ui::Twips::porPixel;
}

// How far piece `a`, above `b` and across some of its width, moves `b`
// down past what moved `a` itself: by its growth, or by its frame's stretch
// when `b` lies under the frame rather than in it. A piece set into a
// growing value's box starts under that value's last line, or the lines it
// grows would be drawn over it.
double movimiento(const Instancia &inst, const PiezaDisenada &a, const PiezaDisenada &b)
{
    if (dentroDelMarco(inst, a, b))
        return a.crece;
    double m = std::max(a.crece, a.estira);
    if (a.crece > eps && b.top < a.bottom - eps)
        m = std::max(m, a.bottom + a.crece - b.top);
    return m;
}

// Places the controls of piece `n` of `inst` where the pass put it.
void colocarPieza(Instancia &inst, size_t n)
{
    const PiezaDisenada &z = inst.disenadas[n];
    for (size_t i : z.items) {
        Colocado &k = inst.items[i];
        k.top = inst.disenoTop[i] + z.empuje;
        k.bottom = inst.disenoBottom[i] + z.empuje + inst.crecimiento[i];
        k.marco = z.marco == i && z.estira > eps;
        if (k.marco)
            k.bottom += z.estira;
        inst.fondo = std::max(inst.fondo, k.bottom);
        if (!k.cierre) {
            const int lineas = k.lineas();
            inst.ultimoContenido =
                std::max(inst.ultimoContenido, lineas > 0 ? k.top + k.limite(lineas - 1) : k.top);
        }
    }
    if (!z.grupo)
        return;
    Pieza &p = inst.piezas[*z.grupo];
    p.top = p.ultimoInicio = inst.items[z.items.front()].top;
    p.finCabeza = 0;
    for (size_t i : z.items) {
        const Colocado &k = inst.items[i];
        p.top = std::min(p.top, k.top);
        p.ultimoInicio = std::max(p.ultimoInicio, k.top);
        p.finCabeza = std::max(p.finCabeza, k.finPrimeraParte());
    }
}

} // namespace

// On paper a growing text pushes down only what lies under it: the pieces
// whose designed top lies lower than its piece's top and that share some of
// its width, by its growth and by what moved it; what is pushed pushes what
// lies under it. What stands beside keeps its designed place. A frame holds
// what was placed in it: it stretches as far as that moves down, and pushes
// what lies under it as far.
//
// Only the pieces that move others are looked at: those that grew, were
// moved or are frames. One that a piece under it moves at least as far, and
// whose whole width that piece spans, moves nothing that piece does not, so
// it is dropped once past: a column of fields keeps one, and the work grows
// with the number of fields, not with its square.
//
// From piece `desde` on: what lies before it in the order of designed tops
// is placed by what lies above it only, and keeps its place. A page break
// only adds growth (continuarTextos), and growth only moves things down and
// stretches frames further, so a frame before `desde` keeps the stretch it
// had and takes what moves further in it, and the band's end and its last
// content only go down.
void colocarPiezas(Instancia &inst, size_t desde)
{
    auto &piezas = inst.disenadas;
    if (desde > 0 && desde >= piezas.size())
        return;
    struct Activa {
        size_t pieza;
        double hasta; // dropped for the pieces lower than this
    };
    std::vector<Activa> activas;
    std::vector<size_t> marcos; // frames the next pieces may have been placed in
    const double inicio =
        desde < piezas.size() ? piezas[desde].top : std::numeric_limits<double>::infinity();
    // What moved others before `desde`, as the pass had it there.
    inst.empujan.erase(std::lower_bound(inst.empujan.begin(), inst.empujan.end(), desde),
                       inst.empujan.end());
    for (size_t n : inst.empujan) {
        PiezaDisenada &a = piezas[n];
        if (a.cubierta && *a.cubierta >= desde)
            a.cubierta.reset();
        const double hasta =
            a.cubierta ? piezas[*a.cubierta].top : std::numeric_limits<double>::infinity();
        if (hasta >= inicio - eps)
            activas.push_back({n, hasta});
    }
    for (size_t m : inst.marcos)
        if (m < desde && marcoAbiertoEn(inst, piezas[m], inicio))
            marcos.push_back(m);
    const auto ancha = [](const PiezaDisenada &z) { return z.derecha - z.izquierda >= eps; };
    // What lies in a frame comes before what lies under it.
    for (size_t n = desde; n < piezas.size(); ++n) {
        PiezaDisenada &b = piezas[n];
        b.crece = b.empuje = b.estira = 0;
        b.cubierta.reset();
        for (size_t i : b.items)
            b.crece = std::max(b.crece, inst.disenoBottom[i] + inst.crecimiento[i] - b.bottom);
        activas.erase(std::remove_if(activas.begin(), activas.end(),
                                     [&](const Activa &x) { return x.hasta < b.top - eps; }),
                      activas.end());
        for (const Activa &x : activas) {
            const PiezaDisenada &a = piezas[x.pieza];
            if (a.top < b.top - eps && compartenAncho(a, b))
                b.empuje = std::max(b.empuje, a.empuje + movimiento(inst, a, b));
        }
        marcos.erase(
            std::remove_if(marcos.begin(), marcos.end(),
                           [&](size_t m) { return !marcoAbiertoEn(inst, piezas[m], b.top); }),
            marcos.end());
        for (size_t m : marcos) {
            PiezaDisenada &a = piezas[m];
            if (dentroDelMarco(inst, a, b))
                a.estira = std::max(a.estira, b.empuje + b.crece - a.empuje);
        }
        // What `b` moves at least as far as they would, under them and across
        // their whole width, is dropped past `b`.
        if (ancha(b))
            for (Activa &x : activas) {
                PiezaDisenada &a = piezas[x.pieza];
                if (a.cubierta || marcoAbiertoEn(inst, a, b.top) || !ancha(a) ||
                    a.top >= b.top - eps || a.izquierda < b.izquierda || a.derecha > b.derecha)
                    continue;
                double cota = std::max(a.crece, a.estira);
                if (a.crece > eps)
                    cota = std::max(cota, a.bottom + a.crece - b.top);
                if (b.empuje >= a.empuje + cota - eps) {
                    a.cubierta = n;
                    x.hasta = b.top;
                }
            }
        if (b.marco)
            marcos.push_back(n);
        if (b.marco || b.crece > eps || b.empuje > eps) {
            activas.push_back({n, std::numeric_limits<double>::infinity()});
            inst.empujan.push_back(n);
        }
    }
    if (desde == 0) {
        inst.fondo = 0;
        inst.ultimoContenido = -std::numeric_limits<double>::infinity();
    }
    for (size_t m : inst.marcos)
        if (m < desde)
            colocarPieza(inst, m);
    for (size_t n = desde; n < piezas.size(); ++n)
        colocarPieza(inst, n);
    inst.alto = std::max(inst.altoDisenado, inst.fondo);
}

Instancia maquetarBanda(const Informe &inf, const Banda &banda, const QSqlRecord *fila,
                        const QDateTime &momento)
{
    Instancia inst;
    for (const Control &c : banda.controles()) {
        if (!c.visible)
            continue;
        Colocado k;
        k.c = &c;
        k.cierre = c.cierre;
        double delta = 0;
        if (c.esTexto()) {
            QString texto = c.caption;
            if (c.tipo == TipoControl::CuadroTexto)
                texto = fila && !c.campo.isEmpty() ? textoValor(fila->value(c.campo)) : QString();
            k.texto = maquetarTexto(inf, c, texto, momento);
            if (c.crece) {
                k.partible = true;
                // The box holds all its lines, a single one taller than the
                // box too: what lies under it moves down, the band's end
                // (and the next band) with it, so no line is drawn over them.
                if (k.texto->alto() > c.height)
                    delta = k.texto->alto() - c.height;
            }
        }
        if (k.partible)
            inst.partibles.push_back(inst.items.size());
        if (k.cierre)
            inst.cierres.push_back(inst.items.size());
        inst.items.push_back(k);
        inst.disenoTop.push_back(c.top);
        inst.disenoBottom.push_back(c.top + c.height);
        inst.crecimiento.push_back(delta);
    }

    // The pieces: the controls of one group, or a control alone.
    auto &piezas = inst.disenadas;
    QHash<QString, size_t> porGrupo;
    for (size_t i = 0; i < inst.items.size(); ++i) {
        const Control &c = *inst.items[i].c;
        const double top = inst.disenoTop[i], bottom = inst.disenoBottom[i];
        const double izquierda = izquierdaDe(c);
        const double derecha = derechaDe(c);
        const auto hallado = c.grupo.isEmpty() ? porGrupo.constEnd() : porGrupo.constFind(c.grupo);
        if (hallado == porGrupo.constEnd()) {
            if (!c.grupo.isEmpty())
                porGrupo.insert(c.grupo, piezas.size());
            PiezaDisenada z;
            z.items = {i};
            z.top = top;
            z.bottom = bottom;
            z.izquierda = izquierda;
            z.derecha = derecha;
            if (esMarco(c))
                z.marco = i;
            piezas.push_back(z);
            continue;
        }
        PiezaDisenada &z = piezas[hallado.value()];
        if (esMarco(c))
            z.marco = i;
        z.items.push_back(i);
        z.top = std::min(z.top, top);
        z.bottom = std::max(z.bottom, bottom);
        z.izquierda = std::min(z.izquierda, izquierda);
        z.derecha = std::max(z.derecha, derecha);
    }
    // What lies under a piece comes after it.
    std::stable_sort(piezas.begin(), piezas.end(),
                     [](const PiezaDisenada &a, const PiezaDisenada &b) {
                         return a.top < b.top || (a.top == b.top && a.bottom < b.bottom);
                     });
    inst.piezaDe.resize(inst.items.size());
    for (size_t n = 0; n < piezas.size(); ++n) {
        PiezaDisenada &z = piezas[n];
        for (size_t i : z.items)
            inst.piezaDe[i] = n;
        if (z.marco)
            inst.marcos.push_back(n);
        if (z.items.size() > 1) {
            z.grupo = inst.piezas.size();
            inst.piezas.emplace_back();
        }
    }
    inst.altoDisenado = banda.alto();
    colocarPiezas(inst);
    return inst;
}

} // namespace engine::motor
