#include "editor/Suplentes.h"

#include "core/Lanzador.h"
#include "data/Sesion.h"
#include "ui/Mensajes.h"

namespace editor
{

namespace
{

// The save confirmation (window code 12) asked as a plain question: the
// answer goes where the window leaves it.
QDialog *confirmarGuardado(QWidget *padre)
{
    data::sesion().responderDialogo(ui::Mensajes::preguntar(
        padre, "¿Listo para guardar?\n\nRecuerda que no podrás modificar esta información después.",
        ui::IconoMensaje::Pregunta, ui::Respuesta::No));
    return nullptr;
}

} // namespace

void RecuperacionSuplente::proGeneral_Recuperar_Guardar(QWidget *, int) {}

void RecuperacionSuplente::proGeneral_Recuperar_Eliminar(QWidget *) {}

void registrarSuplentes()
{
    static RecuperacionSuplente recuperacion;
    core::registrar(&recuperacion);
    core::registrarVentana(core::VentanaDocumentosGuardar, confirmarGuardado);
    core::registrarVentana(core::VentanaDocumentosPendientes, core::fabricaNoDisponible());
}

} // namespace editor
