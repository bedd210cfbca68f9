#pragma once

#include "engine/Motor.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

// Laying out a control's text on paper: how it wraps in its box, how an
// identity text shrinks to fit it, and the page placeholders. It decides the
// lines and their heights; where the lines go on a page is the placement's
// (ColocacionPiezas) and the page cut's (CortePagina), drawing them is the
// painting's (PinturaPagina). The engine's other files share its tolerance.
namespace engine::motor
{

// Two places on paper this close (twips) are one.
constexpr double eps = 0.01;

// `texto` of control `c` laid out once, as the first pass measures it: a
// text with placeholders holds two digits for each page number.
std::shared_ptr<TextoMaquetado> maquetarTexto(const Informe &inf, const Control &c,
                                              const QString &texto, const QDateTime &momento);

// A text with placeholders laid out again for page `pagina` of `paginas`,
// in its own face and its control's width; `limites` takes its line
// boundaries.
std::unique_ptr<QTextLayout> maquetarEnPagina(const TextoMaquetado &t, const Control &c, int pagina,
                                              int paginas, const QDateTime &momento,
                                              std::vector<double> &limites);

// "%p" page, "%P" pages, "%d" date, "%t" time.
QString expandirMarcadores(const QString &texto, int pagina, int paginas, const QDateTime &momento);

} // namespace engine::motor
