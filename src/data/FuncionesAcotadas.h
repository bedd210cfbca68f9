#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

namespace data
{

// SQLite functions whose one call could run far past a designer's query's
// time limit, replaced on that query's connection by bounded ones. The step
// counter that enforces the limit runs only between calls, and the value
// limit (SQLITE_LIMIT_LENGTH) bounds what a call keeps, not what it does:
// printf goes through the whole precision of "%.*c" after its text is over
// the limit (and then gives NULL, as if the value were empty); instr,
// replace, the trims, LIKE and GLOB work with the product of two values'
// lengths; group_concat goes on over endless rows once its text is over the
// limit. The bounded ones end the call at once: a value over the limit as
// SQLITE_TOOBIG, too much work with `motivo()`. Within the bounds SQLite's
// own function answers, on an empty in-memory connection, so a result is
// exactly what it would have been; group_concat keeps its text as SQLite's
// own keeps it, frame after frame of a window (tests/data's
// tst_funcionesacotadas runs both over one table of inputs).
class FuncionesAcotadas
{
public:
    // Installs the bounded functions on `conexion`, a connection that runs
    // one designer's statement; they are removed on destruction.
    explicit FuncionesAcotadas(sqlite3 *conexion);
    ~FuncionesAcotadas();
    FuncionesAcotadas(const FuncionesAcotadas &) = delete;
    FuncionesAcotadas &operator=(const FuncionesAcotadas &) = delete;

    // Why a bounded function stopped the statement; empty when none did.
    const QString &motivo() const { return m_motivo; }

    // One replaced function, and what SQLite hands its calls back.
    struct Definicion;
    struct Registro {
        FuncionesAcotadas *propias;
        const Definicion *definicion;
    };

private:
    static void escalar(sqlite3_context *contexto, int argc, sqlite3_value **argv);
    // SQLite's own `nombre` over the same values as `contexto`'s result: the
    // type of that result, or 0 when the call failed (`contexto` says why).
    int delegar(sqlite3_context *contexto, const char *nombre, int argc, sqlite3_value **argv);
    // Whether SQLite's own printf or format writes nothing for these values.
    bool formatoVacio(const char *nombre, int argc, sqlite3_value **argv);
    // "SELECT nombre(?1, ...)" on the scratch connection; `conMarca` puts one
    // character before the format.
    sqlite3_stmt *sentencia(const char *nombre, int argc, bool conMarca = false);

    sqlite3 *m_conexion;
    sqlite3 *m_borrador = nullptr; // opened at the first call that needs it
    QHash<QByteArray, sqlite3_stmt *> m_sentencias;
    std::vector<Registro> m_registros;
    QString m_motivo;
};

} // namespace data
