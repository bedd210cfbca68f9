/*
 * Drives the picture editor window through its buttons, mouse and keys, and checks what it shows,
 * returns, writes to disk and reports. A test platform takes the place of the screen area, message
 * boxes, file dialogs, clock and program starts: a test queues the answers first, acts on the
 * window, then reads what the platform recorded. The platform lives for the whole run, so its
 * queues and records are emptied before each test. Geometry is checked in twips, 15 to a pixel.
 * Pictures are compared pixel by pixel with a generated pattern.
 */
#include "app/Programa.h"
#include "data/Carpetas.h"
#include "data/Conexiones.h"
#include "data/EscrituraArchivo.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "fixtures/Controles.h"
#include "fixtures/DiscoLleno.h"
#include "fixtures/Parecidos.h"
#include "fixtures/PlataformaPrueba.h"
#include "images/APLwImagenes.h"
#include "images/EditorImagen.h"
#include "ui/BarraTitulo.h"
#include "ui/BotonPlano.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using images::APLwImagenes;

namespace
{

// A picture whose every pixel differs from its neighbours, so that any
// scaling or blur shows.
QImage patron(int ancho, int alto)
{
    // RGB32 is the format the comparisons below convert to, since QImage's == counts two pictures
    // of different formats as unequal even when their pixels match.
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    for (int y = 0; y < alto; ++y) {
        auto *linea = reinterpret_cast<QRgb *>(imagen.scanLine(y));
        // Red follows the column and green the row: pixel (0,0) is (0,0,0), (1,0) is (7,0,3) and
        // (0,1) is (0,13,3). A shift by one pixel is therefore seen as well as a change of size.
        for (int x = 0; x < ancho; ++x)
            linea[x] = qRgb((x * 7) % 256, (y * 13) % 256, ((x ^ y) * 3) % 256);
    }
    return imagen;
}

// A mouse event with the buttons and keys held, as the window system sends it.
void raton(QWidget *w, QEvent::Type tipo, QPoint punto, Qt::MouseButton boton,
           Qt::MouseButtons botones, Qt::KeyboardModifiers teclas = Qt::NoModifier)
{
    // `punto` is in the widget's own coordinates, and the global position is worked out from where
    // the widget stands at that moment. sendEvent delivers at once, so the effect can be checked
    // on the next line.
    QMouseEvent e(tipo, QPointF(punto), w->mapToGlobal(QPointF(punto)), boton, botones, teclas);
    QApplication::sendEvent(w, &e);
}

// Press at `a`, move to `b`, release at `b`, with the left button and `teclas`.
void arrastrar(QWidget *w, QPoint a, QPoint b, Qt::KeyboardModifiers teclas = Qt::NoModifier)
{
    // Qt's convention for held buttons: a move names no button of its own but lists the left one
    // as held, and the release names the button but no longer lists it. From (10,10) to (60,40)
    // the moves go to (35,25) and (60,40). With `a` equal to `b` the whole sequence amounts to a
    // click.
    raton(w, QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton, teclas);
    raton(w, QEvent::MouseMove, (a + b) / 2, Qt::NoButton, Qt::LeftButton, teclas);
    raton(w, QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton, teclas);
    raton(w, QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton, teclas);
}

// Gives an empty array both for an empty file and for one that cannot be opened, so a log not yet
// written reads as having no entries.
QByteArray contenido(const QString &archivo)
{
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The image editor window on a test screen: layout, view, accepting,
// closing, keys, saving a copy and the external editor.
class TstAPLwImagenes : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Held by pointer because it is built in initTestCase, after the program and user folders are
    // set. Declared after m_dir, it is destroyed before the temporary folder is removed.
    std::unique_ptr<PlataformaPrueba> m_plataforma;

    // Valid from initTestCase on; before that the pointer is null.
    PlataformaPrueba &plataforma() { return *m_plataforma; }

    // Sets the work area in pixels. The tests call it before building the window, whose geometry
    // is then expected to fill it.
    void area(int ancho, int alto) { plataforma().trabajo = QRect(0, 0, ancho, alto); }

    // Rewrites one key of the settings file. A null `valor` removes the key, while an empty but
    // non-null one writes "clave=". The function returns void because the QVERIFY macros leave it
    // with a bare return; a failure here marks the test as failed but ends only this function, not
    // its caller.
    static void ponerAjuste(const QString &clave, const QString &valor)
    {
        QStringList lineas;
        QVERIFY(data::Texto::leerLineas(data::Conexiones::rutaIni(), lineas));
        // Drops each line that sets the key, so a repeated call replaces the value instead of
        // adding a second line. Matching on "clave=" leaves keys that merely begin with the same
        // letters alone.
        lineas.erase(std::remove_if(lineas.begin(), lineas.end(),
                                    [&](const QString &l) { return l.startsWith(clave + "="); }),
                     lineas.end());
        // The new line goes right under the [General] heading, to belong to that section whatever
        // sections follow.
        if (!valor.isNull())
            lineas.insert(lineas.indexOf("[General]") + 1, clave + "=" + valor);
        QVERIFY(data::Texto::escribirLineas(data::Conexiones::rutaIni(), lineas,
                                            data::Texto::Respaldo::Utf8, true)
                    .ok);
    }

    // An executable script at `ruta`.
    static bool guion(const QString &ruta)
    {
        // The script does nothing and succeeds, which is enough for a program that must exist and
        // be executable. It is closed before its permissions change, so its text is on disk by
        // then.
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write("#!/bin/sh\nexit 0\n");
        f.close();
        return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The editor window on a 64 x 48 picture, shown, with the external
    // editor set to a script `pintor.sh`; its path in `programa`.
    std::unique_ptr<APLwImagenes> conEditor(QString *programa)
    {
        *programa = m_dir.filePath("pintor.sh");
        if (!guion(*programa))
            return nullptr;
        // The setting is in place before the window is built, as in the other tests of the edit
        // button.
        ponerAjuste("EditorImagenes", *programa);
        auto w = std::make_unique<APLwImagenes>(patron(64, 48), 1);
        w->show();
        // isVisible is true only once the window itself is shown, hence the show() before it. A
        // null result tells the caller that the script could not be made or that the button did
        // not appear; callers check it before going on.
        return control<ui::BotonPlano>(*w, "BarraBTN_ImagenEditar")->isVisible() ? std::move(w)
                                                                                 : nullptr;
    }

    // The error log as lines, split at CR LF with blank ones dropped. init does not empty the log,
    // so tests look for their own entry in it and do not count lines.
    QStringList registro() const
    {
        return QString::fromUtf8(contenido(data::Carpetas::programa() + "SE.log"))
            .split("\r\n", Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    // Runs once before the tests. The folders are set first, then the default settings are
    // written, then the platform is built and the program installed on it. If a check fails here,
    // Qt Test runs none of the tests.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(m_dir.filePath("programa")));
        qputenv("CLINARA_HOME", m_dir.filePath("programa").toUtf8());
        data::Carpetas::establecerUsuario(m_dir.filePath("usuario"));
        QVERIFY(data::Conexiones::escribirPredeterminado());
        m_plataforma = std::make_unique<PlataformaPrueba>();
        QVERIFY(app::instalarPrograma().isEmpty());
    }

    // Runs before each test and before each row of a data table. An answer a test queued and never
    // used, as cerrarPregunta does when no question comes, would otherwise be taken by a later
    // one. Not reset here are `propuestasGuardar`, `momento` and the user's folder.
    void init()
    {
        data::reiniciarSesion();
        data::sesion().ZUVGLvUsuarioNombre = "Administrador";
        area(1920, 1040);
        plataforma().mensajes.clear();
        plataforma().respuestas.clear();
        plataforma().dialogos.clear();
        plataforma().archivos.clear();
        plataforma().filtrosElegidos.clear();
        plataforma().programas.clear();
        // The callbacks capture local variables of their test by reference, so one left in place
        // would refer to variables that no longer exist.
        plataforma().alEjecutar = nullptr;
        // A null value takes the key out, so a test starts with no external editor unless it sets
        // one itself.
        ponerAjuste("EditorImagenes", QString());
    }

    // ---- layout ------------------------------------------------------------

    void ventanaSobreElArea()
    {
        // A work area of 1920 x 1040 pixels is 28800 x 15600 twips. The picture's area is 16
        // pixels narrower and 104 lower: 1904 x 936 pixels, or 28560 x 14040 twips. The other
        // tests' expected positions rest on these two figures.
        APLwImagenes w(patron(300, 200), 1);
        QCOMPARE(w.windowTitle(), QString());
        QCOMPARE(ui::Twips::dePixeles(w.geometry()), QRect(0, 0, 28800, 15600));
        QCOMPARE(w.modelo().areaAnchoTwips(), 28560);
        QCOMPARE(w.modelo().areaAltoTwips(), 14040);
        QCOMPARE(ui::Twips::dePixeles(control<ui::BotonPlano>(w, "BotonAceptar")->width()), 12450);
        QCOMPARE(control<ui::BotonPlano>(w, "BotonAceptar")->text(), QString("¡Listo!"));
        QCOMPARE(w.barraTitulo()->estilo(), ui::BarraTitulo::Estilo::Programa);
        QVERIFY(!w.barraTitulo()->movible());
        w.setTitulo("Rx tórax");
        QCOMPARE(w.windowTitle(), QString("Rx tórax"));
        QCOMPARE(w.findChild<QLabel *>("BarraTituloTXT")->text(), QString("Rx tórax"));
    }

    // `trabajo`, `imagen` and `tamano` are in pixels, `esquina` in twips. The picture's area
    // starts at 120, 1440 twips, which is pixel 8, 96. On the normal screen its half size is 952 x
    // 468, so a centred picture's left edge is 120 + (952 - half its width) * 15, and its top
    // follows in the same way.
    void ajuste_data()
    {
        QTest::addColumn<QSize>("trabajo");
        QTest::addColumn<QSize>("imagen");
        QTest::addColumn<QSizeF>("tamano");
        QTest::addColumn<QPointF>("esquina"); // twips
        QTest::addColumn<bool>("reducida");
        const QSize normal(1920, 1040);
        // Limiting the width to 1904 still leaves a height of 1269, above 936, so the height
        // decides: 3000 * 936 / 2000 = 1404 wide. The left edge is 120 + (952 - 702) * 15 = 3870.
        QTest::newRow("apaisada reducida dos veces")
            << normal << QSize(3000, 2000) << QSizeF(1404, 936) << QPointF(3870, 1440) << true;
        // Only the height is too large: 936 / 1200 = 0.78, and 800 * 0.78 = 624 wide.
        QTest::newRow("vertical") << normal << QSize(800, 1200) << QSizeF(624, 936)
                                  << QPointF(120 + (952 - 312) * 15, 1440) << true;
        QTest::newRow("ancho cabe, alto no") << normal << QSize(1200, 1000) << QSizeF(1123.2, 936)
                                             << QPointF(120 + (952 - 561.6) * 15, 1440) << true;
        // A width equal to the area's counts as fitting, so nothing is reduced. The 36 spare
        // pixels of height are halved into 18 above and 18 below.
        QTest::newRow("justo el ancho del área") << normal << QSize(1904, 900) << QSizeF(1904, 900)
                                                 << QPointF(120, 1440 + 18 * 15) << false;
        // A 700 x 1000 area: the window is 16 pixels wider, 104 taller.
        QTest::newRow("vertical en un área pequeña")
            << QSize(716, 1104) << QSize(900, 1200) << QSizeF(700, 1000 * 700.0 / 750)
            << QPointF(120, 1440 + (500 - 466.6667) * 15) << true;
        // A picture smaller than the area keeps its own size and is not enlarged. The area is 3824
        // x 2056, so the margins are 1912 - 1500 = 412 pixels at the left and 1028 - 1000 = 28 at
        // the top.
        QTest::newRow("pantalla 4K") << QSize(3840, 2160) << QSize(3000, 2000) << QSizeF(3000, 2000)
                                     << QPointF(120 + (1912 - 1500) * 15, 1440 + 28 * 15) << false;
    }
    // Checks the same fit in three places: the model's rectangle in twips, the widget's geometry
    // in pixels and the size of the picture painted. The work area is set before the window is
    // built.
    void ajuste()
    {
        QFETCH(QSize, trabajo);
        QFETCH(QSize, imagen);
        QFETCH(QSizeF, tamano);
        QFETCH(QPointF, esquina);
        QFETCH(bool, reducida);
        area(trabajo.width(), trabajo.height());
        APLwImagenes w(patron(imagen.width(), imagen.height()), 1);
        const QRectF lienzo = w.modelo().lienzoTwips();
        // The tolerance of a tenth of a twip absorbs floating-point error in sizes such as 1123.2
        // pixels, yet is far below one pixel.
        QVERIFY2(qAbs(lienzo.width() - tamano.width() * 15) < 0.1 &&
                     qAbs(lienzo.height() - tamano.height() * 15) < 0.1,
                 qPrintable(QString("%1 x %2").arg(lienzo.width()).arg(lienzo.height())));
        QVERIFY(qAbs(lienzo.left() - esquina.x()) < 0.1);
        QVERIFY(qAbs(lienzo.top() - esquina.y()) < 0.1);
        QCOMPARE(w.modelo().reducida(), reducida);
        // Button 2 switches to actual size, which means something only when the picture was
        // reduced to fit.
        QCOMPARE(control<ui::BotonPlano>(w, "BarraBTN_Zoom", 2)->isEnabled(), reducida);
        QCOMPARE(control<images::LienzoVista>(w, "Lienzo")->geometry(),
                 ui::Twips::aPixeles(lienzo));
        // What is painted is the picture at the canvas's size.
        QCOMPARE(w.modelo().vista().size(), control<images::LienzoVista>(w, "Lienzo")->size());
    }

    // At actual size a 3000 x 2000 picture is larger than its area. Centring puts its corner at (8
    // + 952 - 1500, 96 + 468 - 1000) = (-540, -436), partly outside the window.
    void expandirYDesplazar()
    {
        APLwImagenes w(patron(3000, 2000), 1);
        w.show();
        QVERIFY(w.modelo().reducida());
        control<ui::BotonPlano>(w, "BarraBTN_Zoom", 2)->click();
        QCOMPARE(w.modelo().zoom(), images::ModeloLienzo::Expandir);
        QCOMPARE(control<images::LienzoVista>(w, "Lienzo")->size(), QSize(3000, 2000));
        QCOMPARE(control<images::LienzoVista>(w, "Lienzo")->pos(),
                 QPoint(8 + 952 - 1500, 96 + 468 - 1000));
        // The darker grey marks the zoom in use, the lighter one the other button.
        QCOMPARE(control<ui::BotonPlano>(w, "BarraBTN_Zoom", 2)->colorFondo(), QColor(26, 26, 26));
        QCOMPARE(control<ui::BotonPlano>(w, "BarraBTN_Zoom", 1)->colorFondo(), QColor(85, 85, 85));
        QVERIFY(!control<QLabel>(w, "FormEstado")->isVisible());
        // Tool 1 at actual size pans: the grabbed point stays under the pointer.
        const QPoint antes = control<images::LienzoVista>(w, "Lienzo")->pos();
        raton(control<images::LienzoVista>(w, "Lienzo"), QEvent::MouseButtonPress, {100, 100},
              Qt::LeftButton, Qt::LeftButton);
        QVERIFY(w.desplazando());
        raton(control<images::LienzoVista>(w, "Lienzo"), QEvent::MouseMove, {130, 80}, Qt::NoButton,
              Qt::LeftButton);
        // The canvas has moved by now, so the same local point is another point of the screen. The
        // expected total of exactly (30, -20) holds only if the release adds no movement of its
        // own.
        raton(control<images::LienzoVista>(w, "Lienzo"), QEvent::MouseButtonRelease, {130, 80},
              Qt::LeftButton, Qt::NoButton);
        QCOMPARE(control<images::LienzoVista>(w, "Lienzo")->pos(), antes + QPoint(30, -20));
        QVERIFY(!w.desplazando());
        // Panning moves the view and leaves the picture as it was, so it must not make closing
        // ask.
        QVERIFY(!w.modelo().cambios());
        // The next layout centres it again.
        control<ui::BotonPlano>(w, "BarraBTN_Zoom", 1)->click();
        control<ui::BotonPlano>(w, "BarraBTN_Zoom", 2)->click();
        QCOMPARE(control<images::LienzoVista>(w, "Lienzo")->pos(), antes);
    }

    // ---- accepting and closing -------------------------------------------------

    // Fitted or not, the picture goes back at its own size, unblurred.
    void listoDevuelveLaImagenEntera()
    {
        // Shown fitted, this picture measures 1404 x 936, so handing back what is on screen
        // instead of the picture itself would fail both the size and the pixel check.
        const QImage original = patron(3000, 2000);
        QString titulo;
        bool listoVisible = false;
        int zoom = 0;
        // Runs where the dialog would wait for the user, and its return value is the dialog's
        // result. Values are copied out to be checked later, because the check macros return
        // without a value and this function must return an int. The zoom is read here, while the
        // window still exists.
        plataforma().alEjecutar = [&](QDialog &d) {
            auto *w = qobject_cast<APLwImagenes *>(&d);
            if (!w)
                return int(QDialog::Rejected);
            w->show();
            titulo = w->windowTitle();
            listoVisible = control<ui::BotonPlano>(*w, "BotonAceptar")->isVisible();
            control<ui::BotonPlano>(*w, "BotonAceptar")->click();
            zoom = w->modelo().zoom();
            return d.result();
        };
        const images::ResultadoEditorImagen r =
            images::abrirEditorImagen(nullptr, original, "Frente", 1);
        QCOMPARE(titulo, QString("Frente"));
        QVERIFY(listoVisible);
        // Accepting a reduced picture shown fitted turns to actual size first.
        QCOMPARE(zoom, int(images::ModeloLienzo::Expandir));
        QCOMPARE(plataforma().dialogos, QStringList{"APLwImagenes"});
        QVERIFY(r.aceptado);
        QCOMPARE(r.imagen.size(), QSize(3000, 2000));
        QVERIFY(r.imagen.convertToFormat(QImage::Format_RGB32) == original);
        // The session's accepted flag must read false after the call even though the picture was
        // accepted; the answer travels in the returned result.
        QVERIFY(!data::sesion().dialogoAceptado());
    }

    // With nothing drawn, closing asks nothing, and the caller gets a null picture and not the one
    // it passed in.
    void cerrarNoDevuelveNada()
    {
        plataforma().alEjecutar = [&](QDialog &d) {
            d.show();
            static_cast<APLwImagenes &>(d).botonCerrar()->click();
            return d.result();
        };
        const auto r = images::abrirEditorImagen(nullptr, patron(50, 40), "Perfil", 1);
        QVERIFY(!r.aceptado);
        QVERIFY(r.imagen.isNull());
        QVERIFY(plataforma().mensajes.isEmpty());
        QVERIFY(!data::sesion().dialogoAceptado());
    }

    // The whole list of visible buttons is compared, so a new button shown in view-only mode fails
    // here until it is added. It is sorted to be independent of the order in which the widgets
    // were created.
    void soloVer()
    {
        APLwImagenes w(patron(300, 200), APLwImagenes::kProcesoSoloVer);
        w.show();
        QStringList visibles;
        for (QAbstractButton *b : w.findChildren<QAbstractButton *>())
            if (b->isVisible())
                visibles << b->objectName();
        visibles.sort();
        QCOMPARE(visibles, (QStringList{"BarraBTN_ImagenDescargar", "BarraBTN_Zoom(1)",
                                        "BarraBTN_Zoom(2)", "BarraTituloBarraBTN_Cerrar"}));
        // These two are frames, which the search for buttons above does not find.
        QVERIFY(!control<QFrame>(w, "BarraBTN_FormatoColorMCO")->isVisible());
        QVERIFY(!control<QFrame>(w, "BarraBTN_FormatoFuenteTMCO")->isVisible());
        // A click on the canvas draws nothing; closing never asks.
        arrastrar(control<images::LienzoVista>(w, "Lienzo"), {10, 10}, {50, 50});
        QVERIFY(!w.modelo().cambios());
        w.close();
        QVERIFY(!w.isVisible());
        QVERIFY(plataforma().mensajes.isEmpty());
    }

    // Only a committed change makes closing ask; "No" keeps the window as it was.
    void cerrarPregunta_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<bool>("pregunta");
        QTest::newRow("nada hecho") << "" << false;
        QTest::newRow("un trazo") << "trazo" << true;
        QTest::newRow("solo texto escrito") << "texto" << false;
    }
    // Each answer gets a window of its own. The first pass answers No and must leave it open; the
    // second answers Yes and must close it.
    void cerrarPregunta()
    {
        QFETCH(QString, accion);
        QFETCH(bool, pregunta);
        for (ui::Respuesta respuesta : {ui::Respuesta::No, ui::Respuesta::Si}) {
            APLwImagenes w(patron(300, 200), 1);
            w.show();
            if (accion == "trazo") {
                control<ui::BotonPlano>(w, "BarraBTN_Tool", 2)->click();
                arrastrar(control<images::LienzoVista>(w, "Lienzo"), {10, 10}, {60, 40});
            } else if (accion == "texto") {
                control<ui::BotonPlano>(w, "BarraBTN_Tool", 11)->click();
                // A drag that does not move is a click, which with tool 11 opens a text at that
                // point. The keys then go to the window, and the text stays pending until
                // something commits it.
                arrastrar(control<images::LienzoVista>(w, "Lienzo"), {20, 20}, {20, 20});
                QTest::keyClicks(&w, "hola");
                QVERIFY(w.textoPendiente());
            }
            plataforma().mensajes.clear();
            plataforma().respuestas.enqueue(respuesta);
            QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
            // When no question is expected the window closes on the first pass, so the second
            // answer has nothing left to try.
            if (!pregunta) {
                QVERIFY(plataforma().mensajes.isEmpty());
                QVERIFY(!w.isVisible());
                break;
            }
            QCOMPARE(plataforma().textos(),
                     QStringList{"¿Desea salir SIN guardar los cambios realizados?"});
            QCOMPARE(plataforma().mensajes.first().mensaje.icono, ui::IconoMensaje::Ninguno);
            QCOMPARE(plataforma().mensajes.first().mensaje.botones, ui::BotonesMensaje::SiNo);
            QCOMPARE(w.isVisible(), respuesta == ui::Respuesta::No);
            // The whole drag, with its two moves, counts as one undo state, and neither the
            // question nor its answer changes that.
            QCOMPARE(w.modelo().estadosDeshacer(), 1);
        }
    }

    // A stroke is drawn first so that an attempt to close would raise the question; the empty
    // message list then shows that neither key tried. Escape needs the check because a QDialog by
    // default closes on it.
    void teclas()
    {
        APLwImagenes w(patron(300, 200), 1);
        w.show();
        control<ui::BotonPlano>(w, "BarraBTN_Tool", 2)->click();
        arrastrar(control<images::LienzoVista>(w, "Lienzo"), {10, 10}, {60, 40});
        // Esc never closes; Ctrl+Shift+Q is not Ctrl+Q.
        QTest::keyClick(&w, Qt::Key_Escape);
        QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(w.isVisible());
        QVERIFY(plataforma().mensajes.isEmpty());
        // F1: help over this window's rectangle, the editor not dimmed.
        double opacidad = 0;
        // Reads the opacity while the help is open, which is when the editor could be dimmed. It
        // starts at 0, so the later comparison with 1 also proves that this ran.
        plataforma().alEjecutar = [&](QDialog &) {
            opacidad = w.windowOpacity();
            return int(QDialog::Rejected);
        };
        QTest::keyClick(&w, Qt::Key_F1);
        QCOMPARE(plataforma().dialogos, QStringList{"ZUVwAyudas"});
        QCOMPARE(opacidad, 1.0);
        QVERIFY(w.isVisible());
    }

    // A press, move and release that would drag a movable window by its title bar must leave this
    // one where it fills the work area.
    void barraDeTituloNoMueve()
    {
        APLwImagenes w(patron(300, 200), 1);
        w.show();
        const QPoint antes = w.pos();
        QWidget *barra = w.barraTitulo();
        raton(barra, QEvent::MouseButtonPress, {300, 10}, Qt::LeftButton, Qt::LeftButton);
        raton(barra, QEvent::MouseMove, {500, 200}, Qt::NoButton, Qt::LeftButton);
        raton(barra, QEvent::MouseButtonRelease, {500, 200}, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(w.pos(), antes);
    }

    // ---- saving a copy -----------------------------------------------------------

    void descargar_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QByteArray>("formato");
        QTest::newRow("png") << "x.png"
                             << "Formato JPG (*.jpg *.jpeg)"
                             << "x.png" << QByteArray("png");
        QTest::newRow("sin extensión, entrada JPG") << "x"
                                                    << "Formato JPG (*.jpg *.jpeg)"
                                                    << "x.jpg" << QByteArray("jpeg");
        QTest::newRow("gif") << "x.gif"
                             << "Formato PNG (*.png)"
                             << "x.gif" << QByteArray("gif");
        QTest::newRow("tif") << "x.tif"
                             << "Formato TIFF (*.tif)"
                             << "x.tif" << QByteArray("tiff");
        QTest::newRow("bmp con otra entrada") << "x.bmp"
                                              << "Formato GIF (*.gif)"
                                              << "x.bmp" << QByteArray("bmp");
    }
    void descargar()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, entrada);
        QFETCH(QString, escrito);
        QFETCH(QByteArray, formato);
        QTemporaryDir destino;
        APLwImagenes w(patron(64, 48), APLwImagenes::kProcesoSoloVer);
        w.setTitulo("Perfil");
        w.show();
        plataforma().archivos.enqueue(destino.filePath(nombre));
        plataforma().filtrosElegidos.enqueue(entrada);
        control<ui::BotonPlano>(w, "BarraBTN_ImagenDescargar")->click();
        // The window's title is proposed as the file name. The last proposal is read because the
        // list keeps those of earlier tests.
        QCOMPARE(plataforma().propuestasGuardar.last(), QString("Perfil"));
        QCOMPARE(QDir(destino.path()).entryList(QDir::Files), QStringList{escrito});
        // The reader looks into the file's data, so a picture saved in one format under another's
        // extension is noticed. It names the formats jpeg and tiff where the files end in .jpg and
        // .tif.
        QImageReader lector(destino.filePath(escrito));
        QCOMPARE(lector.format(), formato);
        QCOMPARE(lector.read().size(), QSize(64, 48));
        QVERIFY(plataforma().dialogos.isEmpty());
    }

