#pragma once

#include "engine/Informe.h"
#include "ui/Plataforma.h"

#include <QDateTime>
#include <QRectF>
#include <QSizeF>
#include <QTextLayout>

#include <memory>
#include <vector>

class QPainter;

// The report engine's entry: a report laid out on pages of a paper, and each
// page painted. The work is done in files of their own (namespace
// engine::motor), each deciding one thing: MaquetadoTexto how a text wraps,
// ColocacionPiezas where a band's controls stand as what lies above them
// grows, CortePagina where a page's foot cuts a band, Paginador which page
// each part of a band goes on, PinturaPagina how a page is drawn.
namespace engine
{

// Wrapped text of one control, laid out once in twips and shared by the
// pages it is split across.
struct TextoMaquetado {
    QString texto;
    std::unique_ptr<QTextLayout> layout;
    std::vector<double> limites; // line boundaries from the text's top: 0, y1, ..., total
    bool conMarcadores = false;  // holds %p/%P/%d/%t: laid out again on each page
    bool acortado = false;       // an identity text too long for its box, ending in "…"
    bool bajoPiso = false;       // an identity text whose first word made it smaller than its floor
    int lineas() const { return int(limites.size()) - 1; }
    double alto() const { return limites.empty() ? 0.0 : limites.back(); }
};

// One control drawn on one page, in twips from the paper's top-left corner.
struct Elemento {
    const Control *control = nullptr;
    QRectF rect;
    std::shared_ptr<TextoMaquetado> texto;
    int primeraLinea = 0;
    int lineas = 0; // lines of `texto` drawn here
};

struct Pagina {
    std::vector<Elemento> elementos;
};

// The outcome of the first pass: every page with its placed controls. It
// points into the layout, which must not change while it is in use.
struct Paginacion {
    QSizeF papel; // twips
    QDateTime momento;
    std::vector<Pagina> paginas;
    int total() const { return int(paginas.size()); }
};

class Motor
{
public:
    // First pass: lays every band out on pages of `papel` (twips).
    static Paginacion paginar(const Informe &informe, const QSizeF &papel,
                              const QDateTime &momento = ui::plataforma().ahora());
    // Second pass: paints page `indice` with the painter's origin at the
    // paper's corner; `escala` is device units per twip.
    static void pintarPagina(QPainter &p, const Paginacion &pag, int indice, double escala);

    // "%p" page, "%P" pages, "%d" date, "%t" time.
    static QString expandir(const QString &texto, int pagina, int paginas,
                            const QDateTime &momento);
};

} // namespace engine
