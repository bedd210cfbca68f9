/*
 * Supplies the fixed query texts for reading one stored entry and turns the results into usable
 * values. Each query takes its two positional values in the same order, NoHistoria then
 * NoDocumento. The header row becomes an Encabezado, whose author and preference are what
 * rutaFirma needs, while image rows are put in order by the number in their file name.
 */
#include "documents/EntradaGuardada.h"

#include "core/Regional.h"
#include "data/TextoArchivo.h"

#include <QRegularExpression>
#include <QSqlRecord>

#include <algorithm>

namespace documents
{
namespace entrada
{

QString sqlEncabezado()
{
    return "SELECT Documentos.Fecha, Documentos.Hora, Documentos.Clasificacion, "
           "Documentos.RegistroUsuario, Usuarios.KXpreferenciaDCFirma, "
           "Usuarios.KXpreferenciaDCFirmaL1, Usuarios.KXpreferenciaDCFirmaL2 "
           "FROM Documentos LEFT JOIN Usuarios ON Usuarios.Nombre = Documentos.RegistroUsuario "
           "WHERE Documentos.NoHistoria = ? AND Documentos.NoDocumento = ?";
}

QString sqlDocumentos()
{
    return "SELECT Documento, NoDocumento FROM DocumentosC WHERE NoHistoria = ? AND "
           "NoDocumento = ?";
}

QString sqlPrescripciones()
{
    return "SELECT Nombre, Prescripcion FROM DocumentosP WHERE NoHistoria = ? AND "
           "NoDocumento = ?";
}

QString sqlImagenes()
{
    return "SELECT Nombre, Archivo FROM DocumentosD WHERE NoHistoria = ? AND NoDocumento = ?";
}

QString sqlDocumento(const QString &tabla)
{
    // A table name cannot be a bound value, so it is pasted in as text; the one arg call fills
    // every %1.
    return QString("SELECT %1.* FROM Documentos INNER JOIN %1 ON (Documentos.NoDocumento = "
                   "%1.NoDocumento) AND (Documentos.NoHistoria = %1.NoHistoria) WHERE "
                   "Documentos.NoHistoria = ? AND Documentos.NoDocumento = ?")
        .arg(tabla);
}

Encabezado leerEncabezado(const QSqlRecord &f)
{
    Encabezado e;
    e.Fecha = core::Regional::leerFechaGuardada(f.value("Fecha"));
    e.Hora = f.value("Hora").toString();
    e.Clasificacion = f.value("Clasificacion").toString();
    e.RegistroUsuario = f.value("RegistroUsuario").toString();
    // Kept as a QVariant because rutaFirma treats NULL differently from false, and a conversion
    // here would lose that.
    e.KXpreferenciaDCFirma = f.value("KXpreferenciaDCFirma");
    e.FirmaL1 = f.value("KXpreferenciaDCFirmaL1").toString();
    e.FirmaL2 = f.value("KXpreferenciaDCFirmaL2").toString();
    return e;
}

QString rutaFirma(const QString &carpeta, const QString &autor, const QVariant &preferencia)
{
    if (!preferencia.isNull()) {
        const QString t = preferencia.toString().trimmed().toLower();
        if (t == "false" || core::Val(t) == 0)
            return QString();
    }
    // Without an author the name would come out as "KXD_FirmaE_.res", which belongs to nobody.
    if (carpeta.isEmpty() || autor.isEmpty())
        return QString();
    return data::NombreArchivo::dentroDe(carpeta, "KXD_FirmaE_" + autor + ".res");
}

int numeroImagen(const QString &archivo)
{
    static const QRegularExpression numero(QStringLiteral("IMG(\\d+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m;
    // The last "IMG<digits>" of the name: a history number may hold "IMG" too.
    if (archivo.lastIndexOf(numero, -1, &m) < 0)
        return -1;
    // Digits too large for an int, as in "IMG99999999999", fail the conversion and count as no
    // number.
    bool ok = false;
    const int n = m.captured(1).toInt(&ok);
    return ok ? n : -1;
}

void ordenarImagenes(QVector<Imagen> &imagenes)
{
    // Files without a number get -1 and so come first. "IMG02" and "IMG2" both give 2, so their
    // names decide; identical names keep their incoming order.
    std::stable_sort(imagenes.begin(), imagenes.end(), [](const Imagen &a, const Imagen &b) {
        const int na = numeroImagen(a.Archivo);
        const int nb = numeroImagen(b.Archivo);
        return na != nb ? na < nb : a.Archivo < b.Archivo;
    });
}

} // namespace entrada
} // namespace documents
