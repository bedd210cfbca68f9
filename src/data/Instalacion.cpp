#include "data/Instalacion.h"

#include "data/Bd.h"
#include "data/Carpetas.h"
#include "data/Clave.h"
#include "data/CuentaRetenida.h"
#include "data/EscrituraArchivo.h"
#include "data/Esquema.h"
#include "data/EstadoAlmacen.h"
#include "data/PermisosConsultas.h"
#include "data/TextoArchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlField>

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace data
{
namespace Instalacion
{

namespace
{

// Said when the main store is made; taken back with it.
constexpr const char *kBaseCreada = "Base de datos creada con la cuenta Administrador.";

// Splits one CSV record; false when a quote is left open or stray.
bool partirCsv(const QString &linea, QStringList &campos)
{
    campos.clear();
    QString actual;
    bool entreComillas = false;
    bool fueCitado = false;
    for (int i = 0; i < linea.size(); ++i) {
        const QChar c = linea.at(i);
        if (entreComillas) {
            if (c == '"') {
                if (i + 1 < linea.size() && linea.at(i + 1) == '"') {
                    actual += '"';
                    ++i;
                } else {
                    entreComillas = false;
                }
            } else {
                actual += c;
            }
        } else if (c == '"') {
            if (!actual.isEmpty() || fueCitado)
                return false;
            entreComillas = true;
            fueCitado = true;
        } else if (c == ',') {
            campos << actual;
            actual.clear();
            fueCitado = false;
        } else {
            if (fueCitado)
                return false;
            actual += c;
        }
    }
    if (entreComillas)
        return false;
    campos << actual;
    return true;
}

bool importar(Conexion &c, const QString &tabla, const QStringList &columnas,
              const QVector<QStringList> &filas, QString *error)
{
    QStringList marcas;
    for (int i = 0; i < columnas.size(); ++i)
        marcas << "?";
    const QString sql = QString("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(tabla, columnas.join(", "), marcas.join(", "));
    if (!c.iniciarTransaccion()) {
        *error = "No se pudo iniciar la importación.";
        return false;
    }
    c.ejecutar(QString("DELETE FROM %1").arg(c.identificador(tabla)));
    for (const QStringList &f : filas) {
        QVariantList valores;
        for (int i = 0; i < columnas.size(); ++i)
            valores << (i < f.size() ? QVariant(f.at(i)) : QVariant());
        const ResultadoBd r = c.ejecutar(sql, valores);
        if (!r.ok) {
            c.deshacer();
            *error = r.error.descripcion;
            return false;
        }
    }
    return c.confirmar();
}

} // namespace

namespace
{

// Characters as a column's length counts them (code points): a letter
// outside the first plane is one, not the two halves QString holds.
qsizetype caracteres(const QString &texto)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (!texto.at(i).isLowSurrogate())
            ++n;
    return n;
}

} // namespace

bool leerCsv(const QString &ruta, const QVector<Esquema::Columna> &columnas,
             QVector<QStringList> &filas, QString *error)
{
    filas.clear();
    const QString nombre = QFileInfo(ruta).fileName();
    QByteArray bytes;
    if (!Lectura::leer(ruta, Lectura::kReferencias, Lectura::Enlace::Seguir, &bytes, error))
        return false;
    const QStringList lineas = Texto::lineas(Texto::decodificar(bytes));
    const auto fallar = [&](const QString &motivo) {
        filas.clear();
        if (error)
            *error = motivo + "; no se importó nada de ese archivo.";
        return false;
    };
    for (int i = 1; i < lineas.size(); ++i) {
        if (lineas.at(i).trimmed().isEmpty())
            continue;
        QStringList campos;
        if (!partirCsv(lineas.at(i), campos) || campos.size() != columnas.size())
            return fallar(QString("El archivo %1 tiene una línea mal formada (línea %2)")
                              .arg(nombre)
                              .arg(i + 1));
        // A value longer than its column is refused here, on either store:
        // a server would refuse the whole file in its own words, and SQLite
        // would keep it whole (an index over a value of megabytes makes the
        // import crawl and every list that shows it freeze).
        for (int k = 0; k < columnas.size(); ++k) {
            const int largo = columnas.at(k).largo;
            // Fewer UTF-16 units than the length is fewer characters too.
            if (largo <= 0 || campos.at(k).size() <= largo)
                continue;
            const qsizetype tiene = caracteres(campos.at(k));
            if (tiene > largo)
                return fallar(QString("El archivo %1 tiene en su línea %2, columna %4, un "
                                      "valor de %3 caracteres, y esa columna admite %5")
                                  .arg(nombre)
                                  .arg(i + 1)
                                  .arg(tiene)
                                  .arg(k + 1)
                                  .arg(largo));
        }
        filas.append(campos);
    }
    return true;
}

namespace
{

// The main store as it is before anything is written.
struct Examen {
    bool ok = false; // it can be worked on
    QString error;   // why not
    FuenteDatos fuente;
    bool existe = false; // the SQLite file, or the server's database, is there
    int version = 0;     // 0: not set up
    bool faltaAdministrador = true;
};

Examen examinar()
{
    Examen e;
    if (!Conexiones::resolver(Conexiones::cadenaDatos(), e.fuente, &e.error))
        return e;
    // The set-up writes: a store the file marks read-only is refused before
    // it is touched, not with the store's own words half-way.
    if (e.fuente.soloLectura) {
        e.error = Conexiones::textoOrigenRechazado(
            Conexiones::kFuenteDatos,
            "indica SoloLectura=1: su base de datos es de solo lectura, y crearla o "
            "actualizarla es escribir en ella. Quite esa línea o escriba SoloLectura=0 para "
            "correr --inicializar; no se creó ni se cambió nada.");
        return e;
    }
    if (e.fuente.driver == "QSQLITE" && !QFileInfo::exists(e.fuente.archivo)) {
        e.ok = true;
        return e;
    }
    Conexion c(e.fuente, /*crearArchivo=*/false);
    if (!c.abierta()) {
        e.error = "No se pudo abrir la base de datos: " + c.error().descripcion;
        return e;
    }
    e.existe = true;
    e.version = Esquema::versionGuardada(c);
    if (e.version > Esquema::kVersion) {
        e.error = Almacen::textoMasNuevo(Almacen::nombre(e.fuente), e.version, Esquema::kVersion);
        return e;
    }
    if (Esquema::tablaExiste(c, "Usuarios")) {
        const ResultadoBd r =
            c.consultar("SELECT COUNT(*) FROM Usuarios WHERE Nombre = ?", {"Administrador"});
        e.faltaAdministrador = !r.ok || r.vacio() || r.filas.first().value(0).toInt() == 0;
    }
    e.ok = true;
    return e;
}

// A starting row: present when `cuenta` counts one or more.
struct FilaInicial {
    QString cuenta;
    QVariantList valoresCuenta;
    QString insertar;
    QVariantList valores;
    QString nombre; // for the message
};

// Inserts the starting rows that are missing, inside the caller's transaction;
// `agregadas` names what was added. `hash` is needed only when the
// Administrador account is missing.
bool completarFilas(Conexion &c, const QString &hash, QStringList &agregadas, QString *error)
{
    const QString todos = Esquema::kPermisosTodos;
    const QString cuentaAdministrador = "la cuenta Administrador";
    const QVector<FilaInicial> filas = {
        {"SELECT COUNT(*) FROM Usuarios WHERE Nombre = ?",
         {"Administrador"},
         "INSERT INTO Usuarios (Nombre, Contraseña, Frase, Activo, AccesoKX, AccesoMV, "
         "AccesoTD, KXpermisosProfesionales, KXpermisosAdjuntos, KXpermisosDocumentosClinicos, "
         "KXpermisosOcupaciones, KXpermisosConfiguracion, KXpermisosInformes, "
         "ZUVpermisosPacientes, ZUVpermisosEntidades, ZUVpermisosUsuarios, ZUVpermisosRespaldo, "
         "Identidad) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {"Administrador", hash, QVariant(QMetaType(QMetaType::QString)), true, true, true, true,
          todos, todos, todos, todos, todos, todos, todos, todos, todos, todos,
          nuevaIdentidadCuenta()},
         cuentaAdministrador},
        {"SELECT COUNT(*) FROM OpcionesZUV",
         {},
         "INSERT INTO OpcionesZUV (InformesLinea1, PredetPacienteEntidad) VALUES (?, ?)",
         {"Clinara", "Particular"},
         "las opciones generales"},
        {"SELECT COUNT(*) FROM OpcionesKX",
         {},
         "INSERT INTO OpcionesKX (Actualizar) VALUES (?)",
         {false},
         "las opciones de historias clínicas"},
        {"SELECT COUNT(*) FROM Entidades WHERE NoIdentificacion = ? OR Nombre = ?",
         {"0", "Particular"},
         "INSERT INTO Entidades (NoIdentificacion, Nombre, Activo) VALUES (?, ?, ?)",
         {"0", "Particular", true},
         "la entidad Particular"},
    };
    for (const FilaInicial &f : filas) {
        ResultadoBd r = c.consultar(f.cuenta, f.valoresCuenta);
        if (r.ok && !r.vacio() && r.filas.first().value(0).toInt() > 0)
            continue;
        if (r.ok && f.nombre == cuentaAdministrador && hash.isEmpty()) {
            *error = "Falta la contraseña de la cuenta Administrador.";
            return false;
        }
        if (r.ok)
            r = c.ejecutar(f.insertar, f.valores);
        if (!r.ok) {
            *error = r.error.descripcion;
            return false;
        }
        agregadas << f.nombre;
    }
    return true;
}

// Creates the main store's missing tables and starting rows in one
// transaction, after upgrading a store of an older version.
bool prepararAlmacenPrincipal(const Examen &examen, const QString &hash, const Avance &avance,
                              QStringList &mensajes, QStringList &informe, QString *error)
{
    Conexion c(examen.fuente, /*crearArchivo=*/true);
    if (!c.abierta()) {
        *error = "No se pudo crear la base de datos: " + c.error().descripcion;
        return false;
    }
    const int version = Esquema::versionGuardada(c);
    if (version > 0 && version < Esquema::kVersion) {
        QStringList hecho;
        const Esquema::ResultadoActualizacion r =
            Esquema::actualizar(c, Esquema::pasosPrincipales(avance, &hecho), Esquema::kVersion);
        // The step's report stands once its version is committed.
        if (r.versionFinal >= Esquema::kVersionNombresPlegados)
            informe << hecho;
        if (!r.ok) {
            *error = Almacen::textoFallaActualizacion(Almacen::nombre(examen.fuente),
                                                      r.versionFinal, Esquema::kVersion, r.error);
            return false;
        }
        // Steps another computer made meanwhile are its to report.
        if (r.versionPropiaDesde > 0)
            mensajes << Almacen::textoActualizado(r.versionPropiaDesde, r.versionFinal);
    }
    if (!c.iniciarTransaccion()) {
        *error = "No se pudo iniciar la creación de la base de datos: " + c.error().descripcion;
        return false;
    }
    QStringList agregadas;
    const bool nueva = Esquema::versionGuardada(c) == 0;
    bool ok =
        !nueva || Esquema::crearTablas(c, Esquema::tablasPrincipales(), Esquema::kVersion, error);
    ok = ok && completarFilas(c, hash, agregadas, error);
    if (ok && !c.confirmar()) {
        ok = false;
        *error = c.error().descripcion;
    }
    if (!ok) {
        c.deshacer();
        *error = "No se creó nada en la base de datos: " + *error;
        return false;
    }
    if (nueva)
        mensajes << kBaseCreada;
    else if (!agregadas.isEmpty())
        mensajes << "Se completaron los datos iniciales que faltaban: " + agregadas.join(", ") +
                        ".";
    else if (version == Esquema::kVersion)
        mensajes << "La base de datos ya existe; no se cambió nada.";
    return true;
}

} // namespace

QString validarClaveAdministrador(const QString &clave)
{
    const int largo = clave.trimmed().size();
    if (largo < 4 || largo > 10)
        return "La contraseña del Administrador debe tener entre 4 y 10 caracteres.";
    return QString();
}

bool necesitaClaveAdministrador()
{
    const Examen e = examinar();
    return e.ok && e.faltaAdministrador;
}

namespace
{

// The data folder and its three subfolders, private, in the order they are made.
QStringList carpetasDeDatos()
{
    const QString datos = Carpetas::programa() + "ZUV Datos/";
    return {Carpetas::programa(), datos, datos + "Archivo/", datos + "Plantillas/",
            datos + "Referencias/"};
}

QString carpetaProgramas()
{
    return Carpetas::programa() + "Quorvanta KX/";
}

// Whether nothing, not even a link that leads nowhere, lies at `ruta`.
bool nadaEn(const QString &ruta)
{
    struct stat datos = {};
    return ::lstat(QFile::encodeName(QDir::cleanPath(ruta)).constData(), &datos) != 0 &&
           errno == ENOENT;
}

// What a set-up makes on the disk before its main store holds anything:
// the folders and files that were not there, taken back newest first when
// the set-up is refused, so that a refused run leaves nothing behind. A
// folder goes only while it is empty (what someone put in it meanwhile
// stays, and the folder with it), a file only while it is a regular one.
class Rastro
{
public:
    // Notes `ruta` (a folder or a file) and every folder above it that is
    // not there yet.
    void notar(const QString &ruta, bool carpeta)
    {
        QString r = QDir::cleanPath(ruta);
        if (!nadaEn(r))
            return;
        if (!carpeta) {
            m_archivos << r;
            r = QFileInfo(r).absolutePath();
        }
        QStringList faltan;
        for (; !r.isEmpty() && r != QLatin1String("/") && nadaEn(r);
             r = QFileInfo(r).absolutePath())
            faltan.prepend(r);
        for (const QString &c : std::as_const(faltan))
            if (!m_carpetas.contains(c))
                m_carpetas << c;
    }
    void deshacer() const
    {
        // No connection of this run keeps the new store open.
        Bd::cerrarConexiones();
        for (auto a = m_archivos.crbegin(); a != m_archivos.crend(); ++a)
            if (esArchivoComun(*a))
                QFile::remove(*a);
        for (auto c = m_carpetas.crbegin(); c != m_carpetas.crend(); ++c)
            ::rmdir(QFile::encodeName(*c).constData());
    }

private:
    QStringList m_carpetas; // from the outermost
    QStringList m_archivos;
};

} // namespace

bool crearCarpetas(QString *error)
{
    for (const QString &c : carpetasDeDatos()) {
        if (!Carpetas::crearPrivadaSiFalta(c)) {
            if (error)
                *error = QString("No se pudo crear la carpeta %1.").arg(c);
            return false;
        }
    }
    if (!Carpetas::crear(carpetaProgramas())) {
        if (error)
            *error = QString("No se pudo crear la carpeta %1.").arg(carpetaProgramas());
        return false;
    }
    return true;
}

bool crearAlmacenReferencia(const QString &carpetaCsv, QStringList &mensajes)
{
    FuenteDatos fuente;
    QString error;
    if (!Conexiones::resolver(Conexiones::cadenaReferencia(), fuente, &error)) {
        mensajes << error;
        return false;
    }
    fuente.soloLectura = false; // the import is the one writer of this store
    Conexion c(fuente, /*crearArchivo=*/true);
    if (!c.abierta()) {
        mensajes << c.error().descripcion;
        return false;
    }
    if (!Esquema::crear(c, Esquema::tablasReferencia(), &error)) {
        mensajes << error;
        return false;
    }
    if (carpetaCsv.isEmpty()) {
        mensajes << "No se indicó la carpeta de los datos de referencia; las tablas de "
                    "referencia quedan vacías.";
        return true;
    }
    struct Archivo {
        const char *nombre;
        const char *tabla;
        QStringList columnas;
    };
    const Archivo archivos[] = {
        {"cie10.csv", "CIE10", {"Codigo", "Descripcion"}},
        {"departamentos.csv", "Departamentos", {"CodigoDepartamento", "Departamento"}},
        {"ciudades.csv", "Ciudades", {"CodigoDepartamento", "CodigoCiudad", "Ciudad"}},
    };
    // Each file's columns as its table declares them, lengths and all.
    const QVector<Esquema::Tabla> tablas = Esquema::tablasReferencia();
    const auto declaradas = [&tablas](const Archivo &a) {
        QVector<Esquema::Columna> r;
        for (const Esquema::Tabla &t : tablas)
            if (t.nombre == QLatin1String(a.tabla))
                for (const QString &nombre : a.columnas)
                    for (const Esquema::Columna &c : t.columnas)
                        if (c.nombre == nombre)
                            r << c;
        return r;
    };
    bool todo = true;
    QStringList faltan;
    for (const Archivo &a : archivos) {
        const ResultadoBd cuenta = c.consultar(QString("SELECT COUNT(*) FROM %1").arg(a.tabla));
        if (cuenta.ok && !cuenta.vacio() && cuenta.filas.first().value(0).toInt() > 0)
            continue; // already imported: nothing changes
        // A missing file leaves its table empty, as a missing folder does;
        // the store is still usable and a later run imports it.
        if (!QFileInfo::exists(QDir(carpetaCsv).filePath(a.nombre))) {
            faltan << a.nombre;
            continue;
        }
        QVector<QStringList> filas;
        if (!leerCsv(QDir(carpetaCsv).filePath(a.nombre), declaradas(a), filas, &error) ||
            !importar(c, a.tabla, a.columnas, filas, &error)) {
            mensajes << error;
            todo = false;
            continue;
        }
        mensajes << QString("%1: %2 registros importados.").arg(a.tabla).arg(filas.size());
    }
    if (!faltan.isEmpty())
        mensajes << QString("Faltan en %1 los archivos de referencia %2; sus tablas quedan "
                            "vacías.")
                        .arg(QDir::toNativeSeparators(carpetaCsv), faltan.join(", "));
    return todo;
}

namespace
{

// What a database administrator runs when the program's account may not take
// the account for queries' rights away itself.
const char *const kArchivoPermisos = "Permisos PostgreSQL.sql";

// The name a server store's account for queries gets when the data-source
// file names none: one per database, so that clinics sharing a server never
// share it.
QString nombreUsuarioConsultas(const FuenteDatos &fuente)
{
    return fuente.usuarioConsultas.isEmpty() ? (fuente.baseDatos + "_consultas").left(63)
                                             : fuente.usuarioConsultas;
}

// The queries a document structure's designer types run on a server as an
// account of their own, which may read the clinic's tables and nothing else:
// as the program's account they could end every workstation's session. The
// account is created the first time, with a password of its own that this
// computer's data-source file keeps; later runs only grant it the tables.
bool prepararUsuarioConsultas(const FuenteDatos &fuente, QStringList &mensajes, QString *pendiente,
                              QString *error)
{
    if (fuente.driver != "QPSQL")
        return true;
    Conexion c(fuente, /*crearArchivo=*/false);
    if (!c.abierta()) {
        *error = "No se pudo abrir la base de datos: " + c.error().descripcion;
        return false;
    }
    const QString nombre = nombreUsuarioConsultas(fuente);
    QSqlDriver *driver = c.db().driver();
    // Names and a password cannot be bound in these commands: the driver quotes them.
    const QString rol = driver->escapeIdentifier(nombre, QSqlDriver::TableName);
    const QString base = driver->escapeIdentifier(fuente.baseDatos, QSqlDriver::TableName);
    // Empty: the account is not there; nullopt: the server did not answer.
    const auto superusuario = [&]() -> std::optional<QVariant> {
        const ResultadoBd r =
            c.consultar("SELECT rolsuper FROM pg_roles WHERE rolname = ?", {nombre});
        if (!r.ok)
            return std::nullopt;
        return r.vacio() ? QVariant() : r.filas.first().value(0);
    };
    const std::optional<QVariant> antes = superusuario();
    if (!antes) {
        *error = "No se pudo consultar los usuarios del servidor.";
        return false;
    }
    QString clave = fuente.claveConsultas;
    bool creado = false;
    if (!antes->isValid()) {
        if (clave.isEmpty())
            clave = Conexiones::letrasAzar(24);
        QSqlField campo("clave", QMetaType(QMetaType::QString));
        campo.setValue(clave);
        const ResultadoBd r =
            c.ejecutar(QString("CREATE ROLE %1 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOINHERIT "
                               "NOREPLICATION NOBYPASSRLS PASSWORD %2")
                           .arg(rol, driver->formatValue(campo)));
        creado = r.ok;
        // Another computer of the clinic may have made it meanwhile.
        const std::optional<QVariant> ahora = creado ? antes : superusuario();
        if (!creado && (!ahora || !ahora->isValid())) {
            *error = QString("No se pudo crear el usuario de consultas \"%1\" en el servidor "
                             "(%2). Créelo como indica el README.")
                         .arg(nombre, r.error.descripcion);
            return false;
        }
    }
    const std::optional<QVariant> despues = superusuario();
    if (!despues || !despues->isValid() || despues->toBool()) {
        *error = QString("El usuario de consultas \"%1\" no puede ser superusuario.").arg(nombre);
        return false;
    }
    // One transaction: the account never reads the whole of Usuarios, not
    // even between the grant on every table and the limit on that one.
    if (!c.iniciarTransaccion()) {
        *error = "No se pudo dar lectura al usuario de consultas: " + c.error().descripcion;
        return false;
    }
    for (const QString &orden :
         {QString("GRANT CONNECT ON DATABASE %1 TO %2").arg(base, rol),
          QString("GRANT USAGE ON SCHEMA public TO %1").arg(rol),
          QString("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(rol),
          // The tables the structures window makes later; an upgrade that
          // makes Usuarios again limits it again (Almacen::comprobar).
          QString("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT ON TABLES TO %1")
              .arg(rol)}) {
        const ResultadoBd r = c.ejecutar(orden);
        if (!r.ok) {
            c.deshacer();
            *error = QString("No se pudo dar lectura al usuario de consultas \"%1\": %2")
                         .arg(nombre, r.error.descripcion);
            return false;
        }
    }
    QString motivo;
    if (!PermisosConsultas::limitarUsuarios(c, nombre, &motivo) || !c.confirmar()) {
        c.deshacer();
        *error = QString("No se pudo quitar al usuario de consultas \"%1\" la lectura de las "
                         "contraseñas: %2")
                     .arg(nombre, motivo.isEmpty() ? c.error().descripcion : motivo);
        return false;
    }
    const QStringList pendientes = PermisosConsultas::quitarDerechosPublicos(c, nombre);
    if (!pendientes.isEmpty()) {
        bool escrito = false;
        QString fallo;
        const QString ruta =
            Instalacion::escribirPermisosPendientes(fuente.baseDatos, pendientes, &escrito, &fallo);
        *pendiente = QString("El usuario del programa no pudo quitar al usuario de consultas "
                             "\"%1\" %2 derechos que PostgreSQL da a cualquier usuario (terminar "
                             "o cancelar otras sesiones, bloqueos, ajustes, objetos grandes, "
                             "sentencias en texto, tablas temporales, crear en el esquema), que "
                             "quedan en %3. Un administrador de la base de datos debe correr una "
                             "vez: psql -d %4 -f \"%5\"%6")
                         .arg(nombre)
                         .arg(pendientes.size())
                         .arg(QString::fromUtf8(kArchivoPermisos), fuente.baseDatos, ruta,
                              escrito ? QString() : QString(" (%1)").arg(fallo));
    }
    if (creado || fuente.usuarioConsultas.isEmpty()) {
        QList<QPair<QString, QString>> valores{{"UsuarioConsultas", nombre}};
        if (creado)
            valores.append({"ClaveConsultas", clave});
        if (!Conexiones::fijarValores(Conexiones::kFuenteDatos, valores, error))
            return false;
    }
    if (creado)
        mensajes << QString("Usuario de consultas \"%1\" creado; su clave quedó en %2: cópiela "
                            "al %2 de los demás equipos.")
                        .arg(nombre, Conexiones::kArchivoIni);
    else if (fuente.usuarioConsultas.isEmpty())
        mensajes << QString("El usuario de consultas \"%1\" ya existía: copie su ClaveConsultas "
                            "del %2 del equipo que lo creó.")
                        .arg(nombre, Conexiones::kArchivoIni);
    return true;
}

} // namespace

QString escribirPermisosPendientes(const QString &baseDatos, const QStringList &ordenes,
                                   bool *escrito, QString *error)
{
    const QString ruta = Carpetas::programa() + kArchivoPermisos;
    const QByteArray texto = ("-- Un administrador de la base de datos lo corre una vez: psql -d " +
                              baseDatos + " -f \"" + ruta + "\"\n" + ordenes.join('\n') + '\n')
                                 .toUtf8();
    *escrito = escribirArchivo(ruta, texto, /*privado=*/false, error);
    return ruta;
}

Resultado inicializar(const QString &claveAdministrador, const QString &carpetaReferencias,
                      const Avance &avance)
{
    Resultado r;
    QString error;
    const Examen examen = examinar();
    if (!examen.ok) {
        r.mensajes << examen.error;
        return r;
    }
    QString hash;
    if (examen.faltaAdministrador) {
        const QString motivo = validarClaveAdministrador(claveAdministrador);
        if (!motivo.isEmpty()) {
            r.mensajes << motivo + " No se creó nada.";
            return r;
        }
        hash = Clave::hash(claveAdministrador);
        if (hash.isEmpty()) {
            r.mensajes << "No se pudo cifrar la contraseña del Administrador. No se creó nada.";
            return r;
        }
    }
    // A refusal at any step takes back what this run made: the folders, the
    // default data-source file, the stores' files (what was there before
    // stays). A main store made and then left without its reference store
    // would be a set-up said refused that still signs in.
    Rastro rastro;
    for (const QString &c : carpetasDeDatos() + QStringList{carpetaProgramas()})
        rastro.notar(c, true);
    rastro.notar(Conexiones::rutaIni(), false);
    const auto notarArchivo = [&rastro](const FuenteDatos &f) {
        if (f.driver == "QSQLITE")
            for (const char *cola : {"", "-journal", "-wal", "-shm"})
                rastro.notar(f.archivo + cola, false);
    };
    notarArchivo(examen.fuente);
    if (!crearCarpetas(&error) || !Conexiones::escribirPredeterminado(&error)) {
        rastro.deshacer();
        r.mensajes << error;
        return r;
    }
    // The reference store's file, once the data-source file says where.
    FuenteDatos referencia;
    if (Conexiones::resolver(Conexiones::cadenaReferencia(), referencia, nullptr))
        notarArchivo(referencia);
    if (!prepararAlmacenPrincipal(examen, hash, avance, r.mensajes, r.informe, &error)) {
        rastro.deshacer();
        r.mensajes << error;
        return r;
    }
    // What the administrator must still do is said last, where it is seen.
    QString pendiente;
    if (!prepararUsuarioConsultas(examen.fuente, r.mensajes, &pendiente, &error)) {
        rastro.deshacer();
        r.mensajes << error;
        return r;
    }
    if (!crearAlmacenReferencia(carpetaReferencias, r.mensajes)) {
        rastro.deshacer();
        r.mensajes.removeAll(QLatin1String(kBaseCreada));
        r.mensajes << "No se creó nada.";
        return r;
    }
    r.ok = true;
    if (!pendiente.isEmpty())
        r.mensajes << pendiente;
    return r;
}

} // namespace Instalacion
} // namespace data
