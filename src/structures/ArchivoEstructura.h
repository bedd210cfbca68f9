#pragma once

#include "structures/Campo.h"
#include "structures/GuardarEstructura.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace structures
{

// The structure export file (".mvvdcc"): the internal name, the title, one
// line per field with its thirteen values joined by "¶" (line breaks written
// "{ENTER}"), "[SQL]" and the data table's statement. Written in
// Windows-1252 with CR LF.

// A flag as the file writes it: "True" / "False".
QString textoBooleano(bool valor);
// Reads "True"/"False" in any letter case, "Verdadero"/"Falso", 1, 0 and -1;
// an empty text is false. False when the text is none of those.
bool leerBooleano(const QString &texto, bool *valor);

struct Exportacion {
    bool ok = false;
    QStringList lineas;
    RechazoGuardado rechazo; // whose value the file cannot carry, and which character
    // The file could carry it, but the import's reading refuses it (`rechazo` says why).
    bool noSeImportaria = false;
};
// The file's lines. A value holding "¶" or a character Windows-1252 lacks
// refuses the export, naming the field (or the structure) by its title; so
// does whatever leerExportacion, the import's reading, would refuse in them.
Exportacion lineasExportacion(const QString &documento, const QString &titulo,
                              const QVector<CampoRegistro> &campos);

struct Importacion {
    bool ok = false;
    int linea = 0; // the first line found wrong
    // What is wrong at that line: of the file, or of the field or the
    // structure it holds, named by its title.
    RechazoGuardado rechazo;
    QString error; // the file could not be read: why, naming it
    QString documento;
    QString titulo;
    QVector<CampoRegistro> campos; // objINDX numbered from 1
};
// Reads the whole file and checks it as a first save would before anything
// uses it: at most thirteen values per line, flags, kinds, sizes, names,
// lengths and defaults that fit their fields, at most 254 fields, "[SQL]" or
// an empty line reached.
Importacion leerExportacion(const QStringList &lineas);
// The file the user chose, read as data::Lectura reads a text file.
Importacion leerArchivoExportacion(const QString &ruta);

} // namespace structures
