#pragma once

#include <QString>
#include <QStringList>

// The names no field may take, as a designer might write them, with the
// ordinary names beside them that must keep working on every road.
namespace nombrescampo
{

// The columns every document keeps: its keys and the entry's own columns.
inline const QStringList kColumnasFijas = {
    "nohistoria", "nodocumento", "documento",       "clasificacion",
    "fecha",      "hora",        "registrousuario", "notasaclaratorias"};

// Words the stores reserve: refused to a new field's name, taken from a
// structure that has them (stored, or in its file), quoted in its data table.
inline const QStringList kReservadas = {
    "all", "and", "any", "as", "asc", "between", "both", "by", "case", "cast", "check", "collate",
    "column", "constraint", "create", "cross", "default", "delete", "desc", "distinct", "do",
    "drop", "else", "end", "except", "exists", "false", "fetch", "for", "foreign", "from", "full",
    "grant", "group", "having", "in", "index", "inner", "insert", "intersect", "into", "is", "join",
    "key", "left", "like", "limit", "natural", "not", "null", "offset", "on", "only", "or", "order",
    "outer", "primary", "references", "returning", "right", "select", "set", "some", "table",
    "then", "to", "true", "union", "unique", "update", "user", "using", "values", "when", "where",
    "with",
    // Reserved by one store only.
    "analyse", "analyze", "array", "asymmetric", "authorization", "binary", "collation",
    "concurrently", "deferrable", "freeze", "ilike", "initially", "isnull", "lateral", "leading",
    "localtime", "localtimestamp", "notnull", "overlaps", "placing", "similar", "symmetric",
    "tablesample", "trailing", "variadic", "verbose", "window", "add", "alter", "autoincrement",
    "commit", "escape", "nothing", "raise", "transaction"};

// The columns PostgreSQL gives every table: no field takes them.
inline const QStringList kDelSistema = {"oid", "tableoid", "xmin", "cmin", "xmax", "cmax", "ctid"};

// Names a designer writes that only look like the words above.
inline const QStringList kComunes = {
    "Peso",       "cpo1",    "Fecha2",  "cpoFechaAlta", "FechaIngreso",  "Horario",
    "Documentos", "Usuario", "Selecto", "Tabla",        "Clave",         "Ordenes",
    "a",          "Z9",      "cpoHora", "NoHistoria2",  QString(20, 'x')};

// Each word as written three ways: all small, first capital, all capitals.
inline QStringList enTodaForma(const QStringList &palabras)
{
    QStringList r;
    for (const QString &p : palabras)
        r << p << p.left(1).toUpper() + p.mid(1) << p.toUpper();
    return r;
}

} // namespace nombrescampo
