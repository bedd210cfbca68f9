#pragma once

#include "data/LecturaArchivo.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

namespace structures
{

// Reading a document template file (".mvvpdc"): line 1 the structure's
// internal name, then "[Campo]" lines each followed by the field's value line.

// The file's lines: BOM -> UTF-8, valid UTF-8 -> UTF-8, otherwise
// Windows-1252; CR LF or LF. A file of the shared templates folder: read as
// data::Lectura reads one there (Enlace::Compartida: a link only as a second
// name of a template of that folder). False, with `error` saying why, when it
// cannot be read or holds no text (empty, nulls, an encoding not read).
bool leerLineasPlantilla(const QString &ruta, QStringList *lineas, QString *error = nullptr);

struct LecturaPlantilla {
    struct Valor {
        QString campo;
        QString valor; // "¶" removed
    };
    QVector<Valor> valores;
    QStringList problemas; // one message per line that could not be taken
};
// Walks the lines after the first: a line that is exactly "¶" is skipped; a
// field line names its field without its first and last character; a name
// not in `camposPagina` is not followed by a value (the next line is a field
// line again). A field line shorter than two characters, or a last field line
// with no value line, is a problem and reading goes on.
LecturaPlantilla recorrerPlantilla(const QStringList &lineas, const QStringList &camposPagina);

// The one reader of a date written through a VB date pattern, by the
// designer into a template or by a box on screen: every pattern the field
// configuration offers ("dd/MM/yyyy", "dd-MMM-yy", "dd-MMM", "MMMM/yyyy",
// "MMM -yy", "dd/MM/yyyy hh:mm"...), month and day names, hours and AM/PM
// read past; a missing day is the 1st, a missing year the current one. Then
// as a short date; invalid when neither reads it or the date does not exist.
QDate leerFechaPlantilla(const QString &texto, const QString &formato);
// The same with the time of day the pattern writes ("dd/MM/yyyy hh:mm",
// "hh:nn AM/PM"); midnight when the pattern has no hour.
QDateTime leerMomentoPlantilla(const QString &texto, const QString &formato);

} // namespace structures
