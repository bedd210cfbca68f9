#include "structures/ArchivoEstructura.h"

#include "data/TextoArchivo.h"
#include "structures/GuardarEstructura.h"
#include "structures/TablaDatos.h"

#include <QSet>

namespace structures
{

QString textoBooleano(bool valor)
{
    return valor ? QStringLiteral("True") : QStringLiteral("False");
}

bool leerBooleano(const QString &texto, bool *valor)
{
    const QString t = texto.trimmed().toLower();
    if (t.isEmpty() || t == "false" || t == "falso" || t == "0") {
        *valor = false;
        return true;
    }
    if (t == "true" || t == "verdadero" || t == "1" || t == "-1") {
        *valor = true;
        return true;
    }
    return false;
}

namespace
{

// The thirteen values of a field line, in file order.
QStringList valoresLinea(const CampoRegistro &r)
{
    return valoresComunes(r) << data::Texto::codificarSaltos(r.DatosPREDET)
                             << data::Texto::codificarSaltos(r.DatosCONFIG)
                             << textoBooleano(r.Requerido) << textoBooleano(r.Activo);
}

// The first character of `valor` the file cannot carry; null when none.
QChar intransportable(const QString &valor)
{
    if (valor.contains(kSeparador))
        return kSeparador.at(0);
    QChar ajeno;
    return data::Texto::cabeEn1252(valor, &ajeno) ? QChar() : ajeno;
}

QString motivoCaracter(const QString &donde, QChar c)
{
    return QString("tiene %1 un carácter que el archivo no admite (%2)").arg(donde, QString(c));
}

constexpr int kValoresLinea = 13;

// Why a text the file keeps on one line does not come back as it was.
const char *const kNoVuelve = "tiene un texto que el archivo no devuelve tal como está (un salto "
                              "de línea, o «{ENTER}», en un texto de una sola línea)";

} // namespace

Exportacion lineasExportacion(const QString &documento, const QString &titulo,
                              const QVector<CampoRegistro> &campos)
{
    Exportacion x;
    const EncabezadoEstructura e{documento.trimmed(), titulo.trimmed(), true};
    if (const QChar c = intransportable(documento); !c.isNull()) {
        x.rechazo = rechazoDocumento(e, motivoCaracter("en el nombre interno", c));
        return x;
    }
    if (const QChar c = intransportable(titulo); !c.isNull()) {
        x.rechazo = rechazoDocumento(e, motivoCaracter("en el título", c));
        return x;
    }
    x.lineas << documento << titulo;
    for (const CampoRegistro &r : campos) {
        const QStringList valores = valoresLinea(r);
        for (const QString &v : valores) {
            if (const QChar c = intransportable(v); !c.isNull()) {
                x.rechazo = rechazoCampo(r, motivoCaracter("en sus valores", c));
                x.lineas.clear();
                return x;
            }
        }
        x.lineas << valores.join(kSeparador);
    }
    x.lineas << "[SQL]" << proFormDatos_xFN_CrearTablaSQL(documento, campos);
    // The import's own reading of the file as it will be on the disk decides:
    // a file it would refuse, or read as another structure, is not written.
    // A line break in a text the file keeps on one line splits its line;
    // the first line that does not come back names its field.
    const QStringList releidas = data::Texto::releidas(x.lineas, data::Texto::Respaldo::Rechazar);
    qsizetype n = 0;
    while (n < x.lineas.size() && n < releidas.size() && releidas.at(n) == x.lineas.at(n))
        ++n;
    if (releidas != x.lineas) {
        x.rechazo = n >= 2 && n - 2 < campos.size() ? rechazoCampo(campos.at(n - 2), kNoVuelve)
                                                    : rechazoDocumento(e, kNoVuelve);
    } else if (const Importacion leida = leerExportacion(releidas); !leida.ok) {
        x.rechazo = leida.rechazo;
    } else {
        // "{ENTER}" comes back as a line break wherever it stands.
        for (int i = 0; i < campos.size() && i < leida.campos.size() && !x.rechazo.hay(); ++i)
            if (valoresLinea(leida.campos.at(i)) != valoresLinea(campos.at(i)))
                x.rechazo = rechazoCampo(campos.at(i), kNoVuelve);
    }
    if (x.rechazo.hay()) {
        x.noSeImportaria = true;
        x.lineas.clear();
        return x;
    }
    x.ok = true;
    return x;
}

namespace
{

// One field line into `r`; what is wrong with it when a value is unreadable.
RechazoGuardado leerLineaCampo(const QString &linea, int n, CampoRegistro *r)
{
    QStringList v = data::Texto::decodificarSaltos(linea).split(kSeparador);
    const int valores = int(v.size());
    while (v.size() < kValoresLinea)
        v << QString();
    r->objINDX = n;
    r->Campo = v.at(0);
    r->Titulo = v.at(1);
    r->Objeto = v.at(2);
    if (valores > kValoresLinea)
        return rechazoCampo(*r, QString("tiene %1 valores en su línea, y un campo tiene %2")
                                    .arg(valores)
                                    .arg(kValoresLinea));
    static const char *const kMedidas[4] = {"un margen lateral", "un margen superior", "un ancho",
                                            "un alto"};
    float *posiciones[4] = {&r->MLateral, &r->MSuperior, &r->TAncho, &r->TAlto};
    for (int i = 0; i < 4; ++i) {
        const QString t = v.at(3 + i).trimmed();
        *posiciones[i] = 0;
        if (!t.isEmpty() && !leerCentimetros(t, posiciones[i]))
            return rechazoCampo(*r, QString("tiene %1 que no es un número de centímetros (%2)")
                                        .arg(QLatin1String(kMedidas[i]),
                                             data::Texto::recortado(t, data::Texto::kCitaValor)));
    }
    r->Formato = v.at(7);
    r->Tamano = v.at(8);
    r->DatosPREDET = v.at(9);
    r->DatosCONFIG = v.at(10);
    r->Datos = escribirDatos(r->DatosPREDET, r->DatosCONFIG);
    if (!leerBooleano(v.at(11), &r->Requerido))
        return rechazoCampo(*r,
                            QString("tiene como «requerido» un valor que no es verdadero ni "
                                    "falso (%1)")
                                .arg(data::Texto::recortado(v.at(11), data::Texto::kCitaValor)));
    if (!leerBooleano(v.at(12), &r->Activo))
        return rechazoCampo(*r,
                            QString("tiene como «disponible» un valor que no es verdadero "
                                    "ni falso (%1)")
                                .arg(data::Texto::recortado(v.at(12), data::Texto::kCitaValor)));
    return {};
}

// The longest title a structure has (its column's length).
constexpr int kLargoTituloDocumento = 30;

} // namespace

Importacion leerExportacion(const QStringList &lineas)
{
    Importacion r;
    const auto falla = [&r](int linea, const RechazoGuardado &rechazo) {
        r.linea = linea;
        r.rechazo = rechazo;
        return r;
    };
    if (lineas.size() < 1)
        return falla(1, {QString(), "el archivo está vacío"});
    r.documento = lineas.at(0);
    if (lineas.size() >= 2)
        r.titulo = lineas.at(1);
    EncabezadoEstructura e{r.documento.trimmed(), r.titulo.trimmed(), true};
    if (const RechazoGuardado nombre = revisarEstructura(e, {}, true, false); nombre.hay())
        return falla(1, nombre);
    if (lineas.size() < 2)
        return falla(2, {QString(), "el archivo termina antes del título del documento"});
    if (r.titulo.size() > kLargoTituloDocumento)
        return falla(
            2,
            rechazoDocumento(
                e, QString("tiene un título de más de %1 caracteres").arg(kLargoTituloDocumento)));
    QSet<QString> nombres;
    for (int i = 2;; ++i) {
        if (i >= lineas.size())
            return falla(i + 1, {QString(), "el archivo termina antes de la línea [SQL]"});
        const QString &linea = lineas.at(i);
        if (linea.isEmpty() || linea == "[SQL]")
            break;
        if (r.campos.size() == kMaximoCampos)
            return falla(i + 1,
                         rechazoDocumento(e, QString("tiene más de %1 campos").arg(kMaximoCampos)));
        CampoRegistro campo;
        if (const RechazoGuardado valores = leerLineaCampo(linea, r.campos.size() + 1, &campo);
            valores.hay())
            return falla(i + 1, valores);
        // Names, kinds, sizes, lengths and defaults as a first save checks
        // them, each field once: a file of long values costs one reading of
        // them. A repeated name is found at its second line.
        if (const RechazoGuardado revision = revisarEstructura(e, {campo}, true, false);
            revision.hay())
            return falla(i + 1, revision);
        if (nombres.contains(campo.Campo.toLower()))
            return falla(i + 1, rechazoNombreRepetido(campo));
        nombres.insert(campo.Campo.toLower());
        r.campos << campo;
    }
    r.ok = true;
    return r;
}

Importacion leerArchivoExportacion(const QString &ruta)
{
    QStringList lineas;
    Importacion r;
    if (!data::Texto::leerLineas(ruta, lineas, &r.error))
        return r;
    return leerExportacion(lineas);
}

} // namespace structures
