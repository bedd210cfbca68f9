/*
 * Checks the user interface's building blocks by what can be measured from outside: cursor shapes,
 * twip and colour conversions, picture lists, a flat button, a title bar, a grid, clipped texts
 * and the handling of focus. Most drawing checks render a widget to an image and read single
 * pixels, while the value box is printed to PDF and its words are read back by position. Qt Test
 * calls the private slots in the order they are declared, and a slot ending in _data supplies the
 * rows for the slot of the same name. Widgets are built afresh inside the function that uses them,
 * so no test leans on a widget left by another.
 */
#include "fixtures/Dibujos.h"
#include "printing/LectorPdf.h"
#include "ui/BarraTitulo.h"
#include "ui/BotonPlano.h"
#include "ui/CajaValor.h"
#include "ui/Colores.h"
#include "ui/CursorEspera.h"
#include "ui/EtiquetaRecortada.h"
#include "ui/FocoCampos.h"
#include "ui/Iconos.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

#include <memory>

using namespace ui;

// The class has no data members and no init or cleanup slots, so whatever a test changes for the
// whole application, such as an override cursor, it must undo itself. In the table-driven tests
// the names given to QFETCH must match the addColumn names, and the types streamed into a row must
// match the column types, since Qt checks both only at run time.
class TstWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An early end restores the cursor once: the outer wait keeps its hourglass.
    void cursorEspera()
    {
        // The override cursor belongs to the whole application. One left over from earlier would
        // spoil the last check of this test, so the empty state is confirmed first.
        QVERIFY(!QGuiApplication::overrideCursor());
        {
            const CursorEspera fuera;
            {
                // Two waits are nested so that the application's cursor stack holds more than one
                // entry; ending the inner one must take off just its own.
                CursorEspera dentro;
                QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
                dentro.terminar();
                // The shape is still the hourglass here because the outer wait's cursor is now on
                // top. overrideCursor() would return null if both had been removed.
                QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            }
            // By now the inner object's destructor has run too, after its terminar(). Had the
            // destructor restored a second time, it would have removed the outer wait's cursor and
            // this pointer would be null.
            QVERIFY(QGuiApplication::overrideCursor());
        }
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // A window's own hourglass leaves the program's pointer alone, and goes
    // quietly when the window went first.
    void cursorEsperaDeVentana()
    {
        // Held by a unique_ptr so that the window can be destroyed in the middle of a block,
        // before the wait that refers to it.
        auto ventana = std::make_unique<QWidget>();
        {
            const CursorEspera espera(ventana.get());
            QCOMPARE(ventana->cursor().shape(), Qt::WaitCursor);
            QVERIFY(!QGuiApplication::overrideCursor());
        }
        // The arrow is what a widget without a cursor of its own reports, so this shows that the
        // wait put the window back as it was.
        QCOMPARE(ventana->cursor().shape(), Qt::ArrowCursor);
        {
            const CursorEspera espera(ventana.get());
            // The window dies while espera is still alive; its destructor runs at the closing
            // brace and must notice that there is no widget left to restore.
            ventana.reset();
        }
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // One pixel is 15 twips, that is 1440 twips to the inch at 96 pixels to the inch: 600 / 15 =
    // 40 and 6225 / 15 = 415. Rectangles convert position and size alike, negative positions
    // included: -120 becomes -8.
    void twips()
    {
        QCOMPARE(Twips::aPixeles(600), 40);
        QCOMPARE(Twips::aPixeles(6225), 415);
        QCOMPARE(Twips::dePixeles(40), 600);
        QCOMPARE(Twips::aPixeles(QRect(-120, 0, 9000, 6225)), QRect(-8, 0, 600, 415));
        // 100000 / 15 is 6666.67, so this checks rounding to the nearest pixel as well as the
        // range.
        QCOMPARE(Twips::aPixeles(100000), 6667); // no 16-bit ceiling
        QCOMPARE(Twips::dePixeles(4000), 60000);
        QCOMPARE(Twips::dePixeles(QRect(1, 2, 3, 4)), QRect(15, 30, 45, 60));
    }

    // The conversions in floating point, which must not round to whole units on the way.
    void twipsExactos()
    {
        QCOMPARE(Twips::enPixeles(600), 40.0);
        QCOMPARE(Twips::desdePixeles(40), 600.0);
        // The tolerance pins the factor to 566.92914 twips per centimetre as written. The longer
        // quotient 1440 / 2.54 = 566.929133858 differs from it by about 0.000006 and would fail
        // here, so replacing the constant with the division changes the result.
        QVERIFY(qAbs(Twips::desdeCentimetros(1.0) - 566.92914) < 1e-9);
        QVERIFY(qAbs(Twips::desdeCentimetros(10.0) - 5669.2914) < 1e-6);
        // The way back with the same factor: 566.92914 x 2.5 = 1417.32285.
        QVERIFY(qAbs(Twips::enCentimetros(1417.32285) - 2.5) < 1e-6);
    }

    // Half a pixel is 7.5 twips, so the rows sit just under, just over and exactly on that limit:
    // 7 / 15 = 0.47 gives 0 and 8 / 15 = 0.53 gives 1.
    void pixelesRedondeados_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixeles");
        QTest::newRow("menos de medio") << 7.0 << 0;
        QTest::newRow("mas de medio") << 8.0 << 1;
        QTest::newRow("medio hacia arriba") << 7.5 << 1;
        // Halves go away from zero on both sides: -0.5 becomes -1, not 0. Adding 0.5 and taking
        // the floor would give 0 and fail this row.
        QTest::newRow("medio negativo") << -7.5 << -1;
        QTest::newRow("pagina alta") << 60000.0 << 4000;
    }
    void pixelesRedondeados()
    {
        QFETCH(double, twips);
        QFETCH(int, pixeles);
        QCOMPARE(Twips::aPixeles(twips), pixeles);
    }

    // Rectangles round their edges: two panes that meet in twips meet in pixels.
    void rectangulosPorBordes()
    {
        // The left edge 0.5 rounds to 1 and the right edge 22.5 / 15 = 1.5 rounds to 2, so the
        // width is 2 - 1 = 1. The size is the difference of the rounded edges, not a rounded size.
        QCOMPARE(Twips::aPixeles(QRectF(7.5, 0, 15, 15)), QRect(1, 0, 1, 1));
        const QRect izquierda = Twips::aPixeles(QRectF(0, 0, 22.5, 15));
        // The shared edge at 22.5 twips is 1.5 pixels and rounds to 2 for both panes. The left one
        // covers 0 to 2, the right one 2 to 3. Rounding the widths alone would make the right pane
        // 2 pixels wide and push its far edge to 4.
        const QRect derecha = Twips::aPixeles(QRectF(22.5, 0, 22.5, 15));
        QCOMPARE(izquierda.x() + izquierda.width(), derecha.x());
        // An origin left of and above zero, with edges on whole pixels: -9600 / 15 = -640, and the
        // far edge 9600 / 15 = 640 gives the width of 1280.
        QCOMPARE(Twips::aPixeles(QRectF(-9600, -4500, 19200, 9000)), QRect(-640, -300, 1280, 600));
    }

    // A colour number holds red in its lowest byte, then green, then blue: 6403197 = 125 + 180 x
    // 256 + 97 x 65536. The pure red and pure blue rows would trade places if the byte order were
    // turned round.
    void colores_data()
    {
        QTest::addColumn<ColorVB>("numero");
        QTest::addColumn<QColor>("color");
        QTest::newRow("verde") << ColorVB(6403197) << QColor(125, 180, 97);
        QTest::newRow("verde menu") << ColorVB(7263660) << QColor(0xAC, 0xD5, 0x6E);
        QTest::newRow("negro") << ColorVB(0) << QColor(0, 0, 0);
        QTest::newRow("blanco") << ColorVB(16777215) << QColor(255, 255, 255);
        QTest::newRow("rojo") << ColorVB(255) << QColor(255, 0, 0);
        QTest::newRow("azul") << ColorVB(16711680) << QColor(0, 0, 255);
        QTest::newRow("borde") << ColorVB(14737632) << QColor(224, 224, 224);
    }
    // Both directions are checked on the same row, so a number must survive the trip to a QColor
    // and back unchanged.
    void colores()
    {
        QFETCH(ColorVB, numero);
        QFETCH(QColor, color);
        QCOMPARE(vbColor(numero), color);
        QCOMPARE(vbColor(color), numero);
    }

    // Valid numbers run from 0 to 16777215, and the values on either side give an invalid QColor.
    // Back the other way an invalid colour becomes 0, the same number as black, so the difference
    // is lost once it has been turned into a number.
    void colorFueraDeRango()
    {
        QVERIFY(!vbColor(-1).isValid());
        QVERIFY(!vbColor(16777216).isValid());
        QCOMPARE(vbColor(QColor()), ColorVB(0));
    }

    // The order of the keys is part of what is checked, because a picture is also asked for by its
    // 1-based place. The same key may stand at different places in different lists: icoDoc is
    // number 10 in ico32x32 but number 3 in ico48x48. Inserting a key in the middle renumbers
    // those after it.
    void listas_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QSize>("tamano");
        QTest::addColumn<QStringList>("claves");
        QTest::newRow("16") << "ico16x16" << QSize(16, 16)
                            << QStringList{"icoSaved",      "icoSavedG",    "icoErase",
                                           "icoEraseW",     "icoDownW",     "icoDownG",
                                           "icoDown",       "icoDownFocus", "icoMaxFocus",
                                           "icoMax",        "icoMinFocus",  "icoMin",
                                           "icoIgualFocus", "icoIgual",     "icoSearchFocus",
                                           "icoSearch",     "icoFecha",     "icoFechaFocus"};
        QTest::newRow("24") << "ico24x24" << QSize(24, 24)
                            << QStringList{"icoFormMin",  "icoFormMax", "icoFormClose",
                                           "icoFormMenu", "icoCheckSI", "icoCheckNO",
                                           "icoCheckOFF"};
        QTest::newRow("32") << "ico32x32" << QSize(32, 32)
                            << QStringList{"icoEstadoON",   "icoEstadoOFF",   "icoEstadoOX",
                                           "icoPacienteON", "icoPacienteOFF", "curHand",
                                           "icoCheckON",    "icoCheckOFF",    "icoCheckOX",
                                           "icoDoc",        "icoDocP",        "icoPre",
                                           "icoPreP",       "icoImgP",        "icoCheckOFFb",
                                           "icoCheckONb",   "icoEstadoONb",   "icoEstadoOFFb",
                                           "icoEstadoOXb"};
        QTest::newRow("48") << "ico48x48" << QSize(48, 48)
                            << QStringList{"icoEstadoON",      "icoEstadoOFF",     "icoDoc",
                                           "icoPrescripcionU", "icoPrescripcionT", "curHand"};
        QTest::newRow("fondo") << "imgFDO_Docs" << QSize(600, 81) << QStringList{"imgFondo"};
    }
    void listas()
    {
        QFETCH(QString, lista);
        QFETCH(QSize, tamano);
        QFETCH(QStringList, claves);
        // Taken by reference, so the checks below ask one and the same list object by key and by
        // number.
        const ListaImagenes &l = Iconos::lista(lista);
        QCOMPARE(l.tamano(), tamano);
        QCOMPARE(l.claves(), claves); // the index of a picture is its place in the list
        // The loop counts from 0 as the QStringList does, while the list counts from 1, hence the
        // i + 1 in both checks by number.
        for (int i = 0; i < claves.size(); ++i) {
            const QPixmap px = l.imagen(claves.at(i));
            QVERIFY2(!px.isNull(), qPrintable(claves.at(i)));
            QCOMPARE(px.size(), tamano);
            QVERIFY2(tieneTrazo(px), qPrintable(claves.at(i)));
            QCOMPARE(l.indice(claves.at(i)), i + 1);
            // Equal cache keys mean that both lookups returned copies of one pixmap. Two separate
            // drawings with identical pixels would have different keys and fail.
            QCOMPARE(l.imagen(i + 1).cacheKey(), px.cacheKey());
        }
    }

    // QSize takes the width first, so this picture is 1 pixel wide and 24 high: the list's name
    // gives the height before the width.
    void listaDeUnPixel()
    {
        const ListaImagenes &l = Iconos::lista("ico24x1");
        QCOMPARE(l.cantidad(), 1);
        QCOMPARE(l.imagen(1).size(), QSize(1, 24));
    }

    // Something unknown is answered with an empty value: a null pixmap, a list with no pictures,
    // or index 0. Zero can stand for "not found" because real places start at 1.
    void clavesDesconocidas()
    {
        QVERIFY(Iconos::imagen("ico16x16", "icoFormClose").isNull()); // it lives in ico24x24
        QVERIFY(Iconos::imagen("ico16x16", "noExiste").isNull());
        // An unknown list name still yields a list object that can be asked for its count, so a
        // caller need not test the name first.
        QCOMPARE(Iconos::lista("ico99").cantidad(), 0);
        QCOMPARE(Iconos::lista("ico16x16").indice("noExiste"), 0);
        QVERIFY(Iconos::lista("ico16x16").imagen(0).isNull());
        // ico16x16 holds 18 pictures, so 19 is the first number past its end, as 0 is the first
        // before its start.
        QVERIFY(Iconos::lista("ico16x16").imagen(19).isNull());
        QVERIFY(Iconos::dibujar("noExiste", {16, 16}).isNull());
    }

    // These cursor keys map to Qt's standard shapes, so comparing shape() is enough and no pixmap
    // needs looking at.
    void cursores()
    {
        QCOMPARE(Iconos::cursor("curHand").shape(), Qt::PointingHandCursor);
        QCOMPARE(Iconos::cursor("curHandExpandir").shape(), Qt::OpenHandCursor);
        QCOMPARE(Iconos::cursor("curHandExpandirHold").shape(), Qt::ClosedHandCursor);
        QVERIFY(!Iconos::iconoPrograma().isNull());
        // availableSizes() lists the sizes the icon really holds, so this fails if 256 x 256 could
        // be had only by enlarging a smaller picture.
        QVERIFY(Iconos::iconoPrograma().availableSizes().contains(QSize(256, 256)));
    }

    // The checks show the order of the setColores arguments: the first is the back at rest, the
    // second the back under the mouse and the fourth the caption under the mouse. The four values
    // differ, so a mix-up shows at once.
    void botonColores()
    {
        BotonPlano b("&Aceptar");
        b.resize(120, 40);
        b.setColores(QColor(44, 48, 58), QColor(51, 55, 66), Qt::white, QColor(1, 2, 3));
        QCOMPARE(b.cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(b.fondoActual(), QColor(44, 48, 58));
        // grab() paints the button without showing it. The pixel at (2, 2) lies near the corner,
        // away from the centred caption, so it shows the back alone.
        QCOMPARE(b.grab().toImage().pixelColor(2, 2), QColor(44, 48, 58));

        // The enter event is built and sent by hand, which makes the test independent of where the
        // real pointer is. sendEvent delivers it before returning, so the next line can check the
        // result.
        QEnterEvent entrar(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&b, &entrar);
        QVERIFY(b.encima());
        QCOMPARE(b.textoActual(), QColor(1, 2, 3));
        QCOMPARE(b.grab().toImage().pixelColor(2, 2), QColor(51, 55, 66));

        QEvent salir(QEvent::Leave);
        QApplication::sendEvent(&b, &salir);
        QCOMPARE(b.grab().toImage().pixelColor(2, 2), QColor(44, 48, 58));

        // A disabled button keeps its normal colours under the mouse.
        b.setEnabled(false);
        QApplication::sendEvent(&b, &entrar);
        QCOMPARE(b.fondoActual(), QColor(44, 48, 58));
    }

    // Both backs are white and there is no caption, so a change of colour at the centre can come
    // only from the picture.
    void botonImagenBajoElRaton()
    {
        BotonPlano b;
        b.resize(40, 24);
        b.setColores(Qt::white, Qt::white, Qt::black, Qt::black);
        QPixmap normal(16, 16), encima(16, 16);
        normal.fill(Qt::red);
        encima.fill(Qt::blue);
        b.setImagen(normal);
        b.setImagenEncima(encima);
        // A 16 x 16 picture centred in a 40 x 24 button covers x from 12 to 27 and y from 4 to 19,
        // so this point falls well inside it.
        const QPoint centro(20, 12);
        QCOMPARE(b.grab().toImage().pixelColor(centro), QColor(Qt::red));
        QEnterEvent entrar(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&b, &entrar);
        QCOMPARE(b.grab().toImage().pixelColor(centro), QColor(Qt::blue));
        QEvent salir(QEvent::Leave);
        QApplication::sendEvent(&b, &salir);
        QCOMPARE(b.grab().toImage().pixelColor(centro), QColor(Qt::red));
    }

    // The button is sized by its own sizeHint before the click. The hint must exceed 16, the width
    // of the picture alone, because the caption needs room too. mouseClick without a position
    // presses at the centre.
    void botonPulsado()
    {
        BotonPlano b("Guardar");
        b.setImagen(Iconos::imagen("ico16x16", "icoSaved"));
        QSignalSpy clic(&b, &QPushButton::clicked);
        b.resize(b.sizeHint());
        QVERIFY(b.sizeHint().width() > 16);
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(clic.count(), 1);
    }

    void botonAlineadoConImagenDetras()
    {
        // A caption at the left after a margin, the picture after the caption,
        // as the main menu's entries and the view buttons are drawn.
        BotonPlano b("Documentos");
        b.setColores(QColor(79, 79, 79), QColor(95, 95, 95), Qt::white, Qt::white);
        b.resize(200, 30);
        b.setAlineacion(Qt::AlignLeft, 20);
        const QImage izquierda = b.grab().toImage();
        // Goes through the image column by column, so the first hit is the leftmost light pixel at
        // whatever height it lies. The limit of 200 separates the white caption from the grey back
        // of 79. With no hit it returns -1, which the range check then refuses.
        const auto primeraColumnaBlanca = [](const QImage &img) {
            for (int x = 0; x < img.width(); ++x)
                for (int y = 0; y < img.height(); ++y)
                    if (img.pixelColor(x, y).lightness() > 200)
                        return x;
            return -1;
        };
        const int inicio = primeraColumnaBlanca(izquierda);
        // The caption may start a few pixels after the margin of 20, since a letter has some blank
        // space on its left and its faint edge pixels do not pass the limit.
        QVERIFY(inicio >= 20 && inicio < 26);

        BotonPlano flecha("Ver");
        flecha.setColores(QColor(172, 213, 110), QColor(185, 229, 119), Qt::white, Qt::white);
        // The arrow is drawn in red so that it can be told from the rest: the white caption has
        // too much green, and the green back has red 172, below the limit of 200.
        flecha.setImagen(Iconos::dibujarEn("icoDownW", {16, 16}, QColor(255, 0, 0)));
        flecha.resize(160, 30);
        // Reads only row 15, the middle of the 30-pixel height, where the vertically centred
        // picture must cross.
        const auto columnaRoja = [](const QImage &img) {
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, 15).red() > 200 && img.pixelColor(x, 15).green() < 80)
                    return x;
            return -1;
        };
        // The same button is measured in both arrangements, so only the order of picture and
        // caption differs between the two positions.
        const int antes = columnaRoja(flecha.grab().toImage());
        flecha.setImagenDetras(true);
        const int detras = columnaRoja(flecha.grab().toImage());
        QVERIFY(antes >= 0 && detras >= 0);
        // The picture moves past the caption; the pair stays centred.
        QVERIFY(detras > antes + 10);
        // 16 is the picture's width: its right end, too, must stay inside the 160-pixel button.
        QVERIFY(detras + 16 < 160);
    }

    // A disabled button is drawn otherwise than enabled, its back too, half
    // way to what lies under it: a coloured button with a white caption
    // would otherwise look enabled. One with a disabled caption colour of
    // its own keeps its back.
    void botonDeshabilitadoSeVeApagado_data()
    {
        // An invalid QColor in the last column means that the button is given no disabled caption
        // colour of its own; the test then leaves that setter uncalled.
        QTest::addColumn<QColor>("fondo");
        QTest::addColumn<QColor>("texto");
        QTest::addColumn<QColor>("textoDeshabilitado");
        QTest::newRow("verde, letra blanca")
            << QColor(125, 181, 97) << QColor(Qt::white) << QColor();
        QTest::newRow("gris claro, letra oscura")
            << QColor(240, 240, 240) << QColor(44, 48, 58) << QColor();
        QTest::newRow("oscuro, letra apagada propia")
            << QColor(79, 79, 79) << QColor(Qt::white) << QColor(0xA9, 0xB3, 0xA0);
    }
    void botonDeshabilitadoSeVeApagado()
    {
        QFETCH(QColor, fondo);
        QFETCH(QColor, texto);
        QFETCH(QColor, textoDeshabilitado);
        // A white parent gives a known colour to fade towards. It must fill its own background, or
        // the colour under the button would not be certain.
        QWidget debajo;
        debajo.setAutoFillBackground(true);
        QPalette paleta = debajo.palette();
        paleta.setColor(QPalette::Window, Qt::white);
        debajo.setPalette(paleta);
        debajo.resize(140, 50);
        // The parent owns the button and deletes it when it goes out of scope.
        auto *b = new BotonPlano("Renombrar", &debajo);
        b->setGeometry(10, 10, 120, 30);
        b->setColores(fondo, fondo, texto, texto);
        if (textoDeshabilitado.isValid())
            b->setColorTextoDeshabilitado(textoDeshabilitado);
        // The picture is taken from the parent, cut to the button's rectangle, so that it includes
        // what lies under the button. As the lambda grabs anew on each call, it can be used before
        // and after disabling.
        const auto cara = [&] { return debajo.grab(b->geometry()).toImage().pixelColor(2, 2); };
        QCOMPARE(cara(), fondo);
        b->setEnabled(false);
        const QColor apagada = cara();
        if (textoDeshabilitado.isValid()) {
            QCOMPARE(apagada, fondo);
            return;
        }
        QVERIFY(apagada != fondo);
        // Per channel the expected value is the middle between the back and white 255. For the
        // green row 125 gives 190, 181 gives 218 and 97 gives 176. The margin of 2 allows for
        // rounding in the blend, and a channel may not get darker.
        for (const auto &[de, hasta] :
             {std::pair{fondo.red(), apagada.red()}, std::pair{fondo.green(), apagada.green()},
              std::pair{fondo.blue(), apagada.blue()}})
            QVERIFY2(hasta >= de && qAbs(hasta - (de + 255) / 2) <= 2,
                     qPrintable(apagada.name() + " por " + fondo.name()));
    }

    void botonDeshabilitadoConColorPropio()
    {
        BotonPlano b("Salir");
        b.setColores(QColor(79, 79, 79), QColor(95, 95, 95), Qt::white, Qt::white);
        b.setColorTextoDeshabilitado(QColor(0xA9, 0xB3, 0xA0));
        b.resize(120, 30);
        b.setEnabled(false);
        // Collects the distinct pixel values of the whole button. Smoothed letter edges produce
        // many mixtures, so the test asks only whether an exact colour occurs, without depending
        // on where a letter falls.
        QSet<QRgb> colores;
        const QImage img = b.grab().toImage();
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                colores.insert(img.pixel(x, y));
        // The caption in its own colour at full strength, not a faded white.
        QVERIFY(colores.contains(QColor(0xA9, 0xB3, 0xA0).rgb()));
        QVERIFY(!colores.contains(QColor(Qt::white).rgb()));
    }

    // The style travels through the table as an int and is cast back to the enum in the test.
    void barraTitulo_data()
    {
        QTest::addColumn<int>("estilo");
        QTest::addColumn<QColor>("fondo");
        QTest::newRow("familia") << int(BarraTitulo::Estilo::Familia) << QColor(44, 48, 58);
        QTest::newRow("programa") << int(BarraTitulo::Estilo::Programa) << QColor(79, 79, 79);
    }
    void barraTitulo()
    {
        QFETCH(int, estilo);
        QFETCH(QColor, fondo);
        QWidget ventana;
        ventana.resize(600, 400);
        auto *barra = new BarraTitulo(&ventana, BarraTitulo::Estilo(estilo));
        // The bar brings its own height, checked below to be 40. The test sets only the width, and
        // the close button is then expected at the right end of it.
        barra->setGeometry(0, 0, 600, barra->height());
        barra->setTitulo("Clinara");
        QCOMPARE(barra->objectName(), QString("FormBarraTitulo"));
        QCOMPARE(barra->height(), 40);
        QCOMPARE(barra->colorFondo(), fondo);
        QCOMPARE(barra->titulo()->objectName(), QString("FormBarraTituloTXT"));
        QCOMPARE(barra->titulo()->text(), QString("Clinara"));
        auto *cerrar = barra->botonCerrar();
        QCOMPARE(cerrar->objectName(), QString("FormCerrar"));
        QCOMPARE(cerrar->toolTip(), QString("Ctrl + Q"));
        QVERIFY(cerrar->text().isEmpty());
        QVERIFY(!cerrar->imagen().isNull());
        QCOMPARE(cerrar->geometry(), QRect(600 - 67, 0, 67, 40));
        // Half way along the bar and one row from the top, the pixel is clear of the close button
        // and of the title's letters. The Programa style draws a pattern, so there either of its
        // two tones is accepted.
        const QColor pixel = barra->grab().toImage().pixelColor(300, 1);
        if (estilo == int(BarraTitulo::Estilo::Familia))
            QCOMPARE(pixel, fondo);
        else
            QVERIFY(pixel == fondo || pixel == QColor(85, 85, 85)); // hatching
        // The width is given in twips: 765 / 15 = 51 pixels.
        barra->setAnchoCerrar(765);
        QCOMPARE(cerrar->width(), 51);
    }

    // With the bar set as not movable the press must still be reported; only the drag and its
    // signal fall away.
    void barraArrastra_data()
    {
        QTest::addColumn<bool>("movible");
        QTest::newRow("movible") << true;
        QTest::newRow("quieta") << false; // a maximised main window
    }
    void barraArrastra()
    {
        QFETCH(bool, movible);
        // Offscreen there is no system move: the bar drags the window itself.
        QWidget ventana;
        // Without a frame pos() is the corner of the window's own surface, so the distance moved
        // can be compared directly with that of the mouse.
        ventana.setWindowFlag(Qt::FramelessWindowHint);
        ventana.setGeometry(100, 100, 400, 300);
        auto *barra = new BarraTitulo(&ventana);
        barra->setGeometry(0, 0, 400, barra->height());
        barra->setMovible(movible);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QSignalSpy arrastre(barra, &BarraTitulo::arrastrada);
        QSignalSpy pulsada(barra, &BarraTitulo::pulsada);
        QSignalSpy doble(barra, &BarraTitulo::dobleClic);
        const QPoint antes = ventana.pos();
        QTest::mousePress(barra, Qt::LeftButton, {}, QPoint(100, 10));
        // Built by hand so that the move carries the left button as held down: the button that
        // changed is none, the buttons held are the left one. The global position is worked out
        // before the window moves.
        QMouseEvent mover(QEvent::MouseMove, QPointF(130, 30), barra->mapToGlobal(QPointF(130, 30)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(barra, &mover);
        QTest::mouseRelease(barra, Qt::LeftButton, {}, QPoint(130, 30));
        QCOMPARE(pulsada.count(), 1);
        QCOMPARE(arrastre.count(), movible ? 1 : 0);
        // The press was at (100, 10) and the move goes to (130, 30), so a movable window must end
        // 30 pixels to the right and 20 down.
        const QPoint despues = movible ? antes + QPoint(30, 20) : antes;
        QCOMPARE(ventana.pos(), despues);
        // A double click is told apart and drags nothing.
        QTest::mouseDClick(barra, Qt::LeftButton, {}, QPoint(100, 10));
        QCOMPARE(doble.count(), 1);
        QCOMPARE(ventana.pos(), despues);
    }

    // With the window buttons added, the close button becomes a child of a frame shared by all
    // three, and its geometry is then relative to that frame and no longer to the bar.
    void barraConBotonesDeVentana()
    {
        QWidget ventana;
        ventana.resize(600, 400);
        auto *barra = new BarraTitulo(&ventana, BarraTitulo::Estilo::Programa);
        barra->setGeometry(0, 0, 600, barra->height());
        barra->setAnchoCerrar(845);
        barra->agregarBotonesVentana();
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QWidget *marco = barra->marcoBotones();
        QVERIFY(marco && barra->botonMinimizar() && barra->botonMaximizar());
        QCOMPARE(barra->botonCerrar()->parentWidget(), marco);
        // Minimise, maximise and close side by side at the right end.
        // Edges at whole pixels of 845, 1690 and 2535 twips.
        QCOMPARE(marco->geometry(), QRect(600 - 169, 0, 169, 40));
        // Edges are rounded, not widths: 845 / 15 = 56.33 gives 56, 1690 / 15 = 112.67 gives 113
        // and 2535 / 15 = 169. That is why the middle button is 57 wide and the others 56, without
        // gaps between them.
        QCOMPARE(barra->botonMinimizar()->geometry(), QRect(0, 0, 56, 40));
        QCOMPARE(barra->botonMaximizar()->geometry(), QRect(56, 0, 57, 40));
        QCOMPARE(barra->botonCerrar()->geometry(), QRect(113, 0, 56, 40));
        QVERIFY(!barra->botonMinimizar()->imagen().isNull());
        QCOMPARE(barra->botonMaximizar()->colorFondoEncima(), QColor(95, 95, 95));

        // A window that places the parts itself: resizing the bar moves nothing.
        barra->setAcomodoPropio(false);
        marco->move(10, 0);
        barra->titulo()->setGeometry(200, 8, 100, 22);
        // The bar shrinks from 600 to 500. A frame still kept at the right end would now sit at
        // 500 - 169 = 331 instead of 10.
        barra->resize(500, barra->height());
        QCOMPARE(marco->pos(), QPoint(10, 0));
        QCOMPARE(barra->titulo()->geometry(), QRect(200, 8, 100, 22));
    }

    // Columns are numbered from 1 in the order they are added, and agregarColumna returns that
    // number. Asking for an unknown key gives 0. A column added with false as its last argument
    // exists and can be found but stays hidden until it is made visible.
    void rejillaColumnas()
    {
        Rejilla r;
        QCOMPARE(r.agregarColumna("Nombre", "Nombre"), 1);
        QCOMPARE(r.agregarColumna("NoHIstoria", QString(), Qt::AlignRight, -1, 0, false), 2);
        QCOMPARE(r.columna("NoHIstoria"), 2);
        QCOMPARE(r.columna("nada"), 0);
        QCOMPARE(r.claveColumna(1), QString("Nombre"));
        QVERIFY(r.columnaVisible(1));
        QVERIFY(!r.columnaVisible(2));
        r.setColumnaVisible(2, true);
        QVERIFY(r.columnaVisible(2));
    }

    // Removing the columns removes the rows with them and forgets the keys, so a grid can be built
    // again for other contents with numbers starting from 1. The old key must not lead to a new
    // column.
    void rejillaColumnasDeNuevo()
    {
        Rejilla r;
        r.agregarColumna("Nombre");
        r.agregarColumna("NoHIstoria", QString(), Qt::AlignLeft, -1, -1, false);
        r.setCelda(1, 1, "ANA");
        r.quitarColumnas();
        QCOMPARE(r.columnas(), 0);
        QCOMPARE(r.filas(), 0);
        QCOMPARE(r.columna("Nombre"), 0);
        QCOMPARE(r.agregarColumna("Texto", "Texto"), 1);
        QCOMPARE(r.columna("Texto"), 1);
        QCOMPARE(r.claveColumna(1), QString("Texto"));
    }

    void rejillaCeldas()
    {
        Rejilla r;
        r.setImagenes(Iconos::lista("ico32x32"));
        r.agregarColumna("Nombre");
        r.agregarColumna("NoHIstoria", QString(), Qt::AlignLeft, -1, 0, false);
        // Redrawing is turned off around a batch of changes and must be turned on again
        // afterwards. The cells written in between have to be there all the same.
        r.setRedibujar(false);
        QVERIFY(!r.redibujar());
        // QColor reads this number as 0xRRGGBB, giving red 117, green 98 and blue 87. vbColor
        // would read the same number with red and blue exchanged, so the two must not be mixed.
        r.setCelda(3, 1, "ANA PÉREZ", Rejilla::UnaLineaCentrada, 4, QColor(7692887));
        // A cell can be addressed by the column's key as well as by its number, even when that
        // column is hidden.
        r.setCelda(3, "NoHIstoria", "123");
        r.setRedibujar(true);
        QVERIFY(r.redibujar());
        QCOMPARE(r.filas(), 3); // rows before the set one are added
        QCOMPARE(r.celda(3, 1), QString("ANA PÉREZ"));
        QCOMPARE(r.celda(3, "NoHIstoria"), QString("123"));
        QCOMPARE(r.colorCelda(3, 1), QColor(7692887));
        QCOMPARE(r.iconoCelda(3, 1), 4);
        // The format given as UnaLineaCentrada reads back as this number, which the alignment rows
        // further down use as their plain case.
        QCOMPARE(r.formatoCelda(3, 1), 262180);
        QCOMPARE(r.celda(1, 1), QString());
        // Reading and writing differ here: setCelda beyond the last row adds rows, while celda
        // only answers with an empty string.
        QCOMPARE(r.celda(9, 1), QString()); // outside: empty, nothing added
        QCOMPARE(r.filas(), 3);
        // A row must be at least as high as the pictures of the list set above, which are 32
        // pixels.
        QVERIFY(r.verticalHeader()->defaultSectionSize() >= 32);
        r.resize(300, 200);
        QVERIFY(!r.grab().isNull()); // the delegate paints icon and text
        // limpiar takes away the rows but keeps the columns, unlike quitarColumnas, which takes
        // both.
        r.limpiar();
        QCOMPARE(r.filas(), 0);
        QCOMPARE(r.columnas(), 2);
    }

    // A cell's DT_CENTER or DT_RIGHT flag places its text over the column's
    // alignment; without either flag the column's alignment holds.
    void rejillaAlineacionDeCelda_data()
    {
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("lugar");
        const int izquierda = int(Qt::AlignLeft | Qt::AlignVCenter);
        const int centro = int(Qt::AlignCenter);
        // The cell formats differ by one flag: 262181 is 262180 + 1, with DT_CENTER, and 262182 is
        // 262180 + 2, with DT_RIGHT. The rows cross them with different column alignments, so a
        // cell that merely followed its column would be caught.
        QTest::newRow("centrada en columna a la izquierda") << izquierda << 262181 << "centro";
        QTest::newRow("a la derecha en columna centrada") << centro << 262182 << "derecha";
        QTest::newRow("a la derecha en columna a la izquierda") << izquierda << 262182 << "derecha";
        QTest::newRow("sin marca, columna centrada") << centro << 262180 << "centro";
        QTest::newRow("sin marca, columna a la izquierda") << izquierda << 262180 << "izquierda";
        QTest::newRow("varias líneas a la derecha")
            << izquierda << int(Rejilla::VariasLineas | Rejilla::DT_RIGHT) << "derecha";
    }

    void rejillaAlineacionDeCelda()
    {
        QFETCH(int, columna);
        QFETCH(int, formato);
        QFETCH(QString, lugar);
        Rejilla r;
        r.agregarColumna("Texto", "Texto", Qt::Alignment(columna), -1, 240);
        r.setAltoFilas(30);
        r.setCelda(1, 1, "J45", formato);
        r.resize(300, 100);
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        // visualItemRect answers in viewport coordinates, so it is the viewport that is grabbed
        // and not the whole grid, whose headers would shift the picture. Row 1, column 1 of the
        // grid is item (0, 0) in Qt's own numbering.
        const QRect celda = r.visualItemRect(r.item(0, 0));
        const QPair<int, int> tinta = tramoOscuro(r.viewport()->grab().toImage(), celda);
        QVERIFY(tinta.first < tinta.second);
        // The space left free on each side of the ink tells where the text sits. A short text in a
        // wide cell makes the three cases clearly different.
        const int antes = tinta.first - celda.left();
        const int despues = celda.right() - tinta.second;
        if (lugar == "izquierda") {
            QVERIFY2(antes < 10 && despues > 150,
                     qPrintable(QString("%1 %2").arg(antes).arg(despues)));
        } else if (lugar == "derecha") {
            QVERIFY2(despues < 10 && antes > 150,
                     qPrintable(QString("%1 %2").arg(antes).arg(despues)));
        } else {
            // Centred text may be off by 3 pixels, since the free space may be odd and letters
            // carry uneven blank space at their sides.
            QVERIFY2(antes > 80 && qAbs(antes - despues) <= 3,
                     qPrintable(QString("%1 %2").arg(antes).arg(despues)));
        }
    }

    // The icon is found by its colour in the painted cell, 8 pixels from the left edge and at half
    // the height, so this tests the painting as well as the stored value.
    void rejillaIconoPropio()
    {
        // A cell without a picture of the list shows its own (a file's icon).
        Rejilla r;
        r.agregarColumna("Documento");
        r.setAltoFilas(24);
        r.setCelda(1, 1, "informe.pdf", Rejilla::UnaLineaCentrada);
        QPixmap verde(32, 32);
        verde.fill(Qt::green);
        r.setIconoPropio(1, 1, QIcon(verde));
        QCOMPARE(r.iconoPropio(1, 1).pixmap(8).toImage().pixelColor(1, 1), QColor(Qt::green));
        // The grid has a single row; asking for the icon of row 2 gives a null icon.
        QVERIFY(r.iconoPropio(2, 1).isNull());
        r.resize(300, 100);
        const QRect celda = r.visualItemRect(r.item(0, 0));
        const QImage imagen = r.viewport()->grab().toImage();
        QCOMPARE(imagen.pixelColor(celda.left() + 8, celda.center().y()), QColor(Qt::green));
    }

    // Rows are counted from 1 in the grid's own methods and signals, and 0 means that none is
    // chosen. item() keeps Qt's count from 0, so item(3, 0) below is the row reported as 4.
    void rejillaSeleccion()
    {
        Rejilla r;
        r.agregarColumna("Texto");
        for (int i = 1; i <= 4; ++i)
            r.setCelda(i, 1, QString("fila %1").arg(i), Rejilla::VariasLineas);
        r.resize(300, 200);
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        QSignalSpy cambio(&r, &Rejilla::seleccionCambiada);
        QSignalSpy doble(&r, &Rejilla::dobleClic);
        QCOMPARE(r.filaSeleccionada(), 0);
        r.setFilaSeleccionada(2);
        QCOMPARE(r.filaSeleccionada(), 2);
        // The choice made by the program is announced as well, once, with the row and then the
        // column as arguments.
        QCOMPARE(cambio.count(), 1);
        QCOMPARE(cambio.last().at(0).toInt(), 2);
        QCOMPARE(cambio.last().at(1).toInt(), 1);
        const QRect celda = r.visualItemRect(r.item(3, 0));
        QTest::mouseClick(r.viewport(), Qt::LeftButton, {}, celda.center());
        QTest::mouseDClick(r.viewport(), Qt::LeftButton, {}, celda.center());
        QCOMPARE(doble.count(), 1);
        QCOMPARE(doble.last().at(0).toInt(), 4);
        r.limpiarSeleccion();
        QCOMPARE(r.filaSeleccionada(), 0);
    }

    // The focus alone chooses no row: a grid taken by Tab, by its window
    // coming to the front or by the program shows no row as current, and a
    // button reading the chosen row finds none, as it sees. The arrow keys
    // and the mouse then choose, and a chosen row stays chosen across focus.
    void rejillaFocoNoElige_data()
    {
        // The reason is kept as an int because it decides in the test how the focus is given: with
        // a real Tab key press, or with a direct setFocus.
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("razon");
        QTest::newRow("una fila, Tab") << 1 << int(Qt::TabFocusReason);
        QTest::newRow("una fila, ventana al frente") << 1 << int(Qt::ActiveWindowFocusReason);
        QTest::newRow("tres filas, Tab") << 3 << int(Qt::TabFocusReason);
        QTest::newRow("tres filas, programa") << 3 << int(Qt::OtherFocusReason);
    }

    void rejillaFocoNoElige()
    {
        QFETCH(int, filas);
        QFETCH(int, razon);
        QWidget ventana;
        // Created before the grid, so Qt's tab order leads from this field to the grid and a Tab
        // pressed here arrives there.
        auto *antes = new QLineEdit(&ventana);
        auto *r = new Rejilla(&ventana);
        r->agregarColumna("Texto");
        for (int i = 1; i <= filas; ++i)
            r->setCelda(i, 1, QString("fila %1").arg(i), Rejilla::UnaLineaCentrada);
        r->setGeometry(0, 30, 300, 150);
        ventana.resize(300, 200);
        ventana.show();
        // Widgets get keyboard focus only in the active window, so without this wait the focus
        // checks would depend on timing.
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        antes->setFocus();
        QSignalSpy cambio(r, &Rejilla::seleccionCambiada);
        if (razon == Qt::TabFocusReason)
            QTest::keyClick(antes, Qt::Key_Tab);
        else
            r->setFocus(Qt::FocusReason(razon));
        QTRY_VERIFY(r->hasFocus());
        // Qt's item views may make their first cell current when they take the focus without
        // having one. Here the current row must stay -1, and no change may be announced.
        QCOMPARE(r->currentRow(), -1);
        QCOMPARE(r->filaSeleccionada(), 0);
        QCOMPARE(cambio.count(), 0);
        // Tab leaves the grid: it walks no cells.
        QTest::keyClick(r, Qt::Key_Tab);
        QVERIFY(!r->hasFocus());
        QCOMPARE(r->filaSeleccionada(), 0);
        QCOMPARE(cambio.count(), 0);
        r->setFocus(Qt::BacktabFocusReason);
        QTest::keyClick(r, Qt::Key_Down);
        // With no row current, the first Down lands on row 1, not row 2. The grid says 1 where
        // currentRow() says 0.
        QCOMPARE(r->filaSeleccionada(), 1);
        QCOMPARE(r->currentRow(), 0);
        QCOMPARE(cambio.count(), 1);
        antes->setFocus(Qt::TabFocusReason);
        r->setFocus(Qt::TabFocusReason);
        QCOMPARE(r->filaSeleccionada(), 1);
        // Clicks on the last row: item index filas - 1, reported as filas. In the rows with a
        // single line it is the one already chosen, and it must stay so.
        QTest::mouseClick(r->viewport(), Qt::LeftButton, {},
                          r->visualItemRect(r->item(filas - 1, 0)).center());
        QCOMPARE(r->filaSeleccionada(), filas);
    }

    // A title label cut at its width: it draws the start of its text and
    // "…", keeps the whole text, and draws it whole again once it is wide enough.
    void etiquetaRecortada()
    {
        const QString texto = "EVOLUCIÓN DE LA CONSULTA DE CONTROL PRENATAL";
        EtiquetaRecortada e(texto);
        // The text is measured with the label's own font, so the widths below force a cut or leave
        // room whatever font the machine provides.
        const int entero = e.fontMetrics().horizontalAdvance(texto);
        e.resize(entero / 2, 30);
        QVERIFY(e.textoVisto().endsWith(QChar(0x2026)));
        // Without its final "…" the visible text must be a true beginning of the whole one, so
        // nothing may be left out in the middle.
        QVERIFY(texto.startsWith(e.textoVisto().chopped(1)));
        QCOMPARE(e.text(), texto);
        e.resize(entero + 10, 30);
        QCOMPARE(e.textoVisto(), texto);
        e.setText("CONSULTA");
        // Four pixels leave no room for a letter and the mark, so what is shown is at most one
        // character, possibly none.
        e.resize(4, 30);
        QVERIFY(e.textoVisto().size() <= 1);
    }

    // A locked value box shows what does not fit with "…" ending its last
    // whole line, or its one line cut when it is lower than that line, unless
    // a scroll bar shows it; its text stays whole. Read by position on a
    // picture of the box.
    void cajaValor_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("lineas");
        QTest::addColumn<bool>("barra");
        QTest::addColumn<bool>("marca");
        QTest::addColumn<int>("holgura"); // pixels over its lines, margins included
        QString palabra;
        // Builds 60 letters without a space, so the word offers no place to break. Steps of 7
        // through 26 letters visit each one once before repeating, and i / 26 shifts the next
        // round by one: it starts a, h, o, v, c, and letter 26 is b. Neighbouring letters
        // therefore always differ, and a wrong cut shows in the comparison.
        for (int i = 0; i < 60; ++i)
            palabra += QChar('a' + (i * 7 + i / 26) % 26);
        const QString frase = "Dolor lumbar de tres dias sin nauseas ni trauma previo";
        QTest::newRow("palabra larga, una línea") << palabra << 1 << false << true << 6;
        QTest::newRow("frase larga, una línea") << frase << 1 << false << true << 6;
        QTest::newRow("frase larga, dos líneas") << frase << 2 << false << true << 6;
        // The same sentence is too long here as well, but the rest can be reached by scrolling, so
        // no mark is expected.
        QTest::newRow("frase larga, con barra") << frase << 3 << true << false << 6;
        QTest::newRow("cabe en una línea") << "Hola mundo" << 1 << false << false << 6;
        QTest::newRow("tres renglones en tres") << "Uno\nDos\nTres" << 3 << false << false << 6;
        // Only blank lines lie below the visible one. They hold nothing to read, so they do not
        // count as hidden text.
        QTest::newRow("renglones vacíos debajo") << "Uno\n\n \n" << 1 << false << false << 6;
        QTest::newRow("vacía") << "" << 1 << false << false << 6;
        // A box lower than its one line shows that line cut at its bottom.
        QTest::newRow("tres renglones, caja más baja que uno")
            << "Uno\nDos\nTres" << 1 << false << true << -1;
        QTest::newRow("frase larga, caja más baja que una línea")
            << frase << 1 << false << true << -1;
        // The single line is cut at its bottom but no further text is hidden, so there is no mark.
        // With -1 the box is one pixel lower than its line.
        QTest::newRow("un renglón, caja más baja que él") << "Hola" << 1 << false << false << -1;
    }

    void cajaValor()
    {
        QFETCH(QString, texto);
        QFETCH(int, lineas);
        QFETCH(bool, barra);
        QFETCH(bool, marca);
        QFETCH(int, holgura);
        QWidget ventana;
        ventana.resize(300, 200);
        auto *c = new CajaValor(&ventana);
        c->setReadOnly(true);
        c->setFrameShape(QFrame::NoFrame);
        c->setFont(QFont("DejaVu Sans", 10));
        c->document()->setDocumentMargin(1);
        c->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        c->setVerticalScrollBarPolicy(barra ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        const QFontMetricsF fm(c->font());
        // The height of one line in whole pixels, rounded up; a negative leading is ignored. With
        // holgura 6 a box of two lines is 2 x alto + 6 high, enough for the document margin of 1
        // above and below but not for another line.
        const int alto = qCeil(fm.height() + std::max(0.0, fm.leading()));
        c->setGeometry(10, 10, 150, lineas * alto + holgura);
        c->setPlainText(texto);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        // Asked after the window is on screen, when the box has its final size and its text has
        // been laid out.
        QCOMPARE(!c->marcaResto().isEmpty(), marca);
        QCOMPARE(c->toPlainText(), texto);

        QTemporaryDir dir;
        const QString ruta = dir.filePath("caja.pdf");
        QVERIFY(ventanaEnPdf(ventana, ruta));
        // The area of the box in the units of the printed page. A word counts as belonging to the
        // box if its centre lies inside, so a word that touches the border is not lost.
        const QRectF sitio = puntosEnVentana(*c->viewport(), ventana);
        QStringList vistas;
        for (const PalabraPdf &w : palabrasPdf(ruta))
            if (sitio.contains(w.caja.center()))
                vistas << w.texto;
        const QString leido = vistas.join(' ');
        if (!marca) {
            // Line breaks and runs of blanks are reduced to single spaces, as the words read are
            // joined by one: "Uno\nDos\nTres" is compared as "Uno Dos Tres". With a scroll bar
            // part of the text is out of sight, so there the comparison is left out.
            if (!barra)
                QCOMPARE(leido, QString(texto).simplified());
            return;
        }
        QVERIFY2(leido.endsWith(QChar(0x2026)), qPrintable(leido));
        // Drops the "…" and checks that what remains is the start of the text. Spaces are removed
        // on both sides because join puts one between any two pieces read, even where a long word
        // was merely broken.
        const QString visto = leido.chopped(1).trimmed();
        QVERIFY2(!visto.isEmpty() &&
                     QString(texto).remove(' ').startsWith(QString(visto).remove(' ')),
                 qPrintable(leido));
    }

    // The focus of a window's fields reaches the handler of the field it is
    // for, by its 1-based index; the window's own activation and a pop-up's
    // focus reach none, and neither does a control outside the arrays.
    void focoDeCampos_data()
    {
        // The expected call is written as the text the handlers record: the array, the index and 1
        // for entering or 0 for leaving, so "texto 2 1" is field 2 gaining the focus. An empty
        // string means that no handler may run.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("razon");
        QTest::addColumn<QString>("llamada");
        const int entra = QEvent::FocusIn, sale = QEvent::FocusOut;
        QTest::newRow("texto 2 entra")
            << "texto2" << entra << int(Qt::TabFocusReason) << "texto 2 1";
        QTest::newRow("texto 1 sale")
            << "texto1" << sale << int(Qt::MouseFocusReason) << "texto 1 0";
        QTest::newRow("lista 1 entra")
            << "lista1" << entra << int(Qt::OtherFocusReason) << "lista 1 1";
        QTest::newRow("resultados salen")
            << "resultados" << sale << int(Qt::TabFocusReason) << "resultados 0";
        QTest::newRow("activación de la ventana")
            << "texto1" << entra << int(Qt::ActiveWindowFocusReason) << "";
        QTest::newRow("ventana emergente") << "lista1" << sale << int(Qt::PopupFocusReason) << "";
        QTest::newRow("elemento 0 sin uso") << "texto0" << entra << int(Qt::TabFocusReason) << "";
        QTest::newRow("otro control") << "otro" << entra << int(Qt::TabFocusReason) << "";
    }
    void focoDeCampos()
    {
        QFETCH(QString, control);
        QFETCH(int, tipo);
        QFETCH(int, razon);
        QFETCH(QString, llamada);
        QWidget ventana;
        // The counts given below include the unused element 0: a size of 3 means fields 1 and 2.
        // In textos that place is filled on purpose, to show that it is passed over, while in
        // listas it stays null.
        QLineEdit *textos[3] = {};
        QLineEdit *listas[2] = {};
        QHash<QString, QObject *> controles;
        for (int i = 0; i < 3; ++i)
            controles.insert(QString("texto%1").arg(i), textos[i] = new QLineEdit(&ventana));
        // Element 0 of an array is unused: a control there is no field.
        controles.insert("lista1", listas[1] = new QLineEdit(&ventana));
        controles.insert("resultados", new QLineEdit(&ventana));
        controles.insert("otro", new QLineEdit(&ventana));
        QStringList llamadas;
        CamposConFoco c;
        c.textos = textos;
        c.cantidadTextos = 3;
        c.alTexto = [&](int i, bool e) { llamadas << QString("texto %1 %2").arg(i).arg(e); };
        c.listas = listas;
        c.cantidadListas = 2;
        c.alLista = [&](int i, bool e) { llamadas << QString("lista %1 %2").arg(i).arg(e); };
        c.resultados = controles.value("resultados");
        c.alResultados = [&](bool e) { llamadas << QString("resultados %1").arg(e); };
        // The event is only an argument here; no focus really moves, so the window need not be
        // shown and each reason can be tried directly.
        const QFocusEvent evento{QEvent::Type(tipo), Qt::FocusReason(razon)};
        repartirFoco(controles.value(control), &evento, c);
        QCOMPARE(llamadas, llamada.isEmpty() ? QStringList() : QStringList{llamada});
        // The index is 0 both for a control that is not in the array and for the one at element 0,
        // so a caller can treat 0 as "not a field".
        QCOMPARE(indiceEn(textos, 3, controles.value(control)),
                 control.startsWith("texto") ? control.right(1).toInt() : 0);
    }

    // One refusal at a time. Two fields that each refuse what
    // they hold on leaving: leaving the first for the second refuses it once,
    // and the focus given back to it takes the focus from the second without
    // judging the second (before, the second refused in turn, and each took
    // the focus from the other without end). While a check runs, another
    // check of the window does not; the window's activation judges nothing.
    void unRechazoALaVez()
    {
        // A filter shared by both fields that refuses whatever they hold and notes the name of the
        // field judged. The list of names shows how often, and in which order, the check really
        // ran.
        class Juez : public QObject
        {
        public:
            QStringList juicios;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() != QEvent::FocusOut)
                    return false;
                // The cast holds because the filter is installed only on the two line edits below.
                auto *campo = static_cast<QLineEdit *>(o);
                if (juzgarAlSalir(campo, e, [&] {
                        juicios << campo->objectName();
                        return false;
                    }) == Salida::Rechazada)
                    volverAlCampo(campo);
                // Letting the event go on means that the field still handles its own loss of
                // focus, refused or not.
                return false;
            }
        };
        QWidget ventana;
        auto *a = new QLineEdit(&ventana);
        a->setObjectName("a");
        auto *b = new QLineEdit(&ventana);
        b->setObjectName("b");
        b->move(0, 40);
        Juez juez;
        a->installEventFilter(&juez);
        b->installEventFilter(&juez);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        a->setFocus(Qt::OtherFocusReason);
        QVERIFY(a->hasFocus());
        b->setFocus(Qt::MouseFocusReason);
        // The focus change has already sent the leaving event to the first field, so its one
        // refusal is on record before the focus is handed back.
        QCOMPARE(juez.juicios, QStringList{"a"});
        // The refusal came from a but is asked about through b: it applies to the whole window,
        // and this is what keeps b from being judged when it loses the focus again.
        QVERIFY(rechazoEnCurso(b));
        QVERIFY(!puedeJuzgar(b));
        // The focus returns through the event loop and not at once, so the test has to wait for
        // it.
        QTRY_VERIFY(a->hasFocus());
        // Lets the event loop run on for a moment, so that any further exchange of focus between
        // the two fields would add names to the list before it is compared again.
        QTest::qWait(50);
        QCOMPARE(juez.juicios, QStringList{"a"});
        QVERIFY(!rechazoEnCurso(a));
        QVERIFY(a->hasFocus());

        // The window losing its activation judges nothing.
        const QFocusEvent activacion(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QVERIFY(!puedeJuzgar(a, &activacion));
        const QFocusEvent usuario(QEvent::FocusOut, Qt::TabFocusReason);
        // The same field and event type with another reason: it is the reason of the focus change
        // that decides whether a check may run.
        QVERIFY(puedeJuzgar(a, &usuario));
        // A check that runs holds the others of its window back.
        Salida dentro = Salida::Aceptada;
        // The outer check runs a second one for b from inside its own function. That inner
        // function would refuse if called, so SinJuicio shows it was never reached, and the outer
        // result is not affected. Starting dentro as Aceptada makes the test fail if the inner
        // call never happens.
        QCOMPARE(juzgarAlSalir(a, &usuario,
                               [&] {
                                   dentro = juzgarAlSalir(b, &usuario, [] { return false; });
                                   return true;
                               }),
                 Salida::Aceptada);
        QCOMPARE(dentro, Salida::SinJuicio);
        // An accepted check leaves no refusal pending, so the window is free for the next one.
        QVERIFY(!rechazoEnCurso(a));
    }
};

// Provides main() with the application object the widgets need. The .moc file must be included
// after the class, because Q_OBJECT is used in a .cpp file and the meta-object code generated for
// it needs the full definition.
QTEST_MAIN(TstWidgets)
#include "tst_widgets.moc"
