#pragma once

#include <QList>
#include <QMap>

namespace documents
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

} // namespace documents
