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
    // Of the listed copies of one entry (one header) this one was written
    // last, whatever their bases.
    bool masReciente = false;
    QDateTime modificado;
    // Why the file cannot be read; empty for a copy read.
    QString ilegible;
};

// The "Documento" of a row for a file that cannot be read: its name stands
// as the patient's.
inline constexpr const char *kDocumentoIlegible = "No se pudo leer";

// Marks in `filas` the one written last of each entry listed more than once:
// rows of the same header, under one base or several (a copy taken up on
// another day, or taken up while the entry had both copies).
void marcarMasRecientes(QVector<FilaPendiente> &filas);

struct ListadoPendientes {
    QVector<FilaPendiente> filas;
    // "<file name>: <reason>" for each file that could not be read, listed
    // or not.
    QStringList ilegibles;
};

// The pending recovery files of `carpeta` (or, with `automaticos`, the
// automatic ones; data::Recuperacion::clasificar) written by `usuario` (line 5, exact) and,
// when `filtro` is not empty, of that history number (line 3, exact), in the
// folder's name order. A pending file whose entry has an automatic copy too
// brings it along right after it, so a newer copy is never out of sight; of
// the copies of one entry listed the one written last is marked. A file
// that cannot be read (empty, cut, not text, not readable) is named in
// `ilegibles` and, unless a history number is asked for, listed as a row of
// its own whoever wrote it, so that it can be seen and deleted.
ListadoPendientes listarPendientes(const QString &carpeta, bool automaticos, const QString &usuario,
                                   const QString &filtro);

} // namespace editor
