/*
 * Splits and joins the delimited text of a field row, and splits a configuration into its query
 * and store selector. leerDatos() yields the configuration that leerConfiguracionLista() takes,
 * and the pieces come back untrimmed, so their lengths still match the stored text.
 */
#include "data/DatosCampo.h"

#include <QStringList>

namespace data
{
namespace DatosCampo
{

DatosLeidos leerDatos(const QString &datos)
{
    DatosLeidos r;
    if (datos.isEmpty())
        return r;
    const QStringList partes = datos.split(kSeparador);
    if (partes.first() != kMarcaDatos)
        return r;
    if (partes.size() < 3) {
        r.forma = DatosLeidos::Forma::Incompleta;
        return r;
    }
    r.forma = DatosLeidos::Forma::Actual;
    r.predeterminado = partes.at(1);
    r.configuracion = partes.at(2);
    // For "ZUV5¶ab¶q;s" this is 4 + 2 + 2 * 1 = 8, the index of "q".
    r.inicioConfiguracion =
        int(kMarcaDatos.size() + r.predeterminado.size() + 2 * kSeparador.size());
    return r;
}

QString escribirDatos(const QString &predeterminado, const QString &configuracion)
{
    return kMarcaDatos + kSeparador + predeterminado + kSeparador + configuracion;
}

bool almacenPrincipal(const QString &selector)
{
    return selector.trimmed().compare(QLatin1String("ZUV DATOS"), Qt::CaseInsensitive) == 0;
}

ConfiguracionLista leerConfiguracionLista(const QString &configuracion)
{
    ConfiguracionLista c;
    const QStringList piezas = configuracion.split(';');
    c.consulta = piezas.value(0);
    c.tieneSelector = piezas.size() > 1;
    // Without a ";" the first test keeps at(1) from reading past the list, and principal is false.
    c.principal = c.tieneSelector && almacenPrincipal(piezas.at(1));
    return c;
}

} // namespace DatosCampo
} // namespace data
