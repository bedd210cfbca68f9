/*
 * Gives buttons and text one look, turning VB colour numbers into Qt colours on the way.
 */
#include "mainwindow/AspectoAPP.h"

#include "mainwindow/Diseno.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/PiezasPanel.h"
#include "ui/Twips.h"

namespace mainwindow::aspecto
{

QFont fuente(double puntos, bool negrita)
{
    return ui::fuentePanel(puntos, negrita);
}

void colores(ui::BotonPlano *boton, ui::ColorVB fondo, ui::ColorVB fondoEncima, ui::ColorVB texto,
             ui::ColorVB textoEncima)
{
    // A null button is skipped, so callers need not check for one.
    if (boton)
        boton->setColores(ui::vbColor(fondo), ui::vbColor(fondoEncima), ui::vbColor(texto),
                          ui::vbColor(textoEncima));
}

ui::BotonPlano *nuevoBoton(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *b = new ui::BotonPlano(texto, padre);
    b->setObjectName(nombre);
    // Without focus, a click on the button leaves the keyboard in the field being edited.
    b->setFocusPolicy(Qt::NoFocus);
    b->setColorTextoDeshabilitado(ui::vbColor(ui::paleta::kVerdeApagado));
    return b;
}

} // namespace mainwindow::aspecto
