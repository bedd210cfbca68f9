#include "structures/PlantillaDocumento.h"

#include "core/Regional.h"
#include "data/TextoArchivo.h"
#include "structures/Campo.h"
#include "structures/LectorPlantilla.h"
#include "structures/TiposCampo.h"
#include "ui/Plataforma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace structures
{

namespace
{

QString parte(const QString &tag, int n)
{
    return tag.section(kSeparador, n, n);
}

} // namespace

bool lineaValorPlantilla(const ControlCampo &campo, QString *linea)
{
    const QString k = parte(campo.tituloTag, 1);
    if (k == "TXTCT" || k == "LSTDO" || k == "LSTBD" || k == "BUSBD" || k == "FECHA")
        *linea = campo.valorTexto;
    else if (k == "TXTAM")
        *linea = data::Texto::codificarSaltos(campo.valorTexto);
    else if (k == "NUMER" || k == "NUMIN")
        *linea = campo.valorTag;
    else if (k == "OSINO")
        *linea = campo.valorTag == "SI" ? QStringLiteral("SI") : QString();
    else if (k == "CPOCA")
        *linea = QStringLiteral("0");
    else
        return false;
    return true;
}

EscrituraPlantilla lineasPlantilla(const QString &documento, const QList<ControlCampo> &campos)
{
    EscrituraPlantilla r;
    if (!data::Texto::cabeEn1252(documento)) {
        r.campo = QStringLiteral("Nombre interno del documento");
        return r;
    }
    r.lineas << documento;
    for (const ControlCampo &c : campos) {
        QString valor;
        if (!lineaValorPlantilla(c, &valor))
            continue;
        const QString nombre = parte(c.tituloTag, 0);
        if (!data::Texto::cabeEn1252(nombre) || !data::Texto::cabeEn1252(valor)) {
            r.campo = nombre;
            r.lineas.clear();
            return r;
        }
        r.lineas << "[" + nombre + "]" << valor;
    }
    r.ok = true;
    return r;
}

QVector<ValorPlantilla> leerPlantilla(const QStringList &lineas, const QStringList &camposPagina)
{
    // The designer takes the same walk as the editor, without its problem list.
    QVector<ValorPlantilla> r;
    for (const LecturaPlantilla::Valor &v : recorrerPlantilla(lineas, camposPagina).valores)
        r.append({v.campo, v.valor});
    return r;
}

ValorPuesto valorPuesto(const QString &objeto, const QString &valor, const QString &formato)
{
    ValorPuesto r;
    r.pone = true;
    if (objeto == "TXTCT" || objeto == "LSTDO" || objeto == "LSTBD" || objeto == "BUSBD") {
        r.texto = valor;
    } else if (objeto == "TXTAM") {
        r.texto = data::Texto::decodificarSaltos(valor);
    } else if (objeto == "NUMER" || objeto == "NUMIN" || objeto == "CPOCA") {
        r.tag = valor;
        bool ok = false;
        const double n = core::leerNumero(valor, &ok);
        r.texto = valor == "0" || !ok ? valor : core::Format(n, formato);
    } else if (objeto == "OSINO") {
        r.tag = valor == "1" || valor == "SI" ? QStringLiteral("SI") : QString();
    } else if (objeto == "FECHA") {
        r.texto = valor;
        const QDate f = leerFechaPlantilla(valor, formato);
        r.tag = f.isValid() ? QVariant(f) : QVariant();
    } else {
        r.pone = false;
    }
    return r;
}

void ponerPlantilla(PaginaDiseno &pagina, const QStringList &lineas)
{
    // The first index of a name wins, as the page is searched from 1 upwards.
    QHash<QString, int> indices;
    QStringList nombres;
    for (int i : pagina.indices()) {
        if (i == 0)
            continue;
        const QString nombre = parte(pagina.campo(i).tituloTag, 0);
        if (!indices.contains(nombre)) {
            indices.insert(nombre, i);
            nombres << nombre;
        }
    }
    for (const ValorPlantilla &v : leerPlantilla(lineas, nombres)) {
        const int i = indices.value(v.campo);
        const ControlCampo c = pagina.campo(i);
        const ValorPuesto p = valorPuesto(parte(c.tituloTag, 1), v.valor, c.marcoTag);
        if (p.pone)
            pagina.ponerValor(i, p.texto, p.tag);
    }
}

QString rutaPlantilla(const QString &carpeta, const QString &nombre)
{
    return data::NombreArchivo::dentroDe(carpeta, nombre + kExtensionPlantilla);
}

namespace
{

// A template's first line, its structure's internal name; however long the
// file, only its start is read.
QString primeraLineaPlantilla(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QByteArray linea = f.readLine(1024);
    while (linea.endsWith('\n') || linea.endsWith('\r'))
        linea.chop(1);
    return data::Texto::decodificar(linea);
}

} // namespace

QStringList listarPlantillas(const QString &carpeta, const QString &documento)
{
    QStringList r;
    if (documento.isEmpty() || carpeta.isEmpty())
        return r;
    const QString dentro = QFileInfo(carpeta).canonicalFilePath();
    if (dentro.isEmpty())
        return r;
    const QFileInfoList archivos = QDir(carpeta).entryInfoList(
        {"*" + kExtensionPlantilla}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &f : archivos) {
        // A link may name a device or a pipe, which never ends or never
        // answers: only regular files of this folder are opened.
        if (!f.isFile() || f.canonicalPath() != dentro)
            continue;
        // A name that applying would refuse is not offered either.
        const QString nombre = f.fileName().chopped(kExtensionPlantilla.size());
        if (data::NombreArchivo::validar(nombre).isEmpty() &&
            primeraLineaPlantilla(f.filePath()) == documento)
            r << nombre;
    }
    return r;
}

} // namespace structures
