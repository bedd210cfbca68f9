#pragma once

#include "data/Conexiones.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

struct sqlite3;

namespace data
{

// What a failed data operation hands to the error reporter. `detalle` holds the
// statement with its placeholders, never the bound values or a password.
struct ErrorBd {
    int numero = 0;
    QString descripcion;
    QString fuente;
    QString detalle;
    bool hayError() const { return numero != 0 || !descripcion.isEmpty(); }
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

// One connection for one operation: opened on construction under a unique
// name, closed and removed on destruction. Nothing stays open between
// operations.
class Conexion
{
public:
    explicit Conexion(const QString &cadena);
    // Opens a resolved source; with `crearArchivo` a missing SQLite file is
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

    // An identifier from data (a structure's internal name, a field's column),
    // checked against its naming rule and quoted; "" when it breaks the rule.
    QString identificador(const QString &nombre) const;
    // SQL expression that folds case and accents of `expresion`.
    QString plegar(const QString &expresion) const;

private:
    void abrir(bool crearArchivo);
    bool orden(const QString &sql);
    QVariant ligable(const QVariant &valor) const;
    sqlite3 *manejadorSqlite() const;
    ResultadoBd correr(const QString &sql, const QVariantList &valores, bool traerFilas);

    QString m_nombre;
    FuenteDatos m_fuente;
    bool m_abierta = false;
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

// Folds case and accents: "María José Núñez" -> "maria jose nunez".
QString plegarTexto(const QString &texto);
// Escapes '\', '%' and '_' for a LIKE pattern with ESCAPE '\'.
QString escaparLike(const QString &texto);
// Naming rule of identifiers that come from data: a letter, then letters,
// digits or '_', at most 64 characters.
bool identificadorValido(const QString &nombre);

// What one designer's query may take before the runner stops it: one slip
// must not hold every workstation that opens the field.
inline constexpr int kFilasConsultaUsuario = 10000;
inline constexpr int kMsConsultaUsuario = 5000;

// Runs one user-typed SELECT (or WITH) statement on a connection of its own,
// read-only for the whole session. "<Valor a Buscar>" becomes one bound
// parameter; a quoted literal around it keeps its text, so
// '%<Valor a Buscar>%' still matches anywhere. With `comillaInvertida` a
// back-quote stands for the single quote. A statement that runs past
// `milisegundos` or gives more than `maxFilas` rows fails with
// Errores::kLimiteConsulta and no rows.
ResultadoBd consultarSoloLectura(const QString &cadena, const QString &sql,
                                 const QString &valorBuscar = QString(),
                                 bool comillaInvertida = true, int maxFilas = kFilasConsultaUsuario,
                                 int milisegundos = kMsConsultaUsuario);
// The statement the runner would prepare and its values (exposed for tests).
bool prepararConsultaUsuario(const QString &sql, const QString &valorBuscar, bool comillaInvertida,
                             QString &sentencia, QVariantList &valores, QString *error);

} // namespace Bd

// Access forms of the documented SQL, mapped once.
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
