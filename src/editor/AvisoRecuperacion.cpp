/*
 * Builds the warning band and its wording. The static texto composes the sentence without touching
 * a widget, and poner displays whatever it is given, so the text alone decides whether the band is
 * seen.
 */
#include "editor/AvisoRecuperacion.h"

#include "data/TextoArchivo.h"
#include "ui/Aspecto.h"
#include "ui/Fuentes.h"

namespace editor
{

namespace
{
constexpr ui::ColorVB kFondoAviso = ui::paleta::kAmarilloAviso;
constexpr int kMargen = 6;
} // namespace

AvisoRecuperacion::AvisoRecuperacion(QWidget *ventana) : QLabel(ventana)
{
    setObjectName("AvisoRecuperacion");
    setWordWrap(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(ui::fuente("Open Sans", 9.75, true));
    setMargin(kMargen);
    ui::colorear(this, kFondoAviso, ui::paleta::kRojoFalta);
    // Hidden explicitly, so showing the parent window does not bring up an empty band; it appears
    // at the first non-empty poner.
    hide();
}

QString AvisoRecuperacion::texto(const QString &carpeta, const QString &motivo)
{
    return "¡Atención! las copias automáticas de este documento no se están guardando en la "
           "carpeta de recuperación '" +
           carpeta + "'. " + data::Texto::oracion(motivo) +
           " Hasta que se puedan guardar, lo escrito sólo está en esta ventana.";
}

void AvisoRecuperacion::poner(const QString &texto)
{
    setText(texto);
    setVisible(!texto.isEmpty());
}

} // namespace editor
