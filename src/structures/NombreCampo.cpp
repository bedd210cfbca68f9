#include "structures/NombreCampo.h"

#include "data/TextoArchivo.h"
#include "structures/GuardarEstructura.h"
#include "structures/TiposCampo.h"

#include <QSet>

namespace structures
{

namespace
{

// The columns a document keeps beside its fields: the data table's keys and
// the entry's own columns, which a list of documents reads with them.
const QSet<QString> &columnasFijas()
{
    static const QSet<QString> columnas = {
        "nohistoria", "nodocumento", "documento",       "clasificacion",
        "fecha",      "hora",        "registrousuario", "notasaclaratorias"};
    return columnas;
}

// Words either store reserves, since a clinic's query names a field's column
// plainly and there such a word is no column (a syntax error, or the store's
// own value). Quoted, a data table holds each.
const QSet<QString> &palabrasReservadas()
{
    static const QSet<QString> palabras = {
        "all", "and", "any", "as", "asc", "between", "both", "by", "case", "cast", "check",
        "collate", "column", "constraint", "create", "cross", "default", "delete", "desc",
        "distinct", "do", "drop", "else", "end", "except", "exists", "false", "fetch", "for",
        "foreign", "from", "full", "grant", "group", "having", "in", "index", "inner", "insert",
        "intersect", "into", "is", "join", "key", "left", "like", "limit", "natural", "not", "null",
        "offset", "on", "only", "or", "order", "outer", "primary", "references", "returning",
        "right", "select", "set", "some", "table", "then", "to", "true", "union", "unique",
        "update", "user", "using", "values", "when", "where", "with",
        // Only PostgreSQL reserves these, as a column's plain name...
        "analyse", "analyze", "array", "asymmetric", "authorization", "binary", "collation",
        "concurrently", "deferrable", "freeze", "ilike", "initially", "isnull", "lateral",
        "leading", "localtime", "localtimestamp", "notnull", "overlaps", "placing", "similar",
        "symmetric", "tablesample", "trailing", "variadic", "verbose", "window",
        // ...and only SQLite these.
        "add", "alter", "autoincrement", "commit", "escape", "nothing", "raise", "transaction"};
    return palabras;
}

// The columns PostgreSQL gives every table ("oid" up to version 11): no data
// table there holds a field of that name, quoted or not.
const QSet<QString> &columnasDelSistema()
{
    static const QSet<QString> columnas = {"oid",  "tableoid", "xmin", "cmin",
                                           "xmax", "cmax",     "ctid"};
    return columnas;
}

} // namespace

NombreCampo revisarNombreCampo(const QString &nombre, OrigenNombre origen)
{
    if (nombre.trimmed().isEmpty())
        return NombreCampo::Vacio;
    // Formulas match names with their letter case, the date stamp first.
    if (nombre == kNombreSelloFecha)
        return NombreCampo::SelloFecha;
    const QString minusculas = nombre.toLower();
    if (columnasFijas().contains(minusculas))
        return NombreCampo::ColumnaFija;
    if (columnasDelSistema().contains(minusculas) ||
        (origen == OrigenNombre::Nuevo && palabrasReservadas().contains(minusculas)))
        return NombreCampo::Reservada;
    if (!nombreSimpleValido(nombre, 20))
        return NombreCampo::NoValido;
    return NombreCampo::Valido;
}

QString reglaNombre(int largo)
{
    return QString("de 1 a %1 caracteres, solo letras sin tilde y números, empezando por una "
                   "letra")
        .arg(largo);
}

QString motivoNombreCampo(NombreCampo revision, const QString &nombre)
{
    switch (revision) {
    case NombreCampo::Valido:
        return QString();
    case NombreCampo::Vacio:
    case NombreCampo::NoValido:
        return "tiene un nombre no válido: " + reglaNombre(20);
    case NombreCampo::ColumnaFija:
        return QString("tiene por nombre %1, una columna que cada documento ya tiene; use otro "
                       "nombre")
            .arg(data::Texto::recortado(nombre, data::Texto::kCitaNombre));
    case NombreCampo::SelloFecha:
        return "tiene por nombre Fecha, el de la fecha de la página: un cálculo que lo nombre "
               "leería esa fecha y no este campo; use otro nombre";
    case NombreCampo::Reservada:
        return "tiene un nombre que las tablas de datos reservan; use otro nombre";
    }
    return QString();
}

} // namespace structures
