#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace data {

// First start: program folder, data-source file, data folder, the main store
// with its built-in account and single-row tables, and the reference store
// imported from CSV.
namespace Instalacion {

struct Resultado {
    bool ok = false;
    QStringList mensajes; // what was done, or why nothing was
};

Resultado inicializar(const QString &claveAdministrador, const QString &carpetaReferencias);

// True when the main store already holds the program's tables.
bool almacenPrincipalExiste();

// The data folder of the main PC and its three subfolders.
bool crearCarpetas(QString *error);
// Creates the main store when it has no tables yet; `creado` tells whether it did.
bool crearAlmacenPrincipal(const QString &claveAdministrador, bool &creado, QString *error);
// Creates the reference store from cie10.csv, departamentos.csv and ciudades.csv.
bool crearAlmacenReferencia(const QString &carpetaCsv, QStringList &mensajes);

// Reads an RFC-4180 CSV file (UTF-8, one header line) expecting `columnas`
// fields per line. On a malformed line names the file and the line.
bool leerCsv(const QString &ruta, int columnas, QVector<QStringList> &filas, QString *error);

} // namespace Instalacion
} // namespace data
