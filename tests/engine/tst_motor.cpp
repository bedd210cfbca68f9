#include "engine/Disenos.h"
#include "engine/Motor.h"
#include "engine/Salida.h"
#include "printing/CamposEnColumnas.h"
#include "printing/CamposEnFilas.h"
#include "printing/LectorPdf.h"
#include "printing/PaginaPintada.h"
#include "ui/Colores.h"
#include "ui/Twips.h"

#include <QDialog>
#include <QPainter>
#include <QPrinter>
#include <QSet>
#include <QSqlField>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <ctime>
#include <deque>
#include <limits>
#include <random>

using namespace engine;

Q_DECLARE_METATYPE(columnas::Documento)

namespace
{

// Processor time this thread has used, in nanoseconds: unlike the wall
// clock, what other programs do on the machine does not add to it.
qint64 nanosegundosDeHilo()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// A4 in twips.
const QSizeF a4(11906, 16838);

Control etiquetaDe(const QString &nombre, int left, int top, int width, int height,
                   const QString &caption, bool crece = false)
{
    Control c;
    c.nombre = nombre;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.caption = caption;
    c.crece = crece;
    return c;
}

// A plain layout: a page footer with the page number and a detail band.
std::unique_ptr<Informe> informeSimple(int altoDetalle = 500)
{
    auto inf = std::make_unique<Informe>("Prueba");
    inf->fijarAncho(11340);
    inf->margenes().izquierdo = 283;
    inf->margenes().superior = 567;
    inf->agregarBanda("Detalle", TipoBanda::Detalle, altoDetalle);
    Banda &pie = inf->agregarBanda("Pie", TipoBanda::PiePagina, 510);
    pie.agregar(etiquetaDe("Etiqueta2", 0, 113, 3465, 342, "Pagina No. %p de %P"));
    return inf;
}

const Elemento *buscar(const Pagina &p, const QString &nombre)
{
    for (const Elemento &e : p.elementos)
        if (e.control->nombre == nombre)
            return &e;
    return nullptr;
}

// A layout without margins whose detail holds the picture control "Foto".
std::unique_ptr<Informe> informeConImagen(const QRect &caja, const QImage &imagen, bool zoom)
{
    auto inf = std::make_unique<Informe>("Imagen");
    inf->margenes().izquierdo = 0;
    inf->margenes().superior = 0;
    Banda &det = inf->agregarBanda("Detalle", TipoBanda::Detalle, caja.bottom() + 1);
    Control c;
    c.nombre = "Foto";
    c.tipo = TipoControl::Imagen;
    c.left = caja.left();
    c.top = caja.top();
    c.width = caja.width();
    c.height = caja.height();
    c.zoom = zoom;
    c.imagen = imagen;
    det.agregar(c);
    return inf;
}

// The document layout with field `i` of `campos` in slot i, placed as every
// printing road places a field from its designed box: its title in the title
// band at the box's top, its rule 315 twips lower (a frame as high as the
// box for a title with a frame), its value 360 twips lower and 180 twips
// less high than the box.
std::unique_ptr<Informe> documentoEnColumnas(const QVector<columnas::Campo> &campos)
{
    auto doc = APLrepDocumento();
    const auto twips = [](double cm) { return qRound(cm * ui::Twips::porCentimetro); };
    for (int i = 0; i < campos.size(); ++i) {
        const columnas::Campo &c = campos.at(i);
        const QRect caja(twips(c.lateral), twips(c.superior), twips(c.ancho), twips(c.alto));
        asegurarRanura(*doc, i);
        const QString n = QString::number(i);
        ponerTituloRanura(*doc->control(3, "Titulo" + n), c.titulo, caja);
        Control *linea = doc->control(3, "Linea" + n);
        linea->left = caja.x();
        linea->top = caja.y() + 315;
        linea->width = caja.width();
        if (c.tipo == "TTSEP")
            linea->height = caja.height();
        linea->visible = true;
        if (!c.conValor())
            continue;
        Control *valor = doc->control(3, "Texto" + n);
        valor->left = caja.x();
        valor->top = caja.y() + 360;
        valor->width = caja.width();
        valor->height = caja.height() - 180;
        valor->caption = c.valor;
        valor->visible = true;
    }
    return doc;
}

// A field of a paginated document: the page that holds its title, and its
// title, its rule, its value's first piece there, the page of its last piece
// and where that piece ends (its value's, or its title's and rule's).
struct CampoPaginado {
    int pagina = -1;
    const Elemento *titulo = nullptr;
    const Elemento *linea = nullptr;
    const Elemento *valor = nullptr;
    int paginaFin = -1;
    double fondo = 0;
};

CampoPaginado campoPaginado(const Paginacion &pag, int i)
{
    const QString n = QString::number(i);
    CampoPaginado c;
    for (int k = 0; k < pag.total(); ++k) {
        const Pagina &p = pag.paginas[size_t(k)];
        if (const Elemento *t = buscar(p, "Titulo" + n)) {
            c.pagina = c.paginaFin = k;
            c.titulo = t;
            c.linea = buscar(p, "Linea" + n);
            const Elemento *v = buscar(p, "Texto" + n);
            c.valor = v && v->primeraLinea == 0 ? v : nullptr;
            c.fondo = std::max(t->rect.bottom(), c.linea ? c.linea->rect.bottom() : 0.0);
        }
        if (const Elemento *v = buscar(p, "Texto" + n)) {
            c.paginaFin = k;
            c.fondo = v->rect.bottom();
        }
    }
    return c;
}

// Where field `c` ends as designed, in twips: its value 180 twips under its
// box, its frame 315, or its rule.
double fondoDisenado(const columnas::Campo &c)
{
    const auto twips = [](double cm) { return double(qRound(cm * ui::Twips::porCentimetro)); };
    if (c.conValor())
        return twips(c.superior) + twips(c.alto) + 180;
    return twips(c.superior) + 315 + (c.tipo == "TTSEP" ? twips(c.alto) : 0);
}

// Whether two controls drawn on one page cover each other by more than a
// twip; a rule (no height) counts where it runs.
bool seCubren(const QRectF &a, const QRectF &b)
{
    const double h = 1;
    return a.left() < b.right() - h && b.left() < a.right() - h && a.top() < b.bottom() - h &&
           b.top() < a.bottom() - h;
}

QString textoLargo(int parrafos)
{
    QStringList l;
    for (int i = 0; i < parrafos; ++i)
        l << QStringLiteral("Renglón %1 de la evolución clínica del paciente con hallazgos, "
                            "conducta y plan de manejo.")
                 .arg(i + 1);
    return l.join('\n');
}

// A picture of `tamano` pixels in one colour.
QImage imagenDe(QSize tamano, Qt::GlobalColor color)
{
    QImage i(tamano, QImage::Format_RGB32);
    i.fill(color);
    return i;
}

// Layouts with a report footer or a block that closes them, filled as their
// printing routines fill them, for `variante`:
//   "documento": the two short texts of a structure, "Arriba" and "Ultimo";
//     bit 1 gives the author's signature lines, bit 2 a signature picture;
//   "imágenes": `variante` pictures a sheet (1, 2, 4 or 9);
//   "paciente": notes `variante` lines long;
//   "prescripción computador": bit 1 a signature, bit 2 a text that runs
//     over pages; "prescripción preimpresa": bit 1 a signature picture.
std::unique_ptr<Informe> informeConCierre(const QString &disposicion, int variante)
{
    if (disposicion == "documento") {
        auto doc = documentoEnColumnas({{"arriba", "Arriba", 0.5, 1.8, 18, 0.6, "Texto arriba"},
                                        {"ultimo", "Ultimo", 0.5, 13.5, 18, 0.6, "Texto ultimo"}});
        doc->control(5, "Fecha")->caption = "15/03/2024";
        doc->control(5, "Usuario")->caption = "Administrador";
        if (variante & 1) {
            doc->control(5, "Firma_L1")->caption = "Dra. Ana Pérez";
            doc->control(5, "Firma_L2")->caption = "Medicina general RM 1234";
        }
        if (variante & 2)
            doc->control(5, "Firma_Img")->imagen = imagenDe(QSize(600, 250), Qt::blue);
        return doc;
    }
    if (disposicion == "imágenes") {
        auto inf = APLrepDocumentoImagenes();
        // The arrangement of the image sheets: W wide and H high, a row of
        // `columnas`, 200 twips apart across and 400 down.
        const int columnas = variante == 9 ? 3 : variante == 4 ? 2 : 1;
        const int ancho = variante == 9 ? 3333 : variante == 4 ? 5400 : 11200;
        const int alto = variante == 9 ? 2700 : variante == 1 ? 10400 : 4950;
        for (int n = 1; n <= variante; ++n) {
            Control *imagen = inf->control(3, QStringLiteral("Image%1").arg(n));
            Control *titulo = inf->control(3, QStringLiteral("Titulo%1").arg(n));
            imagen->left = titulo->left = 200 + (n - 1) % columnas * (ancho + 200);
            imagen->top = (n - 1) / columnas * (alto + 400);
            imagen->width = titulo->width = ancho;
            imagen->height = alto;
            titulo->top = imagen->top + alto + 1;
            imagen->imagen = imagenDe(QSize(300, 200), Qt::green);
            titulo->caption = QStringLiteral("Imagen %1").arg(n);
            imagen->visible = titulo->visible = true;
        }
        inf->control(5, "Fecha")->caption = "15/03/2024";
        inf->control(5, "Usuario")->caption = "Administrador";
        return inf;
    }
    if (disposicion == "paciente") {
        auto inf = APLrepPaciente();
        QSqlRecord fila;
        for (const char *c : {"Nombre", "NoHistoria", "Notas"})
            fila.append(QSqlField(c, QMetaType(QMetaType::QString)));
        fila.setValue("Nombre", "Paciente Prueba");
        fila.setValue("NoHistoria", "H1");
        fila.setValue("Notas", textoLargo(variante));
        inf->fijarFilas({fila});
        return inf;
    }
    if (disposicion == "prescripción computador") {
        auto inf = APLrepDocumentoPrescripcionC();
        Control *texto = inf->control(2, "TextoPresc");
        texto->caption = textoLargo(variante & 2 ? 60 : 3);
        texto->crece = true;
        if (variante & 1) {
            Control *imagen = inf->control(2, "Firma_Img");
            imagen->imagen = imagenDe(QSize(600, 250), Qt::blue);
            inf->control(2, "Firma_L1")->caption = "Dra. Ana Pérez";
            inf->control(2, "Firma_L2")->caption = "Medicina general";
            for (const char *n : {"Firma_Img", "Firma_L1", "Firma_L2"})
                inf->control(2, n)->visible = true;
            // The text ends its box above the signature, as the sheet fills it.
            texto->height = imagen->top - texto->top;
        }
        return inf;
    }
    auto inf = APLrepDocumentoPrescripcionL();
    Control *texto = inf->control(2, "TextoPresc");
    texto->caption = textoLargo(4);
    texto->height = 2000;
    texto->crece = true;
    Control *imagen = inf->control(2, "Firma_Img");
    Control *l1 = inf->control(2, "Firma_L1");
    Control *l2 = inf->control(2, "Firma_L2");
    imagen->top = texto->top + texto->height;
    imagen->left = l1->left = l2->left = texto->left;
    imagen->visible = variante & 1;
    if (imagen->visible)
        imagen->imagen = imagenDe(QSize(600, 250), Qt::blue);
    l1->top = imagen->visible ? imagen->top + imagen->height : texto->top + texto->height + 3000;
    l2->top = l1->top + l1->height;
    l1->caption = "Dra. Ana Pérez";
    l2->caption = "Medicina general";
    l1->visible = l2->visible = true;
    return inf;
}

// What frames every page or closes a report: the controls of the page
// header and footer, and the closing ones (the report footer's; on a
// prescription sheet, which has none, the signature and the footing lines).
struct Marco {
    QSet<const Control *> pagina, cierre;
};

Marco marcoDe(const Informe &inf)
{
    static const QStringList hoja{"Firma_Img", "Firma_L1", "Firma_L2",
                                  "Línea3",    "LineaF1",  "LineaF2"};
    const bool conPie = inf.banda(TipoBanda::PieInforme);
    Marco m;
    for (int k = 1; k <= inf.cantidadBandas(); ++k) {
        const Banda &b = *inf.banda(k);
        for (const Control &c : b.controles()) {
            if (!c.visible)
                continue;
            if (b.tipo() == TipoBanda::EncabezadoPagina || b.tipo() == TipoBanda::PiePagina)
                m.pagina.insert(&c);
            else if (b.tipo() == TipoBanda::PieInforme || (!conPie && hoja.contains(c.nombre)))
                m.cierre.insert(&c);
        }
    }
    return m;
}

// Where the closing controls start and end on one page as tall as needed.
std::pair<double, double> lugarDelCierre(const Informe &inf, const Marco &m)
{
    const Paginacion pag = Motor::paginar(inf, QSizeF(a4.width(), 1e6));
    double arriba = 1e9, abajo = 0;
    for (const Elemento &e : pag.paginas.front().elementos)
        if (m.cierre.contains(e.control)) {
            arriba = std::min(arriba, e.rect.top());
            abajo = std::max(abajo, e.rect.bottom());
        }
    return {arriba, abajo};
}
} // namespace

