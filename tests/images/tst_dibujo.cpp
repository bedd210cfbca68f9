/*
 * Drives the image editor window as a user would, sending mouse and key events to its widgets, and
 * checks the picture, the undo history and the messages that result. Most tests open a window with
 * ventana(), pick a tool by its button number, drag on the canvas with the helpers below, and then
 * read imagen() and modelo(). One PlataformaPrueba serves all tests: it records the messages shown
 * and hands out queued answers, so init() empties it and the clipboard before each test. Pictures
 * larger than the canvas area are shown reduced, and there view coordinates must be divided by the
 * scale to find picture pixels.
 */
#include "fixtures/Controles.h"
#include "fixtures/PlataformaPrueba.h"
#include "images/APLwImagenes.h"
#include "images/ModeloLienzo.h"
#include "ui/BotonPlano.h"
#include "ui/Fuentes.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <memory>

using images::APLwImagenes;

namespace
{

// RGB32 takes four bytes a pixel, which the byte counts in the undo tests build on, and it is the
// layout cambiado() needs to read.
QImage lisa(int ancho, int alto, QColor color = Qt::white)
{
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    imagen.fill(color);
    return imagen;
}

void raton(QWidget *w, QEvent::Type tipo, QPoint punto, Qt::MouseButton boton,
           Qt::MouseButtons botones, Qt::KeyboardModifiers teclas = Qt::NoModifier)
{
    // Qt wants the button that caused the event and the buttons held after it as separate values:
    // a press has the button in both, a move only in the second, a release only in the first.
    QMouseEvent e(tipo, QPointF(punto), w->mapToGlobal(QPointF(punto)), boton, botones, teclas);
    // sendEvent() delivers at once and does not take ownership, so the event can live on the stack
    // and its effects are ready when raton() returns.
    QApplication::sendEvent(w, &e);
}

void pulsar(QWidget *w, QPoint p, Qt::MouseButton boton = Qt::LeftButton)
{
    raton(w, QEvent::MouseButtonPress, p, boton, boton);
}

void mover(QWidget *w, QPoint p, Qt::MouseButtons botones = Qt::LeftButton,
           Qt::KeyboardModifiers teclas = Qt::NoModifier)
{
    raton(w, QEvent::MouseMove, p, Qt::NoButton, botones, teclas);
}

void soltar(QWidget *w, QPoint p, Qt::MouseButton boton = Qt::LeftButton,
            Qt::KeyboardModifiers teclas = Qt::NoModifier)
{
    raton(w, QEvent::MouseButtonRelease, p, boton, Qt::NoButton, teclas);
}

void arrastrar(QWidget *w, QPoint a, QPoint b, Qt::KeyboardModifiers teclas = Qt::NoModifier)
{
    // The press carries no modifiers; teclas reaches the moves and the release, so a constraint
    // key counts from the first movement on. The stop half-way gives the tool an intermediate
    // position to replace.
    pulsar(w, a);
    mover(w, (a + b) / 2, Qt::LeftButton, teclas);
    mover(w, b, Qt::LeftButton, teclas);
    soltar(w, b, Qt::LeftButton, teclas);
}

// Characters typed one by one, as the keyboard sends them (any character).
void teclear(QWidget *w, const QString &texto)
{
    for (const QChar c : texto) {
        // With Key_unknown, the text is the only thing that tells the receiver which character was
        // typed.
        QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &pulsada);
        QKeyEvent soltada(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &soltada);
    }
}

// The smallest rectangle holding every pixel that differs from `fondo`.
QRect cambiado(const QImage &imagen, QRgb fondo = qRgb(255, 255, 255))
{
    // Starts null, and uniting a null rectangle with another gives the other. An untouched picture
    // therefore returns QRect(), which the tests compare against.
    QRect r;
    for (int y = 0; y < imagen.height(); ++y) {
        // Reading the line as QRgb requires a 32-bit image; callers convert other formats first.
        // The mask 0xffffff below leaves alpha out of the comparison.
        const auto *linea = reinterpret_cast<const QRgb *>(imagen.constScanLine(y));
        for (int x = 0; x < imagen.width(); ++x)
            if ((linea[x] & 0xffffff) != (fondo & 0xffffff))
                r |= QRect(x, y, 1, 1);
    }
    return r;
}

} // namespace

