#include "core/PanelModulo.h"

#include "core/Regional.h"

#include <QScrollBar>
#include <QSignalBlocker>

namespace core
{

// Page tops and large changes are whole numbers the way the window's integer
// values take a fraction: to the nearest, halves to even.
double topePagina(int valor, double recorrido)
{
    return 360.0 - redondearPar(valor * recorrido / 100.0);
}

int cambioGrande(double altoMarco, double altoPagina)
{
    return altoPagina > 0 ? int(redondearPar(altoMarco * 100.0 / altoPagina)) : 100;
}

LugarPagina lugarPagina(const QSizeF &marco, const QSizeF &pagina, double margen)
{
    LugarPagina l;
    // A page as wide as its room or wider goes to the margin, and needs the
    // bar unless it has no margin and fits exactly.
    const auto ancha = [&](double libre) {
        return pagina.width() > 0 && pagina.width() >= libre &&
               margen + pagina.width() + margen > libre;
    };
    l.vertical = pagina.height() > marco.height();
    l.horizontal = ancha(marco.width() - (l.vertical ? kGrosorBarra : 0));
    // The horizontal bar shortens the room below it: the page may need the
    // vertical one now, which narrows the room beside it in turn.
    if (l.horizontal && !l.vertical)
        l.vertical = pagina.height() > marco.height() - kGrosorBarra;
    l.util = QSizeF(qMax(0.0, marco.width() - (l.vertical ? kGrosorBarra : 0)),
                    qMax(0.0, marco.height() - (l.horizontal ? kGrosorBarra : 0)));
    if (!l.horizontal) {
        l.izquierda = l.util.width() / 2 - pagina.width() / 2;
        return l;
    }
    l.izquierda = margen;
    l.recorrido = margen + pagina.width() + margen - l.util.width();
    return l;
}

QRectF LugarPagina::barraVertical() const
{
    return QRectF(util.width(), 0, kGrosorBarra, qMax(0.0, util.height() - 15));
}

QRectF LugarPagina::barraHorizontal() const
{
    return QRectF(0, util.height(), util.width(), kGrosorBarra);
}

QRectF barraDePagina(const LugarPagina &lugar, double altoPagina, const QRectF &barra,
                     BarraPagina &b)
{
    if (!lugar.vertical) {
        b.visible = false;
        return barra;
    }
    b.cambioGrande = cambioGrande(lugar.util.height(), altoPagina);
    b.cambioPequeno = b.cambioGrande / 4;
    b.visible = true;
    return lugar.barraVertical();
}

void aplicarBarra(QScrollBar *barra, const BarraPagina &b)
{
    if (!barra)
        return;
    const QSignalBlocker bloqueo(barra);
    barra->setRange(0, b.maximo);
    barra->setPageStep(b.cambioGrande);
    barra->setSingleStep(qMax(1, b.cambioPequeno));
    barra->setValue(b.valor);
    barra->setVisible(b.visible);
}

PanelModulo::PanelModulo(QWidget *padre) : QFrame(padre) {}

void PanelModulo::colocar(const QRect &rectangulo)
{
    setGeometry(rectangulo);
    disenar();
}

} // namespace core
