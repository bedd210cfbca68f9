#include "data/RespaldoActualizado.h"

#include "data/Actualizaciones.h"
#include "data/Bd.h"
#include "data/Conexiones.h"
#include "data/EstadoAlmacen.h"
#include "data/Esquema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace data
{
namespace Respaldo
{

namespace
{

// One folder for the process's working copies (0700, as QTemporaryDir makes
// it): they hold the clinic's records.
QTemporaryDir *carpetaTrabajo()
{
    static std::unique_ptr<QTemporaryDir> carpeta;
    if (!carpeta || !carpeta->isValid())
        carpeta = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/clinara-respaldo-XXXXXX");
    return carpeta->isValid() ? carpeta.get() : nullptr;
}

// Upgrades the working copy `copia` from its version to this program's.
QString actualizarCopia(const QString &copia)
{
    FuenteDatos f;
    f.driver = "QSQLITE";
    f.archivo = copia;
    Conexion c(f, /*crearArchivo=*/false);
    if (!c.abierta())
        return c.error().descripcion;
    const Esquema::ResultadoActualizacion r =
        Esquema::actualizar(c, Esquema::pasosPrincipales(), Esquema::kVersion);
    if (!r.ok)
        return r.error;
    // Read next as immutable, which looks at the main file only: nothing may
    // wait in a write-ahead log.
    const ResultadoBd diario = c.ejecutar("PRAGMA journal_mode=DELETE");
    return diario.ok ? QString() : diario.error.descripcion;
}

} // namespace

RespaldoPreparado preparar(const QString &archivo)
{
    RespaldoPreparado r;
    {
        Conexion c(Conexiones::cadenaRespaldo(archivo));
        // One that cannot be opened, or holds no version (no store of this
        // program), is the sign-in's to report as before.
        r.versionGuardada = c.abierta() ? Esquema::versionGuardada(c) : 0;
    }
    if (r.versionGuardada == 0 || r.versionGuardada == Esquema::kVersion) {
        r.archivo = archivo;
        return r;
    }
    const QString nombre = "respaldo " + archivo;
    if (r.versionGuardada > Esquema::kVersion) {
        r.mensaje = Almacen::textoMasNuevo(nombre, r.versionGuardada, Esquema::kVersion);
        return r;
    }
    auto falla = [&](const QString &causa) {
        r.mensaje = QString("No se pudo abrir el respaldo de seguridad (%1), de la versión %2 de "
                            "la base de datos: %3. El respaldo no se cambió.")
                        .arg(archivo)
                        .arg(r.versionGuardada)
                        .arg(causa);
        return r;
    };
    QTemporaryDir *carpeta = carpetaTrabajo();
    if (!carpeta)
        return falla("no se pudo crear una carpeta temporal para actualizar una copia");
    // A name of its own for each sign-in on a copy: the one opened before
    // may still be read.
    const QString copia = carpeta->filePath(QString("respaldo-%1.zuvdb").arg(Conexiones::letrasAzar(8)));
    if (!QFile::copy(archivo, copia))
        return falla("no se pudo copiar para actualizarlo");
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    if (const QString error = actualizarCopia(copia); !error.isEmpty()) {
        QFile::remove(copia);
        return falla(error);
    }
    r.archivo = copia;
    return r;
}

} // namespace Respaldo
} // namespace data
