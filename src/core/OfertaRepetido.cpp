/*
 * Settles a duplicate key value: the callback runs on a yes, then the window is reactivated before
 * its field, if given, is focused.
 */
#include "core/OfertaRepetido.h"

#include "core/Textos.h"
#include "ui/FocoCampos.h"
#include "ui/Mensajes.h"

#include <QWidget>

namespace core
{

bool ofrecerRepetido(QWidget *ventana, QWidget *campo, const std::function<void()> &mostrar)
{
    if (ui::Mensajes::preguntar(ventana, kYaExiste, ui::IconoMensaje::Exclamacion))
        mostrar();
    ui::volverALaVentana(ventana);
    if (campo)
        ui::volverAlCampo(campo);
    return false;
}

} // namespace core
