#include "documents/ListasCampos.h"

#include <QSqlRecord>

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

QString textoListaFilas(const QVector<QSqlRecord> &filas)
{
    QString texto;
    for (const QSqlRecord &fila : filas) {
        texto += ';';
        if (fila.count() > 0 && !fila.isNull(0))
            texto += fila.value(0).toString();
    }
    return texto;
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
