/*
 * Works out, in twips, where the controls of a form field go when one side of it changes, and what
 * an arrow key does to that side. Three rectangles are in play: the field's own sides, the frame
 * one title line lower, and the selection rectangle around title and frame. ajustesMovimiento goes
 * from a field side to its controls; ladoSeleccion goes from a field side to the selection, and
 * pasoFlecha undoes that after stepping. Nothing is kept between calls.
 */
#include "designer/MotorGeometria.h"

#include "core/Regional.h"
#include "structures/TiposCampo.h"
#include "ui/Twips.h"

#include <algorithm>

namespace designer
{

namespace
{

using namespace documents::arreglo;

constexpr double kLineaTitulo = 315; // the title line above the box
constexpr double kMargenSeleccion = 30;
constexpr double kBotonDesdeDerecha = 555; // a field button's left, from the frame's right
constexpr double kEntreBotones = 540;      // the increase button stands left of the decrease one

// The input box's side for the field's side v: a yes/no's picture sits
// under the title, a picture inside the frame, a box inside the frame beside
// the kind's buttons.
double ladoCaja(const structures::DescriptorCampo &k, Lado lado, double v)
{
    if (k.forma() == structures::FormaValor::SiNo)
        return lado == Lado::Superior ? v + kLineaTitulo : v;
    // An inset of 60 on each edge: the top is 315 + 60 = 375, and width and height lose 2 * 60.
    if (k.forma() == structures::FormaValor::Imagen) {
        switch (lado) {
        case Lado::Lateral:
            return v + 60;
        case Lado::Superior:
            return v + 375;
        case Lado::Ancho:
        case Lado::Alto:
            return v - 120;
        }
    }
    switch (lado) {
    case Lado::Lateral:
        return v + 120;
    case Lado::Superior:
        // The height loses 180 either way, so MEM has 90 above and below, the others 120 above and
        // 60 below.
        return v + (k.arregloValor() == MEM ? 405 : 435);
    case Lado::Ancho:
        // The box starts 120 in and ends 90 short of the leftmost button. With one button, 120 +
        // 90 + 555 = 765; a second takes 540 more, 1305.
        switch (k.botones().size()) {
        case 0:
            return v - 240;
        case 1:
            return v - 765;
        default:
            return v - 1305;
        }
    case Lado::Alto:
        return v - 180;
    }
    return v;
}

} // namespace

std::optional<Lado> ladoDeAccion(const QString &accion)
{
    if (accion == QLatin1String("MoverL"))
        return Lado::Lateral;
    if (accion == QLatin1String("MoverT"))
        return Lado::Superior;
    if (accion == QLatin1String("MoverW"))
        return Lado::Ancho;
    if (accion == QLatin1String("MoverH"))
        return Lado::Alto;
    return std::nullopt;
}

double twipsDeMovimiento(float centimetros)
{
    // Widened to double before multiplying, so the product is not cut to float precision ahead of
    // the rounding.
    return core::redondearPar(double(centimetros) * ui::Twips::porCentimetro, 1);
}

double ladoSeleccion(Lado lado, double v)
{
    switch (lado) {
    case Lado::Lateral:
    case Lado::Superior:
        return v - kMargenSeleccion;
    case Lado::Ancho:
        return v + 2 * kMargenSeleccion;
    case Lado::Alto:
        // A field's height leaves out its title line, which the selection covers: 1000 becomes
        // 1000 + 315 + 60 = 1375.
        return v + kLineaTitulo + 2 * kMargenSeleccion;
    }
    return v;
}

QString accionDeLado(Lado lado)
{
    // Indexed by the enum's value, so the order must stay that of Lado's declaration.
    static const char *const acciones[] = {"MoverL", "MoverT", "MoverW", "MoverH"};
    return QString::fromLatin1(acciones[int(lado)]);
}

std::optional<PasoFlecha> pasoFlecha(int tecla, Qt::KeyboardModifiers modificadores,
                                     const documents::RectTwips &s, double anchoPagina,
                                     double altoPagina)
{
    constexpr double kPaso = 56.7;             // 0.1 cm
    constexpr double kPasoLargo = 170.1;       // 0.3 cm, with Ctrl alone
    // Both minimums apply to the selection rectangle, margins and title line included: 566.93 - 60
    // leaves about 507 twips, 850.39 - 375 about 475.
    constexpr double kAnchoMinimo = 566.92914; // a field 0.9 cm wide
    constexpr double kAltoMinimo = 850.3937;   // a field 0.8 cm high
    // Keypad arrows carry this flag, which would defeat the exact comparisons below. Ctrl and
    // Shift together match neither, giving a plain one-step move.
    const Qt::KeyboardModifiers m = modificadores & ~Qt::KeypadModifier;
    const bool cambiaTamano = m == Qt::ShiftModifier;
    const double paso = m == Qt::ControlModifier ? kPasoLargo : kPaso;
    // Up and Left: toward the page's origin, never past it nor below the least size.
    auto atras = [&](double inicio, double tamano, double minimo) {
        // A size already under the minimum is raised to it, even though the key shrinks.
        return cambiaTamano ? std::max(tamano - kPaso, minimo) : std::max(inicio - paso, 0.0);
    };
    // Down and Right: a move stops at the page's edge; a resize past it is refused.
    auto adelante = [&](double inicio, double tamano, double borde) -> std::optional<double> {
        if (cambiaTamano) {
            const double v = tamano + kPaso;
            // Ending exactly on the edge is still accepted.
            return inicio + v > borde ? std::nullopt : std::optional<double>(v);
        }
        const double v = inicio + paso;
        return v + tamano > borde ? borde - tamano : v;
    };
    const bool vertical = tecla == Qt::Key_Up || tecla == Qt::Key_Down;
    // For a key that is no arrow this side means nothing; valor stays empty and the function
    // returns before using it.
    const Lado lado = vertical ? (cambiaTamano ? Lado::Alto : Lado::Superior)
                               : (cambiaTamano ? Lado::Ancho : Lado::Lateral);
    std::optional<double> valor;
    if (tecla == Qt::Key_Up)
        valor = atras(s.Superior, s.Alto, kAltoMinimo);
    else if (tecla == Qt::Key_Left)
        valor = atras(s.Lateral, s.Ancho, kAnchoMinimo);
    else if (tecla == Qt::Key_Down)
        valor = adelante(s.Superior, s.Alto, altoPagina);
    else if (tecla == Qt::Key_Right)
        valor = adelante(s.Lateral, s.Ancho, anchoPagina);
    if (!valor)
        return std::nullopt;
    // Right on a field at 2.0 cm: the selection starts near 1103.9, steps to 1160.6, and adding
    // the margin gives 1190.6, which is 2.1 cm.
    double v = *valor;
    // The rectangle's side back to the field's.
    switch (lado) {
    case Lado::Lateral:
    case Lado::Superior:
        v += kMargenSeleccion;
        break;
    case Lado::Ancho:
        v -= 2 * kMargenSeleccion;
        break;
    case Lado::Alto:
        v -= kLineaTitulo + 2 * kMargenSeleccion;
        break;
    }
    return PasoFlecha{lado, float(core::redondearPar(v / ui::Twips::porCentimetro, 1))};
}

void fijarLado(documents::RectTwips &r, Lado lado, double valor)
{
    switch (lado) {
    case Lado::Lateral:
        r.Lateral = valor;
        break;
    case Lado::Superior:
        r.Superior = valor;
        break;
    case Lado::Ancho:
        r.Ancho = valor;
        break;
    case Lado::Alto:
        r.Alto = valor;
        break;
    }
}

QVector<AjusteControl> ajustesMovimiento(const QString &objeto, Lado lado, double v,
                                         const documents::RectTwips &marco)
{
    QVector<AjusteControl> r;
    // The title control spans the title line and the box, so its height is 315 more than the
    // field's.
    r.append({TTL, lado, lado == Lado::Alto ? v + kLineaTitulo : v});
    const structures::DescriptorCampo *tipo = structures::descriptorCampo(objeto);
    if (tipo && tipo->soloTitulo())
        return r;
    r.append({MCO, lado, lado == Lado::Superior ? v + kLineaTitulo : v});
    // An unknown kind still gets its title and frame adjusted.
    if (!tipo || !tipo->arregloValor())
        return r;
    r.append({*tipo->arregloValor(), lado, ladoCaja(*tipo, lado, v)});
    const QVector<documents::Arreglo> botones = tipo->botones();

    documents::RectTwips despues = marco;
    // The frame's top lies a title line below the field's, hence the same shift as in the MCO
    // entry.
    fijarLado(despues, lado, lado == Lado::Superior ? v + kLineaTitulo : v);
    // A frame at 1000 widened to 5000 ends at 6000, so the first button goes to 5445 and the
    // second to 4905.
    const double izquierdaBoton = despues.Lateral + despues.Ancho - kBotonDesdeDerecha;
    for (int i = 0; i < botones.size(); ++i) {
        const documents::Arreglo b = botones.at(i);
        switch (lado) {
        case Lado::Lateral:
        case Lado::Ancho:
            // A new width also comes out as a Lateral entry: buttons slide with the right edge and
            // keep their own width.
            r.append({b, Lado::Lateral, izquierdaBoton - i * kEntreBotones});
            break;
        case Lado::Superior:
            // 30 below the frame's top, 315 + 30; the height under Alto loses 60, leaving 30 at
            // the bottom too.
            r.append({b, Lado::Superior, v + 345});
            break;
        case Lado::Alto:
            r.append({b, Lado::Alto, v - 60});
            break;
        }
    }
    return r;
}

} // namespace designer
