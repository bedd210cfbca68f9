#pragma once

#include <QFile>
#include <QList>
#include <QStringList>

// The reports written to the error log `archivo` after its first `desde`
// bytes, each split into its fields.
inline QList<QStringList> lineasRegistro(const QString &archivo, qint64 desde)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    f.seek(desde);
    QList<QStringList> lineas;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (!l.trimmed().isEmpty())
            lineas << QString::fromLatin1(l.trimmed()).split('|');
    return lineas;
}
