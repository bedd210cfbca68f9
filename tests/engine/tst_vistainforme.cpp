#include "engine/Impresoras.h"
#include "engine/Salida.h"
#include "engine/VistaInforme.h"
#include "fixtures/Controles.h"
#include "fixtures/PlataformaPrueba.h"
#include "printing/ImpresorasPrueba.h"
#include "printing/LectorPdf.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace engine;

namespace
{

// Pixels around and between the pages the preview stacks one under the other.
constexpr int kSeparacion = 16;

Control texto(const QString &nombre, int left, int width, const QString &caption,
              const QString &campo = QString())
{
    Control c;
    c.nombre = nombre;
    c.tipo = campo.isEmpty() ? TipoControl::Etiqueta : TipoControl::CuadroTexto;
    c.left = left;
    c.top = 0;
    c.width = width;
    c.height = 300;
    c.caption = caption;
    c.campo = campo;
    return c;
}

// A layout drawn for letter paper, as the house's documents are: a header
// and a footer with a right column, and `filas` detail rows each with a
// value at the left and a note at the right, every word its own.
std::unique_ptr<Informe> informeCarta(int filas, bool horizontal)
{
    auto inf = std::make_unique<Informe>("Carta");
    inf->fijarAncho(11340);
    inf->fijarHorizontal(horizontal);
    Banda &encabezado = inf->agregarBanda("Encabezado", TipoBanda::EncabezadoPagina, 500);
    encabezado.agregar(texto("Casa", 0, 3000, "Consultorio"));
    encabezado.agregar(texto("Columna", 8300, 2700, "Derecha"));
    Banda &detalle = inf->agregarBanda("Detalle", TipoBanda::Detalle, 400);
    detalle.agregar(texto("Valor", 0, 3000, QString(), "Valor"));
    detalle.agregar(texto("Nota", 7800, 3200, QString(), "Nota"));
    Banda &pie = inf->agregarBanda("Pie", TipoBanda::PiePagina, 500);
    pie.agregar(texto("Pagina", 7500, 3500, "Pagina %p de %P"));
    QVector<QSqlRecord> registros;
    for (int i = 1; i <= filas; ++i) {
        QSqlRecord r;
        r.append(QSqlField("Valor", QMetaType(QMetaType::QString)));
        r.append(QSqlField("Nota", QMetaType(QMetaType::QString)));
        r.setValue("Valor", QString("V%1").arg(i, 3, 10, QChar('0')));
        r.setValue("Nota", QString("N%1").arg(i, 3, 10, QChar('0')));
        registros.append(r);
    }
    inf->fijarFilas(registros);
    return inf;
}

// The pages the preview shows on screen, each drawn as the screen draws it
// onto one page of a PDF file as large as the hojaPapel, so that they are read
// by position as the printed ones are.
bool pdfDeLaVista(const VistaInforme &vista, const QString &ruta, QSizeF *hojaPuntos)
{
    auto *hojas = vista.findChild<HojasInforme *>("HojasInforme");
    const int n = vista.paginas();
    if (!hojas || n == 0)
        return false;
    const int ancho = hojas->width() - 2 * kSeparacion;
    const int alto = (hojas->height() - kSeparacion * (n + 1)) / n;
    const double dpi = hojas->logicalDpiX();
    *hojaPuntos = QSizeF(ancho, alto) * 72.0 / dpi;
    QPdfWriter pdf(ruta);
    pdf.setResolution(qRound(dpi));
    pdf.setPageLayout(
        QPageLayout(QPageSize(*hojaPuntos, QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            pdf.newPage();
        const QRect pagina(kSeparacion, kSeparacion + i * (alto + kSeparacion), ancho, alto);
        hojas->render(&p, QPoint(0, 0), QRegion(pagina), QWidget::DrawChildren);
    }
    return p.end();
}

// The words of each page (from 1), as "word" sorted, for comparing what
// two outputs put on each page.
QMap<int, QStringList> palabrasPorPagina(const QVector<PalabraPdf> &palabras)
{
    QMap<int, QStringList> r;
    for (const PalabraPdf &w : palabras)
        r[w.pagina] << w.texto;
    for (QStringList &l : r)
        l.sort();
    return r;
}

} // namespace

// The preview on screen shows the pages the printer and "Exportar PDF..."
// put on paper: as many, each with the same words at the same places of the
// hojaPapel, on paper the layout fits and on paper it is too wide for.
class TstVistaInforme : public QObject
{
    Q_OBJECT

    PlataformaPrueba m_plataforma;
    QTemporaryDir m_dir;

private Q_SLOTS:
    // The preview lays its pages on the paper of the program's current
    // printer, which "Imprimir en la impresora actual" prints on, whatever the
    // system's default printer holds.
    void papelDeLaImpresoraActual_data()
    {
        QTest::addColumn<QPageSize>("papel");
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("media carta") << QPageSize(QPageSize::Statement) << false;
        QTest::newRow("carta horizontal") << QPageSize(QPageSize::Letter) << true;
        QTest::newRow("A4, como la predeterminada") << QPageSize(QPageSize::A4) << false;
    }
    void papelDeLaImpresoraActual()
    {
        QFETCH(QPageSize, papel);
        QFETCH(bool, horizontal);
        ImpresorasPrueba impresoras(m_dir.path(), {"A", "B"}, "A");
        impresoras.papeles = {{"A", QPageSize(QPageSize::A4)}, {"B", papel}};
        QVERIFY(establecerImpresoraActual("B"));
        QCOMPARE(papelActual(), papel);
        const std::unique_ptr<Informe> informe = informeCarta(70, horizontal);
        VistaInforme vista(informe.get());
        vista.resize(900, 700);
        vista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vista));
        QSizeF hojaPapel = papel.size(QPageSize::Point);
        if (horizontal)
            hojaPapel.transpose();
        const auto igual = [&hojaPapel](const QSizeF &hoja) {
            return qAbs(hoja.width() - hojaPapel.width()) < 1.5 &&
                   qAbs(hoja.height() - hojaPapel.height()) < 1.5;
        };
        QSizeF enPantalla;
        QVERIFY(pdfDeLaVista(vista, m_dir.filePath("vista.pdf"), &enPantalla));
        QVERIFY2(
            igual(enPantalla),
            qPrintable(
                QString("%1×%2 pt en pantalla").arg(enPantalla.width()).arg(enPantalla.height())));

        QFile::remove(impresoras.pdf("B"));
        QCOMPARE(engine::imprimir(*informe, false), ResultadoImpresion::Impreso);
        QCOMPARE(impresoras.trabajos, QStringList{"B"});
        const QVector<QSizeF> hojas = hojasPdf(impresoras.pdf("B"));
        QCOMPARE(hojas.size(), vista.paginas());
        for (const QSizeF &h : hojas)
            QVERIFY2(igual(h),
                     qPrintable(QString("%1×%2 pt en papel").arg(h.width()).arg(h.height())));
    }

