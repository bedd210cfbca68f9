#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace core
{

// The order in which calculated fields are worked out.
struct OrdenCalculo {
    QList<int> orden; // each field once, after the fields it reads
    QList<int> ciclo; // fields on a cycle of references, ascending: not worked out
};

// `lee` gives, for each calculated field, the calculated fields its formula
// reads. The result holds the `objetivos` and what they read; fields that do
// not depend on each other keep ascending (page) order.
OrdenCalculo ordenCalculo(const QMap<int, QList<int>> &lee, const QList<int> &objetivos);

// A calculated field of a form: its name and its formula.
struct FormulaCampo {
    QString nombre;
    QString formula;
};

// The names of the calculated fields on a cycle of references reached from
// `desde` (positions in `calculados`; every field when empty), in the order
// given; empty when there is none. A reference names a field exactly as the
// pages match it, letter case included, and the first of a name counts.
QStringList camposEnCiclo(const QVector<FormulaCampo> &calculados, const QList<int> &desde = {});

} // namespace core
