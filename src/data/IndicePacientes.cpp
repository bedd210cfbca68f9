#include "data/IndicePacientes.h"

#include "data/Bd.h"

#include <QStringList>

namespace data
{
namespace IndicePacientes
{

namespace
{

Avance &avanceActual()
{
    static Avance avance;
    return avance;
}

void avisar(const QString &texto)
{
    if (avanceActual())
        avanceActual()(texto);
}

bool ejecutarTodas(Conexion &c, const QStringList &sentencias, QString *error)
{
    for (const QString &sql : sentencias) {
        const ResultadoBd r = c.ejecutar(sql);
        if (!r.ok) {
            if (error)
                *error = r.error.descripcion;
            return false;
        }
    }
    return true;
}

// The row of PacientesPlegados that stands for a Pacientes row: a patient has
// no key of its own that every row holds (Nombre may be empty), so it is
// found by its values; the (Plegado, Nombre) index finds it at once.
const char *const kBorrarViejo =
    "DELETE FROM PacientesPlegados WHERE Id = (SELECT Id FROM PacientesPlegados WHERE "
    "Plegado IS zuv_plegar(old.Nombre) AND Nombre IS old.Nombre AND NoHistoria IS "
    "old.NoHistoria AND NoIdentificacion IS old.NoIdentificacion LIMIT 1);";
// A new name takes an Id between those of its neighbours in list order, so
// the Ids of the ordered part (up to kIdUltimoOrdenado) keep following the
// list: a step of kPasoId after the last or before the first name, the middle
// of the gap otherwise. A name with no gap left, or none at all, goes past the
// ordered part; the search sorts those few in.
const char *const kInsertarNuevo =
    "INSERT INTO PacientesPlegados (Id, Plegado, Nombre, NoHistoria, NoIdentificacion) "
    "SELECT CASE "
    "WHEN v.pl IS NULL THEN v.fuera "
    "WHEN v.a IS NULL AND v.b IS NULL THEN :mitad "
    "WHEN v.a IS NULL THEN CASE WHEN v.b > :paso THEN v.b - :paso "
    "WHEN v.b >= 2 THEN v.b / 2 ELSE v.fuera END "
    "WHEN v.b IS NULL THEN CASE WHEN v.a <= :ultimo - :paso THEN v.a + :paso "
    "WHEN :ultimo + 1 - v.a >= 2 THEN v.a + (:ultimo + 1 - v.a) / 2 ELSE v.fuera END "
    "WHEN v.b - v.a >= 2 THEN v.a + (v.b - v.a) / 2 "
    "ELSE v.fuera END, v.pl, new.Nombre, new.NoHistoria, new.NoIdentificacion "
    "FROM (SELECT zuv_plegar(new.Nombre) AS pl, "
    "(SELECT Id FROM PacientesPlegados WHERE (Plegado, Nombre) < (zuv_plegar(new.Nombre), "
    "new.Nombre) AND Id <= :ultimo ORDER BY Plegado DESC, Nombre DESC LIMIT 1) AS a, "
    "(SELECT Id FROM PacientesPlegados WHERE (Plegado, Nombre) > (zuv_plegar(new.Nombre), "
    "new.Nombre) AND Id <= :ultimo ORDER BY Plegado, Nombre LIMIT 1) AS b, "
    "MAX(:ultimo, COALESCE((SELECT MAX(Id) FROM PacientesPlegados), 0)) + 1 AS fuera) v;";

// The trigger text with its constants written in (a trigger has no bound
// values): only numbers of ours.
QString conConstantes(QString sql)
{
    return sql.replace(":ultimo", QString::number(kIdUltimoOrdenado))
        .replace(":paso", QString::number(kPasoId))
        .replace(":mitad", QString::number(kIdUltimoOrdenado / 2));
}

bool crearSqlite(Conexion &c, qint64 pacientes, QString *error)
{
    // What an earlier version built on first search: a trigram index holding
    // its own copy of the names, its triggers on Pacientes named after it.
    const QStringList quitar = {
        "DROP TRIGGER IF EXISTS PacientesBusqueda_ai",
        "DROP TRIGGER IF EXISTS PacientesBusqueda_ad",
        "DROP TRIGGER IF EXISTS PacientesBusqueda_au",
        "DROP TRIGGER IF EXISTS Pacientes_busqueda_ai",
        "DROP TRIGGER IF EXISTS Pacientes_busqueda_ad",
        "DROP TRIGGER IF EXISTS Pacientes_busqueda_au",
        "DROP TABLE IF EXISTS PacientesBusqueda",
        "DROP TABLE IF EXISTS PacientesPlegados",
    };
    if (!ejecutarTodas(c, quitar, error))
        return false;
    // Filled before its triggers and indexes exist: one pass over Pacientes,
    // then each index is built once, sorted, instead of row by row. The Ids
    // follow the search list, kPasoId apart, so a search reads its rows in
    // list order and stops at a full list. An empty name sorts apart from the
    // row values the triggers compare: those go past the ordered part.
    avisar(QString("Índice de búsqueda: plegando %1 nombres de pacientes...").arg(pacientes));
    if (!ejecutarTodas(
            c,
            {"CREATE TABLE PacientesPlegados (Id INTEGER PRIMARY KEY, Plegado TEXT, Nombre TEXT, "
             "NoHistoria TEXT, NoIdentificacion TEXT)",
             conConstantes(
                 "INSERT INTO PacientesPlegados (Id, Plegado, Nombre, NoHistoria, "
                 "NoIdentificacion) SELECT ROW_NUMBER() OVER (ORDER BY zuv_plegar(Nombre), "
                 "Nombre) * :paso, zuv_plegar(Nombre), Nombre, NoHistoria, "
                 "NoIdentificacion FROM Pacientes WHERE Nombre IS NOT NULL"),
             conConstantes("INSERT INTO PacientesPlegados (Id, Plegado, Nombre, NoHistoria, "
                           "NoIdentificacion) SELECT :ultimo + ROW_NUMBER() OVER (), NULL, NULL, "
                           "NoHistoria, NoIdentificacion FROM Pacientes WHERE Nombre IS NULL")},
            error))
        return false;
    avisar("Índice de búsqueda: ordenando los nombres...");
    if (!ejecutarTodas(c,
                       {"CREATE INDEX ix_PacientesPlegados_Plegado ON PacientesPlegados "
                        "(Plegado, Nombre)"},
                       error))
        return false;
    // The trigram index keeps no copy of the text: it reads PacientesPlegados.
    // Without positions (detail=column) a word is the set of its trigrams;
    // the search confirms every candidate with LIKE, so that loses nothing.
    avisar("Índice de búsqueda: construyendo el índice de trigramas...");
    if (!ejecutarTodas(
            c,
            {"CREATE VIRTUAL TABLE PacientesBusqueda USING fts5(Plegado, NoIdentificacion, "
             "content = 'PacientesPlegados', content_rowid = 'Id', tokenize = 'trigram', "
             "detail = 'column')",
             "INSERT INTO PacientesBusqueda (PacientesBusqueda) VALUES ('rebuild')"},
            error))
        return false;
    // Trigger bodies are fixed text with no value of ours in them.
    const QStringList disparadores = {
        "CREATE TRIGGER PacientesPlegados_ai AFTER INSERT ON PacientesPlegados BEGIN "
        "INSERT INTO PacientesBusqueda (rowid, Plegado, NoIdentificacion) "
        "VALUES (new.Id, new.Plegado, new.NoIdentificacion); END",
        "CREATE TRIGGER PacientesPlegados_ad AFTER DELETE ON PacientesPlegados BEGIN "
        "INSERT INTO PacientesBusqueda (PacientesBusqueda, rowid, Plegado, NoIdentificacion) "
        "VALUES ('delete', old.Id, old.Plegado, old.NoIdentificacion); END",
        QString("CREATE TRIGGER Pacientes_busqueda_ai AFTER INSERT ON Pacientes BEGIN %1 END")
            .arg(conConstantes(kInsertarNuevo)),
        QString("CREATE TRIGGER Pacientes_busqueda_ad AFTER DELETE ON Pacientes BEGIN %1 END")
            .arg(kBorrarViejo),
        QString("CREATE TRIGGER Pacientes_busqueda_au AFTER UPDATE OF Nombre, NoHistoria, "
                "NoIdentificacion ON Pacientes BEGIN %1 %2 END")
            .arg(kBorrarViejo, conConstantes(kInsertarNuevo)),
    };
    return ejecutarTodas(c, disparadores, error);
}

bool crearPostgresql(Conexion &c, QString *error)
{
    // An immutable fold an index can hold; unaccent() itself is only stable
    // because its dictionary could change. The same fold as the search's.
    if (!ejecutarTodas(c,
                       {"CREATE OR REPLACE FUNCTION zuv_plegar(text) RETURNS text LANGUAGE sql "
                        "IMMUTABLE STRICT PARALLEL SAFE AS "
                        "$$ SELECT lower(unaccent('unaccent'::regdictionary, $1)) $$",
                        "DROP INDEX IF EXISTS ix_Pacientes_plegado",
                        "CREATE INDEX ix_Pacientes_plegado ON Pacientes (zuv_plegar(Nombre), "
                        "Nombre)"},
                       error))
        return false;
    // pg_trgm is optional: without it (not installed, no right to add it) the
    // ordered index still serves the common searches.
    const ResultadoBd hay =
        c.consultar("SELECT COUNT(*) FROM pg_available_extensions WHERE name = 'pg_trgm'");
    if (!hay.ok || hay.vacio() || hay.filas.first().value(0).toInt() == 0)
        return true;
    if (!c.ejecutar("SAVEPOINT indice_trigramas").ok)
        return true;
    QString sinTrigramas;
    if (!ejecutarTodas(c,
                       {"CREATE EXTENSION IF NOT EXISTS pg_trgm",
                        "DROP INDEX IF EXISTS ix_Pacientes_plegado_trgm",
                        "DROP INDEX IF EXISTS ix_Pacientes_noidentificacion_trgm",
                        "CREATE INDEX ix_Pacientes_plegado_trgm ON Pacientes USING gin "
                        "(zuv_plegar(Nombre) gin_trgm_ops)",
                        "CREATE INDEX ix_Pacientes_noidentificacion_trgm ON Pacientes USING gin "
                        "(NoIdentificacion gin_trgm_ops)"},
                       &sinTrigramas)) {
        c.ejecutar("ROLLBACK TO SAVEPOINT indice_trigramas");
        return true;
    }
    return c.ejecutar("RELEASE SAVEPOINT indice_trigramas").ok;
}

} // namespace

void establecerAvance(Avance avance)
{
    avanceActual() = std::move(avance);
}

bool hayAvance()
{
    return bool(avanceActual());
}

bool crear(Conexion &c, QString *error)
{
    const ResultadoBd cuenta = c.consultar("SELECT COUNT(*) FROM Pacientes");
    if (!cuenta.ok) {
        if (error)
            *error = cuenta.error.descripcion;
        return false;
    }
    const qint64 pacientes = cuenta.vacio() ? 0 : cuenta.filas.first().value(0).toLongLong();
    if (pacientes > kPacientesSinAvance && !hayAvance()) {
        if (error)
            *error = QString("la base de datos tiene %1 pacientes y su índice de búsqueda tarda "
                             "en crearse; créelo desde la terminal con clinara --inicializar, "
                             "que muestra el avance")
                         .arg(pacientes);
        return false;
    }
    const bool ok = c.esSqlite() ? crearSqlite(c, pacientes, error) : crearPostgresql(c, error);
    if (ok && pacientes > kPacientesSinAvance)
        avisar("Índice de búsqueda creado.");
    return ok;
}

bool existe(Conexion &c)
{
    const ResultadoBd r =
        c.esSqlite() ? c.consultar("SELECT name FROM sqlite_master WHERE type = 'table' AND name = "
                                   "'PacientesPlegados'")
                     : c.consultar("SELECT indexname FROM pg_indexes WHERE indexname = "
                                   "'ix_pacientes_plegado'");
    return r.ok && !r.vacio();
}

} // namespace IndicePacientes
} // namespace data
