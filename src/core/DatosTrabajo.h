#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace data
{
struct Sesion;
}

namespace core
{

// Loads the signed-in account's working data into data::sesion(): sign-in
// date, data folders, report lines, new-patient defaults, options, the
// account's preferences and permissions, the template menu list and the
// recovery folder. Reads the stores only; on disk it may create folders.
// Returns false after a failure, which it has already reported (routine
// "funBD_Datos", shown over `ventana`). Called once per run, after the
// connection strings (and, on a backup copy, the data folder) are set.
bool funBD_Datos(const QString &nombre, QWidget *ventana = nullptr);

namespace DatosTrabajo
{

// The one main-PC rule: this computer is the main PC when the program folder
// holds the main store file "ZUV Datos.mdb" as a file that is not hidden.
bool esEquipoPrincipal();

// The data folder by that rule: on the main PC the program folder's
// "ZUV Datos/" (created when missing); elsewhere the stored location
// `UbicacionZUVDatos` ending with a separator, or "" when none is stored or it
// is not an absolute path. The result may name a folder that does not exist.
QString carpetaDatos(bool equipoPrincipal, const QString &ubicacionGuardada);

// Fills the four folder variables from a data folder: the subfolders
// Archivo, Plantillas and Referencias are created when missing, and every
// variable whose folder does not exist becomes "". An empty data folder
// leaves all four empty and creates nothing.
void asignarCarpetas(data::Sesion &s, const QString &carpetaDatos);

// The signed-in account's row as the loader reads it, by its name: the
// columns of it that the session holds (data::Sesion::cuentaLeida).
extern const char *const kSqlCuenta;

// The store the working data was loaded from (reports read the same one).
QString cadenaInformes();

} // namespace DatosTrabajo
} // namespace core
