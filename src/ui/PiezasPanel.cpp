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

QScrollBar *nuevaBarraPlana(QWidget *padre, const QString &nombre)
{
    auto *b = new QScrollBar(Qt::Vertical, padre);
    b->setObjectName(nombre);
    b->setRange(0, 100);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(
        QString("QScrollBar:vertical { background: %1; border: none; margin: 0; }"
                "QScrollBar::handle:vertical { background: %2; min-height: 36px;"
                " margin: 4px 5px; border-radius: 5px; }"
                "QScrollBar::handle:vertical:hover { background: %3; }"
                "QScrollBar::add-line, QScrollBar::sub-line { height: 0; border: none; }"
                "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
            .arg(css(paleta::kGrisCanal), css(paleta::kGrisAsa), css(paleta::kVerde)));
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
    imagen->resize(fondo.deviceIndependentSize().toSize());
}

} // namespace ui
