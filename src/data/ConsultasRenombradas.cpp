#include "data/ConsultasRenombradas.h"

#include "data/Bd.h"
#include "data/ConsultaUsuario.h"
#include "data/DatosCampo.h"

#include <QHash>

#include <algorithm>

namespace data
{
namespace ConsultasRenombradas
{

namespace
{

using ConsultaUsuario::ClasePieza;
using ConsultaUsuario::PiezaLeida;

// The name a server's store gives an identifier of a structure.
QString plegado(const QString &nombre)
{
    return Bd::nombreGuardado(nombre, QStringLiteral("QPSQL"));
}

// A query read in pieces, asked about one piece at a time.
class Piezas
{
public:
    explicit Piezas(const QVector<PiezaLeida> &p) : m_p(p) {}

    int size() const { return int(m_p.size()); }
    const PiezaLeida &at(int k) const { return m_p.at(k); }
    bool nombre(int k) const
    {
        return k >= 0 && k < size() &&
               (m_p.at(k).clase == ClasePieza::Nombre ||
                m_p.at(k).clase == ClasePieza::NombreCitado);
    }
    bool citado(int k) const { return nombre(k) && m_p.at(k).clase == ClasePieza::NombreCitado; }
    bool palabra(int k, const char *texto) const
    {
        return nombre(k) && !citado(k) &&
               m_p.at(k).texto.compare(QLatin1String(texto), Qt::CaseInsensitive) == 0;
    }
    bool simbolo(int k, QChar c) const
    {
        return k >= 0 && k < size() && m_p.at(k).clase == ClasePieza::Simbolo &&
               m_p.at(k).texto == c;
    }
    // A name as the server reads it: quoted as written, plain folded.
    QString visto(int k) const { return citado(k) ? m_p.at(k).texto : plegado(m_p.at(k).texto); }
    // Where what follows a FROM of one table ends: the query's end or its next clause.
    bool finDeFrom(int k) const
    {
        static const char *const clausulas[] = {"where",  "group",  "having", "order", "limit",
                                                "offset", "window", "fetch",  "for"};
        return k == size() || std::any_of(std::begin(clausulas), std::end(clausulas),
                                          [&](const char *c) { return palabra(k, c); });
    }

private:
    const QVector<PiezaLeida> &m_p;
};

ConsultaRenombrada sinCambiar(const QString &consulta, const QString &motivo)
{
    ConsultaRenombrada r;
    r.estado = ConsultaRenombrada::Estado::SinCambiar;
    r.antes = r.ahora = consulta;
    r.motivo = motivo;
    return r;
}

} // namespace

ConsultaRenombrada renombrar(const QString &consulta, const QVector<TablaRenombrada> &tablas)
{
    ConsultaRenombrada r;
    r.antes = r.ahora = consulta;
    if (tablas.isEmpty())
        return r;
    QVector<PiezaLeida> leidas;
    QString error;
    if (!ConsultaUsuario::leerPiezas(consulta, true, ConsultaUsuario::Dialecto::Postgresql, leidas,
                                     &error))
        return sinCambiar(consulta, "el programa no la puede leer (" + error + ")");
    const Piezas p(leidas);
    const auto renombrada = [&](int k) -> const TablaRenombrada * {
        for (const TablaRenombrada &t : tablas)
            if (p.nombre(k) && t.antes == p.visto(k))
                return &t;
        return nullptr;
    };
    bool nombra = false;
    for (int k = 0; k < p.size(); ++k)
        nombra = nombra || renombrada(k);
    if (!nombra)
        return r;

    // The one form rewritten: SELECT ... FROM <the table> [[AS] alias] and
    // the clauses after it, with no other SELECT (a subquery, a UNION's
    // branch), no WITH and no COLLATE (whose quoted name is no column).
    bool otraForma = !p.palabra(0, "select");
    int desde = -1; // the FROM outside every parenthesis
    int nivel = 0;
    for (int k = 0; k < p.size(); ++k) {
        nivel += p.simbolo(k, '(') ? 1 : p.simbolo(k, ')') ? -1 : 0;
        if (desde < 0 && nivel == 0 && p.palabra(k, "from"))
            desde = k;
        for (const char *w : {"select", "with", "union", "intersect", "except", "collate"})
            otraForma = otraForma || (k > 0 && p.palabra(k, w));
    }
    const TablaRenombrada *t = desde < 0 ? nullptr : renombrada(desde + 1);
    int alias = -1;
    int sigue = desde + 2;
    if (p.palabra(sigue, "as"))
        alias = sigue + 1;
    else if (p.nombre(sigue) && !p.finDeFrom(sigue))
        alias = sigue;
    if (alias >= 0)
        sigue = alias + 1;
    if (otraForma || !t || (alias >= 0 && !p.nombre(alias)) || !p.finDeFrom(sigue))
        return sinCambiar(consulta, QStringLiteral("no es un solo SELECT sobre una tabla "
                                                   "renombrada sola, sin otra tabla, subconsulta, "
                                                   "WITH, UNION, COLLATE, esquema ni función en "
                                                   "FROM"));

    // Its old names, and the new name of each.
    QSet<QString> viejos = t->columnas;
    if (plegado(t->antes) != t->antes)
        viejos.insert(t->antes);
    QHash<QString, QString> nuevos;
    for (const QString &v : std::as_const(viejos))
        nuevos.insert(plegado(v), v);
    QVector<int> cambios;
    for (int k = 0; k < p.size(); ++k) {
        if (!p.nombre(k))
            continue;
        // A quoted name before "(" is a function's.
        if (p.citado(k) && viejos.contains(p.at(k).texto) && !p.simbolo(k + 1, '(')) {
            cambios << k;
            continue;
        }
        // The table's own name and its alias stand for it anywhere.
        const bool propio = p.visto(k) == t->antes || (alias >= 0 && p.visto(k) == p.visto(alias));
        if (p.citado(k) && !propio)
            return sinCambiar(consulta, QString("\"%1\" no nombra la tabla \"%2\" ni una de sus "
                                                "columnas")
                                            .arg(p.at(k).texto, t->antes));
        // It would name two things, or the other.
        if (nuevos.contains(p.visto(k)))
            return sinCambiar(consulta, QString("ya nombra %1, el nombre nuevo de \"%2\"")
                                            .arg(p.visto(k), nuevos.value(p.visto(k))));
    }
    if (cambios.isEmpty())
        return r;
    // From the end, so that each place still stands where it was read.
    for (auto k = cambios.crbegin(); k != cambios.crend(); ++k)
        r.ahora.replace(p.at(*k).inicio, p.at(*k).largo, '"' + plegado(p.at(*k).texto) + '"');
    r.estado = ConsultaRenombrada::Estado::Reescrita;
    return r;
}

ConsultaRenombrada renombrarDatos(const QString &datos, const QVector<TablaRenombrada> &tablas,
                                  bool filaAntigua)
{
    ConsultaRenombrada r;
    r.datos = datos;
    const DatosCampo::DatosLeidos leidos = DatosCampo::leerDatos(datos);
    QString configuracion = datos;
    int inicio = 0;
    if (!filaAntigua) {
        if (leidos.forma != DatosCampo::DatosLeidos::Forma::Actual)
            return r;
        configuracion = leidos.configuracion;
        inicio = leidos.inicioConfiguracion;
    }
    const DatosCampo::ConfiguracionLista config = DatosCampo::leerConfiguracionLista(configuracion);
    if (!config.principal)
        return r;
    r = renombrar(config.consulta, tablas);
    r.datos = datos;
    r.datos.replace(inicio, config.consulta.size(), r.ahora);
    return r;
}

} // namespace ConsultasRenombradas
} // namespace data
