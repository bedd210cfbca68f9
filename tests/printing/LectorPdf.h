#pragma once

#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QString>

#include <functional>

// The text of a PDF as pdftotext reads it; pages are separated by form feeds.
inline QString textoPdf(const QString &ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), ruta, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// What a person does in the printer dialog to send the job to a PDF file at
// `ruta`: a handler for PlataformaPrueba::alEjecutar.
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
