#include "app/Programa.h"
#include "data/Sesion.h"
#include "engine/APLwSysRep.h"
#include "engine/EntornoDatos.h"
#include "fixtures/ClinicaPrueba.h"
#include "printing/CaminosImpresion.h"
#include "printing/LectorPdf.h"

#include <QTemporaryDir>
#include <QTest>

#include <iterator>
#include <memory>

namespace
{

// A field of structure "ANTECEDENTES" as designed, in centimetres, the value
// stored entry 1 holds in it and the one its design page shows.
struct CampoLargo {
    const char *campo;
    const char *titulo;
    const char *objeto;
    double lateral, superior, ancho, alto;
    const char *valor;
    const char *valorDiseno;
};

// Titles longer than their fields, over short values (a number's "0" under
// the longest): a text 3 cm wide, a number 2 × 0.6 cm and a long text 2 × 2 cm.
const CampoLargo kCampos[] = {
    {"familiar", "Antecedentes familiares de primer grado", "TXTCT", 1, 2, 3, 1.2,
     "Madre hipertensa", ""},
    {"peso", "Peso materno pregestacional en kilogramos", "NUMER", 5, 2, 2, 0.6, "0", "0"},
    {"personales", "Antecedentes personales patológicos y quirúrgicos", "TXTAM", 8, 2, 2, 2,
     "Apéndice", ""},
};

constexpr double kTwipsCm = 566.92914;
// Where the clinical document's detail band starts on its first page: the top
// margin, the report header and the page header.
constexpr double kArribaDetalle = 567 + 4710 + 106;
constexpr double kMargenIzquierdo = 283;
constexpr double kBandaTitulo = 300;

} // namespace

// Every road that prints a field title puts it under one rule: in the band
// above its field's separator, on one line, whole or ending in "…" after a
// whole word, over nothing. The same three long titles are printed by each
// road a user has (the record-entry window, the main window's documents pane,
// its print-all window and the structure window's print preview) and read
// back from the PDF by position.
class TstTitulosImpresos : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    QTemporaryDir m_salida;
    std::unique_ptr<CaminosImpresion> m_caminos;

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // Prints entry 1's document (or, for the structure, its print preview)
    // by road `camino` into a PDF; its path.
    QString imprimirPor(const QString &camino)
    {
        const QString ruta = m_salida.filePath(camino + ".pdf");
        m_caminos->imprimir(camino, {"1234", "Paciente Ejemplo", "ANTECEDENTES", "Antecedentes"},
                            ruta);
        return ruta;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(app::instalarPrograma().isEmpty());
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(m_clinica->agregarPaciente("1234", "Paciente Ejemplo", "900100"));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"ANTECEDENTES", "Antecedentes", true}));
        QVERIFY(m_clinica->ejecutar("CREATE TABLE ANTECEDENTES (NoHistoria VARCHAR(15), "
                                    "NoDocumento INTEGER, familiar VARCHAR(50), "
                                    "peso INTEGER, personales TEXT)"));
        int orden = 0;
        for (const CampoLargo &c : kCampos)
            QVERIFY(m_clinica->ejecutar(
                "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
                "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {"ANTECEDENTES", ++orden, c.campo, QString::fromUtf8(c.titulo), c.objeto,
                 QString::number(c.lateral), QString::number(c.superior), QString::number(c.ancho),
                 QString::number(c.alto), "",
                 c.objeto == QLatin1String("NUMER") ? "Entero (-32.768 a 32.767 )" : "50", "ZUV5¶¶",
                 "0", true}));
        QVERIFY(
            m_clinica->ejecutar("INSERT INTO Documentos (NoHistoria, NoDocumento, "
                                "Clasificacion, Fecha, Hora, RegistroUsuario) "
                                "VALUES (?, ?, ?, ?, ?, ?)",
                                {"1234", 1, "", QDate(2024, 3, 15), "10:00:00", "Administrador"}));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO DocumentosC (NoHistoria, NoDocumento, Documento) VALUES (?, ?, ?)",
            {"1234", 1, "ANTECEDENTES"}));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO ANTECEDENTES (NoHistoria, NoDocumento, familiar, peso, "
            "personales) VALUES (?, ?, ?, ?, ?)",
            {"1234", 1, kCampos[0].valor, 0, QString::fromUtf8(kCampos[2].valor)}));
        engine::APLrepEntornoDatos::instancia().fijarConexion(m_clinica->cadenaDatos());
        m_caminos = std::make_unique<CaminosImpresion>(plataforma());
    }

    void init()
    {
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Administrador";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvSesionFecha = QDate(2024, 3, 20);
        s.ZUVGLvPermisoPacientesAcceso = true;
        s.ZUVGLvPermisoConfiguracionAcceso = true;
        s.ZUVGLvPermisoDocumentosClinicosAcceso = true;
        s.ZUVGLvPermisoDocumentosClinicosCrear = true;
        s.ZUVGLvPermisoDocumentosClinicosImprimir = true;
        s.ZUVGLvInformesLinea1 = "Consultorio Central";
        plataforma().mensajes.clear();
    }

    void cleanup() { engine::proReporteCerrar(); }

    void cleanupTestCase() { m_caminos.reset(); }

    void tituloEnSuBanda_data()
    {
        QTest::addColumn<QString>("camino");
        QTest::addColumn<int>("k");
        for (const char *camino : {"entrada", "documentos", "lote", "estructura"})
            for (int k = 0; k < int(std::size(kCampos)); ++k)
                QTest::newRow(qPrintable(QString("%1, %2").arg(camino, kCampos[k].campo)))
                    << QString(camino) << k;
    }

    void tituloEnSuBanda()
    {
        QFETCH(QString, camino);
        QFETCH(int, k);
        const CampoLargo &c = kCampos[k];
        const QString ruta = imprimirPor(camino);
        const QVector<PalabraPdf> palabras = palabrasPdf(ruta);
        QVERIFY2(!palabras.isEmpty(), qPrintable(camino));
        const QString titulo = QString::fromUtf8(c.titulo);

        // The field on paper, in points: its title band, and the whole of it
        // (band, separator and value box).
        const double izquierda = (kMargenIzquierdo + c.lateral * kTwipsCm) / 20;
        const double arriba = (kArribaDetalle + c.superior * kTwipsCm) / 20;
        const double ancho = c.ancho * kTwipsCm / 20;
        const QRectF banda(izquierda, arriba, ancho, kBandaTitulo / 20);
        const QRectF campo(izquierda, arriba, ancho, (360 + c.alto * kTwipsCm) / 20);
        const QStringList enBanda = palabrasEn(palabras, 1, banda);
        const QString falta = faltaDeEnteroOAcortado(enBanda, titulo);
        QVERIFY2(falta.isEmpty(), qPrintable(falta));

        // Under the band only the value: no line of the title reaches it.
        QStringList bajo = palabrasEn(palabras, 1, campo);
        for (const QString &p : enBanda)
            bajo.removeOne(p);
        const QString valor = QString::fromUtf8(camino == "estructura" ? c.valorDiseno : c.valor);
        QCOMPARE(bajo.join(' '), valor);

        const QStringList encima = solapes(palabras);
        QVERIFY2(encima.isEmpty(), qPrintable(encima.join(", ")));
    }
};

QTEST_MAIN(TstTitulosImpresos)
#include "tst_titulosimpresos.moc"
