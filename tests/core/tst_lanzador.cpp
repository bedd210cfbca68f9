/*
 * Exercises the window launcher: a code leads through the table of registered windows to a
 * factory, whose dialog opens modally over a dimmed backdrop, while the session keeps the code and
 * area asked for. Tests swap factories with SustitucionVentana and hand cerrarModalAlAbrir a
 * callback before launching, because the launch returns only once the dialog has closed; what the
 * callback sees is copied to locals and compared afterwards. Other tests cover opacity, icons, and
 * the keys, title bar and frame of secondary windows. Launch areas are in twips, 15 to a pixel,
 * while widget geometry is in pixels.
 */
#include "app/Programa.h"
#include "core/CierreModal.h"
#include "core/Lanzador.h"
#include "core/Servicios.h"
#include "core/VentanaSecundaria.h"
#include "data/Sesion.h"
#include "ui/BotonPlano.h"
#include "ui/Twips.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace core;

namespace
{
// Returns the launcher's backdrop, or null when none is up. Only top-level widgets are searched,
// so the frame with the same object name inside the main window, which marcoBajoElDialogo reaches
// with findChild, is not mistaken for it.
QWidget *fondo()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "APLwSysLB")
            return w;
    return nullptr;
}

// A plain secondary window with one text box, as the dialogs are built.
class Dialogo : public VentanaSecundaria
{
public:
    explicit Dialogo(QWidget *padre = nullptr) : VentanaSecundaria(padre)
    {
        setObjectName("Dialogo");
        // At 15 twips to a pixel this is 400 by 300 pixels, the size barraYBorde expects.
        setTamanoTwips(6000, 4500);
        caja = new QLineEdit(this);
        caja->setObjectName("caja");
        // Starts at y 60, clear of the title bar, which takes the top 40 pixels.
        caja->setGeometry(20, 60, 200, 24);
    }
    // Owned by the dialog as its child; public so that tests can focus it and send it keys.
    QLineEdit *caja;
};

// A main window built through the program's wiring, on screen.
std::unique_ptr<QWidget> ventanaPrincipal()
{
    std::unique_ptr<QWidget> v(core::inicioVentanaPrincipal().crearVentanaPrincipal());
    // The unique_ptr is the owner, so the window must not also delete itself when it is closed.
    v->setAttribute(Qt::WA_DeleteOnClose, false);
    v->show();
    // Null when the window does not get on screen in time, so callers check the pointer before
    // using it.
    return QTest::qWaitForWindowExposed(v.get()) ? std::move(v) : nullptr;
}
} // namespace

