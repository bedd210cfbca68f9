#pragma once

#include <QDialog>
#include <QFile>
#include <QList>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include <functional>

// What a person does in the printer dialog to get the next job as a PDF file
// at `ruta`; any other modal window is closed.
inline std::function<int(QDialog &)> imprimirEnPdf(const QString &ruta)
{
    return [ruta](QDialog &d) {
        auto *dialogo = qobject_cast<QPrintDialog *>(&d);
        if (!dialogo)
            return int(QDialog::Rejected);
        dialogo->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialogo->printer()->setOutputFileName(ruta);
        return int(QDialog::Accepted);
    };
}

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
