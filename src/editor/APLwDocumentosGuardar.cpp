/*
 * Builds the window that asks for confirmation before a document is stored: three labels, a green
 * accept button and a grey cancel button, all placed in twips. Both buttons follow the same path:
 * they give the session their answer and then close the window, so the result is read from the
 * session and not from the window. Registering hands the launcher a function that creates a new
 * window each time it is called.
 */
#include "editor/APLwDocumentosGuardar.h"

#include "core/EtiquetaTwips.h"
#include "core/Lanzador.h"
#include "data/Sesion.h"
#include "editor/AspectoSecundarias.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Twips.h"

#include <QLabel>

namespace editor
{

namespace
{

const QColor kTextoConfirmacion = ui::vbColor(ui::paleta::kGrisCarbon);

} // namespace

APLwDocumentosGuardar::APLwDocumentosGuardar(QWidget *padre)
    : VentanaSecundaria(padre, ui::BarraTitulo::Estilo::Programa)
{
    vestirSecundaria(*this, "APLwDocumentosGuardar", "Guardar");

    core::etiquetaTwips(this, "ItemLabel1", "¿Listo para guardar?", 945, 840,
                        ui::fuente("Open Sans Light", 15.75, true), kTextoConfirmacion);
    core::etiquetaTwips(this, "ItemLabel2", "¡Que bien!", 1950, 1410,
                        ui::fuente("Open Sans Light", 12), kTextoConfirmacion);
    QLabel *explicacion = core::etiquetaTwips(
        this, "ItemLabel3",
        "Recuerda que no podrás modificar esta información después. Si necesitas volver atrás "
        "haz clic en CANCELAR. Si todo está listo y bien, haz clic en GUARDAR.",
        570, 1890, ui::fuente("Open Sans Light", 12), kTextoConfirmacion);
    // The text is far wider than the 3870 twips given to it below, so it has to wrap; without this
    // it would run on in one line and be cut off.
    explicacion->setWordWrap(true);
    explicacion->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ui::Twips::colocar(explicacion, 570, 1890, 3870, 1650);

    BotonGuardar =
        botonSecundaria(this, "BotonGuardar", "Sí, guardar documento", {390, 3885, 2835, 555});
    BotonGuardar->setColores(ui::vbColor(ui::paleta::kVerdeGuardar),
                             ui::vbColor(ui::paleta::kVerdeGuardar),
                             ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
    // Despite its name this is the cancel button. The accept button ends at 390 + 2835 = 3225, so
    // starting at 3330 leaves a gap of 105 twips.
    BotonFirmaQuitar =
        botonSecundaria(this, "BotonFirmaQuitar", "Cancelar", {3330, 3885, 1275, 555});
    BotonFirmaQuitar->setColores(
        ui::vbColor(ui::paleta::kGrisHumo), ui::vbColor(ui::paleta::kRojoCierre),
        ui::vbColor(ui::paleta::kGrisBorde), ui::vbColor(ui::paleta::kGrisBorde));

    connect(BotonGuardar, &QAbstractButton::clicked, this, [this] {
        // The answer goes in before close(), so that it is already set for code that goes on once
        // the window has closed.
        data::sesion().responderDialogo(true);
        close();
    });
    connect(BotonFirmaQuitar, &QAbstractButton::clicked, this, [this] {
        data::sesion().responderDialogo(false);
        close();
    });
    setTamanoTwips(4995, 4830);
}

void APLwDocumentosGuardar::registrar()
{
    core::instalarVentana(core::VentanaDocumentosGuardar,
                          [](QWidget *padre) { return new APLwDocumentosGuardar(padre); });
}

} // namespace editor
