/*
 * Checks the report layouts with codes 30 to 34 against values written out here: where controls
 * stand, how bands are ordered, which fonts and fields they carry, and how an instance is kept and
 * released. The tests with a data function compare one row at a time with a layout requested for
 * that row. Two of them export a PDF and read its text back, because whether a line fits depends
 * on real font widths. Most tests work on a layout they hold themselves, while
 * instanciaUnicaYDescarga changes the instance kept under code 31 and releases it. Measures are in
 * twips, twenty to a point.
 */
#include "engine/Disenos.h"
#include "engine/Instancias.h"
#include "engine/Salida.h"
#include "printing/LectorPdf.h"

#include <QPageSize>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace engine;

// Qt Test calls these slots in the order declared. A slot whose name ends in _data is no test: it
// runs first and fills the table for the slot of the same name, which then runs once per row. The
// two are matched by name alone, so renaming one means renaming the other.
class TstDisenos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void controles_data();
    void controles();
    void bandas_data();
    void bandas();
    void propiedades();
    void nombresUnicos();
    void tarjetaEnlazada();
    void fuentes();
    void ranurasMasAllaDelDiseno();
    void piesDelDocumentoEnteros_data();
    void piesDelDocumentoEnteros();
    void lineasDeCasaEnterasOAcortadas_data();
    void lineasDeCasaEnterasOAcortadas();
    void codigoDesconocido();
    void instanciaUnicaYDescarga();
};

