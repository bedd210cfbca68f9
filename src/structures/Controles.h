#pragma once

#include "ui/BotonPlano.h"
#include "ui/Iconos.h"

#include <QApplication>
#include <QString>

namespace structures
{

// The hourglass while a handler of the structure window reads or writes the
// store or a file.
struct Ocupado {
    Ocupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ocupado() { QApplication::restoreOverrideCursor(); }
    Ocupado(const Ocupado &) = delete;
    Ocupado &operator=(const Ocupado &) = delete;
};

// A flat button of the structure window: its documented name and the hand.
inline ui::BotonPlano *boton(QWidget *padre, const QString &nombreObjeto, const QString &texto)
{
    auto *b = new ui::BotonPlano(texto, padre);
    b->setObjectName(nombreObjeto);
    b->setCursor(ui::Iconos::cursor());
    return b;
}

} // namespace structures
