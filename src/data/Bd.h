#pragma once

#include "data/Conexiones.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

struct sqlite3;

class QSqlError;

namespace data
{

// What a failed data operation hands to the error reporter. `detalle` holds the
// statement with its placeholders, never the bound values or a password.
struct ErrorBd {
    int numero = 0;
    QString descripcion;
    QString fuente;
    QString detalle;
    // The store's own words for why, without the statement it quotes: what
    // a person is told. Empty when `descripcion` says it (an error built
    // from the first four alone leaves it so).
    QString motivoAlmacen = QString();
    bool hayError() const { return numero != 0 || !descripcion.isEmpty(); }
    // Why, on one line: the store's own words, else the description.
    QString motivo() const;
};

struct ResultadoBd {
    bool ok = false;
    QVector<QSqlRecord> filas;
    int filasAfectadas = -1;
    QVariant ultimoId;
    ErrorBd error;

    bool vacio() const { return filas.isEmpty(); }
    QVariant valor(int fila, const QString &columna) const
    {
        return fila < filas.size() ? filas.at(fila).value(columna) : QVariant();
    }
};

// The program's access to one store for one operation. Opening a store and
// logging in to a server costs far more than a statement, so a connection
// string's server connection stays open for the next operation of the same
// thread: taken on construction, handed back on destruction with no
// transaction left open. A connection the server dropped meanwhile, or an
// SQLite file replaced meanwhile, is opened anew before the next operation.
// A second Conexion to a store already in use on this thread (a nested
// operation) gets a connection of its own, closed on destruction.
class Conexion
{
public:
    // `Propia`: a connection of its own, closed on destruction, for work that
    // changes the connection's settings (the read-only runner).
    enum class Uso { Compartida, Propia };

    explicit Conexion(const QString &cadena, Uso uso = Uso::Compartida);
    // A resolved source, kept open between operations like a connection
    // string's (the read-only runner's own account on a server).
    Conexion(const FuenteDatos &fuente, Uso uso);
    // Opens a resolved source on a connection of its own (maintenance: the
    // installer, backups); with `crearArchivo` a missing SQLite file is
    // created (the installer only).
    Conexion(const FuenteDatos &fuente, bool crearArchivo);
    ~Conexion();
    Conexion(const Conexion &) = delete;
    Conexion &operator=(const Conexion &) = delete;

    bool abierta() const { return m_abierta; }
    // Why opening, or the last transaction command, failed.
    const ErrorBd &error() const { return m_error; }
    QSqlDatabase db() const;
    const FuenteDatos &fuente() const { return m_fuente; }
    bool esSqlite() const { return m_fuente.driver == "QSQLITE"; }
    bool soloLectura() const { return m_fuente.soloLectura; }

    // Every value is bound: `sql` uses '?' placeholders in the order of `valores`.
    ResultadoBd consultar(const QString &sql, const QVariantList &valores = {});
    ResultadoBd ejecutar(const QString &sql, const QVariantList &valores = {});
    // An UPDATE/DELETE that must touch exactly one record: 0 rows is a failure.
    ResultadoBd ejecutarUno(const QString &sql, const QVariantList &valores = {});

    // On SQLite a writing transaction takes the write lock when it starts.
    bool iniciarTransaccion();
    bool confirmar();
    void deshacer();
    // Whether a transaction of this connection is open.
    bool enTransaccion() const;

    // An identifier from data (a structure's internal name, a field's column),
    // checked against its naming rule, named as this store keeps it
    // (Bd::nombreGuardado) and quoted; "" when it breaks the rule. Every
    // statement of the program that names a structure's table or column
    // names it so.
    QString identificador(const QString &nombre) const;
    // SQL expression that folds case and accents of `expresion`.
    QString plegar(const QString &expresion) const;

private:
    void abrir(bool crearArchivo);
    bool conectar(bool crearArchivo);
    bool tomarAbierta();
    void guardarAbierta();
    void devolver();
    // Before an operation: a kept connection that the server dropped, or whose
    // SQLite file was replaced, is opened anew once; false when that failed.
    bool seguirViva();
    bool orden(const QString &sql);
    QVariant ligable(const QVariant &valor) const;
    sqlite3 *manejadorSqlite() const;
    // The driver's error, with the system's reason when SQLite could not read or write its file.
    ErrorBd errorAlmacen(const QSqlError &e, const QString &detalle) const;
    ResultadoBd correr(const QString &sql, const QVariantList &valores, bool traerFilas);

