#pragma once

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

// What the rewrite made of one stored query.
struct ConsultaRenombrada {
    enum class Estado {
        SinNombres, // it names no renamed table: as it was
        Reescrita,  // its quoted old names name the table and columns as they now stand
        SinCambiar  // it names one, and is not of the one form rewritten: as it was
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
// for a quote), rewritten only in its one plain form: a single SELECT whose
// FROM holds one renamed table alone (its alias after it, or none), with no
// subquery, WITH, UNION, COLLATE, schema or function there, every quoted name
// the table's old name, one of its renamed columns or its alias, and no name
// already the new name of one. Each such quoted name then names it as it now
// stands ("VIEJA" -> "vieja", v."cA" -> v."ca"); the rest stays byte for
// byte, texts and comments too. Any other query that names a renamed table
// is left as it was and says why (SinCambiar). Whether the server accepts
// the rewrite is the caller's to ask.
ConsultaRenombrada renombrar(const QString &consulta, const QVector<TablaRenombrada> &tablas);

// A list's or search field's stored data (`Datos`) with the query of its
// configuration so renamed when it runs on the main store; the reference
// store's tables keep their names, and its queries name nothing renamed. A
// row of the earliest form (`filaAntigua`: "Cuadro combinado" or "Cuadro de
// texto" of kind "Datos") holds its configuration as the whole of `Datos`.
ConsultaRenombrada renombrarDatos(const QString &datos, const QVector<TablaRenombrada> &tablas,
                                  bool filaAntigua = false);

} // namespace ConsultasRenombradas
} // namespace data
