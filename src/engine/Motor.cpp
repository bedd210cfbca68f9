#include "engine/Motor.h"

#include "ui/AjusteIdentidad.h"
#include "ui/Colores.h"
#include "ui/Twips.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextOption>
#include <QtMath>

#include <algorithm>
#include <limits>
#include <optional>

namespace engine
{

namespace
{

constexpr double eps = 0.01;
constexpr double grosorLinea = ui::Twips::porPixel; // one pixel at 96 dpi

bool tieneMarcadores(const QString &t)
{
    return t.contains(QLatin1String("%p")) || t.contains(QLatin1String("%P")) ||
           t.contains(QLatin1String("%d")) || t.contains(QLatin1String("%t"));
}

Qt::Alignment alineacionQt(Alineacion a)
{
    switch (a) {
    case Alineacion::Derecha:
        return Qt::AlignRight;
    case Alineacion::Centro:
        return Qt::AlignHCenter;
    case Alineacion::Izquierda:
        break;
    }
    return Qt::AlignLeft;
}

struct Maquetador {
    QFont fuente;
    double ancho;
    QTextOption opcion;

    std::unique_ptr<QTextLayout> crear(const QString &texto, std::vector<double> &limites) const
    {
        auto layout = std::make_unique<QTextLayout>(texto, fuente);
        layout->setTextOption(opcion);
        layout->setCacheEnabled(true);
        limites.assign(1, 0.0);
        double y = 0;
        layout->beginLayout();
        for (QTextLine l = layout->createLine(); l.isValid(); l = layout->createLine()) {
            l.setLineWidth(qMax(1.0, ancho));
            l.setPosition(QPointF(0, y));
            y += l.height();
            limites.push_back(y);
        }
        layout->endLayout();
        return layout;
    }
};

Maquetador maquetadorDe(const Informe &inf, const Control &c)
{
    QTextOption o(alineacionQt(c.alineacion));
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return {inf.fuenteDe(c), double(c.width), o};
}

// Fitting an identity text into its box (see Control::identidad), with the
// same rule the screen's samples follow.
class AjusteIdentidad
{
public:
    AjusteIdentidad(const Control &c, const QFont &fuente, Alineacion alineacion)
        : m_c(c), m_fuente(fuente)
    {
        m_opcion = QTextOption(alineacionQt(alineacion));
        m_opcion.setWrapMode(QTextOption::WordWrap);
    }

