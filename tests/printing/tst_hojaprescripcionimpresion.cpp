#include "core/Regional.h"
#include "engine/Disenos.h"
#include "engine/Motor.h"
#include "engine/Salida.h"
#include "prescriptions/ReglasFormulario.h"
#include "printing/HojaPrescripcionImpresion.h"
#include "printing/LectorPdf.h"
#include "printing/PaginaPintada.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace printing;

// Filling the two prescription layouts from a sheet description: places on
// the pre-printed sheet, the signature rules, the centring margin, and the
// failures that stop a print.
class TstHojaPrescripcionImpresion : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_firma;   // a 1000 x 450 picture all of colour kTinta
    QString m_danada;  // a file that is no picture
    QString m_perdida; // a path with no file

    static constexpr QRgb kTinta = 0xff1e3c5a;

    // The 1000 x 450 signature is larger than its place: printed whole,
    // shrunk into its box with its proportions.
    static void cabeEnteraEnSuLugar(const engine::Informe &informe)
    {
        const engine::Paginacion pag = engine::Motor::paginar(informe, QSizeF(11906, 16838));
        QVERIFY(pag.total() >= 1);
        const QRectF enPixeles = lugarA96(pag, "Firma_Img");
        QVERIFY(!enPixeles.isEmpty());
        const QRect tinta = zonaDeColores(pintarA96(pag), {QColor(kTinta)});
        QVERIFY(!tinta.isEmpty());
        QVERIFY2(enPixeles.adjusted(-1, -1, 1, 1).contains(QRectF(tinta)),
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(tinta.x())
                                .arg(tinta.y())
                                .arg(tinta.width())
                                .arg(tinta.height())));
        QVERIFY(qAbs(double(tinta.width()) / tinta.height() - 1000.0 / 450) < 0.1);
        QVERIFY(tinta.width() >= enPixeles.width() - 2 || tinta.height() >= enPixeles.height() - 2);
    }

    static ElementoHoja elemento(const QString &texto, const QString &fuente = "Tahoma",
                                 double puntos = 10, int peso = 0)
    {
        return ElementoHoja{texto, FuenteHoja{fuente, puntos, peso}};
    }

    static HojaPrescripcionDatos computador()
    {
        HojaPrescripcionDatos d;
        d.tipo = HojaPrescripcionDatos::kComputador;
        for (int i = 0; i < 5; ++i)
            d.lineas[i] = elemento(QString("Línea %1").arg(i + 1));
        d.fecha = elemento(QString());
        d.paciente = elemento(QString());
        d.texto = elemento("Aspirina 100 mg");
        d.textoCompleto = true;
        return d;
    }

    // The window's pre-printed sheet: places as laid out on the sample.
    static HojaPrescripcionDatos preimpresa(const QRectF &texto = QRectF(210, 930, 6585, 8085))
    {
        HojaPrescripcionDatos d;
        d.tipo = 2;
        d.fecha = elemento(QString());
        d.paciente = elemento(QString());
        d.texto = elemento("Aspirina 100 mg");
        d.lugarFecha = QPointF(210, 270);
        d.lugarPaciente = QPointF(210, 600);
        d.lugarTexto = texto;
        d.reduccionAltoTexto = 1134;
        d.textoCompleto = true;
        return d;
    }

    // A prescription of `lineas` lines, line i starting with the word "Ri".
    static QString receta(int lineas)
    {
        QStringList l;
        for (int i = 1; i <= lineas; ++i)
            l << QString("R%1 cada ocho horas").arg(i);
        return l.join('\n');
    }

    struct Llenada {
        std::unique_ptr<engine::Informe> informe;
        bool ok = false;
        int fallos = 0;
        engine::Control *c(const char *nombre) { return informe->control(2, nombre); }
    };

    static Llenada llenar(const HojaPrescripcionDatos &d, const FirmaHoja &firma = FirmaHoja(),
                          ImpresionHoja impresion = ImpresionHoja(), int codigo = 0)
    {
        Llenada r;
        r.informe = engine::crearInforme(codigo ? codigo
                                                : (d.tipo == HojaPrescripcionDatos::kComputador
                                                       ? engine::codigoPrescripcionC
                                                       : engine::codigoPrescripcionL));
        engine::Impresion marco;
        marco.informarFallos = false;
        engine::Llenado llenado(*r.informe, marco);
        r.ok = llenarHojaPrescripcion(llenado, d, firma, impresion);
        r.fallos = llenado.fallos();
        return r;
    }

    static FirmaHoja firma(const QString &imagen, const QString &l1, const QString &l2,
                           bool activa = true)
    {
        return FirmaHoja{activa, imagen, l1, l2};
    }

    // The laid-out date line of a filled prescription layout on A4.
    static const engine::Elemento *fechaCompuesta(const engine::Paginacion &pag,
                                                  const engine::Informe &informe)
    {
        const engine::Control *c = const_cast<engine::Informe &>(informe).control(2, "TextoF");
        for (const engine::Pagina &p : pag.paginas)
            for (const engine::Elemento &e : p.elementos)
                if (e.control == c)
                    return &e;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_firma = m_dir.filePath("KXD_FirmaE_Ana.res");
        QImage img(1000, 450, QImage::Format_RGB32);
        img.fill(kTinta);
        QVERIFY(img.save(m_firma, "PNG"));
        m_danada = m_dir.filePath("danada.res");
        QFile f(m_danada);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("esto no es una imagen");
        f.close();
        m_perdida = m_dir.filePath("no-existe.res");
    }

    // Every date format the designer offers at sizes 8, 11, 16 and 20 on both
    // sheets, with the longest date of the year (a Wednesday of September):
    // the date is laid out whole (nothing shortened, every line shown) inside
    // its box, its box inside the sheet's printable part, and on the computer
    // sheet its whole line above the dotted rule. At size 20 the layout also
    // goes to a PDF, read back by position.
    void fechaEnteraEnLaHoja_data()
    {
        QTest::addColumn<bool>("enComputador");
        QTest::addColumn<int>("puntos");
        QTest::addColumn<QString>("formato");
        int formatos = 0;
        for (const prescriptions::FilaLista &f :
             prescriptions::listasFormulario(QDate(2026, 9, 30))) {
            if (f.lista != 3)
                continue;
            ++formatos;
            const QString formato = prescriptions::formatoDeTexto(f.texto);
            for (bool computador : {true, false})
                for (int puntos : {8, 11, 16, 20})
                    QTest::addRow("%s %d %s", computador ? "computador" : "preimpresa", puntos,
                                  qPrintable(formato))
                        << computador << puntos << formato;
        }
        QCOMPARE(formatos, 14);
    }

    void fechaEnteraEnLaHoja()
    {
        QFETCH(bool, enComputador);
        QFETCH(int, puntos);
        QFETCH(QString, formato);
        const QString fecha = core::Format(QDate(2026, 9, 30), formato);
        QVERIFY(!fecha.isEmpty());
        HojaPrescripcionDatos d =
            enComputador ? computador() : preimpresa(QRectF(567, 1701, 5669, 5669));
        if (!enComputador) {
            // The places a new design starts with.
            d.lugarFecha = QPointF(567, 567);
            d.lugarPaciente = QPointF(567, 1134);
        }
        d.fecha = elemento(fecha, "Open Sans", puntos, 400);
        d.paciente = elemento("Nombre del paciente", "Open Sans", puntos, 400);
        Llenada r = llenar(d);
        QVERIFY(r.ok);
        QCOMPARE(r.fallos, 0);
        const engine::Paginacion pag = engine::Motor::paginar(*r.informe, QSizeF(11906, 16838));
        const engine::Elemento *e = fechaCompuesta(pag, *r.informe);
        QVERIFY(e && e->texto);
        QVERIFY(!e->texto->acortado);
        QCOMPARE(e->texto->texto, fecha);
        QCOMPARE(e->lineas, e->texto->layout->lineCount());
        for (int i = 0; i < e->lineas; ++i)
            QVERIFY(e->texto->layout->lineAt(i).naturalTextWidth() <= e->rect.width() + 0.01);
        QVERIFY(e->texto->alto() <= e->rect.height() + 0.01);
        const double izquierda = r.informe->margenes().izq();
        const double derecha =
            izquierda + (enComputador ? r.informe->ancho() : 7653.543 - 2 * 566.92914);
        QVERIFY(e->rect.left() >= izquierda);
        QVERIFY2(e->rect.right() <= derecha + 0.5, qPrintable(QString::number(e->rect.right())));
        if (enComputador)
            // (The designed box reaches one twip past the rule.)
            QVERIFY(e->rect.top() + e->texto->alto() <=
                    r.informe->margenes().sup() + r.c("Línea1")->top + 1);
        if (puntos != 20)
            return;

        const QString ruta = m_dir.filePath("fecha.pdf");
        QString error;
        QVERIFY2(engine::exportarPdf(*r.informe, ruta, &error, QPageSize(QPageSize::A4)),
                 qPrintable(error));
        const QVector<PalabraPdf> palabras = palabrasPdf(ruta);
        QCOMPARE(palabrasEn(palabras, 1, puntosDeTwips(e->rect)).join(' '), fecha.simplified());
        for (const PalabraPdf &w : palabras)
            QVERIFY2(w.caja.right() <= derecha / 20 + 0.5, qPrintable(w.texto));
    }

    void computadorCaptionsYFuentes()
    {
        HojaPrescripcionDatos d = computador();
        d.lineas[0] = elemento("Dra. Ana", "Open Sans", 20, 800);
        d.lineas[3] = elemento("Calle 1", "Open Sans Extrabold", 8);
        Llenada r = llenar(d);
        QVERIFY(r.ok);
        QCOMPARE(r.fallos, 0);
        QCOMPARE(r.c("LineaS1")->caption, QString("Dra. Ana"));
        QCOMPARE(*r.c("LineaS1")->fuente, (engine::Fuente{"Open Sans", 20, 800}));
        // A tag font names face and size; its weight word is the face's own.
        QCOMPARE(*r.c("LineaF1")->fuente, (engine::Fuente{"Open Sans Extrabold", 8, 800}));
        QCOMPARE(*r.c("LineaS2")->fuente, (engine::Fuente{"Tahoma", 10, 400}));
        QCOMPARE(r.c("TextoF")->caption, QString());
        QCOMPARE(r.c("TextoPresc")->caption, QString("Aspirina 100 mg"));
        // Places on the computer sheet are the layout's.
        QCOMPARE(r.c("TextoPresc")->top, 2721);
        QVERIFY(r.c("TextoPresc")->crece);
        QVERIFY(!r.c("Firma_Img")->visible);
        QVERIFY(!r.informe->margenes().izquierdo);
    }

    // A sheet label's italic, underline and strike-through reach the report
    // control and the laid-out text; underline and strike-through draw one
    // unbroken stroke across the words, which plain text never does.
    void estiloDeFuenteEntero_data()
    {
        QTest::addColumn<bool>("cursiva");
        QTest::addColumn<bool>("subrayada");
        QTest::addColumn<bool>("tachada");
        QTest::newRow("sin estilo") << false << false << false;
        QTest::newRow("cursiva") << true << false << false;
        QTest::newRow("subrayada") << false << true << false;
        QTest::newRow("tachada") << false << false << true;
        QTest::newRow("las tres") << true << true << true;
    }

    void estiloDeFuenteEntero()
    {
        QFETCH(bool, cursiva);
        QFETCH(bool, subrayada);
        QFETCH(bool, tachada);
        HojaPrescripcionDatos d = computador();
        d.lineas[0] = ElementoHoja{"Dra. Ana Ruiz",
                                   FuenteHoja{"Open Sans", 20, 400, cursiva, subrayada, tachada}};
        Llenada r = llenar(d);
        QVERIFY(r.ok);
        QCOMPARE(*r.c("LineaS1")->fuente,
                 (engine::Fuente{"Open Sans", 20, 400, cursiva, subrayada, tachada}));
        // The other lines keep a plain face.
        QCOMPARE(*r.c("LineaS2")->fuente, (engine::Fuente{"Tahoma", 10, 400}));

        const engine::Paginacion pag = engine::Motor::paginar(*r.informe, QSizeF(11906, 16838));
        const engine::Elemento *e = nullptr;
        for (const engine::Elemento &x : pag.paginas.front().elementos)
            if (x.control == r.c("LineaS1"))
                e = &x;
        QVERIFY(e && e->texto);
        const QFont compuesta = e->texto->layout->font();
        QCOMPARE(compuesta.italic(), cursiva);
        QCOMPARE(compuesta.underline(), subrayada);
        QCOMPARE(compuesta.strikeOut(), tachada);

        // The longest run of ink along one pixel row of the label's place.
        const QImage pagina = pintarA96(pag);
        const QRect lugar = lugarA96(pag, "LineaS1").toAlignedRect() & pagina.rect();
        QVERIFY(!lugar.isEmpty());
        int tramoMayor = 0;
        QRect tinta;
        for (int y = lugar.top(); y <= lugar.bottom(); ++y) {
            int tramo = 0;
            for (int x = lugar.left(); x <= lugar.right(); ++x) {
                const bool oscuro = qGray(pagina.pixel(x, y)) < 160;
                tramo = oscuro ? tramo + 1 : 0;
                tramoMayor = qMax(tramoMayor, tramo);
                if (oscuro)
                    tinta |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY(!tinta.isEmpty());
        if (subrayada || tachada)
            QVERIFY2(tramoMayor >= tinta.width() * 8 / 10,
                     qPrintable(QString("%1 de %2").arg(tramoMayor).arg(tinta.width())));
        else
            QVERIFY2(tramoMayor < tinta.width() / 2,
                     qPrintable(QString("%1 de %2").arg(tramoMayor).arg(tinta.width())));

        // In the PDF the italic words are set in the face's italic cut.
        const QString pdf = m_dir.filePath(QString("estilo-%1.pdf").arg(QTest::currentDataTag()));
        {
            QPdfWriter escritor(pdf);
            escritor.setResolution(1440);
            escritor.setPageSize(QPageSize(QPageSize::A4));
            escritor.setPageMargins(QMarginsF());
            QPainter p(&escritor);
            engine::Motor::pintarPagina(p, pag, 0, 1.0);
        }
        QProcess fuentes;
        fuentes.start("pdffonts", {pdf});
        QVERIFY(fuentes.waitForFinished(30000));
        const QString lista = QString::fromUtf8(fuentes.readAllStandardOutput());
        QVERIFY2(lista.contains("OpenSans"), qPrintable(lista));
        QCOMPARE(lista.contains("Italic"), cursiva);
    }

    void preimpresaLugares_data()
    {
        QTest::addColumn<QRectF>("texto");
        QTest::addColumn<double>("reduccion");
        QTest::addColumn<QRect>("esperado");
        const double cm = 566.92914;
        QTest::newRow("muestra sin diseño")
            << QRectF(210, 930, 6585, 8085) << 1134.0 << QRect(0, 363, 6585, 6951);
        QTest::newRow("caja de 10 cm")
            << QRectF(cm, 3.5 * cm, 10 * cm, 10 * cm) << 1134.0 << QRect(0, 1417, 5669, 4535);
        QTest::newRow("diseñador, como se diseñó")
            << QRectF(cm, 3.5 * cm, 10 * cm, 0.7 * cm) << 0.0 << QRect(0, 1417, 5669, 397);
    }

    void preimpresaLugares()
    {
        QFETCH(QRectF, texto);
        QFETCH(double, reduccion);
        QFETCH(QRect, esperado);
        HojaPrescripcionDatos d = preimpresa(texto);
        d.reduccionAltoTexto = reduccion;
        Llenada r = llenar(d);
        QVERIFY(r.ok);
        const engine::Control *t = r.c("TextoPresc");
        QCOMPARE(QRect(t->left, t->top, t->width, t->height), esperado);
        // Places inside the sheet's first centimetre print at its edge.
        QCOMPARE(QPoint(r.c("TextoF")->left, r.c("TextoF")->top), QPoint(0, 0));
        QCOMPARE(QPoint(r.c("TextoP")->left, r.c("TextoP")->top), QPoint(0, 33));
    }

    // A date placed a row above the patient, at any left and at sizes whose
    // lines reach down to the patient's row, does not narrow the patient: the
    // patient keeps its text's width up to the sheet's printable right edge,
    // the date its room above the patient, and on paper neither prints over
    // the other. Read by position from the PDF.
    void fechaArribaNoEstrechaAlPaciente_data()
    {
        QTest::addColumn<double>("izquierdaFecha"); // centimetres
        QTest::addColumn<int>("puntos");
        for (int puntos : {11, 20, 25, 30})
            for (double izquierda : {1.0, 4.0, 8.0})
                QTest::addRow("%d puntos, fecha a %g cm", puntos, izquierda) << izquierda << puntos;
    }

    void fechaArribaNoEstrechaAlPaciente()
    {
        QFETCH(double, izquierdaFecha);
        QFETCH(int, puntos);
        const double cm = 566.92914;
        const QString paciente = "Nombre del paciente";
        HojaPrescripcionDatos d = preimpresa(QRectF(cm, 3.5 * cm, 10 * cm, 10 * cm));
        d.reduccionAltoTexto = 0;
        d.lugarFecha = QPointF(izquierdaFecha * cm, cm);
        d.lugarPaciente = QPointF(cm, 2 * cm);
        d.fecha = elemento("Lunes, 14 de Diciembre de 2026", "Open Sans", puntos, 400);
        d.paciente = elemento(paciente, "Open Sans", puntos, 400);
        Llenada r = llenar(d);
        QVERIFY(r.ok);
        QCOMPARE(r.fallos, 0);
        const engine::Control *p = r.c("TextoP");
        const engine::Control *f = r.c("TextoF");
        const double natural = QFontMetricsF(r.informe->fuenteDe(*p)).horizontalAdvance(paciente);
        const double derecha = 7653.543 - 2 * cm;
        QVERIFY2(p->width + 1 >= std::min(natural, derecha - p->left),
                 qPrintable(QString("%1 de %2").arg(p->width).arg(natural)));
        QVERIFY(f->top + f->height <= p->top);

        const QString ruta = m_dir.filePath("fecha-arriba.pdf");
        QString error;
        QVERIFY2(engine::exportarPdf(*r.informe, ruta, &error, QPageSize(QPageSize::A4)),
                 qPrintable(error));
        const QVector<PalabraPdf> palabras = palabrasPdf(ruta);
        const engine::Paginacion pag = engine::Motor::paginar(*r.informe, QSizeF(11906, 16838));
        QRectF caja;
        for (const engine::Elemento &e : pag.paginas.front().elementos)
            if (e.control == p)
                caja = puntosDeTwips(e.rect);
        const QString falta = faltaDeEnteroOAcortado(palabrasEn(palabras, 1, caja), paciente);
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        const QStringList encima = solapes(palabras);
        QVERIFY2(encima.isEmpty(), qPrintable(encima.join(", ")));
    }

    // A box shorter than the 2 cm taken off still holds one line of its text.
    void cajaCortaUnaLinea()
    {
        HojaPrescripcionDatos d = preimpresa(QRectF(566.93, 566.93, 5669.29, 0.7 * 566.92914));
        d.texto = elemento("Una línea", "Tahoma", 20);
        Llenada r = llenar(d);
        QVERIFY(r.ok);
        const engine::Control *t = r.c("TextoPresc");
        const engine::Paginacion pag = engine::Motor::paginar(*r.informe, QSizeF(11906, 16838));
        const engine::Elemento *e = nullptr;
        for (const engine::Elemento &x : pag.paginas.front().elementos)
            if (x.control == t)
                e = &x;
        QVERIFY(e && e->texto);
        QCOMPARE(e->texto->lineas(), 1);
        QVERIFY(t->height >= e->texto->alto());
        QVERIFY(t->height < 2 * e->texto->alto());
    }

    void firma_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("activa");
        QTest::addColumn<QString>("imagen"); // "firma", "perdida" or empty
        QTest::addColumn<QString>("l1");
        QTest::addColumn<QString>("l2");
        QTest::addColumn<bool>("conImagen");
        QTest::addColumn<bool>("conLineas");
        // Top of Firma_L1 on the pre-printed sheet: "texto" right under the
        // text, "imagen" under the picture, "" not checked.
        QTest::addColumn<QString>("debajo");
        QTest::newRow("preferencia apagada") << 1 << false << "firma"
                                             << "Dra. Ana"
                                             << "RM 123" << false << false << "";
        QTest::newRow("preferencia apagada, hoja preimpresa") << 2 << false << "firma"
                                                              << "Dra. Ana"
                                                              << "RM 123" << false << false << "";
        QTest::newRow("línea 1 vacía") << 1 << true << ""
                                       << ""
                                       << "RM 123" << false << false << "";
        QTest::newRow("línea 2 vacía") << 1 << true << ""
                                       << "Dra. Ana"
                                       << "" << false << true << "";
        QTest::newRow("computador con todo") << 1 << true << "firma"
                                             << "Dra. Ana"
                                             << "RM 123" << true << true << "";
        QTest::newRow("preimpresa con imagen") << 2 << true << "firma"
                                               << "Dra. Ana"
                                               << "RM 123" << true << true << "imagen";
        QTest::newRow("preimpresa, archivo perdido") << 2 << true << "perdida"
                                                     << "Dra. Ana"
                                                     << "" << false << true << "texto";
        QTest::newRow("preimpresa sin imagen") << 2 << true << ""
                                               << "Dra. Ana"
                                               << "RM 123" << false << true << "texto";
    }

    void firma()
    {
        QFETCH(int, tipo);
        QFETCH(bool, activa);
        QFETCH(QString, imagen);
        QFETCH(QString, l1);
        QFETCH(QString, l2);
        QFETCH(bool, conImagen);
        QFETCH(bool, conLineas);
        QFETCH(QString, debajo);
        const QString ruta = imagen == "firma" ? m_firma : imagen == "perdida" ? m_perdida : "";
        Llenada r = llenar(tipo == 1 ? computador() : preimpresa(), firma(ruta, l1, l2, activa));
        QVERIFY(r.ok);
        QCOMPARE(r.fallos, 0);
        engine::Control *img = r.c("Firma_Img");
        engine::Control *f1 = r.c("Firma_L1");
        engine::Control *f2 = r.c("Firma_L2");
        // The computer sheet keeps the picture's box, empty, above the lines.
        QCOMPARE(img->visible, conImagen || (tipo == 1 && conLineas));
        QCOMPARE(img->imagen.isNull(), !conImagen);
        if (conImagen)
            cabeEnteraEnSuLugar(*r.informe);
        QCOMPARE(f1->visible, conLineas);
        QCOMPARE(f2->visible, conLineas);
        if (conLineas) {
            QCOMPARE(f1->caption, l1);
            QCOMPARE(f2->caption, l2);
            QCOMPARE(f2->top, f1->top + f1->height);
        }
        if (tipo == 1) {
            // The computer sheet keeps the layout's places.
            QCOMPARE(QPoint(img->left, img->top), QPoint(3968, 8731));
            QCOMPARE(f1->top, 10091);
            return;
        }
        const engine::Control *t = r.c("TextoPresc");
        if (conImagen) {
            QCOMPARE(img->top, t->top + t->height);
            QCOMPARE(img->left, t->left);
        }
        if (debajo == "texto")
            QCOMPARE(f1->top, t->top + t->height);
        else if (debajo == "imagen")
            QCOMPARE(f1->top, img->top + img->height);
        if (conLineas)
            QCOMPARE(f1->left, t->left);
    }

    // A long text on the computer sheet pushes the signature down instead
    // of running under it.
    void textoLargoEmpujaLaFirma()
    {
        HojaPrescripcionDatos d = computador();
        d.texto = elemento(QString("Acetaminofén 500 mg cada ocho horas. ").repeated(60));
        Llenada r = llenar(d, firma(m_firma, "Dra. Ana", "RM 123"));
        QVERIFY(r.ok);
        const engine::Paginacion pag = engine::Motor::paginar(*r.informe, QSizeF(11906, 16838));
        double finTexto = 0;
        double firmaArriba = -1;
        double lineaArriba = -1;
        for (const engine::Pagina &p : pag.paginas) {
            for (const engine::Elemento &e : p.elementos) {
                const double arriba = e.rect.top() + (&p - &pag.paginas.front()) * 1e6;
                if (e.control->nombre == "TextoPresc")
                    finTexto = arriba + e.rect.height();
                else if (e.control->nombre == "Firma_Img")
                    firmaArriba = arriba;
                else if (e.control->nombre == "Firma_L1")
                    lineaArriba = arriba;
            }
        }
        QVERIFY(firmaArriba >= finTexto);
        QVERIFY(lineaArriba >= firmaArriba);
    }

    // A prescription whose end moves across the page's foot a line at a
    // time, on both sheets, with and without the author's signature: the
    // signature (picture and lines) and the computer sheet's footing lines
    // print whole on one page, under the prescription's last line, and no
    // page holds them without some of the prescription. Read from A4 PDFs.
    void cierreConLaReceta_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("conFirma");
        QTest::newRow("computador con firma") << 1 << true;
        QTest::newRow("computador sin firma") << 1 << false;
        QTest::newRow("preimpresa con firma") << 2 << true;
    }

    void cierreConLaReceta()
    {
        QFETCH(int, tipo);
        QFETCH(bool, conFirma);
        QStringList cierre;
        if (conFirma)
            cierre << "Dra."
                   << "Ana"
                   << "RM"
                   << "123";
        if (tipo == 1)
            cierre << "Cuarta"
                   << "Quinta";
        QTemporaryDir dir;
        QSet<int> totales;
        for (int lineas = 20; lineas <= 70; ++lineas) {
            HojaPrescripcionDatos d = tipo == 1 ? computador() : preimpresa();
            d.lineas[3] = elemento("Cuarta");
            d.lineas[4] = elemento("Quinta");
            d.texto = elemento(receta(lineas));
            Llenada r = llenar(d, conFirma ? firma(m_firma, "Dra. Ana", "RM 123") : FirmaHoja());
            QVERIFY(r.ok);
            const QString ruta = dir.filePath(QString("receta%1.pdf").arg(lineas));
            QVERIFY(engine::exportarPdf(*r.informe, ruta, nullptr, QPageSize(QPageSize::A4)));
            const QVector<PalabraPdf> palabras = palabrasPdf(ruta);
            int total = 0;
            for (const PalabraPdf &w : palabras)
                total = std::max(total, w.pagina);
            totales.insert(total);
            const QString donde = QString("%1 renglones").arg(lineas);
            for (int k = 1; k <= total; ++k)
                QVERIFY2(std::any_of(palabras.cbegin(), palabras.cend(),
                                     [k](const PalabraPdf &w) {
                                         return w.pagina == k && w.texto.startsWith('R') &&
                                                w.texto.mid(1).toInt() > 0;
                                     }),
                         qPrintable(QString("%1: la página %2 de %3 sin la receta")
                                        .arg(donde)
                                        .arg(k)
                                        .arg(total)));
            const QVector<PalabraPdf> ultima =
                palabrasIguales(palabras, QString("R%1").arg(lineas));
            QCOMPARE(ultima.size(), 1);
            for (const QString &t : std::as_const(cierre)) {
                const QString falta = faltaDebajoDe(palabras, t, ultima.first());
                QVERIFY2(falta.isEmpty(), qPrintable(donde + ": " + falta));
            }
            const QVector<int> imagenes = paginasConImagen(ruta);
            QVERIFY2(conFirma ? imagenes == QVector<int>{ultima.first().pagina}
                              : imagenes.isEmpty(),
                     qPrintable(donde));
        }
        // The prescription's end crossed the page's foot.
        QVERIFY2(totales.size() >= 2, qPrintable(QString::number(*totales.begin())));
    }

    // The room designed for signing by hand (the signature picture's box)
    // stays between the prescription's last line and the author's lines,
    // picture or not, however far the text reaches: the signature and the
    // footing lines print whole under the last line, and every page holds
    // some of the prescription. Read from the PDF.
    void sitioParaFirmar_data()
    {
        QTest::addColumn<QSizeF>("papel"); // millimetres
        QTest::addColumn<bool>("conImagen");
        QTest::addColumn<int>("lineas");
        const std::pair<const char *, QSizeF> papeles[] = {{"carta", QSizeF(215.9, 279.4)},
                                                           {"A4", QSizeF(210, 297)},
                                                           {"media carta", QSizeF(139.7, 215.9)}};
        for (const auto &[nombre, mm] : papeles)
            for (bool conImagen : {false, true})
                for (int lineas = 20; lineas <= 40; ++lineas)
                    QTest::addRow("%s, %s, %d renglones", nombre,
                                  conImagen ? "con imagen" : "sin imagen", lineas)
                        << mm << conImagen << lineas;
    }

    void sitioParaFirmar()
    {
        QFETCH(QSizeF, papel);
        QFETCH(bool, conImagen);
        QFETCH(int, lineas);
        HojaPrescripcionDatos d = computador();
        d.lineas[3] = elemento("Cuarta");
        d.lineas[4] = elemento("Quinta");
        d.texto = elemento(receta(lineas));
        Llenada r = llenar(d, firma(conImagen ? m_firma : QString(), "Dra. Ana", "RM 123"));
        QVERIFY(r.ok);
        const engine::Informe &informe = *r.informe;
        const engine::Control *lugar =
            const_cast<engine::Informe &>(informe).control(2, "Firma_Img");
        QVERIFY(lugar);
        const double sitio = lugar->height / 20.0; // points
        QTemporaryDir dir;
        const QString ruta = dir.filePath("receta.pdf");
        QVERIFY(
            engine::exportarPdf(informe, ruta, nullptr, QPageSize(papel, QPageSize::Millimeter)));
        const QVector<PalabraPdf> palabras = palabrasPdf(ruta);
        int total = 0;
        for (const PalabraPdf &w : palabras)
            total = std::max(total, w.pagina);
        for (int k = 1; k <= total; ++k)
            QVERIFY2(std::any_of(palabras.cbegin(), palabras.cend(),
                                 [k](const PalabraPdf &w) {
                                     return w.pagina == k && w.texto.startsWith('R') &&
                                            w.texto.mid(1).toInt() > 0;
                                 }),
                     qPrintable(QString("la página %1 de %2 sin la receta").arg(k).arg(total)));
        const QVector<PalabraPdf> ultima = palabrasIguales(palabras, QString("R%1").arg(lineas));
        QCOMPARE(ultima.size(), 1);
        for (const char *t : {"Dra.", "RM", "Cuarta", "Quinta"}) {
            const QString falta = faltaDebajoDe(palabras, t, ultima.first());
            QVERIFY2(falta.isEmpty(), qPrintable(falta));
        }
        // A word's box lies within its line by a little: a point of slack.
        const PalabraPdf l1 = palabrasIguales(palabras, "Dra.").first();
        const double hueco = l1.caja.top() - ultima.first().caja.bottom();
        QVERIFY2(hueco >= sitio - 1,
                 qPrintable(QString("«Dra.» %1 pt bajo R%2; el sitio mide %3 pt")
                                .arg(hueco)
                                .arg(lineas)
                                .arg(sitio)));
        QCOMPARE(paginasConImagen(ruta),
                 conImagen ? QVector<int>{ultima.first().pagina} : QVector<int>{});
    }

    // A short prescription on the computer sheet prints on the page of its
    // date and patient, whatever paper the printer holds: on A4 and Letter
    // the whole sheet fits one page; on paper shorter than the sheet's
    // layout (its own size of 13,5 × 21,5 cm, half letter) the footing
    // lines cannot fit at their designed place: they move up into the blank
    // under the prescription rather than taking its last line on to a page
    // without the patient's name. Read from the PDF.
    void recetaCortaConSuPaciente_data()
    {
        QTest::addColumn<QSizeF>("papel"); // millimetres
        QTest::addColumn<bool>("conFirma");
        QTest::addColumn<int>("lineas");
        // A text cut at its box (the designer's sample print) rather than grown.
        QTest::addColumn<bool>("completo");
        const std::pair<const char *, QSizeF> papeles[] = {{"A4", QSizeF(210, 297)},
                                                           {"carta", QSizeF(215.9, 279.4)},
                                                           {"hoja 13,5 × 21,5", QSizeF(135, 215)},
                                                           {"media carta", QSizeF(139.7, 215.9)}};
        for (const auto &[nombre, mm] : papeles)
            for (bool conFirma : {false, true}) {
                for (int lineas : {1, 3})
                    QTest::addRow("%s, %s, %d renglones", nombre,
                                  conFirma ? "con firma" : "sin firma", lineas)
                        << mm << conFirma << lineas << true;
                QTest::addRow("%s, %s, 3 renglones en su caja", nombre,
                              conFirma ? "con firma" : "sin firma")
                    << mm << conFirma << 3 << false;
            }
    }

    void recetaCortaConSuPaciente()
    {
        QFETCH(QSizeF, papel);
        QFETCH(bool, conFirma);
        QFETCH(int, lineas);
        QFETCH(bool, completo);
        HojaPrescripcionDatos d = computador();
        d.fecha = elemento("15/03/2024");
        d.paciente = elemento("Paciente Quintero");
        d.texto = elemento(receta(lineas));
        d.textoCompleto = completo;
        Llenada r = llenar(d, conFirma ? firma(m_firma, "Dra. Ana", "RM 123") : FirmaHoja());
        QVERIFY(r.ok);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("receta.pdf");
        QVERIFY(engine::exportarPdf(*r.informe, ruta, nullptr,
                                    QPageSize(papel, QPageSize::Millimeter)));
        const QVector<PalabraPdf> palabras = palabrasPdf(ruta);
        const QVector<PalabraPdf> paciente = palabrasIguales(palabras, "Quintero");
        const QVector<PalabraPdf> fecha = palabrasIguales(palabras, "15/03/2024");
        QCOMPARE(paciente.size(), 1);
        QCOMPARE(fecha.size(), 1);
        // Every line of the prescription on the page of its date and patient.
        QStringList fuera;
        for (int i = 1; i <= lineas; ++i) {
            const QVector<PalabraPdf> w = palabrasIguales(palabras, QString("R%1").arg(i));
            QCOMPARE(w.size(), 1);
            if (w.first().pagina != paciente.first().pagina ||
                w.first().pagina != fecha.first().pagina)
                fuera << QString("R%1 en la página %2").arg(i).arg(w.first().pagina);
        }
        QVERIFY2(fuera.isEmpty(), qPrintable(QString("%1; el paciente en la página %2")
                                                 .arg(fuera.join(", "))
                                                 .arg(paciente.first().pagina)));
    }

    // A picture that does not load: the window goes on without it, the
    // designer stops; either way it is reported once.
    void imagenDanada_data()
    {
        QTest::addColumn<bool>("seguir");
        QTest::newRow("ventana") << true;
        QTest::newRow("diseñador") << false;
    }

    void imagenDanada()
    {
        QFETCH(bool, seguir);
        ImpresionHoja impresion;
        impresion.seguirSinImagen = seguir;
        Llenada r = llenar(preimpresa(), firma(m_danada, "Dra. Ana", "RM 123"), impresion);
        QCOMPARE(r.ok, seguir);
        QCOMPARE(r.fallos, 1);
        QVERIFY(!r.c("Firma_Img")->visible);
        if (seguir) {
            QVERIFY(r.c("Firma_L1")->visible);
            const engine::Control *t = r.c("TextoPresc");
            QCOMPARE(r.c("Firma_L1")->top, t->top + t->height);
        }
    }

    void margenYOrientacion_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("centro");
        QTest::addColumn<int>("margen"); // 0: the layout's own
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("computador, centro") << 1 << false << true << 2466 << false;
        QTest::newRow("computador, lado") << 1 << true << false << 0 << false;
        QTest::newRow("preimpresa vertical, centro") << 2 << true << true << 2466 << false;
        QTest::newRow("preimpresa horizontal, centro") << 2 << false << true << 0 << true;
        QTest::newRow("preimpresa horizontal, lado") << 2 << false << false << 0 << true;
    }

    void margenYOrientacion()
    {
        QFETCH(int, tipo);
        QFETCH(bool, vertical);
        QFETCH(bool, centro);
        QFETCH(int, margen);
        QFETCH(bool, horizontal);
        HojaPrescripcionDatos d = tipo == 1 ? computador() : preimpresa();
        d.vertical = vertical;
        ImpresionHoja impresion;
        impresion.centro = centro;
        Llenada r = llenar(d, FirmaHoja(), impresion);
        QVERIFY(r.ok);
        QCOMPARE(r.informe->margenes().izquierdo.value_or(0), margen);
        QCOMPARE(r.informe->horizontal(), horizontal);
    }

    // A control the layout lacks, or a face with no name, stops the fill.
    void falloDetiene_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<bool>("sinFuente");
        QTest::newRow("diseño equivocado") << int(engine::codigoPrescripcionL) << false;
        QTest::newRow("fuente sin nombre") << 0 << true;
    }

    void falloDetiene()
    {
        QFETCH(int, codigo);
        QFETCH(bool, sinFuente);
        HojaPrescripcionDatos d = computador();
        if (sinFuente)
            d.lineas[2].fuente.nombre.clear();
        Llenada r = llenar(d, firma(m_firma, "Dra. Ana", ""), ImpresionHoja(), codigo);
        QVERIFY(!r.ok);
        QCOMPARE(r.fallos, 1);
        QVERIFY(!r.c("Firma_Img") || !r.c("Firma_Img")->visible);
    }
};

QTEST_MAIN(TstHojaPrescripcionImpresion)
#include "tst_hojaprescripcionimpresion.moc"
