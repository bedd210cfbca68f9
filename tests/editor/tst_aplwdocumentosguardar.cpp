/*
 * Checks the save confirmation's look, its answer for each way of closing it, the keys it ignores
 * and its dimming under the help window. The tests that open it go through abrir(), which sets a
 * hook on the test platform and asks the launcher for the window; the hook shows the window, plays
 * the user's part and hands back the dialog's result. The outcome is then read from two places:
 * the flag abrir() returns and the accepted answer kept in the session. That session and the
 * platform's list of opened dialogs are shared by the tests, so both are reset before each one.
 */
#include "app/Programa.h"
#include "core/Lanzador.h"
#include "data/Sesion.h"
#include "editor/APLwDocumentosGuardar.h"
#include "fixtures/Controles.h"
#include "fixtures/PlataformaPrueba.h"
#include "ui/BarraTitulo.h"
#include "ui/BotonPlano.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>

using editor::APLwDocumentosGuardar;

// The save confirmation (window code 12), opened by the launcher as the store
// opens it; what the user does happens while the test's platform holds it.
class TstAPLwDocumentosGuardar : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlataformaPrueba> m_plataforma;
    // What the help window (code 1) sees when it opens over the confirmation.
    std::function<void()> m_alAyuda;

    // Opens code 12 and lets `usuario` act on the window; true when the
    // window closed.
    bool abrir(const std::function<void(APLwDocumentosGuardar &)> &usuario)
    {
        bool cerrada = false;
        m_plataforma->alEjecutar = [&](QDialog &d) {
            auto *w = qobject_cast<APLwDocumentosGuardar *>(&d);
            // The hook is entered again, nested inside usuario, when the confirmation opens
            // another dialog. The cast is null for that one, which is answered at once as
            // rejected.
            if (!w) {
                if (m_alAyuda && d.objectName() == "ZUVwAyudas")
                    m_alAyuda();
                return int(QDialog::Rejected);
            }
            // The result alone can't tell a cancelled window from one still open, since a
            // QDialog's result starts at 0, the value of Rejected. The signal settles it.
            connect(w, &QDialog::finished, this, [&cerrada] { cerrada = true; });
            w->show();
            usuario(*w);
            return w->result();
        };
        // cerrada is read right after this call, so the hook must have run by the time it returns.
        core::proVentanaModalMostrar(core::VentanaDocumentosGuardar, 0, 0, 9000, 9000);
        return cerrada;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_plataforma = std::make_unique<PlataformaPrueba>();
        QVERIFY(app::instalarPrograma().isEmpty());
    }

    void init()
    {
        data::reiniciarSesion();
        m_plataforma->dialogos.clear();
        // The callback of ayudaOscurece refers to locals of that test, so it must not outlive it.
        m_alAyuda = nullptr;
    }

    void elementos()
    {
        APLwDocumentosGuardar w;
        QCOMPARE(w.windowTitle(), QString("Guardar"));
        QCOMPARE(w.size(), QSize(ui::Twips::aPixeles(4995), ui::Twips::aPixeles(4830)));
        QCOMPARE(w.barraTitulo()->estilo(), ui::BarraTitulo::Estilo::Programa);
        QCOMPARE(w.barraTitulo()->titulo()->text(), QString("Guardar"));
        QCOMPARE(w.botonCerrar()->toolTip(), QString("Ctrl + Q"));
        QCOMPARE(w.findChild<QLabel *>("ItemLabel1")->text(), QString("¿Listo para guardar?"));
        QCOMPARE(w.findChild<QLabel *>("ItemLabel2")->text(), QString("¡Que bien!"));
        QCOMPARE(w.findChild<QLabel *>("ItemLabel3")->text(),
                 QString("Recuerda que no podrás modificar esta información después. Si necesitas "
                         "volver atrás haz clic en CANCELAR. Si todo está listo y bien, haz clic "
                         "en GUARDAR."));
        QCOMPARE(control<ui::BotonPlano>(w, "BotonGuardar")->text(),
                 QString("Sí, guardar documento"));
        // In twips the two buttons leave equal margins: 390 on the left, 4995 - (3330 + 1275) =
        // 390 on the right and 4830 - (3885 + 555) = 390 below.
        QCOMPARE(control<ui::BotonPlano>(w, "BotonGuardar")->geometry(),
                 ui::Twips::aPixeles(QRectF(390, 3885, 2835, 555)));
        QCOMPARE(control<ui::BotonPlano>(w, "BotonGuardar")->colorFondo(), QColor(125, 180, 97));
        QCOMPARE(control<ui::BotonPlano>(w, "BotonFirmaQuitar")->text(), QString("Cancelar"));
        QCOMPARE(control<ui::BotonPlano>(w, "BotonFirmaQuitar")->geometry(),
                 ui::Twips::aPixeles(QRectF(3330, 3885, 1275, 555)));
        QCOMPARE(control<ui::BotonPlano>(w, "BotonFirmaQuitar")->colorFondoEncima(),
                 QColor(217, 0, 0));
        QCOMPARE(w.palette().color(QPalette::Window), QColor(Qt::white));
    }

    void respuesta_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<bool>("aceptado");
        QTest::newRow("guardar") << "BotonGuardar" << true;
        QTest::newRow("cancelar") << "BotonFirmaQuitar" << false;
        QTest::newRow("cerrar") << "FormCerrar" << false;
        QTest::newRow("Esc") << "Esc" << false;
        QTest::newRow("Ctrl+Q") << "Ctrl+Q" << false;
    }
    void respuesta()
    {
        QFETCH(QString, accion);
        QFETCH(bool, aceptado);
        const bool cerrada = abrir([&](APLwDocumentosGuardar &w) {
            // An action that is no key and not FormCerrar is taken as the object name of the
            // button to click.
            if (accion == "Esc")
                QTest::keyClick(&w, Qt::Key_Escape);
            else if (accion == "Ctrl+Q")
                QTest::keyClick(control<ui::BotonPlano>(w, "BotonGuardar"), Qt::Key_Q,
                                Qt::ControlModifier);
            else if (accion == "FormCerrar")
                w.botonCerrar()->click();
            else
                QTest::mouseClick(w.findChild<QAbstractButton *>(accion), Qt::LeftButton);
        });
        // Checked before the answer, because a window left open also leaves the answer false.
        QVERIFY(cerrada);
        QCOMPARE(m_plataforma->dialogos, QStringList{"APLwDocumentosGuardar"});
        QCOMPARE(data::sesion().tomarDialogoAceptado(), aceptado);
    }

    void teclasSinEfecto_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::newRow("Ctrl+Shift+Q")
            << int(Qt::Key_Q) << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Q") << int(Qt::Key_Q) << int(Qt::NoModifier);
        QTest::newRow("apóstrofo") << int(Qt::Key_Apostrophe) << int(Qt::NoModifier);
    }
    void teclasSinEfecto()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        const bool cerrada = abrir([&](APLwDocumentosGuardar &w) {
            QTest::keyClick(&w, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        });
        // These keys resemble the closing shortcut or do nothing, so the window must still be open
        // when the user's part ends.
        QVERIFY(!cerrada);
        QVERIFY(!data::sesion().dialogoAceptado());
    }

    // A fresh window each time: the answer of one opening is not the next one's.
    void cadaAperturaEsNueva()
    {
        QPointer<APLwDocumentosGuardar> primera;
        abrir([&](APLwDocumentosGuardar &w) {
            primera = &w;
            control<ui::BotonPlano>(w, "BotonGuardar")->click();
        });
        // A QPointer turns null when its object is destroyed, so this proves the first window is
        // gone, not just hidden.
        QVERIFY(primera.isNull());
        QVERIFY(data::sesion().tomarDialogoAceptado());
        QVERIFY(!abrir([](APLwDocumentosGuardar &) {}));
        QVERIFY(!data::sesion().dialogoAceptado());
    }

    void ayudaOscurece()
    {
        // Starts outside the range of opacities: if the help window never opens, the last check
        // fails.
        double durante = -1;
        bool cerrada = abrir([&](APLwDocumentosGuardar &w) {
            // Runs while keyClick is still delivering F1, so the opacity is read with the help
            // window open; the lines after keyClick see it restored.
            m_alAyuda = [&] { durante = w.windowOpacity(); };
            QTest::keyClick(&w, Qt::Key_F1);
            QCOMPARE(w.windowOpacity(), 1.0);
            QVERIFY(w.isVisible());
        });
        QVERIFY(!cerrada);
        QCOMPARE(m_plataforma->dialogos, (QStringList{"APLwDocumentosGuardar", "ZUVwAyudas"}));
        // 100 / 255 is about 0.392, and the tolerance spans some two steps of 1 / 255.
        QVERIFY(qAbs(durante - 100.0 / 255.0) < 0.01);
    }
};

QTEST_MAIN(TstAPLwDocumentosGuardar)
#include "tst_aplwdocumentosguardar.moc"
