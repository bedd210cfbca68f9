#include "structures/ArchivoEstructura.h"

#include "data/TextoArchivo.h"
#include "structures/GuardarEstructura.h"
#include "structures/TablaDatos.h"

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

bool transportable(const QString &valor)
{
    return !valor.contains(kSeparador) && data::Texto::cabeEn1252(valor);
}

constexpr int kValoresLinea = 13;

} // namespace

Exportacion lineasExportacion(const QString &documento, const QString &titulo,
                              const QVector<CampoRegistro> &campos)
{
    Exportacion x;
    if (!transportable(documento)) {
        x.campo = "Nombre interno del documento";
        return x;
    }
    if (!transportable(titulo)) {
        x.campo = "Título";
        return x;
    }
    x.lineas << documento << titulo;
    for (const CampoRegistro &r : campos) {
        const QStringList valores = valoresLinea(r);
        for (const QString &v : valores) {
            if (!transportable(v)) {
                x.campo = r.Campo;
                x.lineas.clear();
                return x;
            }
        }
        x.lineas << valores.join(kSeparador);
    }
    x.lineas << "[SQL]" << proFormDatos_xFN_CrearTablaSQL(documento, campos);
    x.ok = true;
    return x;
}

namespace
{

// One field line into `r`; false when a value is unreadable.
bool leerLineaCampo(const QString &linea, int n, CampoRegistro *r)
{
    QStringList v = data::Texto::decodificarSaltos(linea).split(kSeparador);
    if (v.size() > kValoresLinea)
        return false;
    while (v.size() < kValoresLinea)
        v << QString();
    r->objINDX = n;
    r->Campo = v.at(0);
    r->Titulo = v.at(1);
    r->Objeto = v.at(2);
    float *posiciones[4] = {&r->MLateral, &r->MSuperior, &r->TAncho, &r->TAlto};
    for (int i = 0; i < 4; ++i) {
        const QString t = v.at(3 + i).trimmed();
        *posiciones[i] = 0;
        if (!t.isEmpty() && !leerCentimetros(t, posiciones[i]))
            return false;
    }
    r->Formato = v.at(7);
    r->Tamano = v.at(8);
    r->DatosPREDET = v.at(9);
    r->DatosCONFIG = v.at(10);
    r->Datos = escribirDatos(r->DatosPREDET, r->DatosCONFIG);
    return leerBooleano(v.at(11), &r->Requerido) && leerBooleano(v.at(12), &r->Activo) &&
           r->Titulo.size() <= 50 && r->Formato.size() <= 255;
}

} // namespace

Importacion leerExportacion(const QStringList &lineas)
{
    Importacion r;
    if (lineas.size() < 1) {
        r.linea = 1;
        return r;
    }
    r.documento = lineas.at(0);
    EncabezadoEstructura e{r.documento.trimmed(), QString(), true};
    if (revisarEstructura(e, {}, true, false).hay()) {
        r.linea = 1;
        return r;
    }
    if (lineas.size() < 2 || lineas.at(1).size() > 30) {
        r.linea = 2;
        return r;
    }
    r.titulo = lineas.at(1);
    for (int i = 2;; ++i) {
        if (i >= lineas.size()) {
            r.linea = i + 1; // the file ended before "[SQL]"
            return r;
        }
        const QString &linea = lineas.at(i);
        if (linea.isEmpty() || linea == "[SQL]")
            break;
        CampoRegistro campo;
        if (r.campos.size() == kMaximoCampos ||
            !leerLineaCampo(linea, r.campos.size() + 1, &campo)) {
            r.linea = i + 1;
            return r;
        }
        r.campos << campo;
        // Names, kinds, sizes and defaults as a first save checks them; a
        // repeated name is found at its second line.
        r.rechazo = revisarEstructura(e, r.campos, true, false);
        if (r.rechazo.hay()) {
            r.linea = i + 1;
            return r;
        }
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
