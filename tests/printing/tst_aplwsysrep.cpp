/*
 * Checks the life of the report preview window: opening it with proReporteMostrar(), replacing it,
 * and closing it by call, button or key. The window and the loaded reports are global state shared
 * by the tests, so cleanup() closes what is open and confirms that none is left. Most tests fetch
 * the window through APLwSysRep::abierta() and count the live ones with ventanasAbiertas().
 */
#include "printing/engine/APLwSysRep.h"
#include "printing/engine/Instancias.h"
#include "printing/engine/VistaInforme.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace informes;

namespace
{
// Counts top-level windows by object name. Deletions queued with deleteLater() are carried out
// first, or a window already closed would still be counted.
int ventanasAbiertas()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "APLwSysRep")
            ++n;
    return n;
}
} // namespace

class TstAPLwSysRep : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void unaSolaVentana();
    void cerrarDescargaElInforme();
    void vistaOcupaElCuerpo();
    void modalSinMinimizar();
    void codigoDesconocido();
    void escapeCierra();
    void cerrarSinVentana();
};

// QtTest runs this after each test, so a test may end with its window open.
void TstAPLwSysRep::cleanup()
{
    proReporteCerrar();
    QCOMPARE(ventanasAbiertas(), 0);
}

void TstAPLwSysRep::unaSolaVentana()
{
    instancia(31)->control(1, "Documento")->caption = "PRIMERO";
    proReporteMostrar(31, false);
    APLwSysRep *primera = APLwSysRep::abierta();
    QVERIFY(primera);
    // Becomes null when the window is deleted, whereas the plain pointer would dangle.
    QPointer<APLwSysRep> vigilada(primera);
    QVERIFY(primera->isVisible());
    QCOMPARE(primera->ZUVLCvFormReport, 31);
    QVERIFY(!primera->ZUVLCvFormModal);
    QVERIFY(primera->findChild<QPushButton *>("FormBarraTitulo_BTNmin")->isVisible());

    // The second preview replaces the first; its report starts from the design.
    instancia(30)->control(2, "EncabezadoLinea1")->caption = "SEGUNDO";
    proReporteMostrar(30, false);
    // Must come before the null check below: the count also carries out the pending deletion of
    // the first window.
    QCOMPARE(ventanasAbiertas(), 1);
    QVERIFY(vigilada.isNull());
    QVERIFY(!instanciaCargada(31));
    QCOMPARE(APLwSysRep::abierta()->ZUVLCvFormReport, 30);
    // The change made to report 30 before showing it is kept, while report 31 has been unloaded
    // along with its window.
    QCOMPARE(instancia(30)->control(2, "EncabezadoLinea1")->caption, QString("SEGUNDO"));
}

void TstAPLwSysRep::cerrarDescargaElInforme()
{
    instancia(34);
    proReporteMostrar(34, false);
    QVERIFY(instanciaCargada(34));
    proReporteCerrar();
    QCOMPARE(ventanasAbiertas(), 0);
    QVERIFY(!APLwSysRep::abierta());
    QVERIFY(!instanciaCargada(34));
}

void TstAPLwSysRep::vistaOcupaElCuerpo()
{
    proReporteMostrar(32, false);
    APLwSysRep *w = APLwSysRep::abierta();
    QCOMPARE(w->size(), QSize(906, 631)); // 13590 x 9465 twips
    VistaInforme *v = w->vista();
    QVERIFY(v);
    // Inside 906 x 631 this leaves 40 pixels on top and one on each other side: 1 + 904 = 905 and
    // 40 + 590 = 630.
    QCOMPARE(v->geometry(), QRect(1, 40, 904, 590));
    QVERIFY(v->findChild<QPushButton *>("Imprimir"));
    QCOMPARE(v->paginas(), 1);
    QCOMPARE(w->findChild<QLabel *>("FormBarraTituloTXT")->text(), QString("Imprimir"));
}

void TstAPLwSysRep::modalSinMinimizar()
{
    // Both start at the failing value, so the test fails if the timer finds no window.
    bool minimizarVisible = true;
    bool vista = false;
    // Set before the modal call, which blocks; the lambda runs inside its event loop and its click
    // on the close button is what lets the call return.
    QTimer::singleShot(100, [&] {
        APLwSysRep *w = APLwSysRep::abierta();
        if (!w)
            return;
        minimizarVisible = w->findChild<QPushButton *>("FormBarraTitulo_BTNmin")->isVisible();
        vista = w->vista() != nullptr;
        w->findChild<QPushButton *>("FormBarraTitulo_BTNcerrar")->click();
    });
    proReporteMostrar(33, true); // returns when the window closes
    QVERIFY(!minimizarVisible);
    QVERIFY(vista);
    QCOMPARE(ventanasAbiertas(), 0);
    QVERIFY(!instanciaCargada(33));
}

void TstAPLwSysRep::codigoDesconocido()
{
    // No view is made for code 12: the window still opens and keeps its loading text.
    proReporteMostrar(12, false);
    APLwSysRep *w = APLwSysRep::abierta();
    QVERIFY(w);
    QVERIFY(!w->vista());
    QLabel *estado = w->findChild<QLabel *>("FormEstado");
    QCOMPARE(estado->text(), QString("CARGANDO..."));
    // One pixel of slack for integer rounding of the centre.
    QVERIFY(qAbs(estado->geometry().center().x() - w->width() / 2) <= 1);
}

void TstAPLwSysRep::escapeCierra()
{
    proReporteMostrar(31, false);
    APLwSysRep *w = APLwSysRep::abierta();
    QTest::keyClick(w, Qt::Key_Escape);
    QCOMPARE(ventanasAbiertas(), 0);
    proReporteMostrar(31, false);
    w = APLwSysRep::abierta();
    // With the close button disabled, Ctrl+Q must leave the window open; cleanup() closes it
    // afterwards.
    w->findChild<QPushButton *>("FormBarraTitulo_BTNcerrar")->setEnabled(false);
    QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(ventanasAbiertas(), 1);
}

void TstAPLwSysRep::cerrarSinVentana()
{
    // Closing with nothing open must be harmless, also when repeated.
    proReporteCerrar();
    proReporteCerrar();
    QCOMPARE(ventanasAbiertas(), 0);
}

QTEST_MAIN(TstAPLwSysRep)
#include "tst_aplwsysrep.moc"
