#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace core
{
class VentanaSecundaria;
}

namespace ui
{
class BotonPlano;
}

namespace editor
{

// The dress the editor's secondary windows share: white, "Open Sans Light",
// the drawn title bar's caption and close button (Ctrl + Q), apostrophe
// discarded.
void vestirSecundaria(core::VentanaSecundaria &ventana, const QString &nombre,
                      const QString &titulo);
// A flat button of those windows at `twips`, named `nombre`.
ui::BotonPlano *botonSecundaria(QWidget *padre, const QString &nombre, const QString &texto,
                                const QRect &twips);

} // namespace editor
