#pragma once

#include "ui/BotonPlano.h"
#include "ui/Colores.h"

#include <QtGlobal>

namespace patients
{

// Module name under which the patient form's procedures report their errors.
inline constexpr const char *kModulo = "APLmAPP_proPAC";
// Border colour of the input that has the focus.
inline constexpr qint64 kBordeFoco = ui::paleta::kGrisAzulado;
// The 255-character columns a typed list item fills: birthplace, residence
// and a new occupation.
inline constexpr int kLargoListaEscrita = 255;

// Colours of the patient form, as VB numbers.
namespace colores
{
inline constexpr qint64 kTituloRequerido = ui::paleta::kPizarraClara;
inline constexpr qint64 kTituloOpcional = ui::paleta::kGrisAzulado;
inline constexpr qint64 kBloqueado = ui::paleta::kPlata;
inline constexpr qint64 kSeccion = ui::paleta::kGrisPizarra;
inline constexpr qint64 kBorde = ui::paleta::kGrisBorde;
inline constexpr qint64 kBordeBloqueado = ui::paleta::kGrisNiebla;
inline constexpr qint64 kMarcaError = ui::paleta::kRojoFalta;
inline constexpr qint64 kEncabezado = ui::paleta::kVerde;
inline constexpr qint64 kBlanco = ui::paleta::kBlanco;
inline constexpr qint64 kTextoEncima = ui::paleta::kVerdeClaro;
} // namespace colores

// A flat button's back and text colours, plain and under the mouse.
inline void pintarBoton(ui::BotonPlano *b, ui::ColorVB fondo, ui::ColorVB fondoEncima,
                        ui::ColorVB texto, ui::ColorVB textoEncima)
{
    if (b)
        b->setColores(ui::vbColor(fondo), ui::vbColor(fondoEncima), ui::vbColor(texto),
                      ui::vbColor(textoEncima));
}

} // namespace patients
