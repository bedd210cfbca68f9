/*
 * Paints icons in code instead of loading image files, and serves them by name through image
 * lists. Small helpers draw shapes on a shared grid, glifos() binds them to keys, and
 * crearListas() groups keys into lists of one picture size each. A request goes through a
 * ListaImagenes, which looks in the shared pixmap cache and calls Iconos::dibujar() on a miss. The
 * tables are built on first use and then only read; the cache grows with the requests and is
 * emptied when the application object goes.
 */
#include "ui/Iconos.h"
#include "ui/Colores.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHash>
#include <QLinearGradient>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

namespace ui
{

namespace
{

// Rows at least as high as the view's small-icon list, pictures or not.
class DelegadoFilaMinima : public QStyledItemDelegate
{
public:
    DelegadoFilaMinima(int alto, QObject *padre) : QStyledItemDelegate(padre), m_alto(alto) {}

    // Raises only the height that the style computed: with a minimum of 24, a hint of 17 becomes
    // 24 and one of 30 stays 30. The width is left as it was.
    QSize sizeHint(const QStyleOptionViewItem &opcion, const QModelIndex &indice) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(opcion, indice);
        s.setHeight(qMax(s.height(), m_alto));
        return s;
    }

private:
    int m_alto;
};

const QColor kGris = vbColor(paleta::kPizarraClara);
const QColor kGrisClaro = vbColor(paleta::kGrisNube);
const QColor kFoco = vbColor(paleta::kAzulClaro);
const QColor kBlanco = vbColor(paleta::kBlanco);
const QColor kVerde = vbColor(paleta::kVerdeGuardar);
const QColor kRojo = vbColor(paleta::kRojoFalta);
const QColor kAzul = vbColor(paleta::kAzulIcono);
const QColor kOscuro = vbColor(paleta::kGrisPizarra);

// Every glyph is drawn on a 24 x 24 grid and scaled to the requested size.
using Glifo = std::function<void(QPainter &)>;

// `ancho` is in grid units and grows with the painter's scale: 2.0 comes out about 1.3 pixels wide
// in a 16-pixel picture and 4 in a 48-pixel one.
QPen trazo(const QColor &color, double ancho = 2.0)
{
    return QPen(color, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Painter y grows downwards, so a middle point at y 15 makes the arrow point down, and one at y 9
// up.
void chevron(QPainter &p, const QColor &c, bool abajo)
{
    p.setPen(trazo(c, 2.4));
    if (abajo)
        p.drawPolyline(QPolygonF({{6, 9}, {12, 15}, {18, 9}}));
    else
        p.drawPolyline(QPolygonF({{6, 15}, {12, 9}, {18, 15}}));
}

// A house: the way back to the start.
void casa(QPainter &p, const QColor &c)
{
    p.setPen(trazo(c, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{4, 12}, {12, 4.5}, {20, 12}}));
    p.drawPolyline(QPolygonF({{6.5, 10}, {6.5, 19.5}, {17.5, 19.5}, {17.5, 10}}));
    p.drawRect(QRectF(10.5, 14, 3, 5.5));
}

void triangulo(QPainter &p, const QColor &c, bool abajo)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    if (abajo)
        p.drawPolygon(QPolygonF({{5, 8}, {19, 8}, {12, 17}}));
    else
        p.drawPolygon(QPolygonF({{5, 16}, {19, 16}, {12, 7}}));
}

void igual(QPainter &p, const QColor &c)
{
    p.setPen(trazo(c, 2.4));
    p.drawLine(QPointF(6, 9), QPointF(18, 9));
    p.drawLine(QPointF(6, 15), QPointF(18, 15));
}

void lupa(QPainter &p, const QColor &c)
{
    p.setPen(trazo(c, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(10, 10), 5.5, 5.5);
    p.drawLine(QPointF(14.2, 14.2), QPointF(19.5, 19.5));
}

void calendario(QPainter &p, const QColor &c)
{
    p.setPen(trazo(c, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4, 5.5, 16, 14.5), 2, 2);
    p.drawLine(QPointF(4, 10), QPointF(20, 10));
    p.drawLine(QPointF(8.5, 3.5), QPointF(8.5, 7));
    p.drawLine(QPointF(15.5, 3.5), QPointF(15.5, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (int f = 0; f < 2; ++f)
        for (int k = 0; k < 3; ++k)
            p.drawRect(QRectF(7 + k * 4, 12.5 + f * 3.5, 2, 2));
}

void disquete(QPainter &p, const QColor &c)
{
    QPainterPath cuerpo;
    cuerpo.moveTo(4, 4);
    cuerpo.lineTo(16.5, 4);
    cuerpo.lineTo(20, 7.5);
    cuerpo.lineTo(20, 20);
    cuerpo.lineTo(4, 20);
    cuerpo.closeSubpath();
    p.setPen(trazo(c, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cuerpo);
    p.drawRect(QRectF(7.5, 4, 8, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(7, 13, 10, 7), 1, 1);
}

void borrar(QPainter &p, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
    // The cross has to stand out from its disc: white on other colours, but grey when the disc
    // itself is white, as for icoEraseW.
    p.setPen(trazo(c == kBlanco ? kGris : kBlanco, 2.2));
    p.drawLine(QPointF(8.8, 8.8), QPointF(15.2, 15.2));
    p.drawLine(QPointF(15.2, 8.8), QPointF(8.8, 15.2));
}

void equis(QPainter &p, const QColor &c, double m = 7, double ancho = 1.8)
{
    p.setPen(trazo(c, ancho));
    p.drawLine(QPointF(m, m), QPointF(24 - m, 24 - m));
    p.drawLine(QPointF(24 - m, m), QPointF(m, 24 - m));
}

// Whether `fondo` is a valid colour decides the look. If it is, the box is filled, has no outline
// and ignores `borde`; with `{}`, an invalid QColor, only an outline in `borde` is drawn. The
// white square beneath is 20 units wide against 17, leaving a rim of 1.5.
void caja(QPainter &p, const QColor &fondo, const QColor &borde, bool orillaBlanca)
{
    if (orillaBlanca) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlanco);
        p.drawRoundedRect(QRectF(2, 2, 20, 20), 4.5, 4.5);
    }
    p.setPen(fondo.isValid() ? Qt::NoPen : trazo(borde, 1.6));
    p.setBrush(fondo.isValid() ? QBrush(fondo) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 3.5, 3.5);
}

void marca(QPainter &p, const QColor &c)
{
    p.setPen(trazo(c, 2.4));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{7.5, 12.5}, {10.8, 15.8}, {16.8, 8.8}}));
}

// Follows the rule of caja(): a valid `relleno` fills and drops the outline, an invalid one leaves
// a ring in `borde`. The white disc beneath shows 2 units around.
void circulo(QPainter &p, const QColor &relleno, const QColor &borde, bool orillaBlanca)
{
    if (orillaBlanca) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlanco);
        p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
    }
    p.setPen(relleno.isValid() ? Qt::NoPen : trazo(borde, 1.8));
    p.setBrush(relleno.isValid() ? QBrush(relleno) : QBrush(Qt::NoBrush));
    p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
}