class TstMotor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textoDeIdentidad_data();
    void textoDeIdentidad();
    void twipsConversion_data();
    void twipsConversion();
    void lineaDeUnaPulgada_data();
    void lineaDeUnaPulgada();
    void marcadores_data();
    void marcadores();
    void colorVb();
    void documentoDe120Campos();
    void textoQueCreceEmpujaYSeParte();
    void controlAlLadoNoSeMueve();
    void etiquetaSinCrecerNoEmpuja();
    void unaLineaMasAltaQueSuCajaEmpuja_data();
    void unaLineaMasAltaQueSuCajaEmpuja();
    void detalleCreceHastaSuControlMasBajo();
    void detallePorFila();
    void imagenConservaProporcion();
    void textoFijoNoSaleDeSuCaja_data();
    void textoFijoNoSaleDeSuCaja();
    void imagenMayorSeReduceASuCaja_data();
    void imagenMayorSeReduceASuCaja();
    void controlQueCruzaElFinDePaginaPasaEntero_data();
    void controlQueCruzaElFinDePaginaPasaEntero();
    void tituloNoQuedaSinSuValor();
    void camposEnColumnas_data();
    void camposEnColumnas();
    void primeraLineaQueNoCabePasaEntera();
    void lineaMasAltaQueLaPagina();
    void textoLargoSeParteEnTiempoLineal();
    void imprimirEnImpresoraPdf();
    void dialogoCanceladoEsFinNormal();
    void cierreEnteroConContenido_data();
    void cierreEnteroConContenido();
    void piezaDentroDeUnValorQueCrece_data();
    void piezaDentroDeUnValorQueCrece();
    void camposSeColocanEnTiempoLineal();
    void imagenYPieEnUnaPagina_data();
    void imagenYPieEnUnaPagina();
    void colocacionComoLaReglaPlana();
};

void TstMotor::twipsConversion_data()
{
    QTest::addColumn<double>("dpi");
    QTest::newRow("96") << 96.0;
    QTest::newRow("300") << 300.0;
    QTest::newRow("1200") << 1200.0;
}

void TstMotor::twipsConversion()
{
    QFETCH(double, dpi);
    QCOMPARE(ui::Twips::aDispositivo(1440, dpi), dpi);
    QCOMPARE(ui::Twips::aDispositivo(720, dpi), dpi / 2);
    QCOMPARE(ui::Twips::desdeDispositivo(dpi, dpi), 1440.0);
    QCOMPARE(ui::Twips::aDispositivo(15, 96), 1.0);
    QVERIFY(qAbs(ui::Twips::aDispositivo(ui::Twips::porCentimetro, dpi) - dpi / 2.54) < 1e-3);
}

void TstMotor::lineaDeUnaPulgada_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("300 dpi") << 300;
    QTest::newRow("1200 dpi") << 1200;
}

// A solid 1440-twip line painted at `dpi` covers one inch of device pixels,
// starting one inch (left margin 1440) from the paper's edge.
void TstMotor::lineaDeUnaPulgada()
{
    QFETCH(int, dpi);
    Informe inf("Regla");
    inf.margenes().izquierdo = 1440;
    inf.margenes().superior = 720;
    inf.margenes().inferior = 0;
    Banda &det = inf.agregarBanda("Detalle", TipoBanda::Detalle, 200);
    Control linea;
    linea.nombre = "Regla";
    linea.tipo = TipoControl::Linea;
    linea.width = 1440;
    linea.top = 100;
    det.agregar(linea);

    const QSizeF papel(3 * 1440, 2 * 1440);
    const Paginacion pag = Motor::paginar(inf, papel);
    QCOMPARE(pag.total(), 1);

    QImage img(3 * dpi, 2 * dpi, QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    {
        QPainter p(&img);
        Motor::pintarPagina(p, pag, 0, ui::Twips::escala(dpi));
    }
    const int fila = qRound(ui::Twips::aDispositivo(720 + 100, dpi));
    int primero = -1, ultimo = -1;
    for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, fila)) < 128) {
            if (primero < 0)
                primero = x;
            ultimo = x;
        }
    QVERIFY(primero >= 0);
    QVERIFY2(qAbs(primero - dpi) <= 1, qPrintable(QString::number(primero)));
    QVERIFY2(qAbs((ultimo - primero + 1) - dpi) <= 2, qPrintable(QString::number(ultimo)));
}

void TstMotor::marcadores_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("pagina") << "Pagina No. %p de %P"
                            << "Pagina No. 2 de 7";
    QTest::newRow("fecha y hora") << "%d %t (%P pags)"
                                  << "05/03/2024 14:07 (7 pags)";
    QTest::newRow("sin marcador") << "100% cierto %x"
                                  << "100% cierto %x";
    QTest::newRow("al final") << "%"
                              << "%";
}

void TstMotor::marcadores()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    const QDateTime momento(QDate(2024, 3, 5), QTime(14, 7, 30));
    QCOMPARE(Motor::expandir(texto, 2, 7, momento), esperado);
}

void TstMotor::colorVb()
{
    QCOMPARE(ui::vbColor(12632256), QColor(192, 192, 192));
    QCOMPARE(ui::vbColor(8421504), QColor(128, 128, 128));
    QCOMPARE(ui::vbColor(255), QColor(255, 0, 0));
    QCOMPARE(ui::vbColor(65536 * 200), QColor(0, 0, 200));
}

