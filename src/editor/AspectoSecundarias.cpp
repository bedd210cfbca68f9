/*
 * Gives the editor's secondary windows and their buttons a common look. A window is dressed
 * through the title bar and close button it already owns, while a button is built new, placed in
 * twips and handed back with no action connected.
 */
#include "editor/AspectoSecundarias.h"

#include "core/VentanaSecundaria.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Twips.h"

#include <QLabel>

namespace editor
{

void vestirSecundaria(core::VentanaSecundaria &v, const QString &nombre, const QString &titulo)
{
    v.setObjectName(nombre);
    v.setTitulo(titulo);
    v.setDescartarApostrofo(true);
    v.setFont(ui::fuente("Open Sans Light", 9.75));
    ui::fondo(&v, ui::paleta::kBlanco);
    // Set apart from the window's own font, because the caption is larger (12 against 9.75) and
    // takes a third argument.
    v.barraTitulo()->titulo()->setFont(ui::fuente("Open Sans Light", 12, true));
    ui::BotonPlano *cerrar = v.botonCerrar();
    // Sets the hint text only; no key is bound in this function.
    cerrar->setToolTip("Ctrl + Q");
    cerrar->setColores(ui::vbColor(ui::paleta::kGrisHumo), ui::vbColor(ui::paleta::kRojoCierre),
                       ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
    cerrar->setImagen(ui::Iconos::imagen("ico24x24", "icoFormClose"));
    ui::Iconos::manoEn(cerrar);
}

ui::BotonPlano *botonSecundaria(QWidget *padre, const QString &nombre, const QString &texto,
                                const QRect &twips)
{
    auto *b = new ui::BotonPlano(texto, padre);
    b->setObjectName(nombre);
    b->setFont(ui::fuente("Open Sans", 11.25));
    ui::Twips::colocar(b, twips.x(), twips.y(), twips.width(), twips.height());
    ui::Iconos::manoEn(b);
    return b;
}

} // namespace editor
