/*
 * Builds and shows the notice for a vanished record; `registro` is inserted as it stands in
 * mid-sentence, so it must bring its own article.
 */
#include "core/RegistroAusente.h"

#include "ui/Mensajes.h"

namespace core
{

QString textoRegistroAusente(const QString &registro)
{
    return "¡Upps lo siento!, ya no se encuentra " + registro +
           ": puede que otro usuario haya eliminado o cambiado ese registro mientras lo tenías "
           "abierto.";
}

void avisarRegistroAusente(QWidget *ventana, const QString &registro)
{
    ui::Mensajes::informar(ventana, textoRegistroAusente(registro), ui::IconoMensaje::Exclamacion);
}

} // namespace core
