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

bool lineaValorPlantilla(const ControlCampo &campo, QString *linea)
{
    const DescriptorCampo *tipo = campo.leerTitulo().descriptor();
    return tipo && tipo->lineaPlantilla(campo, linea);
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
        const QString nombre = c.leerTitulo().nombre;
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

QStringList lineasPagina(const PaginaDiseno &pagina, const QString &documento)
{
    QStringList r{documento};
    for (int i : pagina.indices()) {
        if (i == 0)
            continue;
        const ControlCampo c = pagina.campo(i);
        QString valor;
        if (lineaValorPlantilla(c, &valor))
            r << "[" + c.leerTitulo().nombre + "]" << valor;
    }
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
    const DescriptorCampo *tipo = descriptorCampo(objeto);
    return tipo ? tipo->valorPuesto(valor, formato) : ValorPuesto();
}

QStringList ponerPlantilla(PaginaDiseno &pagina, const QStringList &lineas, const QString &nombre)
{
    return pagina.aplicarPlantilla(lineas, nombre);
}

namespace
{

// 'el campo "nota"', 'los campos "a", "b" y "c"'.
QString nombrarCamposPlantilla(const QStringList &campos)
{
    QStringList citados;
    for (const QString &c : campos)
        citados << "\"" + data::Texto::recortado(c, data::Texto::kCitaNombre) + "\"";
    if (citados.size() == 1)
        return "el campo " + citados.first();
    const QString ultimo = citados.takeLast();
    return "los campos " + citados.join(", ") + " y " + ultimo;
}

} // namespace

QString textoValoresNoPuestos(const QString &nombre, const QStringList &campos)
{
    const bool varios = campos.size() > 1;
    return QString("La plantilla '%1' no se muestra completa: %2 %3 de más de %4 caracteres, lo "
                   "más que admite un campo de texto, y la página no %5 muestra. La plantilla no "
                   "se guardará sobre su archivo mientras la página no %5 muestre, para no "
                   "perder%5.")
        .arg(data::Texto::recortado(nombre, data::Texto::kCitaNombre),
             nombrarCamposPlantilla(campos),
             varios ? QStringLiteral("tienen valores") : QStringLiteral("tiene un valor"),
             QString::number(kLargoTextoMaximo),
             varios ? QStringLiteral("los") : QStringLiteral("lo"));
}

QString textoNoSeGuardaSinValores(const QString &nombre, const QStringList &campos)
{
    const bool varios = campos.size() > 1;
    // "el valor del campo ...", "los valores de los campos ...".
    QString sujeto = nombrarCamposPlantilla(campos);
    sujeto = varios ? "los valores de " + sujeto : "el valor del" + sujeto.mid(2);
    return QString("La plantilla no se guardó: la página no muestra %1 de la plantilla '%2', de "
                   "más de %3 caracteres, y se %4. Guarde la página con otro nombre.")
        .arg(sujeto, data::Texto::recortado(nombre, data::Texto::kCitaNombre),
             QString::number(kLargoTextoMaximo),
             varios ? QStringLiteral("perderían") : QStringLiteral("perdería"));
}

namespace
{

// motivoNombrePlantilla() with the folder measured once, for many names.
QString motivoNombre(const data::NombreArchivo::MedidaCarpeta &medida, const QString &nombre)
{
    // A name no list offers is not read, written or deleted on any road
    // either (a preference stored before, a name typed).
    const QString t = nombre.trimmed();
    if (t.isEmpty() || t == QLatin1String(".") || t == QLatin1String(".."))
        return QStringLiteral("está vacío");
    if (!textoEnUnaLinea(nombre))
        return QStringLiteral("tiene un salto de línea, un carácter de control o una marca que "
                              "cambia la dirección del texto");
    const QString archivo = nombre + kExtensionPlantilla;
    if (!data::NombreArchivo::validar(archivo).isEmpty())
        return QStringLiteral("tiene caracteres que no se permiten en un nombre de archivo (\\ / : "
                              "* ? \" < > | [ ] o dos puntos seguidos)");
    // A name longer than the folder's file system takes is no template either:
    // it could be neither written nor read.
    using data::NombreArchivo::LargoRuta;
    const LargoRuta largo = medida.medir(archivo);
    if (largo.parte == LargoRuta::Nombre)
        return QString("es demasiado largo para un nombre de archivo: con «%1» tendría %2 bytes, "
                       "y el sistema admite a lo sumo %3")
            .arg(kExtensionPlantilla)
            .arg(largo.bytes)
            .arg(largo.maximo);
    if (largo.parte != LargoRuta::Cabe) {
        QString porQue = largo.motivo();
        porQue.chop(1); // its closing dot
        return "es demasiado largo para un archivo de la carpeta de plantillas: " + porQue;
    }
    return QString();
}

} // namespace

QString motivoNombrePlantilla(const QString &carpeta, const QString &nombre)
{
    return motivoNombre(data::NombreArchivo::MedidaCarpeta(carpeta), nombre);
}

QString rutaPlantilla(const QString &carpeta, const QString &nombre)
{
    if (!motivoNombrePlantilla(carpeta, nombre).isEmpty())
        return QString();
    return data::NombreArchivo::dentroDe(carpeta, nombre + kExtensionPlantilla);
}

bool primeraLineaPlantilla(const QString &ruta, QString *linea, QString *error)
{
    // Read as applying or showing the template reads it (its decoding, its
    // refusals), so that a template listed is one that applies, and the
    // reverse.
    QStringList lineas;
    if (!leerLineasPlantilla(ruta, &lineas, error))
        return false;
    *linea = lineas.value(0);
    return true;
}

bool esPlantillaDe(const QStringList &lineas, const QString &documento)
{
    return !documento.isEmpty() && !lineas.isEmpty() && lineas.first() == documento;
}

namespace
{
// A character a name can show on its one line, in its order: no control
// character, no line or paragraph separator, no mark that turns what
// follows it back to front. Joiners, variation selectors and characters
// newer than this Qt stay: names of many languages and emoji need them.
bool enUnaLinea(char32_t c)
{
    const QChar::Category categoria = QChar::category(c);
    if (categoria == QChar::Other_Control || categoria == QChar::Separator_Line ||
        categoria == QChar::Separator_Paragraph)
        return false;
    return !(c >= 0x202A && c <= 0x202E) && !(c >= 0x2066 && c <= 0x2069);
}
} // namespace

bool textoEnUnaLinea(const QString &texto)
{
    for (const char32_t c : texto.toUcs4())
        if (!enUnaLinea(c))
            return false;
    return true;
}

bool nombraUnaEstructura(const QStringList &lineas)
{
    const QString primera = lineas.value(0);
    // Counted in characters, as a store counts a table name's.
    return !primera.trimmed().isEmpty() && primera.toUcs4().size() <= 64 &&
           textoEnUnaLinea(primera);
}

QString plantillaNoCreadaPara(const QString &titulo)
{
    return QString("La plantilla seleccionada no ha sido creada para el documento clínico '") +
           data::Texto::recortado(titulo, data::Texto::kCitaNombre) + "'.";
}

QString motivoOtraEstructura(const QStringList &lineas, const QString &documento,
                             const QString &titulo)
{
    if (esPlantillaDe(lineas, documento))
        return QString();
    const QString primera = data::Texto::recortado(lineas.value(0), data::Texto::kCitaNombre);
    return plantillaNoCreadaPara(titulo) + " Su primera línea " +
           (primera.trimmed().isEmpty() ? QString("está vacía")
                                        : QString("nombra '%1'").arg(primera)) +
           ".";
}

QString leerPlantillaDe(const QString &ruta, const QString &documento, const QString &titulo,
                        QStringList *lineas)
{
    lineas->clear();
    QString motivo;
    if (!leerLineasPlantilla(ruta, lineas, &motivo)) {
        lineas->clear();
        return motivo;
    }
    return motivoOtraEstructura(*lineas, documento, titulo);
}

QVector<PlantillaListada> plantillasDeLaCarpeta(const QString &carpeta)
{
    QVector<PlantillaListada> r;
    if (carpeta.isEmpty())
        return r;
    // Only what reading a template takes is offered: regular files of the
    // folder, a link only as a second name of one of them.
    const QFileInfoList archivos = data::Lectura::archivosCompartidos(
        carpeta, {"*" + kExtensionPlantilla}, data::Lectura::kTexto);
    const data::NombreArchivo::MedidaCarpeta medida(carpeta);
    for (const QFileInfo &f : archivos) {
        // A name that applying would refuse is not offered either: judged as
        // every road judges it.
        const QString nombre = f.fileName().chopped(kExtensionPlantilla.size());
        QString primera;
        if (motivoNombre(medida, nombre).isEmpty() && primeraLineaPlantilla(f.filePath(), &primera))
            r.append({nombre, primera});
    }
    return r;
}

QStringList listarPlantillas(const QString &carpeta, const QString &documento)
{
    QStringList r;
    if (documento.isEmpty())
        return r;
    for (const PlantillaListada &p : plantillasDeLaCarpeta(carpeta))
        if (esPlantillaDe({p.documento}, documento))
            r << p.nombre;
    return r;
}

} // namespace structures
