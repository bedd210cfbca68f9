#pragma once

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
    // Both copies of the entry are there and this one was written last.
    bool masReciente = false;
};

struct ListadoPendientes {
    QVector<FilaPendiente> filas;
    // "<file name>: <reason>" for each file that could not be read.
    QStringList ilegibles;
};

// The recovery files of `carpeta` ending in ".zuvkxdr" (or, with
// `automaticos`, ".zuvkxdrauto") written by `usuario` (line 5, exact) and,
// when `filtro` is not empty, of that history number (line 3, exact), in the
// folder's name order. A pending file whose entry has an automatic copy too
// brings it along right after it, so a newer copy is never out of sight; of
// two such copies the one written last is marked. An unreadable file is named
// and the listing goes on.
ListadoPendientes listarPendientes(const QString &carpeta, bool automaticos, const QString &usuario,
                                   const QString &filtro);

} // namespace editor
