#include "admin/ReglasOpciones.h"

#include <QDir>
#include <QFileInfo>

namespace admin
{

QString carpetaPegada(const QString &texto)
{
    const QString recortado = texto.trimmed();
    if (recortado.isEmpty())
        return QString();
    for (const QChar c : recortado)
        if (c.category() == QChar::Other_Control)
            return QString();
    const QChar sep = QLatin1Char('/');
    QString r = recortado + sep;
    // The first character stays as it is: a leading double separator names
    // a network location.
    QString resto;
    resto.reserve(r.size());
    for (int i = 1; i < r.size(); ++i)
        if (r.at(i) != sep || resto.isEmpty() || resto.back() != sep)
            resto.append(r.at(i));
    r = r.left(1) + resto;
    if (!QDir::isAbsolutePath(r))
        return QString();
    const QFileInfo info(r);
    if (!info.exists() || !info.isDir())
        return QString();
    return r;
}

} // namespace admin
