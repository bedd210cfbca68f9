#pragma once

#include "documents/DisenoHoja.h"
#include "engine/MarcoImpresion.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

class QWidget;

namespace documents
{
class HojaPrescripcion;
}

namespace engine
{
class Informe;
}

// Printing one prescription on the user's sheet: the computer-printed sheet
// (report 32) or the positions of a pre-printed one (report 33). A window
// describes its on-screen sample of the sheet in plain values; this unit
// fills the layout from that description, adds the signature the user's
// preferences ask for, sets the centring margin and shows or prints the
// report through the engine's print frame.
namespace printing
{

// The face of one element as the sample shows it, style included, copied whole
// to its report control. A weight of 0 keeps the layout's own weight (a
// designer's font tag names only face and size).
struct FuenteHoja {
    QString nombre;
    double puntos = 0;
    int peso = 0;
    bool cursiva = false;
    bool subrayada = false;
    bool tachada = false;
};

struct ElementoHoja {
    QString texto;
    FuenteHoja fuente;
};

struct HojaPrescripcionDatos {
    static constexpr int kComputador = 1; // any other kind is the pre-printed sheet

    int tipo = kComputador;
    // Computer sheet: header lines 1-3, then footer lines 1-2.
    ElementoHoja lineas[5];
    ElementoHoja fecha;
    ElementoHoja paciente;
    ElementoHoja texto;

    // Pre-printed sheet: the places as laid out on the sample, twips from the
    // sheet's corner; the sheet's first centimetre is the printer's.
    QPointF lugarFecha;
    QPointF lugarPaciente;
    QRectF lugarTexto;
    // Its size in twips; empty: the upright sheet, 13.5 x 21.5 cm.
    QSizeF tamanoHoja;
    // Taken off the text's laid-out height (never below one line of its font).
    double reduccionAltoTexto = 0;
    // The text prints whole, growing its box and moving down what follows;
    // otherwise it is cut at its box.
    bool textoCompleto = false;
    // Narrower than tall: "Centro" centres it; a wide pre-printed sheet
    // prints landscape.
    bool vertical = true;

    QString caption; // the preview window's title and the print job's name
};

// The user's signature as the preferences hold it.
struct FirmaHoja {
    bool enPrescripciones = false;
    QString imagen; // full path, empty without a picture
    QString linea1;
    QString linea2;
    // Pre-printed sheet without a picture placed: from the text's bottom
    // down to line 1.
    int bajoTextoSinImagen = 0;
    // A picture file that fails to load keeps its place, shown empty, and
    // the lines go under it; otherwise it is left out.
    bool lugarImagenFallida = false;

    static FirmaHoja deSesion();
};

struct ImpresionHoja {
    bool pantalla = false;         // in the report host window, modal
    bool escogerImpresora = false; // printed after the printer dialog
    bool centro = false;           // "Centro": the centring left margin
    QWidget *ventana = nullptr;    // the calling window
    QString objeto;                // the window's name in error reports
    QString detalle;               // the detail of every report of the fill
    // A signature picture that fails is reported and left out; otherwise
    // every failure of the fill stops the print.
    bool seguirSinImagen = false;
    // The procedure error reports name, and whether a preview holds the
    // caller until the host window closes.
    QString rutina = QStringLiteral("proFormDatos_Imprimir");
    bool modal = true;

    // A print asked for by `ventana` (named by its object name), aligned as
    // the signed-in user's preference says.
    static ImpresionHoja deVentana(QWidget *ventana, bool pantalla, bool escogerImpresora);
};

enum class DesenlaceHoja {
    Vista,     // shown in the host window, now closed
    Impreso,   // sent to the printer
    Cancelado, // the printer dialog was cancelled
    Fallido,   // a failing step stopped it, or the printer refused (reported)
    Rehusado,  // another prescription print is being composed
};

// The centring left margin, 4.35 cm.
constexpr int kMargenCentro = 2466;

// The print description of the on-screen sheet `hoja` of kind `tipo` under
// the caption "Clinara - Prescripción - <nombre>": its lines' texts and whole
// fonts, its places, and the date, patient and prescription texts given in
// the faces of their elements. A prescription longer than its box grows it.
HojaPrescripcionDatos datosDeHoja(const documents::HojaPrescripcion &hoja, int tipo,
                                  const QString &nombre, const QString &fecha,
                                  const QString &paciente, const QString &texto);

// Fills `informe` (a prescription layout as designed) from the description.
// Each failing step is reported through `llenado`; false when the print must
// stop. `informe` must be the layout of `datos.tipo`.
bool llenarHojaPrescripcion(engine::Llenado &llenado, const HojaPrescripcionDatos &datos,
                            const FirmaHoja &firma, const ImpresionHoja &impresion);

using documents::kPuntosMinimosHoja;

// How a one-line text of a sheet (a heading or footer line, the date, the
// patient) prints: its box on the sheet (twips from the sheet's top-left
// corner, the printer's centimetre of a pre-printed sheet included), the face
// it is drawn in (its pixel size in twips), its lines as drawn with the point
// each one's baseline starts at in the box (aligned as the box aligns them),
// and whether it had to be shortened ("…") or shrunk under its floor.
struct LineaHojaImpresa {
    QRectF caja;
    QFont fuente;
    QStringList lineas;
    QVector<QPointF> bases;
    bool acortada = false;
    bool bajoPiso = false;
};
struct LineasHojaImpresas {
    LineaHojaImpresa fecha;
    LineaHojaImpresa paciente;
    // Computer sheet only: header lines 1-3, then footer lines 1-2.
    LineaHojaImpresa lineas[5];
};

// The one-line texts of the sheet `datos` describes, laid out once as the
// print lays them out: what a sample shows of them. Empty when the sheet
// cannot be filled.
LineasHojaImpresas lineasDeHoja(const HojaPrescripcionDatos &datos);

// Whether the date line of the sheet `datos` describes prints whole: false
// when even at the least size it would have to be shortened.
bool fechaCabeEnHoja(const HojaPrescripcionDatos &datos);

// The whole print: composition, preview or printer, clean-up. One at a
// time: a request while another is being composed is refused.
DesenlaceHoja imprimirHojaPrescripcion(const HojaPrescripcionDatos &datos,
                                       const ImpresionHoja &impresion);
// The same with a given signature (the entry's author's) in place of the
// signed-in user's.
DesenlaceHoja imprimirHojaPrescripcion(const HojaPrescripcionDatos &datos,
                                       const ImpresionHoja &impresion, const FirmaHoja &firma);

// Whether a prescription print is being composed now.
bool hojaPrescripcionEnCurso();

} // namespace printing
