#pragma once

#include "structures/Campo.h"

#include <QString>
#include <QVector>

namespace data
{
class Conexion;
}

namespace structures
{

class ModeloCampos;

// `proFormDatos_xFN_CrearTablaSQL`: the structure data table's statement in
// its stored text form, the last line of an export file. Every field row in
// grid order except titles and separators gives a column; nothing is quoted
// or checked. It runs on no store.
QString proFormDatos_xFN_CrearTablaSQL(const QString &tabla, const QVector<CampoRegistro> &campos);
QString proFormDatos_xFN_CrearTablaSQL(const QString &tabla, const ModeloCampos &campos);

// The statement that creates the table on the store of `c`: the names checked
// and quoted, the types mapped to the store's, the primary key (named after
// the table on PostgreSQL, where the key's index name is shared by the whole
// schema) and the foreign key to `Documentos` with ON UPDATE CASCADE.
// A name that breaks the naming rule or repeats another column, a kind that
// is none of the thirteen, and a short text or number whose size is none of
// those offered are refused, the field named in `error`.
struct SentenciaTabla {
    bool ok = false;
    QString sql;
    QString error;
};
SentenciaTabla sentenciaCrearTabla(const data::Conexion &c, const QString &tabla,
                                   const QVector<CampoRegistro> &campos);

} // namespace structures
