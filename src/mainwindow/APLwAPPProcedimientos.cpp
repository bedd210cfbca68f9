#include "mainwindow/APLwAPPProcedimientos.h"

#include "mainwindow/APLwAPP.h"

#include <QMessageBox>
#include <QPushButton>

namespace
{

// proPAC_FormDatos_ConfirmarSalir until the patient module is installed: asks
// only while the window's unsaved-changes flag is set.
bool confirmarSalirSuplente(APLwAPP &ventana)
{
    if (!ventana.ZUVPACvFormDatosCambios)
        return true;
    QMessageBox caja(QMessageBox::Warning, "Clinara",
                     "¡Oh oh! usted realizó algunos cambios ¿desea guardarlos?",
                     QMessageBox::NoButton, &ventana);
    QPushButton *si = caja.addButton("Sí", QMessageBox::YesRole);
    QPushButton *no = caja.addButton("No", QMessageBox::NoRole);
    QPushButton *cancelar = caja.addButton("Cancelar", QMessageBox::RejectRole);
    caja.setDefaultButton(si);
    // Esc or closing the box counts as Cancelar, so the caller stays and the changes remain.
    caja.setEscapeButton(cancelar);
    caja.exec();
    if (caja.clickedButton() == no) {
        // Declining to save drops the flag, so the same changes are not asked about again.
        ventana.ZUVPACvFormDatosCambios = false;
        return true;
    }
    if (caja.clickedButton() != si)
        return false;
    // The save procedure is looked up when the user answers, so one filled in later is still
    // found. An empty one counts as a failed save.
    const auto &guardar = ventana.procedimientos().proPAC_FormDatos_Guardar;
    if (guardar && guardar())
        return true;
    QMessageBox error(QMessageBox::Critical, "Clinara",
                      "¡No puede ser! algo sucedió y no se pudo guardar la información. Si sales "
                      "perderás la información ingresada",
                      QMessageBox::NoButton, &ventana);
    error.addButton("Aceptar", QMessageBox::AcceptRole);
    error.exec();
    return false;
}

} // namespace

void procedimientosSuplentes(APLwAPP &ventana, ProcedimientosAPP &p)
{
    // The lambda keeps a reference to the window, so it must not be called after the window is
    // gone.
    p.proPAC_FormDatos_ConfirmarSalir = [&ventana] { return confirmarSalirSuplente(ventana); };
}
