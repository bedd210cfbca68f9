/*
 * Turns stored field rows into CampoRegistro values and gives the centimetre and value-list
 * helpers that saving shares. leerCampo() copies a row's texts, reads its measures and flags,
 * splits `Datos` and finally has subDocumentoOBJ_TipoCodigo() convert rows that still carry an old
 * display name. That order matters, because the conversion overwrites the split that leerDatos()
 * gave. valoresComunes() goes the other way and lists a record's values as text for writing.
 */
#include "structures/Campo.h"

#include "core/Regional.h"
#include "data/TextoArchivo.h"

#include <QSqlRecord>
#include <QStringList>

namespace structures
{

// Compares every member, the control index and the raw `Datos` and `Tipo` included, so two fields
// that would be stored alike still differ if their objINDX does. The measures are compared
// exactly, not to the tenth that is written.
bool CampoRegistro::operator==(const CampoRegistro &o) const
{
    return objINDX == o.objINDX && Campo == o.Campo && Titulo == o.Titulo && Objeto == o.Objeto &&
           Tamano == o.Tamano && Formato == o.Formato && Datos == o.Datos &&
           DatosPREDET == o.DatosPREDET && DatosCONFIG == o.DatosCONFIG &&
           Requerido == o.Requerido && Activo == o.Activo && MLateral == o.MLateral &&
           MSuperior == o.MSuperior && TAncho == o.TAncho && TAlto == o.TAlto && Tipo == o.Tipo;
}

namespace
{

struct ConversionAntigua {
    const char *objeto;
    const char *tipo;                   // nullptr: any data kind
    std::optional<TipoCampo> tipoCampo; // nothing: the display name stays
    // Where the whole `Datos` goes; ComoPartido leaves the default and the configuration as
    // leerDatos() split them.
    enum Datos { ComoPartido, EnPredeterminado, EnConfiguracion } datos;
};

// Old display names by data kind, first match wins; the rows with a kind take
// precedence over the "any" row of the same name.
const ConversionAntigua kAntiguas[] = {
    {"Cuadro de texto", "Texto", TipoCampo::TextoCorto, ConversionAntigua::EnPredeterminado},
    {"Cuadro de texto", "Mémo", TipoCampo::TextoAmplio, ConversionAntigua::EnPredeterminado},
    {"Cuadro de texto", "Número", TipoCampo::Numero, ConversionAntigua::EnPredeterminado},
    {"Cuadro de texto", "Datos", TipoCampo::BuscarBD, ConversionAntigua::EnConfiguracion},
    {"Cuadro de texto", nullptr, std::nullopt, ConversionAntigua::ComoPartido},
    {"Cuadro combinado", "Texto", TipoCampo::Listado, ConversionAntigua::EnConfiguracion},
    {"Cuadro combinado", "Número", TipoCampo::Listado, ConversionAntigua::EnConfiguracion},
    {"Cuadro combinado", "Datos", TipoCampo::ListadoBD, ConversionAntigua::EnConfiguracion},
    {"Cuadro combinado", nullptr, std::nullopt, ConversionAntigua::EnConfiguracion},
    {"Cuadro de chequeo", nullptr, TipoCampo::OpcionSiNo, ConversionAntigua::ComoPartido},
    {"Cuadro de fecha", nullptr, TipoCampo::Fecha, ConversionAntigua::ComoPartido},
    {"Cuadro incrementable", nullptr, TipoCampo::NumeroIncrementable,
     ConversionAntigua::EnConfiguracion},
    {"Cuadro de imagen", nullptr, TipoCampo::Imagen, ConversionAntigua::EnPredeterminado},
    {"Cuadro separador", nullptr, TipoCampo::TituloSeparador, ConversionAntigua::ComoPartido},
};

} // namespace

// Looks the row up in kAntiguas by display name and old data kind. For example "Cuadro de texto"
// with `Tipo` "Número" and `Datos` "5" becomes TipoCampo::Numero with default "5" and no
// configuration. An `Objeto` that matches no entry runs through the loop untouched.
void subDocumentoOBJ_TipoCodigo(CampoRegistro &r)
{
    // The data kind is matched before it is renamed.
    const QString tipo = r.Tipo;
    if (r.Tipo == "Separador")
        r.Tipo = QStringLiteral("[DISEÑO]");
    if (r.Tamano == "Predefinido")
        r.Tamano.clear();
    for (const ConversionAntigua &c : kAntiguas) {
        if (r.Objeto != QString::fromUtf8(c.objeto))
            continue;
        if (c.tipo && tipo != QString::fromUtf8(c.tipo))
            continue;
        if (c.tipoCampo)
            r.Objeto = ObjetoCampo(*c.tipoCampo);
        if (c.datos == ConversionAntigua::EnPredeterminado) {
            r.DatosPREDET = r.Datos;
            r.DatosCONFIG.clear();
        } else if (c.datos == ConversionAntigua::EnConfiguracion) {
            r.DatosPREDET.clear();
            r.DatosCONFIG = r.Datos;
        }
        // Stopping here keeps a later "any" row from undoing the move made by the specific one.
        return;
    }
}

double centimetros(const QString &texto, bool *ok)
{
    return core::leerNumeroGuardado(texto, ok);
}

// NULL counts as success. When the text is no number `*cm` keeps its former value.
bool leerCentimetros(const QVariant &valor, float *cm)
{
    if (valor.isNull()) {
        *cm = 1.0f;
        return true;
    }
    bool ok = false;
    const double v = centimetros(valor.toString(), &ok);
    if (!ok)
        return false;
    *cm = float(v);
    return true;
}

QString escribirCentimetros(double cm)
{
    return core::Format(cm, "0.#");
}

// The order must match the columns from Campo to Tamaño in kInsertarCampo, which valoresCampo()
// fills by position.
QStringList valoresComunes(const CampoRegistro &r)
{
    return {r.Campo,
            r.Titulo,
            r.Objeto,
            escribirCentimetros(r.MLateral),
            escribirCentimetros(r.MSuperior),
            escribirCentimetros(r.TAncho),
            escribirCentimetros(r.TAlto),
            r.Formato,
            r.Tamano};
}

namespace
{

QString texto(const QSqlRecord &fila, const char *columna)
{
    // The name is decoded as UTF-8 because "Tamaño" is not ASCII. A column the record lacks gives
    // an invalid QVariant, which reads as empty like NULL.
    const QVariant v = fila.value(QString::fromUtf8(columna));
    return v.isNull() ? QString() : v.toString();
}

// A stored field's name as a message quotes it.
QString citaNombre(const QString &campo)
{
    return data::Texto::recortado(campo, data::Texto::kCitaNombre);
}

} // namespace

// On failure `*r` is left partly filled, so a caller must not use it after false.
bool leerCampo(const QSqlRecord &fila, CampoRegistro *r, QString *motivo)
{
    // Returns false so that each refusal is a single return statement; `motivo` may be null.
    auto falla = [&](const QString &m) {
        if (motivo)
            *motivo = m;
        return false;
    };
    *r = CampoRegistro();
    // The name is read before anything that can fail, since every refusal below quotes it.
    r->Campo = texto(fila, "Campo");
    r->Titulo = texto(fila, "Titulo");
    r->Objeto = texto(fila, "Objeto");
    r->Formato = texto(fila, "Formato");
    r->Tamano = texto(fila, "Tamaño");
    r->Datos = texto(fila, "Datos");
    r->Tipo = texto(fila, "Tipo");

    const struct {
        const char *columna;
        float *destino;
    } medidas[] = {{"MLateral", &r->MLateral},
                   {"MSuperior", &r->MSuperior},
                   {"TAncho", &r->TAncho},
                   {"TAlto", &r->TAlto}};
    for (const auto &m : medidas)
        if (!leerCentimetros(fila.value(m.columna), m.destino))
            return falla(QString("El campo %1 tiene en %2 el valor \"%3\", que no es un número.")
                             .arg(citaNombre(r->Campo), m.columna,
                                  data::Texto::recortado(fila.value(m.columna).toString(),
                                                         data::Texto::kCitaValor)));

    const QVariant requerido = fila.value("Requerido");
    // Any text but "0" counts as required, an empty one that is not NULL included.
    r->Requerido = !requerido.isNull() && requerido.toString() != "0";

    const QVariant activo = fila.value("Activo");
    if (activo.isNull())
        return falla(QString("El campo %1 no indica si está disponible (Activo).")
                         .arg(citaNombre(r->Campo)));
    r->Activo = activo.toBool();

    const DatosLeidos datos = leerDatos(r->Datos);
    if (datos.forma == DatosLeidos::Forma::Incompleta)
        return falla(
            QString("Los datos del campo %1 están incompletos.").arg(citaNombre(r->Campo)));
    r->DatosPREDET = datos.predeterminado;
    r->DatosCONFIG = datos.configuracion;
    // Must come last: it needs `Datos`, `Tipo` and the finished split.
    subDocumentoOBJ_TipoCodigo(*r);
    return true;
}

} // namespace structures
