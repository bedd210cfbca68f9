/*
 * Checks the functions that test a field's configuration: stepped number limits, list items, the
 * HOY date, store queries and calculated formulas. Most tests take rows of input and expected
 * text, call a proPanelCampoCFG_xFN_Prueba... function with them and compare the returned string
 * exactly. Around that string they also check side effects: lines written to SE.log, errors shown,
 * questions asked, message boxes raised and data left in the store. One ClinicaPrueba serves the
 * whole run, and init() prepares it and removes the log before a row starts, so rows can count log
 * lines from zero. The formula tests build their own window and page instead, and fill the page's
 * boxes before calling.
 */
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "structures/APLwDocumentosAdmin.h"
#include "structures/AlmacenConsulta.h"
#include "structures/LimitesNumero.h"
#include "structures/ModeloCampos.h"
#include "structures/PaginaDiseno.h"
#include "structures/PanelesPrueba.h"
#include "structures/PruebasConfiguracion.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace structures;
using panelesprueba::fila;

namespace
{

// Reports are compared character by character, so a bare LF here would fail the formula rows whose
// expected text comes from informe().
const QString kCRLF = QStringLiteral("\r\n");

// The report's three sections for the given lines, up to "- Resultado:".
QString informe(const QStringList &existentes, const QStringList &validos,
                const QStringList &valores)
{
    // Adds the line break after the last line too, not just between lines, so an empty list gives
    // an empty string and no stray break.
    auto lineas = [](const QStringList &l) {
        QString r;
        for (const QString &x : l)
            r += x + kCRLF;
        return r;
    };
    // A section's last line is followed by three breaks: its own and the two added here, which
    // leaves two blank lines before the next heading. The first heading has a blank after its
    // colon and the other two have none; exact comparison makes that blank count. Nothing follows
    // "- Resultado:", so rows that expect a calculation append a break and the line themselves, as
    // in "70/(2*2) = 17,5".
    return "- Campos existentes: " + kCRLF + lineas(existentes) + kCRLF + kCRLF +
           "- Campos válidos:" + kCRLF + lineas(validos) + kCRLF + kCRLF +
           "- Valores válidos:" + kCRLF + lineas(valores) + kCRLF + kCRLF + "- Resultado:";
}

} // namespace

