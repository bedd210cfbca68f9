/*
 * Gives widgets their colours, borders, pictures and object names. The palette functions copy the
 * widget's palette, change some roles and set it back, so the other roles keep their values.
 * fondoBlanco and the ColorVB overload of fondo both end in the QColor overload, which does the
 * work.
 */
#include "ui/Aspecto.h"

#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Iconos.h"

#include <QFrame>
#include <QLabel>

namespace ui
{

QString nombreArreglo(const char *arreglo, int indice)
{
    return QString("%1(%2)").arg(QString::fromUtf8(arreglo)).arg(indice);
}

void colorBorde(QFrame *f, ColorVB color)
{
    f->setProperty("BorderColor", color);
    // The rule selects by object name, so the name must be set before this call, and child frames
    // do not take the border. Parentheses, as in the "Marco(3)" that nombreArreglo builds, have a
    // meaning in a style sheet and need the backslash.
    f->setStyleSheet(
        QString("QFrame#%1 { border: 1px solid %2; background: transparent; }")
            .arg(f->objectName().replace('(', "\\(").replace(')', "\\)"), vbColor(color).name()));
}

void colorTexto(QWidget *w, ColorVB color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, vbColor(color));
    w->setPalette(p);
}

void colorear(QWidget *w, ColorVB fondo, ColorVB texto)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, vbColor(fondo));
    p.setColor(QPalette::Base, vbColor(fondo));
    p.setColor(QPalette::WindowText, vbColor(texto));
    p.setColor(QPalette::Text, vbColor(texto));
    w->setPalette(p);
}

void fondo(QWidget *w, ColorVB color, Relleno relleno)
{
    fondo(w, vbColor(color), relleno);
}

void fondo(QWidget *w, const QColor &color, Relleno relleno)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    // Base is the back of text boxes and lists; left alone, they keep their own colour.
    if (relleno == Relleno::VentanaYCajas)
        p.setColor(QPalette::Base, color);
    w->setPalette(p);
}

void fondoBlanco(QWidget *w)
{
    fondo(w, paleta::kBlanco);
}

void imagen(QLabel *l, const QString &lista, const QString &clave)
{
    l->setProperty("Imagen", clave);
    l->setPixmap(clave.isEmpty() ? QPixmap() : Iconos::imagen(lista, clave));
}

void imagen(BotonPlano *b, const QString &lista, const QString &clave)
{
    b->setProperty("Imagen", clave);
    b->setImagen(clave.isEmpty() ? QPixmap() : Iconos::imagen(lista, clave));
}

BotonPlano *boton(QWidget *padre, const QString &nombreObjeto, const QString &texto)
{
    auto *b = new BotonPlano(texto, padre);
    b->setObjectName(nombreObjeto);
    b->setCursor(Iconos::cursor());
    return b;
}

} // namespace ui