    QString m_nombre;
    FuenteDatos m_fuente;
    bool m_abierta = false;
    bool m_compartida = false; // taken from, and handed back to, this thread's open connections
    ErrorBd m_error;
};

namespace Bd
{

// One-shot helpers: open, run, close.
ResultadoBd consultar(const QString &cadena, const QString &sql, const QVariantList &valores = {});
ResultadoBd ejecutar(const QString &cadena, const QString &sql, const QVariantList &valores = {});
ResultadoBd ejecutarUno(const QString &cadena, const QString &sql,
                        const QVariantList &valores = {});
// Runs `trabajo` in one transaction; any false return or failed statement
// rolls everything back.
bool transaccion(const QString &cadena, const std::function<bool(Conexion &)> &trabajo,
                 ErrorBd *error = nullptr);
// Opens and closes one connection: the start-up connection test.
bool probar(const QString &cadena, ErrorBd *error = nullptr);
// Closes the calling thread's idle connections, for work that needs a store
// nobody is connected to (a server copying a database).
void cerrarConexiones();

// Folds case and accents: "María José Núñez" -> "maria jose nunez".
QString plegarTexto(const QString &texto);
// Escapes '\', '%' and '_' for a LIKE pattern with ESCAPE '\'.
QString escaparLike(const QString &texto);
// Naming rule of identifiers that come from data: a letter, then letters,
// digits or '_', at most 64 characters.
bool identificadorValido(const QString &nombre);
// The name a store keeps for an identifier from data, so that the plain
// name a clinic writes in its queries finds it in any letter case: a server
// folds an unquoted name to lower case (its ASCII letters), so there it is
// kept folded; SQLite finds a name in any letter case, and keeps it as
// written.
QString nombreGuardado(const QString &nombre, const QString &driver);

// What one designer's query may take before the runner stops it: one slip
// must not hold every workstation that opens the field.
inline constexpr int kFilasConsultaUsuario = 10000;
inline constexpr int kMsConsultaUsuario = 5000;
// The largest value such a query may build or read: a list item, not a file.
inline constexpr int kBytesValorConsulta = 1 << 20;

// Runs one user-typed SELECT (or WITH) statement, read-only for the whole
// session: on SQLite on a connection of its own, on a server on the kept
// connection of the source's account for queries (UsuarioConsultas), which
// holds no right but reading the clinic's tables; a server source without
// that account runs none. "<Valor a Buscar>" becomes one bound parameter; a
// quoted literal around it keeps its text, so '%<Valor a Buscar>%' still
// matches anywhere. With `comillaInvertida` a back-quote stands for the
// single quote. A statement that calls a function outside the allowed list
// (ConsultaUsuario), or reads an account's password or hint, is refused with
// Errores::kSentenciaNoValida. One that runs past
// `milisegundos`, gives more than `maxFilas` rows or builds or reads a value
// over kBytesValorConsulta fails with Errores::kLimiteConsulta and no rows.
// A failure's words name the typed value by its mark, never quote it.
ResultadoBd consultarSoloLectura(const QString &cadena, const QString &sql,
                                 const QString &valorBuscar = QString(),
                                 bool comillaInvertida = true, int maxFilas = kFilasConsultaUsuario,
                                 int milisegundos = kMsConsultaUsuario);
// The statement the runner would prepare and its values (exposed for tests).
// `postgresql` reads the text as PostgreSQL does (nested comments, E'' and
// dollar-quoted literals), else as SQLite does.
bool prepararConsultaUsuario(const QString &sql, const QString &valorBuscar, bool comillaInvertida,
                             QString &sentencia, QVariantList &valores, QString *error,
                             bool postgresql = false);

// Whether the server on `c` accepts `sql`, a list's or search's stored query
// (a back-quote standing for a quote), as the runner would send it: read by
// the runner's own check (ConsultaUsuario::preparar), then parsed by the
// server and never run, inside the transaction open on `c`, so that it sees
// what that transaction changed; a refusal leaves the transaction as it was.
// A server's connection only. False with `error` saying why.
bool aceptaConsultaUsuario(Conexion &c, const QString &sql, QString *error);

} // namespace Bd

// Access forms of the program's SQL ("TOP n", accent classes...), mapped once.
namespace Sql
{
// "TOP n" -> " LIMIT n"
QString limite(int n);
// Condition that every word of `texto` appears in `columna`, accent- and
// case-insensitive; appends the bound values to `valores`.
QString condicionPalabras(const Conexion &c, const QString &columna, const QString &texto,
                          QVariantList &valores);
} // namespace Sql

} // namespace data
