/*
 * Turns the texts of a field's definition (size word, default, configuration) into limits and
 * starting values, and finds a picture field's reference file. The functions keep no state and
 * need no order of calls; the check before storing reads its size limits from here too. Input that
 * cannot be used gives a fallback, such as 0, the minimum or an invalid date, or a state that
 * tells the caller why.
 */
#include "documents/ReglasCampos.h"

#include "core/Regional.h"
#include "core/TextoFecha.h"
#include "data/LecturaArchivo.h"
#include "structures/TiposCampo.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <limits>

namespace documents
{

RangoTamano rangoTamano(const QString &tamano)
{
    switch (structures::tamanoNumero(tamano)) {
    case structures::TamanoNumero::Byte:
        return {0, 255, 3};
    case structures::TamanoNumero::Entero:
        return {-32768, 32767, 6};
    case structures::TamanoNumero::Largo:
        return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), 11};
    case structures::TamanoNumero::Ninguno:
        break;
    }
    // Both limits at 0 are what numeroCabe() and the check before storing read as a size without a
    // range.
    return {};
}

int largoTexto(const QString &tamano)
{
    bool ok = false;
    const qint32 largo = core::CLng(tamano, &ok);
    return ok && largo > 0 ? largo : 0;
}

double valorInicialNumero(const QString &predeterminado, bool entero)
{
    bool ok = false;
    const double v = core::leerNumeroEscrito(predeterminado, &ok);
    return !ok ? 0.0 : entero ? core::numeroEntero(v) : v;
}

double valorInicialEscalonado(const QString &predeterminado, qint32 minimo, qint32 maximo)
{
    bool ok = false;
    // Rounding comes before the range test, so with a maximum of 10 a default of "10,4" becomes 10
    // and is kept, while "11" gives the minimum.
    const double v = core::numeroEntero(core::leerNumeroEscrito(predeterminado, &ok));
    return ok && v >= minimo && v <= maximo ? v : double(minimo);
}

bool marcadoSiNo(const QString &predeterminado)
{
    // Spaces are not trimmed: "si" ticks the box, "si " does not.
    return predeterminado.toUpper() == "SI";
}

QDate valorInicialFecha(const QString &configuracion, const QDate &fechaSesion)
{
    return configuracion == "HOY" ? fechaSesion : QDate();
}

QString textoSelloFecha(const QDate &fecha, const QTime &hora)
{
    return core::funFechaTexto(fecha) + ", " + core::Format(hora, "h:mm:ss am/pm").toUpper();
}

ImagenPlantilla buscarImagenPlantilla(const QString &carpeta, const QString &nombre)
{
    using Estado = ImagenPlantilla::Estado;
    if (nombre.isEmpty())
        return {};
    // A plain file name only: the picture is the templates folder's own.
    const bool simple = !nombre.contains('/') && !nombre.contains('\\') && nombre != "." &&
                        !nombre.contains("..") &&
                        !nombre.contains(QRegularExpression("[*?\\x00-\\x1f]"));
    // An empty folder must stop here, since QDir takes an empty path as the current directory.
    if (!simple || carpeta.isEmpty())
        return {simple ? Estado::NoEncontrada : Estado::NombreInvalido, QString()};
    const QString ruta = QDir(carpeta).filePath(nombre);
    const QFileInfo archivo(ruta);
    // A hidden file is not offered as a template picture, nor one that the
    // shared folders' reader would refuse (a link out of the folder).
    if (!archivo.isFile() || archivo.isHidden() ||
        !data::Lectura::comprobar(ruta, data::Lectura::Enlace::Compartida).isEmpty())
        return {Estado::NoEncontrada, QString()};
    return {Estado::Encontrada, ruta};
}

QString ayudaImagenVacia()
{
    return QStringLiteral("Clic para buscar y agregar imagen");
}

QString ayudaImagenNoEncontrada()
{
    return QStringLiteral("[ERR:NO SE ENCONTRÓ PLANTILLA]\r\n\r\n") + ayudaImagenVacia();
}

} // namespace documents
