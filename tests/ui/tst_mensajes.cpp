/*
 * Checks the message boxes of ui::Mensajes as the user meets them: caption, icon, button texts,
 * plain text and the answer returned. Blocking boxes are handled by a timer set before the call,
 * which fires inside the box's own event loop, notes what it shows and presses a button. Notices
 * return at once, so they are looked up among the visible top-level windows and closed by the
 * test. A box left open would block the run or be counted by a later check.
 */
#include "ui/Mensajes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

// The desktop's message boxes, as the program shows every message: the
// program's caption, Spanish buttons, the icon asked for, the answer chosen.
class TstMensajes : public QObject
{
    Q_OBJECT

    static QList<QMessageBox *> cajasVisibles()
    {
        // Hidden boxes are left out because a closed one may still exist until Qt deletes it.
        QList<QMessageBox *> r;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<QMessageBox *>(w); m && m->isVisible())
                r << m;
        return r;
    }

    // Presses the button captioned `texto` of the next modal box, noting its
    // caption, icon and buttons.
    void pulsarCuandoAparezca(const QString &texto)
    {
        // Has to be called before the function that opens the box, since that function does not
        // return until the box is closed. If no modal box is active yet, it sets itself up again
        // for the next turn of the event loop.
        QTimer::singleShot(0, this, [this, texto] {
            auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!caja) {
                pulsarCuandoAparezca(texto);
                return;
            }
            // Caption, icon and buttons are copied before the click, because the box may no longer
            // exist once the call under test returns.
            m_titulo = caja->windowTitle();
            m_icono = caja->icon();
            m_botones.clear();
            for (QAbstractButton *b : caja->buttons())
                m_botones << b->text();
            // The text must match exactly. If no button has it, nothing is pressed and the box
            // stays open, which holds up the test.
            for (QAbstractButton *b : caja->buttons())
                if (b->text() == texto)
                    b->click();
        });
    }

    // These three describe the last box handled and are overwritten by the next, so they must be
    // checked before another box is opened.
    QString m_titulo;
    QMessageBox::Icon m_icono = QMessageBox::NoIcon;
    QStringList m_botones;