// Qt Test runs a slot once for each row given by the slot of the same name ending in _data, and
// calls init before each of those runs.
class TstLanzador : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Registers the program's own windows once for the whole run; an empty list is the expected
    // result. tablaDeCodigos and the rows of marcoBajoElDialogo that open real windows depend on
    // it.
    void initTestCase() { QCOMPARE(app::instalarPrograma(), QStringList()); }
    // A fresh session for each row, so that the code and area compared later can only come from
    // that row's own launch.
    void init() { data::reiniciarSesion(); }

    void textoArea_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QString>("texto");
        QTest::newRow("comun") << QRect(120, 0, 9000, 6225) << QString("120¶0¶9000¶6225");
        QTest::newRow("monitor izquierdo")
            << QRect(-4500, 300, 9000, 6225) << QString("-4500¶300¶9000¶6225");
        // 40000 is above 32767, the largest signed 16-bit number, and must come through whole.
        QTest::newRow("mayor que 16 bits")
            << QRect(0, 0, 40000, 20000) << QString("0¶0¶40000¶20000");
    }
    // Checks the area text in both directions: the four numbers are joined with ¶, and reading
    // that text back must give the same rectangle, negative x included.
    void textoArea()
    {
        QFETCH(QRect, area);
        QFETCH(QString, texto);
        QCOMPARE(areaTexto(area.x(), area.y(), area.width(), area.height()), texto);
        QRect leida;
        QVERIFY(leerArea(texto, &leida));
        QCOMPARE(leida, area);
        // Three parts instead of four, and a part that is not a number, are both refused.
        QVERIFY(!leerArea("1¶2¶3", &leida));
        QVERIFY(!leerArea("1¶x¶3¶4", &leida));
    }

    void codigosSinVentana_data()
    {
        QTest::addColumn<int>("codigo");
        // 7, 10, 99 and 3 are not in the code table. 5 is in it, as VentanaEntidades, and loses
        // its factory inside the test.
        QTest::newRow("7") << 7;
        QTest::newRow("10") << 10;
        QTest::newRow("99") << 99;
        QTest::newRow("3") << 3;
        QTest::newRow("sin registrar") << 5;
    }
    // Whatever the reason a code has no window, the launch must come back without a backdrop or a
    // modal window, and the session still records the code and the area.
    void codigosSinVentana()
    {
        QFETCH(int, codigo);
        int llamadas = 0;
        // Counts its calls: the table must refuse this factory for a code outside it, so the count
        // has to stay at 0.
        const auto fabrica = [&](QWidget *p) -> QDialog * {
            ++llamadas;
            return new QDialog(p);
        };
        // A code of the table left without its window opens nothing either.
        std::optional<SustitucionVentana> sinVentana;
        // Code 5 goes this way and gets an empty factory in place of the installed one; the
        // optional keeps that substitution alive until the test ends. The other codes take the
        // else branch, where registering must fail.
        if (codigoVentanaValido(codigo))
            sinVentana.emplace(CodigoVentana(codigo), FabricaVentana());
        else
            QVERIFY(!registrarVentana(CodigoVentana(codigo), fabrica));
        QVERIFY(!ventanaRegistrada(codigo));
        proVentanaModalMostrar(CodigoVentana(codigo), 0, 0, 9000, 6225); // returns at once
        QCOMPARE(llamadas, 0);
        QVERIFY(!fondo());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(data::sesion().ZUVGLvVentanaModalCodigo, codigo);
        QCOMPARE(data::sesion().ZUVGLvVentanaModalArea, QString("0¶0¶9000¶6225"));
    }

    void tablaDeCodigos()
    {
        QList<int> validos;
        // Runs from -2 to 29, so negative numbers, 0, the gaps at 3, 7 and 10, and the numbers
        // from 18 up are all seen to be refused.
        for (int c = -2; c < 30; ++c)
            if (codigoVentanaValido(c))
                validos << c;
        QCOMPARE(validos, QList<int>({1, 2, 4, 5, 6, 8, 9, 11, 12, 13, 14, 15, 16, 17}));
        QVERIFY(ventanaRegistrada(VentanaError));
    }

    // Follows one launch from start to end: open menus close first, then the backdrop appears,
    // then the window is created as its child and shown modally, and both are gone when the call
    // returns.
    void ventanaSobreFondo()
    {
        // The main window's drop-down is open when the launch begins.
        const std::unique_ptr<QWidget> principal = ventanaPrincipal();
        QVERIFY(principal);
        QWidget *menu = principal->findChild<QWidget *>("FormMenu");
        principal->findChild<QPushButton *>("BarraTituloBTN_Menu")->click();
        QVERIFY(menu->isVisible());
        bool menusCerrados = false;
        // A QPointer becomes null when its dialog is deleted, which is how the end of the test can
        // tell that the launcher released the window.
        QPointer<QDialog> creada;
        const SustitucionVentana sustituta(VentanaEntidades, [&](QWidget *padre) -> QDialog * {
            // Closed before the backdrop (the new window's parent) was shown.
            menusCerrados = !menu->isVisible() && padre == fondo();
            creada = new QDialog(padre);
            creada->setObjectName("ZUVwEntidades");
            return creada;
        });
        QRect areaFondo;
        QColor colorFondo;
        int alfa = 0;
        bool modal = false;
        QString visto;
        // Runs while the dialog is open, the only time the backdrop can be measured. The defaults
        // above fail the comparisons if it never runs.
        cerrarModalAlAbrir([&](QWidget *w) {
            visto = w->objectName();
            modal = w->isModal();
            if (QWidget *f = fondo()) {
                areaFondo = f->geometry();
                colorFondo = f->palette().color(QPalette::Window);
                // Opacity is a fraction from 0 to 1; scaled to 255 and rounded, it can be compared
                // with a whole number.
                alfa = qRound(f->windowOpacity() * 255);
                modal = modal && f->isVisible() && w->parentWidget() == f;
            }
        });
        proVentanaModalMostrar(VentanaEntidades, 120, 0, 9000, 6225);
        QVERIFY(menusCerrados);
        QCOMPARE(visto, QString("ZUVwEntidades"));
        QVERIFY(modal);
        // Twips turned into pixels: 120 / 15 = 8, 9000 / 15 = 600 and 6225 / 15 = 415.
        QCOMPARE(areaFondo, QRect(8, 0, 600, 415));
        QCOMPARE(colorFondo, QColor(26, 26, 26));
        QCOMPARE(alfa, 100);
        QVERIFY(!fondo()); // the backdrop is gone
        QVERIFY(!creada);  // and the window was released
        QCOMPARE(data::sesion().ZUVGLvVentanaModalCodigo, 5);
        QCOMPARE(data::sesion().ZUVGLvVentanaModalArea, QString("120¶0¶9000¶6225"));
    }

    // A factory that throws must not leave the backdrop covering the screen: the launcher takes it
    // down while the exception travels on to the caller.
    void fallaAlAbrirQuitaElFondo()
    {
        const SustitucionVentana sustituta(
            VentanaAcerca, [](QWidget *) -> QDialog * { throw std::runtime_error("no abre"); });
        bool lanzo = false;
        try {
            proVentanaModalMostrar(VentanaAcerca, 0, 0, 3000, 3000);
        } catch (const std::runtime_error &) {
            lanzo = true; // the failure goes back to the caller
        }
        QVERIFY(lanzo);
        QVERIFY(!fondo());
    }

    void transparencia()
    {
        QWidget w;
        // An alpha of 100 out of 255 is an opacity of about 0.39.
        proVentanaTransparencia(&w, true, false, 100, Qt::white);
        QCOMPARE(qRound(w.windowOpacity() * 255), 100);
        // With the second argument false the window goes back to fully opaque, even though an
        // alpha of 100 is passed again.
        proVentanaTransparencia(&w, false, false, 100);
        QCOMPARE(w.windowOpacity(), 1.0);
        proVentanaTransparencia(&w, true, true, 50, Qt::black); // colour key: no change
        QCOMPARE(w.windowOpacity(), 1.0);
        proVentanaTransparencia(nullptr, true, false, 100); // harmless
    }

    // The last argument decides whether the parent window gets the icon too: with false only the
    // dialog changes, with true the parent receives it as well. An unknown icon name leaves the
    // window without one.
    void icono()
    {
        QWidget principal;
        QDialog hija(&principal);
        proVentanaIcono(&hija, "IconoAPL", false);
        QVERIFY(!hija.windowIcon().isNull());
        QVERIFY(principal.windowIcon().availableSizes().isEmpty());
        proVentanaIcono(&hija, "IconoAPL", true);
        QVERIFY(principal.windowIcon().availableSizes().contains(QSize(256, 256)));
        QDialog otra;
        proVentanaIcono(&otra, "NoExiste", false);
        QVERIFY(otra.windowIcon().availableSizes().isEmpty());
    }

    void teclasDeCierre_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<bool>("habilitado");
        QTest::addColumn<bool>("cierra");
        // Only Esc and Ctrl+Q with no other modifier close the window, and neither does while the
        // close button is disabled.
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << true << true;
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier) << true << true;
        QTest::newRow("Ctrl+Shift+Q")
            << int(Qt::Key_Q) << int(Qt::ControlModifier | Qt::ShiftModifier) << true << false;
        QTest::newRow("Q sola") << int(Qt::Key_Q) << 0 << true << false;
        QTest::newRow("Esc deshabilitado") << int(Qt::Key_Escape) << 0 << false << false;
        QTest::newRow("Ctrl+Q deshabilitado")
            << int(Qt::Key_Q) << int(Qt::ControlModifier) << false << false;
    }
    void teclasDeCierre()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(bool, habilitado);
        QFETCH(bool, cierra);
        Dialogo d;
        d.botonCerrar()->setEnabled(habilitado);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.caja->setFocus();
        QSignalSpy rechazo(&d, &QDialog::rejected);
        // The key goes to the text box, not to the window, so the window has to act on keys that
        // arrive at its children.
        QTest::keyClick(d.caja, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        // Counting the signal shows that the window closed by rejection, and did so once and not
        // twice.
        QCOMPARE(rechazo.count(), cierra ? 1 : 0);
        QCOMPARE(d.isVisible(), !cierra);
    }

    void apostrofo()
    {
        Dialogo d;
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.caja->setFocus();
        // By default the apostrophe is ordinary text; after setDescartarApostrofo(true) the same
        // three keys leave only the two letters.
        QTest::keyClicks(d.caja, "a'b");
        QCOMPARE(d.caja->text(), QString("a'b")); // kept unless the window asks
        d.caja->clear();
        d.setDescartarApostrofo(true);
        QTest::keyClicks(d.caja, "a'b");
        QCOMPARE(d.caja->text(), QString("ab"));
    }

    // F1 reaches the window's preview wherever it is sent: to the control that
    // has the focus, or to the window itself while a control has it.
    void ayudaConF1_data()
    {
        QTest::addColumn<bool>("aLaVentana");
        QTest::newRow("al control") << false;
        QTest::newRow("a la ventana") << true;
    }
    void ayudaConF1()
    {
        QFETCH(bool, aLaVentana);
        const SustitucionVentana sustituta(VentanaAyudas, [](QWidget *padre) -> QDialog * {
            auto *ayuda = new Dialogo(padre);
            ayuda->setObjectName("ZUVwAyudas");
            ayuda->setAyudaConF1(false);
            return ayuda;
        });
        Dialogo d;
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QString visto;
        int alfa = 0;
        // Holds a flag, not an opacity: 1 if the help window is still the active modal one after
        // its own F1, 0 if another took its place, -1 if the callback never ran.
        int alfaAyudaF1 = -1;
        cerrarModalAlAbrir([&](QWidget *w) {
            visto = w->objectName();
            alfa = qRound(d.windowOpacity() * 255);
            // F1 in the help window does nothing.
            QTest::keyClick(w, Qt::Key_F1);
            alfaAyudaF1 = QApplication::activeModalWidget() == w ? 1 : 0;
        });
        d.caja->setFocus();
        QCOMPARE(d.focusWidget(), d.caja);
        // keyClick delivers the key to the widget it is given, whichever has the focus, so each
        // row can choose the receiver. The call comes back only after the help has closed.
        QTest::keyClick(aLaVentana ? static_cast<QWidget *>(&d) : d.caja, Qt::Key_F1);
        QCOMPARE(visto, QString("ZUVwAyudas"));
        // While help is open the dialog behind it is dimmed to 100 of 255; closing the help must
        // bring it back to 1.0.
        QCOMPARE(alfa, 100);
        QCOMPARE(alfaAyudaF1, 1);
        QCOMPARE(d.windowOpacity(), 1.0);
        QVERIFY(d.isVisible()); // help closed, the dialog stays
    }

    // The dialogs that keep the main window's grey frame `APLwSysLB` under
    // themselves, opened by the launcher over a real main window: the frame
    // covers the dialog once it is active, and follows a drag of its title bar.
    void marcoBajoElDialogo_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("ventana");
        QTest::newRow("ventana secundaria") << int(VentanaEntidades) << "Dialogo";
        QTest::newRow("acerca") << int(VentanaAcerca) << "ZUVwAcerca";
        QTest::newRow("contraseña") << int(VentanaContrasena) << "ZUVwContraseña";
    }
    void marcoBajoElDialogo()
    {
        QFETCH(int, codigo);
        QFETCH(QString, ventana);
        // Used only by the VentanaEntidades row, where a plain secondary window must ask to keep
        // the frame. The other rows open the windows that the program registered.
        const SustitucionVentana sustituta(VentanaEntidades, [](QWidget *padre) -> QDialog * {
            auto *d = new Dialogo(padre);
            d->setMantenerMarco(true);
            return d;
        });
        const std::unique_ptr<QWidget> principal = ventanaPrincipal();
        QVERIFY(principal);
        QWidget *marco = principal->findChild<QWidget *>("APLwSysLB");
        QVERIFY(marco && !marco->isVisible());
        // Where the frame should be: the dialog's rectangle in the main window.
        const auto bajo = [&](QWidget *d) {
            return QRect(principal->mapFromGlobal(d->frameGeometry().topLeft()),
                         d->frameGeometry().size());
        };

        QString visto;
        bool activa = false;
        QRect alActivar, dialogoAlActivar, trasArrastre, dialogoTrasArrastre;
        bool visibleAlActivar = false, visibleTrasArrastre = false;
        cerrarModalAlAbrir([&](QWidget *d) {
            visto = d->objectName();
            // The frame is placed when the dialog becomes active, so it is measured only after
            // this wait.
            activa = QTest::qWaitForWindowActive(d);
            alActivar = marco->geometry();
            dialogoAlActivar = bajo(d);
            visibleAlActivar = marco->isVisible();
            // A drag by the title bar, 40 pixels right and 30 down.
            QWidget *barra = d->findChild<QWidget *>("FormBarraTitulo");
            const QPoint desde(60, 12);
            QTest::mousePress(barra, Qt::LeftButton, {}, desde);
            // The pointer goes from (60, 12) to (100, 42) on the bar, which must carry the dialog
            // by the same (40, 30).
            QTest::mouseMove(barra, desde + QPoint(40, 30));
            // The bar moved along: the pointer is over the same spot of it.
            QTest::mouseRelease(barra, Qt::LeftButton, {}, desde);
            // Lets pending move events arrive, so that the frame has followed the dialog before it
            // is measured.
            QCoreApplication::processEvents();
            trasArrastre = marco->geometry();
            dialogoTrasArrastre = bajo(d);
            visibleTrasArrastre = marco->isVisible();
        });
        // The launcher takes twips, so the main window's pixel rectangle is converted first; a
        // width of 600 pixels would become 9000.
        const QRect area = ui::Twips::dePixeles(principal->frameGeometry());
        proVentanaModalMostrar(CodigoVentana(codigo), area.x(), area.y(), area.width(),
                               area.height());
        QCOMPARE(visto, ventana);
        QVERIFY(activa);
        QVERIFY(visibleAlActivar);
        QVERIFY(!dialogoAlActivar.isEmpty());
        QCOMPARE(alActivar, dialogoAlActivar);
        QVERIFY(visibleTrasArrastre);
        QCOMPARE(dialogoTrasArrastre.topLeft(), dialogoAlActivar.topLeft() + QPoint(40, 30));
        QCOMPARE(trasArrastre, dialogoTrasArrastre);
    }

    void barraYBorde()
    {
        Dialogo d;
        QCOMPARE(d.size(), QSize(400, 300));
        QCOMPARE(d.barraTitulo()->geometry(), QRect(0, 0, 400, 40));
        QCOMPARE(d.borde()->objectName(), QString("FormBorder"));
        // The border spans the whole window, title bar included, since the system draws no frame
        // for it.
        QCOMPARE(d.borde()->geometry(), d.rect());
        QVERIFY(d.windowFlags() & Qt::FramelessWindowHint);
        QSignalSpy rechazo(&d, &QDialog::rejected);
        d.show();
        d.botonCerrar()->click();
        QCOMPARE(rechazo.count(), 1);
    }
};

// Widgets need a QApplication, which this main creates. The moc file is included afterwards
// because the Q_OBJECT class lives in this source file.
QTEST_MAIN(TstLanzador)
#include "tst_lanzador.moc"
