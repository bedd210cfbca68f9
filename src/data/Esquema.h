#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace data
{

class Conexion;

// The main and reference stores declared once, with a DDL mapping per driver.
namespace Esquema
{

// The version a store created now has. Raise it together with the declared
// tables and a new step at the end of pasosPrincipales() (Actualizaciones.cpp).
inline constexpr int kVersion = 10;

enum class Tipo {
    Texto,      // TEXT(n) -> VARCHAR(n); n = 0 means "length set by the form" (255)
    TextoLargo, // LONGTEXT -> TEXT
    Byte,       // BYTE -> SMALLINT 0..255
    Corto,      // SHORT -> SMALLINT
    Entero,     // LONG -> INTEGER
    Booleano,   // BIT -> BOOLEAN
    Fecha,      // DATETIME used as a date
    FechaHora,  // DATETIME
    Autonumero  // AUTOINCREMENT
};

struct Columna {
    QString nombre;
    Tipo tipo;
    int largo = 0;
    bool noNulo = false;
    QString predeterminado; // SQL literal, "" = none
};

struct Tabla {
    QString nombre;
    QVector<Columna> columnas;
    QVector<QStringList> unicos; // unique indexes (columns, or an expression such as LOWER(x))
};

QVector<Tabla> tablasPrincipales();
QVector<Tabla> tablasReferencia();

// The table's primary key columns (empty when its keys are unique indexes
// only): `Documentos` is keyed on (NoHistoria, NoDocumento), which the
// structure data tables reference.
QStringList clavePrimaria(const Tabla &t);

// The column type text for a driver ("QSQLITE" or "QPSQL").
QString tipoSql(const Columna &c, const QString &driver);
QString crearTabla(const Tabla &t, const QString &driver);
QStringList crearIndices(const Tabla &t, const QString &driver);
// The name part of a unique index over `columnas` (columns or expressions).
QString nombreIndice(const QStringList &columnas);

// What makes the store itself give an account inserted without an
// `Identidad` (as the family's other programs insert accounts, knowing
// nothing of it) one of its own, in the form nuevaIdentidadCuenta() writes:
// a trigger on SQLite, which cannot add a column with such a default, and
// the column's default on a server. Each can run again over a store that has
// it.
QStringList identidadDeCuentas(const QString &driver);

// Creates every missing table of the given set and records `version`, inside
// the transaction the caller holds on `c`; on PostgreSQL also the unaccent
// extension the searches use.
bool crearTablas(Conexion &c, const QVector<Tabla> &tablas, int version, QString *error);
// The same in a transaction of its own, recording kVersion.
bool crear(Conexion &c, const QVector<Tabla> &tablas, QString *error);

// Whether the store holds a table of that name (any letter case).
bool tablaExiste(Conexion &c, const QString &nombre);
// Stored schema version; 0 when the store has no version yet (not set up).
int versionGuardada(Conexion &c);
// Writes the stored version, inside the caller's transaction.
bool guardarVersion(Conexion &c, int version, QString *error);

// Default permission text: five flags, none granted.
inline constexpr const char *kPermisosNinguno = "0;0;0;0;0";
inline constexpr const char *kPermisosTodos = "1;1;1;1;1";

} // namespace Esquema
} // namespace data
