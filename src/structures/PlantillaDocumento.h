#pragma once

#include "structures/PaginaDiseno.h"
#include "structures/TiposCampo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace structures
{

// Document template files (".mvvpdc" in the templates folder): line 1 the
// structure's internal name, then for each field that carries a value the line
// "[Campo]" and its value line, in page index order. Windows-1252 with CR LF;
// line breaks inside a long text travel as "{ENTER}". The editor applies the
// same files to a new entry, so the reading rules live here once.

inline const QString kExtensionPlantilla = QStringLiteral(".mvvpdc");
inline const QString kFilaNueva = QStringLiteral("[NUEVA]");

// The value line a field writes, by the kind in its title tag; false for the
// kinds that write nothing (titles, separators, pictures, the date stamp).
bool lineaValorPlantilla(const ControlCampo &campo, QString *linea);

struct EscrituraPlantilla {
    bool ok = false;
    QStringList lineas;
    QString campo; // refused: the field whose value the file cannot carry
};
// The lines of a template of the fields given in page index order.
EscrituraPlantilla lineasPlantilla(const QString &documento, const QList<ControlCampo> &campos);

// The lines a template of the values the page shows now would hold, whatever
// characters they carry: what ponerPlantilla() puts back on the page.
QStringList lineasPagina(const PaginaDiseno &pagina, const QString &documento);

// One field's value as a reader takes it from the file ("¶" removed).
struct ValorPlantilla {
    QString campo;
    QString valor;
};
// Walks the lines after the first as every reader does: a line that is
// exactly "¶" is skipped, a field line names its field without its first and
// last character, and a name that is not in `camposPagina` makes the next
// line a field line again. A field listed twice comes back twice, in order.
QVector<ValorPlantilla> leerPlantilla(const QStringList &lineas, const QStringList &camposPagina);

// A value line as a field of `objeto` shows and keeps it, by its kind's
// descriptor; nothing is put for a code of no kind.
ValorPuesto valorPuesto(const QString &objeto, const QString &valor, const QString &formato);

// Puts the values of template `nombre` on the page (the first field of a
// name wins), as the record-entry page puts them (PaginaDiseno::aplicarPlantilla).
// The fields whose value no box holds (longer than kLargoTextoMaximo), left
// out: a save of the page over the file would lose them.
QStringList ponerPlantilla(PaginaDiseno &pagina, const QStringList &lineas,
                           const QString &nombre = QString());
// What the templates panel says when template `nombre` is shown without the
// values of `campos` (ponerPlantilla), and when it refuses to save the page
// over that template's file.
QString textoValoresNoPuestos(const QString &nombre, const QStringList &campos);
QString textoNoSeGuardaSinValores(const QString &nombre, const QStringList &campos);

// The template path of `nombre` in `carpeta`; "" when the name is not a plain
// file name, would leave the folder, does not show on one line, or is longer
// than a file name the folder's file system takes. Every road that reads,
// writes or deletes a template builds its path here.
QString rutaPlantilla(const QString &carpeta, const QString &nombre);
// Why `nombre` can be no template's name in `carpeta`, in words that follow
// "Ese nombre de plantilla no es válido: "; "" when it can be one.
QString motivoNombrePlantilla(const QString &carpeta, const QString &nombre);
// Whether `texto` shows on one line as written: no control character, no
// line or paragraph separator, no mark that reverses what follows it.
bool textoEnUnaLinea(const QString &texto);
// A template's first line, its structure's internal name, read by the reader
// that applies and shows templates (leerLineasPlantilla). False, with `error`
// saying why, when it cannot be read or holds no text.
bool primeraLineaPlantilla(const QString &ruta, QString *linea, QString *error = nullptr);
// Whether a template whose lines are `lineas` is one of structure
// `documento`: its first line is the structure's internal name, exactly.
bool esPlantillaDe(const QStringList &lineas, const QString &documento);
// Whether the first line could be some structure's internal name, a table
// name of any store: 1 to 64 characters (code points), shown on one line
// (textoEnUnaLinea), not blank. A file whose first line
// cannot is no structure's template (bytes that happen to hold no null).
bool nombraUnaEstructura(const QStringList &lineas);
// The one refusal of a template made for another document, in the words
// every window says it with: "La plantilla seleccionada no ha sido creada para
// el documento clínico '<titulo>'.", `titulo` the document's title.
QString plantillaNoCreadaPara(const QString &titulo);
// The same answer as a message: "" when the template is one of `documento`;
// otherwise plantillaNoCreadaPara(`titulo`) and what its first line holds
// ("Su primera línea nombra '…'." or "Su primera línea está vacía.").
QString motivoOtraEstructura(const QStringList &lineas, const QString &documento,
                             const QString &titulo);
// The one check of a template file before it is shown, applied, written over
// or deleted: read by leerLineasPlantilla() and a template of `documento`
// (motivoOtraEstructura()). "" when it is; otherwise why not. `lineas` holds
// what was read, empty when the file could not be read.
QString leerPlantillaDe(const QString &ruta, const QString &documento, const QString &titulo,
                        QStringList *lineas);

// A template the lists may offer: its name (the file title) and its first line.
struct PlantillaListada {
    QString nombre;
    QString documento;
};
// Every template of `carpeta` itself (no sub-folders) that applying takes: a
// name applying accepts, a file the template reader reads. Every list of
// templates is drawn from here, so a template offered is one that applies.
QVector<PlantillaListada> plantillasDeLaCarpeta(const QString &carpeta);
// The templates of `documento` in `carpeta` itself (no sub-folders): the files
// whose first line equals the name exactly, by name. Nothing for an empty name.
QStringList listarPlantillas(const QString &carpeta, const QString &documento);

} // namespace structures
