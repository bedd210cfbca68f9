#include "app/Programa.h"
#include "data/Sesion.h"
#include "engine/APLwSysRep.h"
#include "engine/EntornoDatos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/EntradaPrograma.h"
#include "printing/CaminosImpresion.h"
#include "printing/EstructurasPrueba.h"
#include "printing/LectorPdf.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{

// Two texts 18 × 0,6 cm: "Arriba" at 0,5 cm from the left and 1,8 cm down
// with a one-line default, "Ultimo" at 0,5 and `ultimo` cm, the document's
// end, with a default of `lineas` lines ("Renglon 1", "Renglon 2", ... and
// "Texto abajo" last).
EstructuraPrueba estructuraPie(double ultimo, int lineas = 1)
{
    QString n = QString("%1").arg(qRound(ultimo * 10), 3, 10, QChar('0'));
    QStringList valor;
    for (int i = 1; i < lineas; ++i)
        valor << QString("Renglon %1").arg(i);
    valor << "Texto abajo";
    if (lineas > 1)
        n += QString("L%1").arg(lineas);
    return {"PIE" + n,
            "Pie " + n,
            "P" + n,
            {{"arriba", "Arriba", 0.5, 1.8, 18, 0.6, "Texto arriba"},
             {"ultimo", "Ultimo", 0.5, ultimo, 18, 0.6, valor.join('\n')}}};
}

// The document's end on A4, across the page's foot: the report footer fits
// whole under "Ultimo" up to about 13,8 cm, "Ultimo" itself up to about
// 17,2 cm. In 2 mm steps where the footer crosses the foot, then to where
// "Ultimo" does.
const double kUltimos[] = {12.8, 13.0, 13.2, 13.4, 13.6, 13.8, 14.0, 14.2, 14.4,
                           14.6, 14.8, 15.0, 15.2, 16.0, 17.0, 17.4, 17.8};

// A long text at 10 cm as the document's end, its last line moved across
// the page's foot a line at a time.
const int kLineasLargo[] = {12, 13, 14, 15, 16, 17, 18, 19, 20};
const double kLargoEn = 10.0;

// The author's signature: its two lines, a picture, both or neither.
enum Firma { sinFirma = 0, lineas = 1, imagen = 2 };

const char *const kLinea1 = "Dra. Lucía Quintero";
const char *const kLinea2 = "Registro médico 7788";

// The roads a document is printed by (CaminosImpresion.h). The structure's
// preview has the footer with its signature left blank.
const char *const kCaminos[] = {"estructura",
                                "vista previa estructura",
                                "exportar estructura",
                                "documentos",
                                "vista previa documentos",
                                "exportar documentos",
                                "lote",
                                "entrada",
                                "vista previa entrada",
                                "exportar entrada",
                                "guardada",
                                "vista previa guardada",
                                "exportar guardada"};

} // namespace

