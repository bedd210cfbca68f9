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
    // A copy set aside (data::Recuperacion::esApartada): what a take-up
    // could not place, an entry of its own.
    bool apartada = false;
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

// The entries of `carpeta` written by `usuario` (line 5, exact), one row each
// (data::Recuperacion::entradasDe): without `automaticos` those with a
// pending copy, with it those with automatic copies only; each row is the
// entry's newest copy, with its file's name and time. A history number in
// `filtro` keeps the entries whose newest copy names it (line 3, exact). An
// entry the main store at `almacen` holds already is not listed: it was
// stored, and its copies wait for the sign-in's sweep. Rows in the order of
// their files' names: each row is an entry, however alike two headers are. A
// file that cannot be read (empty, cut, not text, not readable) is named in
// `ilegibles` and, unless a history number is asked for, listed as a row of
// its own whoever wrote it, so that it can be seen and deleted.
ListadoPendientes listarPendientes(const QString &carpeta, bool automaticos, const QString &usuario,
                                   const QString &filtro, const QString &almacen = QString());
// Both listings from one reading of the folder: the pending rows (with
// `filtroPendientes`), then the automatic ones (with `filtroAutomaticos`).
ListadoPendientes listarPendientesYAutomaticos(const QString &carpeta, const QString &usuario,
                                               const QString &filtroPendientes,
                                               const QString &filtroAutomaticos,
                                               const QString &almacen = QString());

} // namespace editor
