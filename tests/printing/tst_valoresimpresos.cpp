#include "app/Programa.h"
#include "engine/APLwSysRep.h"
#include "engine/EntornoDatos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/EntradaPrograma.h"
#include "printing/CaminosImpresion.h"
#include "printing/LectorPdf.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{

// A short text field of a test structure, in centimetres, with the value its
// stored entry holds (also its default, which the design page shows).
struct CampoPrueba {
    QString campo;
    QString titulo;
    double lateral, superior, ancho, alto;
    QString valor;
};

// A structure of one patient's: its fields and its stored entry 1.
struct EstructuraPrueba {
    QString nombre;
    QString titulo;
    QString paciente;
    QVector<CampoPrueba> campos;
};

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

    bool agregarEstructura(const EstructuraPrueba &e)
    {
        if (!m_clinica->agregarPaciente(e.paciente, "Paciente " + e.paciente, "9" + e.paciente) ||
            !m_clinica->ejecutar(
                "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
                {e.nombre, e.titulo, true}))
            return false;
        QStringList columnas;
        QVariantList valores{e.paciente, 1};
        int orden = 0;
        for (const CampoPrueba &c : e.campos) {
            if (!m_clinica->ejecutar(
                    "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
                    "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, "
                    "Activo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {e.nombre, ++orden, c.campo, c.titulo, "TXTCT", QString::number(c.lateral),
                     QString::number(c.superior), QString::number(c.ancho), QString::number(c.alto),
                     "", "100", "ZUV5¶" + c.valor + "¶", "0", true}))
                return false;
            columnas << "\"" + c.campo + "\"";
            valores << c.valor;
        }
        QStringList definiciones;
        for (const QString &c : columnas)
            definiciones << c + " VARCHAR(100)";
        return m_clinica->ejecutar("CREATE TABLE \"" + e.nombre +
                                   "\" (NoHistoria VARCHAR(15), NoDocumento INTEGER, " +
                                   definiciones.join(", ") + ")") &&
               m_clinica->ejecutar(
                   "INSERT INTO Documentos (NoHistoria, NoDocumento, "
                   "Clasificacion, Fecha, Hora, RegistroUsuario) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   {e.paciente, 1, "", QDate(2024, 3, 15), "10:00:00", "Administrador"}) &&
               m_clinica->ejecutar(
                   "INSERT INTO DocumentosC (NoHistoria, NoDocumento, Documento) VALUES (?, ?, ?)",
                   {e.paciente, 1, e.nombre}) &&
               m_clinica->ejecutar("INSERT INTO \"" + e.nombre + "\" (NoHistoria, NoDocumento, " +
                                       columnas.join(", ") + ") VALUES (?, ?" +
                                       QString(", ?").repeated(columnas.size()) + ")",
                                   valores);
    }

    static CaminosImpresion::Documento documento(const EstructuraPrueba &e)
    {
        return {e.paciente, "Paciente " + e.paciente, e.nombre, e.titulo};
    }

    // The entries a road stored beside entry 1 go again.
    void quitarNuevas(const EstructuraPrueba &e)
    {
        for (const QString &t :
             {QString("\"") + e.nombre + "\"", QString("DocumentosC"), QString("Documentos")})
            m_clinica->ejecutar("DELETE FROM " + t + " WHERE NoHistoria = ? AND NoDocumento <> ?",
                                {e.paciente, 1});
    }

    // `e`'s document printed by road `camino` (once per road and structure):
    // the PDF's path.
    QString imprimirPor(const QString &camino, const EstructuraPrueba &e)
    {
        const QString clave = camino + "-" + e.nombre;
        if (!m_pdfs.contains(clave)) {
            const QString ruta = m_salida.filePath(QString(clave).replace(' ', '-') + ".pdf");
            m_caminos->imprimir(camino, documento(e), ruta);
            quitarNuevas(e);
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
            QVERIFY(agregarEstructura(estructuraBanda(alto)));
        QVERIFY(agregarEstructura(estructuraPalabra()));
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
        const QVector<ReglaPdf> reglas = reglasPdf(ruta, 1);
        QVERIFY(!reglas.isEmpty());

        const QStringList valor = QString(masBajo ? kAbajo : kArriba).split(' ');
        for (const QString &v : valor) {
            const QVector<PalabraPdf> halladas = palabrasIguales(palabras, v);
            QCOMPARE(halladas.size(), 1);
            const PalabraPdf &w = halladas.first();
            QCOMPARE(w.pagina, 1);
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

    // A word of 100 letters in a 0,6 cm short text: on paper by every road
    // and in every view of the stored document (the documents pane, the
    // entry opened, the entry just stored), broken inside or ending in "…",
    // never cut without a mark.
    void palabraMasAnchaQueSuCaja_data()
    {
        QTest::addColumn<QString>("camino");
        for (const char *camino : kCaminos)
            QTest::newRow(camino) << QString(camino);
        for (const char *vista : {"vista panel", "vista abierta", "vista guardada"})
            QTest::newRow(vista) << QString(vista);
    }

    void palabraMasAnchaQueSuCaja()
    {
        QFETCH(QString, camino);
        const EstructuraPrueba e = estructuraPalabra();
        const QString palabra = palabraLarga();
        QStringList piezas;
        if (camino.startsWith("vista")) {
            // The box as the screen shows it, read by position.
            QWidget *ventana = nullptr;
            QWidget *caja = nullptr;
            if (camino == "vista panel") {
                ventana = m_caminos->principal(documento(e));
                if (ventana)
                    caja = control(*ventana, "ModuloDOC_DocTXT(1)");
            } else {
                ventana = camino == "vista abierta" ? m_caminos->abrirGuardada(documento(e))
                                                    : m_caminos->guardarNueva(documento(e));
                if (ventana)
                    caja = control(*ventana, "DocumentoOBJ_VIEW(1)");
            }
            QVERIFY(caja && caja->isVisible());
            const QString ruta = m_salida.filePath(QString(camino).replace(' ', '-') + ".pdf");
            QVERIFY(ventanaEnPdf(*ventana, ruta));
            const QRectF sitio = puntosEnVentana(*caja, *ventana);
            for (const PalabraPdf &w : palabrasPdf(ruta))
                if (sitio.contains(w.caja.center()))
                    piezas << w.texto;
            QVERIFY(entrada_programa::cerrarEditores());
            quitarNuevas(e);
        } else {
            const QString ruta = imprimirPor(camino, e);
            const QVector<PalabraPdf> palabras = palabrasPdf(ruta);
            QVERIFY2(!palabras.isEmpty(), qPrintable(ruta));
            for (const PalabraPdf &w : palabras) {
                const QString sinMarca =
                    w.texto.endsWith(QChar(0x2026)) ? w.texto.chopped(1) : w.texto;
                if (w.pagina == 1 && sinMarca.size() >= 3 && palabra.contains(sinMarca))
                    piezas << w.texto;
            }
            const QStringList encima = solapes(palabras);
            QVERIFY2(encima.isEmpty(), qPrintable(encima.join(", ")));
        }
        const QString falta = faltaDePalabra(piezas, palabra);
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
    }
};

QTEST_MAIN(TstValoresImpresos)
#include "tst_valoresimpresos.moc"
