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

namespace ConsultasRenombradas
{

// `consulta`, a list's or search's query on a server (a back-quote standing
// for a quote), with every quoted name that found a renamed table or column
// before ("VIEJA", "cA", v."cA" with v the table's alias) naming it as it now
// stands; the rest as it was, byte for byte. Read as the runner reads it:
// the text of a literal or a comment is never a name, a name qualified by
// another table or alias is that table's. A name with no table before it
// stays when the statement also names a relation of `ajenas` holding a column
// so named: which of the two it found depends on where it stands. A text the
// runner cannot read never ran, and stays as it is.
QString renombrar(const QString &consulta, const QVector<TablaRenombrada> &tablas,
                  const ColumnasAjenas &ajenas = {});

// A list's or search field's stored data (`Datos`) with the query of its
// configuration so renamed when it runs on the main store; unchanged
// otherwise (the reference store's tables keep their names). A row of the
// earliest form (`filaAntigua`: "Cuadro combinado" or "Cuadro de texto" of
// kind "Datos") holds its configuration as the whole of `Datos`.
QString renombrarDatos(const QString &datos, const QVector<TablaRenombrada> &tablas,
                       const ColumnasAjenas &ajenas = {}, bool filaAntigua = false);

} // namespace ConsultasRenombradas
} // namespace data