// The figure is laid out around the origin, 16 units wide, then moved to `centro` and scaled, so
// that a badge can carry a small copy: at 0.33 it is about 5.3 units wide, inside a disc of 10.
void persona(QPainter &p, const QColor &c, QPointF centro = {12, 12}, double escala = 1.0)
{
    // The translation and scale must not reach what is drawn next: icoPrescripcionT draws two
    // figures in a row, each placed from the grid's origin.
    p.save();
    p.translate(centro);
    p.scale(escala, escala);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(0, -4.5), 4, 4);
    QPainterPath hombros;
    hombros.moveTo(-8, 9);
    hombros.cubicTo(-8, 1, 8, 1, 8, 9);
    hombros.closeSubpath();
    p.drawPath(hombros);
    p.restore();
}

void pagina(QPainter &p, const QColor &c)
{
    QPainterPath hoja;
    hoja.moveTo(5, 2.5);
    hoja.lineTo(14.5, 2.5);
    hoja.lineTo(19.5, 7.5);
    hoja.lineTo(19.5, 21.5);
    hoja.lineTo(5, 21.5);
    hoja.closeSubpath();
    p.setPen(trazo(c, 1.5));
    p.setBrush(kBlanco);
    p.drawPath(hoja);
    p.drawPolyline(QPolygonF({{14.5, 2.5}, {14.5, 7.5}, {19.5, 7.5}}));
}

