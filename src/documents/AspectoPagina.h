#pragma once

#include "documents/ArreglosCampos.h"
#include "structures/Campo.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Iconos.h"

#include <QFont>
#include <QPixmap>

// The look of a field page's controls, shared by the files of PaginaCampos.
namespace documents::aspecto
{

inline constexpr ui::ColorVB kTexto = ui::paleta::kGrisCarbon;
inline constexpr ui::ColorVB kTextoOpcional = ui::paleta::kGris;
inline constexpr ui::ColorVB kBorde = ui::paleta::kGrisBorde;
inline constexpr ui::ColorVB kBordeError = kColorMarcoNovedad;
inline constexpr ui::ColorVB kBlanco = ui::paleta::kBlanco;
// A box whose size sets no bound still holds no more than any text field.
inline constexpr int kSinLimite = structures::kLargoTextoMaximo;

inline QFont fuente(const QString &familia, bool negrita)
{
    QFont f(familia);
    f.setPointSizeF(11.25);
    f.setBold(negrita);
    return f;
}

inline void colorTexto(QWidget *w, ui::ColorVB color)
{
    colorTextoCampo(w, color);
}

inline void fondoBlanco(QWidget *w)
{
    ui::fondo(w, kBlanco, ui::Relleno::VentanaYCajas);
}

inline QPixmap imagen16(const QString &clave)
{
    return ui::Iconos::imagen("ico16x16", clave);
}

// A field button: white in both states, the hand, a normal and a focus picture.
inline void botonCampo(ui::BotonPlano *b, const QString &normal, const QString &foco)
{
    b->setColores(ui::vbColor(kBlanco), ui::vbColor(kBlanco), ui::vbColor(kTexto),
                  ui::vbColor(kTexto));
    b->setImagen(imagen16(normal));
    b->setProperty("Picture", normal);
    b->setProperty("PictureOver", foco);
    ui::Iconos::manoEn(b);
}

} // namespace documents::aspecto
