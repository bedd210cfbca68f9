#include "data/Bd.h"
#include "data/EstadoAlmacen.h"
#include "documents/ListasCampos.h"
#include "documents/PaginaCampos.h"
#include "editor/APLwDocumentos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/EstructuraAntigua.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace estructuraantigua;
using documents::kErrorLista;

namespace
{

// A list's or search's configuration an earlier build stored (a back-quote
// standing for a quote), what it holds once the store is upgraded on a
// server ("" for the same), the value a search is typed (null for a list)
// and the list the record-entry page offers then, on either store. A row of
// the earliest form (`antigua`) keeps the configuration as its whole data.
struct ConsultaGuardada {
    const char *nombre;
    QString configuracion;
    QString enServidor;
    QString valor;
    QString lista;
    bool antigua = false;
};

const QVector<ConsultaGuardada> &consultasGuardadas()
{
    const bool servidor = ClinicaPrueba::enPostgresql();
    static const QVector<ConsultaGuardada> consultas = {
        {"tabla y columna citadas",
         "SELECT \"cA\" FROM \"VIEJA\" ORDER BY NoDocumento;ZUV Datos",
         "SELECT \"ca\" FROM \"vieja\" ORDER BY NoDocumento;ZUV Datos",
         {},
         ";uno;dos"},
        {"columnas tras su tabla",
         "SELECT \"VIEJA\".\"PesoKg\" FROM \"VIEJA\" WHERE \"VIEJA\".\"cA\" = `uno`;ZUV Datos",
         "SELECT \"vieja\".\"pesokg\" FROM \"vieja\" WHERE \"vieja\".\"ca\" = `uno`;ZUV Datos",
         {},
         ";60"},
        {"columnas tras un alias",
         "SELECT v.\"cA\" FROM \"VIEJA\" AS v WHERE v.\"PesoKg\" = `61`;zuv datos",
         "SELECT v.\"ca\" FROM \"vieja\" AS v WHERE v.\"pesokg\" = `61`;zuv datos",
         {},
         ";dos"},
        {"columnas tras un alias citado",
         "SELECT \"V\".\"cA\" FROM \"VIEJA\" \"V\" ORDER BY \"V\".\"PesoKg\" DESC;ZUV Datos",
         "SELECT \"V\".\"ca\" FROM \"vieja\" \"V\" ORDER BY \"V\".\"pesokg\" DESC;ZUV Datos",
         {},
         ";dos;uno"},
        {"los nombres en un texto y en comentarios",
         "SELECT \"cA\" || `: \"PesoKg\" de \"VIEJA\"` FROM \"VIEJA\" /* \"cA\" */ WHERE "
         "\"PesoKg\" = `60` -- \"VIEJA\".\"cA\";ZUV Datos",
         "SELECT \"ca\" || `: \"PesoKg\" de \"VIEJA\"` FROM \"vieja\" /* \"cA\" */ WHERE "
         "\"pesokg\" = `60` -- \"VIEJA\".\"cA\";ZUV Datos",
         {},
         ";uno: \"PesoKg\" de \"VIEJA\""},
        // Texts a server reads and SQLite's runner refuses.
        {"los nombres en textos $$ y E",
         "SELECT \"cA\" || $t$ \"VIEJA\".\"cA\" $t$ || E`\"cA\"\\x21` FROM \"VIEJA\" WHERE "
         "\"PesoKg\" = `60`;ZUV Datos",
         "SELECT \"ca\" || $t$ \"VIEJA\".\"cA\" $t$ || E`\"cA\"\\x21` FROM \"vieja\" WHERE "
         "\"pesokg\" = `60`;ZUV Datos",
         {},
         servidor ? ";uno \"VIEJA\".\"cA\" \"cA\"!"
                  : documents::textoErrorLista(
                        "La consulta no puede llevar parámetros propios; use <Valor a Buscar>.")},
        {"una tabla que no es de una estructura",
         "SELECT h.\"cA\" FROM \"Hecha\" h JOIN \"VIEJA\" v ON v.\"cA\" = `uno` ORDER BY "
         "h.\"cA\";ZUV Datos",
         "SELECT h.\"cA\" FROM \"Hecha\" h JOIN \"vieja\" v ON v.\"ca\" = `uno` ORDER BY "
         "h.\"cA\";ZUV Datos",
         {},
         ";de la clínica"},
        // The outer "cA" is the clinic's table's; the inner "PesoKg" only
        // the structure's has.
        {"una columna que otra tabla nombrada también tiene",
         "SELECT \"cA\" FROM \"Hecha\" WHERE EXISTS (SELECT 1 FROM \"VIEJA\" WHERE \"PesoKg\" = "
         "`60`);ZUV Datos",
         "SELECT \"cA\" FROM \"Hecha\" WHERE EXISTS (SELECT 1 FROM \"vieja\" WHERE \"pesokg\" = "
         "`60`);ZUV Datos",
         {},
         ";de la clínica"},
        {"sola una tabla que no es de una estructura",
         "SELECT \"cA\" FROM \"Hecha\";ZUV Datos",
         {},
         {},
         ";de la clínica"},
        {"unida a Pacientes",
         "SELECT p.Nombre || `: ` || v.\"cA\" FROM \"VIEJA\" v JOIN Pacientes p ON p.NoHistoria "
         "= v.NoHistoria ORDER BY v.NoDocumento;ZUV Datos",
         "SELECT p.Nombre || `: ` || v.\"ca\" FROM \"vieja\" v JOIN Pacientes p ON p.NoHistoria "
         "= v.NoHistoria ORDER BY v.NoDocumento;ZUV Datos",
         {},
         ";Ana Pérez: uno;Ana Pérez: dos"},
        {"búsqueda en un texto",
         "SELECT \"PesoKg\" FROM \"VIEJA\" WHERE \"cA\" LIKE `%<Valor a Buscar>%`;ZUV Datos",
         "SELECT \"pesokg\" FROM \"vieja\" WHERE \"ca\" LIKE `%<Valor a Buscar>%`;ZUV Datos", "do",
         ";61"},
        {"búsqueda del valor",
         "SELECT \"cA\" FROM \"VIEJA\" WHERE \"PesoKg\" = <Valor a Buscar>;ZUV Datos",
         "SELECT \"ca\" FROM \"vieja\" WHERE \"pesokg\" = <Valor a Buscar>;ZUV Datos", "60",
         ";uno"},
        {"lo que sigue al almacén",
         "SELECT \"cA\" FROM \"VIEJA\" WHERE \"PesoKg\" = `61`;ZUV Datos;\"VIEJA\"",
         "SELECT \"ca\" FROM \"vieja\" WHERE \"pesokg\" = `61`;ZUV Datos;\"VIEJA\"",
         {},
         ";dos"},
        {"nombres sin comillas",
         "SELECT cA FROM VIEJA ORDER BY NoDocumento;ZUV Datos",
         {},
         {},
         ";uno;dos"},
        {"fila de la forma más antigua",
         "SELECT \"cA\" FROM \"VIEJA\" ORDER BY NoDocumento DESC;ZUV Datos",
         "SELECT \"ca\" FROM \"vieja\" ORDER BY NoDocumento DESC;ZUV Datos",
         {},
         ";dos;uno",
         true},
        // The reference store's tables were never renamed.
        {"almacén de referencia",
         "SELECT \"cA\" FROM \"VIEJA\";ZUVREF",
         {},
         {},
         kErrorLista + ": no such table: VIEJA"},
        // A text the runner cannot read never ran.
        {"una comilla sin cerrar",
         "SELECT \"cA\" FROM \"VIEJA\" WHERE \"cA\" = `uno;ZUV Datos",
         {},
         {},
         kErrorLista + ": La consulta tiene una comilla sin cerrar."},
    };
    return consultas;
}

// The default each field keeps: a text, never a query.
const QString kPredeterminado = QStringLiteral("\"VIEJA\".\"cA\"");

QString datos(const ConsultaGuardada &c, const QString &configuracion)
{
    return c.antigua ? configuracion : "ZUV5¶" + kPredeterminado + "¶" + configuracion;
}

QString documento(int fila)
{
    return QString("CONSULTA%1").arg(fila);
}

} // namespace

