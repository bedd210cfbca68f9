/*
 * Carries a kind button through a drag as four UTF-8 lines under one private format, and rebuilds
 * it at the drop only when those lines agree with a known kind's descriptor.
 */
#include "structures/ArrastreCampo.h"

#include "structures/TiposCampo.h"

#include <QMimeData>
#include <QStringList>

namespace structures
{

namespace
{

const QString kFormato = QStringLiteral("application/x-clinara-tipo-campo");
// A kind button is at most this large, in twips.
constexpr int kAgarreMaximo = 3000;

} // namespace

QMimeData *datosArrastre(const ArrastreCampo &arrastre)
{
    auto *d = new QMimeData;
    const QStringList partes = {arrastre.tipo, arrastre.titulo,
                                QString::number(arrastre.agarre.x()),
                                QString::number(arrastre.agarre.y())};
    d->setData(kFormato, partes.join('\n').toUtf8());
    return d;
}

std::optional<ArrastreCampo> leerArrastre(const QMimeData *datos)
{
    if (!datos || !datos->hasFormat(kFormato))
        return std::nullopt;
    const QStringList partes = QString::fromUtf8(datos->data(kFormato)).split('\n');
    // Kind, caption, x and y, in the order datosArrastre joins them; a line break inside any of
    // them changes the count and the drop is refused.
    if (partes.size() != 4)
        return std::nullopt;
    const DescriptorCampo *tipo = descriptorCampo(partes.at(0));
    if (!tipo || tipo->titulo() != partes.at(1))
        return std::nullopt;
    bool okX = false, okY = false;
    const int x = partes.at(2).toInt(&okX);
    const int y = partes.at(3).toInt(&okY);
    // Both ends of the range are valid: 0 and 3000 pass, -1 and 3001 do not.
    if (!okX || !okY || x < 0 || y < 0 || x > kAgarreMaximo || y > kAgarreMaximo)
        return std::nullopt;
    return ArrastreCampo{tipo->codigo(), tipo->titulo(), QPoint(x, y)};
}

} // namespace structures
