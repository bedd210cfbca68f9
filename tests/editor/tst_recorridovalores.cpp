#include "data/Sesion.h"
#include "documents/AplicarPlantilla.h"
#include "documents/GuardarEntrada.h"
#include "documents/PaginaCampos.h"
#include "editor/APLwDocumentos.h"
#include "editor/ValoresRecuperacion.h"
#include "fixtures/ClinicaPrueba.h"
#include "structures/LectorPlantilla.h"
#include "structures/PaginaPrueba.h"
#include "structures/PanelCampos.h"
#include "structures/PlantillaDocumento.h"
#include "structures/TiposCampo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace documents;
using editor::APLwDocumentos;

// One field of each value form walked through both pages: a template's line
// put on it, what the store takes from the page, the read-only view, the
// template line the design page writes, and the recovery copy put on a new
// page or the design page rebuilt from its grid.
class TstRecorridoValores : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    QTemporaryDir m_raiz;

    bool campo(const QString &objeto, const QString &formato)
    {
        return m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {"Recorrido", 1, "c", "Título c", objeto, "1", "1", "8", "2", formato, "50", "ZUV5¶¶",
             "1", true});
    }

    static std::unique_ptr<APLwDocumentos> abrir()
    {
        auto w = std::make_unique<APLwDocumentos>();
        w->proFormDatos_Encabezado(QString(), QString(), QString(), QString()); // a new entry
        w->proModulo_Documento_Agregar("Recorrido", "Recorrido", true, 0);
        return w;
    }

    // What the value element of field 1 shows: its text, or the Tag of a picture.
    static QString mostrado(const PaginaCampos &p)
    {
        const structures::DescriptorCampo *d = p.descriptorCampo(1);
        const QWidget *valor = d && d->arregloValor() ? p.control(*d->arregloValor(), 1) : nullptr;
        if (!valor)
            return QStringLiteral("<ninguno>");
        if (const auto *e = qobject_cast<const QLineEdit *>(valor))
            return e->text();
        if (const auto *m = qobject_cast<const QPlainTextEdit *>(valor))
            return m->toPlainText();
        return PaginaCampos::tag(valor).toString();
    }

    static void tabla()
    {
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("linea");          // the template's value line
        QTest::addColumn<QString>("mostrado");       // the value element then (a picture's Tag)
        QTest::addColumn<QVariant>("guardado");      // the store's column; none: no column
        QTest::addColumn<QString>("vista");          // the read-only view's box
        QTest::addColumn<QString>("recuperado");     // the recovery copy's line
        QTest::addColumn<QString>("escrito");        // the design page's template line
        QTest::addColumn<QString>("predeterminado"); // the design grid's default then

        QTest::newRow("texto") << "TXTCT"
                               << ""
                               << "Dolor leve"
                               << "Dolor leve" << QVariant("Dolor leve") << "Dolor leve"
                               << "Dolor leve"
                               << "Dolor leve"
                               << "Dolor leve";
        QTest::newRow("texto largo") << "TXTAM"
                                     << ""
                                     << "uno{ENTER}dos"
                                     << "uno\ndos" << QVariant("uno\ndos") << "uno\ndos"
                                     << "uno\ndos"
                                     << "uno{ENTER}dos"
                                     << "uno\ndos";
        QTest::newRow("número") << "NUMER"
                                << "#,##0.00"
                                << "1234,5"
                                << "1.234,50" << QVariant(1234.5) << "1.234,50"
                                << "1234,5"
                                << "1234,5"
                                << "1234,5";
        QTest::newRow("número cero") << "NUMER"
                                     << "#,##0.00"
                                     << "0"
                                     << "0" << QVariant(qlonglong(0)) << "0"
                                     << "0"
                                     << "0"
                                     << "0";
        QTest::newRow("sí o no") << "OSINO"
                                 << ""
                                 << "SI"
                                 << "SI" << QVariant(true) << "Sí"
                                 << "SI"
                                 << "SI"
                                 << "SI";
        QTest::newRow("fecha") << "FECHA"
                               << "dd/mmm/yyyy"
                               << "05/03/2026"
                               << "05/MAR/2026" << QVariant(QDate(2026, 3, 5)) << "05/MAR/2026"
                               << "05/03/2026"
                               << "05/MAR/2026"
                               << "";
        QTest::newRow("fecha con hora")
            << "FECHA"
            << "dd/mm/yyyy hh:nn"
            << "01/02/2025 10:30"
            << "01/02/2025 10:30" << QVariant(QDate(2025, 2, 1)) << "01/02/2025 10:30"
            << "01/02/2025"
            << "01/02/2025 10:30"
            << "";
        QTest::newRow("calculado") << "CPOCA"
                                   << ""
                                   << "99"
                                   << "99" << QVariant("99") << "99"
                                   << "99"
                                   << "0"
                                   << "0";
        QTest::newRow("imagen") << "IMGEN"
                                << ""
                                << "x.png"
                                << "" << QVariant() << "<ninguna>"
                                << ""
                                << "<ninguna>"
                                << "";
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
    }

    void init()
    {
        QVERIFY(m_clinica->ejecutar("DELETE FROM EstructuraDocumentosD"));
        QVERIFY(m_clinica->sesionDeDocumentos(QDate(2026, 12, 11), m_raiz.path()));
        m_clinica->plataforma()->momento = QDateTime(QDate(2026, 12, 11), QTime(8, 49, 8));
    }

    void paginaDeEntrada_data() { tabla(); }

    // Template → page → store → recovery onto a new entry → read-only view.
    void paginaDeEntrada()
    {
        QFETCH(QString, objeto);
        QFETCH(QString, formato);
        QFETCH(QString, linea);
        QFETCH(QString, mostrado);
        QFETCH(QVariant, guardado);
        QFETCH(QString, vista);
        QFETCH(QString, recuperado);
        QVERIFY(campo(objeto, formato));
        auto w = abrir();
        PaginaCampos *p = w->pagina(1);
        QVERIFY(p);

        QString problema;
        QVERIFY2(ponerValorCampo(*p, 1, linea, structures::leerFechaPlantilla, &problema),
                 qPrintable(problema));
        QCOMPARE(this->mostrado(*p), mostrado);

        const QVector<QPair<QString, QVariant>> columnas = columnasPagina(*p);
        if (guardado.isValid())
            QCOMPARE(columnas, (QVector<QPair<QString, QVariant>>{{"c", guardado}}));
        else
            QVERIFY(columnas.isEmpty());

        const QVector<editor::CampoRecuperacion> copia = editor::camposDePagina(*p);
        QCOMPARE(copia.size(), 1);
        QCOMPARE(copia.first().nombre, QString("c"));
        QCOMPARE(copia.first().valor, recuperado);
        auto otra = abrir();
        QStringList problemas;
        editor::aplicarCampos(*otra->pagina(1), copia,
                              [&problemas](const QString &p) { problemas << p; });
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join('\n')));
        QCOMPARE(columnasPagina(*otra->pagina(1)), columnas);

        w->proFormDatos_MostrarGuardado();
        const auto *caja = p->control<QPlainTextEdit>(Arreglo::VIEW, 1);
        QCOMPARE(caja ? caja->toPlainText() : QString("<ninguna>"), vista);
    }

    void paginaDeDiseno_data() { tabla(); }

    // Template → page → the grid's default → the template the page writes →
    // the page rebuilt from its grid.
    void paginaDeDiseno()
    {
        QFETCH(QString, objeto);
        QFETCH(QString, formato);
        QFETCH(QString, linea);
        QFETCH(QString, mostrado);
        QFETCH(QString, escrito);
        QFETCH(QString, predeterminado);
        AnfitrionPrueba a;
        a.cargar({campoPrueba("c", objeto, 1, 1, 8, 2)});
        a.campos.fijarCelda(1, structures::ColCampos::Formato, formato);
        const auto pagina = paginaInstalada(a);
        structures::PaginaDiseno &p = *pagina;
        p.proModulo_Documento_LoadLST();
        auto *disenada = pagina->findChild<PaginaCampos *>();
        QVERIFY(disenada);

        structures::ponerPlantilla(p, {"D", "[c]", linea});
        QCOMPARE(this->mostrado(*disenada), mostrado);

        structures::proPanelCampos_LeerPagina(p, a.campos);
        QCOMPARE(a.campos.celda(1, structures::ColCampos::DatosPREDET).toString(), predeterminado);

        const structures::EscrituraPlantilla e = structures::lineasPlantilla("D", {p.campo(1)});
        QVERIFY(e.ok);
        QCOMPARE(e.lineas.value(2, "<ninguna>"), escrito);

        // The template the page wrote, read back onto the cleared page.
        p.proModulo_Documento_Limpiar();
        structures::ponerPlantilla(p, e.lineas);
        QCOMPARE(structures::lineasPlantilla("D", {p.campo(1)}).lineas, e.lineas);

        // The grid's default is what a rebuilt page starts from.
        p.proModulo_Documento_LoadLST();
        if (!predeterminado.isEmpty() && objeto != "CPOCA")
            QCOMPARE(this->mostrado(*pagina->findChild<PaginaCampos *>()), mostrado);
    }
};

QTEST_MAIN(TstRecorridoValores)
#include "tst_recorridovalores.moc"