// The rows are a sample of the controls, not a full list, so a control without a row can change
// unnoticed here. The tag starts with the layout's code, which lets one row be run by name from
// the command line.
void TstDisenos::controles_data()
{
    QTest::addColumn<int>("codigo");
    // Bands count from 1 by position. With five bands the detail is 3, between the page header (2)
    // and the page footer (4); the two prescriptions have three bands, so their detail is 2. See
    // bandas_data.
    QTest::addColumn<int>("banda");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<int>("tipo");
    // The QRect only carries four numbers: left, top, width and height. Lines have height 0, which
    // makes the rectangle empty to Qt but still compares number by number.
    QTest::addColumn<QRect>("geometria");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("visible");

    // The column holds int, so the enumerators are converted here and controles converts the
    // control's type the same way before comparing.
    const int lab = int(TipoControl::Etiqueta), txt = int(TipoControl::CuadroTexto),
              img = int(TipoControl::Imagen), lin = int(TipoControl::Linea),
              frm = int(TipoControl::Forma);
    // The accented names and captions pass through fromUtf8 so that they match the layout's
    // strings letter for letter. A control is expected visible unless the row says otherwise.
    auto fila = [](const char *tag, int c, int b, const char *n, int t, QRect g, const char *cap,
                   bool v = true) {
        QTest::newRow(tag) << c << b << QString::fromUtf8(n) << t << g << QString::fromUtf8(cap)
                           << v;
    };
    // Clinical document.
    fila("31 EncabezadoImagen", 31, 1, "EncabezadoImagen", img, {3739, 0, 3810, 960}, "");
    fila("31 NoHistoria", 31, 1, "NoHistoria", lab, {7710, 1757, 3510, 393}, "NoHistoria");
    fila("31 Etiqueta3", 31, 1, "Etiqueta3", lab, {0, 4252, 5669, 170}, "CORREO ELETRÓNICO");
    fila("31 Correo", 31, 1, "Correo", lab, {0, 4422, 5669, 283}, "Correo");
    fila("31 Línea6", 31, 2, "Línea6", lin, {0, 106, 11300, 0}, "");
    // A slot of the detail is a title, a line and a text stacked in one column: the title is 236
    // high, the line lies on its lower edge at 0 + 236, and the text starts 47 below that, at 283.
    // Slots start hidden, and whoever fills a layout shows the ones it uses.
    fila("31 Titulo0", 31, 3, "Titulo0", lab, {47, 0, 661, 236}, "Titulo", false);
    fila("31 Linea0", 31, 3, "Linea0", frm, {47, 236, 661, 0}, "", false);
    fila("31 Texto0", 31, 3, "Texto0", lab, {47, 283, 661, 236}, "Texto", false);
    // Slot 15 opens the second row of slots: back at left 47, and 614 further down than slot 0.
    fila("31 Titulo15", 31, 3, "Titulo15", lab, {47, 614, 661, 236}, "Titulo", false);
    // The last slot of the design keeps the same steps: title at 3071, line at 3071 + 236 = 3307,
    // text at 3307 + 47 = 3354.
    fila("31 Titulo84", 31, 3, "Titulo84", lab, {9827, 3071, 661, 236}, "Titulo", false);
    fila("31 Linea84", 31, 3, "Linea84", frm, {9827, 3307, 661, 0}, "", false);
    fila("31 Texto84", 31, 3, "Texto84", lab, {9827, 3354, 661, 236}, "Texto", false);
    fila("31 Texto13", 31, 3, "Texto13", lab, {9827, 283, 656, 236}, "Texto", false);
    fila("31 Texto14", 31, 3, "Texto14", lab, {10583, 283, 656, 236}, "Texto", false);
    fila("31 Texto28", 31, 3, "Texto28", lab, {9827, 897, 661, 267}, "Texto", false);
    fila("31 Linea39", 31, 3, "Linea39", frm, {7559, 1464, 660, 0}, "", false);
    fila("31 Imagen4", 31, 3, "Imagen4", img, {10602, 1819, 660, 225}, "", false);
    // The marks %p, %P, %d and %t stay in the caption as written. They are replaced when the page
    // is drawn, not in the control, so the comparison is with the raw text.
    fila("31 Etiqueta2", 31, 4, "Etiqueta2", lab, {0, 113, 3465, 342}, "Pagina No. %p de %P");
    fila("31 PieLinea1", 31, 4, "PieLinea1", lab, {3798, 113, 7484, 340}, "");
    fila("31 Firma_Img", 31, 5, "Firma_Img", img, {7937, 85, 3024, 1370}, "");
    fila("31 Etiqueta7", 31, 5, "Etiqueta7", lab, {13, 113, 3785, 227}, "%d %t (%P pags)");
    fila("31 Firma_L2", 31, 5, "Firma_L2", lab, {7937, 1691, 3212, 236}, "");
    fila("31 Etiqueta13", 31, 5, "Etiqueta13", lab, {0, 1020, 1134, 170}, "Usuario autor:");
    fila("31 Usuario", 31, 5, "Usuario", lab, {1191, 1020, 2607, 170}, "Usuario");
    // Prescription on the computer-printed sheet.
    fila("32 LineaS1", 32, 2, "LineaS1", lab, {0, 0, 7200, 675}, "Línea superior No. 1");
    fila("32 Titulo3", 32, 2, "Titulo3", lab, {0, 2609, 482, 390}, "R/.");
    // The text box ends at 2721 + 7824 = 10545, the same lower edge as Firma_L2 (10318 + 227),
    // which lies over its last lines and starts hidden. Moving one of them changes how they
    // overlap.
    fila("32 TextoPresc", 32, 2, "TextoPresc", lab, {567, 2721, 6405, 7824}, "Prescripción médica");
    fila("32 Firma_L2", 32, 2, "Firma_L2", lab, {3968, 10318, 3212, 227}, "", false);
    fila("32 Línea3", 32, 2, "Línea3", lin, {0, 10644, 6914, 0}, "");
    fila("32 LineaF2", 32, 2, "LineaF2", lab, {0, 11112, 6914, 340}, "Línea inferior No. 2");
    // Prescription on the pre-printed sheet.
    fila("33 TextoP", 33, 2, "TextoP", lab, {572, 853, 5384, 330}, "Nombre del paciente");
    fila("33 TextoPresc", 33, 2, "TextoPresc", lab, {570, 1193, 7134, 345}, "Prescripción médica");
    fila("33 Firma_Img", 33, 2, "Firma_Img", img, {607, 1531, 3005, 1361}, "", false);
    fila("33 Firma_L2", 33, 2, "Firma_L2", lab, {607, 3118, 3212, 227}, "", false);
    // Images.
    fila("34 Etiqueta4", 34, 2, "Etiqueta4", lab, {0, 464, 3600, 510}, "IMÁGENES");
    fila("34 NoHistoria", 34, 2, "NoHistoria", lab, {7701, 1795, 3496, 378}, "NoHistoria");
    fila("34 Línea2", 34, 2, "Línea2", lin, {0, 2220, 11291, 0}, "");
    // Pictures stand three to a row: columns at 189, 2371 and 4553 (2182 apart) and rows at 0,
    // 2511 and 5022 (2511 apart). Picture 5 is therefore in the middle of the second row, and
    // picture 9 ends the third.
    fila("34 Image1", 34, 3, "Image1", img, {189, 0, 2039, 2133}, "", false);
    fila("34 Image5", 34, 3, "Image5", img, {2371, 2511, 2039, 2133}, "", false);
    fila("34 Image7", 34, 3, "Image7", img, {189, 5022, 2040, 2121}, "", false);
    fila("34 Image9", 34, 3, "Image9", img, {4553, 5022, 2039, 2133}, "", false);
    // A title starts where its picture ends: 0 + 2133 in the first row, and 2511 + 2133 = 4644 for
    // title 5 in the second.
    fila("34 Titulo3", 34, 3, "Titulo3", lab, {4553, 2133, 2039, 236}, "Titulo", false);
    fila("34 Titulo5", 34, 3, "Titulo5", lab, {2371, 4644, 2039, 283}, "Titulo", false);
    // Title 7 keeps the row's height, 5022 + 2133 = 7155, although picture 7 itself is only 2121
    // high.
    fila("34 Titulo7", 34, 3, "Titulo7", lab, {189, 7155, 2039, 287}, "Titulo", false);
    fila("34 Etiqueta2", 34, 4, "Etiqueta2", lab, {0, 113, 3465, 342}, "Pagina No. %p de %P");
    fila("34 Usuario", 34, 5, "Usuario", lab, {1229, 1039, 2551, 189}, "Usuario");
    fila("34 Etiqueta13", 34, 5, "Etiqueta13", lab, {0, 1039, 1134, 189}, "Usuario autor:");
    // Patient card.
    fila("30 Etiqueta2", 30, 2, "Etiqueta2", lab, {0, 283, 3405, 510}, "PACIENTE");
    fila("30 Línea2", 30, 2, "Línea2", lin, {0, 1075, 11300, 0}, "");
    // The card's text boxes have no caption: their content comes from the field each is bound to,
    // which tarjetaEnlazada checks for some of them.
    fila("30 Texto4", 30, 3, "Texto4", txt, {0, 226, 8504, 690}, "");
    fila("30 Texto3", 30, 3, "Texto3", txt, {0, 1361, 2835, 340}, "");
    // A field's label sits directly on top of its box: 1191 + 170 = 1361, the top of Texto3.
    fila("30 Etiqueta5", 30, 3, "Etiqueta5", lab, {0, 1191, 2835, 170}, "CLINARA NO.");
    fila("30 Etiqueta44", 30, 3, "Etiqueta44", lab, {0, 9694, 5669, 170}, "ENTIDAD");
    fila("30 Etiqueta38", 30, 3, "Etiqueta38", lab, {0, 10261, 5669, 170}, "EPS :");
    fila("30 Texto15", 30, 3, "Texto15", txt, {8504, 4762, 2835, 340}, "");
    fila("30 Texto34", 30, 3, "Texto34", txt, {0, 11339, 11339, 340}, "");
    fila("30 EtiquetaImagen", 30, 3, "EtiquetaImagen", img, {8957, 113, 2041, 2154}, "");
    // The frame has exactly the rectangle of the photo, so which of the two is drawn first
    // matters; tarjetaEnlazada checks that order.
    fila("30 Forma1", 30, 3, "Forma1", frm, {8957, 113, 2041, 2154}, "");
    // The age is a label and not a bound text box, so whoever prints the card has to set its
    // caption.
    fila("30 EtiquetaEdad", 30, 3, "EtiquetaEdad", lab, {2835, 2494, 2835, 340}, "Edad");
    fila("30 Etiqueta3", 30, 3, "Etiqueta3", lab, {2835, 2324, 2835, 170}, "EDAD");
    fila("30 Etiqueta1", 30, 3, "Etiqueta1", lab, {0, 10885, 11339, 340}, "NOTAS");
    fila("30 Etiqueta4", 30, 4, "Etiqueta4", lab, {0, 113, 3465, 342}, "Pagina No. %p de %P");
    fila("30 Etiqueta7", 30, 5, "Etiqueta7", lab, {8050, 113, 3232, 227}, "%d %t (%P pags)");
}

