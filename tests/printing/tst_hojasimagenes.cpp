/*
 * Prints requests through imprimirHojasImagenes against a fixture clinic and checks the captions,
 * slot positions, pauses, dialogs and log lines that result, and the words and pictures in the
 * PDFs. Screen tests look at the report that engine::instanciaCargada finds, either after the call
 * or while the alEjecutar hook runs for each window. Printer tests make that same hook print into
 * a PDF in a temporary folder, then read the file back by position. One clinic serves the whole
 * run, so init() puts the session, the recorded messages and the hooks back before each test, and
 * cleanup() closes the report a test leaves loaded.
 */
#include "data/Sesion.h"
#include "engine/APLwSysRep.h"
#include "engine/Disenos.h"
#include "engine/EntornoDatos.h"
#include "engine/Instancias.h"
#include "engine/Salida.h"
#include "fixtures/ClinicaPrueba.h"
#include "printing/HojasImagenes.h"
#include "printing/LectorPdf.h"
#include "printing/SalidaPrueba.h"

#include <QPageSize>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <memory>

using namespace printing;

// The entry's images printed on sheets of the image layout.
class TstHojasImagenes : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Size of SE.log in bytes when the current test began; registro() reads from there, so lines
    // logged by earlier tests don't count.
    qint64 m_tamRegistro = 0;
    // Kept once in initTestCase(), before any test replaces the hook. init() reinstalls it, and
    // verCadaHoja() hands it the dialogs that are not the report host window.
    std::function<int(QDialog &)> m_errores; // the fixture's: error windows written down

    // A request for the screen with pictures numbered from 1. Tests that print to paper turn
    // pantalla off and escogerImpresora on afterwards.
    static PedidoHojasImagenes pedido(int imagenes, int porHoja, QSize tamano = QSize(40, 30))
    {
        PedidoHojasImagenes p;
        p.pantalla = true;
        p.porHoja = porHoja;
        p.documento = "Evolución médica";
        p.paciente = "Paciente Ejemplo";
        p.noHistoria = "1234";
        p.fecha = QDate(2025, 3, 5);
        p.autor = "Dra Ruiz";
        for (int i = 1; i <= imagenes; ++i) {
            QImage img(tamano, QImage::Format_RGB32);
            // Red changes with the picture (20 for the first, 40 for the second) while green 100
            // and blue 150 stay fixed; piePapelCorto() finds the pictures on a drawn page by those
            // two, so they must change together with it.
            img.fill(QColor(i * 20 % 255, 100, 150));
            p.imagenes << ImagenHoja{img, QString("Imagen %1").arg(i)};
        }
        return p;
    }

    // The visible image slots of the sheet in the host window, "n:l,t,w,h".
    static QStringList ranuras()
    {
        QStringList r;
        // A missing report gives "sin hoja" rather than an empty list, so a test that expects no
        // visible slots also proves that a sheet is loaded.
        engine::Informe *inf = engine::instanciaCargada(engine::codigoImagenes);
        if (!inf)
            return {"sin hoja"};
        // Nine is the fullest layout tested; smaller layouts leave the remaining slots hidden, and
        // those are left out of the list.
        for (int n = 1; n <= 9; ++n) {
            const engine::Control *c = inf->control(3, QString("Image%1").arg(n));
            if (c && c->visible)
                r << QString("%1:%2,%3,%4,%5")
                         .arg(n)
                         .arg(c->left)
                         .arg(c->top)
                         .arg(c->width)
                         .arg(c->height);
        }
        return r;
    }

    // Every sheet the report host window shows, as the person closing it
    // saw it: its caption and visible slots into `vistas`; slot 3's caption
    // and top, the document, date and author of the last one into `ultima`.
    void verCadaHoja(QStringList &vistas, QStringList &ultima)
    {
        // The hook keeps references to both lists, so they must outlive the printing call that
        // runs it; init() replaces the hook before the next test.
        plataforma().alEjecutar = [this, &vistas, &ultima](QDialog &d) {
            if (!qobject_cast<engine::APLwSysRep *>(&d))
                return m_errores ? m_errores(d) : int(QDialog::Rejected);
            engine::Informe *inf = engine::instanciaCargada(engine::codigoImagenes);
            // Two entries go in per sheet, the caption and then the slots joined by spaces, so two
            // sheets leave four entries.
            vistas << (inf ? inf->caption() : QString()) << ranuras().join(' ');
            // Overwritten at each sheet, so only the last one shown remains.
            if (inf)
                ultima = QStringList{inf->control(3, "Titulo3")->caption,
                                     QString::number(inf->control(3, "Titulo3")->top),
                                     inf->control(2, "Documento")->caption,
                                     inf->control(5, "Fecha")->caption,
                                     inf->control(5, "Usuario")->caption};
            return int(QDialog::Rejected);
        };
    }

    // Log lines written since init(), each split into its fields; tests pick the fields by index.
    QList<QStringList> registro() const
    {
        return lineasRegistro(m_clinica->programa() + "SE.log", m_tamRegistro);
    }

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        // The reports read through their own connection setting, apart from the session's, so both
        // must point at the fixture's data.
        engine::APLrepEntornoDatos::instancia().fijarConexion(m_clinica->cadenaDatos());
        m_errores = plataforma().alEjecutar;
    }

    // Starts each test from a session that may print clinical documents; sinPermisoNada() takes
    // that permission away again for itself.
    void init()
    {
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Dra Ruiz";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvPermisoDocumentosClinicosImprimir = true;
        // Taken anew for each test because the log keeps growing through the run. A log that
        // doesn't exist yet has size 0, which reads it from its start.
        m_tamRegistro = QFileInfo(m_clinica->programa() + "SE.log").size();
        plataforma().mensajes.clear();
        plataforma().dialogos.clear();
        plataforma().alMensaje = nullptr;
        plataforma().alEjecutar = m_errores;
    }

    // Several tests inspect the loaded sheet after printing returns, so the report can only be
    // closed here, once the test is over.
    void cleanup() { engine::proReporteCerrar(); }

    // Slots count from left to right and then down, in twips. With four to a sheet the second
    // column starts at 200 + 5400 + 200 = 5800 and the second row at 4950 + 400 = 5350. With nine,
    // slot 5 is the middle one: 200 + 3333 + 200 = 3733 across and 2700 + 400 = 3100 down.
    void lugares_data()
    {
        QTest::addColumn<int>("porHoja");
        QTest::addColumn<int>("n");
        QTest::addColumn<QRect>("lugar");
        QTest::newRow("1 de 1") << 1 << 1 << QRect(200, 0, 11200, 10400);
        QTest::newRow("2 de 2") << 2 << 2 << QRect(200, 5350, 11200, 4950);
        QTest::newRow("2 de 4") << 4 << 2 << QRect(5800, 0, 5400, 4950);
        QTest::newRow("3 de 4") << 4 << 3 << QRect(200, 5350, 5400, 4950);
        QTest::newRow("5 de 9") << 9 << 5 << QRect(3733, 3100, 3333, 2700);
        QTest::newRow("9 de 9") << 9 << 9 << QRect(7266, 6200, 3333, 2700);
        // A count with no layout of its own, such as 3, yields a null rectangle.
        QTest::newRow("otra cantidad") << 3 << 1 << QRect();
    }

    void lugares()
    {
        QFETCH(int, porHoja);
        QFETCH(int, n);
        QFETCH(QRect, lugar);
        QCOMPARE(lugarImagen(porHoja, n), lugar);
    }

    // Two sheets on screen, each shown until it is closed; the pause comes
    // between them, once the first was seen.
    void sieteACuatroConPausa()
    {
        PedidoHojasImagenes p = pedido(7, 4);
        p.pausar = true;
        QStringList vistas, ultima, enLaPausa;
        verCadaHoja(vistas, ultima);
        // Copies what had been seen at the moment the pause message appears. Holding exactly the
        // first sheet's two entries proves that the pause falls after sheet 1 was shown and before
        // sheet 2.
        plataforma().alMensaje = [&] { enLaPausa = vistas; };
        const ResultadoHojasImagenes r = imprimirHojasImagenes(p);
        QCOMPARE(r.captions, QStringList({"Paciente Ejemplo 20250305 Imágenes Pagina 1",
                                          "Paciente Ejemplo 20250305 Imágenes Pagina 2"}));
        // Seven pictures at four to a sheet fill one sheet and leave three for the next, so there
        // is one gap between sheets and one pause, with none after the last.
        QCOMPARE(r.pausas, 1);
        QCOMPARE(plataforma().mensajes.size(), 1);
        QCOMPARE(plataforma().mensajes.first().mensaje.texto,
                 QString("Ésta es la [PAUSA] entre hojas. Haga clic en [ACEPTAR] para continuar "
                         "con la siguiente"));
        const QStringList primera = {"Paciente Ejemplo 20250305 Imágenes Pagina 1",
                                     "1:200,0,5400,4950 2:5800,0,5400,4950 "
                                     "3:200,5350,5400,4950 4:5800,5350,5400,4950"};
        QCOMPARE(enLaPausa, primera);
        // The second sheet has only three pictures, so slot 4 must be hidden again although the
        // first sheet used it.
        QCOMPARE(vistas, primera + QStringList({"Paciente Ejemplo 20250305 Imágenes Pagina 2",
                                                "1:200,0,5400,4950 2:5800,0,5400,4950 "
                                                "3:200,5350,5400,4950"}));
        // Slot 3 of the second sheet holds picture 4 + 3 = 7. Its title starts where the picture's
        // slot ends, at 5350 + 4950 = 10300.
        QCOMPARE(ultima, QStringList({"Imagen 7", QString::number(5350 + 4950), "Evolución médica",
                                      "05/03/2025", "Dra Ruiz"}));
        // Each sheet went with its window; nothing is left open.
        QVERIFY(!engine::APLwSysRep::abierta());
    }

    void sinPausaNoSeDetiene()
    {
        // The same two sheets as the test above, with pausar left unset: no message may appear.
        const ResultadoHojasImagenes r = imprimirHojasImagenes(pedido(7, 4));
        QCOMPARE(r.captions.size(), 2);
        QCOMPARE(r.pausas, 0);
        QVERIFY(plataforma().mensajes.isEmpty());
    }

    void diezANueve()
    {
        QStringList vistas, ultima;
        verCadaHoja(vistas, ultima);
        const ResultadoHojasImagenes r = imprimirHojasImagenes(pedido(10, 9));
        QCOMPARE(r.captions.size(), 2);
        // Two sheets at two entries each. The tenth picture goes alone into slot 1 of the second
        // sheet, at the size for nine rather than enlarged.
        QCOMPARE(vistas.size(), 4);
        QCOMPARE(vistas.last(), QString("1:200,0,3333,2700"));
    }

    void unaSolaConCuatro()
    {
        PedidoHojasImagenes p = pedido(3, 4);
        p.unica = true;
        // indice counts from 1, so 2 selects "Imagen 2". The picture takes slot 1 of the four-slot
        // layout, the caption ends in its name instead of a page number, and pausar has no effect
        // because a single sheet has nothing to pause before.
        p.indice = 2;
        p.pausar = true;
        const ResultadoHojasImagenes r = imprimirHojasImagenes(p);
        QCOMPARE(r.captions, QStringList{"Paciente Ejemplo 20250305 Imágenes Imagen 2"});
        QCOMPARE(ranuras(), QStringList{"1:200,0,5400,4950"});
        QVERIFY(plataforma().mensajes.isEmpty());
    }

    void sinImagenesUnaHoja()
    {
        // A request without pictures still gives one sheet, captioned as page 1, with all its
        // slots hidden.
        const ResultadoHojasImagenes r = imprimirHojasImagenes(pedido(0, 2));
        QCOMPARE(r.captions, QStringList{"Paciente Ejemplo 20250305 Imágenes Pagina 1"});
        QVERIFY(ranuras().isEmpty());
    }

    void imagenInexistenteSeInforma()
    {
        PedidoHojasImagenes p = pedido(2, 1);
        p.unica = true;
        // Picture 5 of 2 doesn't exist: the sheet still comes out, empty, and exactly one line
        // naming the picture goes to the log.
        p.indice = 5;
        const ResultadoHojasImagenes r = imprimirHojasImagenes(p);
        QCOMPARE(r.captions.size(), 1);
        QVERIFY(ranuras().isEmpty());
        const QList<QStringList> lineas = registro();
        QCOMPARE(lineas.size(), 1);
        QCOMPARE(lineas.at(0).at(3), QString("APLwDocumentos"));
        QCOMPARE(lineas.at(0).at(4), QString("proGeneral_Imagen_Imprimir"));
        QCOMPARE(lineas.at(0).at(6), QString("Imagen 5"));
    }

    void dialogoAntesDeCadaHoja()
    {
        PedidoHojasImagenes p = pedido(3, 1);
        p.pantalla = false;
        p.escogerImpresora = true;
        QTemporaryDir dir;
        int hoja = 0;
        // Runs once per printer dialog. The counter goes up on each run, so the sheets land in
        // hoja1.pdf, hoja2.pdf and hoja3.pdf instead of overwriting one another.
        plataforma().alEjecutar = [&](QDialog &d) {
            return imprimirEnPdf(dir.filePath(QString("hoja%1.pdf").arg(++hoja)))(d);
        };
        const ResultadoHojasImagenes r = imprimirHojasImagenes(p);
        QCOMPARE(r.captions.size(), 3);
        QCOMPARE(plataforma().dialogos, QStringList(3, "DialogoImpresora"));
        // Picture 3 in the third file shows that each dialog printed its own sheet, in order.
        QVERIFY(textoPdf(dir.filePath("hoja3.pdf")).contains("Imagen 3"));
    }

    // An image sheet of the long-named patient, nine to a sheet: the name and
    // the history number print whole inside their boxes, and a picture title
    // too long for its slot shows the words that fit, ending in "…".
    void identidadEnteraOAcortada()
    {
        PedidoHojasImagenes p = pedido(1, 9);
        p.pantalla = false;
        p.escogerImpresora = true;
        p.paciente = "Maria Alejandra Del Pilar Gutierrez De Piñeres";
        p.noHistoria = "H300";
        const QString titulo =
            "Radiografía de tórax posteroanterior y lateral en bipedestación con inspiración "
            "profunda, comparada con la del control anterior del mes de enero";
        p.imagenes[0].nombre = titulo;
        QTemporaryDir dir;
        const QString pdf = dir.filePath("hoja.pdf");
        plataforma().alEjecutar = imprimirEnPdf(pdf, QPageSize(QPageSize::A4));
        QCOMPARE(imprimirHojasImagenes(p).captions.size(), 1);
        const QVector<PalabraPdf> palabras = palabrasPdf(pdf);

        auto inf = engine::APLrepDocumentoImagenes();
        // A control's position is relative to its band, so the left margin and the band's top on
        // the page are added before converting twips to the points used by the PDF.
        const auto caja = [&inf](int banda, const char *n, double arriba) {
            const engine::Control *c = inf->control(banda, n);
            return puntosDeTwips(
                QRectF(inf->margenes().izq() + c->left, arriba + c->top, c->width, c->height));
        };
        // Band 2, the heading, begins under the top margin and band 1.
        const double arribaEncabezado = inf->margenes().sup() + inf->banda(1)->alto();
        QCOMPARE(palabrasEn(palabras, 1, caja(2, "Paciente", arribaEncabezado)).join(' '),
                 p.paciente);
        QCOMPARE(palabrasEn(palabras, 1, caja(2, "NoHistoria", arribaEncabezado)),
                 QStringList{"H300"});
        // The first slot of nine: 3333 wide, its title right under the picture.
        const QRect r = lugarImagen(9, 1);
        const engine::Control *t = inf->control(3, "Titulo1");
        // QRect::bottom() is top + height - 1, so the added 1 gives the true lower edge: 0 + 2700
        // for the first slot of nine. Only the height comes from the title control, since its
        // place and width depend on the layout in use.
        const QRectF cajaTitulo = puntosDeTwips(QRectF(
            inf->margenes().izq() + r.left(),
            arribaEncabezado + inf->banda(2)->alto() + r.bottom() + 1, r.width(), t->height));
        const QString impreso = palabrasEn(palabras, 1, cajaTitulo).join(' ');
        QVERIFY2(impreso.endsWith(QChar(0x2026)), qPrintable(impreso));
        // Without its final "…" the printed text must be an exact beginning of the title. An
        // ellipsis alone would pass this too, which is why at least four words are required next.
        QVERIFY2(titulo.startsWith(impreso.chopped(1)), qPrintable(impreso));
        QVERIFY2(impreso.split(' ').size() >= 4, qPrintable(impreso));
        const QStringList encima = solapes(palabras);
        QVERIFY2(encima.isEmpty(), qPrintable(encima.join(", ")));
    }

    // The house's lines as long as the options window takes them (50
    // characters a heading line, 80 the footer) on a printed image sheet:
    // each prints whole or ends in "…" after a whole word, in its place.
    void lineasDeCasaEnLaHoja_data()
    {
        QTest::addColumn<QString>("linea1");
        QTest::addColumn<QString>("linea2");
        QTest::addColumn<QString>("pie");
        QTest::newRow("minúsculas")
            << "Consultorio Médicos ñandú & Cía. Atención integral"
            << "Calle 45 # 12-34 Bogotá D.C. Tel. 601 345 6789 ext"
            << "Carrera 7 # 71-21 Oficina 502, Bogotá D.C. - Teléfono 601 765 4321 - NIT 900.123";
        // The same lines in capitals: as many characters but wider ones, so they reach the edge of
        // their boxes sooner.
        QTest::newRow("mayúsculas")
            << "CONSULTORIO MÉDICOS ÑANDÚ & CÍA. ATENCIÓN INTEGRAL"
            << "CALLE 45 # 12-34 BOGOTÁ D.C. TEL. 601 345 6789 EXT"
            << "CARRERA 7 # 71-21 OFICINA 502, BOGOTÁ D.C. - TELÉFONO 601 765 4321 - NIT 900.123";
        QTest::newRow("cortas") << "Consultorio Central"
                                << "Tel. 601 345 6789"
                                << "NIT 900.123";
    }

    void lineasDeCasaEnLaHoja()
    {
        QFETCH(QString, linea1);
        QFETCH(QString, linea2);
        QFETCH(QString, pie);
        // Keeps the rows within what the options window accepts; a longer text would test a case
        // the window can't produce.
        QVERIFY(linea1.size() <= 50 && linea2.size() <= 50 && pie.size() <= 80);
        // The lines must be in the session before printing starts; init() clears them for the next
        // test.
        data::Sesion &s = data::sesion();
        s.ZUVGLvInformesLinea1 = linea1;
        s.ZUVGLvInformesLinea2 = linea2;
        s.ZUVGLvInformesLinea3 = pie;
        PedidoHojasImagenes p = pedido(1, 1);
        p.pantalla = false;
        p.escogerImpresora = true;
        QTemporaryDir dir;
        const QString pdf = dir.filePath("hoja.pdf");
        plataforma().alEjecutar = imprimirEnPdf(pdf, QPageSize(QPageSize::A4));
        QCOMPARE(imprimirHojasImagenes(p).captions.size(), 1);
        const QVector<PalabraPdf> palabras = palabrasPdf(pdf);
        QVERIFY(!palabras.isEmpty());

        auto inf = engine::APLrepDocumentoImagenes();
        const double izquierda = inf->margenes().izq();
        const double arribaEncabezado = inf->margenes().sup() + inf->banda(1)->alto();
        const auto caja = [&](int banda, const char *n, double arriba) {
            const engine::Control *c = inf->control(banda, n);
            return puntosDeTwips(QRectF(izquierda + c->left, arriba + c->top, c->width, c->height));
        };
        // The footer stands at the page's foot, under everything else.
        const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
        const engine::Control *cPie = inf->control(4, "PieLinea1");
        // Only the left edge and the width come from the control, at 20 twips to the point.
        // Vertically the box is the lower half of the page, so the check doesn't depend on the
        // footer's exact height.
        const QRectF cajaPie(caja(4, "PieLinea1", 0).left(), a4.height() / 2, cPie->width / 20.0,
                             a4.height() / 2);
        // The first element spells out its type because the compiler deduces the list's type from
        // it; the other two are bare braces and convert to it.
        for (const auto &[texto, lugar] :
             {std::pair<QString, QRectF>{linea1, caja(2, "EncabezadoLinea1", arribaEncabezado)},
              {linea2, caja(2, "EncabezadoLinea2", arribaEncabezado)},
              {pie, cajaPie}}) {
            const QString falta = faltaDeEnteroOAcortado(palabrasEn(palabras, 1, lugar), texto);
            QVERIFY2(falta.isEmpty(), qPrintable(falta));
        }
        const QStringList encima = solapes(palabras);
        QVERIFY2(encima.isEmpty(), qPrintable(encima.join(", ")));
    }

    void dialogoCanceladoTermina()
    {
        PedidoHojasImagenes p = pedido(3, 1);
        p.pantalla = false;
        p.escogerImpresora = true;
        // The hook is the fixture's own here, so nothing gets printed. The first sheet still
        // counts in captions, the other two are never tried, and cancelling leaves no error in the
        // log.
        const ResultadoHojasImagenes r = imprimirHojasImagenes(p);
        QCOMPARE(r.captions.size(), 1);
        QVERIFY(registro().isEmpty());
    }

    // The full picture reaches the engine; one per sheet fits one page of
    // Letter and of A4 with its caption and the report footer.
    void fotoGrandeEnCartaYA4()
    {
        PedidoHojasImagenes p = pedido(1, 1, QSize(4000, 3000));
        imprimirHojasImagenes(p);
        // The sheet stays loaded after a screen request returns, which lets the test read its
        // controls and export the same report to both papers.
        engine::Informe *inf = engine::instanciaCargada(engine::codigoImagenes);
        QVERIFY(inf);
        QCOMPARE(inf->control(3, "Image1")->imagen.size(), QSize(4000, 3000));
        QTemporaryDir dir;
        for (const QPageSize &papel : {QPageSize(QPageSize::Letter), QPageSize(QPageSize::A4)}) {
            const QString ruta = dir.filePath(papel.key() + ".pdf");
            QVERIFY(engine::exportarPdf(*inf, ruta, nullptr, papel));
            // Pages are separated by form feeds; skipping empty parts drops the one after the last
            // page, which would otherwise count as a second page.
            const QStringList paginas = textoPdf(ruta).split('\f', Qt::SkipEmptyParts);
            QVERIFY2(paginas.size() == 1 && paginas.first().contains("Imagen 1") &&
                         paginas.first().contains("Usuario autor:") &&
                         paginas.first().contains("Pagina No. 1 de 1"),
                     qPrintable(papel.key() + ": " + paginas.join("|")));
            // Drawn at the device's resolution, not embedded whole.
            QVERIFY(QFileInfo(ruta).size() < 8 * 1024 * 1024);
        }
    }

    // A sheet of 1, 2, 4 or 9 pictures (upright ones, as tall as their
    // slots let them) prints on one page of A4 and of Letter: the pictures
    // with their names, under them the report footer whole, and the page's
    // number of one.
    void pieEnLaHoja_data()
    {
        QTest::addColumn<int>("porHoja");
        QTest::addColumn<int>("papel");
        // Four layouts on two papers make eight rows. The paper travels as an int and
        // pieEnLaHoja() casts it back to a page size.
        for (int porHoja : {1, 2, 4, 9})
            for (const QPageSize::PageSizeId papel : {QPageSize::A4, QPageSize::Letter})
                QTest::addRow("%d por hoja, %s", porHoja, qPrintable(QPageSize(papel).key()))
                    << porHoja << int(papel);
    }

    void pieEnLaHoja()
    {
        QFETCH(int, porHoja);
        QFETCH(int, papel);
        imprimirHojasImagenes(pedido(porHoja, porHoja, QSize(300, 400)));
        engine::Informe *inf = engine::instanciaCargada(engine::codigoImagenes);
        QVERIFY(inf);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("hoja.pdf");
        QVERIFY(engine::exportarPdf(*inf, ruta, nullptr, QPageSize(QPageSize::PageSizeId(papel))));
        const QStringList paginas = textoPdf(ruta).split('\f', Qt::SkipEmptyParts);
        QVERIFY2(paginas.size() == 1 && paginas.first().contains("Pagina No. 1 de 1"),
                 qPrintable(paginas.join("|")));
        // The list holds one entry per picture, not per page: four pictures on the single page
        // give four entries.
        QCOMPARE(paginasConImagen(ruta).size(), porHoja);
        const QVector<PalabraPdf> palabras = palabrasPdf(ruta);
        // The lowest edge of the word "Imagen" in the titles. Heights grow down the page, so a
        // footer word lies under the pictures when its top is greater than this.
        double fondo = 0;
        for (const PalabraPdf &w : palabras)
            if (w.texto == "Imagen")
                fondo = std::max(fondo, w.caja.bottom());
        QCOMPARE(palabrasIguales(palabras, "Imagen").size(), porHoja);
        // Single words, because the PDF is read word by word. Each must appear exactly once, so a
        // footer that is missing or repeated fails as well.
        for (const char *t : {"INFORMACIÓN", "Creación:", "05/03/2025", "autor:", "Ruiz"}) {
            const QVector<PalabraPdf> w = palabrasIguales(palabras, t);
            QVERIFY2(w.size() == 1 && w.first().caja.top() > fondo, t);
        }
    }

    // A sheet printed through the printer dialog on paper shorter than the
    // layout's (half letter, A5): every page that holds the report footer
    // holds a picture too, no picture reaches the page footer, and each page
    // numbers itself out of the pages printed. Read by position from the PDF
    // and its pages drawn at 72 dpi.
    void piePapelCorto_data()
    {
        QTest::addColumn<int>("porHoja");
        QTest::addColumn<int>("imagenes");
        QTest::addColumn<QSizeF>("papel"); // millimetres
        // Letter and A4 hold the layout as designed: ordinary papers that must keep working.
        const std::pair<const char *, QSizeF> papeles[] = {{"media carta", QSizeF(139.7, 215.9)},
                                                           {"A5", QSizeF(148, 210)},
                                                           {"carta", QSizeF(215.9, 279.4)},
                                                           {"A4", QSizeF(210, 297)}};
        for (const auto &[nombre, mm] : papeles)
            for (int porHoja : {1, 2, 4})
                for (int imagenes : {1, porHoja}) {
                    // Each layout is tried with one picture and with a full sheet. For one per
                    // sheet both cases are the same, so the loop stops after the first to avoid a
                    // duplicate row: 1 + 2 + 2 = 5 rows per paper.
                    QTest::addRow("%d por hoja, %d imágenes, %s", porHoja, imagenes, nombre)
                        << porHoja << imagenes << mm;
                    if (porHoja == 1)
                        break;
                }
    }

    void piePapelCorto()
    {
        QFETCH(int, porHoja);
        QFETCH(int, imagenes);
        QFETCH(QSizeF, papel);
        PedidoHojasImagenes p = pedido(imagenes, porHoja, QSize(300, 400));
        p.pantalla = false;
        p.escogerImpresora = true;
        QTemporaryDir dir;
        const QString pdf = dir.filePath("hoja.pdf");
        plataforma().alEjecutar = imprimirEnPdf(pdf, QPageSize(papel, QPageSize::Millimeter));
        // One sheet in the request, though on short paper it may take several pages; the loop
        // below therefore goes by the pages found in the PDF.
        QCOMPARE(imprimirHojasImagenes(p).captions.size(), 1);
        const QVector<PalabraPdf> palabras = palabrasPdf(pdf);
        const QStringList paginas = textoPdf(pdf).split('\f', Qt::SkipEmptyParts);
        const QVector<int> conImagen = paginasConImagen(pdf);
        // Failures are gathered and reported together at the end, so one run shows every page that
        // went wrong.
        QStringList fallos;
        for (int k = 1; k <= paginas.size(); ++k) {
            if (!paginas.at(k - 1).contains(
                    QString("Pagina No. %1 de %2").arg(k).arg(paginas.size())))
                fallos << QString("página %1 sin su número de %2").arg(k).arg(paginas.size());
            const bool pie = std::any_of(palabras.cbegin(), palabras.cend(), [k](const auto &w) {
                return w.pagina == k && w.texto == QString::fromUtf8("INFORMACIÓN");
            });
            if (pie && !conImagen.contains(k))
                fallos << QString("página %1: el pie del informe sin imágenes").arg(k);
            // The pictures' colours (pedido: green 100, blue 150) end above the page footer.
            const QVector<PalabraPdf> numero = palabrasIguales(palabras, "Pagina");
            // The word "Pagina" on page k marks the top of its page footer. If it isn't there the
            // position check is skipped, as the missing number has already been noted.
            const auto suyo = std::find_if(numero.cbegin(), numero.cend(),
                                           [k](const PalabraPdf &w) { return w.pagina == k; });
            QProcess r;
            // Needs pdftoppm on the path; if it can't start, the wait below fails the test. At 72
            // dpi one pixel is one point, so image rows compare directly with the word boxes. With
            // -singlefile the output is p.png for each page, overwritten every time round.
            r.start("pdftoppm", {"-r", "72", "-f", QString::number(k), "-l", QString::number(k),
                                 "-png", "-singlefile", pdf, dir.filePath("p")});
            QVERIFY(r.waitForFinished(60000));
            const QImage img(dir.filePath("p.png"));
            QVERIFY(!img.isNull());
            // Stays at -1 on a page without picture colours, which can never reach the footer's
            // top. Rows are scanned downwards, so the last match is the lowest one.
            int fondo = -1;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QColor c = img.pixelColor(x, y);
                    // Red is left out because it differs between pictures; the margin of 12 allows
                    // for small shifts in colour when the page is drawn.
                    if (qAbs(c.green() - 100) < 12 && qAbs(c.blue() - 150) < 12)
                        fondo = y;
                }
            if (suyo != numero.cend() && fondo >= suyo->caja.top())
                fallos << QString("página %1: una imagen hasta %2 pt, el pie a %3 pt")
                              .arg(k)
                              .arg(fondo)
                              .arg(suyo->caja.top());
        }
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join("; ")));
    }

    void sinPermisoNada()
    {
        // Without the permission no sheet is made at all: no captions come back and no report
        // window opens.
        data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir = false;
        QVERIFY(imprimirHojasImagenes(pedido(3, 1)).captions.isEmpty());
        QVERIFY(!engine::APLwSysRep::abierta());
    }
};

// Supplies main() for this test class. The include after it brings in the moc code, needed because
// the Q_OBJECT class is declared in a source file rather than a header.
QTEST_MAIN(TstHojasImagenes)
#include "tst_hojasimagenes.moc"
