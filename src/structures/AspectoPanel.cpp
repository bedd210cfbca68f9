/*
 * Small helpers that name, colour and fill a panel's widgets, with border colours and picture keys
 * also left in properties that can be read back.
 */
#include "structures/AspectoPanel.h"

#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Iconos.h"

#include <QFrame>
#include <QLabel>

namespace structures
{

QString nombreArreglo(const char *arreglo, int indice)
{
    return QString("%1(%2)").arg(QString::fromUtf8(arreglo)).arg(indice);
}

void colorBorde(QFrame *f, ui::ColorVB color)
{
    f->setProperty("BorderColor", color);
    // The selector names the frame, so its children keep their own look; the parentheses of a name
    // such as TXT(3) must be escaped to stay part of it. The object name has to be set before this
    // call.
    f->setStyleSheet(QString("QFrame#%1 { border: 1px solid %2; background: transparent; }")
                         .arg(f->objectName().replace('(', "\\(").replace(')', "\\)"),
                              ui::vbColor(color).name()));
}

void colorTexto(QWidget *w, ui::ColorVB color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, ui::vbColor(color));
    w->setPalette(p);
}

void fondoBlanco(QWidget *w)
{
    // Without this the widget need not paint its Window colour.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ui::vbColor(ui::paleta::kBlanco));
    w->setPalette(p);
}

void imagen(QLabel *l, const QString &lista, const QString &clave)
{
    l->setProperty("Imagen", clave);
    l->setPixmap(ui::Iconos::imagen(lista, clave));
}

void imagen(ui::BotonPlano *b, const QString &lista, const QString &clave)
{
    b->setProperty("Imagen", clave);
    // An empty key takes the picture off the button.
    b->setImagen(clave.isEmpty() ? QPixmap() : ui::Iconos::imagen(lista, clave));
}

ui::BotonPlano *boton(QWidget *padre, const QString &nombreObjeto, const QString &texto)
{
    auto *b = new ui::BotonPlano(texto, padre);
    b->setObjectName(nombreObjeto);
    b->setCursor(ui::Iconos::cursor());
    return b;
}

} // namespace structures
