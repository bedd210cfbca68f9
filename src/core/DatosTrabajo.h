#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace data
{
class FilaRetenida;
struct Sesion;
} // namespace data

namespace core
{

// What a load of the working data came to.
enum class CargaDatos {
    Cargados,
    CuentaAusente, // the account is no longer stored as it was checked
    Fallida        // already reported
};

// Loads the signed-in account's working data into data::sesion(): sign-in
// date, data folders, report lines, new-patient defaults, options, the
// account's preferences and permissions, the template menu list and the
// recovery folder. Reads the stores only; on disk it may create folders.
// A failure is reported (routine "funBD_Datos", shown over `ventana`).
// Called once per run, after the connection strings (and, on a backup copy,
// the data folder) are set.
//
// The account is the one the sign-in checked, held as it was read
// (data::filaCuenta()): renamed, deleted or replaced meanwhile, it is gone,
// nothing of it is loaded and nothing is reported; whatever carries its name
// by then is another account.
CargaDatos funBD_Datos(const data::FilaRetenida &cuenta, QWidget *ventana = nullptr);
// The same for the account stored under `nombre` (in another letter case
// when one account alone matches), for a caller that knows it by name only;
// none is a failure. True after a complete load.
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