void lineasTexto(QPainter &p, const QColor &c)
{
    p.setPen(trazo(c, 1.4));
    for (double y : {11.0, 14.0, 17.0})
        p.drawLine(QPointF(8, y), QPointF(16.5, y));
}

void receta(QPainter &p, const QColor &c)
{
    // "Rx" drawn with strokes so that it needs no font.
    p.setPen(trazo(c, 1.6));
    // The bowl of the letter is an open path, and drawPath() would fill it with a brush left set
    // by pagina().
    p.setBrush(Qt::NoBrush);
    QPainterPath r;
    r.moveTo(8, 18);
    r.lineTo(8, 9);
    r.lineTo(11, 9);
    r.cubicTo(13.5, 9, 13.5, 13.5, 11, 13.5);
    r.lineTo(8, 13.5);
    p.drawPath(r);
    p.drawLine(QPointF(10.5, 13.5), QPointF(15.5, 19));
    p.drawLine(QPointF(12.5, 19), QPointF(16.5, 14.5));
}

// With half its pen the badge reaches 18 + 5 + 0.6 = 23.6, just inside the grid. It has to be
// drawn after the page and before a persona() placed on it.
void insignia(QPainter &p, const QColor &c)
{
    p.setPen(QPen(kBlanco, 1.2));
    p.setBrush(c);
    p.drawEllipse(QPointF(18, 18), 5, 5);
}

void imagenMarco(QPainter &p, const QColor &c)
{
    p.setPen(trazo(c, 1.6));
    p.setBrush(kBlanco);
    p.drawRoundedRect(QRectF(3, 4.5, 18, 15), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(8.5, 9.5), 2, 2);
    p.drawPolygon(QPolygonF({{5, 18}, {10.5, 12}, {13.5, 15}, {16, 12.5}, {19, 18}}));
}

void mano(QPainter &p, const QColor &c)
{
    QPainterPath m;
    m.moveTo(9, 13);
    m.lineTo(9, 4.5);
    m.cubicTo(9, 2.5, 12, 2.5, 12, 4.5);
    m.lineTo(12, 10);
    m.cubicTo(12, 8.6, 14.6, 8.6, 14.6, 10.5);
    m.cubicTo(14.6, 9.2, 17.2, 9.2, 17.2, 11);
    m.cubicTo(17.2, 9.8, 19.8, 9.8, 19.8, 11.6);
    m.lineTo(19.8, 16);
    m.cubicTo(19.8, 19.5, 17.5, 21.5, 14.5, 21.5);
    m.lineTo(12.5, 21.5);
    m.cubicTo(10.5, 21.5, 9.5, 20.5, 8.2, 18.8);
    m.lineTo(5, 14.5);
    m.cubicTo(4, 13, 6, 11.5, 7.2, 12.6);
    m.closeSubpath();
    p.setPen(trazo(c, 1.3));
    p.setBrush(kBlanco);
    p.drawPath(m);
}

void llave(QPainter &p, const QColor &c)
{
    p.setPen(trazo(c, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 12), 4, 4);
    p.drawLine(QPointF(12, 12), QPointF(20, 12));
    p.drawLine(QPointF(17, 12), QPointF(17, 15.5));
    p.drawLine(QPointF(20, 12), QPointF(20, 15));
}

void escudo(QPainter &p, const QColor &c)
{
    QPainterPath e;
    e.moveTo(12, 3);
    e.lineTo(19.5, 6);
    e.cubicTo(19.5, 13, 17, 18.5, 12, 21);
    e.cubicTo(7, 18.5, 4.5, 13, 4.5, 6);
    e.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(e);
    marca(p, kBlanco);
}

// Flat caps keep the sample exactly 18 units long whatever `ancho` is; round ones would lengthen
// the thicker lines.
void grosor(QPainter &p, const QColor &c, double ancho)
{
    p.setPen(QPen(c, ancho, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(3, 12), QPointF(21, 12));
}

void programa(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kOscuro);
    p.drawRoundedRect(QRectF(1, 1, 22, 22), 5, 5);
    p.setBrush(kVerde);
    p.drawRoundedRect(QRectF(10, 5, 4, 14), 1, 1);
    p.drawRoundedRect(QRectF(5, 10, 14, 4), 1, 1);
}