// Qt Test runs the private slots and pairs a test with its rows by name: numin() gets the rows of
// numin_data(). Renaming one of the two alone leaves the test without its data, and QFETCH then
// fails. Helpers such as lineasLog() stay outside the slots section so that they are not run as
// tests.
class TstPruebasConfiguracion : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;

    // Gives the non-empty lines of the error log. A log that cannot be opened gives an empty list,
    // which the tests read as "nothing was logged": init() deletes the file, so a row that logs
    // nothing may well find none.
    QStringList lineasLog() const
    {
        // The name is appended directly, so programa() has to end in a path separator.
        QFile f(m_clinica->programa() + "SE.log");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Splits at LF alone; a CR before it would stay at the end of the line. The tests look for
        // fragments with contains(), so that makes no difference to them.
        return data::Texto::decodificar(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    // Runs once, before the first test. If the check fails, Qt Test skips all the tests, so none
    // of them has to ask whether m_clinica is there.
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
    }

    // Runs before each test and again before each data row, so a row finds no log lines from the
    // one before it. The log is removed after empezarConsultas(), which means that anything logged
    // while preparing is not counted either.
    void init()
    {
        QVERIFY(panelesprueba::empezarConsultas(*m_clinica));
        QFile::remove(m_clinica->programa() + "SE.log");
    }

    // ---- stepped numbers ------------------------------------------------------

    void numin_data()
    {
        // The expected result is the limits rewritten in the order INC, MIN, MAX, or "ERR".
        // "registrado" marks input that also raises a logged and shown error; a plain "ERR" leaves
        // no trace.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<bool>("registrado");
        QTest::newRow("inicial") << "INC:1;MIN:0;MAX:255"
                                 << "INC:1;MIN:0;MAX:255" << false;
        QTest::newRow("desordenado") << "MAX:10;INC:2;MIN:1"
                                     << "INC:2;MIN:1;MAX:10" << false;
        // A negative step is accepted with MIN still below MAX: the sign of INC does not turn the
        // range round. Zero is the step that is refused, in the next row.
        QTest::newRow("negativos") << "INC:-1;MIN:-10;MAX:-2"
                                   << "INC:-1;MIN:-10;MAX:-2" << false;
        QTest::newRow("paso 0") << "INC:0;MIN:1;MAX:10"
                                << "ERR" << false;
        QTest::newRow("dos valores") << "INC:1:2;MIN:1;MAX:10"
                                     << "ERR" << false;
        QTest::newRow("mín = máx") << "INC:1;MIN:5;MAX:5"
                                   << "ERR" << false;
        QTest::newRow("mín > máx") << "INC:1;MIN:6;MAX:5"
                                   << "ERR" << false;
        // Blanks are not trimmed from keys, so " MIN" does not count as MIN. Keys are
        // case-sensitive too, as the next row shows.
        QTest::newRow("blanco ante clave") << "INC:1; MIN:1;MAX:10"
                                           << "ERR" << false;
        QTest::newRow("minúsculas") << "inc:1;min:1;max:10"
                                    << "ERR" << false;
        // A key outside the three is skipped and does not appear in the result, whereas a repeated
        // key is accepted and its last value wins: INC:1 followed later by INC:3 gives INC:3.
        QTest::newRow("clave ajena") << "PASO:2;INC:1;MIN:1;MAX:10"
                                     << "INC:1;MIN:1;MAX:10" << false;
        QTest::newRow("repetida") << "INC:1;MIN:1;MAX:10;INC:3"
                                  << "INC:3;MIN:1;MAX:10" << false;
        // The decimal comma is understood and the value is rounded to a whole number, with a half
        // going to the even neighbour: 2,5 becomes 2, not 3.
        QTest::newRow("fracción al par") << "INC:2,5;MIN:1;MAX:10"
                                         << "INC:2;MIN:1;MAX:10" << false;
        QTest::newRow("falta una") << "INC:1;MIN:1"
                                   << "ERR" << false;
        QTest::newRow("vacío") << ""
                               << "ERR" << false;
        // 3000000000 is above 2147483647, the largest signed 32-bit number. This is the one row
        // where the failure is also logged and shown, not just returned as "ERR".
        QTest::newRow("pasa 32 bits") << "INC:1;MIN:1;MAX:3000000000"
                                      << "ERR" << true;
    }

    void numin()
    {
        QFETCH(QString, texto);
        QFETCH(QString, resultado);
        QFETCH(bool, registrado);
        m_clinica->erroresMostrados();
        // Taken before the call because the comparison below is of growth, not of a total: errors
        // shown earlier in the run must not count against this row.
        const int mostrados = m_clinica->erroresMostrados().size();
        QCOMPARE(proPanelCampoCFG_xFN_PruebaNUMIN(false, texto), resultado);
        const QStringList log = lineasLog();
        QCOMPARE(log.size(), registrado ? 1 : 0);
        QCOMPARE(m_clinica->erroresMostrados().size(), mostrados + (registrado ? 1 : 0));
        // The logged line has to carry, between bars, the function's name, the notice that this is
        // a test error, the window's name and the user. Their order is not checked. The size
        // comparison above comes first and ends the test on a mismatch, so at(0) has a line to
        // read.
        if (registrado) {
            QVERIFY(log.at(0).contains("|proPanelCampoCFG_xFN_PruebaNUMIN|"));
            QVERIFY(log.at(0).contains("|<TEST DE ERROR. NO TENER EN CUENTA>"));
            QVERIFY(log.at(0).contains("|APLwDocumentosAdmin|"));
            QVERIFY(log.at(0).contains("|Administrador|"));
        }
    }

    // The field controls read the same limits the test accepts.
    void numinComoElCampo()
    {
        // The values come back without their keys, joined by "¶" in the order step, minimum,
        // maximum, whatever order they were written in. Limits that the test answers with "ERR"
        // give an empty string here, as the zero step below shows.
        QCOMPARE(subDocumentoOBJ_LeerLimitesNUM("MAX:10;INC:2;MIN:1"), "2¶1¶10");
        QCOMPARE(subDocumentoOBJ_LeerLimitesNUM("INC:1;MIN:0;MAX:255"), "1¶0¶255");
        QCOMPARE(subDocumentoOBJ_LeerLimitesNUM("INC:0;MIN:1;MAX:10"), QString());
    }

    // ---- lists and dates ------------------------------------------------------

    void lstdo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("resultado");
        // The result is the index of the last item counting from zero, that is, the number of
        // pieces between semicolons less one. "a;b;" has three pieces, the last one empty, and
        // gives 2. An empty text gives -1, not the 0 that one empty piece would give.
        QTest::newRow("vacío") << ""
                               << "-1";
        QTest::newRow("uno") << "a"
                             << "0";
        QTest::newRow("tres") << "a;b;c"
                              << "2";
        QTest::newRow("último vacío") << "a;b;"
                                      << "2";
        QTest::newRow("cuatro, el último vacío") << "a;b;c;"
                                                 << "3";
    }

    void lstdo()
    {
        QFETCH(QString, texto);
        QFETCH(QString, resultado);
        QCOMPARE(proPanelCampoCFG_xFN_PruebaLSTDO(false, texto), resultado);
    }

    void fecha_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("resultado");
        // Only the exact text HOY passes: lower case or a trailing line break gives "ERR". The row
        // with blanks trims them itself before the call, so it says nothing of how the function
        // treats untrimmed text.
        QTest::newRow("HOY") << "HOY"
                             << "HOY";
        // The buttons pass the box's text trimmed of blanks.
        QTest::newRow("entre blancos") << QString(" HOY ").trimmed() << "HOY";
        QTest::newRow("minúsculas") << "hoy"
                                    << "ERR";
        QTest::newRow("vacío") << ""
                               << "ERR";
        QTest::newRow("salto de línea") << "HOY\r\n"
                                        << "ERR";
    }

    void fecha()
    {
        QFETCH(QString, texto);
        QFETCH(QString, resultado);
        QCOMPARE(proPanelCampoCFG_xFN_PruebaFECHA(false, texto), resultado);
    }

    // ---- queries --------------------------------------------------------------

    void selector_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<bool>("principal");
        // The selector matches the main store whatever its case and with blanks around it. Naming
        // a second store after a slash makes it false, even when the main store comes first.
        QTest::newRow("mayúsculas") << "ZUV DATOS" << true;
        QTest::newRow("como se escribe") << "ZUV Datos" << true;
        QTest::newRow("minúsculas entre blancos") << " zuv datos " << true;
        QTest::newRow("muestra") << "ZUV DATOS/ZUV REFERENCIA" << false;
        QTest::newRow("referencia") << "ZUV REFERENCIA" << false;
        QTest::newRow("vacío") << "" << false;
    }

    void selector()
    {
        QFETCH(QString, selector);
        QFETCH(bool, principal);
        QCOMPARE(almacenPrincipal(selector), principal);
    }

    void consulta_data()
    {
        // A text holds the query, a semicolon and the store's selector, with backticks where SQL
        // has quotes. With "listar" false the result is the number of rows; with it true, the
        // values. "rechazada" means the query was refused before running, while "errores" counts
        // errors shown by one call. A query can also give "ERR" with neither, when the store
        // itself reports the failure in "motivo".
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("listar");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<bool>("rechazada");
        QTest::addColumn<int>("errores");
        QTest::addColumn<QString>("motivo"); // what the refusal names, logged; "" for none
        QTest::newRow("cuenta") << "SELECT Nombre FROM Entidades;ZUV DATOS" << false << "2" << false
                                << 0 << "";
        QTest::newRow("selector en minúsculas")
            << "SELECT Nombre FROM Entidades; zuv datos " << false << "2" << false << 0 << "";
        // Every value is preceded by a semicolon, the first included, hence ";a;b". The third
        // piece of the text, "x", does not change the list. With no rows the list is an empty
        // string, where counting gives "0".
        QTest::newRow("lista") << "SELECT Nombre FROM Entidades ORDER BY Nombre;ZUV DATOS;x" << true
                               << ";a;b" << false << 0 << "";
        QTest::newRow("lista sin filas")
            << "SELECT Nombre FROM Entidades WHERE Nombre = `zz`;ZUV DATOS" << true << "" << false
            << 0 << "";
        QTest::newRow("cero filas") << "SELECT Nombre FROM Entidades WHERE Nombre = `zz`;ZUV DATOS"
                                    << false << "0" << false << 0 << "";
        // An empty text is refused but gives no reason, so this refusal leaves nothing in the log.
        QTest::newRow("vacía") << "" << false << "ERR" << true << 0 << "";
        // The word is refused even inside a literal, where it would delete nothing: the test is on
        // the text, not on what the statement does.
        QTest::newRow("DELETE entre comillas")
            << "SELECT Nombre FROM Entidades WHERE Nombre = `DELETE`;ZUV DATOS" << false << "ERR"
            << true << 0 << "«DELETE»";
        QTest::newRow("borrado en minúsculas") << "delete from Pacientes;ZUV DATOS" << false
                                               << "ERR" << true << 0 << "comenzar con SELECT";
        QTest::newRow("pragma") << "pragma query_only=0;ZUV DATOS" << false << "ERR" << true << 0
                                << "comenzar con SELECT";
        QTest::newRow("dos sentencias") << "SELECT 1`;`delete from Pacientes;ZUV DATOS" << false
                                        << "ERR" << true << 0 << "mal escrito";
        QTest::newRow("función fuera de la lista")
            << "SELECT load_extension(`x`) FROM Entidades;ZUV DATOS" << false << "ERR" << true << 0
            << "load_extension";
        // VARYING(20) looks like a function call, a name followed by a parenthesis, but it is a
        // type with its size and must not fall under the refusal of unlisted functions seen in the
        // row above.
        QTest::newRow("tipo con tamaño")
            << "SELECT CAST(Nombre AS CHARACTER VARYING(20)) FROM Entidades;ZUV DATOS" << false
            << "2" << false << 0 << "";
        // CURRENT_DATE is allowed without parentheses. Today is later than 2000-01-01, so the
        // condition holds for both entities and the count is 2.
        QTest::newRow("fecha de hoy")
            << "SELECT Nombre FROM Entidades WHERE CURRENT_DATE > `2000-01-01`;ZUV DATOS" << false
            << "2" << false << 0 << "";
        // Without a selector the query is not refused: the failure is an error, shown and logged,
        // and the returned reason stays empty.
        QTest::newRow("sin selector")
            << "SELECT Nombre FROM Entidades" << false << "ERR" << false << 1 << "";
        // The store's reason, in its own words, is the report's.
        QTest::newRow("muestra en referencia")
            << "SELECT <Campo Mostrar> FROM <Tabla> WHERE <Campo Filtrar> = "
               "`<Valor Filtrado>`;ZUV DATOS/ZUV REFERENCIA"
            << false << "ERR" << false << 0 << "syntax error";
        QTest::newRow("tabla ausente en referencia")
            << "SELECT Nombre FROM Entidades; ZUV REFERENCIA" << false << "ERR" << false << 0
            << "no such table: Entidades";
        // Every road of a refusal says in Spanish what it refused.
        QTest::newRow("escritura tras WITH")
            << "WITH n AS (SELECT 1 AS x) insert into Ocupaciones (Nombre) SELECT `a` FROM n;ZUV "
               "DATOS"
            << false << "ERR" << true << 0 << "«Ocupaciones» (INSERT)";
        QTest::newRow("borrado tras WITH")
            << "with n as (select 1) delete from \"Pacientes\";ZUV DATOS" << false << "ERR" << true
            << 0 << "«Pacientes» (DELETE)";
        // Reading is refused by column: the reason names table and column together. contains() is
        // case-sensitive, so the expected name keeps the capital of the query, and the PostgreSQL
        // row below expects it in lower case as written there.
        QTest::newRow("contraseñas") << "SELECT Nombre, Contraseña FROM Usuarios;ZUV DATOS" << false
                                     << "ERR" << true << 0 << "Usuarios.Contraseña";
        if (!ClinicaPrueba::enPostgresql())
            QTest::newRow("ajustes internos")
                << "SELECT name FROM pragma_function_list;ZUV DATOS" << false << "ERR" << true << 0
                << "«pragma_function_list»";
        // Checked as the server reads it, where dollar quotes are literals and
        // a name after a dot may call a function.
        if (ClinicaPrueba::enPostgresql()) {
            QTest::newRow("contraseña tras un punto")
                << "SELECT (u).contraseña FROM Usuarios u;ZUV DATOS" << false << "ERR" << true << 0
                << "Usuarios.contraseña";
            QTest::newRow("bloqueo de filas")
                << "SELECT Nombre FROM Entidades for update;ZUV DATOS" << false << "ERR" << true
                << 0 << "«SELECT FOR UPDATE»";
            // In PostgreSQL $$a$$ is the literal 'a', so of the two entities, a and b, one
            // matches.
            QTest::newRow("texto entre dólares")
                << "SELECT Nombre FROM Entidades WHERE Nombre = $$a$$;ZUV DATOS" << false << "1"
                << false << 0 << "";
            // PostgreSQL reads (42).pg_advisory_lock as pg_advisory_lock(42). No parenthesis
            // follows the name, so a search for names followed by one would miss this call.
            QTest::newRow("función tras un punto")
                << "SELECT (42).pg_advisory_lock FROM Entidades;ZUV DATOS" << false << "ERR" << true
                << 0 << "pg_advisory_lock";
        }
    }

    void consulta()
    {
        QFETCH(QString, texto);
        QFETCH(bool, listar);
        QFETCH(QString, resultado);
        QFETCH(bool, rechazada);
        QFETCH(int, errores);
        QFETCH(QString, motivo);
        // What a row that failed half-way left.
        QVERIFY(m_clinica->ejecutar("DELETE FROM Pacientes"));
        // This patient is the witness for the rows that try to delete: the test ends by checking
        // that one patient is still there.
        QVERIFY(m_clinica->agregarPaciente("77", "Paciente Prueba", "1077"));
        // Inserted as b, then a, so the expected ";a;b" can come from ORDER BY and not from the
        // order of insertion. The counts of "2" rely on these being the only entities.
        for (const char *n : {"b", "a"})
            QVERIFY(m_clinica->ejecutar("INSERT INTO Entidades (NoIdentificacion, Nombre) "
                                        "VALUES (?, ?)",
                                        {QString("E-") + n, QString(n)}));
        // The query is run twice from here on, once through probarConsulta() and once through
        // proPanelCampoCFG_xFN_PruebaBD(). That is why the expected errors and log lines below are
        // multiplied by two.
        const int mostrados = m_clinica->erroresMostrados().size();
        const PruebaConsulta r =
            probarConsulta(listar, texto, "Título", [](const QString &) { return QString(); });
        QCOMPARE(r.resultado, resultado);
        QCOMPARE(r.rechazada, rechazada);
        // contains() is true for an empty "motivo", so the second half is what makes a row without
        // an expected reason fail when one is returned.
        QVERIFY2(r.motivo.contains(motivo) && r.motivo.isEmpty() == motivo.isEmpty(),
                 qPrintable(r.motivo));
        // In the program's words: no server's or library's English.
        static const QRegularExpression ingles("permission|denied|cannot|authorized|read-only",
                                               QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(!r.motivo.contains(ingles), qPrintable(r.motivo));
        // No row here contains "<Valor a Buscar>", the marker that makes the function ask for a
        // value, so an empty callback is enough.
        QCOMPARE(proPanelCampoCFG_xFN_PruebaBD(listar, texto, "Título", {}), resultado);
        // A refusal is told by "Validar" itself, never in the error window.
        QCOMPARE(m_clinica->erroresMostrados().size() - mostrados, errores * 2);
        const QStringList log = lineasLog();
        // A call logs one line per shown error and one more if it has a reason. "tabla ausente en
        // referencia" gives (0 + 1) * 2 = 2 lines, "sin selector" (1 + 0) * 2 = 2, and "cuenta"
        // none.
        QCOMPARE(log.size(), (errores + (motivo.isEmpty() ? 0 : 1)) * 2);
        for (const QString &l : log) {
            QVERIFY(l.contains("|proPanelCampoCFG_xFN_PruebaBD|"));
            QVERIFY(l.contains("|<TEST DE ERROR. NO TENER EN CUENTA>"));
            QVERIFY2(l.contains(motivo), qPrintable(l));
        }
        // Reads the table directly, not through the functions under test, so a deletion would be
        // noticed even if they had reported "ERR".
        const data::ResultadoBd p =
            data::Bd::consultar(m_clinica->cadenaDatos(), "SELECT NoHistoria FROM Pacientes");
        QVERIFY(p.ok);
        QCOMPARE(p.filas.size(), 1);
        QVERIFY(m_clinica->ejecutar("DELETE FROM Pacientes"));
    }

    void busqueda_data()
    {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<int>("preguntas");
        // The answer goes inside a quoted LIKE pattern. "O'Brien" has a quote of its own, which
        // would end the literal early if it were inserted as it is; finding the name shows that it
        // was not.
        const QString exacta =
            "SELECT Nombre FROM Entidades WHERE Nombre LIKE `%<Valor a Buscar>%`;ZUV DATOS";
        QTest::newRow("comilla en la respuesta") << exacta << "O'Brien"
                                                 << ";O'Brien" << 1;
        QTest::newRow("parte del nombre") << exacta << "Bri"
                                          << ";O'Brien" << 1;
        // Without an answer the marker stays: it matches no name.
        QTest::newRow("sin respuesta") << exacta << ""
                                       << "" << 1;
        // The marker in capitals makes the function ask, yet the text stays in the query as
        // written. Had the answer replaced it, Nombre <> `O'Brien` would have left out the one
        // entity there is; instead the name differs from the marker and is listed.
        QTest::newRow("marcador en mayúsculas")
            << "SELECT Nombre FROM Entidades WHERE Nombre <> `<VALOR A BUSCAR>`;ZUV DATOS"
            << "O'Brien"
            << ";O'Brien" << 1;
        QTest::newRow("sin marcador") << "SELECT Nombre FROM Entidades;ZUV DATOS"
                                      << "x"
                                      << ";O'Brien" << 0;
    }

    void busqueda()
    {
        QFETCH(QString, consulta);
        QFETCH(QString, respuesta);
        QFETCH(QString, resultado);
        QFETCH(int, preguntas);
        QVERIFY(m_clinica->ejecutar("INSERT INTO Entidades (NoIdentificacion, Nombre) "
                                    "VALUES (?, ?)",
                                    {"E-1", "O'Brien"}));
        // Records the title of each question. Its size tells how often the callback was called:
        // once with the marker, and not at all without it, even though an answer was ready.
        QStringList titulos;
        const QString r = proPanelCampoCFG_xFN_PruebaBD(true, consulta, "Buscar entidad",
                                                        [&](const QString &titulo) {
                                                            titulos << titulo;
                                                            return respuesta;
                                                        });
        QCOMPARE(r, resultado);
        QCOMPARE(titulos.size(), preguntas);
        if (preguntas)
            QCOMPARE(titulos.at(0), "Buscar entidad");
        QVERIFY(lineasLog().isEmpty());
    }

    // ---- formulas -------------------------------------------------------------

    void cpoca_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("resultado");
        // The result has two parts around "¶": "ERR" or nothing before it, and a message or the
        // three-section report after it. A formula of blanks alone counts as empty.
        QTest::newRow("vacía") << "  "
                               << "cpoy"
                               << "ERR¶Vacío";
        QTest::newRow("sin corchete de cierre")
            << "[cpoNum*2"
            << "cpoy"
            << "ERR¶No hay campos identificados y/o un cálculo para realizar";
        QTest::newRow("nombre con blanco")
            << "[cpo num]+1"
            << "cpoy"
            << "ERR¶No se encontraron campos o éstos no aparecen correctamente";
        // A field that fails one section carries the same mark into the following ones. cpoNada
        // fails from the first, cpoSiNo from the second because of its kind, and cpoTexto just in
        // the third, since 'abc' is not a number. No calculation is attempted, so the report ends
        // at "- Resultado:".
        QTest::newRow("tres secciones")
            << "[cpoTexto]+[cpoSiNo]+[cpoNada]+[cpoNum]"
            << "cpoy"
            << "ERR¶" +
                   informe({"cpoTexto: OK", "cpoSiNo: OK", "cpoNada: {DESCONOCIDO}", "cpoNum: OK"},
                           {"cpoTexto: OK", "cpoSiNo: {OBJETO NO VALIDO}", "cpoNada: {DESCONOCIDO}",
                            "cpoNum: OK"},
                           {"cpoTexto: 'abc' {VALOR NO VALIDO}", "cpoSiNo: {OBJETO NO VALIDO}",
                            "cpoNada: {DESCONOCIDO}", "cpoNum: '70'"});
        // cpox exists but cannot be read by its own formula. Being a calculated field is not the
        // cause: in cpocaCiclo_data() cpo1, also CPOCA, is valid in the formula of another field.
        QTest::newRow("su propio campo")
            << "[cpox]*2"
            << "cpox"
            << "ERR¶" + informe({"cpox: OK"}, {"cpox: {OBJETO NO VALIDO}"},
                                {"cpox: {OBJETO NO VALIDO}"});
        // Names are looked up with their letters as written, as the page
        // does: there "[CPODOS]" reads nothing, so no result is given here.
        QTest::newRow("su propio campo, otra caja")
            << "[CPOX]*2"
            << "cpox"
            << "ERR¶" + informe({"CPOX: {DESCONOCIDO}"}, {"CPOX: {DESCONOCIDO}"},
                                {"CPOX: {DESCONOCIDO}"});
        QTest::newRow("otra caja")
            << "[cpoNum]/([cpoDos]*[CPODOS])"
            << "cpox"
            << "ERR¶" + informe({"cpoNum: OK", "cpoDos: OK", "CPODOS: {DESCONOCIDO}"},
                                {"cpoNum: OK", "cpoDos: OK", "CPODOS: {DESCONOCIDO}"},
                                {"cpoNum: '70'", "cpoDos: '2'", "CPODOS: {DESCONOCIDO}"});
        // A field used twice is listed twice, once per appearance. The values replace the names,
        // 70/(2*2) is worked out as 70/4, and the result is written with a decimal comma.
        QTest::newRow("cálculo") << "[cpoNum]/([cpoDos]*[cpoDos])"
                                 << "cpox"
                                 << "¶" +
                                        informe({"cpoNum: OK", "cpoDos: OK", "cpoDos: OK"},
                                                {"cpoNum: OK", "cpoDos: OK", "cpoDos: OK"},
                                                {"cpoNum: '70'", "cpoDos: '2'", "cpoDos: '2'"}) +
                                        kCRLF + "70/(2*2) = 17,5";
        // The operator "\\" is a single backslash, whole-number division, and the operand is
        // rounded first: 7,5 becomes 8 and 8\1 gives 8, where cutting off the decimals would give
        // 7. Together with 2,5 becoming 2 in numin_data(), this fits rounding halves to the even
        // number.
        QTest::newRow("coma de un valor")
            << "[cpoComa]\\1"
            << "cpox"
            << "¶" + informe({"cpoComa: OK"}, {"cpoComa: OK"}, {"cpoComa: '7,5'"}) + kCRLF +
                   "7,5\\1 = 8";
        // A text is read as the number a person wrote there, as the page's
        // "=" reads it: "1.500" is 1500, "12.5" twelve and a half.
        QTest::newRow("miles de un valor")
            << "[cpoMil]*2"
            << "cpox"
            << "¶" + informe({"cpoMil: OK"}, {"cpoMil: OK"}, {"cpoMil: '1.500'"}) + kCRLF +
                   "1.500*2 = 3000";
        QTest::newRow("punto de un valor")
            << "[cpoPunto]*2"
            << "cpox"
            << "¶" + informe({"cpoPunto: OK"}, {"cpoPunto: OK"}, {"cpoPunto: '12.5'"}) + kCRLF +
                   "12.5*2 = 25";
        QTest::newRow("letra fuera de los valores")
            << "[cpoNum]+x"
            << "cpox"
            << "ERR¶" + informe({"cpoNum: OK"}, {"cpoNum: OK"}, {"cpoNum: '70'"}) + kCRLF +
                   "70+x = {ERR: INCLUYE OPERADORES O CARACTERES NO RECONOCIDOS}";
        // A decimal comma is refused when typed in the formula itself, though the same comma is
        // accepted when it comes from a field's value, as in "coma de un valor".
        QTest::newRow("coma escrita")
            << "[cpoNum]+1,5"
            << "cpox"
            << "ERR¶" + informe({"cpoNum: OK"}, {"cpoNum: OK"}, {"cpoNum: '70'"}) + kCRLF +
                   "70+1,5 = {ERR: INCLUYE OPERADORES O CARACTERES NO "
                   "RECONOCIDOS}";
    }

    void cpoca()
    {
        QFETCH(QString, formula);
        QFETCH(QString, campo);
        QFETCH(QString, resultado);
        APLwDocumentosAdmin w;
        // The numbers given to fila() are the ones fijarValor() uses below to reach a field's box,
        // so the two lists must be changed together. Fields 2 and 5 get no value: the rows refuse
        // them before reading one.
        panelesprueba::nueva(w, {fila(1, "cpoTexto", "TXTCT"), fila(2, "cpoSiNo", "OSINO"),
                                 fila(3, "cpoNum", "NUMER"), fila(4, "cpoDos", "NUMER"),
                                 fila(5, "cpox", "CPOCA"), fila(6, "cpoComa", "TXTCT"),
                                 fila(7, "cpoMil", "TXTCT"), fila(8, "cpoPunto", "TXTCT")});
        PaginaDiseno &p = *w.DocumentoPAG();
        p.fijarValor(1, "abc", QString());
        p.fijarValor(7, "1.500", QString());
        p.fijarValor(8, "12.5", QString());
        // A number box shows its format; the formula takes the value it holds.
        p.fijarValor(3, "70,00", "70");
        p.fijarValor(4, "2,00", "2");
        p.fijarValor(6, "7,5", QString());
        // The field's name is passed apart from the formula so that the function can tell when a
        // formula reads the field it belongs to.
        const QString r =
            proPanelCampoCFG_xFN_PruebaCPOCA(false, formula, campo, w.PanelCamposLST(), p, &w);
        QCOMPARE(r, resultado);
        // Refusals travel in the returned text; none of these rows may open a message box.
        QVERIFY(m_clinica->plataforma()->mensajes.isEmpty());
    }

    // "[Fecha]" is the page's date stamp, as the "=" button reads it, even
    // beside a field stored under that name before the name was refused: one
    // formula, one answer.
    void cpocaFechaDeLaPagina()
    {
        APLwDocumentosAdmin w;
        panelesprueba::nueva(w, {fila(1, "Fecha", "NUMER"), fila(2, "cpoX", "CPOCA")});
        // The stored field holds 7, so reading it would give "7*2 = 14". The expected report
        // refuses it instead, though it is a number field with a valid value.
        w.DocumentoPAG()->fijarValor(1, "7", "7");
        QCOMPARE(proPanelCampoCFG_xFN_PruebaCPOCA(false, "[Fecha]*2", "cpoX", w.PanelCamposLST(),
                                                  *w.DocumentoPAG(), &w),
                 "ERR¶" + informe({"Fecha: OK"}, {"Fecha: {OBJETO NO VALIDO}"},
                                  {"Fecha: {OBJETO NO VALIDO}"}));
        QVERIFY(m_clinica->plataforma()->mensajes.isEmpty());
    }

    // A formula that would make calculated fields read each other is refused,
    // naming the fields of the cycle, whatever the values on the page.
    void cpocaCiclo_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("formulaDos"); // cpo2's, as the grid holds it
        QTest::addColumn<QString>("resultado");
        // cpo1 holds "[cpo2]+1", set in cpocaCiclo(). The formula being tested counts as cpo2's
        // even though the grid still has none for it, which closes the cycle. The result line
        // shows the formula with its names, not "4+1", because it is refused before being worked
        // out.
        QTest::newRow("se leen entre sí")
            << "[cpo1]+1"
            << "cpo2"
            << ""
            << "ERR¶" + informe({"cpo1: OK"}, {"cpo1: OK"}, {"cpo1: '4'"}) + kCRLF +
                   "[cpo1]+1 = {ERR: Los campos calculados se leen entre sí: 'Título cpo1' (cpo1) "
                   "y 'Título cpo2' (cpo2)}";
        // cpo3 is not part of the cycle, but the field it reads is, so its formula is refused too.
        // The message names cpo1 and cpo2, the fields that must be corrected, and not cpo3.
        QTest::newRow("lee un ciclo ajeno")
            << "[cpo1]*2"
            << "cpo3"
            << "[cpo1]+1"
            << "ERR¶" + informe({"cpo1: OK"}, {"cpo1: OK"}, {"cpo1: '4'"}) + kCRLF +
                   "[cpo1]*2 = {ERR: Los campos calculados se leen entre sí: 'Título cpo1' (cpo1) "
                   "y 'Título cpo2' (cpo2)}";
        // The grid still holds a formula for cpo2 that closes the cycle, and the tested one takes
        // its place in the check. Otherwise a cycle could not be undone: the stored formula would
        // keep refusing its own replacement.
        QTest::newRow("deshace el ciclo")
            << "[cpoN]+1"
            << "cpo2"
            << "[cpo1]+1"
            << "¶" + informe({"cpoN: OK"}, {"cpoN: OK"}, {"cpoN: '3'"}) + kCRLF + "3+1 = 4";
        // Two calculated fields read cpo2, but cpo2 reads just cpoN, so there is no cycle. The sum
        // uses the 5 that cpo2's box holds, not the 6 its formula would give from cpoN: values are
        // taken from the page and not calculated again.
        QTest::newRow("lee sin ciclo")
            << "[cpo2]+[cpoN]"
            << "cpo3"
            << "[cpoN]*2"
            << "¶" +
                   informe({"cpo2: OK", "cpoN: OK"}, {"cpo2: OK", "cpoN: OK"},
                           {"cpo2: '5'", "cpoN: '3'"}) +
                   kCRLF + "5+3 = 8";
    }

    void cpocaCiclo()
    {
        QFETCH(QString, formula);
        QFETCH(QString, campo);
        QFETCH(QString, formulaDos);
        QFETCH(QString, resultado);
        // cpo1's formula is the same in all rows; what changes is cpo2's stored formula and the
        // one under test.
        CampoRegistro uno = fila(1, "cpo1", "CPOCA");
        uno.DatosCONFIG = "[cpo2]+1";
        CampoRegistro dos = fila(2, "cpo2", "CPOCA");
        dos.DatosCONFIG = formulaDos;
        APLwDocumentosAdmin w;
        panelesprueba::nueva(w, {uno, dos, fila(3, "cpo3", "CPOCA"), fila(4, "cpoN", "NUMER")});
        PaginaDiseno &p = *w.DocumentoPAG();
        p.fijarValor(1, "4", "4");
        p.fijarValor(2, "5", "5");
        p.fijarValor(4, "3", "3");
        const QString r =
            proPanelCampoCFG_xFN_PruebaCPOCA(false, formula, campo, w.PanelCamposLST(), p, &w);
        QCOMPARE(r, resultado);
        QVERIFY(m_clinica->plataforma()->mensajes.isEmpty());
    }

    // A failed evaluation is shown as an error and leaves no report.
    void cpocaDivisionPorCero()
    {
        APLwDocumentosAdmin w;
        panelesprueba::nueva(w, {fila(1, "cpoA", "NUMER"), fila(2, "cpoB", "NUMER")});
        w.DocumentoPAG()->fijarValor(1, "70", "70");
        w.DocumentoPAG()->fijarValor(2, "0", "0");
        // Both values are valid numbers, so the failure comes from the evaluation itself. The
        // result keeps the "¶" with nothing after it, unlike the refusals above, which return
        // their report.
        QCOMPARE(proPanelCampoCFG_xFN_PruebaCPOCA(false, "[cpoA]/[cpoB]", "cpoC",
                                                  w.PanelCamposLST(), *w.DocumentoPAG(), &w),
                 "ERR¶");
        const auto &m = m_clinica->plataforma()->mensajes;
        // The whole list is counted, without an earlier count to subtract, so it has to be empty
        // when the test starts. The check also guards the at(0) calls that follow.
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.at(0).mensaje.texto, "División por cero");
        QCOMPARE(m.at(0).mensaje.icono, ui::IconoMensaje::Critico);
    }
};

// Supplies main(), which creates the application and runs the class. The .moc is included after it
// because the class with Q_OBJECT is defined in this .cpp and not in a header; without that
// include its meta-object code would be missing when linking.
QTEST_MAIN(TstPruebasConfiguracion)
#include "tst_pruebasconfiguracion.moc"