    // No file name is queued, so the save dialog returns as if cancelled. The pending text is
    // committed before the dialog opens, and cancelling does not take it back.
    void descargarCancelado()
    {
        QTemporaryDir destino;
        APLwImagenes w(patron(64, 48), 1);
        w.show();
        control<ui::BotonPlano>(w, "BarraBTN_Tool", 11)->click();
        arrastrar(control<images::LienzoVista>(w, "Lienzo"), {5, 20}, {5, 20});
        QTest::keyClicks(&w, "ab");
        control<ui::BotonPlano>(w, "BarraBTN_ImagenDescargar")
            ->click(); // the dialog answers nothing
        QVERIFY(QDir(destino.path()).isEmpty());
        QVERIFY(QDir(data::Carpetas::usuario() + "Quorvanta KX/Temporal")
                    .entryList({"*.bmp"}, QDir::Files)
                    .isEmpty());
        // Pending text was printed first: one undo state.
        QVERIFY(!w.textoPendiente());
        QCOMPARE(w.modelo().estadosDeshacer(), 1);
    }

    void descargarFalla()
    {
        APLwImagenes w(patron(64, 48), 1);
        w.show();
        // The folder does not exist, so the write fails whatever the rights of the user running
        // the tests.
        const QString destino = m_dir.filePath("no existe/x.jpg");
        plataforma().archivos.enqueue(destino);
        control<ui::BotonPlano>(w, "BarraBTN_ImagenDescargar")->click();
        QVERIFY(w.isVisible());
        QCOMPARE(plataforma().dialogos, QStringList{"ZUVwSysME"});
        // The log entry holds the window, the procedure, the user set in init and the path with
        // the system's own separators.
        QVERIFY(registro().join("\n").contains("|APLwImagenes|proIMG_Descargar|Administrador|" +
                                               QDir::toNativeSeparators(destino) + "|"));
        QCOMPARE(w.modelo().imagen(), patron(64, 48));
    }