private Q_SLOTS:
    void respuestas_data()
    {
        QTest::addColumn<QString>("pulsado");
        // The answer travels as an int, which spares registering the enum as a type for test data.
        QTest::addColumn<int>("respuesta");
        QTest::newRow("si") << "Sí" << int(ui::Respuesta::Si);
        QTest::newRow("no") << "No" << int(ui::Respuesta::No);
        QTest::newRow("cancelar") << "Cancelar" << int(ui::Respuesta::Cancelar);
    }
    void respuestas()
    {
        QFETCH(QString, pulsado);
        QFETCH(int, respuesta);
        pulsarCuandoAparezca(pulsado);
        const ui::Respuesta r = ui::Mensajes::preguntarConCancelar(nullptr, "¿desea guardarlos?",
                                                                   ui::IconoMensaje::Exclamacion);
        QCOMPARE(int(r), respuesta);
        QCOMPARE(m_titulo, QString("Clinara"));
        // Exclamacion is shown with Qt's Warning icon. The count of three together with the loop
        // below rules out any further button.
        QCOMPARE(m_icono, QMessageBox::Warning);
        QCOMPARE(m_botones.size(), 3);
        for (const char *b : {"Sí", "No", "Cancelar"})
            QVERIFY(m_botones.contains(QString::fromUtf8(b)));
    }

    void informarSoloAceptar()
    {
        pulsarCuandoAparezca("Aceptar");
        ui::Mensajes::informar(nullptr, "Listo", ui::IconoMensaje::Critico);
        QCOMPARE(m_botones, QStringList{"Aceptar"});
        QCOMPARE(m_icono, QMessageBox::Critical);
        // The same helper now answers the question box. "No" must come back as false, and with no
        // icon given the box uses the question mark.
        pulsarCuandoAparezca("No");
        QVERIFY(!ui::Mensajes::preguntar(nullptr, "¿Seguro?"));
        QCOMPARE(m_icono, QMessageBox::Question);
    }

    // A message with a detail: the box holds it whole behind its details
    // button, where it shows as selectable text the user can copy.
    void informarConDetalle()
    {
        // The detail ends in two line breaks and is compared whole, so trimming it anywhere would
        // fail the test.
        const QString detalle = "«antiguo1»:\nDolor que irradia\nal brazo izquierdo\n\n";
        QString enCaja;
        QString mostrado;
        bool seleccionable = false;
        // Unlike pulsarCuandoAparezca, this tries only once. A QVERIFY that fails in here leaves
        // just the lambda, not the test function.
        QTimer::singleShot(0, this, [&] {
            auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(caja);
            enCaja = caja->detailedText();
            // Qt gives the details button the ActionRole. It has to be pressed first, because the
            // text box is read below only if it is visible, and "Aceptar" comes last since it
            // closes the box.
            for (QAbstractButton *b : caja->buttons())
                if (caja->buttonRole(b) == QMessageBox::ActionRole)
                    b->click();
            if (auto *texto = caja->findChild<QTextEdit *>(); texto && texto->isVisible()) {
                mostrado = texto->toPlainText();
                seleccionable = texto->textInteractionFlags() & Qt::TextSelectableByMouse;
            }
            for (QAbstractButton *b : caja->buttons())
                if (b->text() == "Aceptar")
                    b->click();
        });
        ui::Mensajes::informarConDetalle(nullptr, "Un valor no se puso.", detalle,
                                         ui::IconoMensaje::Exclamacion);
        QCOMPARE(enCaja, detalle);
        QCOMPARE(mostrado, detalle);
        QVERIFY(seleccionable);
        // Without a detail the box has no such button.
        pulsarCuandoAparezca("Aceptar");
        ui::Mensajes::informar(nullptr, "Listo", ui::IconoMensaje::Exclamacion);
        QCOMPARE(m_botones, QStringList{"Aceptar"});
    }

    // A name or value from outside is shown as it is written, whatever
    // markup it looks like, in a message and in a notice.
    void textoSinMarcado()
    {
        const QString texto = "'<b>Ana</b> <img src=\"x.png\">' no está.\nOtra línea.";
        QString mostrado;
        // Starts as AutoText so that a missing box or label fails the check for PlainText instead
        // of passing unnoticed.
        Qt::TextFormat formato = Qt::AutoText;
        QTimer::singleShot(0, this, [&] {
            if (auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                // This is the object name that QMessageBox gives its own text label. The format is
                // read from the label because that is what finally draws the text.
                auto *etiqueta = caja->findChild<QLabel *>("qt_msgbox_label");
                mostrado = etiqueta ? etiqueta->text() : QString();
                formato = etiqueta ? etiqueta->textFormat() : Qt::AutoText;
                caja->buttons().first()->click();
            }
        });
        ui::Mensajes::informar(nullptr, texto, ui::IconoMensaje::Critico);
        QCOMPARE(mostrado, texto);
        QCOMPARE(formato, Qt::PlainText);

        // No timer is needed here: the call returns with the box still open, and the test inspects
        // it directly.
        ui::Mensajes::avisar(nullptr, texto);
        QCOMPARE(cajasVisibles().size(), 1);
        QMessageBox *caja = cajasVisibles().first();
        QCOMPARE(caja->findChild<QLabel *>("qt_msgbox_label")->textFormat(), Qt::PlainText);
        caja->close();
        // Waits until no box is visible, since the next test expects to count exactly one.
        QTRY_VERIFY(cajasVisibles().isEmpty());
    }

    // A notice returns at once and the same text is not shown twice.
    void avisoNoBloqueaNiSeRepite()
    {
        ui::Mensajes::avisar(nullptr, "Ocupado");
        // Called while the first box is still open. The count of one shows that the repeated text
        // added no second box.
        ui::Mensajes::avisar(nullptr, "Ocupado");
        QCOMPARE(cajasVisibles().size(), 1);
        QMessageBox *caja = cajasVisibles().first();
        QCOMPARE(caja->text(), QString("Ocupado"));
        // Called without an icon, a notice shows none, and "Aceptar" is its only button.
        QCOMPARE(caja->icon(), QMessageBox::NoIcon);
        QCOMPARE(caja->buttons().size(), 1);
        QCOMPARE(caja->buttons().first()->text(), QString("Aceptar"));
        caja->close();
        QTRY_VERIFY(cajasVisibles().isEmpty());
    }
};

// Message boxes are widgets, so a QApplication is required here as well.
QTEST_MAIN(TstMensajes)
#include "tst_mensajes.moc"
