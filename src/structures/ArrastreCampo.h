#pragma once

#include <QPoint>
#include <QString>

#include <optional>

class QMimeData;

namespace structures
{

// What a kind button of the "Agregar campo" menu carries while it is dragged:
// the kind, the caption the new field takes as its title, and the grab point
// (`ZUVADMvArrastreX/Y`): where the pointer held the button, in whole twips
// from its top left corner.
struct ArrastreCampo {
    QString tipo;
    QString titulo;
    QPoint agarre;
};

// The drag's data; the caller owns it (QDrag takes it).
QMimeData *datosArrastre(const ArrastreCampo &arrastre);
// The kind button's data carried by a drag or drop; nothing for any other
// data (files, text, a forged kind or caption, a grab point off the button).
std::optional<ArrastreCampo> leerArrastre(const QMimeData *datos);

} // namespace structures
