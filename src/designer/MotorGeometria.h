#pragma once

#include "documents/ArreglosCampos.h"
#include "documents/CampoActual.h"

#include <QString>
#include <QVector>
#include <QtCore/qnamespace.h>

#include <optional>

namespace designer
{

// The side of a field that one move or resize sets.
enum class Lado { Lateral, Superior, Ancho, Alto };

// "MoverL", "MoverT", "MoverW", "MoverH"; nothing for any other text.
std::optional<Lado> ladoDeAccion(const QString &accion);

// Centimetres typed or stepped to twips: to a tenth of a twip, halves to even.
double twipsDeMovimiento(float centimetros);

// One side of one control of the moved field, in twips.
struct AjusteControl {
    documents::Arreglo arreglo;
    Lado lado;
    double valor;
    bool operator==(const AjusteControl &o) const
    {
        return arreglo == o.arreglo && lado == o.lado && valor == o.valor;
    }
};

// Where every control of a field of kind `objeto` goes when side `lado` of
// its box becomes `v`: the title, the frame (none for a title) and the kind's
// own controls. `marco` is the frame's rectangle before the move; the buttons
// stand against its right edge as it is after it.
QVector<AjusteControl> ajustesMovimiento(const QString &objeto, Lado lado, double v,
                                         const documents::RectTwips &marco);

// The selection rectangle's side for the field's side `v`.
double ladoSeleccion(Lado lado, double v);

// The action text of a side: "MoverL", "MoverT", "MoverW", "MoverH".
QString accionDeLado(Lado lado);

// What one arrow key does in keyboard-move mode: the side it sets and the
// field's new value in centimetres (a tenth, halves to even).
struct PasoFlecha {
    Lado lado;
    float centimetros;
};
// Arrow `tecla` (Qt::Key_Left .. Qt::Key_Down) with `modificadores` on the
// selection rectangle `s`, within a page of `anchoPagina` x `altoPagina`
// twips. Ctrl alone moves three steps; Shift alone resizes. Nothing for
// another key, or for a resize that would pass the page's right or bottom edge.
std::optional<PasoFlecha> pasoFlecha(int tecla, Qt::KeyboardModifiers modificadores,
                                     const documents::RectTwips &s, double anchoPagina,
                                     double altoPagina);

// Sets one side of a rectangle.
void fijarLado(documents::RectTwips &r, Lado lado, double valor);

} // namespace designer
