#pragma once

#include "data/Bd.h"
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
    // The row whose `NoIdentificacion` is `claveNoIdentificacion` (the number
    // as it was shown); the follow-up log grows by one line in the store.
    // Touching no row is a failure.
    data::ResultadoBd actualizar(const DatosPaciente &d, bool conImagen,
                                 const QString &claveNoIdentificacion, const QString &usuario,
                                 const QDateTime &momento) const;
    // The same on the row whose `columnaClave` (a key column, see
    // `columnaClave()`) equals `valorClave`.
    data::ResultadoBd actualizar(const DatosPaciente &d, bool conImagen,
                                 const QString &columnaClave, const QString &valorClave,
                                 const QString &usuario, const QDateTime &momento) const;

    // The same two writes on a connection the caller holds (inside its transaction).
    static data::ResultadoBd insertar(data::Conexion &c, const DatosPaciente &d,
                                      const QString &usuario, const QDateTime &momento);
    static data::ResultadoBd actualizar(data::Conexion &c, const DatosPaciente &d, bool conImagen,
                                        const QString &columnaClave, const QString &valorClave,
                                        const QString &usuario, const QDateTime &momento);
    // Deletes the one row whose `NoIdentificacion` is `noIdentificacion`;
    // touching no row is a failure.
    data::ResultadoBd eliminar(const QString &noIdentificacion) const;

    // The columns that tell one patient from all others.
    static bool columnaClave(const QString &columna);
    // The patients other than the one keyed by `actual` (only when `excluir`)
    // that hold `valor` in the key column `columna`: NoHistoria and Nombre.
    data::ResultadoBd repetidos(const QString &columna, const QString &valor, bool excluir,
                                const QString &actual) const;
    // Whether entries or attached files are kept under a history number.
    data::ResultadoBd conHistoria(const QString &noHistoria) const;

private:
    QString m_cadena;
};

} // namespace patients