    // ---- external editor ------------------------------------------------------------

    void editorExterno()
    {
        // A per-user folder whose path has blanks.
        const QString usuario = m_dir.filePath("mi usuario/con espacios");
        // Lasts beyond this test unless put back, which the last line does; init leaves the folder
        // alone.
        data::Carpetas::establecerUsuario(usuario);
        const QString programa = m_dir.filePath("mi pintor.sh");
        QVERIFY(guion(programa));
        ponerAjuste("EditorImagenes", programa);
        // A copy an earlier run left behind.
        QVERIFY(QDir().mkpath(usuario + "/Quorvanta KX/Temporal"));
        // The name follows the pattern of the copies the window makes: img, twelve digits and
        // .temp.
        QFile viejo(usuario + "/Quorvanta KX/Temporal/img010101000000.temp");
        QVERIFY(viejo.open(QIODevice::WriteOnly));
        viejo.close();
        // What a write killed as it put such a copy in place left, beside
        // the user's files of alike names: only the first goes.
        const QString temporal = usuario + "/Quorvanta KX/Temporal/";
        const QString marca = QString::fromLatin1(data::kMarcaTemporal);
        const QSet<QString> edicion{"edición"};
        QVERIFY(QDir().mkpath(m_dir.filePath("afuera")));
        // The first two entries carry the set `edicion` and are the leftovers due to go; the
        // others must survive. Each of those misses the pattern by one thing: an added ending, a
        // thirteenth digit, a missing leading dot, or being a link or a folder. The names ending
        // in a line break are there because `$` in a regular expression also matches just before a
        // final one.
        const QVector<parecidos::Entrada> entradas = {
            {".img010101000000.temp" + marca + "Ab12Cd", parecidos::Tipo::Archivo, edicion},
            {".img250324153007.temp" + marca + "QwErTy", parecidos::Tipo::Archivo, edicion},
            {"img010101000000.temp.bak"},
            {"img0101010000001.temp"},
            {"img010101000000.temp\n"},
            {"img010101000000.temp" + marca + "AbCdEf"},
            {".img010101000000.temp" + marca + "AbCdEf\n"},
            {"img010101000001.temp", parecidos::Tipo::Enlace},
            {".img010101000000.temp" + marca + "Enlace", parecidos::Tipo::Enlace},
            {".img010101000000.temp" + marca + "Carpet", parecidos::Tipo::Carpeta},
        };
        for (const parecidos::Entrada &e : entradas)
            QVERIFY2(parecidos::crear(temporal, e, m_dir.filePath("afuera/")),
                     qPrintable(e.nombre));
        // Taken once the entries exist and before the window is opened, as the state that `fallas`
        // compares the folder with.
        const QMap<QString, QString> antes = parecidos::fotos(temporal, entradas);

        // Fixes the clock so that the file name can be foretold: 25 March 2024 at 15:30:07 gives
        // 250324153007, which is day, month, year, hour, minute and second.
        plataforma().momento = QDateTime(QDate(2024, 3, 25), QTime(15, 30, 7));
        APLwImagenes w(patron(64, 48), 1);
        w.show();
        QVERIFY(control<ui::BotonPlano>(w, "BarraBTN_ImagenEditar")->isVisible());
        QCOMPARE(control<ui::BotonPlano>(w, "BarraBTN_ImagenEditar")->toolTip(),
                 QString("Editar (mi pintor.sh)"));
        control<ui::BotonPlano>(w, "BarraBTN_ImagenEditar")->click();
        QCOMPARE(plataforma().programas.size(), 1);
        const auto llamada = plataforma().programas.first();
        QCOMPARE(llamada.programa, programa);
        const QString archivo =
            data::Carpetas::usuario() + "Quorvanta KX/Temporal/img250324153007.temp";
        // The path contains blanks and must still arrive as a single argument, with no quotes
        // added.
        QCOMPARE(llamada.argumentos, QStringList{archivo});
        // Qt also reports what the current user may do, in the digit 0x0700. The mask leaves that
        // out, so the comparison sees just owner, group and others.
        const auto mascara = QFile::Permissions::fromInt(0x7077); // owner, group, others
        QCOMPARE(QFileInfo(archivo).permissions() & mascara, QFile::ReadOwner | QFile::WriteOwner);
        // The test made this folder itself beforehand, so the owner-only rights are required of a
        // folder that was already there too.
        QCOMPARE(QFileInfo(QFileInfo(archivo).path()).permissions() & mascara,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The .temp ending says nothing of the format, so the reader has to recognise it from the
        // contents.
        QCOMPARE(QImageReader(archivo).read().convertToFormat(QImage::Format_RGB32),
                 patron(64, 48));
        QVERIFY(!QFile::exists(viejo.fileName()));
        const QStringList fallas = parecidos::fallas(temporal, entradas, antes, "edición");
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join('\n')));
        QVERIFY(plataforma().dialogos.isEmpty());
        data::Carpetas::establecerUsuario(m_dir.filePath("usuario"));
    }

    // The disk full (for real, see DiscoLleno): the picture for the editor
    // cannot be written whole, so no editor is started on a cut file, the
    // failure is reported and no part of the picture is left in the folder.
    void editorConDiscoLleno()
    {
        QString programa;
        const std::unique_ptr<APLwImagenes> w = conEditor(&programa);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QString carpeta = data::Carpetas::usuario() + "Quorvanta KX/Temporal";
        // Starts from no folder at all, so whatever is listed afterwards was left by this attempt.
        QDir(carpeta).removeRecursively();
        {
            // The block confines the full disk to the click. The check on activo() makes the test
            // fail, and not pass for nothing, when the disk could not be filled.
            DiscoLleno lleno;
            QVERIFY(lleno.activo());
            auto *editar = control<ui::BotonPlano>(*w, "BarraBTN_ImagenEditar");
            QTest::mouseClick(editar, Qt::LeftButton, {}, editar->rect().center());
        }
        QVERIFY(plataforma().programas.isEmpty());
        QCOMPARE(plataforma().dialogos, QStringList{"ZUVwSysME"});
        // Hidden files are listed too, because the unfinished copies have names that begin with a
        // dot.
        QCOMPARE(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(w->isVisible());
    }

    // The program gone after the window opened: the start fails and is reported.
    void editorQueNoArranca()
    {
        QString programa;
        const std::unique_ptr<APLwImagenes> w = conEditor(&programa);
        QVERIFY(w);
        // Removed only after conEditor has seen the button visible, so the click reaches a program
        // that was there when the window opened.
        QVERIFY(QFile::remove(programa));
        control<ui::BotonPlano>(*w, "BarraBTN_ImagenEditar")->click();
        // The start was tried and recorded even though it failed, unlike with the full disk, where
        // it is never reached.
        QCOMPARE(plataforma().programas.size(), 1);
        QCOMPARE(plataforma().dialogos, QStringList{"ZUVwSysME"});
        QVERIFY(registro().join("\n").contains("|APLwImagenes|BarraBTN_ImagenEditar_Click|"));
        QVERIFY(w->isVisible());
    }

    // A null string leaves the key out of the settings, while the second row sets it to a path
    // where no program exists. Both must hide the edit button.
    void editorSinAjuste_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::newRow("sin ajuste") << QString();
        QTest::newRow("programa que falta") << "/no/existe/pintor";
    }
    void editorSinAjuste()
    {
        QFETCH(QString, ajuste);
        ponerAjuste("EditorImagenes", ajuste);
        APLwImagenes w(patron(64, 48), 1);
        w.show();
        QVERIFY(!control<ui::BotonPlano>(w, "BarraBTN_ImagenEditar")->isVisible());
        // Saving a copy does not depend on the external editor. This also shows that the edit
        // button is hidden by itself and not because the window is not showing.
        QVERIFY(control<ui::BotonPlano>(w, "BarraBTN_ImagenDescargar")->isVisible());
    }
};

// Supplies main with a QApplication, which the widgets need. The include after it brings in the
// code moc generates, needed here because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstAPLwImagenes)
#include "tst_aplwimagenes.moc"
