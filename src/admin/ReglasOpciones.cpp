#include "admin/ReglasOpciones.h"

#include "data/TextoArchivo.h"
#include "structures/PlantillaDocumento.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace admin
{

namespace
{

// The folder with a separator added and repeated ones after the first
// character made one: a leading double separator names a network location.
QString unSeparadorFinal(const QString &carpeta)
{
    const QChar sep = QLatin1Char('/');
    const QString r = carpeta + sep;
    QString resto;
    resto.reserve(r.size());
    for (int i = 1; i < r.size(); ++i)
        if (r.at(i) != sep || resto.isEmpty() || resto.back() != sep)
            resto.append(r.at(i));
    return r.left(1) + resto;
}

} // namespace

QString carpetaPegada(const QString &texto)
{
    const QString recortado = texto.trimmed();
    if (recortado.isEmpty())
        return QString();
    for (const QChar c : recortado)
        if (c.category() == QChar::Other_Control)
            return QString();
    const QString r = unSeparadorFinal(recortado);
    if (!QDir::isAbsolutePath(r))
        return QString();
    const QFileInfo info(r);
    if (!info.exists() || !info.isDir())
        return QString();
    return r;
}

QString carpetaElegida(const QString &carpeta)
{
    return carpeta.isEmpty() ? QString() : unSeparadorFinal(carpeta);
}

QString textoPegado(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (c.category() != QChar::Other_Control && c != QLatin1Char('\''))
            r.append(c);
    return r;
}

bool primeraLineaPlantilla(const QString &carpeta, const QString &nombre, QString *linea,
                           data::ErrorBd *error)
{
    const QString ruta = structures::rutaPlantilla(carpeta, nombre);
    auto fallar = [&](int numero, const QString &descripcion) {
        *error = {numero, descripcion, QStringLiteral("Clinara"), ruta.isEmpty() ? nombre : ruta};
        return false;
    };
    if (ruta.isEmpty())
        return fallar(52, QString("El nombre de plantilla '%1' no es válido: %2.")
                              .arg(data::Texto::recortado(nombre, data::Texto::kCitaNombre),
                                   structures::motivoNombrePlantilla(carpeta, nombre)));
    // A file gone since the list was drawn is said by the reader, in the
    // words of every other road.
    QString motivo;
    if (!structures::primeraLineaPlantilla(ruta, linea, &motivo))
        return fallar(75, motivo);
    return true;
}

} // namespace admin
