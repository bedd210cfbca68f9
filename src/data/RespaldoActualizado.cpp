#include "data/RespaldoActualizado.h"

#include "data/Actualizaciones.h"
#include "data/Bd.h"
#include "data/Conexiones.h"
#include "data/Esquema.h"
#include "data/EstadoAlmacen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace data
{
namespace Respaldo
{

namespace
{

constexpr const char *kPrefijoCarpeta = "clinara-respaldo-";

// Where the working copies' folders go: the system's temporary folder, which
// must exist ($TMPDIR naming none would leave an empty path, the root).
QString carpetaTemporal()
{
    const QString t = QDir::tempPath();
    return !t.isEmpty() && QFileInfo(t).isDir() ? t : QString();
}

// One folder for the process's working copies (0700, as QTemporaryDir makes
// it): they hold the clinic's records. Its name carries the process number,
// so that a later start can tell one a killed program left.
QTemporaryDir *carpetaTrabajo()
{
    static std::unique_ptr<QTemporaryDir> carpeta;
    const QString base = carpetaTemporal();
    if (base.isEmpty())
        return nullptr;
    if (!carpeta || !carpeta->isValid())
        carpeta = std::make_unique<QTemporaryDir>(QString("%1/%2%3-XXXXXX")
                                                      .arg(base, kPrefijoCarpeta)
                                                      .arg(QCoreApplication::applicationPid()));
    return carpeta->isValid() ? carpeta.get() : nullptr;
}

// SQLite's own copy of the backup, read as the sign-in reads it (read-only,
// immutable), page by page into `destino`: a full disk or a damaged copy is
// said in SQLite's words and leaves `destino` unfinished.
QString copiar(const QString &origen, const QString &destino)
{
    QUrl uri = QUrl::fromLocalFile(origen);
    uri.setQuery("mode=ro&immutable=1");
    sqlite3 *de = nullptr;
    sqlite3 *a = nullptr;
    QString error;
    if (sqlite3_open_v2(uri.toEncoded().constData(), &de, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        nullptr) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(de));
    } else if (sqlite3_open_v2(QFile::encodeName(destino).constData(), &a,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(a));
    } else if (sqlite3_backup *copia = sqlite3_backup_init(a, "main", de, "main"); !copia) {
        error = QString::fromUtf8(sqlite3_errmsg(a));
    } else {
        const int paso = sqlite3_backup_step(copia, -1);
        sqlite3_backup_finish(copia);
        if (paso != SQLITE_DONE)
            error = QString::fromUtf8(sqlite3_errstr(paso));
    }
    sqlite3_close_v2(a);
    sqlite3_close_v2(de);
    return error;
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
        // One that cannot be opened or read as a store, or holds no version
        // (no store of this program), is the sign-in's to report, on its
        // connection-error panel with the store's own reason.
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
    if (carpetaTemporal().isEmpty())
        return falla(QString("la carpeta temporal del sistema (\"%1\", TMPDIR) no existe")
                         .arg(qEnvironmentVariable("TMPDIR")));
    QTemporaryDir *carpeta = carpetaTrabajo();
    if (!carpeta)
        return falla("no se pudo crear una carpeta temporal para actualizar una copia en " +
                     carpetaTemporal());
    // A name of its own for each sign-in on a copy: the one opened before
    // may still be read.
    const QString copia =
        carpeta->filePath(QString("respaldo-%1.zuvdb").arg(Conexiones::letrasAzar(8)));
    if (const QString error = copiar(archivo, copia); !error.isEmpty()) {
        QFile::remove(copia);
        return falla(error);
    }
    if (const QString error = actualizarCopia(copia); !error.isEmpty()) {
        QFile::remove(copia);
        return falla(error);
    }
    r.archivo = copia;
    return r;
}

int barrerCopiasHuerfanas()
{
    const QString base = carpetaTemporal();
    if (base.isEmpty())
        return 0;
    int quitadas = 0;
    const QFileInfoList carpetas = QDir(base).entryInfoList({QString(kPrefijoCarpeta) + "*"},
                                                            QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &f : carpetas) {
        // "clinara-respaldo-<process>-XXXXXX", this account's own only.
        const QStringList partes = f.fileName().mid(int(strlen(kPrefijoCarpeta))).split('-');
        bool ok = false;
        const qint64 proceso = partes.size() == 2 ? partes.first().toLongLong(&ok) : 0;
        if (!ok || proceso <= 0 || f.isSymLink() || f.ownerId() != ::getuid())
            continue;
        // A process of that number still running (this one, or another that
        // took the number since) keeps its folder.
        if (::kill(pid_t(proceso), 0) == 0 || errno != ESRCH)
            continue;
        if (QDir(f.absoluteFilePath()).removeRecursively())
            ++quitadas;
    }
    return quitadas;
}

} // namespace Respaldo
} // namespace data
