#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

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

} // namespace adjuntos

} // namespace patients
