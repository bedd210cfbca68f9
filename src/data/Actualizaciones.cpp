#include "data/Actualizaciones.h"

#include "data/Bd.h"
#include "data/ConsultasRenombradas.h"
#include "data/CuentaRetenida.h"
#include "data/Esquema.h"
#include "data/IndicePacientes.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlRecord>

namespace data
{
namespace Esquema
{

// A new step goes at the end of this table; the same change goes into the
// declared tables (Esquema.cpp), which new stores are created from, and
// kVersion goes up by one. For example:
//     {1, "Agrega la columna Pacientes.Religion",
//      [](Conexion &c, QString *error) { ... c.ejecutar("ALTER TABLE ...") ... }},
namespace
{

// `Documentos` keyed on (NoHistoria, NoDocumento) by a primary key instead of
// a unique index. SQLite cannot add a key to a table: the table is built again
// under its declaration and its rows copied across.
bool clavePrimariaDocumentos(Conexion &c, QString *error)
{
    Tabla documentos;
    for (const Tabla &t : tablasPrincipales())
        if (t.nombre == "Documentos")
            documentos = t;
    QStringList columnas;
    for (const Columna &col : documentos.columnas)
        columnas << col.nombre;
    QStringList sentencias;
    if (c.esSqlite()) {
        QString crear = crearTabla(documentos, c.fuente().driver);
        crear.replace(0, QString("CREATE TABLE Documentos").size(), "CREATE TABLE DocumentosClave");
        sentencias << crear
                   << QString("INSERT INTO DocumentosClave (%1) SELECT %1 FROM Documentos")
                          .arg(columnas.join(", "))
                   << "DROP TABLE Documentos"
                   << "ALTER TABLE DocumentosClave RENAME TO Documentos";
    } else {
        sentencias << "ALTER TABLE Documentos ADD PRIMARY KEY (NoHistoria, NoDocumento)"
                   << "DROP INDEX IF EXISTS ux_Documentos_NoHistoria_NoDocumento";
    }
    for (const QString &sql : sentencias) {
        const ResultadoBd r = c.ejecutar(sql);
        if (!r.ok) {
            *error = r.error.descripcion;
            return false;
        }
    }
    return true;
}

// A number field's size word ("Largo (-2.147.483.648 a 2.147.483.647)") is
// longer than 20 characters; structure names and titles are unique ignoring
// letter case, as the stores compare table names.
bool estructurasSinMayusculas(Conexion &c, QString *error)
{
    QStringList sentencias;
    if (!c.esSqlite())
        sentencias << "ALTER TABLE EstructuraDocumentosD ALTER COLUMN Tamaño TYPE VARCHAR(50)";
    for (const QString &columna : {QString("Documento"), QString("Titulo")}) {
        const QStringList expresion = {"LOWER(" + columna + ")"};
        sentencias << QString("CREATE UNIQUE INDEX IF NOT EXISTS ux_EstructuraDocumentos_%1 ON "
                              "EstructuraDocumentos (%2)")
                          .arg(nombreIndice(expresion), expresion.first());
    }
    for (const QString &sql : sentencias) {
        const ResultadoBd r = c.ejecutar(sql);
        if (!r.ok) {
            *error = r.error.descripcion;
            return false;
        }
    }
    return true;
}

// A structure's table or column as the builds before version 8 named it:
// quoted as written, so that on a server only a quoted name in that letter
// case found it. The steps up to that version find them so.
QString nombreAnterior(Conexion &c, const QString &nombre)
{
    if (!Bd::identificadorValido(nombre))
        return QString();
    return c.db().driver()->escapeIdentifier(nombre, QSqlDriver::TableName);
}

// Rewrites, in one pass over `tabla`, every text of `columna` that is one
// of `antes` with its point made a comma. The texts wait in a temporary
// table of their own, which the caller's transaction sees and which is gone
// once this returns.
bool reescribirConComa(Conexion &c, const QString &tabla, const QString &columna,
                       const QVariantList &antes, QString *error)
{
    // Named in the connection's own temporary schema: a table of that name
    // made by hand in the store is never the one created or dropped.
    const QString temporal =
        QString(c.esSqlite() ? "temp" : "pg_temp") + QStringLiteral(".zuv_resultados_con_punto");
    const auto fallo = [&c, &temporal, error](const ResultadoBd &r) {
        *error = r.error.descripcion;
        c.ejecutar("DROP TABLE IF EXISTS " + temporal);
        return false;
    };
    // None is left from an earlier column: each is dropped below, and one
    // made by a step that failed went with the step's rolled-back transaction.
    ResultadoBd r = c.ejecutar("CREATE TEMPORARY TABLE " + temporal + " (Texto TEXT PRIMARY KEY)");
    if (!r.ok)
        return fallo(r);
    // Many values to a statement, as many as both stores bind at once.
    constexpr int kPorSentencia = 500;
    for (int i = 0; i < antes.size(); i += kPorSentencia) {
        const QVariantList parte = antes.mid(i, kPorSentencia);
        QStringList marcas;
        for (int k = 0; k < parte.size(); ++k)
            marcas << QStringLiteral("(?)");
        r = c.ejecutar(QString("INSERT INTO %1 (Texto) VALUES %2").arg(temporal, marcas.join(", ")),
                       parte);
        if (!r.ok)
            return fallo(r);
    }
    r = c.ejecutar(QString("UPDATE %2 SET %1 = replace(%1, '.', ',') WHERE %1 IN (SELECT Texto "
                           "FROM %3)")
                       .arg(columna, tabla, temporal));
    if (!r.ok)
        return fallo(r);
    r = c.ejecutar("DROP TABLE " + temporal);
    if (!r.ok)
        return fallo(r);
    return true;
}

// Earlier builds stored a calculated field's result in the C form, "1.234"
// for one and a bit. A list fed by a query hands that text to a formula,
// which reads it as a person's number: 1234. Results are now written with
// the decimal comma; the old ones a person's reader takes for thousands (one
// to three whole digits, the point and three decimals, with the exponent that
// form carries for very large or small results) are written so too. Every
// other old text reads the same either way and stays as it is. A structure
// whose data table, or whose column of the result, is not there (dropped by
// hand, a first save that failed) has nothing to rewrite.
bool resultadosConComa(Conexion &c, QString *error, const Avance &avance)
{
    static const QRegularExpression conPunto(
        QStringLiteral("^-?[0-9]{1,3}\\.[0-9]{3}([eE][+-]?[0-9]+)?$"));
    const ResultadoBd campos =
        c.consultar("SELECT Documento, Campo FROM EstructuraDocumentosD WHERE Objeto = ? "
                    "ORDER BY Documento, Orden",
                    {QStringLiteral("CPOCA")});
    if (!campos.ok) {
        *error = campos.error.descripcion;
        return false;
    }
    QMap<QString, QStringList> porDocumento;
    for (const QSqlRecord &f : campos.filas)
        porDocumento[f.value(0).toString()] << f.value(1).toString();
    for (auto d = porDocumento.cbegin(); d != porDocumento.cend(); ++d) {
        // Under the name the builds before version 8 gave it or, in a copy put
        // back with an older version after an upgrade, the one it has now.
        QString tabla;
        QSqlRecord columnas;
        for (const QString &nombre : {nombreAnterior(c, d.key()), c.identificador(d.key())}) {
            columnas = nombre.isEmpty() ? QSqlRecord() : c.db().record(nombre);
            if (!columnas.isEmpty()) {
                tabla = nombre;
                break;
            }
        }
        if (columnas.isEmpty())
            continue;
        if (avance)
            avance(QString("Resultados calculados de %1...").arg(d.key()));
        for (const QString &campo : d.value()) {
            const int i = columnas.indexOf(campo);
            const QString columna = i < 0 ? QString() : nombreAnterior(c, columnas.fieldName(i));
            if (columna.isEmpty())
                continue;
            // Only texts holding a point can be rewritten. The ones to rewrite
            // are gathered once, and the table is then passed over once
            // (one statement per thousands of values would pass it over
            // once for each, minutes on a clinic's years of entries).
            const ResultadoBd valores = c.consultar(
                QString("SELECT DISTINCT %1 FROM %2 WHERE %1 LIKE ?").arg(columna, tabla),
                {QStringLiteral("%.%")});
            if (!valores.ok) {
                *error = valores.error.descripcion;
                return false;
            }
            QVariantList antes;
            for (const QSqlRecord &v : valores.filas)
                if (conPunto.match(v.value(0).toString()).hasMatch())
                    antes << v.value(0).toString();
            if (!antes.isEmpty() && !reescribirConComa(c, tabla, columna, antes, error))
                return false;
        }
    }
    return true;
}

// Gives an identity to every account still without one, as a new account
// gets it (nuevaIdentidadCuenta()).
bool identidadesFaltantes(Conexion &c, QString *error)
{
    // Without one, or with another account's (a row copied whole): neither
    // is told apart by it.
    ResultadoBd r = c.consultar(QStringLiteral(
        "SELECT Nombre FROM Usuarios WHERE Identidad IS NULL OR Identidad = '' OR Identidad IN "
        "(SELECT Identidad FROM Usuarios GROUP BY Identidad HAVING COUNT(*) > 1)"));
    for (int i = 0; r.ok && i < r.filas.size(); ++i) {
        const ResultadoBd e =
            c.ejecutar(QStringLiteral("UPDATE Usuarios SET Identidad = ? WHERE Nombre = ?"),
                       {nuevaIdentidadCuenta(), r.filas.at(i).value(0)});
        if (!e.ok)
            r = e;
    }
    if (!r.ok)
        *error = r.error.descripcion;
    return r.ok;
}

// Every account gets the identity that tells it apart from one given its name
// later. Run again over a store that has the column (a copy put back with an
// older version), it only gives one to the accounts still without it, such
// as those another program of the family made.
bool identidadCuentas(Conexion &c, QString *error)
{
    // The column as declared for new stores.
    Columna columna;
    for (const Tabla &t : tablasPrincipales())
        for (const Columna &col : t.columnas)
            if (t.nombre == QLatin1String("Usuarios") && col.nombre == QLatin1String("Identidad"))
                columna = col;
    const QString agregar = QStringLiteral("ALTER TABLE Usuarios ADD COLUMN %1Identidad ")
                                .arg(c.esSqlite() ? QString() : QStringLiteral("IF NOT EXISTS ")) +
                            tipoSql(columna, c.fuente().driver);
    if (!c.esSqlite() || c.db().record(QStringLiteral("Usuarios")).indexOf(columna.nombre) < 0) {
        const ResultadoBd r = c.ejecutar(agregar);
        if (!r.ok) {
            *error = r.error.descripcion;
            return false;
        }
    }
    return identidadesFaltantes(c, error);
}

// The store itself gives an identity to an account inserted without one, as
// the family's other programs insert accounts (Esquema::identidadDeCuentas());
// those they inserted since the column came get theirs here.
bool identidadPorElAlmacen(Conexion &c, QString *error)
{
    for (const QString &sql : identidadDeCuentas(c.fuente().driver)) {
        const ResultadoBd r = c.ejecutar(sql);
        if (!r.ok) {
            *error = r.error.descripcion;
            return false;
        }
    }
    return identidadesFaltantes(c, error);
}

// The names of the current schema's relations (tables, indexes, views...)
// among `nombres`, as the server keeps them.
bool relacionesDelEsquema(Conexion &c, QSet<QString> &nombres, QString *error)
{
    const ResultadoBd r =
        c.consultar(QStringLiteral("SELECT relname FROM pg_catalog.pg_class WHERE relnamespace = "
                                   "current_schema()::regnamespace"));
    if (!r.ok) {
        *error = r.error.descripcion;
        return false;
    }
    nombres.clear();
    for (const QSqlRecord &f : r.filas)
        nombres.insert(f.value(0).toString());
    return true;
}

// One object of a structure's table that the step renames: what it is, as
// the message names it; the statement that renames it ("%1" the old name
// quoted, "%2" the new one); the names it may not take (held by others); the
// old names of those it renamed, when that is asked; the report it adds to.
struct Renombrado {
    const char *que;
    const char *quienLoTiene;
    QString sentencia;
    QSet<QString> *ocupados;
    QStringList *informe;
    QSet<QString> *hechos = nullptr;
};

// Gives `nombre` the name a plain name finds, unless it has it already or is
// no name the program gives, and says so in the report. False, with `error`
// naming both, when another object holds that name.
bool plegarNombre(Conexion &c, const Renombrado &r, const QString &nombre, const QString &documento,
                  QString *error)
{
    const QString plegado = Bd::nombreGuardado(nombre, c.fuente().driver);
    if (plegado == nombre || nombreAnterior(c, nombre).isEmpty())
        return true;
    if (r.ocupados->contains(plegado)) {
        *error = QString("%1 \"%2\" del documento %3 no se puede llamar %4, como la hallaría una "
                         "consulta: %5 ya se llama así. Cambie el nombre de lo que no es del "
                         "documento y abra Clinara otra vez; no se cambió nada.")
                     .arg(QLatin1String(r.que), nombre, documento, plegado,
                          QLatin1String(r.quienLoTiene));
        return false;
    }
    const ResultadoBd hecho =
        c.ejecutar(r.sentencia.arg(nombreAnterior(c, nombre), nombreAnterior(c, plegado)));
    if (!hecho.ok) {
        *error = hecho.error.descripcion;
        return false;
    }
    r.ocupados->remove(nombre);
    r.ocupados->insert(plegado);
    if (r.hechos)
        r.hechos->insert(nombre);
    *r.informe << QString("%1 \"%2\" del documento %3 se llama ahora %4.")
                      .arg(QLatin1String(r.que), nombre, documento, plegado);
    return true;
}

// Queries stored before the renames that name a renamed table or column
// quoted in its old letter case, as they had to on a server to find it, name
// it as it now stands: a list or search field's query on the main store
// (EstructuraDocumentosD.Datos of list and search rows, in the form of today
// or the earliest, the only stored queries). Only those names change, and
// only in the one form the rewrite reads whole (ConsultasRenombradas), and
// only when the server, in this transaction, accepts the query so named.
// Every other query that names a renamed table stays whole as it was; the
// report names it, and each one rewritten.
bool consultasRenombradas(Conexion &c, const QVector<TablaRenombrada> &tablas, QString *error,
                          QStringList *informe)
{
    if (tablas.isEmpty())
        return true;
    const ResultadoBd campos = c.consultar(
        QStringLiteral("SELECT Documento, Campo, Datos, Objeto FROM EstructuraDocumentosD WHERE "
                       "Objeto IN (?, ?) OR (Objeto IN (?, ?) AND Tipo = ?) ORDER BY Documento, "
                       "Orden"),
        {QStringLiteral("LSTBD"), QStringLiteral("BUSBD"), QStringLiteral("Cuadro combinado"),
         QStringLiteral("Cuadro de texto"), QStringLiteral("Datos")});
    if (!campos.ok) {
        *error = campos.error.descripcion;
        return false;
    }
    using Estado = ConsultaRenombrada::Estado;
    for (const QSqlRecord &f : campos.filas) {
        const QString datos = f.value(2).toString();
        const bool antigua = f.value(3).toString().startsWith(QLatin1String("Cuadro"));
        ConsultaRenombrada r = ConsultasRenombradas::renombrarDatos(datos, tablas, antigua);
        QString rechazo;
        if (r.estado == Estado::Reescrita && !Bd::aceptaConsultaUsuario(c, r.ahora, &rechazo)) {
            r.estado = Estado::SinCambiar;
            r.motivo = "con los nombres nuevos no se acepta: " + rechazo;
            r.ahora = r.antes;
        }
        if (r.estado == Estado::Reescrita) {
            const ResultadoBd hecho = c.ejecutar(
                QStringLiteral(
                    "UPDATE EstructuraDocumentosD SET Datos = ? WHERE Documento = ? AND Campo = ? "
                    "AND Datos = ?"),
                {r.datos, f.value(0), f.value(1), datos});
            if (!hecho.ok) {
                *error = hecho.error.descripcion;
                return false;
            }
            if (hecho.filasAfectadas == 0) {
                r.estado = Estado::SinCambiar;
                r.motivo = QStringLiteral("otro equipo la cambió mientras tanto");
            }
        }
        const QString campo = QString("La consulta del campo %1 del documento %2")
                                  .arg(f.value(1).toString(), f.value(0).toString());
        if (r.estado == Estado::Reescrita)
            *informe << QString("%1 nombra ahora las tablas y columnas como se llaman. Antes: %2 "
                                "Ahora: %3")
                            .arg(campo, r.antes, r.ahora);
        else if (r.estado == Estado::SinCambiar)
            *informe << QString("%1 quedó como estaba (%2), y puede nombrar tablas o columnas "
                                "por su nombre anterior: revísela. Consulta: %3")
                            .arg(campo, r.motivo, r.antes);
    }
    return true;
}

// Builds before this step created a structure's table, its columns and its
// key on a server quoted in their letter case ("VIEJA", "cA"), which the
// plain name of a clinic's query never finds: the server folds it to lower
// case. They take the names the server folds them to, as the program now
// gives them (Bd::nombreGuardado), and the stored queries that named them
// quoted name them so. Nothing is merged: a name held by another object
// stops the step, naming both, and nothing is renamed. SQLite finds a name in
// any letter case, and keeps its names as they are.
bool nombresPlegados(Conexion &c, QString *error, QStringList *informe)
{
    if (c.esSqlite())
        return true;
    const ResultadoBd estructuras = c.consultar(
        QStringLiteral("SELECT Documento FROM EstructuraDocumentos ORDER BY Documento"));
    if (!estructuras.ok) {
        *error = estructuras.error.descripcion;
        return false;
    }
    QSet<QString> relaciones;
    if (!relacionesDelEsquema(c, relaciones, error))
        return false;
    QVector<TablaRenombrada> renombradas;
    for (const QSqlRecord &e : estructuras.filas) {
        const QString documento = e.value(0).toString();
        const QString tabla = nombreAnterior(c, documento);
        if (tabla.isEmpty())
            continue;
        // The table under that very name; none when it was never made, is
        // gone, or already has its plain name.
        const ResultadoBd columnas = c.consultar(
            QStringLiteral("SELECT a.attname FROM pg_catalog.pg_attribute a JOIN "
                           "pg_catalog.pg_class t ON t.oid = a.attrelid WHERE t.relname = ? AND "
                           "t.relnamespace = current_schema()::regnamespace AND t.relkind IN "
                           "('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped ORDER BY "
                           "a.attnum"),
            {documento});
        const ResultadoBd claves = c.consultar(
            QStringLiteral("SELECT k.conname FROM pg_catalog.pg_constraint k JOIN "
                           "pg_catalog.pg_class t ON t.oid = k.conrelid WHERE t.relname = ? AND "
                           "t.relnamespace = current_schema()::regnamespace AND k.contype = 'p'"),
            {documento});
        if (!columnas.ok || !claves.ok) {
            *error = (columnas.ok ? claves : columnas).error.descripcion;
            return false;
        }
        if (columnas.vacio())
            continue;
        QSet<QString> nombres;
        for (const QSqlRecord &f : columnas.filas)
            nombres.insert(f.value(0).toString());
        TablaRenombrada renombrada{documento, {}};
        const Renombrado columna{"La columna",
                                 "otra columna de su tabla",
                                 "ALTER TABLE " + tabla + " RENAME COLUMN %1 TO %2",
                                 &nombres,
                                 informe,
                                 &renombrada.columnas};
        for (const QSqlRecord &f : columnas.filas)
            if (!plegarNombre(c, columna, f.value(0).toString(), documento, error))
                return false;
        // The key's index shares the schema's names with the tables.
        const Renombrado clave{"La clave", "otro objeto de la base de datos",
                               "ALTER TABLE " + tabla + " RENAME CONSTRAINT %1 TO %2", &relaciones,
                               informe};
        for (const QSqlRecord &f : claves.filas)
            if (!plegarNombre(c, clave, f.value(0).toString(), documento, error))
                return false;
        QSet<QString> tablaRenombrada;
        const Renombrado propia{"La tabla",
                                "otra tabla u objeto de la base de datos",
                                "ALTER TABLE %1 RENAME TO %2",
                                &relaciones,
                                informe,
                                &tablaRenombrada};
        if (!plegarNombre(c, propia, documento, documento, error))
            return false;
        if (!tablaRenombrada.isEmpty() || !renombrada.columnas.isEmpty())
            renombradas << renombrada;
    }
    return consultasRenombradas(c, renombradas, error, informe);
}

// The table of the stored entries' identities, with its unique index; a
// store that has it already (a copy put back with an older version) keeps it.
bool identidadEntradas(Conexion &c, QString *error)
{
    for (const Tabla &t : tablasPrincipales()) {
        if (t.nombre != QLatin1String("DocumentosIdentidad") || tablaExiste(c, t.nombre))
            continue;
        const QStringList sentencias =
            QStringList{crearTabla(t, c.fuente().driver)} + crearIndices(t, c.fuente().driver);
        for (const QString &sql : sentencias) {
            const ResultadoBd r = c.ejecutar(sql);
            if (!r.ok) {
                *error = r.error.descripcion;
                return false;
            }
        }
    }
    return true;
}

} // namespace

QVector<PasoActualizacion> pasosPrincipales(const Avance &avance, QStringList *informe)
{
    // The report of a step that failed, rolled back, says nothing.
    const auto plegados = [informe](Conexion &c, QString *error) {
        QStringList hecho;
        if (!nombresPlegados(c, error, &hecho))
            return false;
        if (informe)
            *informe << hecho;
        return true;
    };
    return {
        {1, "Agrega la clave primaria de Documentos", clavePrimariaDocumentos},
        {2, "Ensancha Tamaño y no distingue mayúsculas en los nombres de estructuras",
         estructurasSinMayusculas},
        {3, "Crea el índice de búsqueda de pacientes",
         [avance](Conexion &c, QString *error) {
             return IndicePacientes::crear(c, error, avance);
         }},
        {4, "Agrega al índice de búsqueda de pacientes las partes cortas",
         [avance](Conexion &c, QString *error) {
             return IndicePacientes::agregarPiezas(c, error, avance);
         }},
        {5, "Escribe con la coma decimal los resultados calculados guardados con punto",
         [avance](Conexion &c, QString *error) { return resultadosConComa(c, error, avance); }},
        {6, "Da a cada cuenta una identidad que no cambia", identidadCuentas},
        {7, "Nombra las tablas de los documentos como las halla una consulta", plegados},
        {8, "Crea la tabla de las identidades de los documentos guardados", identidadEntradas},
        {9, "Da una identidad a cada cuenta que se agregue sin ella", identidadPorElAlmacen},
    };
}

bool pasosCompletos(const QVector<PasoActualizacion> &pasos, int versionObjetivo)
{
    if (pasos.size() != versionObjetivo - 1)
        return false;
    for (int i = 0; i < pasos.size(); ++i)
        if (pasos.at(i).desde != i + 1 || !pasos.at(i).aplicar)
            return false;
    return true;
}

namespace
{

// Reads the version inside the step's transaction, holding it: on SQLite the
// transaction already has the write lock, PostgreSQL locks the row.
bool versionBloqueada(Conexion &c, int &version, QString *error)
{
    const ResultadoBd r =
        c.consultar(c.esSqlite() ? QString("SELECT MAX(Version) FROM ZUVEsquema")
                                 : QString("SELECT Version FROM ZUVEsquema FOR UPDATE"));
    if (!r.ok) {
        *error = r.error.descripcion;
        return false;
    }
    version = 0;
    for (const QSqlRecord &f : r.filas)
        version = qMax(version, f.value(0).toInt());
    return true;
}

} // namespace

ResultadoActualizacion actualizar(Conexion &c, const QVector<PasoActualizacion> &pasos,
                                  int versionObjetivo)
{
    ResultadoActualizacion r;
    r.versionInicial = r.versionFinal = versionGuardada(c);
    if (!c.abierta()) {
        r.error = c.error().descripcion;
        return r;
    }
    if (r.versionInicial < 1 || r.versionInicial > versionObjetivo) {
        r.error = QString("La base de datos tiene la versión %1, que no se puede actualizar a "
                          "la %2.")
                      .arg(r.versionInicial)
                      .arg(versionObjetivo);
        return r;
    }
    if (!pasosCompletos(pasos, versionObjetivo)) {
        r.error = QString("Faltan pasos para llevar la base de datos a la versión %1.")
                      .arg(versionObjetivo);
        return r;
    }
    while (r.versionFinal < versionObjetivo) {
        const PasoActualizacion &paso = pasos.at(r.versionFinal - 1);
        QString error;
        int version = 0;
        bool ok = c.iniciarTransaccion();
        if (!ok)
            error = c.error().descripcion;
        ok = ok && versionBloqueada(c, version, &error);
        if (ok && version != paso.desde) {
            // Another computer ran this step while we waited for the lock.
            c.deshacer();
            r.versionFinal = version;
            if (version > paso.desde && version <= versionObjetivo)
                continue;
            r.error = QString("La versión de la base de datos cambió a %1 durante la "
                              "actualización.")
                          .arg(version);
            return r;
        }
        ok = ok && paso.aplicar(c, &error);
        ok = ok && guardarVersion(c, paso.desde + 1, &error);
        if (ok && !c.confirmar()) {
            ok = false;
            error = c.error().descripcion;
        }
        if (!ok) {
            c.deshacer();
            r.error = QString("%1 (paso %2 a %3): %4")
                          .arg(QString::fromUtf8(paso.descripcion))
                          .arg(paso.desde)
                          .arg(paso.desde + 1)
                          .arg(error.isEmpty() ? QString("falló sin indicar la causa") : error);
            return r;
        }
        if (r.versionPropiaDesde == 0)
            r.versionPropiaDesde = paso.desde;
        r.versionFinal = paso.desde + 1;
    }
    r.ok = true;
    return r;
}

namespace
{

// Whether a structure's table, column or key on a server has a name a plain
// name never finds: one query of the catalogue, which finds no row on a
// store the upgrade left and no earlier build touched since.
bool hayNombresSinPlegar(Conexion &c, bool *hay, QString *error)
{
    const ResultadoBd r = c.consultar(QStringLiteral(
        "SELECT t.relname, a.attname, k.conname FROM EstructuraDocumentos e JOIN "
        "pg_catalog.pg_class t ON t.relname = e.Documento AND t.relnamespace = "
        "current_schema()::regnamespace AND t.relkind IN ('r', 'p') LEFT JOIN "
        "pg_catalog.pg_attribute a ON a.attrelid = t.oid AND a.attnum > 0 AND NOT "
        "a.attisdropped AND a.attname ~ '[A-Z]' LEFT JOIN pg_catalog.pg_constraint k ON "
        "k.conrelid = t.oid AND k.contype = 'p' AND k.conname ~ '[A-Z]' WHERE t.relname ~ "
        "'[A-Z]' OR a.attname IS NOT NULL OR k.conname IS NOT NULL"));
    if (!r.ok) {
        *error = r.error.descripcion;
        return false;
    }
    *hay = false;
    for (const QSqlRecord &f : r.filas)
        for (int i = 0; i < 3; ++i) {
            const QString nombre = f.value(i).toString();
            *hay = *hay || (!nombreAnterior(c, nombre).isEmpty() &&
                            Bd::nombreGuardado(nombre, c.fuente().driver) != nombre);
        }
    return true;
}

} // namespace

ReparacionNombres repararNombres(Conexion &c)
{
    ReparacionNombres r;
    bool hay = false;
    if (c.esSqlite() || !(r.ok = hayNombresSinPlegar(c, &hay, &r.error)) || !hay)
        return r;
    QStringList informe;
    int version = 0;
    r.ok = c.iniciarTransaccion();
    if (!r.ok)
        r.error = c.error().descripcion;
    // Held before anything is read: a computer that starts meanwhile waits
    // here, then finds nothing left to rename.
    r.ok = r.ok && versionBloqueada(c, version, &r.error);
    // A table another program holds (an entry an earlier build is storing)
    // is not waited for long.
    if (r.ok) {
        const ResultadoBd espera = c.ejecutar(QStringLiteral("SET LOCAL lock_timeout = '2s'"));
        r.ok = espera.ok;
        r.error = espera.error.descripcion;
    }
    r.ok = r.ok && (version < kVersionNombresPlegados || nombresPlegados(c, &r.error, &informe));
    if (r.ok && !c.confirmar()) {
        r.ok = false;
        r.error = c.error().descripcion;
    }
    if (!r.ok) {
        c.deshacer();
        return r;
    }
    r.informe = informe;
    return r;
}

} // namespace Esquema
} // namespace data
