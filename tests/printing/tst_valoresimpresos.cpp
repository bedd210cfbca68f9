#include "app/Programa.h"
#include "engine/APLwSysRep.h"
#include "engine/EntornoDatos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/EntradaPrograma.h"
#include "printing/CaminosImpresion.h"
#include "printing/CamposEnColumnas.h"
#include "printing/EstructurasPrueba.h"
#include "printing/LectorPdf.h"
#include "ui/Twips.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace
{

// A document of fields in columns as a structure: a value of several lines
// is a long text.
EstructuraPrueba estructuraDe(const columnas::Documento &d)
{
    EstructuraPrueba e{d.nombre, d.titulo, d.paciente, {}};
    for (const columnas::Campo &c : d.campos)
        e.campos.append(
            {c.campo, c.titulo, c.lateral, c.superior, c.ancho, c.alto, c.valor, c.tipo});
    return e;
}

// The designer puts a field right under another one this far below its
// bottom: its title line and the frame's top margin (315 twips).
constexpr double kBajoCampo = 0.56;
// Low enough that the fields, not the detail band's designed height, end the band.
constexpr double kArribaCampos = 12;
const char *const kArriba = "Buenas tardes";
const char *const kAbajo = "Hola mundo";

// Two short texts as high as `alto`, one right under the other: the upper
// one's value lies above another field, the lower one's is the page's lowest.
EstructuraPrueba estructuraBanda(double alto)
{
    const QString n = QString("%1").arg(qRound(alto * 10), 2, 10, QChar('0'));
    return {"BANDA" + n,
            "Banda " + n,
            "B" + n,
            {{"primero", "Primero", 1, kArribaCampos, 5, alto, kArriba},
             {"segundo", "Segundo", 1, kArribaCampos + alto + kBajoCampo, 5, alto, kAbajo}}};
}

// A word of 100 letters with no repeated run, so that any piece of it is
// found in one place only.
QString palabraLarga()
{
    QString p;
    for (int i = 0; i < 100; ++i)
        p += QChar('a' + (i * 7 + i / 26) % 26);
    return p;
}

// A 0,6 cm short text holding that word, and a field under it.
EstructuraPrueba estructuraPalabra()
{
    return {"PALABRA",
            "Palabra larga",
            "L06",
            {{"codigo", "Codigo", 1, kArribaCampos, 5, 0.6, palabraLarga()},
             {"fin", "Fin", 1, kArribaCampos + 0.6 + kBajoCampo, 5, 0.6, "Listo"}}};
}

// Heights of value boxes that hold no whole line at the designed size, and
// of some that hold one.
const double kAltosBajos[] = {0.3, 0.35, 0.4, 0.5, 0.6, 1.0};

// Fields that a view places a little apart across and down, so that their
// boxes fall on every part of a screen's pixel.
constexpr int kNotas = 4;

// Four 3,5 cm long texts `alto` high, each a millimetre lower than the one
// before, holding one line, or three.
EstructuraPrueba estructuraMarca(double alto, bool varias)
{
    const QString n =
        QString("%1%2").arg(qRound(alto * 100), 3, 10, QChar('0')).arg(varias ? "V" : "U");
    EstructuraPrueba e{"MARCA" + n, "Marca " + n, "M" + n, {}};
    for (int k = 0; k < kNotas; ++k)
        e.campos.append({QString("nota%1").arg(k + 1), QString("Nota %1").arg(k + 1), 1.0 + 4 * k,
                         2.0 + 0.1 * k, 3.5, alto,
                         varias ? "Primera\nSegunda\nTercera" : "Primera"});
    return e;
}

// What the words `piezas` (in reading order) make of `palabra`: empty when
// they are the whole word, broken anywhere, or its beginning ending in "…";
// what is wrong otherwise.
QString faltaDePalabra(const QStringList &piezas, const QString &palabra)
{
    const QString leida = piezas.join(QString());
    if (leida == palabra)
        return QString();
    const QString sinMarca = leida.endsWith(QChar(0x2026)) ? leida.chopped(1) : QString();
    if (!sinMarca.isEmpty() && palabra.startsWith(sinMarca))
        return QString();
    return QString("se lee «%1» (%2 letras) de una palabra de %3 letras, sin «…»")
        .arg(leida)
        .arg(leida.size())
        .arg(palabra.size());
}

const double kAltos[] = {0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
// The views of a stored document on screen: the main window's documents
// pane, the record-entry window after "Abrir" there, and that window on an
// entry it has just stored.
const char *const kVistas[] = {"vista panel", "vista abierta", "vista guardada"};
const char *const kCaminos[] = {"estructura",
                                "documentos",
                                "lote",
                                "entrada",
                                "guardada",
                                "vista previa estructura",
                                "vista previa documentos",
                                "vista previa entrada"};

} // namespace

// A printed value stays in its place on every road that prints a document
// (the structure window's print, the main window's documents pane and its
// print-all window, the record-entry window on an opened entry and on one it
// has just stored, and the previews of the structure, the pane and the
// opened entry): its line is held by the band, never drawn over the next
// field, a separator or the footer's rule, whatever its field's height. And
// a value's word wider than its box is broken inside or marked with "…", on
// paper and in every view of a stored document. Pages and views are read by
// position: words by pdftotext -bbox, rules on a picture of the page.
class TstValoresImpresos : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    QTemporaryDir m_salida;
    std::unique_ptr<CaminosImpresion> m_caminos;
    QHash<QString, QString> m_pdfs; // road and structure -> printed PDF

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // A printed piece of a value lies across within its box, from
    // `izquierda` to `derecha` (points), a glyph's side bearing aside.
    static void dentroDelAncho(const PalabraPdf &w, double izquierda, double derecha)
    {
        QVERIFY2(w.caja.left() >= izquierda - 1 && w.caja.right() <= derecha + 1,
                 qPrintable(QString("«%1» de %2 a %3 pt, su caja de %4 a %5 pt")
                                .arg(w.texto)
                                .arg(w.caja.left())
                                .arg(w.caja.right())
                                .arg(izquierda)
                                .arg(derecha)));
    }

    // The window of view `vista` of `e`'s stored entry: "vista panel" the
    // main window with the entry on its documents pane, "vista abierta" the
    // record-entry window after "Abrir" there, "vista guardada" the
    // record-entry window on a new entry just stored; null when it is not.
    QWidget *ventanaDeVista(const QString &vista, const EstructuraPrueba &e)
    {
        if (vista == "vista panel")
            return m_caminos->principal(documentoDe(e));
        if (vista == "vista abierta")
            return m_caminos->abrirGuardada(documentoDe(e));
        return m_caminos->guardarNueva(documentoDe(e));
    }

    // The value box of field `k` (from 1) in `ventana`, view `vista`.
    static QWidget *cajaEnVista(const QString &vista, QWidget &ventana, int k)
    {
        return control(ventana, QString(vista == "vista panel" ? "ModuloDOC_DocTXT(%1)"
                                                               : "DocumentoOBJ_VIEW(%1)")
                                    .arg(k));
    }

    // `e`'s document printed by road `camino` (once per road and structure):
    // the PDF's path.
    QString imprimirPor(const QString &camino, const EstructuraPrueba &e)
    {
        const QString clave = camino + "-" + e.nombre;
        if (!m_pdfs.contains(clave)) {
            const QString ruta = m_salida.filePath(QString(clave).replace(' ', '-') + ".pdf");
            m_caminos->imprimir(camino, documentoDe(e), ruta);
            quitarNuevas(*m_clinica, e);
            if (QFile::exists(ruta))
                m_pdfs.insert(clave, ruta);
        }
        return m_pdfs.value(clave);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(app::instalarPrograma().isEmpty());
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        for (double alto : kAltos)
            QVERIFY(agregarEstructura(*m_clinica, estructuraBanda(alto)));
        QVERIFY(agregarEstructura(*m_clinica, estructuraPalabra()));
        for (const columnas::Documento &d : columnas::documentos())
            QVERIFY(agregarEstructura(*m_clinica, estructuraDe(d)));
        for (double alto : kAltosBajos)
            for (bool varias : {false, true})
                QVERIFY(agregarEstructura(*m_clinica, estructuraMarca(alto, varias)));
        engine::APLrepEntornoDatos::instancia().fijarConexion(m_clinica->cadenaDatos());
        m_caminos = std::make_unique<CaminosImpresion>(plataforma());
    }

    void init()
    {
        QVERIFY(m_clinica->sesionDeDocumentos(QDate(2024, 3, 20), m_salida.path()));
        data::Sesion &s = data::sesion();
        s.ZUVGLvPermisoPacientesAcceso = true;
        s.ZUVGLvPermisoConfiguracionAcceso = true;
        s.ZUVGLvInformesLinea1 = "Consultorio Central";
        plataforma().mensajes.clear();
    }

    void cleanup()
    {
        engine::proReporteCerrar();
        QVERIFY(entrada_programa::cerrarEditores());
    }

    void cleanupTestCase() { m_caminos.reset(); }

    // Roads × field heights × the field's place: the value's words keep off
    // every other word and every rule (the next field's separator, the
    // report footer's rule).
    void valorEnSuBanda_data()
    {
        QTest::addColumn<QString>("camino");
        QTest::addColumn<double>("alto");
        QTest::addColumn<bool>("masBajo");
        for (const char *camino : kCaminos)
            for (double alto : kAltos)
                for (bool masBajo : {true, false})
                    QTest::addRow("%s, %.1f cm, %s", camino, alto,
                                  masBajo ? "el más bajo" : "sobre otro campo")
                        << QString(camino) << alto << masBajo;
    }

    void valorEnSuBanda()
    {
        QFETCH(QString, camino);
        QFETCH(double, alto);
        QFETCH(bool, masBajo);
        const EstructuraPrueba e = estructuraBanda(alto);
        const QString ruta = imprimirPor(camino, e);
        const QVector<PalabraPdf> palabras = palabrasPdf(ruta);
        QVERIFY2(!palabras.isEmpty(), qPrintable(ruta));

        // On its page: the lowest field goes on with the report footer when
        // that does not fit under it.
        const QStringList valor = QString(masBajo ? kAbajo : kArriba).split(' ');
        for (const QString &v : valor) {
            const QVector<PalabraPdf> halladas = palabrasIguales(palabras, v);
            QCOMPARE(halladas.size(), 1);
            const PalabraPdf &w = halladas.first();
            const QVector<ReglaPdf> reglas = reglasPdf(ruta, w.pagina);
            QVERIFY(!reglas.isEmpty());
            // Boxes that share no more than a hair's breadth.
            const QRectF caja = w.caja.adjusted(0.25, 0.25, -0.25, -0.25);
            for (const PalabraPdf &o : palabras)
                if (o.pagina == w.pagina && !valor.contains(o.texto))
                    QVERIFY2(!caja.intersects(o.caja),
                             qPrintable(QString("«%1» (%2–%3) sobre «%4» (%5–%6)")
                                            .arg(w.texto)
                                            .arg(w.caja.top())
                                            .arg(w.caja.bottom())
                                            .arg(o.texto)
                                            .arg(o.caja.top())
                                            .arg(o.caja.bottom())));
            for (const ReglaPdf &r : reglas) {
                const bool cruza = r.izquierda < caja.right() && r.derecha > caja.left() &&
                                   r.y > caja.top() && r.y < caja.bottom();
                QVERIFY2(!cruza, qPrintable(QString("«%1» (%2–%3) sobre una regla en %4 "
                                                    "(de %5 a %6)")
                                                .arg(w.texto)
                                                .arg(w.caja.top())
                                                .arg(w.caja.bottom())
                                                .arg(r.y)
                                                .arg(r.izquierda)
                                                .arg(r.derecha)));
            }
        }
    }

    // Fields in columns (CamposEnColumnas.h) on every road that prints a
    // document, read by position: each field's title, rule and value stand
    // on one page within a line of each other; no word is printed over
    // another or crossed by a rule; what lies beside a grown value keeps its
    // designed height from the band's top, and what is pushed down stays at
    // its designed distance under what pushes it; a document takes the pages
    // it needs, each but the last filled down to within a field of its
    // footer's rule.
    void camposEnColumnas_data()
    {
        QTest::addColumn<QString>("camino");
        QTest::addColumn<int>("documento");
        const QVector<columnas::Documento> documentos = columnas::documentos();
        for (const char *camino : kCaminos)
            for (int d = 0; d < documentos.size(); ++d)
                QTest::addRow("%s, %s", camino, qPrintable(documentos.at(d).titulo))
                    << QString(camino) << d;
    }

    void camposEnColumnas()
    {
        QFETCH(QString, camino);
        QFETCH(int, documento);
        const columnas::Documento d = columnas::documentos().at(documento);
        const QString ruta = imprimirPor(camino, estructuraDe(d));
        const QVector<PalabraPdf> palabras = palabrasPdf(ruta);
        QVERIFY2(!palabras.isEmpty(), qPrintable(ruta));
        int paginas = 0;
        for (const PalabraPdf &w : palabras)
            paginas = std::max(paginas, w.pagina);
        QCOMPARE(paginas, d.paginas);
        QVector<QVector<ReglaPdf>> reglas(paginas + 1);
        for (int k = 1; k <= paginas; ++k)
            reglas[k] = reglasPdf(ruta, k);

        // Where each field's words stand: its title, its value's first line
        // (on the title's page) and its value's last line, and its rule;
        // where it ends: its value's last line, its frame or its rule.
        struct Lugar {
            int pagina = 0;
            QRectF titulo;
            double reglaY = 0;
            double valorArriba = 1e9;
            int paginaFin = 0;
            double valorAbajo = 0;
            double linea = 0; // a line's height
        };
        const double cmPt = ui::Twips::porCentimetro / 20;
        // A field's end, as designed: its value's box reaches 180 twips under
        // its box, a title's frame starts 315 twips under its top.
        const auto fondoDisenado = [&](const columnas::Campo &c) {
            if (c.conValor())
                return (c.superior + c.alto) * cmPt + 9;
            return c.superior * cmPt + 15.75 + (c.tipo == "TTSEP" ? c.alto * cmPt : 0);
        };
        QVector<Lugar> lugares;
        QVector<PalabraPdf> suyas; // every word of every field
        // Every word of the fields' is printed once.
        const auto unaVez = [&](const QString &texto, PalabraPdf &w) {
            QVector<PalabraPdf> halladas;
            for (const PalabraPdf &p : palabras)
                if (sinLigaduras(p.texto) == texto)
                    halladas.append(p);
            if (halladas.size() != 1)
                return QString("«%1» impresa %2 veces").arg(texto).arg(halladas.size());
            w = halladas.first();
            suyas.append(w);
            return QString();
        };
        for (const columnas::Campo &c : d.campos) {
            Lugar l;
            for (const QString &t : c.titulo.split(' ')) {
                PalabraPdf w;
                const QString falta = unaVez(t, w);
                QVERIFY2(falta.isEmpty(), qPrintable(falta));
                l.pagina = w.pagina;
                l.titulo |= w.caja;
                l.linea = w.caja.height();
            }
            for (const QString &t : c.valor.simplified().split(' ', Qt::SkipEmptyParts)) {
                PalabraPdf w;
                const QString falta = unaVez(t, w);
                QVERIFY2(falta.isEmpty(), qPrintable(falta));
                if (w.pagina == l.pagina)
                    l.valorArriba = std::min(l.valorArriba, w.caja.top());
                if (w.pagina > l.paginaFin) {
                    l.paginaFin = w.pagina;
                    l.valorAbajo = w.caja.bottom();
                } else if (w.pagina == l.paginaFin) {
                    l.valorAbajo = std::max(l.valorAbajo, w.caja.bottom());
                }
            }
            // Its rule: under its title, across its width (and on, where the
            // rule of a field placed edge to edge goes on from it).
            const double izquierda = (283 + c.lateral * ui::Twips::porCentimetro) / 20;
            const double ancho = c.ancho * ui::Twips::porCentimetro / 20;
            l.reglaY = -1;
            for (const ReglaPdf &r : std::as_const(reglas[l.pagina]))
                if (r.izquierda < izquierda + 2 && r.derecha > izquierda + ancho - 2 &&
                    r.y > l.titulo.top() && (l.reglaY < 0 || r.y < l.reglaY))
                    l.reglaY = r.y;
            const QString donde = QString("%1: título %2–%3, regla %4, valor desde %5")
                                      .arg(c.titulo)
                                      .arg(l.titulo.top())
                                      .arg(l.titulo.bottom())
                                      .arg(l.reglaY)
                                      .arg(l.valorArriba);
            // The structure's design page gives a title no frame, so its
            // preview gives it no rule.
            if (c.tipo == "TTULO" && camino.contains("estructura")) {
                for (const ReglaPdf &r : std::as_const(reglas[l.pagina]))
                    QVERIFY2(qAbs(r.izquierda - izquierda) > 2 ||
                                 qAbs(r.derecha - izquierda - ancho) > 2 || r.y < l.titulo.top() ||
                                 r.y > l.titulo.bottom() + l.linea,
                             qPrintable(donde));
                l.reglaY = l.titulo.bottom();
            }
            QVERIFY2(l.reglaY > 0 && (l.valorArriba < 1e9 || !c.conValor()), qPrintable(donde));
            QVERIFY2(l.reglaY >= l.titulo.bottom() - 1 && l.reglaY - l.titulo.bottom() <= l.linea,
                     qPrintable(donde));
            if (c.conValor())
                QVERIFY2(l.valorArriba >= l.reglaY - 1 && l.valorArriba - l.reglaY <= l.linea,
                         qPrintable(donde));
            else // a title ends at its rule, or its frame's bottom
                l.valorAbajo = l.reglaY + fondoDisenado(c) - c.superior * cmPt - 15.75;
            lugares.append(l);
        }

        // The band's top: the date stamp's title, which every document
        // starts with 0,5 cm down its band and which nothing moves. Its
        // value, one line from 1 cm across, pushes what lies under it down
        // by as much as its line outgrows its box, which differs by road.
        QVector<PalabraPdf> fecha;
        for (const PalabraPdf &w : palabras)
            if (w.pagina == 1 && w.texto == "Fecha")
                fecha.append(w);
        QCOMPARE(fecha.size(), 1);
        const double banda = fecha.first().caja.top() - 0.5 * cmPt;
        for (int i = 0; i < d.campos.size(); ++i) {
            const columnas::Campo &b = d.campos.at(i);
            const Lugar &lb = lugares.at(i);
            if (b.empujadoPor < 0) {
                if (lb.pagina != 1)
                    continue;
                const double movido = lb.titulo.top() - banda - b.superior * cmPt;
                const bool bajoLaFecha = b.lateral < 9.5;
                QVERIFY2(qAbs(movido) < 1 || (bajoLaFecha && movido > -1 && movido < lb.linea),
                         qPrintable(QString("%1 movido %2 pt").arg(b.titulo).arg(movido)));
                continue;
            }
            // Under the field that pushes it, as far as it was designed to
            // be (right under its last line when it was placed into it); or
            // on a later page.
            const columnas::Campo &a = d.campos.at(b.empujadoPor);
            const Lugar &la = lugares.at(b.empujadoPor);
            if (la.paginaFin < lb.pagina)
                continue;
            QCOMPARE(la.paginaFin, lb.pagina);
            const double diseno = std::max(0.0, b.superior * cmPt - fondoDisenado(a));
            const double visto = lb.titulo.top() - la.valorAbajo;
            QVERIFY2(qAbs(visto - diseno) <= la.linea,
                     qPrintable(QString("%1 a %2 pt bajo %3, diseñado a %4")
                                    .arg(b.titulo)
                                    .arg(visto)
                                    .arg(a.titulo)
                                    .arg(diseno)));
        }

        const QStringList encima = solapes(palabras);
        QVERIFY2(encima.isEmpty(), qPrintable(encima.join(", ")));
        for (const PalabraPdf &w : std::as_const(suyas)) {
            const QRectF cuerpo = w.caja.adjusted(0, w.caja.height() / 4, 0, -w.caja.height() / 4);
            for (const ReglaPdf &r : std::as_const(reglas[w.pagina]))
                QVERIFY2(
                    !(r.izquierda < cuerpo.right() && r.derecha > cuerpo.left() &&
                      r.y > cuerpo.top() && r.y < cuerpo.bottom()),
                    qPrintable(QString("«%1» cruzada por una regla en %2").arg(w.texto).arg(r.y)));
        }

        // Pages but the last hold fields down to within 1,5 cm of the footer's rule.
        for (int k = 1; k < paginas; ++k) {
            double pie = 0, fondo = 0;
            for (const ReglaPdf &r : std::as_const(reglas[k]))
                if (r.derecha - r.izquierda > 500)
                    pie = std::max(pie, r.y);
            for (const PalabraPdf &w : std::as_const(suyas))
                if (w.pagina == k)
                    fondo = std::max(fondo, w.caja.bottom());
            QVERIFY2(fondo > pie - 1.5 * cmPt,
                     qPrintable(
                         QString("página %1 en blanco de %2 a %3 pt").arg(k).arg(fondo).arg(pie)));
        }
    }

    // A word of 100 letters in a 0,6 cm short text: on paper by every road
    // and in every view of the stored document (the documents pane, the
    // entry opened, the entry just stored), broken inside or ending in "…",
    // never cut without a mark, every glyph within its box's width.
    void palabraMasAnchaQueSuCaja_data()
    {
        QTest::addColumn<QString>("camino");
        for (const char *camino : kCaminos)
            QTest::newRow(camino) << QString(camino);
        for (const char *vista : kVistas)
            QTest::newRow(vista) << QString(vista);
    }

    void palabraMasAnchaQueSuCaja()
    {
        QFETCH(QString, camino);
        const EstructuraPrueba e = estructuraPalabra();
        const QString palabra = palabraLarga();
        QStringList piezas;
        if (std::find(std::begin(kVistas), std::end(kVistas), camino) != std::end(kVistas)) {
            // The box as the screen shows it, read by position.
            QWidget *ventana = ventanaDeVista(camino, e);
            QVERIFY(ventana);
            QWidget *caja = cajaEnVista(camino, *ventana, 1);
            QVERIFY(caja && caja->isVisible());
            const QString ruta = m_salida.filePath(QString(camino).replace(' ', '-') + ".pdf");
            QVERIFY(ventanaEnPdf(*ventana, ruta));
            const QRectF sitio = puntosEnVentana(*caja, *ventana);
            for (const PalabraPdf &w : palabrasPdf(ruta))
                if (sitio.contains(w.caja.center())) {
                    piezas << w.texto;
                    dentroDelAncho(w, sitio.left(), sitio.right());
                }
            QVERIFY(entrada_programa::cerrarEditores());
            quitarNuevas(*m_clinica, e);
        } else {
            const QString ruta = imprimirPor(camino, e);
            const QVector<PalabraPdf> palabras = palabrasPdf(ruta);
            QVERIFY2(!palabras.isEmpty(), qPrintable(ruta));
            // The box runs across from its field's left, where the title
            // starts, as wide as the field.
            const QVector<PalabraPdf> titulo = palabrasIguales(palabras, "Codigo");
            QCOMPARE(titulo.size(), 1);
            const double izquierda = titulo.first().caja.left();
            const double derecha = izquierda + 5 * ui::Twips::porCentimetro / 20;
            for (const PalabraPdf &w : palabras) {
                const QString sinMarca =
                    w.texto.endsWith(QChar(0x2026)) ? w.texto.chopped(1) : w.texto;
                if (w.pagina == 1 && sinMarca.size() >= 3 && palabra.contains(sinMarca)) {
                    piezas << w.texto;
                    dentroDelAncho(w, izquierda, derecha);
                }
            }
            const QStringList encima = solapes(palabras);
            QVERIFY2(encima.isEmpty(), qPrintable(encima.join(", ")));
        }
        const QString falta = faltaDePalabra(piezas, palabra);
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
    }

    // Text that a value box cannot show ends its last shown line with "…" in
    // every view of the stored document (the documents pane, the entry
    // opened with "Abrir", the entry just stored), whatever the box's
    // height, also where not one whole line fits at the designed size; one
    // line that the box shows stays whole with no mark. Read by position:
    // the words standing in the box.
    void textoOcultoSeMarca_data()
    {
        QTest::addColumn<QString>("vista");
        QTest::addColumn<double>("alto");
        QTest::addColumn<bool>("varias");
        for (const char *vista : kVistas)
            for (double alto : kAltosBajos)
                for (bool varias : {false, true})
                    QTest::addRow("%s, %.2f cm, %s", vista, alto,
                                  varias ? "tres líneas" : "una línea")
                        << QString(vista) << alto << varias;
    }

    void textoOcultoSeMarca()
    {
        QFETCH(QString, vista);
        QFETCH(double, alto);
        QFETCH(bool, varias);
        const EstructuraPrueba e = estructuraMarca(alto, varias);
        QWidget *ventana = ventanaDeVista(vista, e);
        QVERIFY(ventana);
        const QString ruta =
            m_salida.filePath(QString("%1-%2.pdf").arg(vista, e.nombre).replace(' ', '-'));
        QVERIFY(ventanaEnPdf(*ventana, ruta));
        const QVector<PalabraPdf> palabras = palabrasPdf(ruta);
        QStringList faltas;
        for (int k = 1; k <= kNotas; ++k) {
            QWidget *caja = cajaEnVista(vista, *ventana, k);
            QVERIFY(caja && caja->isVisible());
            const QStringList vistas = palabrasEn(palabras, 1, puntosEnVentana(*caja, *ventana));
            const QString texto = e.campos.at(k - 1).valor;
            QString falta = faltaDeEnteroOAcortado(vistas, QString(texto).replace('\n', ' '));
            if (falta.isEmpty() && varias && !vistas.last().endsWith(QChar(0x2026)))
                falta = "todo a la vista: " + vistas.join(' ');
            if (falta.isEmpty() && !varias && vistas != QStringList{texto})
                falta = "una línea acortada: " + vistas.join(' ');
            if (!falta.isEmpty())
                faltas << QString("nota %1: %2").arg(k).arg(falta);
        }
        QVERIFY(entrada_programa::cerrarEditores());
        quitarNuevas(*m_clinica, e);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join("; ")));
    }
};

QTEST_MAIN(TstValoresImpresos)
#include "tst_valoresimpresos.moc"