// The footer's labels print whole on paper, not cut to their first word.
void TstDisenos::piesDelDocumentoEnteros_data()
{
    QTest::addColumn<int>("codigo");
    // The conversion to int is needed because Qt Test requires the streamed value to have exactly
    // the column's type.
    QTest::newRow("documento") << int(codigoDocumento);
    QTest::newRow("imágenes") << int(codigoImagenes);
}

// Prints the layout as designed, with nothing filled in, and searches the text of the PDF. A label
// cut at its first word would leave "Usuario" without "autor:".
void TstDisenos::piesDelDocumentoEnteros()
{
    QFETCH(int, codigo);
    // Substitute fonts are installed before anything is measured, since the widths that decide
    // whether a label fits come from the font really used.
    instalarSustituciones();
    auto inf = crearInforme(codigo);
    QVERIFY(inf);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("pie.pdf");
    QVERIFY(exportarPdf(*inf, pdf, nullptr, QPageSize(QPageSize::Letter)));
    // simplified() turns line breaks and runs of spaces into single spaces, so a label of two
    // words is found however the PDF reader separates them.
    const QString texto = textoPdf(pdf).simplified();
    QVERIFY2(texto.contains("Usuario autor:"), qPrintable(texto));
    QVERIFY(texto.contains("Creación:"));
}

