#pragma once

#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QVector>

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

// One word of a PDF's text layer where it is printed: its page (from 1) and
// its box in points from the page's top-left corner.
struct PalabraPdf {
    int pagina = 0;
    QString texto;
    QRectF caja;
};

// Every word of the PDF at `ruta`, page by page, as pdftotext -bbox reads them.
inline QVector<PalabraPdf> palabrasPdf(const QString &ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), ruta, QStringLiteral("-")});
    QVector<PalabraPdf> palabras;
    if (!p.waitForFinished(30000))
        return palabras;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression marca(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                       "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int pagina = 0;
    for (auto it = marca.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++pagina;
            continue;
        }
        QString texto = m.captured(5);
        texto.replace(QLatin1String("&amp;"), QLatin1String("&"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""));
        palabras.append({pagina, texto,
                         QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return palabras;
}

// The words of `palabras` that are `texto`.
inline QVector<PalabraPdf> palabrasIguales(const QVector<PalabraPdf> &palabras,
                                           const QString &texto)
{
    QVector<PalabraPdf> r;
    for (const PalabraPdf &w : palabras)
        if (w.texto == texto)
            r.append(w);
    return r;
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
