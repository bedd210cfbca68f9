/*
 * Turns the fields of a page into name and value lines, and puts such lines back into a page by
 * name. camposDePagina walks the page's fields side by side with its columns and formats each
 * value through the field's descriptor. aplicarCampos first indexes the page's names and the last
 * line of each name, then places the lines one at a time, returning those whose value found no
 * place and passing messages about problems to the caller's callback.
 */
#include "editor/ValoresRecuperacion.h"

#include "core/Regional.h"
#include "documents/AplicarPlantilla.h"
#include "documents/ArreglosCampos.h"
#include "documents/GuardarEntrada.h"
#include "documents/PaginaCampos.h"
#include "structures/Campo.h"
#include "structures/TiposCampo.h"

#include <QDate>

namespace editor
{

namespace
{

using documents::PaginaCampos;

} // namespace

QVector<CampoRecuperacion> camposDePagina(const PaginaCampos &pagina)
{
    // columnasPagina gives one column per value kind, in the same index order.
    const QVector<QPair<QString, QVariant>> columnas = documents::columnasPagina(pagina);
    int siguiente = 0;
    QVector<CampoRecuperacion> campos;
    for (const documents::CampoPagina &c : pagina.campos()) {
        const QString &nombre = c.nombre();
        const structures::DescriptorCampo *tipo = c.descriptor;
        const structures::FormaValor forma =
            tipo ? tipo->forma() : structures::FormaValor::Texto; // an unknown code: by its column
        if (forma == structures::FormaValor::Imagen || forma == structures::FormaValor::Ninguna) {
            campos.append({nombre, QString()});
            continue;
        }
        // The cursor moves only on a name match: with fields A, B, C and columns A, C, field B is
        // skipped and C still meets its own column.
        if (siguiente >= columnas.size() || columnas.at(siguiente).first != nombre)
            continue;
        const QVariant valor = columnas.at(siguiente++).second;
        campos.append({nombre, tipo ? tipo->lineaValor(valor) : valor.toString()});
    }
    return campos;
}

CamposNoPuestos aplicarCampos(PaginaCampos &pagina, const QVector<CampoRecuperacion> &campos,
                              const std::function<void(const QString &)> &registrar)
{
    QHash<QString, int> porNombre;
    // When fields share a name the first one keeps the index, so a line never reaches the later
    // ones.
    for (const documents::CampoPagina &c : pagina.campos())
        if (!porNombre.contains(c.nombre()))
            porNombre.insert(c.nombre(), c.indice);
    const documents::LectorFecha leerFecha = [](const QString &texto, const QString &) {
        return structures::leerLineaFecha(texto);
    };
    // A field named again takes its last value: the ones before it would
    // only be put in to be replaced, a whole box's work each time.
    QHash<QString, int> ultima;
    for (int k = 0; k < campos.size(); ++k)
        ultima.insert(campos.at(k).nombre, k);
    CamposNoPuestos r;
    const auto noPuesto = [&r](const CampoRecuperacion &c) {
        if (!c.valor.isEmpty() || c.largoDeMas > 0)
            r.valores.append(c);
    };
    for (int k = 0; k < campos.size(); ++k) {
        const CampoRecuperacion &c = campos.at(k);
        if (ultima.value(c.nombre) != k)
            continue;
        const int i = porNombre.value(c.nombre, 0);
        if (i == 0) {
            r.desconocidos << c.nombre;
            noPuesto(c);
            continue;
        }
        // A line already marked as over length is reported with that length and its value is not
        // tried on the page.
        if (c.largoDeMas > 0) {
            registrar(documents::textoValorDeMas(c.nombre, c.largoDeMas));
            noPuesto(c);
            continue;
        }
        QString problema;
        bool largo = false;
        bool sinLugar = false;
        if (!documents::ponerValorCampo(pagina, i, c.valor, leerFecha, &problema, &largo, &sinLugar,
                                        structures::OrigenLinea::Recuperacion))
            registrar(problema);
        if (largo) {
            // Not shown: it is too long for any box, and whole in the file.
            CampoRecuperacion medido = c;
            // The length must be set here, since once the text is cleared it is all that tells
            // this line from an empty one.
            medido.largoDeMas = documents::largoPuesto(c.valor);
            medido.valor.clear();
            r.valores.append(medido);
        } else if (sinLugar) {
            noPuesto(c);
        }
    }
    return r;
}

} // namespace editor