// The house's heading and footing lines as long as the options window takes
// them (50 characters a heading line, 80 the footer), and the lines of a
// prescription sheet as long as its designer takes them (50 characters, its
// fonts up to 30 points), print on paper whole (smaller, or on the lines
// their band holds) or ending in "…" after a whole word, in every layout.
// Read by position from the PDF of each layout.
void TstDisenos::lineasDeCasaEnterasOAcortadas_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("banda");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("fuente"); // empty: the layout's own
    // Read only when the row names a font. Rows that keep the layout's own font pass 0.0, written
    // as a double to match the column.
    QTest::addColumn<double>("puntos");

    const QString linea1 = "Consultorio Médicos ñandú & Cía. Atención integral";
    // Capitals are wider than small letters, so the same fifty characters need more room and put
    // more strain on the box.
    const QString linea1Mayusculas = "CONSULTORIO MÉDICOS ÑANDÚ & CÍA. ATENCIÓN INTEGRAL";
    const QString linea2 = "Calle 45 # 12-34 Bogotá D.C. Tel. 601 345 6789 ext";
    const QString pie =
        "Carrera 7 # 71-21 Oficina 502, Bogotá D.C. - Teléfono 601 765 4321 - NIT 900.123";
    const QString pieMayusculas =
        "CARRERA 7 # 71-21 OFICINA 502, BOGOTÁ D.C. - TELÉFONO 601 765 4321 - NIT 900.123";
    // These checks keep the samples at the limits they stand for: shortening a text while editing
    // it stops the table here instead of quietly testing an easier case. Each accented letter
    // counts as one character.
    QCOMPARE(linea1.size(), 50);
    QCOMPARE(linea2.size(), 50);
    QCOMPARE(pie.size(), 80);
    // The heading stands in a different band by layout: in the document it is in the report
    // header, band 1, while the images and the card carry it in the page header, band 2, their
    // report header being 0 high.
    const struct {
        const char *nombre;
        int codigo, encabezado;
    } casas[] = {{"documento", codigoDocumento, 1},
                 {"imágenes", codigoImagenes, 2},
                 {"tarjeta", codigoPaciente, 2}};
    for (const auto &c : casas) {
        // Four heading rows for each layout. The tag takes the first twelve letters of the text,
        // enough to tell "Consultorio " from "CONSULTORIO " where the same control appears twice.
        for (const auto &[linea, texto] :
             {std::pair<const char *, QString>{"EncabezadoLinea1", linea1},
              {"EncabezadoLinea1", linea1Mayusculas},
              {"EncabezadoLinea2", linea2},
              {"EncabezadoLinea2", linea1Mayusculas}})
            QTest::addRow("%s, %s, %s", c.nombre, linea, qPrintable(texto.left(12)))
                << c.codigo << c.encabezado << QString::fromUtf8(linea) << texto << QString()
                << 0.0;
        // Band 4 is the page footer in all three layouts, so here the number needs no column in
        // the table above.
        for (const QString &texto : {pie, pieMayusculas})
            QTest::addRow("%s, PieLinea1, %s", c.nombre, qPrintable(texto.left(12)))
                << c.codigo << 4 << "PieLinea1" << texto << QString() << 0.0;
    }
    // The prescription sheets' lines in the designer's fonts and sizes.
    for (double puntos : {20.0, 30.0})
        QTest::addRow("computador, LineaS1, %g", puntos)
            << int(codigoPrescripcionC) << 2 << "LineaS1" << linea1Mayusculas
            << "Open Sans Extrabold" << puntos;
    // Four lines in two sizes give eight rows: 11 points as an ordinary size and 30 as the largest
    // the designer allows.
    for (const char *linea : {"LineaS2", "LineaS3", "LineaF1", "LineaF2"})
        for (double puntos : {11.0, 30.0})
            QTest::addRow("computador, %s, %g", linea, puntos)
                << int(codigoPrescripcionC) << 2 << QString::fromUtf8(linea) << linea2
                << "Open Sans Semibold" << puntos;
    // The pre-printed sheet prints no heading: its one-line boxes are the
    // date and the patient.
    QTest::newRow("litografía, TextoF") << int(codigoPrescripcionL) << 2 << "TextoF"
                                        << "Miércoles, 30 de septiembre de 2026"
                                        << "Open Sans" << 20.0;
    // The box is 5384 twips wide, about 269 points, and the text has 72 characters. At 11 points
    // it cannot go in whole at its own size, so the row exercises shrinking or shortening.
    QTest::newRow("litografía, TextoP")
        << int(codigoPrescripcionL) << 2 << "TextoP"
        << "Juan Sebastián De La Santísima Trinidad Quiñones-Valderrama - 1098765432"
        << "Open Sans" << 11.0;
}

