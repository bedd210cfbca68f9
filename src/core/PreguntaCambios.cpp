#include "core/PreguntaCambios.h"

#include "ui/Mensajes.h"

namespace core
{

bool confirmarSalidaConCambios(QWidget *padre, const std::function<ResultadoGuardar()> &guardar,
                               const std::function<void()> &descartar, const QString &pregunta)
{
    switch (ui::Mensajes::preguntarConCancelar(padre, pregunta, ui::IconoMensaje::Exclamacion)) {
    case ui::Respuesta::Si:
        switch (guardar()) {
        case ResultadoGuardar::Guardado:
            return true;
        case ResultadoGuardar::NoGuardado:
            ui::Mensajes::informar(padre, QString::fromUtf8(kNoSeGuardo),
                                   ui::IconoMensaje::Critico);
            return false;
        case ResultadoGuardar::Detenido:
            return false;
        }
        return false;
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
