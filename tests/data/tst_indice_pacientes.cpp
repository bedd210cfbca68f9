// The patient search index as a schema step: a store of the previous version,
// with or without the index that version built on first search, is upgraded
// and searches as before; a large store is indexed only from the terminal.
#include "data/Actualizaciones.h"
#include "data/Bd.h"
#include "data/Esquema.h"
#include "data/EstadoAlmacen.h"
#include "data/IndicePacientes.h"
#include "fixtures/ClinicaPrueba.h"
#include "mainwindow/BusquedaPacientes.h"

#include <QTest>

using namespace data;

namespace
{

// Only the stored number changes here; the tables stay as they are. A caller has to give them the
// shape of that version itself, or the upgrade starts from a mix that never existed.
bool ponerVersion(const QString &cadena, int version)
{
    return Bd::transaccion(
        cadena, [version](Conexion &c) { return Esquema::guardarVersion(c, version, nullptr); });
}

// What the previous version left: no index objects of this one, and on SQLite
// the trigram index it made on first search, with its triggers.
bool comoVersionTres(ClinicaPrueba &clinica, bool conIndiceViejo)
{
    // These drops have no IF EXISTS, so the helper needs a store that already holds the current
    // index. A name that changes in the schema has to change here as well.
    const QStringList sqlite = {
        "DROP TRIGGER Pacientes_busqueda_ai", "DROP TRIGGER Pacientes_busqueda_ad",
        "DROP TRIGGER Pacientes_busqueda_au", "DROP TABLE PacientesBusqueda",
        "DROP TABLE PacientesPiezas",         "DROP TABLE PacientesPlegados",
    };
    // The old full-text table has the same name as the current one, so it can be created only
    // after the drops above. Its triggers see later writes only, which is why the last statement
    // copies the patients already present. The folding function zuv_plegar is not part of SQLite:
    // the connection that runs these statements has to provide it.
    const QStringList viejo = {
        "CREATE VIRTUAL TABLE PacientesBusqueda USING fts5(Plegado, NoIdentificacion, "
        "Nombre UNINDEXED, tokenize = 'trigram')",
        "CREATE TRIGGER PacientesBusqueda_ai AFTER INSERT ON Pacientes BEGIN "
        "INSERT INTO PacientesBusqueda (Plegado, NoIdentificacion, Nombre) "
        "VALUES (zuv_plegar(new.Nombre), new.NoIdentificacion, new.Nombre); END",
        "CREATE TRIGGER PacientesBusqueda_ad AFTER DELETE ON Pacientes BEGIN "
        "DELETE FROM PacientesBusqueda WHERE Nombre IS old.Nombre; END",
        "CREATE TRIGGER PacientesBusqueda_au AFTER UPDATE OF Nombre, NoIdentificacion ON "
        "Pacientes BEGIN DELETE FROM PacientesBusqueda WHERE Nombre IS old.Nombre; "
        "INSERT INTO PacientesBusqueda (Plegado, NoIdentificacion, Nombre) "
        "VALUES (zuv_plegar(new.Nombre), new.NoIdentificacion, new.Nombre); END",
        "INSERT INTO PacientesBusqueda (Plegado, NoIdentificacion, Nombre) "
        "SELECT zuv_plegar(Nombre), NoIdentificacion, Nombre FROM Pacientes",
    };
    // PostgreSQL refuses to drop a function while an index depends on it, unless told to cascade,
    // so the indexes go first and each function follows them.
    const QStringList postgresql = {
        "DROP INDEX IF EXISTS ix_Pacientes_piezas",
        "DROP INDEX IF EXISTS ix_Pacientes_noidentificacion_piezas",
        "DROP FUNCTION zuv_piezas(text)",
        "DROP INDEX IF EXISTS ix_Pacientes_plegado",
        "DROP INDEX IF EXISTS ix_Pacientes_plegado_trgm",
        "DROP INDEX IF EXISTS ix_Pacientes_noidentificacion_trgm",
        "DROP FUNCTION zuv_plegar(text)",
    };
    // On PostgreSQL conIndiceViejo changes nothing, so both data rows of
    // versionAnteriorSeActualiza run the same steps there.
    QStringList pasos = ClinicaPrueba::enPostgresql() ? postgresql : sqlite;
    if (conIndiceViejo && !ClinicaPrueba::enPostgresql())
        pasos << viejo;
    // The first statement that fails ends the helper with false, before the version is lowered to
    // 3.
    for (const QString &sql : pasos)
        if (!clinica.ejecutar(sql))
            return false;
    return ponerVersion(clinica.cadenaDatos(), 3);
}

// Runs the search as two calls on one connection: prepararIndice first, its answer then passed to
// buscarFilas. Only the names are kept, in the order they came, so the comparisons in the tests
// check the order too. The connection is closed on return.
QStringList buscar(const QString &cadena, const QString &texto)
{
    Conexion c(cadena);
    QStringList r;
    for (const QSqlRecord &f : mainwindow::BusquedaPacientes::buscarFilas(
                                   c, texto, mainwindow::BusquedaPacientes::prepararIndice(c))
                                   .filas)
        r << f.value("Nombre").toString();
    return r;
}

} // namespace

