#pragma once

#include <QString>

namespace structures
{

// The one rule for a field's name, whatever names it: the configuration
// panel, a field added on the design page, the import and export of a
// structure file and the save of a new structure.
enum class NombreCampo {
    Valido,
    Vacio,       // nothing but blanks
    NoValido,    // not 1 to 20 ASCII letters and digits starting with a letter
    ColumnaFija, // a column every document keeps ("NoHistoria", "Fecha", ...), any case
    SelloFecha,  // "Fecha": the page's formulas read the date stamp by that name
    Reservada,   // a word the stores reserve ("select"), or a column they add ("xmin")
};

// Who gives the field its name. A person naming a new field may not take a
// word the stores reserve, since a clinic's query names a field's column
// plainly. A structure that has the name already (stored, or in its file, as
// earlier builds allowed it) keeps it: its data table holds it quoted.
enum class OrigenNombre { Nuevo, Existente };

NombreCampo revisarNombreCampo(const QString &nombre, OrigenNombre origen);

// Why a save or an import refuses the name, said of the field
// ("tiene un nombre no válido: ..."); empty for a valid name.
QString motivoNombreCampo(NombreCampo revision, const QString &nombre);

// The name rule as the messages say it, for `largo` characters at most.
QString reglaNombre(int largo);

} // namespace structures
