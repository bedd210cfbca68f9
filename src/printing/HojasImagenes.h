#pragma once

#include "engine/MarcoImpresion.h"

#include <QDate>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

class QWidget;

namespace printing
{

// One picture of an entry as its thumbnail holds it: the full picture and
// its name (the thumbnail's tool tip).
struct ImagenHoja {
    QImage imagen;
    QString nombre;
};

// What the record-entry window hands over to print its images on sheets.
struct PedidoHojasImagenes {
    bool pantalla = false;         // preview in the report host window
    bool escogerImpresora = false; // printer dialog before every sheet
    bool unica = false;            // only thumbnail `indice`
    int indice = 0;                // from 1
    int porHoja = 1;               // 1, 2, 4 or 9
    bool pausar = false;           // "Pausar impresión entre hojas" ticked
    // Each sheet's preview waits until it is closed: it is one of a run of
    // previews. A run of several sheets waits in each of them anyway.
    bool esperar = false;
    QVector<ImagenHoja> imagenes; // thumbnails 1..n
    QString documento;            // the entry's main document
    QString paciente;
    QString noHistoria;
    QDate fecha; // the entry's date
    QString autor;
    QWidget *ventana = nullptr;
};

// Where slot `n` (from 1, in filling order) of a sheet of `porHoja` images
// puts its picture, in twips of the detail band; a null rectangle when that
// arrangement leaves the designed slots where they are.
QRect lugarImagen(int porHoja, int n);

// The sheets a run makes: one for a single image, else one for every
// `porHoja` images, and one even with no image.
int hojasDeImagenes(int imagenes, int porHoja, bool unica);

// "<patient> <yyyymmdd> Imágenes <label>".
QString captionHojaImagenes(const QString &paciente, const QDate &fecha, const QString &etiqueta);

struct ResultadoHojasImagenes {
    QStringList captions; // one per sheet composed
    int pausas = 0;
};

// Previews or prints the images on sheets of the image layout: the single
// image in slot 1, or all of them in order, `porHoja` to a sheet. Each sheet
// is a run of its own; a preview of several sheets waits in each one until
// the user closes it, so that no sheet goes unseen. Between sheets, with
// `pausar`, an information box holds the run. A thumbnail
// number naming no image is reported ("Imagen <n>") and its sheet prints
// without it. A cancelled printer dialog ends the run quietly. Nothing
// without the right to print clinical documents.
ResultadoHojasImagenes imprimirHojasImagenes(const PedidoHojasImagenes &pedido);

} // namespace printing
