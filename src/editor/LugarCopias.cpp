#include "editor/LugarCopias.h"

#include "data/Bd.h"
#include "data/EntradasRecuperacion.h"
#include "documents/CampoPagina.h"
#include "documents/EntradaGuardada.h"
#include "editor/ArchivoRecuperacion.h"
#include "structures/TipoCampo.h"

#include <QSqlRecord>

namespace editor
{

const QSet<QString> *LugarCopias::campos(const QString &estructura)
{
    if (const auto hallados = m_campos.constFind(estructura); hallados != m_campos.cend())
        return &hallados.value();
    const data::ResultadoBd r = data::Bd::consultar(
        m_cadena,
        "SELECT Campo, Objeto FROM EstructuraDocumentosD WHERE Documento = ? AND Activo = ?",
        {estructura, true});
    if (!r.ok)
        return nullptr;
    QSet<QString> campos;
    for (const QSqlRecord &f : r.filas)
        if (const structures::DescriptorCampo *d =
                structures::descriptorCampo(f.value("Objeto").toString());
            d && d->conCaja())
            campos.insert(f.value("Campo").toString());
    return &m_campos.insert(estructura, campos).value();
}

bool LugarCopias::cabe(const QString &ruta)
{
    ContenidoRecuperacion c;
    QString error;
    if (!ArchivoRecuperacion::leerArchivo(ruta, &c, &error) || c.prescripcionesFuera > 0)
        return false;
    // Every record is a page of the entry's main structure, as a take-up
    // builds it.
    const QSet<QString> *lugar = campos(c.cabecera.estructura);
    if (!lugar)
        return false;
    for (const DocumentoRecuperacion &d : std::as_const(c.documentos))
        for (const CampoRecuperacion &v : d.campos)
            if (v.largoDeMas > 0 || (!v.valor.isEmpty() && !lugar->contains(v.nombre)))
                return false;
    for (const PrescripcionRecuperacion &p : std::as_const(c.prescripciones))
        if (p.largoDeMas > 0 || documents::largoPuesto(p.texto) > structures::kLargoTextoMaximo)
            return false;
    return guardadaLoTiene(c);
}

bool LugarCopias::guardadaLoTiene(const ContenidoRecuperacion &c)
{
    // A copy of an earlier build names no entry: it goes with its base.
    if (c.identidad.isEmpty())
        return true;
    QString error;
    const QHash<QString, data::Recuperacion::EntradaGuardada> guardadas =
        data::Recuperacion::entradasGuardadas(m_cadena, {c.identidad}, &error);
    if (!error.isEmpty())
        return false;
    const auto guardada = guardadas.constFind(c.identidad);
    // Not stored: what goes is what the person discards.
    if (guardada == guardadas.cend())
        return true;
    data::Conexion cx(m_cadena);
    const QString tabla = cx.identificador(c.cabecera.estructura);
    if (!cx.abierta() || tabla.isEmpty())
        return false;
    const data::ResultadoBd r = cx.consultar(documents::entrada::sqlDocumento(tabla),
                                             {guardada->noHistoria, guardada->noDocumento});
    if (!r.ok)
        return false;
    // A copy writes a value as the store would (ValoresRecuperacion): one it
    // holds that the stored entry has not was never stored.
    for (const DocumentoRecuperacion &d : std::as_const(c.documentos))
        for (const CampoRecuperacion &v : d.campos) {
            if (v.valor.isEmpty())
                continue;
            const QVariant puesto = r.vacio() ? QVariant() : r.filas.first().value(v.nombre);
            if (puesto.isNull() || puesto.toString().isEmpty())
                return false;
        }
    return true;
}

} // namespace editor
