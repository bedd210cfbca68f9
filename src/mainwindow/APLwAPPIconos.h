#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// Pictures of the main window by their keys ("icoFormMenu", "icoSearch", ...),
// drawn here until the shared icon store provides them.
namespace IconosAPP
{
QPixmap imagen(const QString &clave, int lado, const QColor &color = Qt::white);
QIcon icono(const QString &clave, int lado, const QColor &color = Qt::white);
// The corner picture of the module frames (1170 x 1200 twips).
QPixmap emblema(const QSize &tamano);
} // namespace IconosAPP
