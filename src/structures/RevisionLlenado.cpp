/*
 * Checks whether a structure's field rows give a page that can be filled in, and words the refusal
 * when they do not. Each row is tested alone, first for its place on the page and then for its
 * formula. Cycles between calculated fields are looked for afterwards, across all rows. The save's
 * check stops at the first problem, while the notice for a stored structure gathers each refused
 * formula. Both take their reason from the same formula check, where an empty text means there is
 * nothing to refuse.
 */
#include "structures/RevisionLlenado.h"

#include "core/EvaluadorCalculo.h"
#include "core/OrdenCalculo.h"
#include "core/Regional.h"
#include "data/TextoArchivo.h"
#include "structures/TiposCampo.h"
#include "ui/Twips.h"

#include <cmath>

namespace structures
{

namespace
{

// As the pages place a field: each side converted on its own.
double twips(float cm)
{
    // The product is formed in float and only then widened, so a box at the very edge is judged
    // with float rounding. Computing in double could move that limit.
    return double(cm * float(ui::Twips::porCentimetro));
}

} // namespace

// The right edge may touch the page's width exactly, as the limit itself is accepted.
bool cabeEnAnchoPagina(float lateral, float ancho)
{
    return lateral >= 0 && twips(lateral) + twips(ancho) <= kAnchoPagina;
}

// Cut down and not rounded: a limit of 20.06 cm would round to 20.1, a width cabeEnAnchoPagina
// refuses, while the floor gives 20.0.
QString anchoPaginaTexto()
{
    // The largest tenth that still fits.
    const double cm = std::floor(ui::Twips::enCentimetros(kAnchoPagina) * 10) / 10;
    return core::Format(cm, "#0.0");
}

QString motivoFueraDePagina()
{
    return QString("no cabe en la página: el margen lateral más el ancho no pueden pasar de %1 cm")
        .arg(anchoPaginaTexto());
}

QString mensajeFueraDePagina(const QString &titulo, const QString &campo)
{
    QString sujeto = nombrarCampo(titulo, campo);
    // The field's name opens the sentence here, so its first letter is raised. at(0) needs
    // nombrarCampo to give at least one character.
    sujeto[0] = sujeto.at(0).toUpper();
    return sujeto + ' ' + motivoFueraDePagina();
}

bool campoDentroDePagina(const CampoRegistro &r)
{
    // Only the top margin is tested vertically; the field's height plays no part.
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
        // The field named `desde` is kept even when hidden, so its own formula can still be
        // followed.
        if (r.Objeto.tipo() != TipoCampo::Calculado || !(enLaPagina(r) || r.Campo == desde))
            continue;
        // Taken before the append, so size() is the index this row is about to get: with two
        // formulas already listed, it is 2.
        if (!desde.isEmpty() && r.Campo == desde)
            inicio << calculados.size();
        calculados.append({r.Campo, r.DatosCONFIG});
    }
    // A `desde` that is no calculated field ends here. Passed on, its empty start list would look
    // the same as asking for every field.
    if (!desde.isEmpty() && inicio.isEmpty())
        return {};
    return core::camposEnCiclo(calculados, inicio);
}

QString nombrarCalculados(const QVector<CampoRegistro> &campos, const QStringList &nombres)
{
    QStringList partes;
    for (const QString &n : nombres) {
        QString titulo;
        // The search does not stop at a match, so the last row of that name gives the title. A
        // name without a row keeps an empty title.
        for (const CampoRegistro &r : campos)
            if (r.Campo == n)
                titulo = r.Titulo;
        partes << tituloYNombre(titulo, n);
    }
    // Handles none and one, so takeLast() below has at least two parts. Three parts read "A, B y
    // C".
    if (partes.size() < 2)
        return partes.join(QString());
    const QString ultimo = partes.takeLast();
    return partes.join(", ") + " y " + ultimo;
}

QString motivoFormula(const QVector<CampoRegistro> &campos, const QString &formula)
{
    // An empty formula only says so when "=" is pressed; the entry still stores.
    if (formula.trimmed().isEmpty())
        return QString();
    // Tells the evaluator which names a formula may read. The date stamp's name is accepted
    // although no row bears it; for other names the first row so called decides, and a hidden one
    // counts as absent.
    const auto enPagina = [&campos](const QString &nombre) {
        if (nombre == kNombreSelloFecha)
            return true;
        for (const CampoRegistro &r : campos)
            if (r.Campo == nombre)
                return enLaPagina(r);
        return false;
    };
    const core::EvaluadorCalculo::Resultado r = core::EvaluadorCalculo::revisar(formula, enPagina);
    if (r.ok)
        return QString();
    const QString linea = data::Texto::recortado(formula, data::Texto::kCitaValor);
    return QString("tiene una fórmula que no se puede calcular («%1»). %2")
        .arg(linea, data::Texto::oracion(r.error));
}

QString avisoFormulasGuardadas(const QString &titulo, const QString &documento,
                               const QVector<CampoRegistro> &campos)
{
    // Gathers each refusal, so that the user can correct them all in one visit.
    QStringList rechazos;
    for (const CampoRegistro &r : campos) {
        if (!enLaPagina(r) || r.Objeto.tipo() != TipoCampo::Calculado)
            continue;
        if (const QString motivo = motivoFormula(campos, r.DatosCONFIG); !motivo.isEmpty())
            rechazos << rechazoCampo(r, motivo).texto();
    }
    if (rechazos.isEmpty())
        return QString();
    return QString("Las entradas del documento %1 no se podrán guardar mientras su estructura no "
                   "se corrija en la ventana Documentos: %2")
        .arg(tituloYNombre(titulo, documento), rechazos.join(' '));
}

RechazoGuardado revisarLlenado(const QVector<CampoRegistro> &campos)
{
    for (const CampoRegistro &r : campos) {
        if (!enLaPagina(r))
            continue;
        // Tested before the width, because campoDentroDePagina also fails on a negative margin and
        // the user would then read the message about the width.
        if (r.MLateral < 0 || r.MSuperior < 0)
            return rechazoCampo(r, "tiene una posición negativa: los márgenes lateral y superior "
                                   "no pueden ser menores que 0");
        if (!campoDentroDePagina(r))
            return rechazoCampo(r, motivoFueraDePagina());
        if (r.Objeto.tipo() != TipoCampo::Calculado)
            continue;
        if (const QString motivo = motivoFormula(campos, r.DatosCONFIG); !motivo.isEmpty())
            return rechazoCampo(r, motivo);
    }
    // Runs once every available formula has passed alone, so what is refused here comes from how
    // the formulas refer to each other.
    const QStringList ciclo = calculadosEnCiclo(campos);
    if (ciclo.size() == 1)
        return {"el campo calculado " + nombrarCalculados(campos, ciclo),
                "se lee a sí mismo, y así no se puede calcular"};
    if (!ciclo.isEmpty())
        return {"los campos calculados " + nombrarCalculados(campos, ciclo),
                "se leen entre sí, y así ninguno se puede calcular"};
    // An empty refusal means the structure is accepted.
    return {};
}

} // namespace structures
