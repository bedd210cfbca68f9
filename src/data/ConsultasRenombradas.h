#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

namespace data
{

// A structure's data table whose names a schema step changed on a server:
// the table's name before (`antes`, as the server kept it) and the names of
// the columns it renamed. Each takes the name the server folds it to
// (Bd::nombreGuardado).
struct TablaRenombrada {
    QString antes;
    QSet<QString> columnas;
};

// The columns of the schema's other tables and views, by name as the server
// keeps it: the relations holding each.
using ColumnasAjenas = QHash<QString, QSet<QString>>;

// What the rewrite made of one stored query.
struct ConsultaRenombrada {
    enum class Estado {
        SinNombres, // it names nothing renamed: as it was
        Reescrita,  // every place that found a renamed name names it as it now stands
        SinCambiar  // it may name one, and not every place can be told surely: as it was
    };
    Estado estado = Estado::SinNombres;
    QString antes;  // the query as it was
    QString ahora;  // the query as it now stands
    QString motivo; // SinCambiar: why, in the program's words
    QString datos;  // renombrarDatos(): the field's whole data as it now stands
};

namespace ConsultasRenombradas
{

// `consulta`, a list's or search's query on a server (a back-quote standing
// for a quote), with every quoted name that found a renamed table or column
// before ("VIEJA", "cA", v."cA" with v the table's alias) naming it as it now
// stands; the rest as it was, byte for byte. Read as the server reads it: the
// text of a literal or a comment is never a name; a name qualified by a table
// or an alias is that table's; a name with no table before it is the column
// of a table named where it stands or around it (a subquery sees the tables
// of the queries it is in, never those of the subqueries in it, and each
// branch of a UNION has its own). A name that reaches the query through a
// subquery's, a WITH's or an alias's own names follows the renamed column
// when nothing else in the query holds a column so named. A query where any
// place cannot be told surely (the same name of a renamed column and of
// another table's, both where it stands; the name a renamed column takes
// held by another table where it stands or in a subquery on the way to it;
// a new name the query already uses for something else, quoted or plain;
// an alias given to two things) or that the runner cannot read is left as
// it was, and says why (SinCambiar).
ConsultaRenombrada renombrar(const QString &consulta, const QVector<TablaRenombrada> &tablas,
                             const ColumnasAjenas &ajenas = {});

// A list's or search field's stored data (`Datos`) with the query of its
// configuration so renamed when it runs on the main store; the reference
// store's tables keep their names, and its queries name nothing renamed. A
// row of the earliest form (`filaAntigua`: "Cuadro combinado" or "Cuadro de
// texto" of kind "Datos") holds its configuration as the whole of `Datos`.
ConsultaRenombrada renombrarDatos(const QString &datos, const QVector<TablaRenombrada> &tablas,
                                  const ColumnasAjenas &ajenas = {}, bool filaAntigua = false);

} // namespace ConsultasRenombradas
} // namespace data
