/*
 * Forwards the engine's entry calls to namespace motor, keeping no state between them.
 */
#include "engine/Motor.h"

#include "engine/MaquetadoTexto.h"
#include "engine/Paginador.h"
#include "engine/PinturaPagina.h"

namespace engine
{

Paginacion Motor::paginar(const Informe &informe, const QSizeF &papel, const QDateTime &momento)
{
    // Without `motor::` the name would find this member and recurse.
    return motor::paginar(informe, papel, momento);
}

void Motor::pintarPagina(QPainter &p, const Paginacion &pag, int indice, double escala)
{
    // `indice` counts from 0; one outside the pages paints nothing.
    motor::pintarPagina(p, pag, indice, escala);
}

QString Motor::expandir(const QString &texto, int pagina, int paginas, const QDateTime &momento)
{
    return motor::expandirMarcadores(texto, pagina, paginas, momento);
}

} // namespace engine
