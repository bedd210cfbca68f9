/*
 * Works out label and save decision from the arguments alone.
 */
#include "editor/TiempoEditor.h"

#include <QTime>

namespace editor
{

namespace TiempoEditor
{

QString transcurrido(const QString &texto)
{
    const QTime t = QTime::fromString(texto.trimmed(), "h:mm");
    // addSecs wraps at midnight, so the 23:59 fallback yields 0:00.
    return (t.isValid() ? t : QTime(23, 59)).addSecs(60).toString("h:mm");
}

bool tocaGuardar(int minutos, bool opcion, int intervalo)
{
    if (!opcion)
        return false;
    // Testing <= 0 first keeps a zero divisor from the modulo.
    return intervalo <= 0 || minutos % intervalo == 0;
}

} // namespace TiempoEditor

} // namespace editor
