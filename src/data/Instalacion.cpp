#include "data/Instalacion.h"

#include "data/Bd.h"
#include "data/Carpetas.h"
#include "data/Clave.h"
#include "data/Esquema.h"
#include "data/TextoArchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace data
{
namespace Instalacion
{

namespace
{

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

bool leerCsv(const QString &ruta, int columnas, QVector<QStringList> &filas, QString *error)
{
    filas.clear();
    QFile archivo(ruta);
    const QString nombre = QFileInfo(ruta).fileName();
    if (!archivo.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QString("No se pudo abrir el archivo %1.").arg(nombre);
        return false;
    }
    const QStringList lineas = Texto::lineas(Texto::decodificar(archivo.readAll()));
    for (int i = 1; i < lineas.size(); ++i) {
        if (lineas.at(i).trimmed().isEmpty())
            continue;
        QStringList campos;
        if (!partirCsv(lineas.at(i), campos) || campos.size() != columnas) {
            filas.clear();
            if (error)
                *error = QString("El archivo %1 tiene una línea mal formada (línea %2); no se "
                                 "importó nada de ese archivo.")
                             .arg(nombre)
                             .arg(i + 1);
            return false;
        }
        filas.append(campos);
    }
    return true;
}

bool almacenPrincipalExiste()
{
    Conexion c(Conexiones::cadenaDatos());
    return c.abierta() && Esquema::versionGuardada(c) > 0;
}

bool crearCarpetas(QString *error)
{
    const QString datos = Carpetas::programa() + "ZUV Datos/";
    for (const QString &c : {Carpetas::programa(), datos, datos + "Archivo/", datos + "Plantillas/",
                             datos + "Referencias/", Carpetas::programa() + "Quorvanta KX/"}) {
        if (!Carpetas::crear(c)) {
            if (error)
                *error = QString("No se pudo crear la carpeta %1.").arg(c);
            return false;
        }
    }
    return true;
}

bool crearAlmacenPrincipal(const QString &claveAdministrador, bool &creado, QString *error)
{
    creado = false;
    FuenteDatos fuente;
    if (!Conexiones::resolver(Conexiones::cadenaDatos(), fuente, error))
        return false;
    Conexion c(fuente, /*crearArchivo=*/true);
    if (!c.abierta()) {
        if (error)
            *error = c.error().descripcion;
        return false;
    }
    if (Esquema::versionGuardada(c) > 0)
        return true;

    const QString hash = Clave::hash(claveAdministrador);
    if (claveAdministrador.trimmed().size() < 4 || claveAdministrador.trimmed().size() > 10 ||
        hash.isEmpty()) {
        if (error)
            *error = "La contraseña del Administrador debe tener entre 4 y 10 caracteres.";
        return false;
    }
    if (!Esquema::crear(c, Esquema::tablasPrincipales(), error))
        return false;

    const QString todos = Esquema::kPermisosTodos;
    bool ok = c.iniciarTransaccion();
    ok = ok && c.ejecutar("INSERT INTO Usuarios (Nombre, Contraseña, Frase, Activo, AccesoKX, "
                          "AccesoMV, AccesoTD, KXpermisosProfesionales, KXpermisosAdjuntos, "
                          "KXpermisosDocumentosClinicos, KXpermisosOcupaciones, "
                          "KXpermisosConfiguracion, KXpermisosInformes, ZUVpermisosPacientes, "
                          "ZUVpermisosEntidades, ZUVpermisosUsuarios, ZUVpermisosRespaldo) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          {"Administrador", hash, QVariant(QMetaType(QMetaType::QString)), true,
                           true, true, true, todos, todos, todos, todos, todos, todos, todos, todos,
                           todos, todos})
                   .ok;
    ok = ok && c.ejecutar("INSERT INTO OpcionesZUV (InformesLinea1, PredetPacienteEntidad) "
                          "VALUES (?, ?)",
                          {"Clinara", "Particular"})
                   .ok;
    ok = ok && c.ejecutar("INSERT INTO OpcionesKX (Actualizar) VALUES (?)", {false}).ok;
    ok = ok && c.ejecutar("INSERT INTO Entidades (NoIdentificacion, Nombre, Activo) "
                          "VALUES (?, ?, ?)",
                          {"0", "Particular", true})
                   .ok;
    if (!ok || !c.confirmar()) {
        c.deshacer();
        if (error)
            *error = "No se pudieron guardar los datos iniciales.";
        return false;
    }
    creado = true;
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
    if (carpetaCsv.isEmpty() || !QFileInfo(carpetaCsv).isDir()) {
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
    bool todo = true;
    for (const Archivo &a : archivos) {
        const ResultadoBd cuenta = c.consultar(QString("SELECT COUNT(*) FROM %1").arg(a.tabla));
        if (cuenta.ok && !cuenta.vacio() && cuenta.filas.first().value(0).toInt() > 0)
            continue; // already imported: nothing changes
        QVector<QStringList> filas;
        if (!leerCsv(QDir(carpetaCsv).filePath(a.nombre), a.columnas.size(), filas, &error) ||
            !importar(c, a.tabla, a.columnas, filas, &error)) {
            mensajes << error;
            todo = false;
            continue;
        }
        mensajes << QString("%1: %2 registros importados.").arg(a.tabla).arg(filas.size());
    }
    return todo;
}

Resultado inicializar(const QString &claveAdministrador, const QString &carpetaReferencias)
{
    Resultado r;
    QString error;
    if (!crearCarpetas(&error) || !Conexiones::escribirPredeterminado(&error)) {
        r.mensajes << error;
        return r;
    }
    bool creado = false;
    if (!crearAlmacenPrincipal(claveAdministrador, creado, &error)) {
        r.mensajes << error;
        return r;
    }
    r.mensajes << (creado ? QString("Base de datos creada con la cuenta Administrador.")
                          : QString("La base de datos ya existe; no se cambió nada."));
    r.ok = crearAlmacenReferencia(carpetaReferencias, r.mensajes);
    return r;
}

} // namespace Instalacion
} // namespace data
