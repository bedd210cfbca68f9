#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace data
{

// The check and rewrite of one statement that a document structure's
// designer typed (a list or search field's query). It reads the text as the
// store will: comments, literals (standard, E'' with its backslash escapes,
// dollar-quoted), quoted names. What it sends has no comment, and every
// literal in the plain '...' form, so the store cannot read the text
// otherwise than it was checked.
namespace ConsultaUsuario
{

enum class Dialecto { Sqlite, Postgresql };

// One SELECT (or WITH) statement calling only functions of the allowed list.
// "<Valor a Buscar>" becomes one bound parameter (PostgreSQL's $n, SQLite's
// ?); a literal that holds it keeps its text around it. With
// `comillaInvertida` a back-quote stands for the single quote. On a refusal
// `error` says why, in the program's words, naming what was refused.
// `trasPunto` gets the names PostgreSQL reads as a call when they name no
// column ("(x).f", "t.f" mean f(x), f(t)): those outside the allowed list,
// for the server to say which of them are functions.
bool preparar(const QString &sql, const QString &valorBuscar, bool comillaInvertida,
              Dialecto dialecto, QString &sentencia, QVariantList &valores, QString *error,
              QStringList *trasPunto = nullptr);

// One piece of a statement as preparar() reads it: a name, a quoted name, a
// symbol ("." "," "("...), or anything else (a literal, a number, the
// marker); comments and blanks are no piece.
enum class ClasePieza { Nombre, NombreCitado, Simbolo, Otra };
struct PiezaLeida {
    ClasePieza clase;
    QString texto; // a name as written; a quoted name without its quotes; a symbol
    int inicio;    // where it stands in the text given, quotes included
    int largo;
};
// The pieces of `sql` read as preparar() reads it (comments, literals of
// every form, quoted names), in order. False, with `error` saying why, for a
// text it cannot read surely; what it would refuse beside that is no matter.
bool leerPiezas(const QString &sql, bool comillaInvertida, Dialecto dialecto,
                QVector<PiezaLeida> &piezas, QString *error = nullptr);

// Functions a list's query may call, by name in any letter case: ordinary
// text, number, date and aggregate functions. Nothing that acts on other
// sessions, locks, settings, files or large objects, nor anything that runs
// a statement given as text.
bool funcionPermitida(const QString &nombre);

// Columns no designer's statement may read: the accounts' password hashes
// and their hints.
bool columnaSecreta(const QString &tabla, const QString &columna);

// The program's words for a statement refused or stopped, beside the rules
// above; each names what it refused.

// Why the runner stopped one call of `funcion` (instr, replace, LIKE...):
// it would compare two long values at every place of one in the other.
QString textoTrabajoExcesivo(const QString &funcion);
// A list's limits: rows, the bytes of one value, time.
QString textoLimiteFilas(int maxFilas);
QString textoLimiteValor(int bytes);
QString textoLimiteTiempo(int milisegundos);
// A password or hint column ("Usuarios.Contraseña") the statement reads.
QString textoColumnaSecreta(const QString &columna);
// A function outside the allowed list.
QString textoFuncionNegada(const QString &funcion);
// A write into `tabla` with `orden` (INSERT, UPDATE, DELETE).
QString textoEscritura(const QString &tabla, const QString &orden);
// A function outside the allowed list that PostgreSQL reads in "(x).f".
QString textoFuncionTrasPunto(const QString &funcion);
// One of SQLite's internal settings read as a table ("pragma_x").
QString textoAjusteInterno(const QString &nombre);
// Any other action SQLite's authorizer refused (its action code), on `objeto`.
QString textoAccionNegada(int accionSqlite, const QString &objeto);
// A write or lock the server's read-only transaction refused, in its words.
QString textoSoloLectura(const QString &delServidor);
// What the account for queries may not do, as the server said it about `sentencia`.
QString textoSinPermiso(const QString &delServidor, const QString &sentencia);
// A refusal that named nothing.
QString textoMasQueLeer();
// The store's message `texto` with `valor`, the text typed for the search,
// named by its mark where the message quotes it ("invalid input syntax for
// type smallint: "<Valor a Buscar>""): what the list says and the log keeps
// never holds what was typed.
QString sinValorBuscado(const QString &texto, const QString &valor);

} // namespace ConsultaUsuario
} // namespace data
