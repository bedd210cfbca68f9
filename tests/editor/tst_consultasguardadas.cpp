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
// and the list the record-entry page offers then, on either store: what it
// offered before the upgrade. A row of the earliest form (`antigua`) keeps
// the configuration as its whole data. One the rewrite does not take
// (`sinCambiar`: any but a single SELECT over the renamed table alone, or
// one the server refuses once renamed) is left as it was on a server, and
// the upgrade's report names it; there it may find the old names no more
// (`enServidorDa`). A
// query with the plain names found nothing on a server before the upgrade
// (`enServidorAntes`).
struct ConsultaGuardada {
    const char *nombre;
    QString configuracion;
    QString enServidor;
    QString valor;
    QString lista;
    bool antigua = false;
    bool sinCambiar = false;
    QString enServidorDa = {};
    QString enServidorAntes = {};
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
         {},
         {},
         ";de la clínica",
         false,
         true,
         kErrorLista + ": relation \"VIEJA\" does not exist"},
        // Another table beside it, a subquery, a WITH, a UNION: left as
        // they were, and named.
        {"una columna que otra tabla nombrada también tiene",
         "SELECT \"cA\" FROM \"Hecha\" WHERE EXISTS (SELECT 1 FROM \"VIEJA\" WHERE \"PesoKg\" = "
         "`60`);ZUV Datos",
         {},
         {},
         ";de la clínica",
         false,
         true,
         kErrorLista + ": relation \"VIEJA\" does not exist"},
        {"la columna de la estructura, la otra tabla en una subconsulta",
         "SELECT \"cA\" FROM \"VIEJA\" WHERE EXISTS (SELECT 1 FROM \"Hecha\") ORDER BY "
         "NoDocumento;ZUV Datos",
         {},
         {},
         ";uno;dos",
         false,
         true,
         kErrorLista + ": relation \"VIEJA\" does not exist"},
        {"subconsulta en WHERE",
         "SELECT \"cA\" FROM \"VIEJA\" WHERE \"PesoKg\" IN (SELECT \"PesoKg\" FROM \"VIEJA\" "
         "WHERE \"cA\" = `uno`);ZUV Datos",
         {},
         {},
         ";uno",
         false,
         true,
         kErrorLista + ": relation \"VIEJA\" does not exist"},
        {"tabla derivada con alias",
         "SELECT x.\"cA\" FROM (SELECT \"cA\" FROM \"VIEJA\") x ORDER BY x.\"cA\" DESC;ZUV Datos",
         {},
         {},
         ";uno;dos",
         false,
         true,
         kErrorLista + ": relation \"VIEJA\" does not exist"},
        {"WITH",
         "WITH t AS (SELECT \"cA\", \"PesoKg\" FROM \"VIEJA\") SELECT t.\"cA\" FROM t WHERE "
         "t.\"PesoKg\" = `61`;ZUV Datos",
         {},
         {},
         ";dos",
         false,
         true,
         kErrorLista + ": relation \"VIEJA\" does not exist"},
        {"alias de columna con el nombre de otra",
         "SELECT \"PesoKg\" AS \"cA\" FROM \"VIEJA\" ORDER BY \"cA\" DESC;ZUV Datos",
         "SELECT \"pesokg\" AS \"ca\" FROM \"vieja\" ORDER BY \"ca\" DESC;ZUV Datos",
         {},
         ";61;60"},
        {"UNION",
         "SELECT \"cA\" FROM \"Hecha\" UNION ALL SELECT \"cA\" FROM \"VIEJA\" ORDER BY 1;ZUV "
         "Datos",
         {},
         {},
         ";de la clínica;dos;uno",
         false,
         true,
         kErrorLista + ": relation \"VIEJA\" does not exist"},
        // The derived table's "cA" is the clinic's table's, which the
        // structure's also has: which one the outer query names cannot be
        // told without reading the subquery's list.
        {"tabla derivada de dos tablas con la columna",
         "SELECT x.\"cA\" FROM (SELECT h.\"cA\" FROM \"Hecha\" h JOIN \"VIEJA\" v ON v.\"cA\" "
         "= `uno`) x;ZUV Datos",
         {},
         {},
         ";de la clínica",
         false,
         true,
         kErrorLista + ": relation \"VIEJA\" does not exist"},
        {"nombre con códigos U&",
         "SELECT U&\"c\\0041\" FROM \"VIEJA\";ZUV Datos",
         {},
         {},
         servidor ? documents::textoErrorLista("La consulta escribe un texto o un nombre con "
                                               "códigos (U&); escríbalo con sus letras.")
                  : kErrorLista + ": no such column: U",
         false,
         true},
        {"sola una tabla que no es de una estructura",
         "SELECT \"cA\" FROM \"Hecha\";ZUV Datos",
         {},
         {},
         ";de la clínica"},
        {"unida a Pacientes",
         "SELECT p.Nombre || `: ` || v.\"cA\" FROM \"VIEJA\" v JOIN Pacientes p ON p.NoHistoria "
         "= v.NoHistoria ORDER BY v.NoDocumento;ZUV Datos",
         {},
         {},
         ";Ana Pérez: uno;Ana Pérez: dos",
         false,
         true,
         kErrorLista + ": relation \"VIEJA\" does not exist"},
        // The structure's "Notas" takes the name of a column of Pacientes,
        // joined where it stands or in a subquery: after the rename a plain
        // "notas" there would find both, or the patient's. Left as it was,
        // and named. (SQLite finds both already.)
        {"su columna toma el nombre de una de Pacientes",
         "SELECT \"Notas\" FROM \"VIEJA\" v JOIN Pacientes p ON p.NoHistoria = v.NoHistoria "
         "ORDER BY v.NoDocumento;ZUV Datos",
         {},
         {},
         kErrorLista + ": ambiguous column name: Notas",
         false,
         true,
         kErrorLista + ": relation \"VIEJA\" does not exist",
         ";nota uno;nota dos"},
        {"su columna, en una subconsulta de Pacientes",
         "SELECT v.\"cA\" FROM \"VIEJA\" v WHERE EXISTS (SELECT 1 FROM Pacientes p WHERE "
         "\"Notas\" = `nota dos`);ZUV Datos",
         {},
         {},
         {},
         false,
         true,
         kErrorLista + ": relation \"VIEJA\" does not exist",
         ";dos"},
        // A plain name that found the patient's column alone before would
        // find the structure's too once it takes that name.
        {"un nombre sin comillas que la columna renombrada alcanza",
         "SELECT p.Nombre FROM \"VIEJA\" v JOIN Pacientes p ON p.NoHistoria = v.NoHistoria "
         "ORDER BY notas, v.NoDocumento;ZUV Datos",
         {},
         {},
         kErrorLista + ": ambiguous column name: notas",
         false,
         true,
         kErrorLista + ": relation \"VIEJA\" does not exist",
         ";Ana Pérez;Ana Pérez"},
        // NATURAL pairs the columns of one name: "notas" would pair with the
        // patient's, which "Notas" did not.
        {"NATURAL JOIN con Pacientes",
         "SELECT v.\"cA\" FROM \"VIEJA\" v NATURAL JOIN Pacientes p ORDER BY v.NoDocumento;ZUV "
         "Datos",
         {},
         {},
         {},
         false,
         true,
         kErrorLista + ": relation \"VIEJA\" does not exist",
         ";uno;dos"},
        // A clinic's table in a schema of its own, with a column "notas".
        {"una tabla de otro esquema con la columna",
         "SELECT \"Notas\" FROM \"VIEJA\" v JOIN clinica.extra e ON e.nohistoria = "
         "v.NoHistoria ORDER BY v.NoDocumento;ZUV Datos",
         {},
         {},
         kErrorLista + ": no such table: clinica.extra",
         false,
         true,
         kErrorLista + ": relation \"VIEJA\" does not exist",
         ";nota uno;nota dos"},
        // Two structures whose columns differ in letters only: both take one
        // name.
        {"dos estructuras, columnas de otras letras",
         "SELECT \"Notas\" FROM \"VIEJA\" v JOIN \"OTRA\" o ON o.NoHistoria = v.NoHistoria AND "
         "o.NoDocumento = v.NoDocumento;ZUV Datos",
         {},
         {},
         kErrorLista + ": ambiguous column name: Notas",
         false,
         true,
         kErrorLista + ": relation \"VIEJA\" does not exist",
         ";nota uno"},
        // A function's columns are in no catalogue; a whole row's field names
        // change with its columns. (Neither function is one a list may call:
        // refused before and after, the query as it was.)
        {"una función en FROM",
         "SELECT (SELECT \"Notas\" FROM clinica.notas_de() e WHERE e.nohistoria = v.NoHistoria) "
         "FROM \"VIEJA\" v;ZUV Datos",
         {},
         {},
         documents::textoErrorLista("La consulta llama a «clinica.notas_de», que no está entre "
                                    "las funciones que una lista puede usar."),
         false,
         true},
        {"la fila entera",
         "SELECT row_to_json(v)->>`Notas` FROM \"VIEJA\" v ORDER BY v.NoDocumento;ZUV Datos",
         {},
         {},
         documents::textoErrorLista("La consulta llama a «row_to_json», que no está entre las "
                                    "funciones que una lista puede usar."),
         false,
         true},
        // Joined to another table, even with its columns after its alias.
        {"su columna tras su alias, unida a Pacientes",
         "SELECT v.\"Notas\" FROM \"VIEJA\" v JOIN Pacientes p ON p.NoHistoria = v.NoHistoria "
         "ORDER BY v.NoDocumento;ZUV Datos",
         {},
         {},
         ";nota uno;nota dos",
         false,
         true,
         kErrorLista + ": relation \"VIEJA\" does not exist"},
        // A clinic's own table of the same name in a schema of its own:
        // none of its names is the structure's.
        {"una tabla del mismo nombre en otro esquema",
         "SELECT \"Registro\" FROM clinica.\"VIEJA\";ZUV Datos",
         {},
         {},
         servidor ? QString(";del esquema") : kErrorLista + ": no such table: clinica.VIEJA",
         false,
         true},
        // A collation's quoted name, the same as a renamed column's ("C").
        {"COLLATE con el nombre de una columna",
         "SELECT \"cA\" FROM \"VIEJA\" ORDER BY \"cA\" COLLATE \"C\" DESC;ZUV Datos",
         {},
         {},
         servidor ? QString(";uno;dos") : kErrorLista + ": no such collation sequence: C",
         false,
         true,
         kErrorLista + ": relation \"VIEJA\" does not exist"},
        // A type's quoted name, the same as a renamed column's: the server
        // refuses the query so renamed.
        {"un tipo con el nombre de una columna",
         "SELECT CAST(\"cA\" AS \"PesoKg\") FROM \"VIEJA\" ORDER BY NoDocumento;ZUV Datos",
         {},
         {},
         servidor ? QString(";uno;dos") : QString(";0;0"),
         false,
         true,
         kErrorLista + ": relation \"VIEJA\" does not exist"},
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
         ";uno;dos",
         false,
         false,
         {},
         kErrorLista + ": relation \"vieja\" does not exist"},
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
        // A text the runner cannot read never ran: left as it was, and named.
        {"una comilla sin cerrar",
         "SELECT \"cA\" FROM \"VIEJA\" WHERE \"cA\" = `uno;ZUV Datos",
         {},
         {},
         kErrorLista + ": La consulta tiene una comilla sin cerrar.",
         false,
         true},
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

