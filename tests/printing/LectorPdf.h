#pragma once

#include <QDialog>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <QWidget>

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

// The page (from 1) of each picture drawn in the PDF at `ruta`, as pdfimages
// lists them.
inline QVector<int> paginasConImagen(const QString &ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), ruta});
    QVector<int> paginas;
    if (!p.waitForFinished(30000))
        return paginas;
    const QStringList lineas =
        QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Two lines of headings, then one line a picture, its page first.
    for (int i = 2; i < lineas.size(); ++i) {
        bool ok = false;
        const int pagina = lineas.at(i).simplified().section(' ', 0, 0).toInt(&ok);
        if (ok)
            paginas.append(pagina);
    }
    return paginas;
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

// The size in points of each page of the PDF at `ruta`, in order.
inline QVector<QSizeF> hojasPdf(const QString &ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), ruta, QStringLiteral("-")});
    QVector<QSizeF> hojas;
    if (!p.waitForFinished(30000))
        return hojas;
    static const QRegularExpression marca(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = marca.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        hojas.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return hojas;
}

// A printed word as typed: a font may print two letters as one ligature ("ﬁ").
inline QString sinLigaduras(QString palabra)
{
    return palabra.replace(QChar(0xfb01), QLatin1String("fi"))
        .replace(QChar(0xfb02), QLatin1String("fl"));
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

// Why `texto` is not printed once, on the page of `encima` and under it;
// empty when it is. For what closes a report under its last content.
inline QString faltaDebajoDe(const QVector<PalabraPdf> &palabras, const QString &texto,
                             const PalabraPdf &encima)
{
    const QVector<PalabraPdf> w = palabrasIguales(palabras, texto);
    if (w.size() == 1 && w.first().pagina == encima.pagina &&
        w.first().caja.top() > encima.caja.bottom())
        return QString();
    return QString("«%1» %2 veces, en la página %3 a %4 pt; «%5» en la %6 a %7 pt")
        .arg(texto)
        .arg(w.size())
        .arg(w.isEmpty() ? 0 : w.first().pagina)
        .arg(w.isEmpty() ? 0.0 : w.first().caja.top())
        .arg(encima.texto)
        .arg(encima.pagina)
        .arg(encima.caja.bottom());
}

// A box of the engine (twips) in the PDF's points.
inline QRectF puntosDeTwips(const QRectF &twips)
{
    return QRectF(twips.x() / 20, twips.y() / 20, twips.width() / 20, twips.height() / 20);
}

// Whether a printed word stands in `caja` (points): whole across, and its
// middle inside it from top to bottom (a line may hang its descenders).
inline bool palabraDentro(const PalabraPdf &w, const QRectF &caja)
{
    const double holgura = 0.5;
    return w.caja.left() >= caja.left() - holgura && w.caja.right() <= caja.right() + holgura &&
           w.caja.center().y() >= caja.top() && w.caja.center().y() <= caja.bottom();
}

// The words of page `pagina` standing in `caja`, in reading order.
inline QStringList palabrasEn(const QVector<PalabraPdf> &palabras, int pagina, const QRectF &caja)
{
    QStringList r;
    for (const PalabraPdf &w : palabras)
        if (w.pagina == pagina && palabraDentro(w, caja))
            r << w.texto;
    return r;
}

// Two words of one page printed over each other: their glyph bodies (the
// middle half of each box's height, so that touching lines do not count)
// share some area.
inline bool seSolapan(const PalabraPdf &a, const PalabraPdf &b)
{
    if (a.pagina != b.pagina)
        return false;
    const auto cuerpo = [](const QRectF &r) {
        return r.adjusted(0.2, r.height() / 4, -0.2, -r.height() / 4);
    };
    return cuerpo(a.caja).intersects(cuerpo(b.caja));
}

// The pairs of words printed over each other on any page, as "a / b".
inline QStringList solapes(const QVector<PalabraPdf> &palabras)
{
    QStringList r;
    for (int i = 0; i < palabras.size(); ++i)
        for (int j = i + 1; j < palabras.size(); ++j)
            if (seSolapan(palabras[i], palabras[j]))
                r << palabras[i].texto + " / " + palabras[j].texto;
    return r;
}

// Why the words printed for a label do not read as `texto` whole or as its
// first whole words with "…" right after the last (empty when they do): a
// word cut short, a mark standing alone or a mark missing.
inline QString faltaDeEnteroOAcortado(const QStringList &impresasTal, const QString &texto)
{
    const QStringList palabras = texto.simplified().split(QLatin1Char(' '));
    // A screen's text may hold ligatures ("ﬁ") where the text has two letters.
    QStringList impresas = impresasTal;
    for (QString &p : impresas)
        p = sinLigaduras(p);
    if (impresas == palabras)
        return QString();
    const QString leido = QStringLiteral("«%1» por «%2»").arg(impresas.join(' '), texto);
    if (impresas.isEmpty() || !impresas.last().endsWith(QChar(0x2026)))
        return QStringLiteral("ni entero ni acortado: ") + leido;
    QStringList sinMarca = impresas;
    sinMarca.last().chop(1);
    if (sinMarca.last().isEmpty())
        return QStringLiteral("«…» solo: ") + leido;
    if (sinMarca.size() >= palabras.size() || palabras.mid(0, sinMarca.size()) != sinMarca)
        return QStringLiteral("palabra partida: ") + leido;
    return QString();
}

// A horizontal rule printed on a page (a solid or dotted line): its height
// and where it starts and ends across, in points from the page's top-left.
struct ReglaPdf {
    double y = 0;
    double izquierda = 0;
    double derecha = 0;
};

// The horizontal rules at least `minimo` points long on page `pagina` of the
// PDF at `ruta`, found on a picture of the page as a person sees it: a thin
// run of ink across, dots included, with nothing above or below it close by.
// A rule that crosses a line of text is still one rule.
inline QVector<ReglaPdf> reglasPdf(const QString &ruta, int pagina, double minimo = 20)
{
    constexpr int ppp = 288;
    constexpr double escala = ppp / 72.0;
    QVector<ReglaPdf> reglas;
    QTemporaryDir dir;
    QProcess p;
    const QString n = QString::number(pagina);
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(ppp), QStringLiteral("-gray"),
             QStringLiteral("-f"), n, QStringLiteral("-l"), n, QStringLiteral("-singlefile"), ruta,
             dir.filePath(QStringLiteral("p"))});
    if (!p.waitForFinished(60000))
        return reglas;
    const QImage imagen =
        QImage(dir.filePath(QStringLiteral("p.pgm"))).convertToFormat(QImage::Format_Grayscale8);
    if (imagen.isNull())
        return reglas;
    const auto tinta = [&](int x, int y) {
        return y >= 0 && y < imagen.height() && imagen.constScanLine(y)[x] < 200;
    };
    const int hueco = qRound(2.5 * escala);  // the gap between a dotted rule's dots
    const int cerca = qRound(1.25 * escala); // what lies this near above or below is no rule
    QVector<int> filas;                      // rows of each rule found
    for (int y = 0; y < imagen.height(); ++y) {
        int x = 0;
        while (x < imagen.width()) {
            if (!tinta(x, y)) {
                ++x;
                continue;
            }
            const int desde = x;
            int hasta = x, entintados = 0;
            for (; x < imagen.width() && x - hasta <= hueco; ++x)
                if (tinta(x, y)) {
                    hasta = x;
                    ++entintados;
                }
            const int largo = hasta - desde + 1;
            if (largo < minimo * escala || entintados < largo / 4)
                continue;
            int arriba = 0, abajo = 0;
            for (int i = desde; i <= hasta; ++i) {
                arriba += tinta(i, y - cerca);
                abajo += tinta(i, y + cerca);
            }
            if (arriba > largo / 10 || abajo > largo / 10)
                continue;
            const ReglaPdf r{(y + 0.5) / escala, desde / escala, (hasta + 1) / escala};
            // The rows of one rule's thickness make one rule, at their middle.
            int k = int(reglas.size()) - 1;
            while (k >= 0 && (r.y - reglas[k].y >= 1.5 || r.izquierda >= reglas[k].derecha ||
                              reglas[k].izquierda >= r.derecha))
                --k;
            if (k >= 0 && r.y - reglas[k].y < 1.5) {
                ReglaPdf &u = reglas[k];
                u.y = (u.y * filas[k] + r.y) / (filas[k] + 1);
                ++filas[k];
                u.izquierda = qMin(u.izquierda, r.izquierda);
                u.derecha = qMax(u.derecha, r.derecha);
                continue;
            }
            reglas.append(r);
            filas.append(1);
        }
    }
    return reglas;
}

