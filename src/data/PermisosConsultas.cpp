#include "data/PermisosConsultas.h"

#include "data/Bd.h"
#include "data/ConsultaUsuario.h"

#include <QSqlDriver>

namespace data
{
namespace PermisosConsultas
{

namespace
{

QString citar(const Conexion &c, const QString &nombre)
{
    return c.db().driver()->escapeIdentifier(nombre, QSqlDriver::TableName);
}

// The functions the account must not run, by name, in any schema of the
// database; the patterns take whole families (every advisory lock, every
// large-object function, dblink's when installed).
const char *kFuncionesVedadas =
    "SELECT p.oid::regprocedure::text AS f FROM pg_proc p "
    "WHERE (p.proname IN ('pg_terminate_backend', 'pg_cancel_backend', 'pg_signal_backend', "
    "'pg_reload_conf', 'pg_rotate_logfile', 'pg_log_backend_memory_contexts', 'pg_notify', "
    "'set_config', 'query_to_xml', 'query_to_xmlschema', 'query_to_xml_and_xmlschema', "
    "'cursor_to_xml', 'cursor_to_xmlschema', 'table_to_xml', 'table_to_xmlschema', "
    "'table_to_xml_and_xmlschema', 'schema_to_xml', 'schema_to_xmlschema', "
    "'schema_to_xml_and_xmlschema', 'database_to_xml', 'database_to_xmlschema', "
    "'database_to_xml_and_xmlschema', 'ts_stat', 'ts_rewrite', 'loread', 'lowrite') "
    "OR p.proname LIKE 'pg\\_advisory\\_%' OR p.proname LIKE 'pg\\_try\\_advisory\\_%' "
    "OR p.proname LIKE 'lo\\_%' OR p.proname LIKE 'dblink%') "
    "AND has_function_privilege(?::name, p.oid, 'EXECUTE') ORDER BY 1";

bool verdadero(Conexion &c, const QString &sql, const QString &rol)
{
    // A question the server did not answer counts as a right still held.
    const ResultadoBd r = c.consultar(sql, {rol});
    return !r.ok || r.vacio() || r.filas.first().value(0).toBool();
}

struct Sobrante {
    QString derecho;   // what the account still holds
    QString sentencia; // what takes it away
};

QVector<Sobrante> sobrantes(Conexion &c, const QString &rolConsultas)
{
    QVector<Sobrante> s;
    const QString rol = citar(c, rolConsultas);
    const ResultadoBd funciones = c.consultar(kFuncionesVedadas, {rolConsultas});
    if (!funciones.ok)
        s.append({"EXECUTE", "-- " + funciones.error.descripcion});
    for (const QSqlRecord &f : funciones.filas)
        s.append({f.value(0).toString(), QString("REVOKE EXECUTE ON FUNCTION %1 FROM PUBLIC, %2")
                                             .arg(f.value(0).toString(), rol)});
    const QString base = citar(c, c.fuente().baseDatos);
    if (verdadero(c,
                  "SELECT has_database_privilege(?::name, current_database()::text, 'TEMPORARY')",
                  rolConsultas))
        s.append({"TEMPORARY",
                  QString("REVOKE TEMPORARY ON DATABASE %1 FROM PUBLIC, %2").arg(base, rol)});
    if (verdadero(c, "SELECT has_database_privilege(?::name, current_database()::text, 'CREATE')",
                  rolConsultas))
        s.append({"CREATE ON DATABASE",
                  QString("REVOKE CREATE ON DATABASE %1 FROM PUBLIC, %2").arg(base, rol)});
    if (verdadero(c, "SELECT has_schema_privilege(?::name, 'public', 'CREATE')", rolConsultas)) {
        // The program's account makes the structures' tables: it keeps the
        // right it may have had through PUBLIC alone.
        const ResultadoBd yo = c.consultar("SELECT current_user AS u");
        s.append(
            {"CREATE ON SCHEMA public", QString("GRANT CREATE ON SCHEMA public TO %1; "
                                                "REVOKE CREATE ON SCHEMA public FROM PUBLIC, %2")
                                            .arg(citar(c, yo.valor(0, "u").toString()), rol)});
    }
    return s;
}

} // namespace

bool limitarUsuarios(Conexion &c, const QString &rolConsultas, QString *error)
{
    const ResultadoBd columnas =
        c.consultar("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass('usuarios') "
                    "AND attnum > 0 AND NOT attisdropped ORDER BY attnum");
    if (!columnas.ok) {
        *error = columnas.error.descripcion;
        return false;
    }
    if (columnas.vacio())
        return true;
    QStringList legibles;
    for (const QSqlRecord &f : columnas.filas)
        if (!ConsultaUsuario::columnaSecreta("Usuarios", f.value(0).toString()))
            legibles << citar(c, f.value(0).toString());
    const QString rol = citar(c, rolConsultas);
    // Revoking the table's right takes its columns' too: the grant that
    // follows is the whole of what the account reads.
    for (const QString &orden :
         {QString("REVOKE ALL ON usuarios FROM %1").arg(rol),
          QString("GRANT SELECT (%1) ON usuarios TO %2").arg(legibles.join(", "), rol)}) {
        const ResultadoBd r = c.ejecutar(orden);
        if (!r.ok) {
            *error = r.error.descripcion;
            return false;
        }
    }
    return true;
}

QStringList quitarDerechosPublicos(Conexion &c, const QString &rolConsultas)
{
    // An account that may not take a right away gets a warning from the
    // server, not an error: what is left is read again afterwards, and told
    // once by the caller. The warnings themselves (one per function) would
    // only bury that.
    c.ejecutar("SET client_min_messages TO error");
    for (const Sobrante &s : sobrantes(c, rolConsultas))
        for (const QString &orden : s.sentencia.split("; "))
            c.ejecutar(orden);
    c.ejecutar("RESET client_min_messages");
    QStringList pendientes;
    for (const Sobrante &s : sobrantes(c, rolConsultas))
        pendientes << s.sentencia + ';';
    return pendientes;
}

QStringList derechosSobrantes(Conexion &c, const QString &rolConsultas)
{
    QStringList derechos;
    for (const Sobrante &s : sobrantes(c, rolConsultas))
        derechos << s.derecho;
    return derechos;
}

} // namespace PermisosConsultas
} // namespace data