    void aplicar(TextoMaquetado &t)
    {
        const int disenado = m_fuente.pixelSize();
        if (disenado <= 0 || t.texto.isEmpty())
            return;
        const double piso =
            m_c.pisoPuntos ? *m_c.pisoPuntos * ui::Twips::porPunto : disenado * kPisoIdentidad;
        const double pisoDos =
            std::max(disenado * ui::kPisoDosLineas, ui::kPuntosLegibles * ui::Twips::porPunto);
        ui::CajaIdentidad caja;
        caja.caja = QSizeF(m_c.width, m_c.height);
        caja.piso = qCeil(piso - eps);
        caja.pisoDosLineas = qCeil(pisoDos - eps);
        caja.alturaEntera = m_c.alturaEntera;
        const ui::TextoAjustado a = ui::ajustarIdentidad(t.texto, m_fuente, caja);
        t.texto = a.texto;
        t.acortado = a.acortado;
        t.bajoPiso = a.bajoPiso;
        QFont f = m_fuente;
        f.setPixelSize(a.pixeles);
        t.layout = Maquetador{f, double(m_c.width), m_opcion}.crear(t.texto, t.limites);
    }

private:
    const Control &m_c;
    QFont m_fuente;
    QTextOption m_opcion;
};

QString textoImprimible(QString t)
{
    t.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    t.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return t;
}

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
};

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

// Whether `b` was placed inside `a`'s frame: its top within it, and across
// within its sides.
bool dentroDelMarco(const Instancia &inst, const PiezaDisenada &a, const PiezaDisenada &b)
{
    if (!a.marco)
        return false;
    const size_t f = *a.marco;
    const Control &c = *inst.items[f].c;
    return b.top > inst.disenoTop[f] + eps && b.top < inst.disenoBottom[f] - eps &&
           b.izquierda >= std::min(c.left, c.left + c.width) - ui::Twips::porPixel &&
           b.derecha <= std::max(c.left, c.left + c.width) + ui::Twips::porPixel;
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

// Places every control of `inst` from its designed place and the growth of
// what lies above it. On paper a growing text pushes down only what lies
// under it: the pieces (a field's title, rule and value move as one) whose
// designed top lies lower than its piece's top and that share some of its
// width, by its growth and by what moved it; what is pushed pushes what lies
// under it. What stands beside keeps its designed place. A frame holds what
// was placed in it: it stretches as far as that moves down, and pushes what
// lies under it as far.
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
void colocarPiezas(Instancia &inst, size_t desde = 0)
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
        if (m < desde && inicio < inst.disenoBottom[*piezas[m].marco] - eps)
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
        marcos.erase(std::remove_if(marcos.begin(), marcos.end(),
                                    [&](size_t m) {
                                        return b.top >= inst.disenoBottom[*piezas[m].marco] - eps;
                                    }),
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
                const bool abierto = a.marco && b.top < inst.disenoBottom[*a.marco] - eps;
                if (a.cubierta || abierto || !ancha(a) || a.top >= b.top - eps ||
                    a.izquierda < b.izquierda || a.derecha > b.derecha)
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

std::shared_ptr<TextoMaquetado> maquetarTexto(const Informe &inf, const Control &c,
                                              const QString &texto, const QDateTime &momento)
{
    auto t = std::make_shared<TextoMaquetado>();
    t->texto = textoImprimible(texto);
    t->conMarcadores = tieneMarcadores(t->texto);
    if (c.identidad && !c.crece && !t->conMarcadores) {
        AjusteIdentidad(c, inf.fuenteDe(c), c.alineacion).aplicar(*t);
        if (t->layout)
            return t;
    }
    const Maquetador m = maquetadorDe(inf, c);
    // Page numbers are not known yet: measure with room for two digits.
    t->layout = m.crear(t->conMarcadores ? Motor::expandir(t->texto, 99, 99, momento) : t->texto,
                        t->limites);
    return t;
}

// A box drawn around a part of the band.
bool esMarco(const Control &c)
{
    return c.tipo == TipoControl::Forma && c.width > 0 && c.height > 0;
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
        const double izquierda = std::min(c.left, c.left + c.width);
        const double derecha = std::max(c.left, c.left + c.width);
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
// Returns whether it did; the caller then lays the whole band on this page.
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

class Paginador
{
public:
    Paginador(const Informe &inf, Paginacion &pag) : m_inf(inf), m_pag(pag) {}

    void correr()
    {
        const Margenes &m = m_inf.margenes();
        m_x0 = m.izq();
        m_arriba = m.sup();
        const Banda *enc = m_inf.banda(TipoBanda::EncabezadoPagina);
        const Banda *pie = m_inf.banda(TipoBanda::PiePagina);
        if (enc)
            m_encabezado = maquetarBanda(m_inf, *enc, nullptr, m_pag.momento);
        Instancia instPie;
        if (pie)
            instPie = maquetarBanda(m_inf, *pie, nullptr, m_pag.momento);
        m_limite = m_pag.papel.height() - m.inf() - instPie.alto;
        // A page too small for its footer still gets a strip to print on.
        m_limite = std::max(m_limite, m_arriba + ui::Twips::porCentimetro);

        nuevaPagina(false);
        if (const Banda *b = m_inf.banda(TipoBanda::EncabezadoInforme))
            colocar(maquetarBanda(m_inf, *b, nullptr, m_pag.momento));
        if (enc) {
            // The page header under the report header does not count as content.
            const bool vacia = m_vacia;
            colocarEntera(m_encabezado);
            m_vacia = vacia;
        }
        // The report footer is one piece that ends on the page of the last
        // detail's content.
        Instancia pieInforme;
        if (const Banda *b = m_inf.banda(TipoBanda::PieInforme))
            pieInforme = maquetarBanda(m_inf, *b, nullptr, m_pag.momento);
        const double cola = pieInforme.items.empty() ? 0.0 : pieInforme.alto;
        if (const Banda *det = m_inf.banda(TipoBanda::Detalle)) {
            const auto detalle = [&](const QSqlRecord *fila, double c) {
                Instancia inst = maquetarBanda(m_inf, *det, fila, m_pag.momento);
                reducirImagenes(inst, altoUtil(), c);
                colocar(std::move(inst), c);
            };
            if (m_inf.enlazado()) {
                const QVector<QSqlRecord> &filas = m_inf.filas();
                for (int i = 0; i < filas.size(); ++i)
                    detalle(&filas.at(i), i + 1 == filas.size() ? cola : 0.0);
            } else {
                detalle(nullptr, cola);
            }
        }
        colocarEntera(std::move(pieInforme));
        if (pie)
            for (Pagina &p : m_pag.paginas)
                rebanada(p, instPie, 0, instPie.alto, m_limite, true);
    }

private:
    void nuevaPagina(bool conEncabezado)
    {
        m_pag.paginas.emplace_back();
        m_cursor = m_arriba;
        if (conEncabezado && !m_encabezado.items.empty()) {
            rebanada(m_pag.paginas.back(), m_encabezado, 0, m_encabezado.alto, m_cursor, true);
            m_cursor += m_encabezado.alto;
        } else if (conEncabezado) {
            m_cursor += m_encabezado.alto;
        }
        m_vacia = true;
    }

    // The room a page holds under its header.
    double altoUtil() const { return m_limite - m_arriba - m_encabezado.alto; }

    // Lays a band instance on pages from the cursor on, breaking it where
    // `corteCerrado` allows. `cola` is the height of the report footer that
    // must follow it on the page of its last content.
    void colocar(Instancia inst, double cola = 0)
    {
        if (inst.alto <= 0 && inst.items.empty())
            return;
        double s = 0;
        for (;;) {
            const double disponible = m_limite - m_cursor;
            const bool cabe = inst.alto - s <= disponible + eps;
            if (cabe && inst.alto - s + cola <= disponible + eps) {
                rebanada(m_pag.paginas.back(), inst, s, inst.alto, m_cursor, true);
                m_cursor += inst.alto - s;
                return;
            }
            // Only the band's blank end keeps the report footer off this page:
            // the blank end shrinks to the room left and the footer ends the page.
            if (cola > 0 && inst.fondo - s + cola <= disponible + eps) {
                rebanada(m_pag.paginas.back(), inst, s, inst.alto, m_cursor, true);
                m_cursor = m_limite - cola;
                return;
            }
            // Closing pieces lifted into the blank above them: the band ends here whole.
            if (!cabe && cola <= 0 && disponible > eps && alzarCierres(inst, s, s + disponible)) {
                rebanada(m_pag.paginas.back(), inst, s, inst.alto, m_cursor, true);
                m_cursor = m_limite;
                return;
            }
            double p = disponible > eps
                           ? corteCerrado(inst, s, std::min(s + disponible, inst.alto), cola > 0)
                           : s;
            if (p <= s + eps) {
                // On to the next page, unless that holds it no better (its
                // blank end need not stand on it).
                if (!m_vacia && (!cabe || inst.fondo - s + cola <= altoUtil() + eps)) {
                    nuevaPagina(true);
                    continue;
                }
                // Alone on its page: what follows it goes on by itself.
                if (cabe) {
                    rebanada(m_pag.paginas.back(), inst, s, inst.alto, m_cursor, true);
                    m_cursor += inst.alto - s;
                    return;
                }
                p = disponible > eps ? corte(inst, s, s + disponible) : s;
                // Taller than a whole page and unbreakable: cut at the page end.
                if (p <= s + eps)
                    p = s + std::max(disponible, ui::Twips::porCentimetro);
            }
            // Only the band's blank end lies past the break: it ends with the page.
            if (inst.fondo <= p + eps) {
                rebanada(m_pag.paginas.back(), inst, s, inst.alto, m_cursor, true);
                m_cursor = m_limite;
                return;
            }
            continuarTextos(inst, s, p, altoUtil());
            rebanada(m_pag.paginas.back(), inst, s, p, m_cursor, false);
            nuevaPagina(true);
            s = p;
        }
    }

    // A band that is one piece (a page header, the report footer): whole
    // where it fits, else whole on the next page; cut only when no page
    // holds it.
    void colocarEntera(Instancia inst)
    {
        if (inst.alto <= 0 && inst.items.empty())
            return;
        if (inst.alto > m_limite - m_cursor + eps && inst.alto <= altoUtil() + eps)
            nuevaPagina(true);
        colocar(std::move(inst));
    }

    // Puts the part [s, e) of a band instance on `pagina`, band line s at page y.
    void rebanada(Pagina &pagina, const Instancia &inst, double s, double e, double y, bool ultima)
    {
        for (const Colocado &k : inst.items) {
            const Control &c = *k.c;
            Elemento el;
            el.control = &c;
            el.texto = k.texto;
            if (k.partible && k.texto) {
                // The lines starting in [s, e).
                if (k.lineas() == 0)
                    continue;
                const int a = k.primerLimite(0, [&](double t) { return t < s - eps; });
                const int b = k.primerLimite(
                    a, [&](double t) { return t < e - eps || (ultima && t <= e + eps); });
                if (a == b)
                    continue;
                el.primeraLinea = a;
                el.lineas = b - a;
                const std::vector<double> &lim = k.texto->limites;
                const double top = k.top + k.limite(a);
                // Down to its last line's end; the room a break leaves is no part of it.
                const double bottom =
                    b == k.lineas() ? k.bottom
                                    : k.top + k.limite(b - 1) + lim[size_t(b)] - lim[size_t(b - 1)];
                el.rect = QRectF(m_x0 + c.left, y + top - s, c.width, bottom - top);
            } else if (k.marco) {
                // A frame stretched over the break: a box on each page.
                if (k.bottom <= s + eps || k.top >= e - eps)
                    continue;
                const double arriba = std::max(k.top, s);
                const double abajo = ultima ? k.bottom : std::min(k.bottom, e);
                el.rect = QRectF(m_x0 + c.left, y + arriba - s, c.width, abajo - arriba);
            } else {
                if (k.top < s - eps || k.top > e + eps || (!ultima && k.top >= e - eps))
                    continue;
                el.rect = QRectF(m_x0 + c.left, y + k.top - s, c.width, k.bottom - k.top);
                if (k.texto)
                    el.lineas = ui::lineasVisibles(k.texto->limites, c.height);
            }
            pagina.elementos.push_back(el);
            m_vacia = false;
        }
    }

    const Informe &m_inf;
    Paginacion &m_pag;
    Instancia m_encabezado;
    double m_x0 = 0;
    double m_arriba = 0;
    double m_limite = 0;
    double m_cursor = 0;
    bool m_vacia = true;
};

QPen pluma(ui::ColorVB color, EstiloLinea estilo)
{
    QPen p(ui::vbColor(color), grosorLinea);
    p.setStyle(estilo == EstiloLinea::Punteada ? Qt::DotLine : Qt::SolidLine);
    p.setCapStyle(Qt::FlatCap);
    return p;
}

void pintarLineas(QPainter &p, const Paginacion &pag, int indice, const Elemento &e)
{
    const TextoMaquetado &t = *e.texto;
    const Control &c = *e.control;
    if (!t.conMarcadores) {
        const double base = t.limites[size_t(e.primeraLinea)];
        for (int i = e.primeraLinea; i < e.primeraLinea + e.lineas && i < t.layout->lineCount();
             ++i)
            t.layout->lineAt(i).draw(&p, QPointF(e.rect.left(), e.rect.top() - base));
        return;
    }
    // Placeholders are expanded now that the page count is known.
    QTextOption o(alineacionQt(c.alineacion));
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const Maquetador m{t.layout->font(), double(c.width), o};
    std::vector<double> limites;
    auto layout = m.crear(Motor::expandir(t.texto, indice + 1, pag.total(), pag.momento), limites);
    const int hasta = e.primeraLinea + e.lineas;
    for (int i = e.primeraLinea; i < layout->lineCount() && i < hasta; ++i)
        layout->lineAt(i).draw(
            &p, QPointF(e.rect.left(), e.rect.top() - limites[size_t(e.primeraLinea)]));
}

// Whether the lines `e` draws of a text laid out once stand inside `caja`
// (twips from the element's corner): no clip is needed to keep them there.
bool lineasDentro(const TextoMaquetado &t, const Elemento &e, const QSizeF &caja)
{
    if (t.conMarcadores)
        return false;
    const int hasta = e.primeraLinea + e.lineas;
    if (hasta > t.layout->lineCount() ||
        t.limites[size_t(hasta)] - t.limites[size_t(e.primeraLinea)] > caja.height() + eps)
        return false;
    for (int i = e.primeraLinea; i < hasta; ++i) {
        const QRectF r = t.layout->lineAt(i).naturalTextRect();
        if (r.left() < -eps || r.right() > caja.width() + eps)
            return false;
    }
    return true;
}

void pintarTexto(QPainter &p, const Paginacion &pag, int indice, const Elemento &e)
{
    const TextoMaquetado &t = *e.texto;
    if (e.lineas <= 0)
        return;
    p.setPen(ui::vbColor(ui::paleta::kNegro));
    // Nothing is drawn outside the box; only a single line taller than its
    // box keeps its descenders. Lines that stand inside it need no clip,
    // which costs more than drawing them.
    const double altoLinea =
        t.limites[size_t(e.primeraLinea + 1)] - t.limites[size_t(e.primeraLinea)];
    const QSizeF caja(e.rect.width(), std::max(e.rect.height(), altoLinea));
    if (lineasDentro(t, e, caja)) {
        pintarLineas(p, pag, indice, e);
        return;
    }
    p.save();
    p.setClipRect(QRectF(e.rect.topLeft(), caja), Qt::IntersectClip);
    pintarLineas(p, pag, indice, e);
    p.restore();
}

// A picture larger than the device draws it is scaled down to the device's
// pixels first, so a large photo neither bloats the output nor slows it; a
// smaller one is drawn as it is.
QImage aResolucion(const QPainter &p, const QImage &imagen, const QSizeF &twips)
{
    const QTransform t = p.deviceTransform();
    const QSize pixeles(qMax(1, qCeil(twips.width() * qAbs(t.m11()))),
                        qMax(1, qCeil(twips.height() * qAbs(t.m22()))));
    if (imagen.width() <= pixeles.width() && imagen.height() <= pixeles.height())
        return imagen;
    QImage origen = imagen;
    // A fast halving first keeps the smooth pass cheap on very large pictures.
    if (origen.width() > 2 * pixeles.width() && origen.height() > 2 * pixeles.height())
        origen = origen.scaled(pixeles * 2, Qt::KeepAspectRatio, Qt::FastTransformation);
    return origen.scaled(pixeles, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void pintarImagen(QPainter &p, const Elemento &e)
{
    const Control &c = *e.control;
    const QRectF caja = e.rect;
    if (!c.imagen.isNull()) {
        QSizeF natural = c.imagen.size();
        const double dpiX = c.imagen.dotsPerMeterX() > 0 ? c.imagen.dotsPerMeterX() * 0.0254 : 96.0;
        const double dpiY = c.imagen.dotsPerMeterY() > 0 ? c.imagen.dotsPerMeterY() * 0.0254 : 96.0;
        natural = QSizeF(ui::Twips::desdeDispositivo(natural.width(), dpiX),
                         ui::Twips::desdeDispositivo(natural.height(), dpiY));
        // A picture keeps its proportions: zoomed or larger than its box it
        // is fitted into the box and centred, never cut; a smaller one that
        // is not zoomed keeps its own size at the box's corner.
        const bool cabe =
            natural.width() <= caja.width() + eps && natural.height() <= caja.height() + eps;
        if (c.zoom || !cabe) {
            const QSizeF ajustado = natural.scaled(caja.size(), Qt::KeepAspectRatio);
            const QRectF destino(caja.left() + (caja.width() - ajustado.width()) / 2,
                                 caja.top() + (caja.height() - ajustado.height()) / 2,
                                 ajustado.width(), ajustado.height());
            p.drawImage(destino, aResolucion(p, c.imagen, destino.size()));
        } else {
            p.drawImage(QRectF(caja.topLeft(), natural), c.imagen);
        }
    }
    if (c.borde) {
        p.setPen(pluma(c.colorBorde, EstiloLinea::Solida));
        p.setBrush(Qt::NoBrush);
        p.drawRect(caja);
    }
}

} // namespace

QString Motor::expandir(const QString &texto, int pagina, int paginas, const QDateTime &momento)
{
    QString r;
    r.reserve(texto.size());
    for (int i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == QLatin1Char('%') && i + 1 < texto.size()) {
            const QChar c = texto.at(i + 1);
            if (c == QLatin1Char('p')) {
                r += QString::number(pagina);
            } else if (c == QLatin1Char('P')) {
                r += QString::number(paginas);
            } else if (c == QLatin1Char('d')) {
                r += momento.date().toString(QStringLiteral("dd/MM/yyyy"));
            } else if (c == QLatin1Char('t')) {
                r += momento.time().toString(QStringLiteral("HH:mm"));
            } else {
                r += texto.at(i);
                continue;
            }
            ++i;
            continue;
        }
        r += texto.at(i);
    }
    return r;
}

Paginacion Motor::paginar(const Informe &informe, const QSizeF &papel, const QDateTime &momento)
{
    Paginacion pag;
    pag.papel = papel;
    pag.momento = momento;
    Paginador(informe, pag).correr();
    return pag;
}

void Motor::pintarPagina(QPainter &p, const Paginacion &pag, int indice, double escala)
{
    if (indice < 0 || indice >= pag.total())
        return;
    p.save();
    p.scale(escala, escala);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Elemento &e : pag.paginas[size_t(indice)].elementos) {
        const Control &c = *e.control;
        switch (c.tipo) {
        case TipoControl::Etiqueta:
        case TipoControl::CuadroTexto:
            if (e.texto)
                pintarTexto(p, pag, indice, e);
            break;
        case TipoControl::Imagen:
            pintarImagen(p, e);
            break;
        case TipoControl::Linea:
            p.setPen(pluma(c.color, c.estilo));
            p.drawLine(QPointF(e.rect.left(), e.rect.top()),
                       QPointF(e.rect.left() + c.width, e.rect.top() + c.height));
            break;
        case TipoControl::Forma:
            p.setPen(pluma(c.colorBorde, c.estilo));
            p.setBrush(Qt::NoBrush);
            if (c.height == 0)
                p.drawLine(e.rect.topLeft(), QPointF(e.rect.left() + c.width, e.rect.top()));
            else
                p.drawRect(e.rect);
            break;
        }
    }
    p.restore();
}

} // namespace engine
