/*
 * Prepares the options window on a tab and later hands it to the launcher, both through one static
 * object that registrar installs. A tab click builds or reuses the waiting window; crearOpciones
 * then takes it, gives it a parent and forgets it.
 */
#include "admin/Administracion.h"

#include "admin/APLwOpciones.h"
#include "core/Lanzador.h"
#include "core/Textos.h"
#include "data/Sesion.h"
#include "ui/Mensajes.h"

namespace admin
{

namespace
{

void negar(QWidget *padre)
{
    ui::Mensajes::informar(padre, core::kSinPermiso, ui::IconoMensaje::Exclamacion);
}

} // namespace

bool Administracion::APLwOpciones_TabBoton_Click(int pestana)
{
    const data::Sesion &s = data::sesion();
    // A backup copy opens no options at all; tabs 2 and 3 need the
    // configuration right. Refused, nothing is built or read.
    if (s.soloLectura() || (pestana > 1 && !s.ZUVGLvPermisoConfiguracionAcceso)) {
        negar(m_pendiente);
        return false;
    }
    if (!m_pendiente)
        m_pendiente = new APLwOpciones();
    m_pendiente->TabBoton_Click(pestana);
    return true;
}

QDialog *Administracion::crearOpciones(QWidget *padre)
{
    if (data::sesion().soloLectura()) {
        // A window prepared before this refusal has no parent that would delete it.
        delete m_pendiente.data();
        negar(padre);
        return nullptr;
    }
    APLwOpciones *ventana = m_pendiente.data();
    m_pendiente.clear();
    if (!ventana)
        return new APLwOpciones(padre);
    // setParent without the flags would drop the window type and embed the dialog in its new
    // parent.
    ventana->setParent(padre, ventana->windowFlags());
    return ventana;
}

void Administracion::registrar()
{
    static Administracion administracion;
    core::instalarServicio(&administracion);
    core::instalarVentana(core::VentanaOpciones,
                          [](QWidget *padre) { return administracion.crearOpciones(padre); });
}

} // namespace admin