// Puts the text into the control, exports the layout, and paginates the same layout again to learn
// where the control's box falls. The words of the PDF inside that box are then compared with the
// text; the helper returns an empty string when they are whole or properly shortened, and
// otherwise says what is wrong.
void TstDisenos::lineasDeCasaEnterasOAcortadas()
{
    QFETCH(int, codigo);
    QFETCH(int, banda);
    QFETCH(QString, nombre);
    QFETCH(QString, texto);
    QFETCH(QString, fuente);
    QFETCH(double, puntos);
    instalarSustituciones();
    auto inf = crearInforme(codigo);
    QVERIFY(inf);
    // A pointer into the layout: changes made through it are what the export prints, and the same
    // address identifies the control in the pagination below.
    Control *c = inf->control(banda, nombre);
    QVERIFY2(c, qPrintable(nombre));
    c->caption = texto;
    // Only family and size come from the row. The weight stays that of the control or, if it has
    // no font of its own, that of the report.
    if (!fuente.isEmpty())
        c->fuente = Fuente{fuente, puntos, c->fuente.value_or(inf->fuente()).peso};
    QTemporaryDir dir;
    const QString pdf = dir.filePath("lineas.pdf");
    QVERIFY(exportarPdf(*inf, pdf, nullptr, QPageSize(QPageSize::A4)));
    // 11906 by 16838 twips is A4, the paper of the export above. With another size the box could
    // fall elsewhere than in the PDF.
    const Paginacion pag = Motor::paginar(*inf, QSizeF(11906, 16838));
    // Stays empty if the control is not on the first page. Twips become points because the words
    // of the PDF are placed in points.
    QRectF caja;
    for (const Elemento &e : pag.paginas.front().elementos)
        if (e.control == c)
            caja = puntosDeTwips(e.rect);
    // Tells a control that was never laid out from one whose text was badly cut; without it the
    // failure below would blame the text.
    QVERIFY(!caja.isEmpty());
    const QVector<PalabraPdf> palabras = palabrasPdf(pdf);
    const QString falta = faltaDeEnteroOAcortado(palabrasEn(palabras, 1, caja), texto);
    QVERIFY2(falta.isEmpty(), qPrintable(falta));
}