// The upgrade tests follow one pattern: take a new store, remove index objects, lower the version,
// let the upgrade run, then search. Each test builds its own ClinicaPrueba, so none depends on
// what another left.
class TstIndicePacientes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // No search runs before the check, so the index has to come from creating the store and not
    // from its first use.
    void nuevaTieneElIndice()
    {
        ClinicaPrueba clinica;
        QVERIFY(clinica.valida());
        Conexion c(clinica.cadenaDatos());
        QVERIFY(IndicePacientes::existe(c));
    }

    void versionAnteriorSeActualiza_data()
    {
        QTest::addColumn<bool>("conIndiceViejo");
        QTest::newRow("con el índice de la primera búsqueda") << true;
        QTest::newRow("sin índice") << false;
    }
    void versionAnteriorSeActualiza()
    {
        QFETCH(bool, conIndiceViejo);
        ClinicaPrueba clinica;
        QVERIFY(clinica.agregarPaciente("H1", "María José Núñez", "52123"));
        QVERIFY(clinica.agregarPaciente("H2", "Óscar Núñez", "77777"));
        QVERIFY(clinica.agregarPaciente("", "Pedro Pérez", "88"));
        QVERIFY(comoVersionTres(clinica, conIndiceViejo));
        const QString cadena = clinica.cadenaDatos();
        {
            // With the old index in place a table called PacientesBusqueda does exist, and the
            // answer must still be no. The braces close this connection before the upgrade opens
            // the store.
            Conexion c(cadena);
            QVERIFY(!IndicePacientes::existe(c));
        }

        // The check is also what upgrades: one call takes the store from version 3 to kVersion and
        // reports Actualizado.
        const EstadoAlmacen e = Almacen::comprobar(cadena);
        QVERIFY2(e.estado == EstadoAlmacen::Estado::Actualizado, qPrintable(e.mensaje));
        QCOMPARE(e.version, Esquema::kVersion);
        {
            Conexion c(cadena);
            QVERIFY(IndicePacientes::existe(c));
        }
        if (!ClinicaPrueba::enPostgresql()) {
            // The earlier triggers are gone: they would write to a table
            // that now reads another.
            const ResultadoBd viejos = Bd::consultar(
                cadena, "SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE "
                        "'PacientesBusqueda%'");
            QVERIFY(viejos.ok);
            QVERIFY(viejos.vacio());
        }
        // The text has no accents and the names do, so a match shows that folding works on the
        // rows indexed by the upgrade. "88" is found through the identification, as it is in no
        // name.
        QCOMPARE(buscar(cadena, "nunez"), (QStringList{"María José Núñez", "Óscar Núñez"}));
        QCOMPARE(buscar(cadena, "88"), QStringList{"Pedro Pérez"});
        // A patient added and one deleted after the upgrade show that the index is kept up to
        // date, not just filled once.
        QVERIFY(clinica.agregarPaciente("H4", "Ana Núñez", "9"));
        QCOMPARE(buscar(cadena, "nunez"),
                 (QStringList{"Ana Núñez", "María José Núñez", "Óscar Núñez"}));
        QVERIFY(Bd::ejecutarUno(cadena, "DELETE FROM Pacientes WHERE NoHistoria = ?", {"H2"}).ok);
        QCOMPARE(buscar(cadena, "nunez"), (QStringList{"Ana Núñez", "María José Núñez"}));
    }

    // A store of the version before the short-piece index gets it, with the
    // trigram index it had; its searches list what they listed before.
    void versionCuatroAgregaPartesCortas()
    {
        ClinicaPrueba clinica;
        QVERIFY(clinica.agregarPaciente("H1", "María José Núñez", "52123"));
        QVERIFY(clinica.agregarPaciente("H2", "Óscar Ñu", "77"));
        QVERIFY(clinica.agregarPaciente("H3", "Xu Li", "8.5"));
        const QString cadena = clinica.cadenaDatos();
        // A trigram index cannot look up fewer than three characters, so "ñu", "u", "52", "8." and
        // "7" depend on the short pieces. "nunez" is long enough for trigrams, and "jose 1" mixes
        // both lengths.
        const QStringList textos = {"nunez", "ñu", "u", "xu li", "52", "8.", "7", "jose 1"};
        QList<QStringList> antes;
        // The answers are taken while the index is still whole; they are the expected values after
        // the upgrade.
        for (const QString &t : textos)
            antes << buscar(cadena, t);
        const QStringList quitar =
            ClinicaPrueba::enPostgresql()
                ? QStringList{"DROP INDEX ix_Pacientes_piezas",
                              "DROP INDEX ix_Pacientes_noidentificacion_piezas",
                              "DROP FUNCTION zuv_piezas(text)"}
                : QStringList{"DROP TABLE PacientesPiezas"};
        for (const QString &sql : quitar)
            QVERIFY(clinica.ejecutar(sql));
        {
            // The trigram part is still there; losing the short pieces alone must be enough for
            // existe to say no.
            Conexion c(cadena);
            QVERIFY(!IndicePacientes::existe(c));
        }
        QVERIFY(ponerVersion(cadena, 4));

        const EstadoAlmacen e = Almacen::comprobar(cadena);
        QVERIFY2(e.estado == EstadoAlmacen::Estado::Actualizado, qPrintable(e.mensaje));
        QCOMPARE(e.version, Esquema::kVersion);
        {
            Conexion c(cadena);
            QVERIFY(IndicePacientes::existe(c));
        }
        // Equal lists would also come from two searches that both found nothing, so the checks
        // after this loop name the patients expected.
        for (int i = 0; i < textos.size(); ++i)
            QCOMPARE(buscar(cadena, textos.at(i)), antes.at(i));
        // Accents are folded both ways: "ñu" is in Núñez too.
        QCOMPARE(buscar(cadena, "ñu"), (QStringList{"María José Núñez", "Óscar Ñu"}));
        QCOMPARE(buscar(cadena, "7"), QStringList{"Óscar Ñu"});
        // The new index follows later changes.
        QVERIFY(clinica.agregarPaciente("H4", "Ñu Ana", "17"));
        QVERIFY(Bd::ejecutarUno(cadena, "DELETE FROM Pacientes WHERE NoHistoria = ?", {"H2"}).ok);
        QCOMPARE(buscar(cadena, "ñu"), (QStringList{"María José Núñez", "Ñu Ana"}));
        // "7" now comes from the identification 17 of the new patient; the 77 that matched before
        // went with H2.
        QCOMPARE(buscar(cadena, "7"), QStringList{"Ñu Ana"});
    }

    // A store too large to index in a moment is not indexed at sign-in: it
    // says to run the terminal set-up, which shows what it is doing.
    void grandeSoloDesdeLaTerminal()
    {
        if (ClinicaPrueba::enPostgresql())
            QSKIP("one store is enough for the size rule; PostgreSQL indexes the same way");
        ClinicaPrueba clinica;
        QVERIFY(comoVersionTres(clinica, false));
        // The recursion starts at 1 and stops when i reaches the bound value, so it makes exactly
        // kPacientesSinAvance + 1 rows, one over the limit. They go in after the index objects
        // were dropped.
        QVERIFY(clinica.ejecutar(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO Pacientes (NoHistoria, Nombre, NoIdentificacion) "
            "SELECT 'H' || i, 'Paciente ' || i, 1000000 + i FROM n",
            {IndicePacientes::kPacientesSinAvance + 1}));
        const QString cadena = clinica.cadenaDatos();

        const EstadoAlmacen e = Almacen::comprobar(cadena);
        QCOMPARE(e.estado, EstadoAlmacen::Estado::FallaActualizacion);
        QVERIFY2(e.mensaje.contains("clinara --inicializar"), qPrintable(e.mensaje));
        // The refusal leaves the store at version 3, so the run below starts from the same state.
        QCOMPARE(e.version, 3);

        QStringList avisos;
        // The same store is now upgraded with steps that receive a function for progress messages.
        // The first message has to carry the number of patients.
        Conexion c(cadena);
        const Esquema::ResultadoActualizacion r = Esquema::actualizar(
            c, Esquema::pasosPrincipales([&avisos](const QString &t) { avisos << t; }),
            Esquema::kVersion);
        QVERIFY2(r.ok, qPrintable(r.error));
        QVERIFY(avisos.size() >= 3);
        QVERIFY(avisos.first().contains(QString::number(IndicePacientes::kPacientesSinAvance + 1)));
        // Patient 150001 exists only if kPacientesSinAvance is at least 150000; a lower limit
        // makes this line fail although the index is right.
        QCOMPARE(buscar(cadena, "paciente 150001"), QStringList{"Paciente 150001"});
    }
};

QTEST_MAIN(TstIndicePacientes)
#include "tst_indice_pacientes.moc"