    void mismasPaginasQueEnPapel_data()
    {
        QTest::addColumn<QPageSize>("papel");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<QString>("salida");
        const struct {
            const char *nombre;
            QPageSize::PageSizeId papel;
            bool horizontal;
        } hojas[] = {
            {"carta", QPageSize::Letter, false},
            {"media carta", QPageSize::Statement, false},
            {"A5", QPageSize::A5, false},
            {"A4 horizontal", QPageSize::A4, true},
        };
        for (const auto &h : hojas)
            for (const char *salida : {"ExportarPDF", "Imprimir"})
                QTest::addRow("%s, %s", h.nombre, salida)
                    << QPageSize(h.papel) << h.horizontal << QString(salida);
    }
    void mismasPaginasQueEnPapel()
    {
        QFETCH(QPageSize, papel);
        QFETCH(bool, horizontal);
        QFETCH(QString, salida);
        const ImpresorasPrueba impresoras(m_dir.path(), {"A"}, "A");
        const std::unique_ptr<Informe> informe = informeCarta(70, horizontal);
        VistaInforme vista(informe.get(), nullptr, papel);
        vista.resize(900, 700);
        vista.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vista));

        const QString impreso = m_dir.filePath(salida + ".pdf");
        QFile::remove(impreso);
        m_plataforma.archivos.clear();
        m_plataforma.archivos.enqueue(impreso);
        m_plataforma.alEjecutar = imprimirEnPdf(impreso, papel);
        clicComoPersona(control(vista, salida));
        m_plataforma.alEjecutar = nullptr;
        QVERIFY(m_plataforma.mensajes.isEmpty());
        const QVector<PalabraPdf> enPapel = palabrasPdf(impreso);
        QVERIFY(!enPapel.isEmpty());

        const QString enPantalla = m_dir.filePath("vista.pdf");
        QSizeF hoja;
        QVERIFY(pdfDeLaVista(vista, enPantalla, &hoja));
        // The preview's page is the hojaPapel, turned as the layout asks.
        QSizeF hojaPapel = papel.size(QPageSize::Point);
        if (horizontal)
            hojaPapel.transpose();
        QVERIFY2(qAbs(hoja.width() - hojaPapel.width()) < 1.5 &&
                     qAbs(hoja.height() - hojaPapel.height()) < 1.5,
                 qPrintable(QString("%1×%2 pt en pantalla, %3×%4 pt el papel")
                                .arg(hoja.width())
                                .arg(hoja.height())
                                .arg(hojaPapel.width())
                                .arg(hojaPapel.height())));

        const QVector<PalabraPdf> vistas = palabrasPdf(enPantalla);
        const QMap<int, QStringList> papelPaginas = palabrasPorPagina(enPapel);
        const QMap<int, QStringList> vistaPaginas = palabrasPorPagina(vistas);
        QCOMPARE(vista.paginas(), papelPaginas.size());
        QCOMPARE(vistaPaginas.keys(), papelPaginas.keys());
        for (auto it = papelPaginas.begin(); it != papelPaginas.end(); ++it)
            QCOMPARE(vistaPaginas.value(it.key()), it.value());

        // Every word where paper has it, and whole on the hojaPapel.
        for (const PalabraPdf &w : vistas)
            QVERIFY2(w.caja.left() >= 0 && w.caja.right() <= hojaPapel.width() + 0.5,
                     qPrintable(QString("«%1» en %2-%3 pt de %4 en la página %5")
                                    .arg(w.texto)
                                    .arg(w.caja.left())
                                    .arg(w.caja.right())
                                    .arg(hojaPapel.width())
                                    .arg(w.pagina)));
        // Each word that stands once on its page: the rows' values and
        // notes, the header's and the footer's right column.
        for (const PalabraPdf &w : enPapel) {
            QVector<PalabraPdf> iguales;
            for (const PalabraPdf &v : palabrasIguales(vistas, w.texto))
                if (v.pagina == w.pagina)
                    iguales << v;
            if (palabrasPorPagina(enPapel).value(w.pagina).count(w.texto) != 1)
                continue;
            QCOMPARE(iguales.size(), 1);
            const PalabraPdf &v = iguales.first();
            QVERIFY2(qAbs(v.caja.left() - w.caja.left()) < 2 &&
                         qAbs(v.caja.top() - w.caja.top()) < 2,
                     qPrintable(QString("«%1» en pantalla en %2,%3 pt, en papel en %4,%5 pt")
                                    .arg(w.texto)
                                    .arg(v.caja.left())
                                    .arg(v.caja.top())
                                    .arg(w.caja.left())
                                    .arg(w.caja.top())));
        }
    }
};

QTEST_MAIN(TstVistaInforme)
#include "tst_vistainforme.moc"