// Looks the control up by band and name, so a control that moves to another band fails even if its
// name and measures are unchanged.
void TstDisenos::controles()
{
    QFETCH(int, codigo);
    QFETCH(int, banda);
    QFETCH(QString, nombre);
    QFETCH(int, tipo);
    QFETCH(QRect, geometria);
    QFETCH(QString, caption);
    QFETCH(bool, visible);

    auto inf = crearInforme(codigo);
    QVERIFY(inf);
    const Control *c = inf->control(banda, nombre);
    // Stops here with the control's name if it is missing, before the pointer is used.
    QVERIFY2(c, qPrintable(nombre));
    QCOMPARE(int(c->tipo), tipo);
    QCOMPARE(QRect(c->left, c->top, c->width, c->height), geometria);
    QCOMPARE(c->caption, caption);
    QCOMPARE(c->visible, visible);
}

// The three lists of a row run in parallel, one entry per band from top to bottom, and must have
// the same length.
void TstDisenos::bandas_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QStringList>("nombres");
    QTest::addColumn<QList<int>>("tipos");
    QTest::addColumn<QList<int>>("altos");
    const int rh = int(TipoBanda::EncabezadoInforme), ph = int(TipoBanda::EncabezadoPagina),
              d = int(TipoBanda::Detalle), pf = int(TipoBanda::PiePagina),
              rf = int(TipoBanda::PieInforme);
    // The number in a band's name is not its position: Sección1 is the detail, which comes third
    // of five here and second of three in the next list.
    const QStringList cinco{"Sección4", "Sección2", "Sección1", "Sección3", "Sección5"};
    const QStringList tres{"Sección2", "Sección1", "Sección3"};
    QTest::newRow("30") << 30 << cinco << QList<int>{rh, ph, d, pf, rf}
                        << QList<int>{0, 1080, 11679, 510, 397};
    QTest::newRow("31") << 31 << cinco << QList<int>{rh, ph, d, pf, rf}
                        << QList<int>{4710, 106, 3590, 510, 1929};
    // The prescriptions' header and footer are 0 high, so the whole sheet lives in the detail:
    // LineaF2, the last line of code 32, ends at 11112 + 340 = 11452, inside the 11595.
    QTest::newRow("32") << 32 << tres << QList<int>{ph, d, pf} << QList<int>{0, 11595, 0};
    QTest::newRow("33") << 33 << tres << QList<int>{ph, d, pf} << QList<int>{0, 3402, 0};
    QTest::newRow("34") << 34 << cinco << QList<int>{rh, ph, d, pf, rf}
                        << QList<int>{0, 2295, 7442, 502, 1237};
}

void TstDisenos::bandas()
{
    QFETCH(int, codigo);
    QFETCH(QStringList, nombres);
    QFETCH(QList<int>, tipos);
    QFETCH(QList<int>, altos);
    auto inf = crearInforme(codigo);
    // The count is compared first; with fewer bands than names the loop would reach a null band.
    QCOMPARE(inf->cantidadBandas(), nombres.size());
    for (int k = 1; k <= nombres.size(); ++k) {
        QCOMPARE(inf->banda(k)->nombre(), nombres.at(k - 1));
        QCOMPARE(int(inf->banda(k)->tipo()), tipos.at(k - 1));
        QCOMPARE(inf->banda(k)->alto(), altos.at(k - 1));
    }
    // Positions just outside the range, 0 and count + 1, give null rather than the nearest band.
    QVERIFY(!inf->banda(0));
    QVERIFY(!inf->banda(nombres.size() + 1));
}

void TstDisenos::propiedades()
{
    struct Esperado {
        int codigo;
        const char *nombre;
        int ancho;
        const char *miembro;
        Fuente fuente;
    };
    // The patient card is bound to "Paciente" and the others to "Recordset". Only the pre-printed
    // prescription uses Arial as its report font.
    const Esperado esperados[] = {
        {30, "APLrepPaciente", 11340, "Paciente", {"Open Sans Light", 9.75, 300}},
        {31, "APLrepDocumento", 11340, "Recordset", {"Open Sans Light", 9.75, 300}},
        {32, "APLrepDocumentoPrescripcionC", 7800, "Recordset", {"Open Sans Light", 9.75, 300}},
        {33, "APLrepDocumentoPrescripcionL", 7950, "Recordset", {"Arial", 8.25, 400}},
        {34, "APLrepDocumentoImagenes", 11387, "Recordset", {"Open Sans Light", 9.75, 300}},
    };
    for (const Esperado &e : esperados) {
        auto inf = crearInforme(e.codigo);
        QCOMPARE(inf->nombre(), QString::fromUtf8(e.nombre));
        QCOMPARE(inf->codigo(), e.codigo);
        QCOMPARE(inf->ancho(), e.ancho);
        QCOMPARE(inf->miembroDatos(), QString::fromUtf8(e.miembro));
        QVERIFY(inf->fuente() == e.fuente);
    }
    // Three margins of their own; the prescriptions take the engine's.
    auto doc = APLrepDocumento();
    QCOMPARE(doc->margenes().izq(), 283);
    QCOMPARE(doc->margenes().sup(), 567);
    QCOMPARE(APLrepDocumentoImagenes()->margenes().izq(), 250);
    auto presc = APLrepDocumentoPrescripcionC();
    // The margin itself is unset, while izq() still answers with the default. Both are checked,
    // because a stored value equal to the default would pass the second comparison alone.
    QVERIFY(!presc->margenes().izquierdo);
    QCOMPARE(presc->margenes().izq(), Margenes::predeterminado);
}

