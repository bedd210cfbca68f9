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

QRectF barraDePagina(const QRectF &marco, const QRectF &pagina, const QRectF &barra, BarraPagina &b)
{
    if (pagina.height() <= marco.height()) {
        b.visible = false;
        return barra;
    }
    b.cambioGrande = cambioGrande(marco.height(), pagina.height());
    b.cambioPequeno = b.cambioGrande / 4;
    b.visible = true;
    return QRectF(marco.width() - 300, 0, 300, marco.height() - 15);
}

double izquierdaCentrada(const QRectF &marco, double anchoPagina, const BarraPagina &b)
{
    const double libre = marco.width() - (b.visible ? 300 : 0);
    return anchoPagina > libre ? 0 : libre / 2 - anchoPagina / 2;
}

AnchoPagina anchoPagina(double libre, double anchoPagina, double margen)
{
    AnchoPagina r;
    if (anchoPagina < libre) {
        r.izquierda = libre / 2 - anchoPagina / 2;
        return r;
    }
    r.izquierda = margen;
    r.barra = true;
    r.recorrido = margen + anchoPagina + margen - libre;
    return r;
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