// Drawing, text, format menus, undo, clipboard and pasted pictures of the
// image editor, driven by synthetic mouse and key events.
class TstDibujo : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlataformaPrueba> m_plataforma;

    PlataformaPrueba &plataforma() { return *m_plataforma; }

    // A window on a white picture that fits the 1904 x 936 area: view and
    // picture pixels are the same.
    std::unique_ptr<APLwImagenes> ventana(QSize tamano = QSize(1400, 900))
    {
        auto w = std::make_unique<APLwImagenes>(lisa(tamano.width(), tamano.height()), 1);
        w->show();
        return w;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_plataforma = std::make_unique<PlataformaPrueba>();
        // This work area yields the 1904 x 936 canvas area, 16 and 104 pixels less. The scales
        // expected by the tests with 3000 x 2000 pictures depend on it.
        m_plataforma->trabajo = QRect(0, 0, 1920, 1040);
    }

    void init()
    {
        // Messages and answers would otherwise carry over between tests, and the clipboard belongs
        // to the whole application, so an image left there would spoil the empty-clipboard case in
        // pegar().
        plataforma().mensajes.clear();
        plataforma().respuestas.clear();
        QGuiApplication::clipboard()->clear();
    }

    void restringir_data()
    {
        QTest::addColumn<QPoint>("puntero");
        QTest::addColumn<int>("teclas");
        QTest::addColumn<bool>("linea");
        QTest::addColumn<QPoint>("fin");
        const int shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
        // Shift cuts both distances to the shorter one and keeps their signs: (1000, 400) becomes
        // (400, 400), and (-300, 800) becomes (-300, 300). Ctrl keeps the longer axis and zeroes
        // the other, for lines only: (100, -400) becomes (0, -400). Two modifiers together, even
        // Shift with Alt, leave the point as it is.
        QTest::newRow("línea con Shift") << QPoint(1000, 400) << shift << true << QPoint(400, 400);
        QTest::newRow("línea con Ctrl") << QPoint(1000, 400) << ctrl << true << QPoint(1000, 0);
        QTest::newRow("línea vertical con Ctrl")
            << QPoint(100, -400) << ctrl << true << QPoint(0, -400);
        QTest::newRow("línea con ambas")
            << QPoint(1000, 400) << (shift | ctrl) << true << QPoint(1000, 400);
        QTest::newRow("cuadro con Shift")
            << QPoint(1000, 400) << shift << false << QPoint(400, 400);
        QTest::newRow("cuadro hacia atrás con Shift")
            << QPoint(-300, 800) << shift << false << QPoint(-300, 300);
        QTest::newRow("cuadro con Ctrl") << QPoint(1000, 400) << ctrl << false << QPoint(1000, 400);
        QTest::newRow("Shift con Alt")
            << QPoint(1000, 400) << (shift | int(Qt::AltModifier)) << true << QPoint(1000, 400);
    }
    void restringir()
    {
        QFETCH(QPoint, puntero);
        QFETCH(int, teclas);
        QFETCH(bool, linea);
        QFETCH(QPoint, fin);
        // The start is the origin, so each expected point can be read directly as the distance
        // travelled.
        QCOMPARE(APLwImagenes::proLienzo_RestringirPuntoFinal(QPoint(0, 0), puntero,
                                                              Qt::KeyboardModifiers(teclas), linea),
                 fin);
    }

    void elipse()
    {
        auto w = ventana();
        control<ui::BotonPlano>(*w, "BarraBTN_Tool", 6)->click();
        arrastrar(control<images::LienzoVista>(*w, "Lienzo"), {0, 0}, {1200, 600});
        const QRect r = cambiado(w->imagen());
        // The box from (0, 0) to (1200, 600) has its centre at (600, 300). The small margins here
        // and below allow for the pen's width and for rounding at the edges.
        QVERIFY2(qAbs(r.center().x() - 600) <= 1 && qAbs(r.center().y() - 300) <= 1,
                 qPrintable(QString("%1,%2").arg(r.center().x()).arg(r.center().y())));
        QVERIFY(qAbs(r.width() - 1200) <= 2 && qAbs(r.height() - 600) <= 2);
        // Outline only: the centre stays white.
        QCOMPARE(w->imagen().pixel(600, 300), qRgb(255, 255, 255));

        auto c = ventana();
        // Tool 8 fills its ellipse, so here the centre takes the current colour. Shift cuts the
        // 1200 x 900 drag to 900 x 900, which puts that centre at (450, 450).
        control<ui::BotonPlano>(*c, "BarraBTN_Tool", 8)->click();
        arrastrar(control<images::LienzoVista>(*c, "Lienzo"), {0, 0}, {1200, 900},
                  Qt::ShiftModifier);
        const QRect circulo = cambiado(c->imagen());
        QVERIFY(qAbs(circulo.width() - 900) <= 2 && qAbs(circulo.height() - 900) <= 2);
        QCOMPARE(c->imagen().pixel(450, 450), c->color().rgb());
    }

    // Shapes that come to nothing still cost an undo state and mark the change.
    void formasVacias_data()
    {
        QTest::addColumn<int>("herramienta");
        QTest::addColumn<QPoint>("fin");
        QTest::newRow("elipse hacia abajo") << 6 << QPoint(100, 400);
        QTest::newRow("cuadro vuelto al inicio") << 7 << QPoint(100, 100);
    }
    void formasVacias()
    {
        QFETCH(int, herramienta);
        QFETCH(QPoint, fin);
        auto w = ventana();
        control<ui::BotonPlano>(*w, "BarraBTN_Tool", herramienta)->click();
        pulsar(control<images::LienzoVista>(*w, "Lienzo"), {100, 100});
        // The shape has a real size on the way and loses it only at the end: the first row
        // finishes with no width, the second back on its starting point. A trace of the larger
        // preview would show up in cambiado().
        mover(control<images::LienzoVista>(*w, "Lienzo"), {300, 300});
        mover(control<images::LienzoVista>(*w, "Lienzo"), fin);
        soltar(control<images::LienzoVista>(*w, "Lienzo"), fin);
        QCOMPARE(cambiado(w->imagen()), QRect());
        QCOMPARE(w->modelo().estadosDeshacer(), 1);
        QVERIFY(w->modelo().cambios());
        // The question is asked while close() runs, so the answer has to be queued before it. No
        // means the window stays open, as the last check confirms.
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        w->close();
        QCOMPARE(plataforma().textos(),
                 QStringList{"¿Desea salir SIN guardar los cambios realizados?"});
        QVERIFY(w->isVisible());
    }

    void puntoDelLapizYBandaSinTocarLaImagen()
    {
        auto w = ventana();
        control<ui::BotonPlano>(*w, "BarraBTN_FormatoBorde")->click();
        // The options sit in a menu, so its button is clicked first, as a user would do.
        control<ui::BotonPlano>(*w, "BarraBTN_FormatoBordeOPT", 3)->click();
        QCOMPARE(w->grosorLinea(), 3);
        control<ui::BotonPlano>(*w, "BarraBTN_Tool", 2)->click();
        QCOMPARE(control<images::LienzoVista>(*w, "Lienzo")->cursor().shape(), Qt::CrossCursor);
        pulsar(control<images::LienzoVista>(*w, "Lienzo"), {200, 200});
        soltar(control<images::LienzoVista>(*w, "Lienzo"), {200, 200});
        // A press and release without movement leaves one dot as wide as the line: 3 pixels
        // centred on 200 cover 199 to 201 both ways.
        QCOMPARE(cambiado(w->imagen()), QRect(199, 199, 3, 3));
        QCOMPARE(w->modelo().estadosDeshacer(), 1);

        control<ui::BotonPlano>(*w, "BarraBTN_Tool", 9)->click();
        // QImage shares its pixels until one side is written to, so this copy keeps the state with
        // the dot while the window goes on drawing.
        const QImage antes = w->imagen();
        pulsar(control<images::LienzoVista>(*w, "Lienzo"), {400, 400});
        for (int i = 1; i <= 5; ++i)
            mover(control<images::LienzoVista>(*w, "Lienzo"), {400 + i * 50, 400 + i * 30});
        // Lets pending repaints run while the button is still down. The band may appear in the
        // view, but the picture must not change before the release.
        QCoreApplication::processEvents();
        QVERIFY(w->imagen() == antes);
        soltar(control<images::LienzoVista>(*w, "Lienzo"), {650, 550});
        // (500, 500) lies inside the box from (400, 400) to (650, 550) and away from its edges and
        // its diagonal, so the colour there shows that the shape was filled.
        QCOMPARE(w->imagen().pixel(500, 500), w->color().rgb());
        QCOMPARE(w->modelo().estadosDeshacer(), 2);
    }

    void deshacer()
    {
        auto w = ventana();
        const QImage cargada = w->imagen();
        control<ui::BotonPlano>(*w, "BarraBTN_Tool", 5)->click();
        arrastrar(control<images::LienzoVista>(*w, "Lienzo"), {10, 10}, {500, 300});
        control<ui::BotonPlano>(*w, "BarraBTN_Tool", 7)->click();
        arrastrar(control<images::LienzoVista>(*w, "Lienzo"), {600, 100}, {900, 400});
        control<ui::BotonPlano>(*w, "BarraBTN_Tool", 2)->click();
        arrastrar(control<images::LienzoVista>(*w, "Lienzo"), {50, 700}, {1300, 800});
        // Each finished drag counts as one state whatever the tool, however many moves it took.
        QCOMPARE(w->modelo().estadosDeshacer(), 3);
        for (int i = 0; i < 3; ++i)
            control<ui::BotonPlano>(*w, "BarraBTN_EdicionDeshacer")->click();
        QVERIFY(w->imagen() == cargada);
        QVERIFY(plataforma().mensajes.isEmpty());
        // The history is empty now, so this fourth click brings the message. The three before it
        // must have shown none.
        control<ui::BotonPlano>(*w, "BarraBTN_EdicionDeshacer")->click();
        QCOMPARE(plataforma().textos(), QStringList{"No tengo más acciones para deshacer"});
        QCOMPARE(plataforma().mensajes.first().mensaje.icono, ui::IconoMensaje::Ninguno);
        QCOMPARE(plataforma().mensajes.first().mensaje.botones, ui::BotonesMensaje::Aceptar);
        // Undo does not take the change back.
        QVERIFY(w->modelo().cambios());
    }

    // With room for two whole pictures, a third paste of the whole picture
    // drops the oldest state.
    void presupuestoDeshacer()
    {
        auto w = ventana(QSize(600, 400));
        // One 600 x 400 picture takes 960,000 bytes, so the budget is 1,920,000.
        w->setPresupuestoDeshacer(2 * w->imagen().sizeInBytes());
        for (QColor c : {Qt::red, Qt::green, Qt::blue}) {
            QGuiApplication::clipboard()->setImage(lisa(600, 400, c));
            control<ui::BotonPlano>(*w, "BarraBTN_EdicionPegar")->click();
            // Without this call the last paste would stay pending and add no state, since a paste
            // is committed by itself only when another follows.
            w->proLienzoImagenPegada_Aplicar();
        }
        QCOMPARE(w->modelo().estadosDeshacer(), 2);
        QVERIFY(w->modelo().bytesDeshacer() <= 2 * w->imagen().sizeInBytes());
        control<ui::BotonPlano>(*w, "BarraBTN_EdicionDeshacer")->click();
        control<ui::BotonPlano>(*w, "BarraBTN_EdicionDeshacer")->click();
        // The states held the picture before each paste: white, red and green. White was dropped,
        // so two steps back from blue go through green to red and no further.
        QCOMPARE(w->imagen().pixel(10, 10), QColor(Qt::red).rgb());
        QVERIFY(plataforma().mensajes.isEmpty());
        control<ui::BotonPlano>(*w, "BarraBTN_EdicionDeshacer")->click();
        QCOMPARE(plataforma().textos(), QStringList{"No tengo más acciones para deshacer"});
    }

    // The editor's own bound: whole-picture strokes on a 128 MiB picture keep
    // the newest four (512 MiB) and drop the older ones.
    void presupuestoDeshacerDeFabrica()
    {
        constexpr qint64 kMiB = qint64(1) << 20;
        images::ModeloLienzo m;
        m.setVentana(150000, 80000); // room for the picture at actual size
        m.cargar(lisa(8192, 4096));
        // 8192 x 4096 pixels of four bytes are exactly 128 MiB, so each full stroke saves a
        // quarter of the 512 MiB limit.
        QCOMPARE(m.imagen().sizeInBytes(), 128 * kMiB);
        QCOMPARE(m.escala(), 1.0);
        const QList<QColor> colores = {Qt::red,  Qt::green,   Qt::blue,
                                       Qt::cyan, Qt::magenta, Qt::yellow};
        for (const QColor &c : colores) {
            // The rectangle announces the area about to be painted, here the whole picture.
            // confirmar() then closes the stroke as one undo state, and the limit must hold after
            // each one, not just at the end.
            m.dibujar(QRectF(QPointF(0, 0), QSizeF(m.imagen().size())),
                      [c](QPainter &p) { p.fillRect(QRect(0, 0, 8192, 4096), c); });
            m.confirmar();
            QVERIFY(m.bytesDeshacer() <= 512 * kMiB);
        }
        QCOMPARE(m.estadosDeshacer(), 4);
        QCOMPARE(m.bytesDeshacer(), 512 * kMiB);
        // What the four states bring back: the picture after the second stroke.
        for (int i = 0; i < 4; ++i)
            QVERIFY(m.deshacer());
        QVERIFY(!m.deshacer());
        // Strokes three to six are undone, which leaves green, the second colour. Checking
        // opposite corners shows that both ends of the picture were restored.
        QCOMPARE(m.imagen().pixel(0, 0), QColor(Qt::green).rgb());
        QCOMPARE(m.imagen().pixel(8191, 4095), QColor(Qt::green).rgb());
    }

    // A thin line across a large picture keeps only the tiles it crosses.
    void deshacerGuardaPocasBaldosas()
    {
        APLwImagenes w(lisa(3000, 2000), 1);
        w.show();
        control<ui::BotonPlano>(w, "BarraBTN_Tool", 5)->click();
        // The picture is shown at 936 / 2000 = 0.468, so it covers 1404 x 936 view pixels and
        // (1403, 935) is the last of them. Divided by the scale it falls near (2998, 1998), just
        // past the far sample point below.
        arrastrar(control<images::LienzoVista>(w, "Lienzo"), {0, 0}, {1403, 935});
        QCOMPARE(w.modelo().estadosDeshacer(), 1);
        // The picture takes 24,000,000 bytes, so the saved tiles must stay under 6,000,000.
        QVERIFY2(w.modelo().bytesDeshacer() * 4 < w.imagen().sizeInBytes(),
                 qPrintable(QString::number(w.modelo().bytesDeshacer())));
        // Both ends are drawn, and undo brings every pixel back.
        QVERIFY(qGray(w.imagen().pixel(2, 2)) < 128);
        QVERIFY(qGray(w.imagen().pixel(2996, 1996)) < 128);
        control<ui::BotonPlano>(w, "BarraBTN_EdicionDeshacer")->click();
        QCOMPARE(cambiado(w.imagen()), QRect());
    }

    void texto()
    {
        auto w = ventana();
        control<ui::BotonPlano>(*w, "BarraBTN_Tool", 11)->click();
        QCOMPARE(control<images::LienzoVista>(*w, "Lienzo")->cursor().shape(), Qt::IBeamCursor);
        pulsar(control<images::LienzoVista>(*w, "Lienzo"), {100, 100});
        soltar(control<images::LienzoVista>(*w, "Lienzo"), {100, 100});
        QVERIFY(w->textoPendiente());
        QCOMPARE(control<QLabel>(*w, "LienzoTexto")->text(), QString("|"));
        // The label sits 4 pixels right of the click and 12 above it. The second click, at (300,
        // 200), gives (304, 188) by the same rule.
        QCOMPARE(control<QLabel>(*w, "LienzoTexto")->pos(), QPoint(104, 88));
        // With nothing typed there is only the caret, which Backspace must not remove.
        QTest::keyClick(w.get(), Qt::Key_Backspace);
        QCOMPARE(control<QLabel>(*w, "LienzoTexto")->text(), QString("|"));
        // The bar is the caret's own character, so a typed one is refused and only a and b go in.
        QTest::keyClicks(w.get(), "a|b");
        QCOMPARE(control<QLabel>(*w, "LienzoTexto")->text(), QString("ab|"));
        // ÿ is refused while ñ and the apostrophe are taken; the two Backspaces below remove those
        // two and leave \"ab\".
        teclear(w.get(), QString::fromUtf8("ÿñ'"));
        QCOMPARE(control<QLabel>(*w, "LienzoTexto")->text(), QString::fromUtf8("abñ'|"));
        QTest::keyClick(w.get(), Qt::Key_Backspace);
        QTest::keyClick(w.get(), Qt::Key_Backspace);
        // A click elsewhere moves the text, prints nothing.
        pulsar(control<images::LienzoVista>(*w, "Lienzo"), {300, 200});
        soltar(control<images::LienzoVista>(*w, "Lienzo"), {300, 200});
        QCOMPARE(control<QLabel>(*w, "LienzoTexto")->pos(), QPoint(304, 188));
        QCOMPARE(w->modelo().estadosDeshacer(), 0);
        // Taken before Return, because committing the text hides the label, and the printed pixels
        // are compared with where it stood.
        const QRect caja = control<QLabel>(*w, "LienzoTexto")->geometry();
        QTest::keyClick(w.get(), Qt::Key_Return);
        QVERIFY(!w->textoPendiente());
        QVERIFY(!control<QLabel>(*w, "LienzoTexto")->isVisible());
        QCOMPARE(w->modelo().estadosDeshacer(), 1);
        const QRect impreso = cambiado(w->imagen());
        QVERIFY(!impreso.isEmpty());
        // Two extra pixels on each side allow for glyph edges that reach past the label. Beyond
        // that, the text must be printed where it was shown.
        QVERIFY2(caja.adjusted(-2, -2, 2, 2).contains(impreso),
                 qPrintable(QString("%1 %2").arg(impreso.x()).arg(impreso.width())));
        // "ab" without the caret: narrower than the label with it.
        QVERIFY(impreso.width() < caja.width());
    }

    void textoLimites()
    {
        auto w = ventana();
        control<ui::BotonPlano>(*w, "BarraBTN_Tool", 11)->click();
        pulsar(control<images::LienzoVista>(*w, "Lienzo"), {10, 400});
        soltar(control<images::LienzoVista>(*w, "Lienzo"), {10, 400});
        QTest::keyClicks(w.get(), QString(300, QChar('x')));
        QCOMPARE(control<QLabel>(*w, "LienzoTexto")->text().size(), 256); // 255 and the caret
        // Esc takes the label away and commits nothing.
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(!w->textoPendiente());
        QVERIFY(!control<QLabel>(*w, "LienzoTexto")->isVisible());
        QCOMPARE(w->modelo().estadosDeshacer(), 0);
        QVERIFY(!w->modelo().cambios());
        // Enter with nothing typed costs one state.
        pulsar(control<images::LienzoVista>(*w, "Lienzo"), {10, 400});
        soltar(control<images::LienzoVista>(*w, "Lienzo"), {10, 400});
        // Key_Enter is the key on the numeric pad and differs from the Key_Return used in texto();
        // both commit.
        QTest::keyClick(w.get(), Qt::Key_Enter);
        QCOMPARE(w->modelo().estadosDeshacer(), 1);
        QCOMPARE(cambiado(w->imagen()), QRect());
        // Admission does not follow the Unicode value alone: € is accepted at 0x20AC, far above
        // 255, while ÿ is refused at 0xFF.
        QVERIFY(APLwImagenes::caracterAdmitido(QChar(0x20AC)));  // €, 128
        QVERIFY(!APLwImagenes::caracterAdmitido(QChar(0x0416))); // Ж
        QVERIFY(!APLwImagenes::caracterAdmitido(QChar(0x00FF))); // ÿ, 255
    }

    void formato()
    {
        auto w = ventana();
        control<ui::BotonPlano>(*w, "BarraBTN_Tool", 11)->click();
        pulsar(control<images::LienzoVista>(*w, "Lienzo"), {10, 10});
        soltar(control<images::LienzoVista>(*w, "Lienzo"), {10, 10});
        QTest::keyClicks(w.get(), "hola");
        control<ui::BotonPlano>(*w, "BarraBTN_FormatoColor")->click();
        QCOMPARE(w->menuVisible(), QString("MenuColor"));
        control<ui::BotonPlano>(*w, "BarraBTN_FormatoColorOPT", 8)->click(); // (228, 33, 30)
        QCOMPARE(w->menuVisible(), QString());
        // The pending label takes the new colour at once, without being committed, and the button
        // shows it as its background.
        QCOMPARE(control<QLabel>(*w, "LienzoTexto")->palette().color(QPalette::WindowText),
                 QColor(228, 33, 30));
        QCOMPARE(control<ui::BotonPlano>(*w, "BarraBTN_FormatoColor")->colorFondo(),
                 QColor(228, 33, 30));

        control<ui::BotonPlano>(*w, "BarraBTN_FormatoFuenteN")->click();
        control<ui::BotonPlano>(*w, "BarraBTN_FormatoFuenteNOPT", 14)->click(); // Verdana
        QCOMPARE(w->fuenteNombre(), QString("Verdana"));
        QCOMPARE(control<ui::BotonPlano>(*w, "BarraBTN_FormatoFuenteN")->text(),
                 QString("Verdana"));
        // Exactly one option is highlighted: the comparison must be true for number 14 and false
        // for each other font in the list.
        for (int n = 1; n <= ui::fuentesElegibles().size(); ++n)
            QCOMPARE(control<ui::BotonPlano>(*w, "BarraBTN_FormatoFuenteNOPT", n)->colorFondo() ==
                         QColor(26, 26, 26),
                     n == 14);
        // Label and button are compared with each other instead of with a fixed family name, so
        // the check does not depend on how the system names the font it resolves.
        QCOMPARE(control<QLabel>(*w, "LienzoTexto")->font().family(),
                 control<ui::BotonPlano>(*w, "BarraBTN_FormatoFuenteN")->font().family());

        // The font button is drawn at each size the steps reach, and no further.
        for (int i = 0; i < 5; ++i)
            control<ui::BotonPlano>(*w, "BarraBTN_FormatoFuenteTBTN", 1)->click();
        QCOMPARE(control<QLabel>(*w, "BarraBTN_FormatoFuenteT")->text(), QString("8"));
        QCOMPARE(w->fuenteTamano(), 8);
        QCOMPARE(control<ui::BotonPlano>(*w, "BarraBTN_FormatoFuenteN")->font().pointSizeF(), 8.0);
        control<ui::BotonPlano>(*w, "BarraBTN_FormatoFuenteTBTN", 2)->click();
        QCOMPARE(control<ui::BotonPlano>(*w, "BarraBTN_FormatoFuenteN")->font().pointSizeF(), 9.0);
        // From 9, forty clicks are more than enough to reach 40 in steps of one; the surplus must
        // change nothing.
        for (int i = 0; i < 40; ++i)
            control<ui::BotonPlano>(*w, "BarraBTN_FormatoFuenteTBTN", 2)->click();
        QCOMPARE(control<QLabel>(*w, "BarraBTN_FormatoFuenteT")->text(), QString("40"));
        QCOMPARE(control<QLabel>(*w, "LienzoTexto")->font().pointSizeF(), 40.0);
        QCOMPARE(control<ui::BotonPlano>(*w, "BarraBTN_FormatoFuenteN")->font().pointSizeF(), 40.0);
        QCOMPARE(control<ui::BotonPlano>(*w, "BarraBTN_FormatoFuenteN")->font().family(),
                 control<QLabel>(*w, "LienzoTexto")->font().family());
        // Another font keeps the size reached.
        control<ui::BotonPlano>(*w, "BarraBTN_FormatoFuenteN")->click();
        control<ui::BotonPlano>(*w, "BarraBTN_FormatoFuenteNOPT", 1)->click();
        QCOMPARE(control<ui::BotonPlano>(*w, "BarraBTN_FormatoFuenteN")->font().pointSizeF(), 40.0);
        QCOMPARE(w->fuenteNombre(), QString("Arial"));
        QCOMPARE(control<ui::BotonPlano>(*w, "BarraBTN_FormatoFuenteN")->font().family(),
                 control<QLabel>(*w, "LienzoTexto")->font().family());
        // None of the menu clicks above committed or dropped the text being typed.
        QVERIFY(w->textoPendiente());
    }

    void menus()
    {
        auto w = ventana();
        control<ui::BotonPlano>(*w, "BarraBTN_FormatoColor")->click();
        QVERIFY(control<QFrame>(*w, "BarraBTN_FormatoColorMenu")->isVisible());
        // The menu opens under its own button group: same x as the group, at a fixed height of 88.
        QCOMPARE(control<QFrame>(*w, "BarraBTN_FormatoColorMenu")->pos(),
                 QPoint(control<QFrame>(*w, "BarraBTN_FormatoColorMCO")->x(), 88));
        // Only one menu is open at a time: another button swaps it, and the same button clicked
        // again closes it.
        control<ui::BotonPlano>(*w, "BarraBTN_FormatoBorde")->click();
        QVERIFY(!control<QFrame>(*w, "BarraBTN_FormatoColorMenu")->isVisible());
        QVERIFY(control<QFrame>(*w, "BarraBTN_FormatoBordeMenu")->isVisible());
        QCOMPARE(w->menuVisible(), QString("MenuBorde"));
        control<ui::BotonPlano>(*w, "BarraBTN_FormatoBorde")->click();
        QVERIFY(!control<QFrame>(*w, "BarraBTN_FormatoBordeMenu")->isVisible());
        QCOMPARE(w->menuVisible(), QString());
        // Esc closes an open menu and nothing else; a background click too.
        control<ui::BotonPlano>(*w, "BarraBTN_FormatoFuenteN")->click();
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(!control<QFrame>(*w, "BarraBTN_FormatoFuenteNMenu")->isVisible());
        control<ui::BotonPlano>(*w, "BarraBTN_FormatoFuenteN")->click();
        QTest::mouseClick(w.get(), Qt::LeftButton, {}, QPoint(w->width() - 5, w->height() - 5));
        QVERIFY(!control<QFrame>(*w, "BarraBTN_FormatoFuenteNMenu")->isVisible());
    }

    void pegar()
    {
        auto w = ventana();
        control<ui::BotonPlano>(*w, "BarraBTN_EdicionPegar")->click();
        QCOMPARE(plataforma().textos(), QStringList{"Que extraño, no hay nada para pegar"});
        QGuiApplication::clipboard()->setText("texto");
        control<ui::BotonPlano>(*w, "BarraBTN_EdicionPegar")->click();
        // Messages pile up within a test, so 2 means that text on the clipboard was answered with
        // a message just like an empty clipboard.
        QCOMPARE(plataforma().textos().size(), 2);
        QVERIFY(!w->pegadaPendiente());

        QGuiApplication::clipboard()->setImage(lisa(40, 30, Qt::blue));
        control<ui::BotonPlano>(*w, "BarraBTN_EdicionPegar")->click();
        QVERIFY(w->pegadaPendiente());
        QCOMPARE(control<images::ImagenPegada>(*w, "LienzoImagenPegada")->geometry(),
                 QRect(0, 0, 40, 30));
        // The right button does not drag it; the left one does.
        raton(control<images::ImagenPegada>(*w, "LienzoImagenPegada"), QEvent::MouseButtonPress,
              {5, 5}, Qt::RightButton, Qt::RightButton);
        raton(control<images::ImagenPegada>(*w, "LienzoImagenPegada"), QEvent::MouseMove, {55, 25},
              Qt::NoButton, Qt::RightButton);
        QCOMPARE(control<images::ImagenPegada>(*w, "LienzoImagenPegada")->pos(), QPoint(0, 0));
        raton(control<images::ImagenPegada>(*w, "LienzoImagenPegada"), QEvent::MouseButtonPress,
              {5, 5}, Qt::LeftButton, Qt::LeftButton);
        // The pointer goes from (5, 5) to (105, 55) within the picture, so the picture moves by
        // (100, 50). The release below uses coordinates relative to the moved picture, which puts
        // it further out on screen, yet the position must not change again.
        raton(control<images::ImagenPegada>(*w, "LienzoImagenPegada"), QEvent::MouseMove, {105, 55},
              Qt::NoButton, Qt::LeftButton);
        raton(control<images::ImagenPegada>(*w, "LienzoImagenPegada"), QEvent::MouseButtonRelease,
              {105, 55}, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(control<images::ImagenPegada>(*w, "LienzoImagenPegada")->pos(), QPoint(100, 50));
        // Undo with nothing committed leaves the paste pending where it lies.
        control<ui::BotonPlano>(*w, "BarraBTN_EdicionDeshacer")->click();
        QVERIFY(w->pegadaPendiente());
        QCOMPARE(control<images::ImagenPegada>(*w, "LienzoImagenPegada")->pos(), QPoint(100, 50));
        // A second paste commits the first where it lies and shows the new one at the origin.
        QGuiApplication::clipboard()->setImage(lisa(20, 20, Qt::red));
        control<ui::BotonPlano>(*w, "BarraBTN_EdicionPegar")->click();
        QCOMPARE(w->modelo().estadosDeshacer(), 1);
        // The committed picture lands at the place it was dragged to, and nothing else in the
        // window's picture changes.
        QCOMPARE(cambiado(w->imagen()), QRect(100, 50, 40, 30));
        QCOMPARE(control<images::ImagenPegada>(*w, "LienzoImagenPegada")->geometry(),
                 QRect(0, 0, 20, 20));
        // Esc drops it.
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(!w->pegadaPendiente());
        QCOMPARE(w->modelo().estadosDeshacer(), 1);
    }

    void copiarImprimeElTexto()
    {
        auto w = ventana(QSize(300, 200));
        control<ui::BotonPlano>(*w, "BarraBTN_Tool", 11)->click();
        pulsar(control<images::LienzoVista>(*w, "Lienzo"), {20, 60});
        soltar(control<images::LienzoVista>(*w, "Lienzo"), {20, 60});
        QTest::keyClicks(w.get(), "Rx");
        // Copying commits the pending text first, which costs one undo state, so the clipboard
        // receives the whole picture with the text in it.
        control<ui::BotonPlano>(*w, "BarraBTN_EdicionCopiar")->click();
        QVERIFY(!w->textoPendiente());
        QCOMPARE(w->modelo().estadosDeshacer(), 1);
        const QImage copiada = QGuiApplication::clipboard()->image();
        QCOMPARE(copiada.size(), QSize(300, 200));
        QVERIFY(!cambiado(copiada.convertToFormat(QImage::Format_RGB32)).isEmpty());
    }

    // A stroke on a reduced picture goes into the picture at its own
    // resolution, as wide as it looked; the rest keeps its pixels.
    void trazoEnResolucionCompleta()
    {
        QImage original(3000, 2000, QImage::Format_RGB32);
        // Red follows x and green follows y, so a pixel that was shifted or resampled on the way
        // would no longer match its neighbourhood.
        for (int y = 0; y < 2000; ++y)
            for (int x = 0; x < 3000; ++x)
                original.setPixel(x, y, qRgb(x % 256, y % 256, 200));
        APLwImagenes w(original, 1);
        w.show();
        QVERIFY(qAbs(w.modelo().escala() - 0.468) < 0.001);
        // Calls the option handlers directly, without opening their menus.
        w.BarraBTN_FormatoBordeOPT_Click(3);
        w.BarraBTN_FormatoColorOPT_Click(4); // black
        control<ui::BotonPlano>(w, "BarraBTN_Tool", 5)->click();
        // View height 468 divided by 0.468 is picture row 1000, the middle of the rows counted
        // below.
        arrastrar(control<images::LienzoVista>(w, "Lienzo"), {100, 468}, {1300, 468});
        const QImage r = w.imagen();
        QCOMPARE(r.size(), QSize(3000, 2000));
        int ancho = 0;
        for (int y = 980; y < 1020; ++y)
            if (qRed(r.pixel(1500, y)) == 0 && qGreen(r.pixel(1500, y)) == 0)
                ++ancho;
        QVERIFY2(ancho >= 6 && ancho <= 7, qPrintable(QString::number(ancho)));
        for (const QPoint p : {QPoint(1500, 900), QPoint(10, 10), QPoint(2999, 1999)})
            QCOMPARE(r.pixel(p), original.pixel(p));
        // "¡Listo!" hands back the same full picture.
        control<ui::BotonPlano>(w, "BotonAceptar")->click();
        // The window object lives on the stack, so its picture can still be read after the button
        // has done its work.
        QVERIFY(w.imagen() == r);
    }
};

// The macro supplies main() with a QApplication. The .moc file has to be included here because the
// class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TstDibujo)
#include "tst_dibujo.moc"
