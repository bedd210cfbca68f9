/*
 * Exercises the report preview window through the two free functions that open and close it,
 * proReporteMostrar and proReporteCerrar, and checks the open window, the loaded report instance
 * and the main window's grey frame. Non-modal previews are inspected after the call returns; modal
 * ones are inspected from the alEjecutar hook, which runs while the dialog is being executed. One
 * ClinicaPrueba fixture is shared by the tests, so cleanup closes the preview and resets the
 * dialog log and the hook before the next test starts.
 */
#include "engine/APLwSysRep.h"
#include "engine/Instancias.h"
#include "engine/VistaInforme.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "mainwindow/APLwAPP.h"
#include "ui/BarraTitulo.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace engine;

namespace
{
int ventanasAbiertas()
{
    // Windows released with deleteLater stay in topLevelWidgets() until their deferred delete is
    // delivered, so flush those events first or a closed preview would still be counted. Hidden
    // windows count too, since only the object name is tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "APLwSysRep")
            ++n;
    return n;
}

// Where a key goes first: the window's focus widget, or the window itself.
QWidget *destinoTeclas(QWidget *w)
{
    return w->focusWidget() ? w->focusWidget() : w;
}

// The rectangle of `ventana` in the main window's coordinates, where its
// grey frame belongs.
QRect bajo(const mainwindow::APLwAPP &principal, const QWidget &ventana)
{
    // frameGeometry() of a top-level window is in screen coordinates, so only the corner needs
    // mapping; the size is the same in both systems.
    return QRect(principal.mapFromGlobal(ventana.frameGeometry().topLeft()),
                 ventana.frameGeometry().size());
}

// A real main window on screen: the one whose grey frame the report window moves.
std::unique_ptr<mainwindow::APLwAPP> principalEnPantalla()
{
    auto principal = std::make_unique<mainwindow::APLwAPP>();
    principal->setGeometry(0, 0, 1300, 700);
    principal->show();
    return principal;
}

// Drags `ventana` by its title bar by `delta` pixels.
void arrastrar(QWidget &ventana, const QPoint &delta)
{
    auto *barra = ventana.findChild<ui::BarraTitulo *>("FormBarraTitulo");
    const QPoint desde(100, 10);
    QTest::mousePress(barra, Qt::LeftButton, {}, desde);
    // The move is built by hand to report no button as the cause but the left one as still held,
    // which is how a drag looks to the title bar. With a delta of (40, 25) the pointer goes from
    // (100, 10) to (140, 35) in the bar's coordinates.
    QMouseEvent mover(QEvent::MouseMove, QPointF(desde + delta),
                      barra->mapToGlobal(QPointF(desde + delta)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(barra, &mover);
    QTest::mouseRelease(barra, Qt::LeftButton, {}, desde + delta);
}
} // namespace

class TstAPLwSysRep : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void unaSolaVentana();
    void cerrarDescargaElInforme();
    void vistaOcupaElCuerpo();
    void modalSinMinimizar();
    void codigoDesconocido();
    void teclasDeCierre_data();
    void teclasDeCierre();
    void f1AtenuaYMuestraAyuda();
    void modalMantieneElMarco();
    void noModalMueveElMarcoTrasArrastrar();
    void cerrarSinVentana();

private:
    // Built once and kept for the whole run, so whatever a test leaves in its platform object
    // carries over until cleanup clears it.
    std::unique_ptr<ClinicaPrueba> m_clinica;
};

void TstAPLwSysRep::initTestCase()
{
    // The program's wiring and an outside world where nothing waits for a person.
    m_clinica = std::make_unique<ClinicaPrueba>();
    QVERIFY(m_clinica->valida());
}

void TstAPLwSysRep::cleanup()
{
    proReporteCerrar();
    QCOMPARE(ventanasAbiertas(), 0);
    m_clinica->plataforma()->dialogos.clear();
    // The hooks capture locals of the test function by reference, so none may remain installed
    // once that function has returned.
    m_clinica->plataforma()->alEjecutar = nullptr;
}

void TstAPLwSysRep::unaSolaVentana()
{
    instancia(31)->control(1, "Documento")->caption = "PRIMERO";
    proReporteMostrar(31, false);
    APLwSysRep *primera = APLwSysRep::abierta();
    QVERIFY(primera);
    // The QPointer turns null when the first window is destroyed. The count taken after the second
    // preview flushes deferred deletes, so it has to come before the isNull() check.
    QPointer<APLwSysRep> vigilada(primera);
    QVERIFY(primera->isVisible());
    QCOMPARE(primera->ZUVLCvFormReport(), 31);
    QVERIFY(!primera->ZUVLCvFormModal());
    QVERIFY(primera->findChild<QPushButton *>("FormBarraTitulo_BTNmin")->isVisible());

    // The second preview replaces the first; its report starts from the design.
    instancia(30)->control(2, "EncabezadoLinea1")->caption = "SEGUNDO";
    proReporteMostrar(30, false);
    QCOMPARE(ventanasAbiertas(), 1);
    QVERIFY(vigilada.isNull());
    QVERIFY(!instanciaCargada(31));
    QCOMPARE(APLwSysRep::abierta()->ZUVLCvFormReport(), 30);
    QCOMPARE(instancia(30)->control(2, "EncabezadoLinea1")->caption, QString("SEGUNDO"));
}

void TstAPLwSysRep::cerrarDescargaElInforme()
{
    // The instance is requested before any window exists, and closing the preview must still
    // unload it.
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
    // At 15 twips per pixel, 13590 / 15 = 906 and 9465 / 15 = 631. The view then leaves a
    // one-pixel border: 1 + 904 = 905 across and 40 + 590 = 630 down.
    QCOMPARE(w->size(), QSize(906, 631)); // 13590 x 9465 twips
    VistaInforme *v = w->vista();
    QVERIFY(v);
    QCOMPARE(v->geometry(), QRect(1, 40, 904, 590));
    QVERIFY(v->findChild<QPushButton *>("Imprimir"));
    QCOMPARE(v->paginas(), 1);
    QCOMPARE(w->findChild<QLabel *>("FormBarraTituloTXT")->text(), QString("Imprimir"));
}

void TstAPLwSysRep::modalSinMinimizar()
{
    // Both flags start at the failing value, so the test cannot pass if the hook never runs or
    // receives some other dialog.
    bool minimizarVisible = true;
    bool vista = false;
    m_clinica->plataforma()->alEjecutar = [&](QDialog &d) {
        auto *w = qobject_cast<APLwSysRep *>(&d);
        if (w) {
            // isHidden() reports an explicit hide of the button itself, whereas isVisible() would
            // also be false whenever the dialog is not on screen.
            minimizarVisible = !w->findChild<QPushButton *>("FormBarraTitulo_BTNmin")->isHidden();
            vista = w->vista() != nullptr;
        }
        return int(QDialog::Rejected);
    };
    proReporteMostrar(33, true); // returns when the window has been closed
    QCOMPARE(m_clinica->plataforma()->dialogos, QStringList{"APLwSysRep"});
    QVERIFY(!minimizarVisible);
    QVERIFY(vista);
    QCOMPARE(ventanasAbiertas(), 0);
    QVERIFY(!APLwSysRep::abierta());
    QVERIFY(!instanciaCargada(33));
}

void TstAPLwSysRep::codigoDesconocido()
{
    // A code without a view still opens the window, which then keeps its status label instead of a
    // report.
    proReporteMostrar(12, false);
    APLwSysRep *w = APLwSysRep::abierta();
    QVERIFY(w);
    QVERIFY(!w->vista());
    QLabel *estado = w->findChild<QLabel *>("FormEstado");
    QCOMPARE(estado->text(), QString("CARGANDO..."));
    // One pixel of slack covers integer rounding: a label spanning 0 to 905 in a 906-pixel window
    // has its centre at 452, while 906 / 2 is 453.
    QVERIFY(qAbs(estado->geometry().center().x() - w->width() / 2) <= 1);
}

void TstAPLwSysRep::teclasDeCierre_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<bool>("habilitado");
    QTest::addColumn<bool>("cierra");
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << true << true;
    QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << ctrl << true << true;
    // Extra modifiers must stop the shortcut, so Ctrl has to be matched exactly and not merely be
    // present.
    QTest::newRow("Ctrl+Mayús+Q") << int(Qt::Key_Q) << int(ctrl | Qt::ShiftModifier) << true
                                  << false;
    QTest::newRow("Ctrl+Alt+Q") << int(Qt::Key_Q) << int(ctrl | Qt::AltModifier) << true << false;
    QTest::newRow("Q") << int(Qt::Key_Q) << 0 << true << false;
    // The keys obey the close button's enabled state: with it disabled, neither shortcut may close
    // the window.
    QTest::newRow("Esc, cerrar deshabilitado") << int(Qt::Key_Escape) << 0 << false << false;
    QTest::newRow("Ctrl+Q, cerrar deshabilitado") << int(Qt::Key_Q) << ctrl << false << false;
}

