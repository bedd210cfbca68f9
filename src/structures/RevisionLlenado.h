#pragma once

#include "structures/Campo.h"
#include "structures/GuardarEstructura.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace structures
{

// What makes a structure's entries impossible to fill: a field off the page
// (its required box could never be reached), a formula that can never be
// worked out (every entry's check before storing would fail on it) or
// calculated fields that read each other (none of them can be worked out).

// A field's box from `lateral` across `ancho` (centimetres) lies within the
// page's width, from its left edge on.
bool cabeEnAnchoPagina(float lateral, float ancho);
// The widest box, "20,0".
QString anchoPaginaTexto();
// What is wrong with a field whose box passes the page.
QString motivoFueraDePagina();
// What the configuration panel says of such a field, named by its title.
QString mensajeFueraDePagina(const QString &titulo, const QString &campo);
// The box lies on the page: no negative position, no part past its width.
bool campoDentroDePagina(const CampoRegistro &r);

// The available calculated fields on a cycle of references reached from the
// field named `desde` (every field when ""), by name, in grid order.
QStringList calculadosEnCiclo(const QVector<CampoRegistro> &campos,
                              const QString &desde = QString());

// The calculated fields `nombres` by their titles: "'Total' (cpo1) y 'Suma' (cpo2)".
QString nombrarCalculados(const QVector<CampoRegistro> &campos, const QStringList &nombres);

// Why a calculated field of these rows could never work `formula` out on an
// entry's page, or "": a character or syntax no formula takes (a number
// written with decimals, as an earlier build's file may hold), a name no
// available field of the page bears, or arithmetic on numbers alone that
// fails. An empty formula is none of these.
QString motivoFormula(const QVector<CampoRegistro> &campos, const QString &formula);

// What a window says as it opens a stored structure (`titulo`, `documento`,
// its field rows `campos`) that has such formulas, so that they are corrected
// before an entry is typed on it: every available calculated field named as
// the save and the import refuse it (motivoFormula). An earlier build stored
// formulas written with decimals. "" when every formula can be worked out.
QString avisoFormulasGuardadas(const QString &titulo, const QString &documento,
                               const QVector<CampoRegistro> &campos);

// The first available field off the page or with such a formula, or the
// fields of the first cycle. The save refuses the structure for it and the
// import says it.
RechazoGuardado revisarLlenado(const QVector<CampoRegistro> &campos);

} // namespace structures
