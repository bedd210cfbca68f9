#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace ui
{

// The least an identity text shrinks to on one line, as a share of its size.
inline constexpr double kPisoIdentidad = 0.6;
// On two lines it may go down to half its size (two lines then take the room
// of one), never under this many points.
inline constexpr double kPisoDosLineas = 0.5;
inline constexpr double kPuntosLegibles = 6;

// Where an identity text has to fit: a box that does not grow, in the units
// of the font's pixel size (twips on paper, pixels on screen).
struct CajaIdentidad {
    QSizeF caja;
    int piso = 1;              // least pixel size
    int pisoDosLineas = 1;     // least pixel size of a text broken on two lines
    bool alturaEntera = false; // the box's bottom is a rule: no line hangs below it
};

// A text that names someone or something (a patient, a number, a date, a
// title) fitted into its box: its designed size when it fits, else the
// largest size down to the floor at which it fits, else the largest at which
// it fits on two lines down to their floor, else its words up to the last
// whole one that fits with "…" after it. Lines break only between words; a
// word is never cut, so when not even the first word and the mark fit at the
// floor, the size goes on down until they do.
struct TextoAjustado {
    QString texto;         // what is drawn, wrapped at the box's width
    int pixeles = 0;       // the size it is drawn at
    bool acortado = false; // it ends in "…"
    bool bajoPiso = false; // a word wider than the box at the floor made it smaller
};

// `fuente` carries the designed size as its pixel size.
TextoAjustado ajustarIdentidad(const QString &texto, const QFont &fuente, const CajaIdentidad &c);

// The lines a box `alto` high shows of a text whose line boundaries from its
// top are `limites` (0, y1, ..., total): its first line and those that end
// inside it, so that no line spills onto what lies under the box.
int lineasVisibles(const std::vector<double> &limites, double alto);

} // namespace ui