// The lambda fills the table on the first call; after that it is only read, so iterators from
// separate calls, as in dibujar(), belong to the same map. Entries expect a painter already scaled
// to the grid.
const QMap<QString, Glifo> &glifos()
{
    static const QMap<QString, Glifo> tabla = [] {
        QMap<QString, Glifo> t;
        // 16-pixel button pictures
        t["icoSaved"] = [](QPainter &p) { disquete(p, kGris); };
        t["icoSavedG"] = [](QPainter &p) { disquete(p, kVerde); };
        t["icoErase"] = [](QPainter &p) { borrar(p, kGrisClaro); };
        t["icoEraseW"] = [](QPainter &p) { borrar(p, kBlanco); };
        t["icoDown"] = [](QPainter &p) { chevron(p, kGris, true); };
        t["icoDownFocus"] = [](QPainter &p) { chevron(p, kFoco, true); };
        t["icoDownW"] = [](QPainter &p) { chevron(p, kBlanco, true); };
        t["icoDownG"] = [](QPainter &p) { chevron(p, kVerde, true); };
        t["icoMax"] = [](QPainter &p) { triangulo(p, kGris, false); };
        t["icoMaxFocus"] = [](QPainter &p) { triangulo(p, kFoco, false); };
        t["icoMin"] = [](QPainter &p) { triangulo(p, kGris, true); };
        t["icoMinFocus"] = [](QPainter &p) { triangulo(p, kFoco, true); };
        t["icoIgual"] = [](QPainter &p) { igual(p, kGris); };
        t["icoIgualFocus"] = [](QPainter &p) { igual(p, kFoco); };
        t["icoSearch"] = [](QPainter &p) { lupa(p, kGris); };
        t["icoInicio"] = [](QPainter &p) { casa(p, kGris); };
        t["icoSearchFocus"] = [](QPainter &p) { lupa(p, kFoco); };
        t["icoFecha"] = [](QPainter &p) { calendario(p, kGris); };
        t["icoFechaFocus"] = [](QPainter &p) { calendario(p, kFoco); };
        // title bars (white on the dark bar)
        t["icoFormClose"] = [](QPainter &p) { equis(p, kBlanco); };
        t["icoFormMin"] = [](QPainter &p) {
            p.setPen(trazo(kBlanco, 1.8));
            p.drawLine(QPointF(7, 16), QPointF(17, 16));
        };
        t["icoFormMax"] = [](QPainter &p) {
            p.setPen(trazo(kBlanco, 1.8));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(7, 7, 10, 10));
        };
        t["icoFormMenu"] = [](QPainter &p) {
            p.setPen(trazo(kBlanco, 1.8));
            for (double y : {8.0, 12.0, 16.0})
                p.drawLine(QPointF(6.5, y), QPointF(17.5, y));
        };
        // checks
        t["icoCheckSI"] = [](QPainter &p) {
            caja(p, kVerde, {}, false);
            marca(p, kBlanco);
        };
        t["icoCheckNO"] = [](QPainter &p) {
            caja(p, kRojo, {}, false);
            equis(p, kBlanco, 8.5, 2.2);
        };
        // Copies the entry made above. The order matters: operator[] on a key not yet entered
        // would insert an empty function, and calling that throws.
        t["icoCheckON"] = t["icoCheckSI"];
        t["icoCheckOFF"] = [](QPainter &p) { caja(p, {}, kGris, false); };
        t["icoCheckOX"] = [](QPainter &p) {
            caja(p, vbColor(paleta::kGrisHielo), {}, false);
            p.setPen(trazo(kGrisClaro, 2));
            p.drawLine(QPointF(8, 12), QPointF(16, 12));
        };
        t["icoCheckONb"] = [](QPainter &p) {
            caja(p, kVerde, {}, true);
            marca(p, kBlanco);
        };
        // caja() draws no outline when it fills, so an outlined white box takes two calls: the
        // filling first, then the border over it.
        t["icoCheckOFFb"] = [](QPainter &p) {
            caja(p, kBlanco, {}, false);
            caja(p, {}, kGris, false);
        };
        // states
        t["icoEstadoON"] = [](QPainter &p) { circulo(p, kVerde, {}, false); };
        t["icoEstadoOFF"] = [](QPainter &p) { circulo(p, kRojo, {}, false); };
        t["icoEstadoOX"] = [](QPainter &p) { circulo(p, {}, kGrisClaro, false); };
        t["icoEstadoONb"] = [](QPainter &p) { circulo(p, kVerde, {}, true); };
        t["icoEstadoOFFb"] = [](QPainter &p) { circulo(p, kRojo, {}, true); };
        t["icoEstadoOXb"] = [](QPainter &p) { circulo(p, kGrisClaro, {}, true); };
        t["icoPacienteON"] = [](QPainter &p) { persona(p, kAzul); };
        t["icoPacienteOFF"] = [](QPainter &p) { persona(p, kGrisClaro); };
        // documents, templates, prescriptions, images
        t["icoDoc"] = [](QPainter &p) {
            pagina(p, kAzul);
            lineasTexto(p, kAzul);
        };
        t["icoDocP"] = [](QPainter &p) {
            pagina(p, kAzul);
            lineasTexto(p, kAzul);
            insignia(p, kVerde);
        };
        t["icoPre"] = [](QPainter &p) {
            pagina(p, kVerde);
            receta(p, kVerde);
        };
        t["icoPreP"] = [](QPainter &p) {
            pagina(p, kVerde);
            receta(p, kVerde);
            insignia(p, kAzul);
        };
        t["icoImgP"] = [](QPainter &p) {
            imagenMarco(p, kAzul);
            insignia(p, kVerde);
        };
        t["icoPrescripcionU"] = [](QPainter &p) {
            pagina(p, kVerde);
            receta(p, kVerde);
            insignia(p, kAzul);
            persona(p, kBlanco, {18, 18}, 0.33);
        };
        t["icoPrescripcionT"] = [](QPainter &p) {
            pagina(p, kVerde);
            receta(p, kVerde);
            insignia(p, kGris);
            persona(p, kBlanco, {16.3, 18}, 0.26);
            persona(p, kBlanco, {19.7, 18}, 0.26);
        };
        // sign-in window's own pictures
        t["icoCuenta"] = [](QPainter &p) {
            circulo(p, vbColor(paleta::kGrisHielo), {}, false);
            persona(p, kGris, {12, 12.5}, 0.6);
        };
        t["icoModoConfianza"] = [](QPainter &p) { llave(p, kVerde); };
        t["icoModoAdministrador"] = [](QPainter &p) { escudo(p, kAzul); };
        // image editor line widths
        t["icoBorde1"] = [](QPainter &p) { grosor(p, kGris, 1); };
        t["icoBorde2"] = [](QPainter &p) { grosor(p, kGris, 2); };
        t["icoBorde3"] = [](QPainter &p) { grosor(p, kGris, 3.5); };
        t["icoBorde4"] = [](QPainter &p) { grosor(p, kGris, 5); };
        // pointers
        t["curHand"] = [](QPainter &p) { mano(p, kOscuro); };
        t["IconoAPL"] = [](QPainter &p) { programa(p); };
        return t;
    }();
    return tabla;
}

