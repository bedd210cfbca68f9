#pragma once

#include "ui/Colores.h"
#include "ui/Iconos.h"

#include <QLabel>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace documents
{

// The control-array names of a field page, shared by its builders and its
// event dispatchers.
namespace arreglo
{
inline const QString TTL = QStringLiteral("DocumentoOBJ_TTL");
inline const QString MCO = QStringLiteral("DocumentoOBJ_MCO");
inline const QString ETQ = QStringLiteral("DocumentoOBJ_ETQ");
inline const QString TXT = QStringLiteral("DocumentoOBJ_TXT");
inline const QString MEM = QStringLiteral("DocumentoOBJ_MEM");
inline const QString NUM = QStringLiteral("DocumentoOBJ_NUM");
inline const QString NUMup = QStringLiteral("DocumentoOBJ_NUMup");
inline const QString NUMdw = QStringLiteral("DocumentoOBJ_NUMdw");
inline const QString OSN = QStringLiteral("DocumentoOBJ_OSN");
inline const QString FCH = QStringLiteral("DocumentoOBJ_FCH");
inline const QString FCHbtn = QStringLiteral("DocumentoOBJ_FCHbtn");
inline const QString IMG = QStringLiteral("DocumentoOBJ_IMG");
inline const QString LST = QStringLiteral("DocumentoOBJ_LST");
inline const QString LSTbtn = QStringLiteral("DocumentoOBJ_LSTbtn");
inline const QString BBD = QStringLiteral("DocumentoOBJ_BBD");
inline const QString BBDbtn = QStringLiteral("DocumentoOBJ_BBDbtn");
inline const QString CAL = QStringLiteral("DocumentoOBJ_CAL");
inline const QString CALbtn = QStringLiteral("DocumentoOBJ_CALbtn");
// Read-only value boxes of a stored entry.
inline const QString VIEW = QStringLiteral("DocumentoOBJ_VIEW");
inline const QString ListaLST = QStringLiteral("DocumentoLST_ListaLST");
inline const QString FechaFCH = QStringLiteral("DocumentoLST_FechaFCH");
} // namespace arreglo

// Dynamic properties of a field's value box beside its Tag: the field's size
// word (`Tamaño`) of a short text or number, and whether the last calculation
// of a calculated field failed.
inline constexpr char kPropiedadTamano[] = "Tamano";
inline constexpr char kPropiedadCalculoFallido[] = "CalculoFallido";
// Border colour of a field frame whose content is missing or invalid.
inline constexpr ui::ColorVB kColorMarcoNovedad = 5987062;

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
