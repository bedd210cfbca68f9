/*
 * Decides whether a recovery copy can go without losing typed values. cabe() reads the copy, asks
 * the store which fields of its structure keep a value, checks that each value and prescription
 * has a place, and last compares the copy with the stored entry, if there is one. An unreadable
 * file or a failed query counts as a refusal. Field lists and the entries' newest names are kept
 * between calls, so later answers rest on what was first read.
 */
#include "editor/LugarCopias.h"

#include "core/Regional.h"
#include "data/Bd.h"
#include "data/EntradasRecuperacion.h"
#include "documents/CampoPagina.h"
#include "documents/EntradaGuardada.h"
#include "editor/ArchivoRecuperacion.h"
#include "structures/TipoCampo.h"

#include <QFileInfo>
#include <QSqlRecord>

namespace editor
{

namespace
{

// A text as compared: its line breaks as one ("{ENTER}" in a copy), the
// blanks around it aside.
QString comparable(const QString &texto)
{
    // Without this a stored "a\r\nb" and a copy's "a{ENTER}b" would differ; both become "a\nb".
    QString t = texto;
    t.replace(QLatin1String("{ENTER}"), QLatin1String("\n"));
    t.remove(QLatin1Char('\r'));
    return t.trimmed();
}

// A stored value as a copy writes it (ValoresRecuperacion): numbers with a
// decimal comma, dates "dd/MM/yyyy", yes as "SI"; nothing for a kind
// computed or shown, never compared.
std::optional<QString> comoEnCopia(const QVariant &guardado, structures::TipoCampo tipo)
{
    using T = structures::TipoCampo;
    // The result is compared as text with the copy's value, so its form must match to the letter:
    // a stored 12.5 gives "12,5".
    switch (tipo) {
    case T::Numero:
    case T::NumeroIncrementable:
        return guardado.toString().replace(QLatin1Char('.'), QLatin1Char(','));
    case T::Fecha: {
        const QDate d = core::Regional::leerFechaGuardada(guardado);
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("-");
    }
    case T::OpcionSiNo: {
        // Whatever is not empty, "0", "false" or "falso" counts as yes, so a stored 1 or -1 gives
        // "SI".
        const QString s = guardado.toString().trimmed().toLower();
        const bool si = !s.isEmpty() && s != QLatin1String("0") && s != QLatin1String("false") &&
                        s != QLatin1String("falso");
        return si ? QStringLiteral("SI") : QStringLiteral("no");
    }
    case T::Calculado:
    case T::Imagen:
    case T::Titulo:
    case T::TituloSeparador:
        return std::nullopt;
    default:
        return comparable(guardado.toString());
    }
}

} // namespace

// Answers from m_campos once a structure has been read; a failed query is not kept, so the next
// call asks again. The pointer leads into m_campos and may not survive a call for another
// structure, which inserts there.
const QHash<QString, structures::TipoCampo> *LugarCopias::campos(const QString &estructura)
{
    if (const auto hallados = m_campos.constFind(estructura); hallados != m_campos.cend())
        return &hallados.value();
    const data::ResultadoBd r = data::Bd::consultar(
        m_cadena,
        "SELECT Campo, Objeto FROM EstructuraDocumentosD WHERE Documento = ? AND Activo = ?",
        {estructura, true});
    if (!r.ok)
        return nullptr;
    QHash<QString, structures::TipoCampo> campos;
    for (const QSqlRecord &f : r.filas) {
        const structures::ObjetoCampo objeto(f.value("Objeto").toString());
        if (const structures::DescriptorCampo *d = objeto.descriptor();
            d && d->conCaja() && objeto.tipo())
            campos.insert(f.value("Campo").toString(), *objeto.tipo());
    }
    return &m_campos.insert(estructura, campos).value();
}

bool LugarCopias::cabe(const QString &ruta)
{
    // Refusals are counted, not files: asking twice about one refused copy adds two.
    const bool si = cabeSinContar(ruta);
    if (!si)
        ++m_rechazadas;
    return si;
}

bool LugarCopias::cabeSinContar(const QString &ruta)
{
    ContenidoRecuperacion c;
    QString error;
    if (!ArchivoRecuperacion::leerArchivo(ruta, &c, &error) || c.prescripcionesFuera > 0)
        return false;
    // Every record is a page of the entry's main structure, as a take-up
    // builds it.
    const QHash<QString, structures::TipoCampo> *lugar = campos(c.cabecera.estructura);
    if (!lugar)
        return false;
    // An empty value needs no place, so a field the structure no longer has does not refuse the
    // copy while it is blank.
    for (const DocumentoRecuperacion &d : std::as_const(c.documentos))
        for (const CampoRecuperacion &v : d.campos)
            if (v.largoDeMas > 0 || (!v.valor.isEmpty() && !lugar->contains(v.nombre)))
                return false;
    for (const PrescripcionRecuperacion &p : std::as_const(c.prescripciones))
        if (p.largoDeMas > 0 || documents::largoPuesto(p.texto) > structures::kLargoTextoMaximo)
            return false;
    return guardadaLoTiene(ruta, c);
}

QString LugarCopias::baseReciente(const QString &ruta, const QString &autor,
                                  const QString &identidad)
{
    // The flag, not an empty map, says the folder was read. The first call's folder and account
    // fill the map for the later ones, so one object serves one folder and one account.
    if (!m_carpetaLeida) {
        m_carpetaLeida = true;
        const data::Recuperacion::EntradasUsuario entradas =
            data::Recuperacion::entradasDe(QFileInfo(ruta).path() + "/", autor);
        for (const data::Recuperacion::EntradaRecuperacion &e : entradas.entradas)
            for (const QString &i : e.identidades())
                m_basesRecientes.insert(i, e.ultima().base);
    }
    // An identity missing from the listing gives an empty name, which differs from a real one and
    // so brings the stricter comparison.
    return m_basesRecientes.value(identidad);
}

// There are two levels of check. A copy under the entry's newest name passes when the stored entry
// has some value wherever the copy has one; a copy under another name must also match value by
// value and have its prescriptions among the stored ones.
bool LugarCopias::guardadaLoTiene(const QString &ruta, const ContenidoRecuperacion &c)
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
    // Not stored: what goes is what the person discards, the entry whole.
    if (guardada == guardadas.cend())
        return true;
    const bool deOtraBase = ArchivoRecuperacion::baseDe(QFileInfo(ruta).fileName()) !=
                            baseReciente(ruta, c.cabecera.autor, c.identidad);
    data::Conexion cx(m_cadena);
    // The structure's name becomes a table name in the SQL text, where no value can be bound, so
    // it goes through identificador() first.
    const QString tabla = cx.identificador(c.cabecera.estructura);
    if (!cx.abierta() || tabla.isEmpty())
        return false;
    const data::ResultadoBd r = cx.consultar(documents::entrada::sqlDocumento(tabla),
                                             {guardada->noHistoria, guardada->noDocumento});
    if (!r.ok)
        return false;
    // A copy writes a value as the store would (ValoresRecuperacion): one it
    // holds that the stored entry has not was never stored; under another
    // name, neither was a value other than the one stored (comoEnCopia()).
    const QHash<QString, structures::TipoCampo> *tipos = campos(c.cabecera.estructura);
    if (!tipos)
        return false;
    for (const DocumentoRecuperacion &d : std::as_const(c.documentos))
        for (const CampoRecuperacion &v : d.campos) {
            if (v.valor.isEmpty())
                continue;
            const QVariant puesto = r.vacio() ? QVariant() : r.filas.first().value(v.nombre);
            if (puesto.isNull() || puesto.toString().isEmpty())
                return false;
            if (!deOtraBase || !tipos->contains(v.nombre))
                continue;
            // A stored "3.5" becomes "3,5" and matches a copy's "3,5", while a copy's "4" refuses.
            // Computed and shown kinds give no text and are skipped.
            const std::optional<QString> comoCopia = comoEnCopia(puesto, tipos->value(v.nombre));
            if (comoCopia && *comoCopia != comparable(v.valor))
                return false;
        }
    if (!deOtraBase || c.prescripciones.isEmpty())
        return true;
    const data::ResultadoBd p = cx.consultar(documents::entrada::sqlPrescripciones(),
                                             {guardada->noHistoria, guardada->noDocumento});
    if (!p.ok)
        return false;
    QStringList recetas;
    for (const QSqlRecord &f : p.filas)
        recetas << comparable(f.value("Prescripcion").toString());
    // Prescriptions are matched by text alone: their names and order do not count, and blank ones
    // are skipped.
    for (const PrescripcionRecuperacion &pr : std::as_const(c.prescripciones))
        if (!comparable(pr.texto).isEmpty() && !recetas.contains(comparable(pr.texto)))
            return false;
    return true;
}

} // namespace editor
