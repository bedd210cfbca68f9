#include "structures/RevisionLlenado.h"

#include "core/EvaluadorCalculo.h"
#include "core/OrdenCalculo.h"
#include "core/Regional.h"
#include "ui/Twips.h"

#include <cmath>

namespace structures
{

namespace
{

// As the pages place a field: each side converted on its own.
double twips(float cm)
{
    return double(cm * float(ui::Twips::porCentimetro));
}

} // namespace

bool cabeEnAnchoPagina(float lateral, float ancho)
{
    return lateral >= 0 && twips(lateral) + twips(ancho) <= kAnchoPagina;
}

QString anchoPaginaTexto()
{
    // The largest tenth that still fits.
    const double cm = std::floor(ui::Twips::enCentimetros(kAnchoPagina) * 10) / 10;
    return core::Format(cm, "#0.0");
}

QString mensajeFueraDePagina(const QString &campo)
{
    return QString("El campo '%1' no cabe en la página: el margen lateral más el ancho no "
                   "pueden pasar de %2 cm")
        .arg(campo, anchoPaginaTexto());
}

bool campoDentroDePagina(const CampoRegistro &r)
{
    return r.MSuperior >= 0 && cabeEnAnchoPagina(r.MLateral, r.TAncho);
}

namespace
{

// Only an available field has controls on a page; a hidden one can neither
// be seen nor be changed in the panel, so it holds nothing up.
bool enLaPagina(const CampoRegistro &r)
{
    return r.Activo;
}

} // namespace

QStringList calculadosEnCiclo(const QVector<CampoRegistro> &campos, const QString &desde)
{
    QVector<core::FormulaCampo> calculados;
    QList<int> inicio;
    for (const CampoRegistro &r : campos) {
        if (r.Objeto.tipo() != TipoCampo::Calculado || !(enLaPagina(r) || r.Campo == desde))
            continue;
        if (!desde.isEmpty() && r.Campo == desde)
            inicio << calculados.size();
        calculados.append({r.Campo, r.DatosCONFIG});
    }
    if (!desde.isEmpty() && inicio.isEmpty())
        return {};
    return core::camposEnCiclo(calculados, inicio);
}

RechazoGuardado revisarLlenado(const QVector<CampoRegistro> &campos)
{
    for (const CampoRegistro &r : campos)
        if (enLaPagina(r) && !campoDentroDePagina(r))
            return {QString("el campo queda fuera de la página (el margen lateral más el ancho "
                            "no pueden pasar de %1 cm)")
                        .arg(anchoPaginaTexto()),
                    r.Campo};
    const QStringList ciclo = calculadosEnCiclo(campos);
    if (!ciclo.isEmpty())
        return {"los campos calculados se leen entre sí", ciclo.join(", ")};
    return {};
}

} // namespace structures
