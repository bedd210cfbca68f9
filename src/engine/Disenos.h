#pragma once

#include "engine/Informe.h"

#include <QRect>

#include <memory>

// The five report layouts of the program, as designed. Each call builds a
// fresh instance, so every composition starts from the design.
namespace engine
{

enum CodigoInforme {
    codigoPaciente = 30,
    codigoDocumento = 31,
    codigoPrescripcionC = 32,
    codigoPrescripcionL = 33,
    codigoImagenes = 34,
};

std::unique_ptr<Informe> APLrepPaciente();
std::unique_ptr<Informe> APLrepDocumento();
std::unique_ptr<Informe> APLrepDocumentoPrescripcionC();
std::unique_ptr<Informe> APLrepDocumentoPrescripcionL();
std::unique_ptr<Informe> APLrepDocumentoImagenes();

// The layout of a report code (30 to 34); nullptr for any other code.
std::unique_ptr<Informe> crearInforme(int codigo);

// Field slots of `APLrepDocumento`: slot i is `Titulo<i>`, `Texto<i>` and
// `Linea<i>` in the detail band. The design holds 85 (0 to 84); a document
// with more fields gets further slots made like the designed ones, so every
// field prints.
constexpr int ranurasDisenadas = 85;
bool asegurarRanura(Informe &documento, int i);

// A field's title prints in one band above its separator: at the field's
// left and top, as wide as the field and this high, whatever the height of
// the label it is read from (a design page's title covers its whole field).
// It shows whole, shrunk, or ending in "…" after a whole word, and never
// reaches its separator or its value.
constexpr int altoTituloRanura = 300;
// Puts `texto` into slot title `titulo` at `campo`'s left, top and width, in
// the title band, and shows it. Every road that prints a field title goes
// through here.
void ponerTituloRanura(Control &titulo, const QString &texto, const QRect &campo);

} // namespace engine