// The query of a configuration: what comes before the store's selector.
QString consulta(const QString &configuracion)
{
    return configuracion.left(configuracion.indexOf(";ZUV", 0, Qt::CaseInsensitive));
}

} // namespace

// A store an earlier build left (on a server the structure "VIEJA" with its
// fields "cA" and "PesoKg" quoted in their letter case, and the only way a
// query found them: quoted so), with a list or search field per stored query,
// each in a structure of its own, is upgraded; the record-entry page then
// offers what it offered before, on both stores, or the upgrade's report
// names the query it left as it was.
class TstConsultasGuardadas : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    QTemporaryDir m_raiz;
    // What each field offered before the upgrade, by row.
    QStringList m_antes;
    // The upgrade's report.
    QStringList m_informe;

    // The list the record-entry page offers for the field of row `fila`.
    static QString listaDelCampo(int fila)
    {
        const ConsultaGuardada &c = consultasGuardadas().at(fila);
        auto w = std::make_unique<editor::APLwDocumentos>();
        w->proFormDatos_Encabezado(QString(), QString(), QString(), QString());
        w->proModulo_Documento_Agregar(documento(fila), "Consulta", true, 0);
        documents::PaginaCampos *p = w->pagina(1);
        const bool busca = !c.valor.isNull();
        QWidget *campo =
            p ? p->control<QWidget>(busca ? "DocumentoOBJ_BBD" : "DocumentoOBJ_LST", 1) : nullptr;
        if (!campo)
            return QStringLiteral("<sin campo>");
        const QString configuracion = documents::controles::tag(campo).toString();
        return busca ? p->listas().subDocumentoOBJ_LoadBBD_Buscar(configuracion, c.valor)
                     : configuracion;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        const QString cadena = m_clinica->cadenaDatos();
        QVERIFY(m_clinica->agregarPaciente("H1", "Ana Pérez", "1001"));
        QVERIFY(estructuraAntigua(*m_clinica, "VIEJA",
                                  {{"cA", "TXTCT", true},
                                   {"PesoKg", "TXTCT", true},
                                   {"Notas", "TXTCT", true},
                                   {"C", "TXTCT", true}}));
        QVERIFY(
            entradaAntigua(*m_clinica, "VIEJA", 1,
                           {{"cA", "uno"}, {"PesoKg", "60"}, {"Notas", "nota uno"}, {"C", "x"}}));
        QVERIFY(
            entradaAntigua(*m_clinica, "VIEJA", 2,
                           {{"cA", "dos"}, {"PesoKg", "61"}, {"Notas", "nota dos"}, {"C", "y"}}));
        // A structure whose field differs from VIEJA's in its letters only.
        QVERIFY(estructuraAntigua(*m_clinica, "OTRA", {{"NOTAS", "TXTCT", true}}));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO \"OTRA\" (NoHistoria, NoDocumento, \"NOTAS\") VALUES (?, ?, ?)",
            {"H1", 1, "otra nota"}));
        if (ClinicaPrueba::enPostgresql()) {
            // A clinic's own schema, which the queries' role may read.
            QVERIFY(m_clinica->ejecutar("CREATE SCHEMA clinica"));
            QVERIFY(m_clinica->ejecutar(
                "CREATE TABLE clinica.extra (nohistoria VARCHAR(15), notas VARCHAR(20))"));
            QVERIFY(m_clinica->ejecutar("INSERT INTO clinica.extra VALUES (?, ?)", {"H1", "x"}));
            QVERIFY(m_clinica->ejecutar(
                "CREATE FUNCTION clinica.notas_de() RETURNS TABLE (nohistoria VARCHAR, notas "
                "VARCHAR) AS 'SELECT nohistoria, notas FROM clinica.extra' LANGUAGE sql"));
            // Its own table named as the structure's, and a type named as a column.
            QVERIFY(
                m_clinica->ejecutar("CREATE TABLE clinica.\"VIEJA\" (\"Registro\" VARCHAR(20))"));
            QVERIFY(
                m_clinica->ejecutar("INSERT INTO clinica.\"VIEJA\" VALUES (?)", {"del esquema"}));
            QVERIFY(m_clinica->ejecutar("CREATE DOMAIN \"PesoKg\" AS VARCHAR(20)"));
            QVERIFY(m_clinica->ejecutar("GRANT USAGE ON SCHEMA clinica TO PUBLIC"));
            QVERIFY(
                m_clinica->ejecutar("GRANT SELECT ON clinica.extra, clinica.\"VIEJA\" TO PUBLIC"));
        }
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
        QVERIFY(m_clinica->sesionDeDocumentos(QDate(2026, 12, 11), m_raiz.path()));
        for (int i = 0; i < consultas.size(); ++i)
            m_antes << listaDelCampo(i);

        const data::EstadoAlmacen e = data::Almacen::comprobar(cadena);
        QVERIFY2(e.estado == data::EstadoAlmacen::Estado::Actualizado, qPrintable(e.mensaje));
        m_informe = e.informe;
    }

    void consultaTrasLaActualizacion_data()
    {
        QTest::addColumn<int>("fila");
        const QVector<ConsultaGuardada> &consultas = consultasGuardadas();
        for (int i = 0; i < consultas.size(); ++i)
            QTest::newRow(consultas.at(i).nombre) << i;
    }

    // Only the quoted names of the renamed table and columns changed, and
    // only on a server; the page's list or search gives what it gave before.
    // A query left as it was is named in the report, each rewritten one too.
    void consultaTrasLaActualizacion()
    {
        QFETCH(int, fila);
        const ConsultaGuardada &c = consultasGuardadas().at(fila);
        const data::ResultadoBd guardada = data::Bd::consultar(
            m_clinica->cadenaDatos(), "SELECT Datos FROM EstructuraDocumentosD WHERE Documento = ?",
            {documento(fila)});
        QVERIFY2(guardada.ok && guardada.filas.size() == 1, qPrintable(guardada.error.descripcion));
        const bool servidor = ClinicaPrueba::enPostgresql();
        const bool cambia = servidor && !c.enServidor.isEmpty();
        QCOMPARE(guardada.filas.first().value(0).toString(),
                 datos(c, cambia ? c.enServidor : c.configuracion));

        QCOMPARE(m_antes.at(fila),
                 servidor && !c.enServidorAntes.isEmpty() ? c.enServidorAntes : c.lista);
        QCOMPARE(listaDelCampo(fila),
                 servidor && !c.enServidorDa.isEmpty() ? c.enServidorDa : c.lista);

        const QString campo = "La consulta del campo Campo del documento " + documento(fila) + " ";
        QStringList nombrada;
        for (const QString &linea : m_informe)
            if (linea.startsWith(campo))
                nombrada << linea;
        QStringList esperada;
        if (cambia)
            esperada << campo + "nombra ahora las tablas y columnas como se llaman. Antes: " +
                            consulta(c.configuracion) + " Ahora: " + consulta(c.enServidor);
        if (servidor && c.sinCambiar)
            esperada << campo;
        QCOMPARE(nombrada.size(), esperada.size());
        if (cambia)
            QCOMPARE(nombrada.first(), esperada.first());
        if (servidor && c.sinCambiar)
            QVERIFY2(
                nombrada.first().startsWith(campo + "quedó como estaba (") &&
                    nombrada.first().endsWith("revísela. Consulta: " + consulta(c.configuracion)),
                qPrintable(nombrada.first()));
    }
};

QTEST_MAIN(TstConsultasGuardadas)
#include "tst_consultasguardadas.moc"
