/*
 * Keeps a sign-in and a backup path as enciphered text in two files of the per-user folder. Reads
 * go through leerDescifrado, which deciphers a fixed number of lines, and writes go through
 * escribirCifrado, which makes sure the folder exists before it enciphers and writes. Nothing is
 * held in memory between calls: the files are the only state, and each call builds its path again.
 */
#include "core/Recordatorio.h"

#include "core/Cifrado.h"
#include "core/ErrorRegistro.h"
#include "data/Carpetas.h"
#include "data/Errores.h"
#include "data/EscrituraArchivo.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace core
{
namespace Recordatorio
{

namespace
{

// The deciphered lines of a file, padded with empty ones up to `cuantas`.
// A file that cannot be read holds no remembered data, as one that is not
// there; why it could not be read goes to the error log, naming it.
QStringList leerDescifrado(const QString &ruta, int cuantas)
{
    QStringList lineas;
    QString motivo;
    const QFileInfo archivo(ruta);
    // exists() follows links and is false for a broken one; asking isSymLink() too sends it to
    // leerLineas, so the failure can be logged instead of passing as an absent file.
    if (!(archivo.exists() || archivo.isSymLink()) ||
        !data::Texto::leerLineas(ruta, lineas, &motivo)) {
        if (!motivo.isEmpty())
            proErrorRegistrar(data::Errores::kAplicacion,
                              motivo + " Se toma como si no hubiera datos recordados.", "Clinara",
                              "ZUVwIniciarSesion", "Recordatorio", QString(), ruta, nullptr, false);
        // Drops whatever a failed read may have left, so the result is all empty values.
        lineas.clear();
    }
    QStringList r;
    // The padding lets leerInicio use at(0) and at(1), and leerRespaldo at(0), without checking
    // the size.
    for (int i = 0; i < cuantas; ++i)
        r << (i < lineas.size() ? funTextoDescifrar(lineas.at(i)) : QString());
    return r;
}

data::Texto::Resultado escribirCifrado(const QString &ruta, const QStringList &valores)
{
    if (!data::Carpetas::crear(data::Carpetas::usuario(), /*privada=*/true)) {
        data::Texto::Resultado r;
        r.error = QString("No se pudo crear la carpeta %1").arg(data::Carpetas::usuario());
        return r;
    }
    QStringList lineas;
    for (const QString &v : valores)
        lineas << funTextoCifrar(v);
    return data::Texto::escribirLineas(ruta, lineas, data::Texto::Respaldo::Utf8,
                                       /*permisosPrivados=*/true);
}

} // namespace

QString rutaInicio()
{
    return data::Carpetas::usuario() + "IS.zuvis";
}

QString rutaRespaldo()
{
    return data::Carpetas::usuario() + "AR.zuvis";
}

bool existeInicio()
{
    return QFile::exists(rutaInicio());
}

InicioRecordado leerInicio()
{
    const QStringList v = leerDescifrado(rutaInicio(), 2);
    return {v.at(0), v.at(1)};
}

data::Texto::Resultado guardarInicio(const QString &nombre, const QString &contrasena)
{
    return escribirCifrado(rutaInicio(), {nombre, contrasena});
}

void borrarInicio()
{
    QFile::remove(rutaInicio());
}

QString leerRespaldo()
{
    return leerDescifrado(rutaRespaldo(), 1).at(0);
}

data::Texto::Resultado guardarRespaldo(const QString &ruta)
{
    return escribirCifrado(rutaRespaldo(), {ruta});
}

bool borrarRespaldo()
{
    QFile::remove(rutaRespaldo());
    // Looks at the disk instead of using the result of remove(), which is also false when there
    // was no file to delete.
    return !QFile::exists(rutaRespaldo());
}

int barrerTemporales()
{
    return data::barrerTemporales(data::Carpetas::usuario(), QRegularExpression());
}

} // namespace Recordatorio
} // namespace core