QPixmap fondoDocumento(QSize tamano)
{
    // A soft shade rising from the page's bottom left corner, clear at the
    // picture's top and right edges: it tints whatever lies behind it and
    // never shows as a box of its own.
    QPixmap sombreado(tamano);
    sombreado.fill(Qt::transparent);
    QPainter p(&sombreado);
    p.setRenderHint(QPainter::Antialiasing);
    // The unit square now covers the pixmap, which stretches the round gradient into an ellipse:
    // at 600 x 81 the shade reaches 600 pixels right and 81 up from the corner.
    p.scale(tamano.width(), tamano.height());
    QRadialGradient g(QPointF(0, 1), 1);
    QColor sombra = vbColor(paleta::kGrisDegradado);
    g.setColorAt(0, sombra);
    // The same colour without opacity ends the gradient at radius 1, and the default spread keeps
    // that clear colour beyond it.
    sombra.setAlpha(0);
    g.setColorAt(1, sombra);
    p.fillRect(QRectF(0, 0, 1, 1), g);
    return sombreado;
}

// The order of the keys counts: pictures can also be asked for by position from 1, so a key
// inserted in the middle shifts those after it. In ico16x16, icoSaved is 1 and icoErase is 3.
// Apart from the keyless entry and imgFondo, a key needs an entry in glifos() to be drawn.
QHash<QString, ListaImagenes> crearListas()
{
    QHash<QString, ListaImagenes> l;
    l["ico16x16"] = ListaImagenes("ico16x16", {16, 16},
                                  {"icoSaved", "icoSavedG", "icoErase", "icoEraseW", "icoDownW",
                                   "icoDownG", "icoDown", "icoDownFocus", "icoMaxFocus", "icoMax",
                                   "icoMinFocus", "icoMin", "icoIgualFocus", "icoIgual",
                                   "icoSearchFocus", "icoSearch", "icoFecha", "icoFechaFocus"});
    l["ico24x24"] = ListaImagenes("ico24x24", {24, 24},
                                  {"icoFormMin", "icoFormMax", "icoFormClose", "icoFormMenu",
                                   "icoCheckSI", "icoCheckNO", "icoCheckOFF"});
    l["ico32x32"] =
        ListaImagenes("ico32x32", {32, 32},
                      {"icoEstadoON", "icoEstadoOFF", "icoEstadoOX", "icoPacienteON",
                       "icoPacienteOFF", "curHand", "icoCheckON", "icoCheckOFF", "icoCheckOX",
                       "icoDoc", "icoDocP", "icoPre", "icoPreP", "icoImgP", "icoCheckOFFb",
                       "icoCheckONb", "icoEstadoONb", "icoEstadoOFFb", "icoEstadoOXb"});
    l["ico48x48"] = ListaImagenes("ico48x48", {48, 48},
                                  {"icoEstadoON", "icoEstadoOFF", "icoDoc", "icoPrescripcionU",
                                   "icoPrescripcionT", "curHand"});
    // One keyless picture, 1 x 24: lists given it get rows 24 pixels high.
    l["ico24x1"] = ListaImagenes("ico24x1", {1, 24}, {QString()});
    l["imgFDO_Docs"] = ListaImagenes("imgFDO_Docs", {600, 81}, {"imgFondo"});
    return l;
}

