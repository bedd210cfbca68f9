#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

namespace editor
{

// One row of the pending-documents window: a recovery file's header and the
// file's name and modification time.
struct FilaPendiente {
    QString titulo;     // line 2
    QString noHistoria; // line 3
    QString paciente;   // line 4
    QString guardado;   // last modified, as date and time text
    QString estructura; // line 1
    QString archivo;    // the name, without the folder
    // Why the row cannot simply go on where it was left, as its "Guardado"
    // cell says after the time: open in another window or program, stored
    // already, values without a place, an earlier build's; "" for none.
    QString motivo;
    QDateTime modificado;
    // Why the file cannot be read; empty for a copy read.
    QString ilegible;
};

// The "Documento" of a row for a file that cannot be read: its name stands
// as the patient's.
inline constexpr const char *kDocumentoIlegible = "No se pudo leer";

struct ListadoPendientes {
    QVector<FilaPendiente> filas;
    // "<file name>: <reason>" for each file that could not be read, listed
    // or not.
    QStringList ilegibles;
};

// The rows of `carpeta` written by `usuario` (line 5, exact), one per file
// (data::Recuperacion::entradasDe): without `automaticos` the pending
// copies, with it the automatic ones; each row shows its file's name and
// time, and why it is there when that is not plain (FilaPendiente::motivo;
// the main store at `almacen` says which entries are stored already). A
// history number in `filtro` keeps the rows whose copy names it (line 3,
// exact). Rows in the order of their files' names, however alike two
// headers are. A file that cannot be read (empty, cut, not text, not
// readable) is named in `ilegibles` and, unless a history number is asked
// for, listed as a row of its own whoever wrote it, so that it can be seen
// and deleted.
ListadoPendientes listarPendientes(const QString &carpeta, bool automaticos, const QString &usuario,
                                   const QString &filtro, const QString &almacen = QString());
// Both listings from one reading of the folder: the pending rows (with
// `filtroPendientes`), then the automatic ones (with `filtroAutomaticos`).
ListadoPendientes listarPendientesYAutomaticos(const QString &carpeta, const QString &usuario,
                                               const QString &filtroPendientes,
                                               const QString &filtroAutomaticos,
                                               const QString &almacen = QString());

} // namespace editor