// Names must be unique in the whole layout, not merely within a band, so the set is created once
// per layout and kept across its bands.
void TstDisenos::nombresUnicos()
{
    for (int codigo = 30; codigo <= 34; ++codigo) {
        auto inf = crearInforme(codigo);
        QSet<QString> vistos;
        int total = 0;
        for (int k = 1; k <= inf->cantidadBandas(); ++k)
            for (const Control &c : inf->banda(k)->controles()) {
                QVERIFY2(!vistos.contains(c.nombre), qPrintable(c.nombre));
                vistos.insert(c.nombre);
                ++total;
            }
        // Without this a layout that came back with no controls would pass, having nothing to
        // repeat.
        QVERIFY(total > 0);
    }
    // 85 slots of three controls and five image slots.
    QCOMPARE(APLrepDocumento()->banda(3)->controles().size(), size_t(85 * 3 + 5));
}

// Checks which column some of the card's boxes take their value from. The field names, accents
// included, have to be spelled exactly as here.
void TstDisenos::tarjetaEnlazada()
{
    auto inf = APLrepPaciente();
    const QList<QPair<const char *, const char *>> campos{
        {"Texto4", "Nombre"},          {"Texto3", "NoHistoria"},   {"Texto10", "NoIdentificacion"},
        {"Texto5", "FechaNacimiento"}, {"Texto32", "Acompañante"}, {"Texto34", "Notas"},
        {"Texto22", "EPSVinculacion"}};
    for (const auto &p : campos) {
        const Control *c = inf->control(3, QString::fromUtf8(p.first));
        QVERIFY(c);
        QCOMPARE(c->campo, QString::fromUtf8(p.second));
    }
    // The notes may take more room than designed, so their box grows; the record number keeps its
    // height.
    QVERIFY(inf->control(3, "Texto34")->crece);
    QVERIFY(!inf->control(3, "Texto3")->crece);
    QVERIFY(inf->control(3, "EtiquetaImagen")->zoom);
    // The photo's frame is drawn before the photo.
    const auto &det = inf->banda(3)->controles();
    // The order in the list is the order of drawing. Starting both at -1 lets the last check cover
    // a missing control too: foto must be greater than an index of at least 0, so both were found.
    int forma = -1, foto = -1;
    for (size_t i = 0; i < det.size(); ++i) {
        if (det[i].nombre == "Forma1")
            forma = int(i);
        if (det[i].nombre == "EtiquetaImagen")
            foto = int(i);
    }
    QVERIFY(forma >= 0 && forma < foto);
}

