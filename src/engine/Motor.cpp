#include "engine/Motor.h"

#include "ui/AjusteIdentidad.h"
#include "ui/Colores.h"
#include "ui/Twips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>
#include <QtMath>

#include <algorithm>
#include <queue>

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
    int junto = -1;        // the item that must start on this one's page
    // Where its first piece ends: its first line when it breaks, else its bottom.
    double finPrimeraParte() const
    {
        return partible && texto && texto->lineas() > 0 ? top + texto->limites[1] : bottom;
    }
};

struct Instancia {
    std::vector<Colocado> items;
    double alto = 0;
};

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

Instancia maquetarBanda(const Informe &inf, const Banda &banda, const QSqlRecord *fila,
                        const QDateTime &momento)
{
    Instancia inst;
    std::vector<double> crecimiento;
    for (const Control &c : banda.controles()) {
        if (!c.visible)
            continue;
        Colocado k;
        k.c = &c;
        k.top = c.top;
        k.bottom = c.top + c.height;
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
        inst.items.push_back(k);
        crecimiento.push_back(delta);
    }

    // Every control whose designed top lies at or below a grown control's
    // designed bottom moves down by that growth (and by what moved the grown
    // control itself), so nothing overlaps.
    std::vector<size_t> orden(inst.items.size());
    for (size_t i = 0; i < orden.size(); ++i)
        orden[i] = i;
    std::stable_sort(orden.begin(), orden.end(),
                     [&](size_t a, size_t b) { return inst.items[a].top < inst.items[b].top; });
    using Empuje = std::pair<double, double>; // designed bottom, total push below it
    std::priority_queue<Empuje, std::vector<Empuje>, std::greater<Empuje>> pendientes;
    double empuje = 0;
    for (size_t i : orden) {
        Colocado &k = inst.items[i];
        const double disenoTop = k.top;
        const double disenoBottom = k.bottom;
        while (!pendientes.empty() && pendientes.top().first <= disenoTop + eps) {
            empuje = std::max(empuje, pendientes.top().second);
            pendientes.pop();
        }
        k.top = disenoTop + empuje;
        k.bottom = disenoBottom + empuje + crecimiento[i];
        if (crecimiento[i] > 0)
            pendientes.push({disenoBottom, empuje + crecimiento[i]});
    }

    for (Colocado &k : inst.items) {
        if (k.c->juntoCon.isEmpty())
            continue;
        for (size_t j = 0; j < inst.items.size(); ++j)
            if (inst.items[j].c->nombre == k.c->juntoCon)
                k.junto = int(j);
    }

    inst.alto = banda.alto();
    for (const Colocado &k : inst.items)
        inst.alto = std::max(inst.alto, k.bottom);
    return inst;
}

// Where a band may break at or above `limite` without cutting a control: a
// growing text breaks between lines, anything else moves whole below the
// break. Returns `inicio` when nothing can stay above.
double corte(const Instancia &inst, double inicio, double limite)
{
    double p = limite;
    for (int vuelta = 0; vuelta < 10000; ++vuelta) {
        bool cambio = false;
        for (const Colocado &k : inst.items) {
            double fin = k.bottom;
            if (k.partible && k.texto)
                fin = std::min(fin, k.top + k.texto->alto());
            if (fin <= p + eps || k.top >= p - eps)
                continue;
            double nuevo = k.top;
            if (k.partible && k.texto) {
                // The last line boundary at or above p, found by halving:
                // boundaries only grow, and a long text is cut on every page.
                const auto &lim = k.texto->limites;
                const auto pasado = std::partition_point(
                    lim.begin(), lim.end(), [&](double l) { return k.top + l <= p + eps; });
                if (pasado != lim.begin())
                    nuevo = k.top + *(pasado - 1);
            }
            if (nuevo <= inicio + eps)
                return inicio;
            if (nuevo < p - eps) {
                p = nuevo;
                cambio = true;
            }
        }
        // A title stays off a page that would not hold its value's start.
        for (const Colocado &k : inst.items) {
            if (k.junto < 0 || k.top >= p - eps ||
                inst.items[size_t(k.junto)].finPrimeraParte() <= p + eps)
                continue;
            if (k.top <= inicio + eps)
                return inicio;
            p = k.top;
            cambio = true;
        }
        if (!cambio)
            break;
    }
    return p;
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
            colocar(m_encabezado);
            m_vacia = vacia;
        }
        if (const Banda *det = m_inf.banda(TipoBanda::Detalle)) {
            if (m_inf.enlazado()) {
                for (const QSqlRecord &fila : m_inf.filas())
                    colocar(maquetarBanda(m_inf, *det, &fila, m_pag.momento));
            } else {
                colocar(maquetarBanda(m_inf, *det, nullptr, m_pag.momento));
            }
        }
        if (const Banda *b = m_inf.banda(TipoBanda::PieInforme))
            colocar(maquetarBanda(m_inf, *b, nullptr, m_pag.momento));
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

    void colocar(const Instancia &inst)
    {
        const double alto = inst.alto;
        if (alto <= 0 && inst.items.empty())
            return;
        double s = 0;
        for (;;) {
            const double disponible = m_limite - m_cursor;
            if (alto - s <= disponible + eps) {
                rebanada(m_pag.paginas.back(), inst, s, alto, m_cursor, true);
                m_cursor += alto - s;
                return;
            }
            double p = disponible > eps ? corte(inst, s, s + disponible) : s;
            if (p <= s + eps) {
                if (!m_vacia) {
                    nuevaPagina(true);
                    continue;
                }
                // Taller than a whole page and unbreakable: cut at the page end.
                p = s + std::max(disponible, ui::Twips::porCentimetro);
            }
            rebanada(m_pag.paginas.back(), inst, s, p, m_cursor, false);
            nuevaPagina(true);
            s = p;
        }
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
                // The lines starting in [s, e): a run of boundaries found by
                // halving, as the text is cut on every page it spans.
                const auto &lim = k.texto->limites;
                const auto primera = lim.begin(), ultimaLinea = lim.end() - 1;
                const auto desde = std::partition_point(
                    primera, ultimaLinea, [&](double l) { return k.top + l < s - eps; });
                const auto hasta = std::partition_point(desde, ultimaLinea, [&](double l) {
                    const double t = k.top + l;
                    return t < e - eps || (ultima && t <= e + eps);
                });
                if (desde == hasta)
                    continue;
                const int a = int(desde - primera);
                const int b = int(hasta - primera) - 1;
                el.primeraLinea = a;
                el.lineas = b - a + 1;
                const double top = a == 0 ? k.top : k.top + lim[size_t(a)];
                const double bottom =
                    b + 2 == int(lim.size()) ? k.bottom : k.top + lim[size_t(b + 1)];
                el.rect = QRectF(m_x0 + c.left, y + top - s, c.width, bottom - top);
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

void pintarTexto(QPainter &p, const Paginacion &pag, int indice, const Elemento &e)
{
    const TextoMaquetado &t = *e.texto;
    if (e.lineas <= 0)
        return;
    p.setPen(ui::vbColor(ui::paleta::kNegro));
    // Nothing is drawn outside the box; only a single line taller than its
    // box keeps its descenders.
    const double altoLinea =
        t.limites[size_t(e.primeraLinea + 1)] - t.limites[size_t(e.primeraLinea)];
    p.save();
    p.setClipRect(
        QRectF(e.rect.left(), e.rect.top(), e.rect.width(), std::max(e.rect.height(), altoLinea)),
        Qt::IntersectClip);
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