// A clinical document with 120 fields: every title prints, the detail runs
// over several pages and each page says "Pagina No. k de N".
void TstMotor::documentoDe120Campos()
{
    auto doc = APLrepDocumento();
    const int campos = 120;
    for (int i = 0; i < campos; ++i) {
        QVERIFY(asegurarRanura(*doc, i));
        const int fila = i / 3, columna = i % 3;
        const int left = 47 + columna * 3780, top = fila * 700;
        const QString n = QString::number(i);
        Control *t = doc->control(3, "Titulo" + n);
        Control *l = doc->control(3, "Linea" + n);
        Control *v = doc->control(3, "Texto" + n);
        QVERIFY(t && l && v);
        t->caption = QStringLiteral("CAMPO%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        t->left = l->left = v->left = left;
        t->top = top;
        l->top = top + 236;
        v->top = top + 283;
        t->width = l->width = v->width = 3600;
        v->caption = QStringLiteral("valor %1").arg(i + 1);
        t->visible = l->visible = v->visible = true;
    }
    doc->control(1, "Documento")->caption = "HISTORIA CLÍNICA";

    const Paginacion pag = Motor::paginar(*doc, a4);
    const int n = pag.total();
    QVERIFY2(n >= 2, qPrintable(QString::number(n)));

    QTemporaryDir dir;
    const QString ruta = dir.filePath("documento.pdf");
    QString error;
    QVERIFY2(exportarPdf(*doc, ruta, &error, QPageSize(QPageSize::A4)), qPrintable(error));
    const QString texto = textoPdf(ruta);
    QVERIFY(!texto.isEmpty());
    for (int i = 1; i <= campos; ++i) {
        const QString titulo = QStringLiteral("CAMPO%1").arg(i, 3, 10, QLatin1Char('0'));
        QCOMPARE(texto.count(titulo), 1);
    }
    const QStringList paginas = texto.split(QChar('\f'), Qt::SkipEmptyParts);
    QCOMPARE(paginas.size(), n);
    for (int k = 1; k <= n; ++k)
        QVERIFY2(paginas.at(k - 1).contains(QStringLiteral("Pagina No. %1 de %2").arg(k).arg(n)),
                 qPrintable(QString::number(k)));
    QVERIFY(texto.contains("HISTORIA CLÍNICA"));
    QVERIFY(texto.contains(QStringLiteral("(%1 pags)").arg(n)));
    QVERIFY(!texto.contains("%p") && !texto.contains("%P"));
}

// A growing text longer than a page: split between its lines over pages,
// every line printed once, and the label under it comes after its last line.
void TstMotor::textoQueCreceEmpujaYSeParte()
{
    auto inf = informeSimple(2000);
    Banda &det = *inf->banda(1);
    det.agregar(etiquetaDe("Largo", 0, 0, 6000, 236, textoLargo(140), true));
    det.agregar(etiquetaDe("Debajo", 0, 600, 3000, 236, "DEBAJO"));
    det.agregar(etiquetaDe("MasAbajo", 0, 1200, 3000, 236, "MAS ABAJO"));

    const Paginacion pag = Motor::paginar(*inf, a4);
    QVERIFY2(pag.total() >= 3, qPrintable(QString::number(pag.total())));
    const double limite = a4.height() - Margenes::predeterminado - 510;

    int lineas = 0, total = -1, paginaDebajo = -1;
    double finLargo = 0;
    int paginaFinLargo = -1;
    for (int i = 0; i < pag.total(); ++i) {
        const Pagina &p = pag.paginas[size_t(i)];
        if (const Elemento *e = buscar(p, "Largo")) {
            QVERIFY(e->texto);
            total = e->texto->lineas();
            QCOMPARE(e->primeraLinea, lineas);
            lineas += e->lineas;
            // The piece stays above the page footer.
            QVERIFY(e->rect.bottom() <= limite + 0.5);
            finLargo = e->rect.bottom();
            paginaFinLargo = i;
        }
        if (const Elemento *e = buscar(p, "Debajo")) {
            paginaDebajo = i;
            QCOMPARE(i, paginaFinLargo);
            QVERIFY(e->rect.top() >= finLargo - 0.5);
            // Pushed by the growth, keeping its designed distance.
            QVERIFY(qAbs((e->rect.top() - finLargo) - (600 - 236)) < 1);
            const Elemento *m = buscar(p, "MasAbajo");
            QVERIFY(m);
            QVERIFY(qAbs(m->rect.top() - e->rect.top() - 600) < 1);
        }
    }
    QCOMPARE(lineas, total);
    QVERIFY(total > 100);
    QVERIFY(paginaDebajo >= 1);

    // No two pieces on a page overlap.
    for (const Pagina &p : pag.paginas)
        for (size_t a = 0; a < p.elementos.size(); ++a)
            for (size_t b = a + 1; b < p.elementos.size(); ++b) {
                const QRectF ra = p.elementos[a].rect, rb = p.elementos[b].rect;
                QVERIFY2(!ra.intersects(rb), qPrintable(p.elementos[a].control->nombre + " " +
                                                        p.elementos[b].control->nombre));
            }

    // Every line of the text reaches the PDF.
    QTemporaryDir dir;
    const QString ruta = dir.filePath("largo.pdf");
    QVERIFY(exportarPdf(*inf, ruta, nullptr, QPageSize(QPageSize::A4)));
    const QString texto = textoPdf(ruta);
    for (int i = 1; i <= 140; ++i)
        QVERIFY2(texto.contains(QStringLiteral("Renglón %1 de la").arg(i)),
                 qPrintable(QString::number(i)));
    QVERIFY2(texto.contains("DEBAJO"), qPrintable(texto.right(400)));
}

// What stands beside a growing text stays where it was designed, also below
// the text's designed bottom; what lies under any part of its width moves
// down with the growth.
void TstMotor::controlAlLadoNoSeMueve()
{
    auto inf = informeSimple(2000);
    Banda &det = *inf->banda(1);
    det.agregar(etiquetaDe("Largo", 0, 0, 5000, 236, textoLargo(10), true));
    det.agregar(etiquetaDe("AlLado", 6000, 100, 3000, 236, "AL LADO"));
    det.agregar(etiquetaDe("Debajo", 6000, 400, 3000, 236, "DEBAJO"));
    det.agregar(etiquetaDe("Cruzado", 4000, 700, 3000, 236, "CRUZADO"));
    const Paginacion pag = Motor::paginar(*inf, a4);
    QCOMPARE(pag.total(), 1);
    const Pagina &p = pag.paginas[0];
    const double origen = 567; // top margin
    QCOMPARE(buscar(p, "AlLado")->rect.top(), origen + 100);
    QCOMPARE(buscar(p, "Debajo")->rect.top(), origen + 400);
    const Elemento *largo = buscar(p, "Largo");
    QVERIFY(qAbs(buscar(p, "Cruzado")->rect.top() - (largo->rect.bottom() + 700 - 236)) < 1);
}

void TstMotor::etiquetaSinCrecerNoEmpuja()
{
    auto inf = informeSimple(2000);
    Banda &det = *inf->banda(1);
    det.agregar(etiquetaDe("Fijo", 0, 0, 3000, 500, textoLargo(10), false));
    det.agregar(etiquetaDe("Debajo", 0, 600, 3000, 236, "DEBAJO"));
    const Paginacion pag = Motor::paginar(*inf, a4);
    const Pagina &p = pag.paginas[0];
    const Elemento *fijo = buscar(p, "Fijo");
    QCOMPARE(fijo->rect.height(), 500.0);
    QVERIFY(fijo->lineas < fijo->texto->lineas());
    QVERIFY(fijo->lineas >= 1);
    QCOMPARE(buscar(p, "Debajo")->rect.top(), 567.0 + 600);
}

// A growing text of one line taller than its box: the box holds the line,
// so the control designed under it and the report footer after the band
// start below the line, whatever the box's height; a box that holds its line
// moves nothing.
void TstMotor::unaLineaMasAltaQueSuCajaEmpuja_data()
{
    QTest::addColumn<int>("alto");
    QTest::addColumn<bool>("masBajo");
    for (int alto : {47, 100, 160, 220, 280, 387, 500})
        for (bool masBajo : {true, false})
            QTest::addRow("caja de %d twips, %s", alto, masBajo ? "la más baja" : "sobre otra")
                << alto << masBajo;
}

void TstMotor::unaLineaMasAltaQueSuCajaEmpuja()
{
    QFETCH(int, alto);
    QFETCH(bool, masBajo);
    auto inf = informeSimple(alto);
    Banda &det = *inf->banda(1);
    det.agregar(etiquetaDe("Valor", 0, 0, 3000, alto, "Hola mundo", true));
    if (!masBajo)
        det.agregar(etiquetaDe("Debajo", 2000, alto, 3000, 236, "DEBAJO"));
    Banda &rf = inf->agregarBanda("PieInforme", TipoBanda::PieInforme, 300);
    rf.agregar(etiquetaDe("Final", 0, 0, 3000, 236, "FINAL"));
    const Paginacion pag = Motor::paginar(*inf, a4);
    QCOMPARE(pag.total(), 1);
    const Pagina &p = pag.paginas[0];
    const Elemento *valor = buscar(p, "Valor");
    QVERIFY(valor && valor->texto);
    QCOMPARE(valor->texto->lineas(), 1);
    const double fin = valor->rect.top() + std::max(double(alto), valor->texto->alto());
    QCOMPARE(valor->rect.top(), 567.0);
    QVERIFY2(
        valor->rect.bottom() >= fin - 0.5,
        qPrintable(QString("caja hasta %1, línea hasta %2").arg(valor->rect.bottom()).arg(fin)));
    // The band ends at its lowest control: the value, or the one pushed under it.
    double finBanda = fin;
    if (const Elemento *debajo = buscar(p, "Debajo")) {
        QVERIFY(qAbs(debajo->rect.top() - fin) < 0.5);
        finBanda = debajo->rect.bottom();
    }
    QVERIFY(qAbs(buscar(p, "Final")->rect.top() - finBanda) < 0.5);
}

void TstMotor::detalleCreceHastaSuControlMasBajo()
{
    auto inf = informeSimple(500);
    inf->banda(1)->agregar(etiquetaDe("Bajo", 0, 5000, 3000, 236, "BAJO"));
    Control oculto = etiquetaDe("Oculto", 0, 30000, 3000, 236, "OCULTO");
    oculto.visible = false;
    inf->banda(1)->agregar(oculto);
    Banda &rf = inf->agregarBanda("PieInforme", TipoBanda::PieInforme, 300);
    rf.agregar(etiquetaDe("Final", 0, 0, 3000, 236, "FINAL"));
    const Paginacion pag = Motor::paginar(*inf, a4);
    QCOMPARE(pag.total(), 1);
    const Pagina &p = pag.paginas[0];
    QVERIFY(!buscar(p, "Oculto"));
    QCOMPARE(buscar(p, "Final")->rect.top(), 567.0 + 5000 + 236);
}

void TstMotor::detallePorFila()
{
    auto inf = informeSimple(400);
    Control v;
    v.nombre = "Valor";
    v.tipo = TipoControl::CuadroTexto;
    v.campo = "Nombre";
    v.width = 4000;
    v.height = 300;
    inf->banda(1)->agregar(v);
    // Never bound: the detail prints once, its text box empty.
    QCOMPARE(Motor::paginar(*inf, a4).paginas[0].elementos.size(), size_t(2));

    QVector<QSqlRecord> filas;
    for (const char *n : {"Ana", "Luis", "Marta"}) {
        QSqlRecord r;
        r.append(QSqlField("Nombre", QMetaType(QMetaType::QString)));
        r.setValue("Nombre", QString(n));
        filas.append(r);
    }
    inf->fijarFilas(filas);
    const Paginacion pag = Motor::paginar(*inf, a4);
    QStringList vistos;
    double anterior = -1;
    for (const Elemento &e : pag.paginas[0].elementos)
        if (e.control->nombre == "Valor") {
            vistos << e.texto->texto;
            QCOMPARE(e.rect.top(), anterior < 0 ? 567.0 : anterior + 400);
            anterior = e.rect.top();
        }
    QCOMPARE(vistos, QStringList({"Ana", "Luis", "Marta"}));
    inf->fijarFilas({});
    QCOMPARE(Motor::paginar(*inf, a4).paginas[0].elementos.size(), size_t(1));

    QCOMPARE(textoValor(QDate(2001, 2, 3)), QString("03/02/2001"));
    QCOMPARE(textoValor(QString("2001-02-03")), QString("03/02/2001"));
    QCOMPARE(textoValor(QVariant()), QString());
}

// A 2:1 picture in a square zoomed box fills its width and is centred.
void TstMotor::imagenConservaProporcion()
{
    QImage roja(200, 100, QImage::Format_RGB32);
    roja.fill(Qt::red);
    auto inf = informeConImagen(QRect(0, 0, 1440, 1440), roja, true);
    const Control &c = *inf->control(1, "Foto");
    const Paginacion pag = Motor::paginar(*inf, QSizeF(1440, 4 * 1440));
    QImage img(96, 96 * 4, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        Motor::pintarPagina(p, pag, 0, ui::Twips::escala(96));
    }
    QCOMPARE(QColor(img.pixel(48, 48)), QColor(Qt::red));
    QCOMPARE(QColor(img.pixel(2, 48)), QColor(Qt::red));
    QCOMPARE(QColor(img.pixel(48, 10)), QColor(Qt::white));
    QCOMPARE(QColor(img.pixel(48, 86)), QColor(Qt::white));

    // A missing file fails and keeps the picture; an empty path clears it.
    Control d = c;
    QVERIFY(!d.cargarImagen("/no/existe.png"));
    QVERIFY(!d.imagen.isNull());
    QVERIFY(d.cargarImagen(QString()));
    QVERIFY(d.imagen.isNull());
}

// A label that does not grow prints the lines its box holds and clips them to
// it: the wrapped rest of a long title never lands on the value under it.
void TstMotor::textoFijoNoSaleDeSuCaja_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("alto");
    QTest::addColumn<int>("peso");
    QTest::addColumn<double>("puntos");
    QTest::addColumn<QStringList>("fuera");
    QTest::newRow("titulo de 3 cm") << "Antecedentes familiares de primer grado" << 1701 << 300
                                    << 600 << 9.75 << QStringList{"primer", "grado"};
    QTest::newRow("nombre de 46 letras") << "MARIA DE LOS ANGELES GUTIERREZ DE LA TORRE SAN" << 8504
                                         << 690 << 700 << 24.0 << QStringList{"TORRE", "SAN"};
    QTest::newRow("edad en dos renglones")
        << "45 años, 11 meses y 30 días" << 1600 << 340 << 300 << 11.25 << QStringList{"días"};
}

