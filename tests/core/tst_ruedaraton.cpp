/*
 * Sends made-up wheel events to a widget and checks how far ZUVmMouseScroll moves its scroll bar.
 * The widget that receives the wheel may be the bar itself or another area registered with
 * InitMouseWheel.
 */
#include "core/RuedaRaton.h"

#include <QScrollBar>
#include <QTest>

using namespace core;

namespace
{
void girar(QWidget *w, int delta)
{
    const QPointF punto(5, 5);
    // Qt counts 120 units of angle delta per wheel notch; a positive value turns away from the
    // user and lowers the bar's value.
    QWheelEvent e(punto, w->mapToGlobal(punto), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}
} // namespace

class TstRuedaRaton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pasos_data()
    {
        QTest::addColumn<QList<int>>("giros");
        QTest::addColumn<int>("valor"); // starting at 50, single step 7
        QTest::newRow("una muesca arriba") << QList<int>{120} << 43;
        QTest::newRow("una muesca abajo") << QList<int>{-120} << 57;
        QTest::newRow("dos muescas juntas") << QList<int>{-240} << 64;
        QTest::newRow("medias muescas") << QList<int>{-60, -60} << 57;
        QTest::newRow("media muesca") << QList<int>{-60} << 50;
        // Turning back drops the stored half notch: -60 then 120 gives one full step up, 50 - 7 =
        // 43. Adding them would leave 60 and no step.
        QTest::newRow("cambio de sentido") << QList<int>{-60, 120} << 43;
        QTest::newRow("sin giro") << QList<int>{0} << 50;
    }
    void pasos()
    {
        QFETCH(QList<int>, giros);
        QFETCH(int, valor);
        QScrollBar barra(Qt::Vertical);
        barra.setRange(0, 100);
        barra.setSingleStep(7);
        barra.setPageStep(30);
        barra.setValue(50);
        ZUVmMouseScroll rueda(&barra);
        rueda.InitMouseWheel(&barra);
        for (int g : giros)
            girar(&barra, g);
        QCOMPARE(barra.value(), valor);
    }

    void areaDeTrabajo()
    {
        // The wheel over the work area steps the bar that scrolls it.
        QWidget area;
        QScrollBar barra(Qt::Vertical);
        barra.setRange(0, 100);
        barra.setSingleStep(10);
        ZUVmMouseScroll rueda(&barra);
        rueda.InitMouseWheel(&area);
        rueda.InitMouseWheel(&area); // twice: still one step per notch
        girar(&area, -120);
        QCOMPARE(barra.value(), 10);
        // A disabled bar ignores the wheel, so the value stays at 10.
        barra.setEnabled(false);
        girar(&area, -120);
        QCOMPARE(barra.value(), 10);
    }
};

QTEST_MAIN(TstRuedaRaton)
#include "tst_ruedaraton.moc"
