/*
 * Makes and dresses the widgets of a pane: frames, labels, scroll bars, the font and the foot
 * picture. New widgets are children of the widget passed in, which deletes them, and carry the
 * object name given, by which they can be found or styled. Placing and showing them is left to the
 * caller.
 */
#include "ui/PiezasPanel.h"

#include "ui/Aspecto.h"
#include "ui/Iconos.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QScrollBar>

namespace ui
{

QFrame *nuevoMarco(QWidget *padre, const QString &nombre, ColorVB color)
{
    auto *f = new QFrame(padre);
    prepararMarco(f, nombre, color);
    return f;
}

void prepararMarco(QFrame *marco, const QString &nombre, ColorVB color)
{
    marco->setObjectName(nombre);
    marco->setFrameShape(QFrame::NoFrame);
    // Zero is a colour too, so only a negative number means no fill.
    if (color >= 0)
        fondo(marco, color);
}

QLabel *nuevaEtiqueta(QWidget *padre, const QString &nombre, const QString &texto,
                      Qt::Alignment alineacion)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setAlignment(alineacion);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

QScrollBar *nuevaBarraPlana(QWidget *padre, const QString &nombre, Qt::Orientation orientacion)
{
    auto *b = new QScrollBar(orientacion, padre);
    b->setObjectName(nombre);
    b->setRange(0, 100);
    b->setCursor(Qt::PointingHandCursor);
    const bool vertical = orientacion == Qt::Vertical;
    // Markers 1 to 3 are colours; 4 to 7 turn the same sheet for either direction. A vertical bar
    // gets a handle with "min-height: 36px" and "margin: 4px 5px": 4 pixels free at the ends, 5 at
    // the sides. The minimum keeps the handle large enough to grab, and the zero size removes the
    // arrows.
    b->setStyleSheet(QString("QScrollBar:%4 { background: %1; border: none; margin: 0; }"
                             "QScrollBar::handle:%4 { background: %2; %5: 36px;"
                             " margin: %6; border-radius: 5px; }"
                             "QScrollBar::handle:%4:hover { background: %3; }"
                             "QScrollBar::add-line, QScrollBar::sub-line { %7: 0; border: none; }"
                             "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
                         .arg(css(paleta::kGrisCanal), css(paleta::kGrisAsa), css(paleta::kVerde),
                              vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal"),
                              vertical ? QStringLiteral("min-height") : QStringLiteral("min-width"),
                              vertical ? QStringLiteral("4px 5px") : QStringLiteral("5px 4px"),
                              vertical ? QStringLiteral("height") : QStringLiteral("width")));
    b->hide();
    return b;
}

QFont fuentePanel(double puntos, bool negrita)
{
    QFont f(QStringLiteral("Open Sans"));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

void ponerFondo(QLabel *imagen)
{
    const QPixmap fondo = Iconos::imagen("imgFDO_Docs", "imgFondo");
    imagen->setPixmap(fondo);
    // The size is in the label's units, not in picture pixels: 400 by 200 pixels at a ratio of 2
    // give a label of 200 by 100.
    imagen->resize(fondo.deviceIndependentSize().toSize());
}

} // namespace ui
