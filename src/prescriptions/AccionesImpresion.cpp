/*
 * Carries out the print pop-up choices and paints its pair of alignment buttons. The actual
 * printing is left to the callback, so this code only picks the two flags and, for the on-screen
 * report, controls when the window is visible.
 */
#include "prescriptions/AccionesImpresion.h"

#include "ui/BotonPlano.h"
#include "ui/Colores.h"

#include <QDialog>

namespace prescriptions
{

void accionImpresion(QDialog &ventana, int indice, const std::function<void(bool, bool)> &imprimir)
{
    switch (indice) {
    case 1:
        // Hidden without ending the modal run that the launcher is waiting
        // on; then modal again.
        ventana.QWidget::setVisible(false);
        imprimir(true, false);
        // Qt applies a change of modality only to a hidden window, so this must stay between the
        // hiding and the showing.
        ventana.setWindowModality(Qt::ApplicationModal);
        ventana.QWidget::setVisible(true);
        break;
    case 2:
        imprimir(false, true);
        break;
    // Any index other than 1 or 2 prints directly, without the dialog.
    default:
        imprimir(false, false);
        break;
    }
}

void lucirAlineacion(ui::BotonPlano *const opciones[3], int indice)
{
    const QColor celeste = ui::vbColor(ui::paleta::kCeleste);
    for (int i = 1; i <= 2; ++i) {
        if (i == indice)
            opciones[i]->setColores(ui::vbColor(ui::paleta::kBlanco),
                                    ui::vbColor(ui::paleta::kBlanco), celeste, celeste);
        else
            opciones[i]->setColores(celeste, ui::vbColor(ui::paleta::kBlanco),
                                    ui::vbColor(ui::paleta::kBlanco), celeste);
    }
}

} // namespace prescriptions
