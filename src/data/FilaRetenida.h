#pragma once

#include "data/Bd.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlRecord;

namespace data
{

// A row that a window read and holds, to save over or delete later: its
// table and, as read, the values that tell it apart from every other row (its
// key and the other columns the store keeps unique or that name its owner).
//
// Another workstation may delete that row meanwhile, change one of those
// values, or delete it and give its key to another record. The held row is
// then gone, whatever now carries its key: every save or delete of a held row
// names all of those values in the statement that writes, so that it touches
// that row or nothing, with no gap between a look and the write. Touching
// nothing is `Errores::kSinRegistroActual`, the record gone meanwhile; the
// caller writes nothing else and keeps what was typed. Other columns are
// ordinary: the later save wins.
//
// NULL and an empty text are one value, as every window shows them.
class FilaRetenida
{
public:
    // `tabla` and the column names are the program's own, never data.
    explicit FilaRetenida(QString tabla) : m_tabla(std::move(tabla)) {}

    // Adds a column with its value as read, or gives a column added before
    // its value as this program has just written it.
    FilaRetenida &con(const QString &columna, const QVariant &valorLeido);
    // A column held gets the value this program has just written in it; one
    // not held stays out (the row is still told apart as it was).
    FilaRetenida &escrita(const QString &columna, const QVariant &valorEscrito);

    const QString &tabla() const { return m_tabla; }
    QVariant valor(const QString &columna) const;
    QStringList columnas() const;

    // The same table and the same columns holding the same values.
    bool operator==(const FilaRetenida &otra) const;

    // Whether `fila`, read by any road, is the held row.
    bool es(const QSqlRecord &fila) const;

    // The condition that only the held row meets, its values appended to
    // `valores`; an identity with no column meets nothing.
    QString condicion(QVariantList &valores) const;

    // "UPDATE <tabla> SET <asignaciones> WHERE <the held row>[ AND <ademas>]":
    // `valores` binds the assignments, `valoresAdemas` the extra condition
    // (a right such as "RegistroUsuario = ?", never identity). Fails with
    // kSinRegistroActual when no row is touched, and when more than one is
    // (the caller's transaction then takes them back).
    ResultadoBd actualizar(Conexion &c, const QString &asignaciones, const QVariantList &valores,
                           const QString &ademas = QString(),
                           const QVariantList &valoresAdemas = {}) const;
    // "DELETE FROM <tabla> WHERE <the held row>[ AND <ademas>]", as above.
    ResultadoBd eliminar(Conexion &c, const QString &ademas = QString(),
                         const QVariantList &valoresAdemas = {}) const;
    // The same two on a connection of their own to the store `cadena`.
    ResultadoBd actualizar(const QString &cadena, const QString &asignaciones,
                           const QVariantList &valores, const QString &ademas = QString(),
                           const QVariantList &valoresAdemas = {}) const;
    ResultadoBd eliminar(const QString &cadena, const QString &ademas = QString(),
                         const QVariantList &valoresAdemas = {}) const;
    // The held row's `columnas` (a program-made list), empty when it is gone.
    // `reservar` keeps it, on a server, from being changed or deleted until
    // the transaction of `c` ends, while others may still read and keep it
    // (SQLite's writing transaction already holds the whole store).
    ResultadoBd leer(Conexion &c, const QString &columnas, bool reservar = false) const;
    // Inside a transaction that writes the held row and more: whether it is
    // still stored as read, taken for writing on a server until the
    // transaction ends.
    // Fails with kSinRegistroActual when it is gone; a write of its own is
    // still checked by `actualizar()`/`eliminar()`.
    ResultadoBd comprobar(Conexion &c) const;

private:
    ResultadoBd escribir(Conexion &c, const QString &sql, QVariantList valores) const;
    ResultadoBd seleccionar(Conexion &c, const QString &columnas, const QString &bloqueo) const;

    QString m_tabla;
    QVector<QPair<QString, QVariant>> m_columnas;
};

} // namespace data
