#pragma once

#include "data/Bd.h"
#include "engine/Disenos.h"
#include "structures/Campo.h"

#include <QRect>
#include <QString>
#include <QVector>

namespace printing
{

// One element of a stored document as it is laid out on a page: element 0 is
// the entry's date, element k the k-th active field in `Orden`. Geometry in
// twips of the page.
struct ElementoDocumento {
    QString Campo;
    QString Titulo;
    structures::ObjetoCampo Objeto; // kind code
    QString Formato;                // display pattern of the value, back-quotes read as quotes
    QRect titulo;
    QRect separador;
    QRect caja;              // where the value or picture box goes
    bool cajaValor = false;  // a value box is shown there
    bool cajaImagen = false; // a picture box is shown there
    bool derecha = false;    // the value is right-aligned
    QString texto;           // the value as shown, filled by the data step

    // "<Campo>¶<kind>": the title's tag that printing reads the kind from.
    QString etiqueta() const;
};

// A stored document laid out as its structure places its fields: the same
// rules for the documents pane and for every printout of a stored document.
struct DisenoDocumento {
    static constexpr int kAltoTitulo = engine::altoTituloRanura; // the title labels' height
    static constexpr int kAltoFirma = 1500;                      // the signature block's height
    static constexpr int kAnchoFirma = 4500;

    QVector<ElementoDocumento> elementos; // element 0 always there
    int abajo = 0;                        // B: the lowest bottom of any element
    // False when the structure's fields could not be read: the layout is
    // then the date alone, `errorLectura` says why, and no document is
    // printed on it.
    bool leido = true;
    data::ErrorBd errorLectura;

    int arribaFirma() const { return abajo + 180; }
    int altoPagina() const { return abajo + 600 + kAltoFirma; }
};

// A stored centimetre size in twips: multiplied in single precision, then
// rounded to the whole twip, halves to even.
int twipsDeCentimetros(float cm);

// Element 0: "Fecha", a date, at 1 cm and 0.5 cm, 6.5 cm wide, its value
// box one line (340 twips) high.
ElementoDocumento elementoFecha();
// A field row read by the structure model (old rows already converted).
ElementoDocumento elementoDeCampo(const structures::CampoRegistro &campo);
// Element 0 and one element per field, in the order given; B from the lowest.
DisenoDocumento disenar(const QVector<structures::CampoRegistro> &campos);

// Reads the structure's active fields in `Orden` and lays them out: a row
// that cannot be read is left out (a size that is no number counts as 1 cm,
// as NULL does), and a store that cannot be read gives the date element
// alone, not `leido`.
DisenoDocumento leerDisenoDocumento(const QString &cadena, const QString &estructura);

} // namespace printing
