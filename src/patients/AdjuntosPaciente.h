#pragma once

#include "data/Bd.h"
#include "data/FilaRetenida.h"
#include "data/LecturaArchivo.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QSqlRecord;

namespace patients
{

// One attached file of a patient as the attachments grid lists it.
struct FilaAdjunto {
    QString nombre;   // "Documento"
    QString tipo;     // "Tipo": the file type's description
    QString usuario;  // "Usuario"
    QString guardado; // "Guardado": "dd/mm/yy - hh:mm"
    QString archivo;  // "NombreArchivo": the stored file name
    QString ruta;     // the file in the `Archivo` folder
};

namespace adjuntos
{

// A file name taken from a row that stays inside its folder: no separator,
// no "." or "..".
bool nombreSimple(const QString &nombre);
// A stored date and time as the stores hand it back (a value or ISO text);
// invalid for NULL.
QDateTime momentoGuardado(const QVariant &valor);
// A row of `DocumentosAdjuntos` read against the `Archivo` folder `carpeta`;
// nothing when its file is not there. Without a stored date the file's
// creation time is shown, or its last change where the file system keeps no
// creation time.
std::optional<FilaAdjunto> leer(const QSqlRecord &fila, const QString &carpeta);
// The message for a row whose file is missing.
QString textoFaltante(const QString &nombre, const QString &ruta);

// The attached files of the store and of the `Archivo` folder `carpeta`,
// rows addressed by (`NoHistoria`, `Archivo`); every value bound.
class Repositorio
{
public:
    Repositorio(const QString &cadena, const QString &carpeta)
        : m_cadena(cadena), m_carpeta(carpeta)
    {
    }

    // Whether another file of `noHistoria` than `archivo` has the display
    // name `nombre`, ignoring case; rows whose file is missing count too.
    // Nothing when the store cannot be read (`error()`).
    std::optional<bool> nombreUsado(const QString &noHistoria, const QString &nombre,
                                    const QString &archivo = QString());
    // Copies `origen` (a link at it followed as `enlace` says) to the new
    // file `archivo` and inserts its row, for the patient held by its number
    // and its name `paciente`; a failed insert removes the copy. A patient no
    // longer stored as held gets nothing (`pacienteAusente()`).
    bool registrar(const QString &noHistoria, const QString &paciente, const QString &origen,
                   data::Lectura::Enlace enlace, const QString &nombre, const QString &archivo,
                   const QDateTime &momento, const QString &usuario);
    // An attached file's row as the list showed it: its owner's number, its
    // stored file and its name.
    static data::FilaRetenida filaAdjunto(const QString &noHistoria, const QString &archivo,
                                          const QString &nombre);
    // Renames the held row `adjunto` of the patient held by its number and
    // its name `paciente`. A patient no longer stored as held
    // (`pacienteAusente()`), or a row gone or renamed meanwhile
    // (kSinRegistroActual), changes nothing.
    bool renombrar(const data::FilaRetenida &adjunto, const QString &paciente,
                   const QString &nuevo);
    // Deletes the held row and then its file in one transaction, as above: a
    // file that is there and cannot be removed keeps the row
    // (`archivoBloqueado()`).
    bool eliminar(const data::FilaRetenida &adjunto, const QString &paciente);

    const data::ErrorBd &error() const { return m_error; }
    bool archivoBloqueado() const { return m_bloqueado; }
    bool pacienteAusente() const { return m_ausente; }

private:
    bool falloArchivo(const QString &descripcion, const QString &ruta);
    // Runs `cambio` in one transaction while the held patient is stored as
    // held, kept so on a server until the change commits.
    bool delPaciente(const data::FilaRetenida &adjunto, const QString &paciente,
                     const std::function<bool(data::Conexion &, data::ErrorBd &)> &cambio);

    QString m_cadena;
    QString m_carpeta;
    data::ErrorBd m_error;
    bool m_bloqueado = false;
    bool m_ausente = false;
};

} // namespace adjuntos

} // namespace patients
