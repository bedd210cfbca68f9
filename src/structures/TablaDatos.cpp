/*
 * Builds the CREATE TABLE text for a structure's data table in two forms, and runs neither. One is
 * the fixed text form, with its own type words and no checks. The other is made for a given
 * connection, with names passed through the connection and types worded for its driver, and it
 * stops at the first field it cannot accept. Both start with the two key columns, add a column per
 * field in row order, leave out kinds that hold no data, and end with the primary key and the link
 * to Documentos.
 */
#include "structures/TablaDatos.h"

#include "data/Bd.h"
#include "data/Esquema.h"
#include "structures/ModeloCampos.h"
#include "structures/TiposCampo.h"

#include <QSet>

namespace structures
{

namespace
{

// The stored type word and size part of a field, by its kind and size word
// (an unknown kind or size gives an empty word).
void tipoEnSentencia(const CampoRegistro &r, const DescriptorCampo *tipo, QString *palabra,
                     QString *tamano)
{
    // Emptied first, so that every early return below leaves both parts blank and not with a
    // previous field's words.
    palabra->clear();
    tamano->clear();
    if (!tipo)
        return;
    switch (tipo->columna()) {
    case ColumnaDatos::Ninguna:
        return;
    case ColumnaDatos::TextoTamano:
        *palabra = "TEXT";
        *tamano = "(" + r.Tamano + ")";
        return;
    case ColumnaDatos::TextoLargo:
        *palabra = "LONGTEXT";
        return;
    case ColumnaDatos::NumeroTamano:
        // The word comes from the start of the size text, so "Entero (-32.768 a 32.767 )" gives
        // SHORT. The range in brackets is not written out, and `tamano` stays empty.
        switch (tamanoNumero(r.Tamano)) {
        case TamanoNumero::Byte:
            *palabra = "BYTE";
            break;
        case TamanoNumero::Entero:
            *palabra = "SHORT";
            break;
        case TamanoNumero::Largo:
            *palabra = "LONG";
            break;
        case TamanoNumero::Ninguno:
            break;
        }
        return;
    case ColumnaDatos::Texto255:
        *palabra = "TEXT";
        *tamano = "(255)";
        return;
    case ColumnaDatos::Bit:
        *palabra = "BIT";
        return;
    case ColumnaDatos::FechaHora:
        *palabra = "DATETIME";
        return;
    case ColumnaDatos::Texto50:
        *palabra = "TEXT";
        *tamano = "(50)";
        return;
    }
}

// An unknown kind answers false, so it is not silently dropped: the text form writes its name with
// no type word, and the store's form refuses it by name.
bool sinColumna(const ObjetoCampo &objeto)
{
    const DescriptorCampo *d = objeto.descriptor();
    return d && !d->tieneColumna();
}

} // namespace

QString proFormDatos_xFN_CrearTablaSQL(const QString &tabla, const QVector<CampoRegistro> &campos)
{
    QString sql =
        QStringLiteral("CREATE TABLE %1 (NoHistoria TEXT (15) NOT NULL, NoDocumento SHORT NOT NULL")
            .arg(tabla);
    for (const CampoRegistro &r : campos) {
        if (sinColumna(r.Objeto))
            continue;
        // A short text cpo1 of size 50 adds ", cpo1 TEXT (50)"; a yes/no field cpo2 adds ", cpo2
        // BIT" with no size part.
        QString palabra, tamano;
        tipoEnSentencia(r, r.Objeto.descriptor(), &palabra, &tamano);
        sql += ", " + r.Campo + " " + palabra;
        if (!tamano.isEmpty())
            sql += " " + tamano;
    }
    return sql + ", CONSTRAINT PrimaryKey PRIMARY KEY (NoHistoria, NoDocumento), CONSTRAINT "
                 "ForeignKey FOREIGN KEY (NoHistoria, NoDocumento) REFERENCES Documentos "
                 "(NoHistoria, NoDocumento))";
}

QString proFormDatos_xFN_CrearTablaSQL(const QString &tabla, const ModeloCampos &campos)
{
    return proFormDatos_xFN_CrearTablaSQL(tabla, campos.registros());
}

namespace
{

// The store's column for a field; false when its kind or size is refused.
bool columnaMapeada(const CampoRegistro &r, data::Esquema::Columna *c, QString *error)
{
    using data::Esquema::Tipo;
    const DescriptorCampo *tipo = r.Objeto.descriptor();
    if (!tipo) {
        *error = QString("El campo %1 es de un tipo desconocido (\"%2\"): no se puede crear su "
                         "columna.")
                     .arg(r.Campo, r.Objeto);
        return false;
    }
    // Returns false as well as setting the message, so a case can refuse with a single return.
    auto tamanoRechazado = [&] {
        *error = QString("El campo %1 no tiene un tamaño válido (\"%2\"): escoja uno de la lista "
                         "antes de guardar.")
                     .arg(r.Campo, r.Tamano);
        return false;
    };
    // Only the sized texts set a length below; the other types go to the store with 0.
    c->largo = 0;
    switch (tipo->columna()) {
    // No message is set here, so the caller has to skip kinds without a column first, as
    // sentenciaCrearTabla does through sinColumna.
    case ColumnaDatos::Ninguna:
        return false;
    case ColumnaDatos::TextoTamano:
        // Being in the list also ensures that toInt() below reads a real number, from 5 to 250.
        if (!tamanosTexto().contains(r.Tamano))
            return tamanoRechazado();
        c->tipo = Tipo::Texto;
        c->largo = r.Tamano.toInt();
        return true;
    case ColumnaDatos::TextoLargo:
        c->tipo = Tipo::TextoLargo;
        return true;
    case ColumnaDatos::NumeroTamano:
        // Stricter than tamanoNumero, which looks at three letters only: a bare "Byte" would pass
        // there but is refused here, as it is not an offered size.
        if (!tamanosNumero().contains(r.Tamano))
            return tamanoRechazado();
        switch (tamanoNumero(r.Tamano)) {
        case TamanoNumero::Byte:
            c->tipo = Tipo::Byte;
            break;
        case TamanoNumero::Entero:
            c->tipo = Tipo::Corto;
            break;
        // Only the "Largo" size gets here, since the list check above has already refused any text
        // that is none of the three.
        default:
            c->tipo = Tipo::Entero;
            break;
        }
        return true;
    case ColumnaDatos::Texto255:
        c->tipo = Tipo::Texto;
        c->largo = 255;
        return true;
    case ColumnaDatos::Bit:
        c->tipo = Tipo::Booleano;
        return true;
    case ColumnaDatos::FechaHora:
        c->tipo = Tipo::FechaHora;
        return true;
    case ColumnaDatos::Texto50:
        c->tipo = Tipo::Texto;
        c->largo = 50;
        return true;
    }
    // Reached only by a column value that no case above takes; it is refused too, without a
    // message.
    return false;
}

} // namespace

SentenciaTabla sentenciaCrearTabla(const data::Conexion &c, const QString &tabla,
                                   const QVector<CampoRegistro> &campos)
{
    using data::Esquema::Columna;
    using data::Esquema::Tipo;
    // `ok` starts false and is set only at the end, so each early return is a refusal with its
    // reason in `error`.
    SentenciaTabla r;
    const QString driver = c.fuente().driver;
    // An empty result from identificador is how a name that cannot be used shows itself, here and
    // for the columns.
    const QString nombreTabla = c.identificador(tabla);
    if (nombreTabla.isEmpty()) {
        r.error = QString("El nombre interno \"%1\" no sirve como nombre de tabla: use solo letras "
                          "y números, empezando por una letra.")
                      .arg(tabla);
        return r;
    }
    QStringList columnas = {
        "NoHistoria " +
            data::Esquema::tipoSql(Columna{"NoHistoria", Tipo::Texto, 15, false, {}}, driver) +
            " NOT NULL",
        "NoDocumento " +
            data::Esquema::tipoSql(Columna{"NoDocumento", Tipo::Corto, 0, false, {}}, driver) +
            " NOT NULL"};
    // Seeded with the two key columns, so a field called NoDocumento is refused as a repeated
    // name.
    QSet<QString> usados = {"nohistoria", "nodocumento"};
    for (const CampoRegistro &campo : campos) {
        if (sinColumna(campo.Objeto))
            continue;
        const QString nombre = c.identificador(campo.Campo);
        if (nombre.isEmpty()) {
            r.error = QString("El nombre de campo \"%1\" (%2) no sirve como nombre de columna: use "
                              "solo letras y números, empezando por una letra.")
                          .arg(campo.Campo, campo.Titulo);
            return r;
        }
        // Names are compared in lower case: Cpo1 and cpo1 count as the same column.
        if (usados.contains(campo.Campo.toLower())) {
            r.error = QString("El nombre de campo %1 está repetido: cada campo necesita un nombre "
                              "propio.")
                          .arg(campo.Campo);
            return r;
        }
        usados.insert(campo.Campo.toLower());
        // The type and length given here are placeholders that columnaMapeada replaces; on a
        // refusal it has already written the reason into r.error.
        Columna col{nombre, Tipo::Texto, 0, false, {}};
        if (!columnaMapeada(campo, &col, &r.error))
            return r;
        columnas << nombre + ' ' + data::Esquema::tipoSql(col, driver);
    }
    // The suffix makes the key's name ten characters longer than the table's, so it can be refused
    // although the table's own name was accepted.
    const QString clave =
        driver == "QPSQL" ? c.identificador(tabla + "PrimaryKey") : QString("PrimaryKey");
    // Can only be empty on the PostgreSQL branch; the fixed name used elsewhere is not.
    if (clave.isEmpty()) {
        r.error = QString("El nombre interno %1 es demasiado largo para una tabla.").arg(tabla);
        return r;
    }
    // Both constraints name the key columns exactly as they were declared above. The cascade makes
    // a changed key in Documentos carry over to this table's rows.
    columnas << "CONSTRAINT " + clave + " PRIMARY KEY (NoHistoria, NoDocumento)"
             << "CONSTRAINT ForeignKey FOREIGN KEY (NoHistoria, NoDocumento) REFERENCES "
                "Documentos (NoHistoria, NoDocumento) ON UPDATE CASCADE";
    // Both parts go in with one arg() call, so a percent sign inside either is not taken for a
    // placeholder.
    r.sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(nombreTabla, columnas.join(", "));
    r.ok = true;
    return r;
}

} // namespace structures
