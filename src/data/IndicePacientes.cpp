#include "data/IndicePacientes.h"

#include "data/Bd.h"

#include <QSet>
#include <QStringList>

namespace data
{
namespace IndicePacientes
{

namespace
{

void avisar(const Avance &avance, const QString &texto)
{
    if (avance)
        avance(texto);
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

// One segment per index: a term's list is then one run the index can skip
// through, so a rare term joined with a common one reads only what it needs.
// Later rows go to small segments the index merges on its own.
bool compactarTrigramas(Conexion &c, const Avance &avance, QString *error)
{
    avisar(avance, "Índice de búsqueda: compactando el índice de trigramas...");
    return ejecutarTodas(
        c, {"INSERT INTO PacientesBusqueda (PacientesBusqueda) VALUES ('optimize')"}, error);
}

// The short-piece index: a word per character and per pair of characters
// of each folded name and identification number (lowered as LIKE compares
// it), contentless since its words are made from PacientesPlegados. Its
// triggers hand it the same words to delete.
bool crearPiezas(Conexion &c, const Avance &avance, QString *error)
{
    avisar(avance, "Índice de búsqueda: construyendo el índice de partes cortas...");
    return ejecutarTodas(
        c,
        {"DROP TRIGGER IF EXISTS PacientesPlegados_piezas_ai",
         "DROP TRIGGER IF EXISTS PacientesPlegados_piezas_ad",
         "DROP TABLE IF EXISTS PacientesPiezas",
         "CREATE VIRTUAL TABLE PacientesPiezas USING fts5(Plegado, NoIdentificacion, "
         "content = '', tokenize = 'ascii', detail = 'column', columnsize = 0)",
         "INSERT INTO PacientesPiezas (rowid, Plegado, NoIdentificacion) SELECT Id, "
         "zuv_piezas(Plegado), zuv_piezas(lower(NoIdentificacion)) FROM PacientesPlegados",
         "INSERT INTO PacientesPiezas (PacientesPiezas) VALUES ('optimize')",
         "CREATE TRIGGER PacientesPlegados_piezas_ai AFTER INSERT ON PacientesPlegados BEGIN "
         "INSERT INTO PacientesPiezas (rowid, Plegado, NoIdentificacion) VALUES (new.Id, "
         "zuv_piezas(new.Plegado), zuv_piezas(lower(new.NoIdentificacion))); END",
         "CREATE TRIGGER PacientesPlegados_piezas_ad AFTER DELETE ON PacientesPlegados BEGIN "
         "INSERT INTO PacientesPiezas (PacientesPiezas, rowid, Plegado, NoIdentificacion) "
         "VALUES ('delete', old.Id, zuv_piezas(old.Plegado), "
         "zuv_piezas(lower(old.NoIdentificacion))); END"},
        error);
}

bool crearSqlite(Conexion &c, qint64 pacientes, const Avance &avance, QString *error)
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
        "DROP TABLE IF EXISTS PacientesPiezas",
        "DROP TABLE IF EXISTS PacientesPlegados",
    };
    if (!ejecutarTodas(c, quitar, error))
        return false;
    // Filled before its triggers and indexes exist: one pass over Pacientes,
    // then each index is built once, sorted, instead of row by row. The Ids
    // follow the search list, kPasoId apart, so a search reads its rows in
    // list order and stops at a full list. An empty name sorts apart from the
    // row values the triggers compare: those go past the ordered part.
    avisar(avance,
           QString("Índice de búsqueda: plegando %1 nombres de pacientes...").arg(pacientes));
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
    avisar(avance, "Índice de búsqueda: ordenando los nombres...");
    if (!ejecutarTodas(c,
                       {"CREATE INDEX ix_PacientesPlegados_Plegado ON PacientesPlegados "
                        "(Plegado, Nombre)"},
                       error))
        return false;
    // The trigram index keeps no copy of the text: it reads PacientesPlegados.
    // Without positions (detail=column) a word is the set of its trigrams;
    // the search confirms every candidate with LIKE, so that loses nothing.
    avisar(avance, "Índice de búsqueda: construyendo el índice de trigramas...");
    if (!ejecutarTodas(
            c,
            {"CREATE VIRTUAL TABLE PacientesBusqueda USING fts5(Plegado, NoIdentificacion, "
             "content = 'PacientesPlegados', content_rowid = 'Id', tokenize = 'trigram', "
             "detail = 'column', columnsize = 0)",
             "INSERT INTO PacientesBusqueda (PacientesBusqueda) VALUES ('rebuild')"},
            error))
        return false;
    if (!compactarTrigramas(c, avance, error))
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
    return ejecutarTodas(c, disparadores, error) && crearPiezas(c, avance, error);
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

// The pieces of one and two characters of the folded name and of the
// identification number (as PostgreSQL's LIKE compares it, with its letter
// case), each set in an array index: trigrams cannot find those.
bool crearPiezasPostgresql(Conexion &c, const Avance &avance, QString *error)
{
    avisar(avance, "Índice de búsqueda: construyendo el índice de partes cortas...");
    return ejecutarTodas(
        c,
        {"CREATE OR REPLACE FUNCTION zuv_piezas(text) RETURNS text[] LANGUAGE sql IMMUTABLE "
         "STRICT PARALLEL SAFE AS $$ SELECT ARRAY(SELECT DISTINCT substr($1, i, n) FROM "
         "generate_series(1, char_length($1)) AS i, generate_series(1, 2) AS n "
         "WHERE i + n - 1 <= char_length($1)) $$",
         "DROP INDEX IF EXISTS ix_Pacientes_piezas",
         "DROP INDEX IF EXISTS ix_Pacientes_noidentificacion_piezas",
         "CREATE INDEX ix_Pacientes_piezas ON Pacientes USING gin (zuv_piezas(zuv_plegar(Nombre)))",
         "CREATE INDEX ix_Pacientes_noidentificacion_piezas ON Pacientes USING gin "
         "(zuv_piezas(NoIdentificacion))",
         // The planner weighs a piece by the statistics of the new expressions.
         "ANALYZE Pacientes"},
        error);
}

// The patients of the store, or -1 when a build over them would take longer
// than a moment and no terminal shows its progress (error set).
qint64 pacientesPorIndexar(Conexion &c, const Avance &avance, QString *error)
{
    const ResultadoBd cuenta = c.consultar("SELECT COUNT(*) FROM Pacientes");
    if (!cuenta.ok) {
        if (error)
            *error = cuenta.error.descripcion;
        return -1;
    }
    const qint64 pacientes = cuenta.vacio() ? 0 : cuenta.filas.first().value(0).toLongLong();
    if (pacientes > kPacientesSinAvance && !avance) {
        if (error)
            *error = QString("la base de datos tiene %1 pacientes y su índice de búsqueda tarda "
                             "en crearse; créelo desde la terminal con clinara --inicializar, "
                             "que muestra el avance")
                         .arg(pacientes);
        return -1;
    }
    return pacientes;
}

bool tablaSqlite(Conexion &c, const char *nombre)
{
    const ResultadoBd r =
        c.consultar("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", {nombre});
    return r.ok && !r.vacio();
}

} // namespace

bool crear(Conexion &c, QString *error, const Avance &avance)
{
    const qint64 pacientes = pacientesPorIndexar(c, avance, error);
    if (pacientes < 0)
        return false;
    const bool ok = c.esSqlite()
                        ? crearSqlite(c, pacientes, avance, error)
                        : crearPostgresql(c, error) && crearPiezasPostgresql(c, avance, error);
    if (ok && pacientes > kPacientesSinAvance)
        avisar(avance, "Índice de búsqueda creado.");
    return ok;
}

bool agregarPiezas(Conexion &c, QString *error, const Avance &avance)
{
    if (existe(c))
        return true;
    if (c.esSqlite() && !tablaSqlite(c, "PacientesPlegados"))
        return crear(c, error, avance);
    const qint64 pacientes = pacientesPorIndexar(c, avance, error);
    if (pacientes < 0)
        return false;
    // The trigram index of an SQLite store was left in many segments.
    const bool ok = c.esSqlite()
                        ? crearPiezas(c, avance, error) && compactarTrigramas(c, avance, error)
                        : crearPiezasPostgresql(c, avance, error);
    if (ok && pacientes > kPacientesSinAvance)
        avisar(avance, "Índice de búsqueda creado.");
    return ok;
}

QByteArray piezasCortas(const QString &texto)
{
    const QList<uint> letras = texto.toUcs4();
    QSet<QByteArray> vistas;
    QByteArray r;
    const auto agregar = [&](qsizetype desde, qsizetype largo) {
        const auto *inicio = reinterpret_cast<const char32_t *>(letras.constData()) + desde;
        const QByteArray palabra = QString::fromUcs4(inicio, largo).toUtf8().toHex();
        if (vistas.contains(palabra))
            return;
        vistas.insert(palabra);
        if (!r.isEmpty())
            r += ' ';
        r += palabra;
    };
    for (qsizetype i = 0; i < letras.size(); ++i) {
        agregar(i, 1);
        if (i + 1 < letras.size())
            agregar(i, 2);
    }
    return r;
}

QString pieza(const QString &parte)
{
    return QString::fromLatin1(parte.toUtf8().toHex());
}

bool existe(Conexion &c)
{
    if (c.esSqlite())
        return tablaSqlite(c, "PacientesPlegados") && tablaSqlite(c, "PacientesPiezas");
    const ResultadoBd r = c.consultar("SELECT COUNT(*) AS n FROM pg_indexes WHERE indexname IN "
                                      "('ix_pacientes_plegado', 'ix_pacientes_piezas')");
    return r.ok && r.valor(0, "n").toInt() == 2;
}

} // namespace IndicePacientes
} // namespace data
