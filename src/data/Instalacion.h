#pragma once

#include "data/Avance.h"
#include "data/Esquema.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace data
{

// First start: program folder, data-source file, data folder, the main store
// with its built-in account and single-row tables, and the reference store
// imported from CSV.
namespace Instalacion
{

struct Resultado {
    bool ok = false;
    QStringList mensajes; // what was done, or why nothing was
    // What the upgrade did that goes to the error log (EstadoAlmacen::informe).
    QStringList informe;
};

// Sets up or completes this computer's program folder and stores. Everything
// is checked before anything is written: a refused run (a password of the
// wrong length, a store made by a newer program, a server that cannot be
// reached) creates no folder and no file; one refused once it has begun (the
// store cannot be made where the data-source file says, the disk is full)
// takes back the folders and files it made. The main store's tables and its
// starting rows (Administrador, the single-row options, the payer
// "Particular") are written in one transaction; a store that lacks some of the
// rows gets them on the next run, and a store of an older version is upgraded;
// a long upgrade step tells `avance` what it is doing.
Resultado inicializar(const QString &claveAdministrador, const QString &carpetaReferencias,
                      const Avance &avance = {});

// "" when `clave` is acceptable for the Administrador account (4 to 10
// characters, blanks at the ends aside); otherwise the reason, in Spanish.
QString validarClaveAdministrador(const QString &clave);

// True when setting up would create the Administrador account, so it needs
// its password: the main store is missing, not set up, or lacks the account.
bool necesitaClaveAdministrador();

// The data folder of the main PC and its three subfolders; folders created
// here are readable only by their owner.
bool crearCarpetas(QString *error);
// Creates the reference store from cie10.csv, departamentos.csv and ciudades.csv.
bool crearAlmacenReferencia(const QString &carpetaCsv, QStringList &mensajes);

// Writes "Permisos PostgreSQL.sql" in the program folder: the `ordenes` a
// database administrator runs once on `baseDatos`. Returns the file's path;
// false in `escrito`, with `error` saying why, when the old file stays.
QString escribirPermisosPendientes(const QString &baseDatos, const QStringList &ordenes,
                                   bool *escrito, QString *error);

// Reads an RFC-4180 CSV file (UTF-8, one header line) holding a value per
// column of `columnas` on each line, none longer than its column takes (in
// characters, as both stores count them; a column of no length takes any).
// On a malformed line, or a value too long, names the file, the line and
// the column, never quoting the value.
bool leerCsv(const QString &ruta, const QVector<Esquema::Columna> &columnas,
             QVector<QStringList> &filas, QString *error);

} // namespace Instalacion
} // namespace data