const QHash<QString, ListaImagenes> &todasLasListas()
{
    static const QHash<QString, ListaImagenes> listas = crearListas();
    return listas;
}

// Pixmaps must go before the application object does.
QHash<QString, QPixmap> &cachePixmaps()
{
    static QHash<QString, QPixmap> cache;
    // A function-local static outlives main(), and with it an application object declared there.
    // The post routine empties the cache from that object's destructor instead. This second static
    // makes the registration happen once, however often the cache is asked for.
    static const bool registrado = [] {
        qAddPostRoutine([] { cache.clear(); });
        return true;
    }();
    (void)registrado;
    return cache;
}

} // namespace

ListaImagenes::ListaImagenes(const QString &nombre, QSize tamano, const QStringList &claves)
    : m_nombre(nombre), m_tamano(tamano), m_claves(claves)
{
}

QPixmap ListaImagenes::imagen(const QString &clave) const
{
    const int i = indice(clave);
    return i > 0 ? imagen(i) : QPixmap();
}

// `indice` counts from 1, and a position outside the list gives a null pixmap. The picture is
// drawn on the first request and answered from the cache afterwards.
QPixmap ListaImagenes::imagen(int indice) const
{
    if (indice < 1 || indice > m_claves.size())
        return QPixmap();
    const QString clave = m_claves.at(indice - 1);
    auto &cache = cachePixmaps();
    // Name and size make the cache key, for example "icoDoc|32x32", so the same glyph at 48 pixels
    // is stored apart, while two lists with the same size would share one pixmap.
    const QString llave =
        QStringLiteral("%1|%2x%3").arg(clave).arg(m_tamano.width()).arg(m_tamano.height());
    auto it = cache.constFind(llave);
    if (it != cache.constEnd())
        return *it;
    QPixmap px;
    if (clave.isEmpty()) {
        px = QPixmap(m_tamano);
        px.fill(Qt::transparent);
    } else if (clave == QLatin1String("imgFondo")) {
        px = fondoDocumento(m_tamano);
    } else {
        px = Iconos::dibujar(clave, m_tamano);
    }
    // Failed drawings are stored too: a key unknown to dibujar() is tried once and then answered
    // with the cached null pixmap.
    cache.insert(llave, px);
    return px;
}