void TstAPLwSysRep::teclasDeCierre()
{
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(bool, habilitado);
    QFETCH(bool, cierra);
    proReporteMostrar(31, false);
    APLwSysRep *w = APLwSysRep::abierta();
    w->findChild<QPushButton *>("FormBarraTitulo_BTNcerrar")->setEnabled(habilitado);
    QTest::keyClick(destinoTeclas(w), Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
    // The window may be gone after the key click, so the checks from here on avoid `w` and look
    // only at the window count and the loaded instance.
    QCOMPARE(ventanasAbiertas(), cierra ? 0 : 1);
    QCOMPARE(instanciaCargada(31) == nullptr, cierra);
}

void TstAPLwSysRep::f1AtenuaYMuestraAyuda()
{
    proReporteMostrar(31, false);
    APLwSysRep *w = APLwSysRep::abierta();
    double alfaDurante = -1;
    m_clinica->plataforma()->alEjecutar = [&](QDialog &) {
        alfaDurante = w->windowOpacity();
        return int(QDialog::Rejected);
    };
    QTest::keyClick(destinoTeclas(w), Qt::Key_F1);
    QCOMPARE(m_clinica->plataforma()->dialogos, QStringList{"ZUVwAyudas"});
    // Opacity is a fraction, so it is compared on a 0 to 255 scale: 100 / 255 is about 0.392, and
    // rounding absorbs small storage errors. The initial -1 would give -255 if the hook never ran.
    QCOMPARE(qRound(alfaDurante * 255), 100);
    QCOMPARE(w->windowOpacity(), 1.0);
    QCOMPARE(APLwSysRep::abierta(), w); // help leaves the report open
}

void TstAPLwSysRep::modalMantieneElMarco()
{
    const std::unique_ptr<mainwindow::APLwAPP> ventanaPrincipal = principalEnPantalla();
    mainwindow::APLwAPP &principal = *ventanaPrincipal;
    QVERIFY(QTest::qWaitForWindowExposed(&principal));
    QWidget *marco = control(principal, "APLwSysLB");
    QVERIFY(marco->isHidden());

    QRect alActivar, trasArrastre, esperadoActivar, esperadoArrastre;
    bool visible = false;
    // The geometry has to be recorded in here, while the dialog exists; the comparisons wait until
    // the modal call returns. If activation times out, `visible` stays false and the test fails.
    m_clinica->plataforma()->alEjecutar = [&](QDialog &d) {
        d.show();
        d.activateWindow();
        if (!QTest::qWaitForWindowActive(&d))
            return int(QDialog::Rejected);
        alActivar = marco->geometry();
        esperadoActivar = bajo(principal, d);
        visible = !marco->isHidden();
        arrastrar(d, QPoint(40, 25));
        trasArrastre = marco->geometry();
        esperadoArrastre = bajo(principal, d);
        return int(QDialog::Rejected);
    };
    proReporteMostrar(31, true);
    QVERIFY(visible);
    QCOMPARE(alActivar, esperadoActivar);
    // Proves that the drag really moved the dialog; otherwise a frame that never followed it would
    // pass the next comparison.
    QVERIFY(esperadoArrastre.topLeft() != esperadoActivar.topLeft());
    QCOMPARE(trasArrastre, esperadoArrastre);
}

void TstAPLwSysRep::noModalMueveElMarcoTrasArrastrar()
{
    const std::unique_ptr<mainwindow::APLwAPP> ventanaPrincipal = principalEnPantalla();
    mainwindow::APLwAPP &principal = *ventanaPrincipal;
    QVERIFY(QTest::qWaitForWindowExposed(&principal));
    QWidget *marco = control(principal, "APLwSysLB");
    const QRect inicial = marco->geometry();

    proReporteMostrar(31, false);
    APLwSysRep *w = APLwSysRep::abierta();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Activation alone leaves the frame alone.
    QVERIFY(marco->isHidden());
    QCOMPARE(marco->geometry(), inicial);

    arrastrar(*w, QPoint(-30, 15));
    QCOMPARE(marco->geometry(), bajo(principal, *w));
    // A second drag in another direction checks that the frame follows from the already moved
    // position, for a net shift of (20, 25).
    arrastrar(*w, QPoint(50, 10));
    QCOMPARE(marco->geometry(), bajo(principal, *w));
}

// Closing with nothing open must be harmless, even repeatedly; cleanup relies on this after tests
// that have already closed their preview.
void TstAPLwSysRep::cerrarSinVentana()
{
    proReporteCerrar();
    proReporteCerrar();
    QCOMPARE(ventanasAbiertas(), 0);
}

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstAPLwSysRep)
#include "tst_aplwsysrep.moc"
