/*
 * Holds the declared tables as plain data and turns them into CREATE statements for SQLite or
 * PostgreSQL. A caller passes a table set to crear(), which opens a transaction and hands over to
 * crearTablas(); that one collects the statements from crearTabla(), crearIndices() and
 * identidadDeCuentas(), runs them in order and writes the schema version last. A table already in
 * the store is skipped whole, so a change to a declaration shapes only tables created afterwards.
 * Nothing is remembered between calls: the state is in the store, reached through the Conexion.
 */
#include "data/Esquema.h"

#include <QRegularExpression>

#include "data/Bd.h"
#include "data/IndicePacientes.h"

namespace data
{
namespace Esquema
{

namespace
{

// A length of 0 becomes VARCHAR(255) in tipoSql(). These helpers leave the column nullable, so a
// column that needs NOT NULL is written out in full in the lists below.
Columna texto(const QString &n, int largo = 0)
{
    return {n, Tipo::Texto, largo, false, {}};
}
Columna largo(const QString &n)
{
    return {n, Tipo::TextoLargo, 0, false, {}};
}
// The default is kept as "1" or "0" for both drivers; crearTabla() turns it into TRUE or FALSE for
// PostgreSQL, which takes no integer as the default of a BOOLEAN column.
Columna booleano(const QString &n, bool def = false)
{
    return {n, Tipo::Booleano, 0, false, def ? "1" : "0"};
}
// The quotes are part of the value because crearTabla() pastes it as it is after DEFAULT: the
// column ends in DEFAULT '0;0;0;0;0'.
Columna permiso(const QString &n)
{
    return {n, Tipo::Texto, 50, false, QString("'%1'").arg(kPermisosNinguno)};
}
// A SMALLINT, not a BOOLEAN, so its default stays 0 on both drivers.
Columna bandera(const QString &n)
{
    return {n, Tipo::Corto, 0, false, "0"};
}

} // namespace

// In each entry the last list holds the unique indexes, and each inner list is one index:
// {{"Documento"}, {"Titulo"}} makes two, each value unique by itself, while {{"Documento",
// "Campo"}} makes one over the pair. The order of the columns here is their order in the created
// table.
QVector<Tabla> tablasPrincipales()
{
    QVector<Tabla> t;

    // Nombre is NOT NULL as well as unique, because a unique index alone would accept several rows
    // with a NULL name.
    t.append({"Usuarios",
              {
                  {"Nombre", Tipo::Texto, 50, true, {}},
                  texto("Contraseña", 255),
                  texto("Frase", 255),
                  booleano("Activo"),
                  booleano("AccesoKX"),
                  booleano("AccesoMV"),
                  booleano("AccesoTD"),
                  permiso("KXpermisosProfesionales"),
                  permiso("KXpermisosAdjuntos"),
                  permiso("KXpermisosDocumentosClinicos"),
                  permiso("KXpermisosOcupaciones"),
                  permiso("KXpermisosConfiguracion"),
                  permiso("KXpermisosInformes"),
                  permiso("ZUVpermisosPacientes"),
                  permiso("ZUVpermisosEntidades"),
                  permiso("ZUVpermisosUsuarios"),
                  permiso("ZUVpermisosRespaldo"),
                  bandera("KXpreferenciaAdjuntosMostrarDetalle"),
                  bandera("KXpreferenciaDCExclusividad"),
                  bandera("KXpreferenciaDCConfidencialidad"),
                  bandera("KXpreferenciaDCFirma"),
                  texto("KXpreferenciaDCFirmaL1", 255),
                  texto("KXpreferenciaDCFirmaL2", 255),
                  bandera("KXpreferenciaDCFirmaEnPrescMed"),
                  {"KXpreferenciaDCMostrar", Tipo::TextoLargo, 0, false, "'Todos'"},
                  bandera("KXpreferenciaPrescripcionesImpCentro"),
                  // Given once when the account is made, never changed: the
                  // account renamed elsewhere is still this one, and one
                  // given its old name is not (data::cuentaSesion()). The
                  // store gives one to an account inserted without it
                  // (identidadDeCuentas()).
                  texto("Identidad", 32),
              },
              {{"Nombre"}}});

    // With no unique index and no key, the table itself does not limit how many rows it holds.
    t.append({"OpcionesZUV",
              {
                  texto("UbicacionZUVDatos", 255),
                  texto("InformesLinea1", 255),
                  texto("InformesLinea2", 255),
                  texto("InformesLinea3", 255),
                  booleano("InformesImagen"),
                  {"PredetPacienteTipoDocID", Tipo::Entero, 0, false, "0"},
                  {"PredetPacienteEstadoCivil", Tipo::Entero, 0, false, "0"},
                  {"PredetPacienteGenero", Tipo::Entero, 0, false, "0"},
                  texto("PredetPacienteEntidad", 255),
                  booleano("PredetPacienteVinculacionInt"),
              },
              {}});

    // A text default has to bring its own SQL quotes, as 'Automático' does, while numbers such as
    // 5 go bare. The Byte columns also get a range check from tipoSql().
    t.append({"OpcionesKX",
              {
                  booleano("Actualizar"),
                  {"ActualizarCada", Tipo::Byte, 0, false, "5"},
                  booleano("PacientesInfoBasica"),
                  {"PacientesFormatoEdad", Tipo::Texto, 50, false, "'Automático'"},
                  booleano("AdjuntoAbrirAgregado"),
                  booleano("AdjuntoModificar"),
                  booleano("AdjuntoEliminar"),
                  booleano("DClinicoMostrarContenido", true),
                  booleano("DClinicoGuardarAuto", true),
                  {"DClinicoGuardarAutoCada", Tipo::Byte, 0, false, "5"},
              },
              {}});

    // NoIdentificacion is unique but nullable: several entities may have NULL there, yet only one
    // may have an empty string, which counts as a value like another.
    t.append({"Entidades",
              {
                  texto("NoIdentificacion", 50),
                  texto("Nombre", 255),
                  texto("Direccion", 255),
                  texto("Telefono", 50),
                  texto("CorreoE", 255),
                  texto("RNumero", 50),
                  texto("Contacto", 255),
                  texto("ContactoTelMovil", 50),
                  texto("ContactoTelOtro", 50),
                  booleano("Activo", true),
              },
              {{"NoIdentificacion"}}});

    // Three separate indexes, so a name, an identification number or a history number may each
    // appear once only, whatever the other two are. Rows with NULL in one of them do not clash on
    // it.
    Tabla pacientes{"Pacientes", {}, {{"Nombre"}, {"NoIdentificacion"}, {"NoHistoria"}}};
    for (const char *n :
         {"NoHistoria", "Identificacion", "NoIdentificacion", "PrimerNombre", "SegundoNombre",
          "PrimerApellido", "SegundoApellido", "Nombre", "Genero", "EstadoCivil"})
        pacientes.columnas.append(texto(n, 255));
    pacientes.columnas.append({"FechaNacimiento", Tipo::Fecha, 0, false, {}});
    // Names with ñ go unquoted into the SQL, where both databases accept it as a letter. Qt reads
    // these literals as UTF-8, so the source has to stay in that encoding or the columns would be
    // created under other names.
    for (const char *n : {"LugarNacimiento",
                          "Ocupacion",
                          "Remitido",
                          "Contacto",
                          "Telefono",
                          "TelefonoOficina",
                          "TelefonoMovil",
                          "TelefonoOtro",
                          "CorreoE",
                          "Direccion",
                          "LugarResidencia",
                          "CodigoResidencia",
                          "Zona",
                          "Responsable",
                          "ResponsableParentesco",
                          "ResponsableTelefono",
                          "Acompañante",
                          "AcompañanteTelefono",
                          "NombreMadre",
                          "NombrePadre",
                          "Entidad",
                          "Vinculacion",
                          "NoAfiliacion",
                          "EPS",
                          "EPSVinculacion"})
        pacientes.columnas.append(texto(n, 255));
    pacientes.columnas.append(largo("Notas"));
    pacientes.columnas.append(largo("NotasPrivadas"));
    pacientes.columnas.append(texto("Imagen", 255));
    pacientes.columnas.append(largo("RegistroSeguimiento"));
    t.append(pacientes);

    t.append({"DocumentosAdjuntos",
              {
                  texto("NoHistoria", 15),
                  texto("Nombre", 30),
                  texto("Archivo", 255),
                  {"RegistroFecha", Tipo::FechaHora, 0, false, {}},
                  texto("RegistroUsuario", 50),
              },
              {}});

    t.append({"Ocupaciones", {texto("Nombre", 255)}, {{"Nombre"}}});

    // The LOWER indexes refuse titles that differ only in case: with "Receta" stored, "receta"
    // fails on LOWER(Titulo) though it passes the plain index. SQLite's built-in LOWER folds ASCII
    // letters only, so there "Ñ" and "ñ" still count as different.
    t.append({"EstructuraDocumentos",
              {texto("Documento", 30), texto("Titulo", 30), booleano("Activo", true)},
              {{"Documento"}, {"Titulo"}, {"LOWER(Documento)"}, {"LOWER(Titulo)"}}});

    // The index covers the pair, so the same Campo may appear in many documents but once in each.
    // Orden is not covered, and two fields may share a position as far as the table goes.
    t.append({"EstructuraDocumentosD",
              {
                  texto("Documento", 30),
                  {"Orden", Tipo::Entero, 0, false, {}},
                  texto("Campo", 20),
                  texto("Titulo", 50),
                  texto("Objeto", 20),
                  texto("MLateral", 20),
                  texto("MSuperior", 20),
                  texto("TAncho", 20),
                  texto("TAlto", 20),
                  texto("Formato", 255),
                  // The longest size word, "Largo (-2.147.483.648 a 2.147.483.647)", has 39.
                  texto("Tamaño", 50),
                  largo("Datos"),
                  texto("Requerido", 5),
                  booleano("Activo", true),
                  texto("Tipo", 20),
              },
              {{"Documento", "Campo"}}});

    // The unique list repeats the columns of clavePrimaria() in the same order, which makes
    // crearIndices() leave it out. NOT NULL is needed on both, since SQLite accepts NULL in the
    // columns of a composite primary key.
    t.append({"Documentos",
              {
                  {"NoHistoria", Tipo::Texto, 15, true, {}},
                  {"NoDocumento", Tipo::Entero, 0, true, {}},
                  texto("Clasificacion", 255),
                  {"Fecha", Tipo::Fecha, 0, false, {}},
                  texto("Hora", 20),
                  texto("RegistroUsuario", 50),
                  largo("NotasAclaratorias"),
              },
              {{"NoHistoria", "NoDocumento"}}});

    // The identity each stored entry's recovery copies name (one entry, one
    // row): a copy whose entry is here is one of an entry already stored.
    t.append({"DocumentosIdentidad",
              {
                  {"Identidad", Tipo::Texto, 64, true, {}},
                  {"NoHistoria", Tipo::Texto, 15, true, {}},
                  {"NoDocumento", Tipo::Entero, 0, true, {}},
              },
              {{"Identidad"}}});

    // This table and the next two carry the NoHistoria and NoDocumento pair of Documentos with the
    // same types. No foreign key is declared and the pair is not unique here, so one entry can
    // have several rows, and deleting the entry does not by itself delete them.
    t.append({"DocumentosC",
              {
                  {"NoHistoria", Tipo::Texto, 15, true, {}},
                  {"NoDocumento", Tipo::Entero, 0, true, {}},
                  texto("Documento", 30),
              },
              {}});

    t.append({"DocumentosP",
              {
                  {"NoHistoria", Tipo::Texto, 15, true, {}},
                  {"NoDocumento", Tipo::Entero, 0, true, {}},
                  texto("Nombre", 255),
                  largo("Prescripcion"),
              },
              {}});

    t.append({"DocumentosD",
              {
                  {"NoHistoria", Tipo::Texto, 15, true, {}},
                  {"NoDocumento", Tipo::Entero, 0, true, {}},
                  texto("Nombre", 255),
                  texto("Archivo", 255),
              },
              {}});

    // The Autonumero column already brings PRIMARY KEY in its type text. Adding this table to
    // clavePrimaria() would declare two primary keys and make the CREATE fail.
    t.append({"PrescripcionesMedicas",
              {
                  {"PrescripcionMedicaNo", Tipo::Autonumero, 0, false, {}},
                  texto("Nombre", 25),
                  largo("Prescripcion"),
                  texto("RegistroUsuario", 50),
              },
              {}});

    // The unique index on Usuario keeps one row of settings for each user name. Sizes and
    // positions are stored as text like the rest, so the database does not check that they are
    // numbers.
    Tabla formularios{"Formularios", {texto("Usuario", 50)}, {{"Usuario"}}};
    formularios.columnas.append(booleano("OpcionIncluirNoIDPaciente"));
    for (const char *n :
         {"OpcionFormatoFecha", "DiseñoFuentePaciente", "DiseñoFuenteTamañoPaciente",
          "DiseñoFuentePresc", "DiseñoFuenteTamañoPresc", "TipoFormulario"})
        formularios.columnas.append(texto(n, 50));
    for (int i = 1; i <= 5; ++i)
        formularios.columnas.append(texto(QString("DiseñoALinea%1").arg(i), 50));
    for (const char *n :
         {"DiseñoAFuenteLinea1", "DiseñoAFuenteTamañoLinea1", "DiseñoAFuenteLineas",
          "DiseñoAFuenteTamañoLineas", "DiseñoBOrientacion", "DiseñoBFechaLeft", "DiseñoBFechaTop",
          "DiseñoBPacienteLeft", "DiseñoBPacienteTop", "DiseñoBPrescripcionLeft",
          "DiseñoBPrescripcionTop", "DiseñoBPrescripcionWidth", "DiseñoBPrescripcionHeight"})
        formularios.columnas.append(texto(n, 50));
    t.append(formularios);

    return t;
}

// A city code is unique by itself, not within its department, so two departments cannot both use
// the same CodigoCiudad.
QVector<Tabla> tablasReferencia()
{
    return {
        {"CIE10", {texto("Codigo", 10), texto("Descripcion", 255)}, {{"Codigo"}}},
        {"Departamentos",
         {texto("CodigoDepartamento", 5), texto("Departamento", 100)},
         {{"CodigoDepartamento"}}},
        {"Ciudades",
         {texto("CodigoDepartamento", 5), texto("CodigoCiudad", 10), texto("Ciudad", 100),
          texto("Zona", 50)},
         {{"CodigoCiudad"}}},
    };
}

// Any driver other than "QPSQL" gets the SQLite form. The text may hold more than a type, such as
// a CHECK or PRIMARY KEY, so it has to come directly after the column name.
QString tipoSql(const Columna &c, const QString &driver)
{
    const bool pg = driver == "QPSQL";
    switch (c.tipo) {
    case Tipo::Texto:
        // PostgreSQL refuses a longer text, while SQLite takes the length as a note and stores the
        // text whole.
        return QString("VARCHAR(%1)").arg(c.largo > 0 ? c.largo : 255);
    case Tipo::TextoLargo:
        return "TEXT";
    case Tipo::Byte:
        // SMALLINT alone would accept -1 or 300, so the check names the column and keeps the
        // range. A NULL passes it, as in any SQL CHECK.
        return QString("SMALLINT CHECK (%1 BETWEEN 0 AND 255)").arg(c.nombre);
    case Tipo::Corto:
        return "SMALLINT";
    case Tipo::Entero:
        return "INTEGER";
    case Tipo::Booleano:
        return pg ? "BOOLEAN" : "BOOLEAN";
    case Tipo::Fecha:
        return pg ? "DATE" : "DATE";
    case Tipo::FechaHora:
        return "TIMESTAMP";
    case Tipo::Autonumero:
        return pg ? "SERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT";
    }
    // Reached only by a value outside the enumeration. The switch has no default label, which lets
    // the compiler warn when a new Tipo is not handled.
    return "TEXT";
}

// crearTabla() and crearIndices() both ask here, so a key added for a table is declared once as
// PRIMARY KEY and its equal entry in `unicos` makes no second index.
QStringList clavePrimaria(const Tabla &t)
{
    if (t.nombre.compare("Documentos", Qt::CaseInsensitive) == 0)
        return {"NoHistoria", "NoDocumento"};
    return {};
}

// Each column is written as name, type, NOT NULL and DEFAULT, with the table's key at the end.
// booleano("Activo", true) gives "Activo BOOLEAN DEFAULT 1" on SQLite and "Activo BOOLEAN DEFAULT
// TRUE" on PostgreSQL. Names and defaults are pasted without escaping, so they must be valid SQL
// as declared.
QString crearTabla(const Tabla &t, const QString &driver)
{
    const bool pg = driver == "QPSQL";
    QStringList cols;
    for (const Columna &c : t.columnas) {
        QString def = c.nombre + ' ' + tipoSql(c, driver);
        if (c.noNulo)
            def += " NOT NULL";
        // An empty text means no DEFAULT clause, and the column then starts as NULL. A default of
        // empty text would have to be declared as two single quotes.
        if (!c.predeterminado.isEmpty()) {
            QString valor = c.predeterminado;
            if (pg && c.tipo == Tipo::Booleano)
                valor = valor == "1" ? "TRUE" : "FALSE";
            def += " DEFAULT " + valor;
        }
        cols << def;
    }
    const QStringList clave = clavePrimaria(t);
    if (!clave.isEmpty())
        cols << "PRIMARY KEY (" + clave.join(", ") + ")";
    // Both values go in one arg() call, which fills the places in a single pass, so a percent sign
    // inside a column's text would not be taken for a place.
    return QString("CREATE TABLE %1 (%2)").arg(t.nombre, cols.join(", "));
}

// {"NoHistoria", "NoDocumento"} gives NoHistoria_NoDocumento and {"LOWER(Titulo)"} gives
// LOWERTitulo. Letters outside ASCII are dropped too, so two indexes of one table must differ in
// more than the removed characters, or the second CREATE would fail on a name already used.
QString nombreIndice(const QStringList &columnas)
{
    // An expression such as LOWER(Titulo) keeps only its letters and digits.
    QString nombre = columnas.join('_');
    nombre.remove(QRegularExpression("[^A-Za-z0-9_]"));
    return nombre;
}

// The statement is the same for both drivers, so the driver goes unnamed. The pair of
// EstructuraDocumentosD gives ux_EstructuraDocumentosD_Documento_Campo; the table name is included
// because index names are shared by the whole schema.
QStringList crearIndices(const Tabla &t, const QString &)
{
    QStringList r;
    const QStringList clave = clavePrimaria(t);
    for (const QStringList &u : t.unicos)
        if (u != clave)
            r << QString("CREATE UNIQUE INDEX ux_%1_%2 ON %1 (%3)")
                     .arg(t.nombre, nombreIndice(u), u.join(", "));
    return r;
}

// Letter case is ignored because PostgreSQL folds unquoted names: a table created as Usuarios is
// listed there as usuarios.
bool tablaExiste(Conexion &c, const QString &nombre)
{
    const QStringList tablas = c.db().tables();
    for (const QString &t : tablas)
        if (t.compare(nombre, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int versionGuardada(Conexion &c)
{
    // Asked only when the table is there: on PostgreSQL a failed statement
    // would spoil the caller's transaction.
    if (!c.abierta() || !tablaExiste(c, "ZUVEsquema"))
        return 0;
    // MAX gives one row even over an empty table, with NULL in it, which toInt() reads as 0. A
    // failed query gives 0 too, so callers cannot tell these cases from a store without the table.
    const ResultadoBd r = c.consultar("SELECT MAX(Version) FROM ZUVEsquema");
    return r.ok && !r.vacio() ? r.filas.first().value(0).toInt() : 0;
}

bool guardarVersion(Conexion &c, int version, QString *error)
{
    // The row is changed in place, not replaced: on a server, another
    // computer waiting on it to upgrade the same store then reads the version
    // written here, where a row deleted and another added would leave it
    // reading none.
    ResultadoBd r = c.ejecutar("UPDATE ZUVEsquema SET Version = ?", {version});
    // No row changed means the table is still empty, as just after its creation, and only then is
    // one inserted. The UPDATE has no WHERE, so it leaves the same version in whatever rows there
    // are.
    if (r.ok && r.filasAfectadas == 0)
        r = c.ejecutar("INSERT INTO ZUVEsquema (Version) VALUES (?)", {version});
    if (!r.ok && error)
        *error = r.error.descripcion;
    return r.ok;
}

// Each statement is a separate entry because crearTablas() runs them one by one; the semicolons
// inside the function and trigger bodies belong to a single statement. Dropping each trigger
// before creating it is what lets the list run again.
QStringList identidadDeCuentas(const QString &driver)
{
    // 32 hexadecimal digits, drawn for each row inserted without its own:
    // the column left out, written NULL or empty, or another account's (a
    // row copied whole); and for one whose identity is changed so.
    if (driver == QLatin1String("QPSQL"))
        return {QStringLiteral("ALTER TABLE Usuarios ALTER COLUMN Identidad SET DEFAULT "
                               "md5(random()::text || clock_timestamp()::text)"),
                QStringLiteral("CREATE OR REPLACE FUNCTION zuv_identidad_cuenta() RETURNS trigger "
                               "LANGUAGE plpgsql AS $$ BEGIN IF NEW.Identidad IS NULL OR "
                               "NEW.Identidad = '' OR EXISTS (SELECT 1 FROM Usuarios u WHERE "
                               "u.Identidad = NEW.Identidad AND u.Nombre IS DISTINCT FROM "
                               "NEW.Nombre) THEN NEW.Identidad := md5(random()::text || "
                               "clock_timestamp()::text); END IF; RETURN NEW; END $$"),
                QStringLiteral("DROP TRIGGER IF EXISTS zuv_identidad_cuenta ON Usuarios"),
                QStringLiteral("CREATE TRIGGER zuv_identidad_cuenta BEFORE INSERT OR UPDATE OF "
                               "Identidad ON Usuarios FOR EACH ROW EXECUTE FUNCTION "
                               "zuv_identidad_cuenta()")};
    // SQLite cannot assign to NEW, so the trigger runs after the write and updates the stored row,
    // leaving the row itself out of the search by its rowid. randomblob(16) in hexadecimal gives
    // 32 digits, the length of the column. The new value is neither empty nor another account's,
    // so the update trigger it sets off finds its WHEN false and stops there.
    const QString sinSuya = QStringLiteral(
        "WHEN NEW.Identidad IS NULL OR NEW.Identidad = '' OR EXISTS (SELECT 1 FROM Usuarios u "
        "WHERE u.Identidad = NEW.Identidad AND u.rowid <> NEW.rowid) BEGIN UPDATE Usuarios SET "
        "Identidad = lower(hex(randomblob(16))) WHERE rowid = NEW.rowid; END");
    return {QStringLiteral("DROP TRIGGER IF EXISTS zuv_identidad_cuenta"),
            QStringLiteral("CREATE TRIGGER zuv_identidad_cuenta AFTER INSERT ON Usuarios ") +
                sinSuya,
            QStringLiteral("DROP TRIGGER IF EXISTS zuv_identidad_cuenta_quitada"),
            QStringLiteral("CREATE TRIGGER zuv_identidad_cuenta_quitada AFTER UPDATE OF "
                           "Identidad ON Usuarios ") +
                sinSuya};
}

// Statements are collected first and run afterwards, so each existence check sees the store as it
// was found. Nothing is undone here on failure: the caller has to roll back its transaction.
bool crearTablas(Conexion &c, const QVector<Tabla> &tablas, int version, QString *error)
{
    const QString driver = c.fuente().driver;
    QStringList sentencias;
    if (driver == "QPSQL")
        sentencias << "CREATE EXTENSION IF NOT EXISTS unaccent";
    // The version table is in neither declared list, so it is added here; guardarVersion() needs
    // it at the end.
    if (!tablaExiste(c, "ZUVEsquema"))
        sentencias << "CREATE TABLE ZUVEsquema (Version INTEGER NOT NULL)";
    for (const Tabla &t : tablas) {
        // Only the name is compared. Columns or indexes that an existing table lacks are not
        // added, so its shape must already match the version being recorded.
        if (tablaExiste(c, t.nombre))
            continue;
        sentencias << crearTabla(t, driver);
        sentencias << crearIndices(t, driver);
        // The triggers name Usuarios, so they can only come after its CREATE.
        if (t.nombre == QLatin1String("Usuarios"))
            sentencias << identidadDeCuentas(driver);
    }
    // Worked out before the statements run, since afterwards the table would exist and the search
    // index would be left out.
    bool pacientes = false;
    for (const Tabla &t : tablas)
        pacientes = pacientes || (t.nombre == "Pacientes" && !tablaExiste(c, t.nombre));
    for (const QString &s : sentencias) {
        const ResultadoBd r = c.ejecutar(s);
        if (!r.ok) {
            if (error)
                *error = r.error.descripcion + " (" + s + ")";
            return false;
        }
    }
    // The patient search index comes with the table it indexes.
    if (pacientes && !IndicePacientes::crear(c, error))
        return false;
    // Written last, so a version is recorded only when everything before it succeeded.
    return guardarVersion(c, version, error);
}

// SQLite and PostgreSQL both undo CREATE statements on rollback, so a failure at a table leaves
// none of the earlier ones behind.
bool crear(Conexion &c, const QVector<Tabla> &tablas, QString *error)
{
    if (!c.iniciarTransaccion()) {
        if (error)
            *error = "No se pudo iniciar la creación de la base de datos: " + c.error().descripcion;
        return false;
    }
    // crearTablas() has already filled `error`, so only the rollback is left to do.
    if (!crearTablas(c, tablas, kVersion, error)) {
        c.deshacer();
        return false;
    }
    if (!c.confirmar()) {
        // The message is put together before deshacer(), so it tells why the commit failed.
        if (error)
            *error =
                "No se pudo guardar la estructura de la base de datos: " + c.error().descripcion;
        c.deshacer();
        return false;
    }
    return true;
}

} // namespace Esquema
} // namespace data
