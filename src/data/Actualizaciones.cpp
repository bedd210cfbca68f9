#include "data/Actualizaciones.h"

#include "data/Bd.h"
#include "data/Esquema.h"
#include "data/IndicePacientes.h"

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

} // namespace

QVector<PasoActualizacion> pasosPrincipales(const Avance &avance)
{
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
        r.versionFinal = paso.desde + 1;
    }
    r.ok = true;
    return r;
}

} // namespace Esquema
} // namespace data