void TstMotor::textoFijoNoSaleDeSuCaja()
{
    QFETCH(QString, texto);
    QFETCH(int, ancho);
    QFETCH(int, alto);
    QFETCH(int, peso);
    QFETCH(double, puntos);
    QFETCH(QStringList, fuera);
    auto inf = informeSimple(3000);
    Control titulo = etiquetaDe("Titulo", 400, 200, ancho, alto, texto);
    titulo.fuente = Fuente{"Open Sans", puntos, peso};
    inf->banda(1)->agregar(titulo);
    inf->banda(1)->agregar(etiquetaDe("Valor", 400, 200 + alto, 3000, 300, "VALORDEBAJO"));
    QTemporaryDir dir;
    const QString ruta = dir.filePath("caja.pdf");
    QVERIFY(exportarPdf(*inf, ruta, nullptr, QPageSize(QPageSize::A4)));
    const QVector<PalabraPdf> palabras = palabrasPdf(ruta);
    QVERIFY(!palabras.isEmpty());

    // The box on the page, in points (283 and 567 twips of margin).
    const QRectF caja(QPointF((283 + 400) / 20.0, (567 + 200) / 20.0),
                      QSizeF(ancho / 20.0, alto / 20.0));
    const QVector<PalabraPdf> valor = palabrasIguales(palabras, "VALORDEBAJO");
    QCOMPARE(valor.size(), 1);
    const QString primera = texto.section(' ', 0, 0);
    QCOMPARE(palabrasIguales(palabras, primera).size(), 1);
    // Words of the detail band only: the footer's page line has its own "de".
    QVector<PalabraPdf> detalle;
    for (const PalabraPdf &p : palabras)
        if (p.caja.top() < valor.first().caja.bottom() + 100)
            detalle.append(p);
    for (const QString &w : texto.split(' ')) {
        for (const PalabraPdf &p : palabrasIguales(detalle, w)) {
            QVERIFY2(caja.adjusted(-0.5, -0.5, 0.5, 0.5).contains(p.caja),
                     qPrintable(QString("%1 at %2,%3-%4,%5")
                                    .arg(w)
                                    .arg(p.caja.left())
                                    .arg(p.caja.top())
                                    .arg(p.caja.right())
                                    .arg(p.caja.bottom())));
            QVERIFY2(!p.caja.intersects(valor.first().caja), qPrintable(w));
        }
    }
    for (const QString &w : fuera)
        QVERIFY2(palabrasIguales(detalle, w).isEmpty(), qPrintable(w));
}

// Pictures keep their proportions: one larger than its box is shrunk into it
// whole (a wide logo, a signature), one smaller keeps its own size.
void TstMotor::imagenMayorSeReduceASuCaja_data()
{
    QTest::addColumn<QSize>("pixeles");
    QTest::addColumn<QSize>("cajaPx"); // the box at 96 dpi, 15 twips a pixel
    QTest::addColumn<QRect>("esperado");
    QTest::newRow("logo 800 x 200") << QSize(800, 200) << QSize(200, 100) << QRect(0, 25, 200, 50);
    QTest::newRow("firma 600 x 250") << QSize(600, 250) << QSize(240, 60) << QRect(48, 0, 144, 60);
    QTest::newRow("menor que su caja") << QSize(100, 40) << QSize(200, 100) << QRect(0, 0, 100, 40);
}

