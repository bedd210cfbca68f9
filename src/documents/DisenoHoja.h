#pragma once

#include <QDate>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace data
{
struct ErrorBd;
struct FormularioRegistro;
} // namespace data

namespace documents
{

// How the on-screen prescription sheet is laid out for a user's design: which
// of the two sheets, its size, and the captions, fonts and places that the
// design changes. Worked out from the design alone, without a window.
struct DisenoHoja {
    static constexpr int kComputador = 1;       // header and footer printed with the text
    static constexpr int kPreimpreso = 2;       // only date, patient and text, on a printed form
    static constexpr double kLargo = 12188.976; // 21.5 cm
    static constexpr double kCorto = 7653.543;  // 13.5 cm

    int indice = kPreimpreso;
    // A design row was found: fonts, places and captions below apply.
    bool conRegistro = false;
    // Size of the pre-printed sheet (the computer sheet keeps its own).
    QSizeF tamano{kCorto, kLargo};

    // Computer sheet: header lines 1-3, footer lines 1-2.
    QString lineas[5];
    QString fuenteLinea1;
    double puntosLinea1 = 0;
    QString fuenteLineas;
    double puntosLineas = 0;

    // A stored centimetre place in twips, multiplied in single precision.
    static double twipsDeCm(double cm);

    // Pre-printed sheet, twips inside the sheet. A user without a design
    // gets the places a new design starts with, so that the date, the
    // patient and the text never print over each other.
    QPointF fecha{twipsDeCm(1), twipsDeCm(1)};
    QPointF paciente{twipsDeCm(1), twipsDeCm(2)};
    QRectF prescripcion{twipsDeCm(1), twipsDeCm(3), twipsDeCm(10), twipsDeCm(10)};

    QString fuentePaciente;
    double puntosPaciente = 0;
    QString fuentePresc;
    double puntosPresc = 0;

    // Empty: the general date form.
    QString patronFecha;
    bool incluirNoHistoria = false;
};

// The layout for `registro` (nullptr: the user has no design). False with
// `motivo` when a stored value cannot be read.
bool disenoHoja(const data::FormularioRegistro *registro, DisenoHoja *diseno, QString *motivo);

// Reads `usuario`'s design from the main store and works out its layout.
// False with `error` (the statement as its detail) when the store fails or a
// stored value cannot be read.
bool leerDisenoHoja(const QString &cadena, const QString &usuario, DisenoHoja *diseno,
                    data::ErrorBd *error);

// The least size a prescription's date or patient line shrinks to when it
// is too large for its place.
inline constexpr double kPuntosMinimosHoja = 6;
// The floor of a date or patient line designed at `puntos`, on paper and in
// the samples alike: the share every identity text keeps, never above the
// least size, for the designer offers sizes no line of the sheet holds.
double pisoLineaHoja(double puntos);

// The room of a pre-printed sheet's date or patient label whose text at its
// size takes `propia`: up to `derecha`, short of a neighbour placed on the
// same line to its right and above what is placed under it. Gives the right
// and bottom limits.
QPointF limitesEnHoja(const QRectF &propia, const QRectF &vecinoA, const QRectF &vecinoB,
                      double derecha);

// The rooms of a pre-printed sheet's date and patient labels, whose texts at
// their sizes take `fecha` and `paciente`, with the text's box `texto`: the
// upper one first, ending above the lower one where they meet; the lower one
// then beside the room the upper one keeps, not beside the text it would
// take, so that a date placed a row above never narrows the patient. Labels
// on one row: the left one ends where the right one begins. The same rule on
// paper and in the samples.
struct LugaresHoja {
    QRectF fecha;
    QRectF paciente;
};
LugaresHoja lugaresEnHoja(const QRectF &fecha, const QRectF &paciente, const QRectF &texto,
                          double derecha);

// The date caption: `fecha` through `patron`, the general date form when empty.
QString textoFechaHoja(const QDate &fecha, const QString &patron);
// The patient caption: the name, " - " and, when asked, the history number.
QString textoPacienteHoja(const QString &nombre, const QString &noHistoria, bool incluirNoHistoria);

} // namespace documents
