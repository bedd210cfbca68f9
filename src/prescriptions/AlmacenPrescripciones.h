#pragma once

#include "data/Bd.h"
#include "data/FilaRetenida.h"

#include <QString>
#include <QVector>

namespace prescriptions
{

// One listed prescription text: key, name and owner (empty for a shared text).
struct FilaPrescripcion {
    QString clave;
    QString nombre;
    QString dueno;
};

// One prescription text as shown in the record.
struct FichaPrescripcion {
    QString nombre;
    QString texto;
    bool compartida = false;
};

// Every statement on PrescripcionesMedicas. A user sees, changes and deletes
// only the texts that are their own or shared; every value is bound.
namespace AlmacenPrescripciones
{

// The texts `usuario` sees: own texts first, then shared ones, each group by
// name in Spanish order. On failure `filas` is left as it was.
data::ResultadoBd cargar(const QString &cadena, const QString &usuario,
                         QVector<FilaPrescripcion> *filas);
// Reads text `clave` as `usuario` may see it (own or shared); `hallada`
// false when there is no such row.
data::ResultadoBd leer(const QString &cadena, const QString &usuario, const QString &clave,
                       FichaPrescripcion *ficha, bool *hallada);
// Stores a new text; `clave` receives the key the store gave it.
data::ResultadoBd insertar(const QString &cadena, const QString &usuario,
                           const FichaPrescripcion &ficha, QString *clave);
// A text as a window read it: its key, its name and its text. Another
// workstation's change of the text meanwhile makes it another: saved over,
// that change would be lost.
data::FilaRetenida filaPrescripcion(const QString &clave, const QString &nombreLeido,
                                    const QString &textoLeido);
// Changes the held text `fila` when `usuario` may see it. One gone, renamed
// or made another's meanwhile is kSinRegistroActual, and nothing changes.
data::ResultadoBd actualizar(const QString &cadena, const QString &usuario,
                             const data::FilaRetenida &fila, const FichaPrescripcion &ficha);
// Deletes the held text `fila` when `usuario` may see it, as above.
data::ResultadoBd eliminar(const QString &cadena, const QString &usuario,
                           const data::FilaRetenida &fila);

// The name as stored: sentence case, trimmed; NUL characters dropped.
QString nombreGuardado(const QString &nombre);
// The text as stored: as typed, NUL characters dropped.
QString textoGuardado(const QString &texto);

} // namespace AlmacenPrescripciones

// Positions (0-based) of the rows whose name contains `buscar`, ignoring
// case; every row when `buscar` trims to nothing.
QVector<int> filtrarPrescripciones(const QVector<FilaPrescripcion> &filas, const QString &buscar);

} // namespace prescriptions