QIcon ListaImagenes::icono(const QString &clave) const
{
    const QPixmap px = imagen(clave);
    return px.isNull() ? QIcon() : QIcon(px);
}

// An unknown name gives a shared empty list, whose pictures are null, instead of failing. The
// reference stays valid because both lists are static.
const ListaImagenes &Iconos::lista(const QString &nombre)
{
    static const ListaImagenes vacia;
    const auto &listas = todasLasListas();
    auto it = listas.constFind(nombre);
    return it == listas.constEnd() ? vacia : *it;
}

QStringList Iconos::listas()
{
    QStringList nombres = todasLasListas().keys();
    // QHash returns its keys in no fixed order; sorting makes the answer the same on every run.
    nombres.sort();
    return nombres;
}

QPixmap Iconos::imagen(const QString &lista, const QString &clave)
{
    return Iconos::lista(lista).imagen(clave);
}

QIcon Iconos::icono(const QString &lista, const QString &clave)
{
    return Iconos::lista(lista).icono(clave);
}

// Knows only the drawn glyphs: imgFondo is served by its list, yet is false here, as dibujar()
// cannot make it.
bool Iconos::conoce(const QString &clave)
{
    return glifos().contains(clave);
}

// Draws afresh on each call, without the cache. An unknown key or a size with a side of 0 or less
// gives a null pixmap.
QPixmap Iconos::dibujar(const QString &clave, QSize tamano)
{
    auto it = glifos().constFind(clave);
    if (it == glifos().constEnd() || tamano.isEmpty())
        return QPixmap();
    QPixmap px(tamano);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // At 16 x 16 the factor is 0.667, so grid point 12 lands on pixel 8. Sides are scaled
    // separately: a size that is not square stretches the glyph.
    p.scale(tamano.width() / 24.0, tamano.height() / 24.0);
    (*it)(p);
    return px;
}

// Gives the glyph as a silhouette in one colour. SourceIn keeps the opacity already there and
// replaces the colour, so soft edges stay soft, but inner colours are lost: icoCheckSI becomes a
// plain filled box, its white mark merged into it. Cached pictures are not touched.
QPixmap Iconos::dibujarEn(const QString &clave, QSize tamano, const QColor &color)
{
    QPixmap px = dibujar(clave, tamano);
    if (px.isNull())
        return px;
    QPainter p(&px);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(px.rect(), color);
    return px;
}

// Answers with the platform's own pointers, not with the curHand glyph of the lists. Other keys
// get the arrow.
QCursor Iconos::cursor(const QString &clave)
{
    if (clave == QLatin1String("curHand"))
        return QCursor(Qt::PointingHandCursor);
    if (clave == QLatin1String("curHandExpandir"))
        return QCursor(Qt::OpenHandCursor);
    if (clave == QLatin1String("curHandExpandirHold"))
        return QCursor(Qt::ClosedHandCursor);
    return QCursor(Qt::ArrowCursor);
}

void Iconos::manoEn(QWidget *control)
{
    if (control)
        control->setCursor(cursor(QStringLiteral("curHand")));
}

// Takes both the icon size and the least row height from the list, so rows keep their height even
// without pictures; with ico24x1 that is 24 pixels, for an icon 1 wide.
void Iconos::listaIconosPequenos(QAbstractItemView *vista, const QString &lista)
{
    if (!vista)
        return;
    const QSize tamano = Iconos::lista(lista).tamano();
    vista->setIconSize(tamano);
    // setItemDelegate() does not take ownership, so the view is made the delegate's parent and
    // deletes it with itself.
    vista->setItemDelegate(new DelegadoFilaMinima(tamano.height(), vista));
}

// Each size is drawn on its own from the grid and not scaled from one bitmap, so edges stay sharp.
QIcon Iconos::iconoPrograma()
{
    QIcon icono;
    for (int lado : {256, 128, 64, 48, 32, 24, 16})
        icono.addPixmap(dibujar(QStringLiteral("IconoAPL"), QSize(lado, lado)));
    return icono;
}

} // namespace ui
