#include "core/PreguntaCambios.h"

#include "ui/Mensajes.h"

namespace core
{

bool confirmarSalidaConCambios(QWidget *padre, const std::function<ResultadoGuardar()> &guardar,
                               const std::function<void()> &descartar, const QString &pregunta)
{
    switch (ui::Mensajes::preguntarConCancelar(padre, pregunta, ui::IconoMensaje::Exclamacion)) {
    case ui::Respuesta::Si: {
        const int dichos = ui::Mensajes::mostrados();
        switch (guardar()) {
        case ResultadoGuardar::Guardado:
            return true;
        case ResultadoGuardar::NoGuardado:
            // A save that stopped with a word of its own (its reason, its
            // refusal or a question the user declined) has said why; a
            // second box saying that "something happened" would only
            // contradict it. The failure text is for a save that said nothing.
            if (ui::Mensajes::mostrados() == dichos)
                ui::Mensajes::informar(padre, QString::fromUtf8(kNoSeGuardo),
                                       ui::IconoMensaje::Critico);
            return false;
        case ResultadoGuardar::Detenido:
            return false;
        }
        return false;
    }
    case ui::Respuesta::No:
        descartar();
        return true;
    default:
        return false;
    }
}

bool confirmarSalidaConCambios(QWidget *padre, const std::function<bool()> &guardar,
                               const std::function<void()> &descartar, const QString &pregunta)
{
    return confirmarSalidaConCambios(
        padre,
        [&guardar] {
            return guardar() ? ResultadoGuardar::Guardado : ResultadoGuardar::NoGuardado;
        },
        descartar, pregunta);
}

} // namespace core
