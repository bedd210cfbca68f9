#include "documents/ListasCampos.h"

namespace documents
{

ConfiguracionLista leerConfiguracionLista(const QString &configuracion)
{
    ConfiguracionLista c;
    const QStringList piezas = configuracion.split(';');
    c.consulta = piezas.value(0);
    c.tieneSelector = piezas.size() > 1;
    c.principal = c.tieneSelector && almacenPrincipal(piezas.at(1));
    return c;
}

QStringList itemsLista(const QString &texto)
{
    return texto.isEmpty() ? QStringList() : texto.split(';');
}

ConsultorLista consultorSoloLectura()
{
    return [](const QString &cadena, const QString &sql, const QString &valor, int milisegundos) {
        return data::Bd::consultarSoloLectura(cadena, sql, valor, true,
                                              data::Bd::kFilasConsultaUsuario, milisegundos);
    };
}

} // namespace documents