// The clinical document's report footer (the date line, "FIRMA", the
// document's information and the author's signature) is one piece on every
// road that prints a document: with the document's end moved across the
// page's foot, it prints whole on one page under the last field, never on a
// page of its own, its picture beside it, and every page says "Pagina No. k
// de N" of the pages printed. Read by position from the PDF each road writes.
class TstPieImpreso : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    QTemporaryDir m_salida;
    std::unique_ptr<CaminosImpresion> m_caminos;
    QString m_firma; // the author's signature picture

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // The author of the stored entries and the user who stores a new one
    // sign with `firma`.
    bool firmar(int firma)
    {
        data::Sesion &s = data::sesion();
        const QString l1 = firma & lineas ? kLinea1 : "";
        const QString l2 = firma & lineas ? kLinea2 : "";
        s.ZUVGLvPrefFirmaImagen = firma & imagen ? m_firma : QString();
        s.ZUVGLvPrefFirmaLinea1 = l1;
        s.ZUVGLvPrefFirmaLinea2 = l2;
        return m_clinica->ejecutar("UPDATE Usuarios SET KXpreferenciaDCFirma = ?, "
                                   "KXpreferenciaDCFirmaL1 = ?, KXpreferenciaDCFirmaL2 = ? "
                                   "WHERE Nombre = ?",
                                   {bool(firma & imagen), l1, l2, "Administrador"});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(app::instalarPrograma().isEmpty());
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        for (double ultimo : kUltimos)
            QVERIFY(agregarEstructura(*m_clinica, estructuraPie(ultimo)));
        for (int lineas : kLineasLargo)
            QVERIFY(agregarEstructura(*m_clinica, estructuraPie(kLargoEn, lineas)));
        engine::APLrepEntornoDatos::instancia().fijarConexion(m_clinica->cadenaDatos());
        m_caminos = std::make_unique<CaminosImpresion>(plataforma());
        QVERIFY(QDir().mkpath(m_salida.filePath("Referencias")));
        m_firma = m_salida.filePath("Referencias/KXD_FirmaE_Administrador.res");
        QImage firma(600, 250, QImage::Format_RGB32);
        firma.fill(Qt::darkBlue);
        QVERIFY(firma.save(m_firma, "PNG"));
    }

    void init()
    {
        QVERIFY(m_clinica->sesionDeDocumentos(QDate(2024, 3, 20), m_salida.path()));
        data::Sesion &s = data::sesion();
        s.ZUVGLvPermisoPacientesAcceso = true;
        s.ZUVGLvPermisoConfiguracionAcceso = true;
        s.ZUVGLvCarpetaReferencias = m_salida.filePath("Referencias") + "/";
        s.ZUVGLvInformesLinea3 = "Consultorio Central";
        plataforma().mensajes.clear();
    }

    void cleanup()
    {
        engine::proReporteCerrar();
        QVERIFY(entrada_programa::cerrarEditores());
    }

    void cleanupTestCase() { m_caminos.reset(); }

    // Roads × the document's end × the signature: without one, with its
    // lines and its picture, and, a step each in turn, with only one of them.
    // Then a long text as the document's end, growing across the page's
    // foot, on the roads of a stored entry.
    void pieEntero_data()
    {
        QTest::addColumn<QString>("camino");
        QTest::addColumn<double>("ultimo");
        QTest::addColumn<int>("firma");
        QTest::addColumn<int>("renglones");
        for (const char *camino : kCaminos) {
            const bool conFirma = !QString(camino).contains("estructura");
            int paso = 0;
            for (double ultimo : kUltimos) {
                QList<int> firmas{sinFirma};
                if (conFirma)
                    firmas << (lineas | imagen) << (paso++ % 2 ? imagen : lineas);
                for (int firma : firmas)
                    QTest::addRow("%s, Ultimo a %.1f cm, %s", camino, ultimo,
                                  firma == sinFirma ? "sin firma"
                                  : firma == lineas ? "líneas de firma"
                                  : firma == imagen ? "imagen de firma"
                                                    : "líneas e imagen de firma")
                        << QString(camino) << ultimo << firma << 1;
            }
        }
        for (const char *camino :
             {"exportar guardada", "documentos", "lote", "vista previa entrada"})
            for (int n : kLineasLargo)
                QTest::addRow("%s, texto largo de %d líneas a %.1f cm", camino, n, kLargoEn)
                    << QString(camino) << kLargoEn << int(lineas | imagen) << n;
    }

    void pieEntero()
    {
        QFETCH(QString, camino);
        QFETCH(double, ultimo);
        QFETCH(int, firma);
        QFETCH(int, renglones);
        QVERIFY(firmar(firma));
        const EstructuraPrueba e = estructuraPie(ultimo, renglones);
        const QString ruta =
            m_salida.filePath(QString("%1-%2-%3.pdf").arg(camino).arg(e.nombre).arg(firma));
        m_caminos->imprimir(camino, documentoDe(e), ruta);
        quitarNuevas(*m_clinica, e);
        const QVector<PalabraPdf> palabras = palabrasPdf(ruta);
        QVERIFY2(!palabras.isEmpty(), qPrintable(ruta));
        const QStringList paginas = textoPdf(ruta).split('\f', Qt::SkipEmptyParts);
        const int total = int(paginas.size());

        // Every page says which it is of how many, and has something of the document.
        for (int k = 1; k <= total; ++k) {
            QVERIFY2(paginas.at(k - 1).contains(QString("Pagina No. %1 de %2").arg(k).arg(total)),
                     qPrintable(QString("página %1: %2").arg(k).arg(paginas.at(k - 1))));
            bool contenido = false;
            for (const PalabraPdf &w : palabras)
                contenido |=
                    w.pagina == k &&
                    QStringList{"Arriba", "arriba", "Ultimo", "abajo", "Renglon"}.contains(w.texto);
            QVERIFY2(contenido, qPrintable(QString("la página %1 de %2 solo tiene pie: %3")
                                               .arg(k)
                                               .arg(total)
                                               .arg(paginas.at(k - 1))));
        }

        // The footer's words, each once, on one page, under the last field.
        QStringList pie{"FIRMA", "INFORMACIÓN", "Creación:", "autor:", QString("(%1").arg(total),
                        "pags)"};
        if (firma & lineas)
            pie << QString(kLinea1).split(' ') << QString(kLinea2).split(' ');
        const QVector<PalabraPdf> abajo = palabrasIguales(palabras, "abajo");
        QCOMPARE(abajo.size(), 1);
        QSet<int> paginasPie;
        for (const QString &t : std::as_const(pie)) {
            const QVector<PalabraPdf> halladas = palabrasIguales(palabras, t);
            QVERIFY2(halladas.size() == 1,
                     qPrintable(QString("«%1» impresa %2 veces").arg(t).arg(halladas.size())));
            paginasPie.insert(halladas.first().pagina);
            QVERIFY2(halladas.first().pagina == abajo.first().pagina &&
                         halladas.first().caja.top() > abajo.first().caja.bottom(),
                     qPrintable(QString("«%1» en la página %2 a %3 pt, el último campo en la %4 "
                                        "a %5 pt")
                                    .arg(t)
                                    .arg(halladas.first().pagina)
                                    .arg(halladas.first().caja.top())
                                    .arg(abajo.first().pagina)
                                    .arg(abajo.first().caja.bottom())));
        }
        QCOMPARE(paginasPie.size(), 1);
        // The signature's picture beside its lines, or none.
        const QVector<int> imagenes = paginasConImagen(ruta);
        if (firma & imagen)
            QVERIFY2(!imagenes.isEmpty() &&
                         QSet<int>(imagenes.begin(), imagenes.end()) == paginasPie,
                     qPrintable(QString("imagen en %1 de %2 páginas").arg(imagenes.size())));
        else
            QVERIFY(imagenes.isEmpty());

        // The document takes a second page only when its footer does not fit under it.
        if (renglones == 1 && ultimo <= 13.4)
            QCOMPARE(total, 1);
        if (renglones == 1 && ultimo >= 14.4)
            QCOMPARE(total, 2);
    }
};

QTEST_MAIN(TstPieImpreso)
#include "tst_pieimpreso.moc"