// A store an earlier build left (on a server the structure "VIEJA" with its
// fields "cA" and "PesoKg" quoted in their letter case, and the only way a
// query found them: quoted so), with a list or search field per stored query,
// each in a structure of its own, is upgraded; the record-entry page then
// offers the stored values, on both stores.
class TstConsultasGuardadas : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    QTemporaryDir m_raiz;

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        const QString cadena = m_clinica->cadenaDatos();
        QVERIFY(m_clinica->agregarPaciente("H1", "Ana Pérez", "1001"));
        QVERIFY(estructuraAntigua(*m_clinica, "VIEJA",
                                  {{"cA", "TXTCT", true}, {"PesoKg", "TXTCT", true}}));
        QVERIFY(entradaAntigua(*m_clinica, "VIEJA", 1, {{"cA", "uno"}, {"PesoKg", "60"}}));
        QVERIFY(entradaAntigua(*m_clinica, "VIEJA", 2, {{"cA", "dos"}, {"PesoKg", "61"}}));
        // A table the clinic made itself, its column in the same letters.
        QVERIFY(m_clinica->ejecutar("CREATE TABLE \"Hecha\" (\"cA\" VARCHAR(20))"));
        QVERIFY(
            m_clinica->ejecutar("INSERT INTO \"Hecha\" (\"cA\") VALUES (?)", {"de la clínica"}));
        const QVector<ConsultaGuardada> &consultas = consultasGuardadas();
        for (int i = 0; i < consultas.size(); ++i) {
            const ConsultaGuardada &c = consultas.at(i);
            const char *objeto = c.antigua          ? "Cuadro combinado"
                                 : c.valor.isNull() ? "LSTBD"
                                                    : "BUSBD";
            QVERIFY(estructuraAntigua(*m_clinica, documento(i),
                                      {{"Campo", objeto, true, datos(c, c.configuracion)}}, false));
            if (c.antigua)
                QVERIFY(m_clinica->ejecutar(
                    "UPDATE EstructuraDocumentosD SET Tipo = ? WHERE Documento = ?",
                    {"Datos", documento(i)}));
        }
        QVERIFY(ponerVersion(cadena, kVersionNombresPlegados - 1));

        const data::EstadoAlmacen e = data::Almacen::comprobar(cadena);
        QVERIFY2(e.estado == data::EstadoAlmacen::Estado::Actualizado, qPrintable(e.mensaje));
        QVERIFY(m_clinica->sesionDeDocumentos(QDate(2026, 12, 11), m_raiz.path()));
    }

    void consultaTrasLaActualizacion_data()
    {
        QTest::addColumn<int>("fila");
        const QVector<ConsultaGuardada> &consultas = consultasGuardadas();
        for (int i = 0; i < consultas.size(); ++i)
            QTest::newRow(consultas.at(i).nombre) << i;
    }

    // Only the quoted names of the renamed table and columns changed, and
    // only on a server; the page's list or search gives the stored values.
    void consultaTrasLaActualizacion()
    {
        QFETCH(int, fila);
        const ConsultaGuardada &c = consultasGuardadas().at(fila);
        const data::ResultadoBd guardada = data::Bd::consultar(
            m_clinica->cadenaDatos(), "SELECT Datos FROM EstructuraDocumentosD WHERE Documento = ?",
            {documento(fila)});
        QVERIFY2(guardada.ok && guardada.filas.size() == 1, qPrintable(guardada.error.descripcion));
        const bool cambia = ClinicaPrueba::enPostgresql() && !c.enServidor.isEmpty();
        QCOMPARE(guardada.filas.first().value(0).toString(),
                 datos(c, cambia ? c.enServidor : c.configuracion));

        auto w = std::make_unique<editor::APLwDocumentos>();
        w->proFormDatos_Encabezado(QString(), QString(), QString(), QString());
        w->proModulo_Documento_Agregar(documento(fila), "Consulta", true, 0);
        documents::PaginaCampos *p = w->pagina(1);
        QVERIFY(p);
        const bool busca = !c.valor.isNull();
        QWidget *campo = p->control<QWidget>(busca ? "DocumentoOBJ_BBD" : "DocumentoOBJ_LST", 1);
        QVERIFY(campo);
        const QString configuracion = documents::controles::tag(campo).toString();
        const QString lista =
            busca ? p->listas().subDocumentoOBJ_LoadBBD_Buscar(configuracion, c.valor)
                  : configuracion;
        QCOMPARE(lista, c.lista);
    }
};

QTEST_MAIN(TstConsultasGuardadas)
#include "tst_consultasguardadas.moc"
