/*
 * Drives the document-entry window through its image calls (add, remove, show, save) and checks
 * what its widgets, its change flag and the fixture's records hold afterwards. A clinic fixture
 * and a temporary folder are made once and shared by the tests, so the per-test setup must clear
 * the error log, session and messages before each run. The tests draw their own pictures, write
 * them to that folder and hand over the paths. Most positions are compared in twips, at 15 to the
 * pixel, while fitting and scaling checks allow a pixel of rounding. Damaged, missing and
 * oversized files must leave the panel as it was.
 */
#include "core/LecturaImagen.h"
#include "data/Sesion.h"
#include "documents/GeometriaImagen.h"
#include "documents/PanelImagenes.h"
#include "editor/APLwDocumentos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/ModoEntrada.h"
#include "ui/Twips.h"

#include <QBuffer>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace documents;
using editor::APLwDocumentos;

namespace
{
// The window's message must begin with exactly this text followed by a full stop and a space; the
// failure test compares it letter by letter.
const QString kNoSeAgrego = "Algo sucedió y no se pudo agregar la imagen seleccionada";

// A JPEG of a picture with detail in every block, so that its data are long.
QByteArray jpegDeColores(int ancho, int alto)
{
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x)
            imagen.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    // The buffer writes straight into the byte array, so nothing touches the disk. It has to be
    // open for writing before the image is saved to it.
    QByteArray datos;
    QBuffer b(&datos);
    b.open(QIODevice::WriteOnly);
    imagen.save(&b, "JPG", 90);
    return datos;
}

// The same JPEG with the size of its frame header changed: the picture
// claims `ancho` x `alto` without the data to go with it.
QByteArray conTamano(QByteArray jpeg, int ancho, int alto)
{
    // The search starts after the two-byte start marker and looks for FF followed by C0, C1 or C2.
    // The bound keeps i + 8, the last byte written, inside the data. When no such pair is found
    // the data come back unchanged.
    for (int i = 2; i + 9 < jpeg.size(); ++i)
        if (uchar(jpeg[i]) == 0xFF && uchar(jpeg[i + 1]) >= 0xC0 && uchar(jpeg[i + 1]) <= 0xC2) {
            // Height comes before width in the frame header, each as two bytes with the high one
            // first. For 12000 the pair is 2E E0, as 46 * 256 + 224 = 12000.
            jpeg[i + 5] = char(alto >> 8);
            jpeg[i + 6] = char(alto & 0xFF);
            jpeg[i + 7] = char(ancho >> 8);
            jpeg[i + 8] = char(ancho & 0xFF);
            break;
        }
    return jpeg;
}

// The result is relative to the widget's parent, so thumbnails are measured inside their frame and
// frames inside the surface that holds them.
QRect enTwips(const QWidget *w)
{
    return ui::Twips::dePixeles(w->geometry());
}

// True when `a` and `b` differ by at most one pixel on every edge.
bool cerca(const QRect &a, const QRect &b)
{
    // Position and size each get their own pixel of slack, because scaling to whole pixels can
    // round them separately.
    return qAbs(a.left() - b.left()) <= 1 && qAbs(a.top() - b.top()) <= 1 &&
           qAbs(a.width() - b.width()) <= 1 && qAbs(a.height() - b.height()) <= 1;
}
} // namespace

