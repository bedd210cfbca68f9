#include "mainwindow/AspectoAPP.h"

#include "mainwindow/Diseno.h"
#include "ui/BotonPlano.h"

namespace mainwindow::aspecto
{

QFont fuente(double puntos, bool negrita)
{
    QFont f(QStringLiteral("Open Sans"));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

void colores(ui::BotonPlano *boton, long fondo, long fondoEncima, long texto, long textoEncima)
{
    if (boton)
        boton->setColores(diseno::colorVB(fondo), diseno::colorVB(fondoEncima),
                          diseno::colorVB(texto), diseno::colorVB(textoEncima));
}

ui::BotonPlano *nuevoBoton(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *b = new ui::BotonPlano(texto, padre);
    b->setObjectName(nombre);
    b->setFocusPolicy(Qt::NoFocus);
    b->setColorTextoDeshabilitado(QColor(0xA9, 0xB3, 0xA0));
    return b;
}

void colocar(QWidget *control, const QRectF &twips)
{
    if (control)
        control->setGeometry(diseno::aPixeles(twips));
}

} // namespace mainwindow::aspecto
