#include "mainwindow/Suplentes.h"

#include "ui/Mensajes.h"

#include <QApplication>

namespace mainwindow
{

bool ModuloPacientesSuplente::proPAC_FormDatos_ConfirmarSalir()
{
    if (!m_cambios)
        return true;
    QWidget *ventana = QApplication::activeWindow();
    switch (ui::Mensajes::preguntarConCancelar(
        ventana, "¡Oh oh! usted realizó algunos cambios ¿desea guardarlos?",
        ui::IconoMensaje::Exclamacion)) {
    case ui::Respuesta::No:
        m_cambios = false;
        return true;
    case ui::Respuesta::Si:
        // Nothing to save with: the changes stay, and so does the user.
        ui::Mensajes::informar(ventana,
                               "¡No puede ser! algo sucedió y no se pudo guardar la información. "
                               "Si sales perderás la información ingresada",
                               ui::IconoMensaje::Critico);
        return false;
    default:
        return false;
    }
}

void ModuloPacientesSuplente::proPAC_FormDatos_Nuevo()
{
    core::ventanaAPP().proAPP_proMenusBLOQUEAR();
    proPAC_FormDatos_Limpiar();
    proPAC_FormDatos_Habilitar(false);
    m_proceso = 1;
    m_cambios = false;
}

} // namespace mainwindow
