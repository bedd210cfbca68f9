#pragma once

#include "data/TextoArchivo.h"

#include <QString>

namespace core
{

// What a typed sign-in asked to remember. Empty values were not remembered
// (or could not be deciphered, which reads the same).
struct InicioRecordado {
    QString nombre;
    QString contrasena;
};

// The remembered sign-in "IS.zuvis" and the remembered backup "AR.zuvis".
// Both live in the per-user folder (0600), keep their line format (one
// enciphered value per line, CR LF) and read a missing line as empty.
namespace Recordatorio
{

QString rutaInicio();
QString rutaRespaldo();

bool existeInicio();
InicioRecordado leerInicio();
// Line 1 the enciphered name, line 2 the enciphered password; an empty value
// is an empty line. Replaces any old file.
data::Texto::Resultado guardarInicio(const QString &nombre, const QString &contrasena);
// Deletes IS.zuvis when present; a failure is ignored.
void borrarInicio();

// The full path of the last backup that opened, "" when none.
QString leerRespaldo();
data::Texto::Resultado guardarRespaldo(const QString &ruta);
// Deletes AR.zuvis; true when it no longer exists.
bool borrarRespaldo();

// Removes the temporaries that a write of IS.zuvis, AR.zuvis or the cipher
// key killed half-way left in the per-user folder (data::barrerTemporales).
int barrerTemporales();

} // namespace Recordatorio
} // namespace core