// A window as the screen shows it, drawn into a one-page PDF at `ruta` so
// that its words can be read by position: a pixel is 0.75 points.
inline bool ventanaEnPdf(QWidget &ventana, const QString &ruta)
{
    QPdfWriter pdf(ruta);
    pdf.setResolution(96);
    pdf.setPageMargins(QMarginsF());
    pdf.setPageSize(
        QPageSize(QSizeF(ventana.width() * 0.75, ventana.height() * 0.75), QPageSize::Point));
    QPainter p(&pdf);
    if (!p.isActive())
        return false;
    ventana.render(&p);
    return p.end();
}

// A control's place on the PDF `ventanaEnPdf` drew of `ventana`, in points.
inline QRectF puntosEnVentana(const QWidget &control, const QWidget &ventana)
{
    const QRect r(control.mapTo(&ventana, QPoint(0, 0)), control.size());
    return QRectF(r.x() * 0.75, r.y() * 0.75, r.width() * 0.75, r.height() * 0.75);
}

// What a person does in the printer dialog to send the job to a PDF file at
// `ruta`: a handler for PlataformaPrueba::alEjecutar.
// A paper size given is chosen in the dialog too.
inline std::function<int(QDialog &)> imprimirEnPdf(const QString &ruta,
                                                   const QPageSize &papel = QPageSize())
{
    return [ruta, papel](QDialog &d) {
        auto *dialogo = qobject_cast<QPrintDialog *>(&d);
        if (!dialogo)
            return int(QDialog::Rejected);
        dialogo->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialogo->printer()->setOutputFileName(ruta);
        if (papel.isValid())
            dialogo->printer()->setPageSize(papel);
        return int(QDialog::Accepted);
    };
}
