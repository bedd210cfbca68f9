#pragma once

#include "data/Bd.h"
#include "data/FilaRetenida.h"
#include "patients/RegistroPaciente.h"

#include <QDateTime>
#include <QString>

namespace patients
{

// The patient rows of the main store and the patients' attached files, read
// and written with bound values only.
class RepositorioPacientes
{
public:
    explicit RepositorioPacientes(const QString &cadena) : m_cadena(cadena) {}

    // The columns a patient is looked up by. Any other is refused before a
    // statement is built: a column name is never taken from a caller's text.
    static bool columnaDeBusqueda(const QString &columna);

    // Every column of the patients whose `columna` equals `valor` (the first
    // row is the one shown). A refused column gives a failed result.
    data::ResultadoBd buscar(const QString &columna, const QString &valor) const;
    // The attached files of a history number, newest first, then by name;
    // rows without a date last.
    data::ResultadoBd adjuntos(const QString &noHistoria) const;

    // A new row with a one-line follow-up log.
    data::ResultadoBd insertar(const DatosPaciente &d, const QString &usuario,
                               const QDateTime &momento) const;
    // The held row `fila` (see `filaMostrada()`), written over as a whole;
    // the follow-up log grows by one line in the store. A row gone or become
    // another patient meanwhile is touched not at all (kSinRegistroActual).
    data::ResultadoBd actualizar(const DatosPaciente &d, bool conImagen,
                                 const data::FilaRetenida &fila, const QString &usuario,
                                 const QDateTime &momento) const;

    // The same two writes on a connection the caller holds (inside its transaction).
    static data::ResultadoBd insertar(data::Conexion &c, const DatosPaciente &d,
                                      const QString &usuario, const QDateTime &momento);
    static data::ResultadoBd actualizar(data::Conexion &c, const DatosPaciente &d, bool conImagen,
                                        const data::FilaRetenida &fila, const QString &usuario,
                                        const QDateTime &momento);
    // Deletes the held row `fila`, as above.
    data::ResultadoBd eliminar(const data::FilaRetenida &fila) const;

    // A patient row as a window read it: its history number, identification
    // number and name, the three values no two patients share. Whoever holds
    // one of them now is another patient, or the same one changed meanwhile.
    static data::FilaRetenida filaMostrada(const QString &noHistoria,
                                           const QString &noIdentificacion, const QString &nombre);

    // The columns that tell one patient from all others.
    static bool columnaClave(const QString &columna);
    // The patients that hold `valor` in the key column `columna`
    // (NoHistoria, NoIdentificacion or Nombre), less the held row `propia`
    // when there is one.
    data::ResultadoBd repetidos(const QString &columna, const QString &valor,
                                const data::FilaRetenida *propia) const;
    // Whether entries or attached files are kept under a history number.
    data::ResultadoBd conHistoria(const QString &noHistoria) const;

private:
    QString m_cadena;
};

} // namespace patients