// The images panel of the record-entry window with picture files made by the test.
class TstPanelImagenes : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Shared by all the tests and deleted with the test object. Files stay between tests, so a
    // test that needs a missing file must use a name no other test writes.
    QTemporaryDir m_dir;

    // A PNG of `ancho` x `alto` pixels filled with `color`; its path.
    QString dibujo(int ancho, int alto, QColor color = Qt::darkCyan)
    {
        // Size and colour make up the file name: 40 x 30 in the default colour gives
        // i40x30_008080.png. Equal arguments therefore rewrite the same file and return the same
        // path, while pictures that must be told apart need another size or colour. A failed save
        // gives an empty path.
        QImage imagen(ancho, alto, QImage::Format_RGB32);
        imagen.fill(color);
        const QString ruta =
            m_dir.filePath(QString("i%1x%2_%3.png").arg(ancho).arg(alto).arg(color.name().mid(1)));
        return imagen.save(ruta) ? ruta : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(m_dir.isValid());
    }

    // Qt Test runs this before every test function and again before every data row, so no row sees
    // what an earlier one left.
    void init()
    {
        // The log goes first, so that whatever a test finds in it was written during that test.
        QFile::remove(m_clinica->programa() + "SE.log");
        data::reiniciarSesion();
        // Set after the session is reset, so that the reset cannot undo it. The save-failure test
        // looks for this name in the log line.
        data::sesion().ZUVGLvUsuarioNombre = "Administrador";
        m_clinica->plataforma()->mensajes.clear();
        // The fixture hands its error list out as read-only, hence the cast. Without emptying it,
        // tests that expect no error or exactly one would count those of earlier tests.
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
    }

    // Places fill from left to right and then down: the column is (n - 1) % 2 and the row (n - 1)
    // / 2, so the fifth image lands in column 0 of row 2.
    void rejillaDeDosColumnas_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("fila");
        QTest::newRow("1") << 1 << 0 << 0;
        QTest::newRow("2") << 2 << 1 << 0;
        QTest::newRow("3") << 3 << 0 << 1;
        QTest::newRow("4") << 4 << 1 << 1;
        QTest::newRow("5") << 5 << 0 << 2;
    }

    void rejillaDeDosColumnas()
    {
        QFETCH(int, n);
        QFETCH(int, columna);
        QFETCH(int, fila);
        // The window is not shown here, which is why visibility is asked relative to it instead of
        // on the screen.
        APLwDocumentos w;
        const QString ruta = dibujo(20, 20);
        for (int i = 1; i <= n; ++i)
            w.proModulo_Imagen_Agregar(ruta, QString("Imagen %1").arg(i), false);
        QCOMPARE(::control<documents::PanelImagenes>(w, "PanelImagenes")->ZUVDOCvImagenesCant(), n);
        QCOMPARE(::control<documents::PanelImagenes>(w, "PanelImagenes")->ZUVDOCvImagenSeleccion(),
                 0); // added unselected
        QCOMPARE(::control<QLabel>(w, "PanelImagenesCANT")->text(), QString::number(n));
        const QFrame *marco = ::control<documents::PanelImagenes>(w, "PanelImagenes")->marco(n);
        QVERIFY(marco && marco->isVisibleTo(&w));
        const int lado = ::control<documents::PanelImagenes>(w, "PanelImagenes")->lado();
        // Gaps of 45 twips, or 3 pixels, surround every square. For the fifth image the corner is
        // x = 45 and y = 45 + 2 * (side + 45). The exact comparison works because both gap and
        // side are whole numbers of pixels.
        const QPoint esquina(45 + columna * (lado + 45), 45 + fila * (lado + 45));
        QCOMPARE(enTwips(marco), QRect(esquina, QSize(lado, lado)));
        const MiniaturaImagen *m =
            ::control<documents::PanelImagenes>(w, "PanelImagenes")->miniatura(n);
        QCOMPARE(m->parentWidget(), marco);
        QCOMPARE(m->toolTip(), QString("Imagen %1").arg(n));
        QCOMPARE(m->ruta(), ruta);
    }

    // Two columns fit the panel beside its vertical scroll bar: nothing
    // scrolls sideways, with as many thumbnails as it takes to scroll down.
    void dosColumnasCabenEnElPanel()
    {
        APLwDocumentos w;
        w.resize(1400, 800);
        // Here the window must really be on screen, since the scroll bars are tested with
        // isVisible, which is false for anything inside a hidden window.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString ruta = dibujo(30, 20);
        // Nine images make five rows, the last one half full.
        for (int i = 1; i <= 9; ++i)
            w.proModulo_Imagen_Agregar(ruta, QString("Imagen %1").arg(i), false);
        QScrollArea *vista = ::control<QScrollArea>(w, "PanelImagenesLST_FDO");
        // 3000 twips are 200 pixels, a height chosen to be too small for the five rows. The
        // pending events are then processed so that the scroll bars are up to date before they are
        // examined.
        vista->resize(vista->width(), ui::Twips::aPixeles(3000));
        QCoreApplication::processEvents();
        QVERIFY(vista->verticalScrollBar()->isVisible());
        QVERIFY(!vista->horizontalScrollBar()->isVisible());
        QVERIFY(vista->widget()->width() <= vista->viewport()->width());
        // Image 2 stands in the right-hand column, so its right edge is the one that would run
        // under the scroll bar.
        const QFrame *derecha = ::control<documents::PanelImagenes>(w, "PanelImagenes")->marco(2);
        QVERIFY(derecha->geometry().right() < vista->viewport()->width());
        // The side as wide as two columns allow, in whole pixels.
        QCOMPARE(::control<documents::PanelImagenes>(w, "PanelImagenes")->lado() % 15, 0);
        // Makes sure the side is not smaller than it need be: with three gaps and two squares each
        // one pixel (15 twips) larger, the row would no longer fit the viewport. Together with the
        // width check above, this pins the side to one value.
        QVERIFY(3 * 45 +
                    2 * (::control<documents::PanelImagenes>(w, "PanelImagenes")->lado() + 15) >
                ui::Twips::dePixeles(vista->viewport()->width()));
    }

    // Thumbnail geometry in pixels for the 128-pixel (1920-twip) square.
    void miniaturaCubreElCuadro_data()
    {
        QTest::addColumn<QSize>("tamano");
        QTest::addColumn<QRect>("pixeles");
        // The shorter side fills the square and the longer one overflows equally at both ends: 400
        // x 200 scales by 128 / 200 to 256 x 128, and half of the extra 128 pixels gives a left
        // edge of -64.
        QTest::newRow("apaisada") << QSize(400, 200) << QRect(-64, 0, 256, 128);
        QTest::newRow("vertical") << QSize(200, 400) << QRect(0, -64, 128, 256);
        // Small pictures are enlarged to cover the square, unlike on the page, where they keep
        // their size.
        QTest::newRow("cuadrada pequeña") << QSize(32, 32) << QRect(0, 0, 128, 128);
        QTest::newRow("cuadrada grande") << QSize(500, 500) << QRect(0, 0, 128, 128);
    }

    void miniaturaCubreElCuadro()
    {
        QFETCH(QSize, tamano);
        QFETCH(QRect, pixeles);
        // The geometry travels as text: four numbers separated by the pilcrow sign, U+00B6.
        const QString texto = GeometriaImagen::tamanoMiniatura(tamano, 1920);
        QCOMPARE(texto.split(QChar(0x00B6)).size(), 4);
        // The expected pixels are turned into twips for the comparison, so -64 becomes -960 and
        // 256 becomes 3840.
        QCOMPARE(GeometriaImagen::leerGeometria(texto), QRectF(ui::Twips::dePixeles(pixeles)));

        // In the panel, the same rule on its own side.
        APLwDocumentos w;
        w.proModulo_Imagen_Agregar(dibujo(tamano.width(), tamano.height()), "Foto", false);
        const MiniaturaImagen *m =
            ::control<documents::PanelImagenes>(w, "PanelImagenes")->miniatura(1);
        // The panel picks its own side, so the expected rectangle is worked out again for it. The
        // other side of the picture may then fall between two pixels, hence the tolerant
        // comparison.
        const QRectF enPanel = GeometriaImagen::leerGeometria(GeometriaImagen::tamanoMiniatura(
            tamano, ::control<documents::PanelImagenes>(w, "PanelImagenes")->lado()));
        QVERIFY2(
            cerca(m->geometry(), ui::Twips::aPixeles(enPanel)),
            qPrintable(
                QString("%1,%2 %3x%4").arg(m->x()).arg(m->y()).arg(m->width()).arg(m->height())));
        // The thumbnail keeps the picture at its own size; only the drawing is scaled.
        QCOMPARE(m->imagen().size(), tamano);
    }

    void geometriaSeLeeComoSeEscribio()
    {
        // 333 x 200 gives a width that is not a whole number of pixels.
        const QString texto = GeometriaImagen::tamanoMiniatura(QSize(333, 200), 1920);
        const QRectF r = GeometriaImagen::leerGeometria(texto);
        QCOMPARE(r.height(), 1920.0);
        // 333 * 128 / 200 is 213.12 pixels, or 3196.8 twips. The next check makes sure that this
        // fraction survives being written and read.
        QVERIFY(qAbs(r.width() - 333.0 * 128 / 200 * 15) < 0.01);
        QVERIFY(r.width() != qRound(r.width()));
        // Text with too few fields, or with one that is not a number, must read as a null
        // rectangle and not as a partly filled one.
        QVERIFY(GeometriaImagen::leerGeometria("1¶2¶3").isNull());
        QVERIFY(GeometriaImagen::leerGeometria("1¶2¶x¶4").isNull());
    }

    void quitarSubeLasSiguientes()
    {
        // The three pictures differ in shape, colour and caption, so a mix-up of any one property
        // shows after the removal.
        APLwDocumentos w;
        w.proModulo_Imagen_Agregar(dibujo(40, 40, Qt::red), "Uno", false);
        w.proModulo_Imagen_Agregar(dibujo(60, 30, Qt::green), "Dos", false);
        const QString tercera = dibujo(30, 90, Qt::blue);
        w.proModulo_Imagen_Agregar(tercera, "Tres", false);
        PanelImagenes *p = ::control<documents::PanelImagenes>(w, "PanelImagenes");
        // Both rectangles are copied before the removal, because place 3 no longer exists
        // afterwards.
        const QRect geometriaTercera = p->miniatura(3)->geometry();
        const QRect marcoDos = p->marco(2)->geometry();

        w.proModulo_Imagen_Quitar(2);
        QCOMPARE(p->ZUVDOCvImagenesCant(), 2);
        QVERIFY(!p->marco(3));
        QVERIFY(!p->miniatura(3));
        // The frames keep their places and the contents move up: place 2 has its old frame but now
        // holds the third picture with its caption, path, position and pixels.
        QCOMPARE(p->marco(2)->geometry(), marcoDos);
        const MiniaturaImagen *m = p->miniatura(2);
        QCOMPARE(m->toolTip(), QString("Tres"));
        QCOMPARE(m->ruta(), tercera);
        QCOMPARE(m->geometry(), geometriaTercera);
        QCOMPARE(m->imagen().size(), QSize(30, 90));
        QCOMPARE(m->imagen().pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(p->miniatura(1)->toolTip(), QString("Uno"));
        // Counts the frames that are still children of the panel, so one that was merely hidden,
        // or dropped from the panel's own list, would be noticed.
        QCOMPARE(p->findChildren<QFrame *>(QRegularExpression("^PanelImagenesLST_IMGmco")).size(),
                 2);

        // The next addition takes place 3 again.
        w.proModulo_Imagen_Agregar(dibujo(20, 20), "Cuatro", false);
        // Place 3 is column 0 of row 1, one square and one gap below the first.
        QCOMPARE(enTwips(p->marco(3)).topLeft(), QPoint(45, 45 + p->lado() + 45));
        QCOMPARE(p->miniatura(3)->toolTip(), QString("Cuatro"));
    }

    void quitarLaUnicaVaciaElPanel()
    {
        APLwDocumentos w;
        w.proModulo_Imagen_Agregar(dibujo(40, 40), "Uno", false);
        w.proModulo_Imagen_Quitar(1);
        PanelImagenes *p = ::control<documents::PanelImagenes>(w, "PanelImagenes");
        QCOMPARE(p->ZUVDOCvImagenesCant(), 0);
        // Place 1 outlives its image: frame and thumbnail still exist, hidden and emptied, whereas
        // higher places disappear when their image is removed. The next addition fills it again.
        QVERIFY(!p->marco(1)->isVisibleTo(&w));
        QVERIFY(p->miniatura(1)->toolTip().isEmpty());
        QVERIFY(p->miniatura(1)->ruta().isEmpty());
        QVERIFY(p->miniatura(1)->imagen().isNull());
        w.proModulo_Imagen_Agregar(dibujo(50, 50), "Otra", false);
        QCOMPARE(p->ZUVDOCvImagenesCant(), 1);
        QCOMPARE(p->miniatura(1)->toolTip(), QString("Otra"));
    }

    // Page area of 608 x 408 pixels: 600 x 400 once the 120-twip margin is taken.
    void ajusteEnLaPagina_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("imagen");
        QTest::addColumn<QRect>("pixeles");
        const QSize apaisada(608, 408);
        // Never enlarged, centred, 60 twips (4 pixels) in.
        QTest::newRow("pequeña") << apaisada << QSize(100, 50) << QRect(254, 179, 100, 50);
        // To the width (600 x 450), then still too tall, to the height.
        QTest::newRow("ancha grande") << apaisada << QSize(1200, 900) << QRect(37, 4, 533, 400);
        // One step is enough here: 1200 x 400 halves to 600 x 200, and (408 - 200) / 2 leaves 104
        // pixels above.
        QTest::newRow("ancha al ancho") << apaisada << QSize(1200, 400) << QRect(4, 104, 600, 200);
        // Likewise by height: 300 x 800 halves to 150 x 400, with (608 - 150) / 2 = 229 pixels at
        // the left.
        QTest::newRow("alta al alto") << apaisada << QSize(300, 800) << QRect(229, 4, 150, 400);
        // Tall on a tall area: to the height (570 x 600), then to the width.
        QTest::newRow("alta grande")
            << QSize(408, 608) << QSize(950, 1000) << QRect(4, 93, 400, 421);
    }

    void ajusteEnLaPagina()
    {
        QFETCH(QSize, area);
        QFETCH(QSize, imagen);
        QFETCH(QRect, pixeles);
        APLwDocumentos w;
        ::control<QFrame>(w, "DocumentoFRM")->resize(area);
        QImage dibujo(imagen, QImage::Format_RGB32);
        dibujo.fill(Qt::yellow);
        // The picture is handed over directly, without a file or a thumbnail, once the page frame
        // has the size it has to fit.
        w.proModulo_Imagen_Mostrar(dibujo);
        QVERIFY(::control<QLabel>(w, "ImagenPAG")->isVisibleTo(&w));
        // The expected rectangles are measured from the page frame, so they mean something only if
        // that frame is the label's parent.
        QCOMPARE(::control<QLabel>(w, "ImagenPAG")->parentWidget(),
                 ::control<QFrame>(w, "DocumentoFRM"));
        QVERIFY2(cerca(::control<QLabel>(w, "ImagenPAG")->geometry(), pixeles),
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(::control<QLabel>(w, "ImagenPAG")->x())
                                .arg(::control<QLabel>(w, "ImagenPAG")->y())
                                .arg(::control<QLabel>(w, "ImagenPAG")->width())
                                .arg(::control<QLabel>(w, "ImagenPAG")->height())));
    }

    void seleccionarMuestraEnLaPagina()
    {
        APLwDocumentos w;
        w.show();
        // The last argument asks for the new image to be selected, which also puts it on the page.
        // At 30 x 20 it is shown unscaled, so label size and corner pixel can be compared exactly.
        w.proModulo_Imagen_Agregar(dibujo(30, 20, Qt::magenta), "Uno", true);
        QCOMPARE(::control<documents::PanelImagenes>(w, "PanelImagenes")->ZUVDOCvImagenSeleccion(),
                 1);
        QVERIFY(::control<QLabel>(w, "ImagenPAG")->isVisibleTo(&w));
        QCOMPARE(::control<QLabel>(w, "ImagenPAG")->size(), QSize(30, 20));
        QCOMPARE(::control<QLabel>(w, "ImagenPAG")->pixmap().toImage().pixelColor(0, 0),
                 QColor(Qt::magenta));

        // A click on another thumbnail selects and shows it.
        w.proModulo_Imagen_Agregar(dibujo(50, 40, Qt::cyan), "Dos", false);
        // With a third image the clicked thumbnail is neither the selected one nor the latest
        // added, so a selection of 2 can come only from the click.
        w.proModulo_Imagen_Agregar(dibujo(10, 10), "Tres", false);
        QTest::mouseClick(::control<documents::PanelImagenes>(w, "PanelImagenes")->miniatura(2),
                          Qt::LeftButton);
        QCOMPARE(::control<documents::PanelImagenes>(w, "PanelImagenes")->ZUVDOCvImagenSeleccion(),
                 2);
        QCOMPARE(::control<QLabel>(w, "ImagenPAG")->size(), QSize(50, 40));
    }

    void marcaCambiosSoloAlCrear_data()
    {
        QTest::addColumn<int>("proceso");
        QTest::addColumn<bool>("cambios");
        QTest::newRow("crear") << 1 << true;
        QTest::newRow("mostrar") << 2 << false;
    }

    void marcaCambiosSoloAlCrear()
    {
        QFETCH(int, proceso);
        QFETCH(bool, cambios);
        APLwDocumentos w;
        // The mode is set before the image is added, as the change flag is judged by the mode in
        // force at that moment. The image itself is added in both modes.
        ponerModo(w, proceso);
        w.proModulo_Imagen_Agregar(dibujo(20, 20), "Uno", false);
        QCOMPARE(::control<documents::PanelImagenes>(w, "PanelImagenes")->ZUVDOCvImagenesCant(), 1);
        QCOMPARE(w.estado().ZUVDOCvFormDatosCambios, cambios);
    }

    void archivoQueNoEsImagen_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("texto llamado jpg") << "x.jpg" << QByteArray("no soy una imagen\r\n")
                                           << "no es una imagen en un formato que se pueda leer.";
        // Empty contents tell the test not to write the file at all, so the path leads nowhere.
        QTest::newRow("no existe") << "falta.png" << QByteArray() << "No se encontró el archivo";
        // Qt decodes what there is of a cut JPEG and paints the rest grey.
        const QByteArray jpeg = jpegDeColores(400, 300);
        const QString cortada = "está dañada: el archivo termina antes que la imagen.";
        // Two thirds of the data still include the header, so type and size can be read and the
        // damage shows only further on.
        QTest::newRow("jpeg cortado") << "cortada.jpg" << jpeg.left(jpeg.size() * 2 / 3) << cortada;
        // The last two bytes are the end-of-image marker, FF D9. Without them the file counts as
        // cut even though the picture data are all there.
        QTest::newRow("jpeg sin su marca final") << "sinfin.jpg" << jpeg.chopped(2) << cortada;
        // 12000 x 12000 makes 144 million pixels, above the limit named in the message. The data
        // still have their end marker, so the size is the reason reported.
        QTest::addRow("demasiado grande")
            << "enorme.jpg" << conTamano(jpeg, 12000, 12000)
            << "es demasiado grande (12000 × 12000 píxeles): se leen imágenes de hasta 134 "
               "megapíxeles.";
    }

    void archivoQueNoEsImagen()
    {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, contenido);
        QFETCH(QString, motivo);
        const QString ruta = m_dir.filePath(nombre);
        if (!contenido.isEmpty()) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contenido);
        }
        APLwDocumentos w;
        // A good image goes in first, so the checks below can tell an untouched panel from one
        // that was emptied or gained a blank place.
        w.proModulo_Imagen_Agregar(dibujo(20, 20), "Uno", false);
        w.proFormDatos_Abrir(false);
        // Selection is requested on purpose: a failed addition must select nothing and leave the
        // page hidden.
        w.proModulo_Imagen_Agregar(ruta, "Mala", true);
        // The file and the reader's reason, as every picture road says them.
        QCOMPARE(m_clinica->plataforma()->textos().size(), 1);
        const QString aviso = m_clinica->plataforma()->textos().first();
        QVERIFY2(aviso.startsWith(kNoSeAgrego + ". ") && aviso.contains(ruta) &&
                     aviso.contains(motivo),
                 qPrintable(aviso));
        QCOMPARE(::control<documents::PanelImagenes>(w, "PanelImagenes")->ZUVDOCvImagenesCant(), 1);
        QCOMPARE(::control<documents::PanelImagenes>(w, "PanelImagenes")->ZUVDOCvImagenSeleccion(),
                 0);
        QCOMPARE(::control<QLabel>(w, "PanelImagenesCANT")->text(), QString("1"));
        QVERIFY(!::control<documents::PanelImagenes>(w, "PanelImagenes")->marco(2));
        QVERIFY(!w.estado().ZUVDOCvFormDatosCambios);
        QVERIFY(!::control<QLabel>(w, "ImagenPAG")->isVisibleTo(&w));
    }

    // A phone's 48-megapixel photo: 192 MB decoded, past Qt's default limit.
    void fotoDeCuarentaYOchoMegapixeles()
    {
        const QString ruta = m_dir.filePath("telefono.jpg");
        {
            // The inner block frees this image before the window decodes the file, so the two
            // copies of 192 MB are not in memory together.
            QImage foto(8000, 6000, QImage::Format_RGB32);
            foto.fill(QColor(90, 140, 200));
            QVERIFY(foto.save(ruta, "JPG", 50));
        }
        APLwDocumentos w;
        w.proModulo_Imagen_Agregar(ruta, "Teléfono", true);
        QCOMPARE(m_clinica->plataforma()->textos(), QStringList{});
        QCOMPARE(::control<documents::PanelImagenes>(w, "PanelImagenes")->ZUVDOCvImagenesCant(), 1);
        QCOMPARE(
            ::control<documents::PanelImagenes>(w, "PanelImagenes")->miniatura(1)->imagen().size(),
            QSize(8000, 6000));
    }

    // Complete JPEG data reach their end marker, cut ones do not.
    void jpegCompleto()
    {
        const QByteArray jpeg = jpegDeColores(64, 48);
        const int todo = int(jpeg.size());
        // The lengths cover the bare start marker, an early cut, half the data, an end marker that
        // lost its second byte, and the whole. Only the last may count as complete.
        for (int largo : {2, 100, todo / 2, todo - 1, todo}) {
            QCOMPARE(core::jpegCompleto(jpeg.left(largo)), largo == todo);
        }
    }

    void guardaJpegDeLaImagenEditada()
    {
        APLwDocumentos w;
        w.proModulo_Imagen_Agregar(dibujo(40, 30), "Uno", false);
        w.proModulo_Imagen_Agregar(dibujo(20, 20), "Dos", false);
        // What the image editor leaves in the thumbnail is what gets written.
        QImage editada(64, 48, QImage::Format_RGB32);
        editada.fill(Qt::red);
        ::control<documents::PanelImagenes>(w, "PanelImagenes")->reemplazarImagen(1, editada);

        // Neither extension names an image format, so the JPEG format has to be chosen by the code
        // that saves, not derived from the file name.
        const QString temporal = m_dir.filePath("a.mvvddtmp");
        const QString final = m_dir.filePath("a.mvvdd");
        {
            // An older file already stands at the destination and must be replaced. The block
            // closes it before the save begins.
            QFile viejo(final);
            QVERIFY(viejo.open(QIODevice::WriteOnly));
            viejo.write("archivo anterior");
        }
        QVERIFY(w.proModulo_Imagen_GuardarArchivo(temporal, final, 1));
        QVERIFY(!QFile::exists(temporal));
        QImageReader lector(final);
        QCOMPARE(lector.format(), QByteArray("jpeg"));
        const QImage leida = lector.read();
        // 64 x 48 is the size of the replacement; the file first added was 40 x 30, so the save
        // took its pixels from the thumbnail.
        QCOMPARE(leida.size(), QSize(64, 48));
        // JPEG loses some precision, so pure red is checked with a margin at the centre of the
        // picture.
        QVERIFY(leida.pixelColor(32, 24).red() > 240);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());

        // The second save reuses both names, which shows that the result of an earlier save can be
        // overwritten too. The number picks the image, here the unedited 20 x 20 one.
        QVERIFY(w.proModulo_Imagen_GuardarArchivo(temporal, final, 2));
        QCOMPARE(QImageReader(final).size(), QSize(20, 20));
    }

    void guardarEnCarpetaQueNoSePuedeEscribir()
    {
        APLwDocumentos w;
        w.proModulo_Imagen_Agregar(dibujo(40, 30), "Uno", false);
        const QString temporal = m_dir.filePath("b.mvvddtmp");
        // The subfolder is never created, while the temporary file's folder can be written, so the
        // failure belongs to the final file.
        const QString final = m_dir.filePath("no-existe/b.mvvdd");
        QVERIFY(!w.proModulo_Imagen_GuardarArchivo(temporal, final, 1));
        // The bitmap in between goes with the failure: no copy of the picture is left about.
        QVERIFY(!QFile::exists(temporal));
        QVERIFY(!QFile::exists(final));
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        const QString log = QString::fromUtf8(m_clinica->registroErrores());
        QVERIFY(log.contains("|APLwDocumentos|proModulo_Imagen_GuardarArchivo|Administrador|"));
        // The log line also carries the call's arguments joined by hyphens: temporary path, final
        // path and image number. Passing both paths to a single arg call keeps a percent sign in
        // the first from being taken as a placeholder.
        QVERIFY(log.contains(QString("%1-%2-1").arg(temporal, final)));
    }
};

// Creates the QApplication that widgets need before running the tests. The moc file is included
// below because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TstPanelImagenes)
#include "tst_panelimagenes.moc"
