#include "engine/Paginador.h"

#include "engine/CortePagina.h"
#include "ui/AjusteIdentidad.h"
#include "ui/Twips.h"

namespace engine::motor
{

namespace
{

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

    // Lays a band instance on pages from the cursor on, each page taking
    // what the page cut leaves on it. `cola` is the height of the report
    // footer that must follow it on the page of its last content.
    void colocar(Instancia inst, double cola = 0)
    {
        if (inst.vacia())
            return;
        double s = 0;
        for (;;) {
            const Corte decision = cortar(inst, s, m_limite - m_cursor, cola, altoUtil(), m_vacia);
            if (decision.caso == Corte::Caso::OtraPagina) {
                nuevaPagina(true);
                continue;
            }
            if (decision.caso == Corte::Caso::Partida) {
                rebanada(m_pag.paginas.back(), inst, s, decision.en, m_cursor, false);
                nuevaPagina(true);
                s = decision.en;
                continue;
            }
            // The rest of the band stays whole on this page.
            rebanada(m_pag.paginas.back(), inst, s, inst.alto, m_cursor, true);
            if (decision.caso == Corte::Caso::Entera)
                m_cursor += inst.alto - s;
            else if (decision.caso == Corte::Caso::EnteraAntesDelPie)
                m_cursor = m_limite - cola;
            else
                m_cursor = m_limite;
            return;
        }
    }

    // A band that is one piece (a page header, the report footer): whole
    // where it fits, else whole on the next page; cut only when no page
    // holds it.
    void colocarEntera(Instancia inst)
    {
        if (inst.vacia())
            return;
        if (pasaEntera(inst, m_limite - m_cursor, altoUtil()))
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

} // namespace

Paginacion paginar(const Informe &informe, const QSizeF &papel, const QDateTime &momento)
{
    Paginacion pag;
    pag.papel = papel;
    pag.momento = momento;
    Paginador(informe, pag).correr();
    return pag;
}

} // namespace engine::motor
