#include "app/Programa.h"
#include "data/Bd.h"
#include "documents/ContenidoEntrada.h"
#include "editor/APLwDocumentos.h"
#include "engine/APLwSysRep.h"
#include "engine/EntornoDatos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/EntradaPrograma.h"
#include "printing/CaminosImpresion.h"
#include "printing/EstructurasPrueba.h"
#include "printing/InformeDocumento.h"
#include "printing/LectorPdf.h"
#include "ui/BotonPlano.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{

const char *const kValor = "Tensión normal";

// The roads that print a stored clinical document (CaminosImpresion.h),
// each fed by a load of its own: the documents pane's, the print-all
// window's, the record-entry window's on an opened entry and on one it has
// just stored.
const char *const kCaminos[] = {"documentos", "vista previa documentos", "lote",
                                "entrada",    "vista previa entrada",    "exportar entrada",
                                "guardada"};

} // namespace

// A document whose data could not be loaded (a statement that fails, here
// on a table or column gone meanwhile, as with a server gone for a moment)
// is never previewed or printed: the road says why once and no page comes
// out, where it printed titles and a signature over no values. The same
// roads print a document that loads.
class TstDatosSinCargar : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    QTemporaryDir m_salida;
    std::unique_ptr<CaminosImpresion> m_caminos;
    int m_estructuras = 0;

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    bool ejecutar(const QString &sql) { return m_clinica->ejecutar(sql); }

    // What goes wrong, put in place before the road loads, and taken back.
    bool fallar(const QString &falla, const EstructuraPrueba &e)
    {
        if (falla == "columna ausente")
            return ejecutar("ALTER TABLE " + e.nombre + " RENAME COLUMN motivo TO motivo2");
        if (falla == "campos ilegibles")
            return ejecutar("ALTER TABLE EstructuraDocumentosD RENAME TO EstructuraDocumentosX");
        if (falla == "campo cambiado al guardar") {
            // The field's column renamed in the store's own transaction: the
            // entry just stored is read back without it.
            const QString cambio = "UPDATE EstructuraDocumentosD SET Campo = 'otro' "
                                   "WHERE Documento = '" +
                                   e.nombre + "' AND Campo = 'motivo'";
            if (ClinicaPrueba::enPostgresql())
                return ejecutar("CREATE FUNCTION cambiar_campo() RETURNS trigger LANGUAGE "
                                "plpgsql AS $$ BEGIN " +
                                cambio + "; RETURN NULL; END $$") &&
                       ejecutar("CREATE TRIGGER cambio AFTER INSERT ON Documentos FOR EACH "
                                "ROW EXECUTE FUNCTION cambiar_campo()");
            return ejecutar("CREATE TRIGGER cambio AFTER INSERT ON Documentos BEGIN " + cambio +
                            "; END");
        }
        return falla == "ninguna";
    }

    void reponer(const QString &falla)
    {
        if (falla == "campos ilegibles")
            QVERIFY(ejecutar("ALTER TABLE EstructuraDocumentosX RENAME TO EstructuraDocumentosD"));
        if (falla == "campo cambiado al guardar") {
            QVERIFY(ejecutar(ClinicaPrueba::enPostgresql() ? "DROP TRIGGER cambio ON Documentos"
                                                           : "DROP TRIGGER cambio"));
            if (ClinicaPrueba::enPostgresql())
                QVERIFY(ejecutar("DROP FUNCTION cambiar_campo()"));
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(app::instalarPrograma().isEmpty());
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        engine::APLrepEntornoDatos::instancia().fijarConexion(m_clinica->cadenaDatos());
        m_caminos = std::make_unique<CaminosImpresion>(plataforma());
    }

    void init()
    {
        QVERIFY(m_clinica->sesionDeDocumentos(QDate(2024, 3, 20), m_salida.path()));
        data::Sesion &s = data::sesion();
        s.ZUVGLvPermisoPacientesAcceso = true;
        plataforma().mensajes.clear();
    }

    void cleanup()
    {
        engine::proReporteCerrar();
        QVERIFY(entrada_programa::cerrarEditores());
    }

    void cleanupTestCase() { m_caminos.reset(); }

    void documentoSinDatos_data()
    {
        QTest::addColumn<QString>("camino");
        QTest::addColumn<QString>("falla");
        for (const char *camino : kCaminos) {
            const bool guardada = QLatin1String(camino) == QLatin1String("guardada");
            const QStringList fallas =
                guardada ? QStringList{"ninguna", "campo cambiado al guardar"}
                         : QStringList{"ninguna", "columna ausente", "campos ilegibles"};
            for (const QString &falla : fallas)
                QTest::addRow("%s, %s", camino, qPrintable(falla)) << QString(camino) << falla;
        }
    }

    void documentoSinDatos()
    {
        QFETCH(QString, camino);
        QFETCH(QString, falla);
        // A structure and patient of each row's own: every road loads anew.
        const QString n = QString("%1").arg(++m_estructuras, 2, 10, QChar('0'));
        const EstructuraPrueba e{"CARGA" + n,
                                 "Carga " + n,
                                 "K" + n,
                                 {{"motivo", "Motivo", 1, 2, 8, 0.8, kValor},
                                  {"plan", "Plan", 1, 4, 8, 0.8, "Control"}}};
        QVERIFY(agregarEstructura(*m_clinica, e));
        QVERIFY(fallar(falla, e));
        const QString ruta = m_salida.filePath("CARGA" + n + ".pdf");
        m_caminos->imprimir(camino, documentoDe(e), ruta);
        reponer(falla);
        quitarNuevas(*m_clinica, e);

        const qsizetype dichos = plataforma().textos().count(printing::textoDatosNoCargados());
        if (falla == "ninguna") {
            QVERIFY2(QFile::exists(ruta), qPrintable(ruta));
            QCOMPARE(palabrasIguales(palabrasPdf(ruta), "normal").size(), 1);
            QCOMPARE(dichos, 0);
            return;
        }
        QVERIFY2(!QFile::exists(ruta), "se imprimió un documento sin sus datos");
        // The print-all window says why row by row, as it skips each.
        QCOMPARE(dichos, camino == "lote" ? 0 : 1);
        if (camino == "lote")
            QVERIFY(!m_clinica->erroresMostrados().isEmpty());
    }

    // A new entry whose structure's fields could not be read as it opened
    // (the store gone for a moment) is no entry of that structure: "Guardar"
    // says so and stores nothing, where it stored an entry empty where no
    // box was shown, which then printed titles over no values.
    void entradaNuevaSinCampos()
    {
        const EstructuraPrueba e{
            "NUEVA", "Nueva", "N1", {{"motivo", "Motivo", 1, 2, 8, 0.8, kValor}}};
        QVERIFY(agregarEstructura(*m_clinica, e));
        QVERIFY(fallar("campos ilegibles", e));
        editor::APLwDocumentos *w =
            entrada_programa::entradaNueva(e.nombre, e.paciente, "Paciente " + e.paciente);
        reponer("campos ilegibles");
        QVERIFY(w);
        QVERIFY(!m_clinica->erroresMostrados().isEmpty());
        const auto documentos = [this, &e] {
            const data::ResultadoBd r = data::Bd::consultar(
                m_clinica->cadenaDatos(),
                "SELECT COUNT(*) AS n FROM Documentos WHERE NoHistoria = ?", {e.paciente});
            return r.ok ? r.valor(0, "n").toInt() : -1;
        };
        const int antes = documentos();
        QVERIFY(antes >= 0);
        plataforma().mensajes.clear();
        clicComoPersona(::control<ui::BotonPlano>(*w, "BotonGuardar"));
        QCOMPARE(plataforma().textos(),
                 QStringList{QString::fromUtf8(documents::ContenidoEntrada::kCamposNoCargados)});
        QCOMPARE(documentos(), antes);
        quitarNuevas(*m_clinica, e);
    }
};

QTEST_MAIN(TstDatosSinCargar)
#include "tst_datossincargar.moc"