void TstMotor::imagenMayorSeReduceASuCaja()
{
    QFETCH(QSize, pixeles);
    QFETCH(QSize, cajaPx);
    QFETCH(QRect, esperado);
    // Red with a blue last tenth: the picture's right end must be printed.
    QImage imagen(pixeles, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    {
        QPainter p(&imagen);
        p.fillRect(QRect(pixeles.width() * 9 / 10, 0, pixeles.width(), pixeles.height()), Qt::blue);
    }
    auto inf = informeConImagen(QRect(QPoint(150, 150), cajaPx * 15), imagen, false);
    const Paginacion pag = Motor::paginar(*inf, QSizeF(6000, 6000));
    const QImage img = pintarA96(pag);
    const QRect r = zonaDeColores(img, {Qt::red, Qt::blue});
    const QRect previsto = esperado.translated(10, 10);
    QVERIFY2(
        qAbs(r.left() - previsto.left()) <= 1 && qAbs(r.top() - previsto.top()) <= 1 &&
            qAbs(r.right() - previsto.right()) <= 1 && qAbs(r.bottom() - previsto.bottom()) <= 1,
        qPrintable(QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
    QVERIFY(!zonaDeColores(img, {Qt::blue}).isEmpty());
}

// A label or a picture that would cross the page's end moves whole to the
// next page, under its top margin.
void TstMotor::controlQueCruzaElFinDePaginaPasaEntero_data()
{
    QTest::addColumn<bool>("imagen");
    QTest::newRow("titulo") << false;
    QTest::newRow("imagen") << true;
}

void TstMotor::controlQueCruzaElFinDePaginaPasaEntero()
{
    QFETCH(bool, imagen);
    auto inf = informeSimple(16200);
    inf->banda(1)->agregar(etiquetaDe("Arriba", 0, 0, 3000, 300, "ARRIBA"));
    // A4 less the margins and the footer leaves 15194 twips: 15000 + 1000 crosses.
    Control c = etiquetaDe("Cruza", 0, 15000, 3000, 1000, "CRUZA");
    if (imagen) {
        c.tipo = TipoControl::Imagen;
        c.imagen = QImage(40, 40, QImage::Format_RGB32);
        c.imagen.fill(Qt::green);
    }
    inf->banda(1)->agregar(c);
    const Paginacion pag = Motor::paginar(*inf, a4);
    QCOMPARE(pag.total(), 2);
    QVERIFY(buscar(pag.paginas[0], "Arriba"));
    QVERIFY(!buscar(pag.paginas[0], "Cruza"));
    const Elemento *e = buscar(pag.paginas[1], "Cruza");
    QVERIFY(e);
    QCOMPARE(e->rect, QRectF(283, 567, 3000, 1000));
}

// A field's title never ends a page whose value starts the next one: with its
// value's first line past the page end, the title goes over with it.
void TstMotor::tituloNoQuedaSinSuValor()
{
    for (const bool juntos : {false, true}) {
        auto inf = informeSimple(16000);
        Control titulo = etiquetaDe("Titulo", 0, 14700, 3000, 300, "TITULO");
        Control valor = etiquetaDe("Valor", 0, 15100, 3000, 300, textoLargo(3), true);
        if (juntos)
            titulo.grupo = valor.grupo = "Campo";
        inf->banda(1)->agregar(titulo);
        inf->banda(1)->agregar(valor);
        const Paginacion pag = Motor::paginar(*inf, a4);
        QCOMPARE(pag.total(), 2);
        QVERIFY(!buscar(pag.paginas[0], "Valor"));
        const Elemento *v = buscar(pag.paginas[1], "Valor");
        QVERIFY(v);
        QCOMPARE(v->primeraLinea, 0);
        if (!juntos) {
            // Left alone, the break falls between them.
            QVERIFY(buscar(pag.paginas[0], "Titulo"));
            continue;
        }
        QVERIFY(!buscar(pag.paginas[0], "Titulo"));
        const Elemento *t = buscar(pag.paginas[1], "Titulo");
        QVERIFY(t);
        QCOMPARE(t->rect.top(), 567.0);
        QCOMPARE(v->rect.top(), 567.0 + 400);
    }
}

// Fields in columns on paper, laid out as every printing road lays them out:
// a field's title, rule and value move together; a growing value pushes down
// what lies under it (across the part of the page it spans), and what is
// pushed pushes what lies under it, keeping their designed distance; what
// lies beside it keeps its designed height from the band's top; the band
// ends under the lowest of them; a page break keeps each field whole and
// leaves no page needlessly blank. Read from the engine's pages.
void TstMotor::camposEnColumnas_data()
{
    QTest::addColumn<columnas::Documento>("documento");
    for (const columnas::Documento &d : columnas::documentos())
        QTest::newRow(qPrintable(d.titulo)) << d;
}

void TstMotor::camposEnColumnas()
{
    QFETCH(columnas::Documento, documento);
    const QVector<columnas::Campo> &campos = documento.campos;
    auto doc = documentoEnColumnas(campos);
    const Paginacion pag = Motor::paginar(*doc, a4);
    QCOMPARE(pag.total(), documento.paginas);
    const auto twips = [](double cm) { return double(qRound(cm * ui::Twips::porCentimetro)); };

    QVector<CampoPaginado> en;
    for (int i = 0; i < campos.size(); ++i) {
        const CampoPaginado c = campoPaginado(pag, i);
        const QString nombre = campos.at(i).titulo;
        // Title, rule and the value's start on one page, as designed to each other.
        QVERIFY2(c.titulo && c.linea && (c.valor || !campos.at(i).conValor()),
                 qPrintable(nombre + ": título, regla y valor en páginas distintas"));
        QVERIFY2(qAbs(c.linea->rect.top() - c.titulo->rect.top() - 315) < 1,
                 qPrintable(QString("%1: regla a %2 del título")
                                .arg(nombre)
                                .arg(c.linea->rect.top() - c.titulo->rect.top())));
        if (c.valor)
            QVERIFY2(qAbs(c.valor->rect.top() - c.titulo->rect.top() - 360) < 1,
                     qPrintable(QString("%1: valor a %2 del título")
                                    .arg(nombre)
                                    .arg(c.valor->rect.top() - c.titulo->rect.top())));
        en.append(c);
    }

    // The band's top on the first page, from the first field, which nothing moves.
    QCOMPARE(en.first().pagina, 0);
    const double banda = en.first().titulo->rect.top() - twips(campos.first().superior);
    for (int i = 0; i < campos.size(); ++i) {
        const columnas::Campo &b = campos.at(i);
        const CampoPaginado &cb = en.at(i);
        if (b.empujadoPor < 0) {
            if (cb.pagina == 0)
                QVERIFY2(qAbs(cb.titulo->rect.top() - banda - twips(b.superior)) < 1,
                         qPrintable(QString("%1 movido %2 twips")
                                        .arg(b.titulo)
                                        .arg(cb.titulo->rect.top() - banda - twips(b.superior))));
            continue;
        }
        // Under the field that pushes it, as far as it was designed to be
        // (right under its last line when it was placed into it); or on a
        // later page.
        const columnas::Campo &a = campos.at(b.empujadoPor);
        const CampoPaginado &ca = en.at(b.empujadoPor);
        if (ca.paginaFin < cb.pagina)
            continue;
        QVERIFY2(ca.paginaFin == cb.pagina,
                 qPrintable(QString("%1 en la página %2, el final de %3 en la %4")
                                .arg(b.titulo)
                                .arg(cb.pagina + 1)
                                .arg(a.titulo)
                                .arg(ca.paginaFin + 1)));
        const double diseno = std::max(0.0, twips(b.superior) - fondoDisenado(a));
        QVERIFY2(qAbs(cb.titulo->rect.top() - ca.fondo - diseno) < 1,
                 qPrintable(QString("%1 a %2 twips bajo %3, diseñado a %4")
                                .arg(b.titulo)
                                .arg(cb.titulo->rect.top() - ca.fondo)
                                .arg(a.titulo)
                                .arg(diseno)));
    }

    // What was placed in a frame stays in it, on every page the frame
    // reaches, and no part of the frame runs past its page's end.
    const auto rodea = [](const QRectF &a, const QRectF &b) {
        return b.left() >= a.left() - 1 && b.right() <= a.right() + 1 && b.top() >= a.top() - 1 &&
               b.bottom() <= a.bottom() + 1;
    };
    for (int f = 0; f < campos.size(); ++f) {
        const columnas::Campo &m = campos.at(f);
        if (m.tipo != "TTSEP")
            continue;
        const QRectF marco(twips(m.lateral), twips(m.superior) + 315, twips(m.ancho),
                           twips(m.alto));
        for (int i = 0; i < campos.size(); ++i) {
            const columnas::Campo &c = campos.at(i);
            const QRectF lugar(twips(c.lateral), twips(c.superior), twips(c.ancho), 1);
            if (i == f || lugar.top() <= marco.top() || lugar.top() >= marco.bottom() ||
                lugar.left() < marco.left() || lugar.right() > marco.right())
                continue;
            for (int k = 0; k < pag.total(); ++k) {
                const Pagina &p = pag.paginas[size_t(k)];
                const Elemento *caja = buscar(p, "Linea" + QString::number(f));
                for (const char *parte : {"Titulo", "Linea", "Texto"}) {
                    const Elemento *e = buscar(p, parte + QString::number(i));
                    if (!e)
                        continue;
                    QVERIFY2(caja && rodea(caja->rect, e->rect),
                             qPrintable(QString("página %1: %2 de %3 fuera de %4")
                                            .arg(k + 1)
                                            .arg(parte, c.titulo, m.titulo)));
                }
            }
        }
        for (int k = 0; k < pag.total(); ++k)
            if (const Elemento *caja = buscar(pag.paginas[size_t(k)], "Linea" + QString::number(f)))
                QVERIFY2(
                    caja->rect.bottom() <= a4.height() - Margenes::predeterminado - 510 + 1,
                    qPrintable(QString("página %1: %2 pasa del final").arg(k + 1).arg(m.titulo)));
    }

    // Nothing of one field over another's, beyond what was designed to lie
    // into it, and nothing over a value that grew.
    const auto disenado = [&](const QString &nombre, int i) {
        const columnas::Campo &c = campos.at(i);
        const double t = twips(c.superior);
        if (nombre.startsWith("Titulo"))
            return QRectF(twips(c.lateral), t, twips(c.ancho), altoTituloRanura);
        if (nombre.startsWith("Linea"))
            return QRectF(twips(c.lateral), t + 315, twips(c.ancho),
                          c.tipo == "TTSEP" ? twips(c.alto) : 0.0);
        return QRectF(twips(c.lateral), t + 360, twips(c.ancho), twips(c.alto) - 180);
    };
    const auto marcoDe = [&](const QString &n, int i) {
        return n.startsWith("Linea") && campos.at(i).tipo == "TTSEP";
    };
    for (int k = 0; k < pag.total(); ++k) {
        const Pagina &p = pag.paginas[size_t(k)];
        for (const Elemento &x : p.elementos)
            for (const Elemento &y : p.elementos) {
                const QString nx = x.control->nombre, ny = y.control->nombre;
                static const QRegularExpression ranura("^(Titulo|Linea|Texto)(\\d+)$");
                const QRegularExpressionMatch mx = ranura.match(nx), my = ranura.match(ny);
                if (!mx.hasMatch() || !my.hasMatch() || mx.captured(2) == my.captured(2))
                    continue;
                // A frame lies around what it holds (checked above), the rest keeps off it.
                if ((marcoDe(nx, mx.captured(2).toInt()) && rodea(x.rect, y.rect)) ||
                    (marcoDe(ny, my.captured(2).toInt()) && rodea(y.rect, x.rect)))
                    continue;
                const QRectF dx = disenado(nx, mx.captured(2).toInt());
                const QRectF dy = disenado(ny, my.captured(2).toInt());
                const double dentro = seCubren(dx, dy) ? std::min(dx.bottom(), dy.bottom()) -
                                                             std::max(dx.top(), dy.top())
                                                       : 0;
                const double encima = std::min(x.rect.bottom(), y.rect.bottom()) -
                                      std::max(x.rect.top(), y.rect.top());
                const auto crecio = [](const QString &n, const Elemento &e, const QRectF &d) {
                    return n.startsWith("Texto") && e.rect.height() > d.height() + 1;
                };
                const bool alguno = crecio(nx, x, dx) || crecio(ny, y, dy);
                QVERIFY2(!seCubren(x.rect, y.rect) || (!alguno && encima <= dentro + 1),
                         qPrintable(QString("página %1: %2 sobre %3").arg(k + 1).arg(nx, ny)));
            }
    }

    const double limite = a4.height() - Margenes::predeterminado - 510;
    if (pag.total() == 1) {
        // The band ends under its lowest field, and the report footer follows.
        double fondo = banda + 3590;
        for (const CampoPaginado &c : std::as_const(en))
            fondo = std::max(fondo, c.fondo);
        const Elemento *regla = buscar(pag.paginas[0], QStringLiteral("Línea1"));
        QVERIFY(regla);
        QVERIFY2(
            qAbs(regla->rect.top() - fondo - 57) < 1,
            qPrintable(
                QString("pie del informe a %1 del campo más bajo").arg(regla->rect.top() - fondo)));
    } else {
        // Each page but the last is filled down to within a field of its end.
        for (int k = 0; k + 1 < pag.total(); ++k) {
            double fondo = 0;
            for (const Elemento &e : pag.paginas[size_t(k)].elementos)
                if (e.control->nombre.startsWith("Texto"))
                    fondo = std::max(fondo, e.rect.bottom());
            QVERIFY2(fondo > limite - twips(1.5),
                     qPrintable(QString("página %1 en blanco desde %2 twips sobre su fin")
                                    .arg(k + 1)
                                    .arg(limite - fondo)));
        }
    }
}

// A growing text at the top of what is left of a page, beside a label that
// ends the page just under that top: its first line goes over to the next
// page with the label, never drawn past the page's end.
void TstMotor::primeraLineaQueNoCabePasaEntera()
{
    auto inf = informeSimple(1200);
    // A4 less the margins and the footer leaves 15194 twips: 194 for the detail.
    inf->agregarBanda("Encabezado", TipoBanda::EncabezadoInforme, 15000);
    Banda &det = *inf->banda(1);
    det.agregar(etiquetaDe("Largo", 0, 0, 3000, 236, textoLargo(3), true));
    det.agregar(etiquetaDe("Fijo", 4000, 10, 3000, 1000, "FIJO"));
    const Paginacion pag = Motor::paginar(*inf, a4);
    QCOMPARE(pag.total(), 2);
    const double limite = a4.height() - Margenes::predeterminado - 510;
    for (const Elemento &e : pag.paginas[0].elementos)
        QVERIFY2(e.rect.top() >= limite || e.rect.bottom() <= limite + 0.5,
                 qPrintable(e.control->nombre));
    QVERIFY(!buscar(pag.paginas[0], "Largo"));
    const Elemento *largo = buscar(pag.paginas[1], "Largo");
    QVERIFY(largo);
    QCOMPARE(largo->primeraLinea, 0);
    QCOMPARE(largo->rect.top(), 567.0);
    QCOMPARE(buscar(pag.paginas[1], "Fijo")->rect.top(), 567.0);
}

// A growing text whose one line is taller than a whole page, under a label:
// pagination ends, the line printed once at a page's top.
void TstMotor::lineaMasAltaQueLaPagina()
{
    auto inf = informeSimple(1200);
    Control enorme = etiquetaDe("Enorme", 0, 400, 6000, 236, "W", true);
    enorme.fuente = Fuente{"Open Sans", 200, 400};
    inf->banda(1)->agregar(etiquetaDe("Arriba", 0, 0, 3000, 300, "ARRIBA"));
    inf->banda(1)->agregar(enorme);
    // Paper that leaves 2356 twips between its margins and footer.
    const QSizeF papel(11906, 4000);
    const Paginacion pag = Motor::paginar(*inf, papel);
    int veces = 0;
    for (const Pagina &p : pag.paginas)
        if (const Elemento *e = buscar(p, "Enorme")) {
            ++veces;
            QVERIFY(e->texto->alto() > 2356);
            QCOMPARE(e->lineas, 1);
            QCOMPARE(e->rect.top(), 567.0);
        }
    QCOMPARE(veces, 1);
    QVERIFY(buscar(pag.paginas[0], "Arriba"));
}

// A picture with its name under it (one piece) and the report footer on A4,
// whose detail leaves 15194 twips a page: the footer ends on the page of
// the picture, right under the band or, when only the band's blank end keeps
// it off, at the page's foot; a picture taller than that room is drawn
// smaller so that nothing prints over the page footer.
void TstMotor::imagenYPieEnUnaPagina_data()
{
    QTest::addColumn<int>("altoFoto");
    QTest::addColumn<int>("altoDetalle");
    QTest::addColumn<bool>("conPie");
    QTest::addColumn<int>("fotoDibujada");
    QTest::addColumn<int>("topPie"); // of the report footer on the page, -1 without it
    QTest::newRow("como se diseñó") << 6000 << 7000 << true << 6000 << 7567;
    QTest::newRow("el final en blanco del detalle cede") << 6000 << 14800 << true << 6000 << 15061;
    QTest::newRow("más alta que la página") << 16000 << 7000 << true << 14248 << 15061;
    QTest::newRow("con su nombre cabe, con el pie no") << 14500 << 7000 << true << 14248 << 15061;
    QTest::newRow("más alta que la página, sin pie") << 16000 << 7000 << false << 14948 << -1;
    QTest::newRow("cabe sin pie") << 14000 << 7000 << false << 14000 << -1;
}

void TstMotor::imagenYPieEnUnaPagina()
{
    QFETCH(int, altoFoto);
    QFETCH(int, altoDetalle);
    QFETCH(bool, conPie);
    QFETCH(int, fotoDibujada);
    QFETCH(int, topPie);
    auto inf = informeSimple(altoDetalle);
    Control foto = etiquetaDe("Foto", 0, 0, 6000, altoFoto, "");
    foto.tipo = TipoControl::Imagen;
    foto.zoom = true;
    foto.imagen = QImage(30, 40, QImage::Format_RGB32);
    foto.imagen.fill(Qt::green);
    foto.grupo = "Imagen1";
    Control nombre = etiquetaDe("Nombre", 0, altoFoto + 10, 6000, 236, "NOMBRE");
    nombre.grupo = "Imagen1";
    inf->banda(1)->agregar(foto);
    inf->banda(1)->agregar(nombre);
    if (conPie)
        inf->agregarBanda("PieInforme", TipoBanda::PieInforme, 700)
            .agregar(etiquetaDe("Info", 0, 0, 3000, 600, "INFO"));
    const Paginacion pag = Motor::paginar(*inf, a4);
    QCOMPARE(pag.total(), 1);
    const Pagina &p = pag.paginas[0];
    const Elemento *f = buscar(p, "Foto");
    const Elemento *n = buscar(p, "Nombre");
    QVERIFY(f && n);
    QCOMPARE(f->rect, QRectF(283, 567, 6000, fotoDibujada));
    QCOMPARE(n->rect.top(), f->rect.bottom() + 10);
    const double limite = a4.height() - Margenes::predeterminado - 510;
    QVERIFY(n->rect.bottom() <= limite + 0.5);
    const Elemento *info = buscar(p, "Info");
    QCOMPARE(info != nullptr, conPie);
    if (info) {
        QCOMPARE(info->rect.top(), double(topPie));
        QVERIFY(info->rect.top() >= n->rect.bottom() - 0.5);
        QVERIFY(info->rect.bottom() <= limite + 0.5);
    }
}

// A growing text split over a great many pages: each break is found without
// walking the whole text again, so ten times the lines cost about ten times
// the work (walking it on every page made it a hundred times). The work is
// the thread's processor time, which other programs on the machine leave
// alone; the speed itself is measured in bench/.
void TstMotor::textoLargoSeParteEnTiempoLineal()
{
    const auto informe = [](int lineas) {
        QStringList renglones;
        for (int i = 1; i <= lineas; ++i)
            renglones << QStringLiteral("R%1").arg(i);
        auto inf = std::make_unique<Informe>("Largo");
        inf->margenes() = Margenes{0, 0, 0, 0};
        Banda &det = inf->agregarBanda("Detalle", TipoBanda::Detalle, 300);
        det.agregar(etiquetaDe("Largo", 0, 0, 3000, 300, renglones.join('\n'), true));
        det.agregar(etiquetaDe("Debajo", 0, 300, 3000, 300, "DEBAJO"));
        return inf;
    };
    const int total = 90000;
    const auto inf = informe(total);
    const auto pequeno = informe(total / 10);

    // Paper that holds three lines and a half.
    QSizeF papel(4000, 10000);
    {
        const Paginacion prueba = Motor::paginar(*informe(2), papel);
        QVERIFY(!prueba.paginas.empty() && !prueba.paginas[0].elementos.empty());
        papel.setHeight(3.5 * prueba.paginas[0].elementos[0].texto->limites[1]);
    }

    const Paginacion pag = Motor::paginar(*inf, papel);
    QCOMPARE(pag.total(), total / 3 + 1);
    int siguiente = 0;
    for (int i = 0; i < pag.total(); ++i) {
        const Elemento *e = buscar(pag.paginas[size_t(i)], "Largo");
        if (i + 1 < pag.total()) {
            QVERIFY(e);
            QCOMPARE(e->primeraLinea, siguiente);
            QCOMPARE(e->lineas, 3);
            QCOMPARE(e->rect.top(), 0.0);
            siguiente += e->lineas;
        } else {
            QVERIFY(!e);
            QVERIFY(buscar(pag.paginas[size_t(i)], "Debajo"));
        }
    }
    QCOMPARE(siguiente, total);

    // The least of three runs of each, taken in turns.
    const auto trabajo = [&papel](const Informe &i) {
        const qint64 antes = nanosegundosDeHilo();
        const int paginas = Motor::paginar(i, papel).total();
        return std::make_pair(nanosegundosDeHilo() - antes, paginas);
    };
    qint64 chico = std::numeric_limits<qint64>::max();
    qint64 grande = chico;
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        const auto [ns10, paginas10] = trabajo(*pequeno);
        QCOMPARE(paginas10, total / 30 + 1);
        chico = std::min(chico, ns10);
        const auto [ns, paginas] = trabajo(*inf);
        QCOMPARE(paginas, total / 3 + 1);
        grande = std::min(grande, ns);
    }
    QVERIFY(chico > 0);
    const double veces = double(grande) / double(chico);
    QVERIFY2(veces < 30, qPrintable(QStringLiteral("%1 veces").arg(veces)));
}

void TstMotor::imprimirEnImpresoraPdf()
{
    auto inf = informeSimple(500);
    inf->banda(1)->agregar(etiquetaDe("Hola", 0, 0, 3000, 300, "HOLA IMPRESORA"));
    inf->fijarCaption("Clinara - prueba");
    QTemporaryDir dir;
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(dir.filePath("impreso.pdf"));
    impresora.setPageSize(QPageSize(QPageSize::A4));
    QCOMPARE(imprimir(*inf, impresora), ResultadoImpresion::Impreso);
    const QString texto = textoPdf(dir.filePath("impreso.pdf"));
    QVERIFY(texto.contains("HOLA IMPRESORA"));
    QVERIFY(texto.contains("Pagina No. 1 de 1"));
}

void TstMotor::dialogoCanceladoEsFinNormal()
{
    auto inf = informeSimple(500);
    bool visto = false;
    QTimer::singleShot(200, [&] {
        if (QWidget *d = QApplication::activeModalWidget()) {
            visto = true;
            if (auto *dlg = qobject_cast<QDialog *>(d))
                dlg->reject();
        }
    });
    QCOMPARE(imprimir(*inf, true, nullptr), ResultadoImpresion::Cancelado);
    QVERIFY(visto);
}

// A report footer, a page footer and a signature block are one piece each:
// with the page's foot moved in millimetre steps across the end of every
// layout that has one, the closing block's pieces all print on one page,
// every page holds something besides its header, footer and closing block
// (the closing block goes on with the last of the content), every page has
// its whole page footer, nothing but that footer lies under the page's
// limit, and every control of the content prints. Read from the engine's
// pages.
void TstMotor::cierreEnteroConContenido_data()
{
    QTest::addColumn<QString>("disposicion");
    QTest::addColumn<int>("variante");
    QTest::newRow("documento sin firma") << "documento" << 0;
    QTest::newRow("documento, líneas de firma") << "documento" << 1;
    QTest::newRow("documento, imagen de firma") << "documento" << 2;
    QTest::newRow("documento, líneas e imagen de firma") << "documento" << 3;
    for (int porHoja : {1, 2, 4, 9})
        QTest::addRow("imágenes, %d por hoja", porHoja) << "imágenes" << porHoja;
    QTest::newRow("paciente, notas cortas") << "paciente" << 2;
    QTest::newRow("paciente, notas largas") << "paciente" << 50;
    QTest::newRow("prescripción computador sin firma") << "prescripción computador" << 0;
    QTest::newRow("prescripción computador con firma") << "prescripción computador" << 1;
    QTest::newRow("prescripción computador larga sin firma") << "prescripción computador" << 2;
    QTest::newRow("prescripción computador larga con firma") << "prescripción computador" << 3;
    QTest::newRow("prescripción preimpresa, firma sin imagen") << "prescripción preimpresa" << 0;
    QTest::newRow("prescripción preimpresa, firma con imagen") << "prescripción preimpresa" << 1;
}

void TstMotor::cierreEnteroConContenido()
{
    QFETCH(QString, disposicion);
    QFETCH(int, variante);
    const auto inf = informeConCierre(disposicion, variante);
    const Marco marco = marcoDe(*inf);
    QVERIFY(!marco.cierre.isEmpty());
    const auto [arriba, abajo] = lugarDelCierre(*inf, marco);
    QVERIFY(arriba < abajo);
    const Banda *pie = inf->banda(TipoBanda::PiePagina);
    const Banda *encabezado = inf->banda(TipoBanda::EncabezadoPagina);
    int controlesPie = 0;
    for (const Control &c : pie ? pie->controles() : std::deque<Control>())
        controlesPie += c.visible;
    // A piece of content on a page: the controls of one group, or one control.
    const auto pieza = [](const Elemento &e) {
        return e.control->grupo.isEmpty() ? e.control->nombre : e.control->grupo;
    };
    const double cm = ui::Twips::porCentimetro;
    const double arribaPagina = inf->margenes().sup() + (encabezado ? encabezado->alto() : 0);
    // The room the closing block takes: the report footer's band, or its controls.
    const Banda *pieInforme = inf->banda(TipoBanda::PieInforme);
    const double altoCierre = pieInforme ? pieInforme->alto() : abajo - arriba;
    QSet<int> totales;
    bool reducida = false; // a picture drawn smaller than designed, for the page to hold it
    // Where the content ends: a growing text at its last line, not its box.
    // Without a report footer the closing block is lifted into the blank
    // over it, so every page limit that holds the content and the block
    // under it prints one page.
    double finContenido = 0;
    // The page's limit from 2 cm above the closing block's top (or above the
    // least room that holds the content and the block) to 1 cm under its
    // end, on paper that holds the content's tallest piece.
    double desde = 0;
    {
        const Paginacion alta = Motor::paginar(*inf, QSizeF(a4.width(), 1e6));
        QHash<QString, QRectF> piezas;
        for (const Elemento &e : alta.paginas.front().elementos) {
            if (marco.pagina.contains(e.control) || marco.cierre.contains(e.control))
                continue;
            if (!e.control->crece) {
                piezas[pieza(e)] |= e.rect;
                finContenido = std::max(finContenido, e.rect.bottom());
            } else if (e.texto && e.lineas > 0) {
                const std::vector<double> &lim = e.texto->limites;
                finContenido = std::max(finContenido, e.rect.top() + lim[size_t(e.lineas)] -
                                                          lim[size_t(e.primeraLinea)]);
            }
        }
        desde = std::min(arriba, pieInforme ? arriba : finContenido + abajo - arriba) - 2 * cm;
        for (const QRectF &r : std::as_const(piezas))
            desde = std::max(desde, arribaPagina + r.height());
    }
    for (double limite = desde; limite <= abajo + cm; limite += cm / 10) {
        const QSizeF papel(a4.width(), limite + inf->margenes().inf() + (pie ? pie->alto() : 0));
        const Paginacion pag = Motor::paginar(*inf, papel);
        const QString donde =
            QString("límite a %1 cm del pie").arg((limite - abajo) / cm, 0, 'f', 1);
        totales.insert(pag.total());
        if (!pieInforme && limite >= finContenido + abajo - arriba + 0.5)
            QVERIFY2(
                pag.total() == 1,
                qPrintable(
                    QString("%1: %2 páginas con el cierre alzado").arg(donde).arg(pag.total())));
        QSet<int> paginasCierre;
        QSet<const Control *> vistos;
        QHash<const Control *, int> lineas;
        QRectF anterior; // the content of the page before, when it is one piece
        for (int k = 0; k < pag.total(); ++k) {
            int contenido = 0, piePagina = 0;
            QSet<QString> piezas;
            QRectF esta;
            for (const Elemento &e : pag.paginas[size_t(k)].elementos) {
                vistos.insert(e.control);
                reducida |= e.control->tipo == TipoControl::Imagen &&
                            e.rect.height() < e.control->height - 0.5;
                if (e.texto && e.control->crece)
                    lineas[e.control] += e.lineas;
                if (marco.pagina.contains(e.control)) {
                    piePagina += e.rect.top() >= limite - 0.5;
                    continue;
                }
                QVERIFY2(e.rect.bottom() <= limite + 0.5,
                         qPrintable(QString("%1, página %2: %3 pasa del límite")
                                        .arg(donde)
                                        .arg(k + 1)
                                        .arg(e.control->nombre)));
                if (marco.cierre.contains(e.control)) {
                    paginasCierre.insert(k);
                    continue;
                }
                ++contenido;
                piezas.insert(pieza(e));
                esta |= e.rect;
            }
            // A page of only the closing block follows one whose content is
            // a single piece that leaves it no room, or none.
            const bool sinSitio =
                !anterior.isNull() && anterior.height() + altoCierre > limite - arribaPagina;
            QStringList nombres;
            for (const Elemento &e : pag.paginas[size_t(k)].elementos)
                nombres << e.control->nombre;
            QVERIFY2(contenido > 0 || sinSitio,
                     qPrintable(QString("%1: la página %2 de %3 solo tiene pie: %4")
                                    .arg(donde)
                                    .arg(k + 1)
                                    .arg(pag.total())
                                    .arg(nombres.join(' '))));
            anterior = piezas.size() == 1 ? esta : QRectF();
            QVERIFY2(piePagina == controlesPie,
                     qPrintable(QString("%1: página %2 con %3 de los %4 controles de su pie")
                                    .arg(donde)
                                    .arg(k + 1)
                                    .arg(piePagina)
                                    .arg(controlesPie)));
        }
        QVERIFY2(paginasCierre.size() == 1, qPrintable(QString("%1: el cierre en %2 páginas de %3")
                                                           .arg(donde)
                                                           .arg(paginasCierre.size())
                                                           .arg(pag.total())));
        for (int k = 1; k <= inf->cantidadBandas(); ++k)
            for (const Control &c : inf->banda(k)->controles())
                QVERIFY2(!c.visible || vistos.contains(&c),
                         qPrintable(QString("%1: %2 no se imprime").arg(donde, c.nombre)));
        for (auto it = lineas.cbegin(); it != lineas.cend(); ++it) {
            int total = -1;
            for (const Pagina &p : pag.paginas)
                for (const Elemento &e : p.elementos)
                    if (e.control == it.key())
                        total = e.texto->lineas();
            QVERIFY2(it.value() == total, qPrintable(QString("%1: %2 con %3 de %4 líneas")
                                                         .arg(donde, it.key()->nombre)
                                                         .arg(it.value())
                                                         .arg(total)));
        }
    }
    // The sweep crossed the page's foot: some pages held it all, some did not,
    // or a picture was drawn smaller for the page to hold it all.
    QVERIFY2(totales.size() >= 2 || reducida, qPrintable(QString::number(*totales.begin())));
}

// A field placed into a growing value's box (its top 1 mm to the box's full
// height under the box's top), over the box's right part or its left part:
// it starts under the value's last line, its title and value clear of every
// line, and the field under it keeps its designed distance from it.
void TstMotor::piezaDentroDeUnValorQueCrece_data()
{
    QTest::addColumn<double>("hondo"); // cm from the growing box's top
    QTest::addColumn<bool>("izquierda");
    for (const double hondo : {0.1, 0.3, 0.5, 0.9, 1.0})
        for (const bool izquierda : {false, true})
            QTest::addRow("%.1f cm dentro, sobre su parte %s", hondo,
                          izquierda ? "izquierda" : "derecha")
                << hondo << izquierda;
}

void TstMotor::piezaDentroDeUnValorQueCrece()
{
    QFETCH(double, hondo);
    QFETCH(bool, izquierda);
    const double creceLateral = izquierda ? 6.0 : 0.5;
    const double solapaLateral = izquierda ? 1.5 : 8.0;
    const QVector<columnas::Campo> campos = {
        {"crece", "Crece C", creceLateral, 9.4, 8.5, 1.0, columnas::renglones("cre", 4)},
        {"solapa", "Solapa C", solapaLateral, 9.4 + hondo, 5.0, 0.6, "Valor solapa"},
        {"bajo", "Bajo C", solapaLateral, 9.4 + hondo + 0.6 + 0.56, 5.0, 0.6, "Valor bajo"}};
    auto doc = documentoEnColumnas(campos);
    const Paginacion pag = Motor::paginar(*doc, a4);
    QCOMPARE(pag.total(), 1);
    const CampoPaginado crece = campoPaginado(pag, 0);
    const CampoPaginado solapa = campoPaginado(pag, 1);
    const CampoPaginado bajo = campoPaginado(pag, 2);
    QVERIFY(crece.valor && solapa.titulo && solapa.valor && bajo.titulo);
    QCOMPARE(crece.valor->lineas, 4);
    QVERIFY2(solapa.titulo->rect.top() >= crece.valor->rect.bottom() - 0.5,
             qPrintable(QString("«Solapa C» a %1 twips sobre la última línea de «Crece C»")
                            .arg(crece.valor->rect.bottom() - solapa.titulo->rect.top())));
    for (const Elemento *e : {solapa.titulo, solapa.linea, solapa.valor})
        QVERIFY2(!seCubren(e->rect, crece.valor->rect), qPrintable(e->control->nombre));
    // What lies under it keeps its distance: its title 0,56 cm under its box.
    const double diseno = qRound(0.56 * ui::Twips::porCentimetro) - 180;
    QVERIFY2(qAbs(bajo.titulo->rect.top() - solapa.fondo - diseno) < 1.5,
             qPrintable(QString::number(bajo.titulo->rect.top() - solapa.fondo)));
}

// Fields laid out at random (columns, widths, heights, tops and values of
// one to six lines) are placed as the plain rule places them, comparing
// every field with every field above it: a field that shares more than a
// pixel of the width of one above it moves down by that one's move and its
// growth, and one set into that one's box starts under its last line. The
// placement keeps only the fields that may still move others; this checks
// that it drops none too soon. Read from one page as tall as needed.
void TstMotor::colocacionComoLaReglaPlana()
{
    std::mt19937 azar(20261215);
    const auto uno = [&azar](int n) { return int(azar() % unsigned(n)); };
    const double lados[] = {0.5, 3.0, 6.0, 8.0, 9.5, 12.0};
    const double anchos[] = {2.0, 3.0, 5.0, 8.5, 18.0};
    const double altos[] = {0.6, 0.9, 1.0, 1.5};
    const auto twips = [](double cm) { return double(qRound(cm * ui::Twips::porCentimetro)); };
    for (int documento = 0; documento < 400; ++documento) {
        QVector<columnas::Campo> campos;
        const int n = 3 + uno(20);
        for (int i = 0; i < n; ++i) {
            const double lateral = lados[uno(6)];
            const int lineas = 1 + uno(6);
            campos.append({QString("c%1").arg(i), QString("T%1").arg(i), lateral,
                           1.0 + uno(250) / 10.0, std::min(anchos[uno(5)], 19.0 - lateral),
                           altos[uno(4)],
                           lineas > 1 ? columnas::renglones(QString("v%1x").arg(i), lineas)
                                      : QString("u%1").arg(i)});
        }
        auto doc = documentoEnColumnas(campos);
        const Paginacion pag = Motor::paginar(*doc, QSizeF(a4.width(), 1e6));
        QCOMPARE(pag.total(), 1);
        // Each field as designed (its title's top to its value's bottom),
        // its growth as printed, and where its title printed.
        struct Pieza {
            double top, bottom, izquierda, derecha, crece, empuje, impreso;
            int campo;
        };
        QVector<Pieza> piezas;
        for (int i = 0; i < n; ++i) {
            const CampoPaginado c = campoPaginado(pag, i);
            QVERIFY(c.titulo && c.valor);
            const columnas::Campo &k = campos.at(i);
            const double top = twips(k.superior), valor = twips(k.alto) - 180;
            piezas.append(
                {top, top + 360 + valor, twips(k.lateral), twips(k.lateral) + twips(k.ancho),
                 std::max(0.0, c.valor->rect.height() - valor), 0, c.titulo->rect.top(), i});
        }
        std::stable_sort(piezas.begin(), piezas.end(), [](const Pieza &a, const Pieza &b) {
            return a.top < b.top || (a.top == b.top && a.bottom < b.bottom);
        });
        for (int b = 0; b < piezas.size(); ++b)
            for (int a = 0; a < b; ++a) {
                const Pieza &arriba = piezas.at(a);
                Pieza &abajo = piezas[b];
                const double comun = std::min(arriba.derecha, abajo.derecha) -
                                     std::max(arriba.izquierda, abajo.izquierda);
                if (arriba.top >= abajo.top || comun <= ui::Twips::porPixel)
                    continue;
                double mueve = arriba.crece;
                if (arriba.crece > 0 && abajo.top < arriba.bottom)
                    mueve = std::max(mueve, arriba.bottom + arriba.crece - abajo.top);
                abajo.empuje = std::max(abajo.empuje, arriba.empuje + mueve);
            }
        const double origen = piezas.first().impreso - piezas.first().top;
        for (const Pieza &z : piezas)
            QVERIFY2(qAbs(z.impreso - origen - z.top - z.empuje) < 1.5,
                     qPrintable(QString("documento %1, campo %2: a %3 twips, la regla lo pone a %4")
                                    .arg(documento)
                                    .arg(z.campo)
                                    .arg(z.impreso - origen)
                                    .arg(z.top + z.empuje)));
    }
}

// A clinical document of fields in two columns over many pages: ten times
// the fields cost about ten times the work (placing every field against
// every other on each page break made it fifty times and more). Measured as
// the long text's split is, on the thread's processor time.
void TstMotor::camposSeColocanEnTiempoLineal()
{
    const auto documento = [](int campos) {
        auto doc = APLrepDocumento();
        componerCamposEnFilas(*doc, campos);
        return doc;
    };
    const int pocos = 250;
    const auto chico = documento(pocos);
    const auto grande = documento(10 * pocos);
    const auto trabajo = [](const Informe &i) {
        const qint64 antes = nanosegundosDeHilo();
        const int paginas = Motor::paginar(i, a4).total();
        return std::make_pair(nanosegundosDeHilo() - antes, paginas);
    };
    qint64 poco = std::numeric_limits<qint64>::max();
    qint64 mucho = poco;
    int paginasChico = 0, paginasGrande = 0;
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        const auto [ns1, p1] = trabajo(*chico);
        poco = std::min(poco, ns1);
        paginasChico = p1;
        const auto [ns2, p2] = trabajo(*grande);
        mucho = std::min(mucho, ns2);
        paginasGrande = p2;
    }
    QVERIFY2(paginasChico >= 3 && paginasGrande >= 8 * paginasChico,
             qPrintable(QString("%1 y %2 páginas").arg(paginasChico).arg(paginasGrande)));
    const double veces = double(mucho) / double(poco);
    QVERIFY2(veces < 30, qPrintable(QStringLiteral("%1 veces").arg(veces)));
}

// How a label that does not grow fits its text, by kind: an identity text
// shrinks down to its floor, then to half its size on two lines, and then
// ends in "…" after its last whole word that fits; a word wider than the box
// even at the floor is printed whole, smaller still. Lines break between
// words only. Any other text keeps its size and shows the lines that fit,
// with no mark. Read from the engine's laid-out lines.
void TstMotor::textoDeIdentidad_data()
{
    QTest::addColumn<bool>("identidad");
    QTest::addColumn<bool>("alturaEntera");
    QTest::addColumn<double>("piso"); // points; 0: the engine's 60 %
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("alto");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("entero");   // every word printed
    QTest::addColumn<bool>("reducido"); // printed smaller than designed
    QTest::addColumn<double>("menor");  // the least share of its size it may take
    const QString nombre = "Maria Alejandra Del Pilar Gutierrez De Piñeres";
    const QString compuesto = "Juan Sebastián De La Santísima Trinidad Quiñones-Valderrama";
    QTest::newRow("identidad que cabe")
        << true << false << 0.0 << 11300 << 567 << nombre << true << false << 0.6;
    QTest::newRow("identidad reducida")
        << true << false << 0.0 << 7710 << 567 << nombre << true << true << 0.6;
    QTest::newRow("dos líneas antes que «…»")
        << true << false << 0.0 << 5000 << 600 << compuesto << true << true << 0.5;
    QTest::newRow("identidad acortada")
        << true << false << 0.0 << 2000 << 567 << nombre << false << true << 0.6;
    QTest::newRow("piso más bajo")
        << true << false << 6.0 << 3000 << 567 << nombre << true << true << 0.0;
    QTest::newRow("una palabra más ancha que la caja")
        << true << false << 0.0 << 1200 << 567 << "Hospitalización" << true << true << 0.0;
    QTest::newRow("primera palabra más ancha que la caja")
        << true << false << 0.0 << 1500 << 300 << "Miércoles, 30 de septiembre de 2026" << false
        << true << 0.0;
    // A hyphen joins one word: neither shrinking onto two lines nor the cut
    // breaks after it.
    QTest::newRow("apellido con guion en caja estrecha")
        << true << false << 0.0 << 2000 << 700 << "Quiñones-Valderrama" << true << true << 0.0;
    QTest::newRow("nombre con guion en caja estrecha")
        << true << false << 0.0 << 1900 << 700 << "Dra. Quiñones-Valderrama" << false << true
        << 0.0;
    QTest::newRow("sobre su regla")
        << true << true << 6.0 << 9000 << 300 << "14/09/2026" << true << true << 0.0;
    QTest::newRow("otra etiqueta")
        << false << false << 0.0 << 3000 << 567 << nombre << false << false << 1.0;
}

void TstMotor::textoDeIdentidad()
{
    QFETCH(bool, identidad);
    QFETCH(bool, alturaEntera);
    QFETCH(double, piso);
    QFETCH(int, ancho);
    QFETCH(int, alto);
    QFETCH(QString, texto);
    QFETCH(bool, entero);
    QFETCH(bool, reducido);
    QFETCH(double, menor);
    auto inf = informeSimple(1000);
    Control c = etiquetaDe("Nombre", 0, 0, ancho, alto, texto);
    c.fuente = Fuente{"Open Sans Light", 20.25, 700};
    c.identidad = identidad;
    c.alturaEntera = alturaEntera;
    if (piso > 0)
        c.pisoPuntos = piso;
    inf->banda(1)->agregar(c);
    const Paginacion pag = Motor::paginar(*inf, a4);
    const Elemento *e = buscar(pag.paginas.front(), "Nombre");
    QVERIFY(e && e->texto);
    const QTextLayout &l = *e->texto->layout;
    QStringList lineas;
    for (int i = 0; i < e->lineas; ++i) {
        const QTextLine linea = l.lineAt(i);
        lineas << e->texto->texto.mid(linea.textStart(), linea.textLength()).trimmed();
        QVERIFY2(!identidad || linea.naturalTextWidth() <= ancho + 0.01, qPrintable(lineas.last()));
        // Between words: the line before ends with a blank.
        QVERIFY2(!identidad || i == 0 || e->texto->texto.at(linea.textStart() - 1).isSpace(),
                 qPrintable(lineas.join(" | ")));
    }
    const QString impreso = lineas.join(' ');
    const int pixeles = l.font().pixelSize();
    const int disenado = qRound(20.25 * 20);
    QCOMPARE(pixeles < disenado, reducido);
    QVERIFY(pixeles >= qFloor(disenado * menor));
    if (piso > 0)
        QVERIFY(pixeles >= qFloor(piso * 20));
    if (alturaEntera)
        QVERIFY(e->texto->alto() <= alto + 0.01);
    QCOMPARE(e->texto->acortado, identidad && !entero);
    if (entero) {
        QCOMPARE(impreso, texto);
    } else if (identidad) {
        // The mark right after a whole word, never alone.
        QVERIFY2(impreso.endsWith(QChar(0x2026)), qPrintable(impreso));
        const QStringList palabras = impreso.chopped(1).split(' ');
        QVERIFY2(!palabras.last().isEmpty(), qPrintable(impreso));
        QCOMPARE(palabras, texto.split(' ').mid(0, palabras.size()));
    } else {
        // Cut at the box without a mark: the first words only.
        QVERIFY2(texto.startsWith(impreso) && impreso != texto, qPrintable(impreso));
    }
}

QTEST_MAIN(TstMotor)
#include "tst_motor.moc"
