/*
 * Measures how far right the visible controls reach, turns that into a drawing factor, and
 * paginates on the page size that factor implies.
 */
#include "engine/GeometriaPagina.h"

#include <algorithm>

namespace engine
{

GeometriaPagina geometriaPagina(const Informe &informe, const QSizeF &papel)
{
    double derecha = 0;
    for (int k = 1; k <= informe.cantidadBandas(); ++k)
        for (const Control &c : informe.banda(k)->controles())
            if (c.visible)
                derecha = std::max(derecha, double(std::max(c.left, c.left + c.width)));
    const Margenes &m = informe.margenes();
    const double ancho = m.izq() + derecha;
    GeometriaPagina g;
    g.papel = papel;
    // With both margins at 567, controls reaching 10673 on a sheet 7920 wide give ancho 11240, so
    // factor is 7920 / 11807, about 0.67, and pagina() comes out 11807 wide.
    if (ancho > papel.width())
        g.factor = papel.width() / (ancho + m.der());
    return g;
}

PaginasEnPapel paginarEnPapel(const Informe &informe, const QSizeF &papel, const QDateTime &momento)
{
    PaginasEnPapel r;
    r.geometria = geometriaPagina(informe, papel);
    r.paginacion = Motor::paginar(informe, r.geometria.pagina(), momento);
    return r;
}

} // namespace engine