void TstDisenos::fuentes()
{
    auto doc = APLrepDocumento();
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    QVERIFY((doc->control(1, "NoHistoria")->fuente == Fuente{"Open Sans Light", 15.75, 700}));
    QVERIFY((doc->control(1, "Etiqueta1")->fuente == Fuente{"Open Sans Extrabold", 18, 800}));
    QVERIFY((doc->control(3, "Titulo5")->fuente == Fuente{"Open Sans Semibold", 9.75, 600}));
    QVERIFY(!doc->control(3, "Texto5")->fuente); // report font
    QVERIFY(doc->control(3, "Texto5")->crece);
    QCOMPARE(doc->control(3, "Linea5")->colorBorde, 8421504);
    QCOMPARE(doc->control(3, "Linea5")->estilo, EstiloLinea::Punteada);
    QCOMPARE(doc->control(1, "EncabezadoLinea1")->alineacion, Alineacion::Derecha);
    auto presc = APLrepDocumentoPrescripcionC();
    QCOMPARE(presc->control(2, "LineaS2")->alineacion, Alineacion::Centro);
    QVERIFY((presc->control(2, "TextoF")->fuente == Fuente{"Tahoma", 9.75, 400}));
    QCOMPARE(presc->control(2, "Línea1")->color, 12632256);

    // Tahoma and Arial come out as their free substitutes.
    const QFont tahoma = doc->fuenteDe(*presc->control(2, "TextoF"));
    // Font sizes are set in twips as pixels: 9.75 points times 20 is 195.
    QCOMPARE(tahoma.pixelSize(), 195);
    // Two different questions: the substitution table says what should replace the font, and
    // QFontInfo below says what the system really picked. The second needs the substitute fonts
    // installed on the machine.
    QVERIFY(QFont::substitutes("Tahoma").contains("DejaVu Sans", Qt::CaseInsensitive));
    QVERIFY(QFont::substitutes("Arial").contains("Liberation Sans", Qt::CaseInsensitive));
    QCOMPARE(QFontInfo(tahoma).family(), QString("DejaVu Sans"));
    QFont arial = fuenteTwips({"Arial", 8.25, 400});
    QCOMPARE(QFontInfo(arial).family(), QString("Liberation Sans"));
    // The light cut resolves to the family "Open Sans"; it is not reported as a family of its own.
    QCOMPARE(QFontInfo(fuenteTwips({"Open Sans Light", 9.75, 300})).family(), QString("Open Sans"));
}

void TstDisenos::ranurasMasAllaDelDiseno()
{
    auto doc = APLrepDocumento();
    // The design ends at slot 84, so 85 is the first one missing.
    QVERIFY(!doc->control(3, "Titulo85"));
    // Adds the title, line and text of a slot past the design. They come hidden and with the
    // designed caption, like the others, so filling code can treat every slot alike.
    QVERIFY(asegurarRanura(*doc, 119));
    for (const char *n : {"Titulo119", "Texto119", "Linea119"}) {
        const Control *c = doc->control(3, n);
        QVERIFY2(c, n);
        QVERIFY(!c->visible);
    }
    QVERIFY(doc->control(3, "Texto119")->crece);
    QCOMPARE(doc->control(3, "Titulo119")->caption, QString("Titulo"));
    // A designed slot is left as it is.
    doc->control(3, "Titulo3")->caption = "X";
    // Asking for an existing slot also answers true, and the caption "X" surviving shows that
    // nothing was rebuilt.
    QVERIFY(asegurarRanura(*doc, 3));
    QCOMPARE(doc->control(3, "Titulo3")->caption, QString("X"));
    // Only the clinical document has slots.
    auto presc = APLrepDocumentoPrescripcionC();
    QVERIFY(!asegurarRanura(*presc, 0));
}

// 29 and 35 lie just outside the range of layouts, and both ways of asking answer null for an
// unknown code.
void TstDisenos::codigoDesconocido()
{
    QVERIFY(!crearInforme(29));
    QVERIFY(!crearInforme(35));
    QVERIFY(!instancia(99));
}

// instancia builds the layout on first use and then returns the same one, while instanciaCargada
// only looks and never builds. The captions are changed so that a layout left over after descargar
// would be noticed.
void TstDisenos::instanciaUnicaYDescarga()
{
    Informe *a = instancia(31);
    QVERIFY(a);
    QCOMPARE(instancia(31), a);
    QCOMPARE(instanciaCargada(31), a);
    a->control(1, "Documento")->caption = "HISTORIA";
    a->fijarCaption("Prueba");
    // The pointer a is not used after this point, as the layout it refers to has been released.
    descargar(31);
    QVERIFY(!instanciaCargada(31));
    // The new instance is judged by its content and not by its address, since freed memory may be
    // handed out again at the same place.
    Informe *b = instancia(31);
    QCOMPARE(b->control(1, "Documento")->caption, QString());
    QVERIFY(b->caption().isEmpty());
    descargar(31);
}

// Supplies main() with the application object that fonts and printing need. The generated file is
// included below because the class with Q_OBJECT is declared in a .cpp.
QTEST_MAIN(TstDisenos)
#include "tst_disenos.moc"
