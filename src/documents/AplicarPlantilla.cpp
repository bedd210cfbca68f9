#include "documents/AplicarPlantilla.h"

#include "data/TextoArchivo.h"
#include "documents/PaginaCampos.h"
#include "structures/LectorPlantilla.h"
#include "structures/TiposCampo.h"

#include <QHash>

namespace documents
{

namespace
{

bool ponerValorEn(const std::optional<CampoPagina> &c, const QString &valor,
                  const LectorFecha &leerFecha, QString *problema, bool *deMas, bool *sinLugar,
                  structures::OrigenLinea origen)
{
    if (deMas)
        *deMas = false;
    // The one rule of template values, the design page's too, is the kind's.
    const structures::ValorPuesto v =
        c && c->descriptor ? c->descriptor->valorPuesto(valor, c->formato(), leerFecha, origen)
                           : structures::ValorPuesto();
    if (sinLugar)
        *sinLugar =
            !valor.isEmpty() && (!v.pone || (v.texto.isEmpty() && v.tag.toString().isEmpty()));
    if (!v.pone)
        return true;
    if (!c->valor) {
        *problema = QString("No se pudo llegar al control del campo %1.")
                        .arg(data::Texto::recortado(c->nombre(), data::Texto::kCitaNombre));
        return false;
    }
    // No box takes a longer text: the field keeps what it had.
    if (const qsizetype largo = largoPuesto(v.texto); largo > structures::kLargoTextoMaximo) {
        *problema = textoValorDeMas(c->nombre(), largo);
        if (deMas)
            *deMas = true;
        return false;
    }
    c->adaptador().poner(*c, {v.texto, v.tag, valor});
    if (v.ilegible.isEmpty())
        return true;
    *problema = QString("El valor \"%1\" del campo %2 no es %3.")
                    .arg(data::Texto::recortado(valor, data::Texto::kCitaValor),
                         data::Texto::recortado(c->nombre(), data::Texto::kCitaNombre), v.ilegible);
    return false;
}

} // namespace

bool ponerValorCampo(PaginaCampos &p, int i, const QString &valor, const LectorFecha &leerFecha,
                     QString *problema, bool *deMas, bool *sinLugar, structures::OrigenLinea origen)
{
    return ponerValorEn(p.campo(i), valor, leerFecha, problema, deMas, sinLugar, origen);
}

QStringList aplicarPlantilla(PaginaCampos &p, const QStringList &lineas,
                             const std::function<void(const QString &)> &registrarUno)
{
    // A few problems are logged one by one; a template full of them once,
    // with their count, so that a hostile file cannot flood the log.
    constexpr int kProblemasSueltos = 3;
    QStringList problemas;
    const auto registrar = [&problemas](const QString &problema) { problemas << problema; };
    QStringList nombres;
    // Each name's field (the first of that name) read once: a template may
    // name a field a million times, and the page reads its fields anew at
    // each look.
    QHash<QString, std::optional<CampoPagina>> porNombre;
    for (const CampoPagina &c : p.campos()) {
        nombres << c.nombre();
        if (!porNombre.contains(c.nombre()))
            porNombre.insert(c.nombre(), c);
    }
    const structures::LecturaPlantilla lectura = structures::recorrerPlantilla(lineas, nombres);
    for (const QString &problema : lectura.problemas)
        registrar(problema);
    QStringList deMas;
    for (const structures::LecturaPlantilla::Valor &v : lectura.valores) {
        QString problema;
        bool largo = false;
        if (!ponerValorEn(porNombre.value(v.campo), v.valor, structures::leerMomentoPlantilla,
                          &problema, &largo, nullptr, structures::OrigenLinea::Plantilla))
            registrar(problema);
        if (largo && !deMas.contains(v.campo))
            deMas << v.campo;
    }
    if (problemas.size() <= kProblemasSueltos) {
        for (const QString &problema : std::as_const(problemas))
            registrarUno(problema);
    } else {
        registrarUno(
            QString("La plantilla tiene %1 líneas que no se pudieron tomar. La primera: %2")
                .arg(problemas.size())
                .arg(problemas.first()));
    }
    return deMas;
}

} // namespace documents
