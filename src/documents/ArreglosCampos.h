#pragma once

#include "structures/ArreglosPagina.h"
#include "ui/Colores.h"
#include "ui/Iconos.h"

#include <QLabel>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <optional>

namespace documents
{

using Arreglo = structures::Arreglo;

// "DocumentoOBJ_TXT" and the like.
QString nombreArreglo(Arreglo a);
// The array an object name stands for; nothing for a name of no array.
std::optional<Arreglo> arregloDeNombre(const QString &nombre);

// Short names for the builders and dispatchers (`using namespace arreglo`).
namespace arreglo
{
inline constexpr Arreglo TTL = Arreglo::TTL;
inline constexpr Arreglo MCO = Arreglo::MCO;
inline constexpr Arreglo ETQ = Arreglo::ETQ;
inline constexpr Arreglo TXT = Arreglo::TXT;
inline constexpr Arreglo MEM = Arreglo::MEM;
inline constexpr Arreglo NUM = Arreglo::NUM;
inline constexpr Arreglo NUMup = Arreglo::NUMup;
inline constexpr Arreglo NUMdw = Arreglo::NUMdw;
inline constexpr Arreglo OSN = Arreglo::OSN;
inline constexpr Arreglo FCH = Arreglo::FCH;
inline constexpr Arreglo FCHbtn = Arreglo::FCHbtn;
inline constexpr Arreglo IMG = Arreglo::IMG;
inline constexpr Arreglo LST = Arreglo::LST;
inline constexpr Arreglo LSTbtn = Arreglo::LSTbtn;
inline constexpr Arreglo BBD = Arreglo::BBD;
inline constexpr Arreglo BBDbtn = Arreglo::BBDbtn;
inline constexpr Arreglo CAL = Arreglo::CAL;
inline constexpr Arreglo CALbtn = Arreglo::CALbtn;
inline constexpr Arreglo VIEW = Arreglo::VIEW;
inline constexpr Arreglo ListaLST = Arreglo::ListaLST;
inline constexpr Arreglo FechaFCH = Arreglo::FechaFCH;
} // namespace arreglo

// Dynamic properties of a field's value box beside its Tag: the field's size
// word (`Tamaño`) of a short text or number, and whether the last calculation
// of a calculated field failed.
inline constexpr char kPropiedadTamano[] = "Tamano";
inline constexpr char kPropiedadCalculoFallido[] = "CalculoFallido";
// Border colour of a field frame whose content is missing or invalid.
inline constexpr ui::ColorVB kColorMarcoNovedad = ui::paleta::kRojoFalta;

// A control's text and border colour (a frame's border is its text colour).
inline void colorTextoCampo(QWidget *w, ui::ColorVB color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, ui::vbColor(color));
    p.setColor(QPalette::Text, ui::vbColor(color));
    w->setPalette(p);
}

// A yes/no field's picture from image list `lista` and its Tag ("SI" or "").
inline void imagenSiNo(QLabel *l, const QString &lista, bool marcado)
{
    const QString clave = marcado ? QStringLiteral("icoCheckSI") : QStringLiteral("icoCheckOFF");
    l->setPixmap(ui::Iconos::imagen(lista, clave));
    l->setProperty("Picture", clave);
    l->setProperty("Tag", marcado ? QStringLiteral("SI") : QString());
}

} // namespace documents
