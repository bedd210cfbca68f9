/*
 * Works out the program folder and the per-user folder, creates folders with owner-only access
 * where asked, and splits the start-up arguments. Two overrides held in function-local statics
 * feed every later path question, so they must be set before the first path is asked for. Nothing
 * is cached: each call works the path out again.
 */
#include "data/Carpetas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace data
{

namespace
{
QString &carpetaPrograma()
{
    static QString valor;
    return valor;
}
QString &carpetaUsuario()
{
    static QString valor;
    return valor;
}
} // namespace

QString Carpetas::conSeparador(const QString &carpeta)
{
    if (carpeta.isEmpty() || carpeta.endsWith('/'))
        return carpeta;
    return carpeta + '/';
}

QString Carpetas::programa()
{
    // Read on each call and ahead of the override, so the variable wins even after
    // establecerPrograma().
    const QString entorno = qEnvironmentVariable("CLINARA_HOME");
    if (!entorno.isEmpty())
        return conSeparador(QDir(entorno).absolutePath());
    if (!carpetaPrograma().isEmpty())
        return carpetaPrograma();
    return conSeparador(QDir::homePath() + "/.local/share/Quorvanta");
}

void Carpetas::establecerPrograma(const QString &carpeta)
{
    // An empty folder clears the override; QDir("") would turn it into the current directory.
    carpetaPrograma() = carpeta.isEmpty() ? QString() : conSeparador(QDir(carpeta).absolutePath());
}

QString Carpetas::usuario()
{
    if (!carpetaUsuario().isEmpty())
        return carpetaUsuario();
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + "/.config/Clinara";
    return conSeparador(base);
}

void Carpetas::establecerUsuario(const QString &carpeta)
{
    carpetaUsuario() = conSeparador(carpeta);
}

QString Carpetas::recuperacion()
{
    const QString carpeta = usuario() + "Quorvanta KX/Recuperacion/";
    // Level by level, because crear() restricts only the last folder of the path it gets.
    crear(usuario(), true);
    crear(usuario() + "Quorvanta KX", true);
    crear(carpeta, true);
    return carpeta;
}

bool Carpetas::crear(const QString &carpeta, bool privada)
{
    QDir dir(carpeta);
    if (!dir.exists() && !QDir().mkpath(carpeta))
        return false;
    if (privada)
        QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

bool Carpetas::crearPrivadaSiFalta(const QString &carpeta)
{
    if (QFileInfo(carpeta).isDir())
        return true;
    // Without its final '/', "/a/b/" gives the parent "/a"; with it, absolutePath() would give
    // "/a/b" itself and the mkdir below would fail.
    const QString limpia = QDir::cleanPath(carpeta);
    const QString padre = QFileInfo(limpia).absolutePath();
    return QDir().mkpath(padre) &&
           QDir().mkdir(limpia, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

ArgumentosPrograma leerArgumentos(const QStringList &argumentos)
{
    ArgumentosPrograma r;
    QStringList resto;
    // "--carpeta /d ana x" gives carpeta "/d" and lineaComando "ana x"; a repeated option keeps
    // its last value.
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString &a = argumentos.at(i);
        if (a == "--carpeta" || a == "--referencias") {
            if (i + 1 >= argumentos.size()) {
                r.error = QString("Falta la carpeta después de %1").arg(a);
                break;
            }
            (a == "--carpeta" ? r.carpeta : r.referencias) = argumentos.at(++i);
        } else if (a == "--inicializar") {
            r.inicializar = true;
        } else {
            resto << a;
        }
    }
    r.lineaComando = resto.join(' ');
    return r;
}

} // namespace data
