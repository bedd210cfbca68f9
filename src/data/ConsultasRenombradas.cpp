#include "data/ConsultasRenombradas.h"

#include "data/Bd.h"
#include "data/ConsultaUsuario.h"
#include "data/DatosCampo.h"

#include <QHash>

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

// Words that may follow a table in FROM without being its alias.
bool palabraTrasTabla(const QString &palabra)
{
    static const QSet<QString> palabras = {
        "where",   "join",        "inner",     "left",   "right",  "full",   "cross",
        "natural", "on",          "using",     "order",  "group",  "having", "limit",
        "offset",  "union",       "intersect", "except", "window", "fetch",  "for",
        "lateral", "tablesample", "and",       "or",     "not",    "is",     "in",
        "from",    "select",      "then",      "when",   "else",   "end",    "returning"};
    return palabras.contains(palabra.toLower());
}

class Lectura
{
public:
    Lectura(const QVector<PiezaLeida> &p, const QVector<TablaRenombrada> &tablas,
            const ColumnasAjenas &ajenas)
        : m_p(p), m_tablas(tablas), m_ajenas(ajenas)
    {
        for (int k = 0; k < m_p.size(); ++k) {
            if (const TablaRenombrada *t = tablaDe(k))
                nombrarTabla(k, t);
            else if (esNombre(k))
                m_otros.insert(visto(k));
        }
    }

    // The new text of the quoted name at `k`; "" when it stays.
    QString nuevo(int k) const
    {
        const QString &nombre = m_p.at(k).texto;
        if (m_p.at(k).clase != ClasePieza::NombreCitado || plegado(nombre) == nombre)
            return QString();
        // Qualified by a table or an alias: a column of that table. A
        // qualifier of no renamed table (another table, a schema) leaves only
        // a renamed table's own name to find.
        if (simbolo(k - 1, '.') && esNombre(k - 2)) {
            const TablaRenombrada *t = m_nombradas.value(visto(k - 2));
            if (t)
                return t->columnas.contains(nombre) ? citado(nombre) : QString();
            return tablaRenombrada(nombre) ? citado(nombre) : QString();
        }
        if (tablaRenombrada(nombre))
            return citado(nombre);
        if (m_ajenas.value(nombre).intersects(m_otros))
            return QString();
        for (const TablaRenombrada *t : m_nombradas)
            if (t->columnas.contains(nombre))
                return citado(nombre);
        return QString();
    }

private:
    bool esNombre(int k) const
    {
        return k >= 0 && k < m_p.size() &&
               (m_p.at(k).clase == ClasePieza::Nombre ||
                m_p.at(k).clase == ClasePieza::NombreCitado);
    }
    bool simbolo(int k, QChar c) const
    {
        return k >= 0 && k < m_p.size() && m_p.at(k).clase == ClasePieza::Simbolo &&
               m_p.at(k).texto == c;
    }
    // A name as the server took it before: quoted as written, plain folded.
    QString visto(int k) const
    {
        const PiezaLeida &p = m_p.at(k);
        return p.clase == ClasePieza::NombreCitado ? p.texto : plegado(p.texto);
    }
    static QString citado(const QString &nombre) { return '"' + plegado(nombre) + '"'; }

    const TablaRenombrada *tablaDe(int k) const
    {
        if (!esNombre(k))
            return nullptr;
        const QString nombre = visto(k);
        for (const TablaRenombrada &t : m_tablas)
            if (t.antes == nombre)
                return &t;
        return nullptr;
    }
    bool tablaRenombrada(const QString &nombre) const
    {
        for (const TablaRenombrada &t : m_tablas)
            if (t.antes == nombre && plegado(nombre) != nombre)
                return true;
        return false;
    }

    // The table named at `k`, and the alias FROM gives it ("VIEJA" v,
    // "VIEJA" AS "V").
    void nombrarTabla(int k, const TablaRenombrada *t)
    {
        m_nombradas.insert(t->antes, t);
        int j = k + 1;
        if (j < m_p.size() && m_p.at(j).clase == ClasePieza::Nombre &&
            m_p.at(j).texto.compare(QLatin1String("as"), Qt::CaseInsensitive) == 0)
            ++j;
        if (!esNombre(j) || simbolo(j + 1, '.') || simbolo(j + 1, '(') ||
            (m_p.at(j).clase == ClasePieza::Nombre && palabraTrasTabla(m_p.at(j).texto)))
            return;
        m_nombradas.insert(visto(j), t);
    }

    const QVector<PiezaLeida> &m_p;
    const QVector<TablaRenombrada> &m_tablas;
    const ColumnasAjenas &m_ajenas;
    // Every other name of the statement, as the server takes it.
    QSet<QString> m_otros;
    // The renamed tables the statement names, by their names and aliases as
    // the server takes them.
    QHash<QString, const TablaRenombrada *> m_nombradas;
};

} // namespace

QString renombrar(const QString &consulta, const QVector<TablaRenombrada> &tablas,
                  const ColumnasAjenas &ajenas)
{
    QVector<PiezaLeida> piezas;
    if (tablas.isEmpty() ||
        !ConsultaUsuario::leerPiezas(consulta, true, ConsultaUsuario::Dialecto::Postgresql, piezas))
        return consulta;
    const Lectura lectura(piezas, tablas, ajenas);
    QString r = consulta;
    // From the end, so that each place still stands where it was read.
    for (int k = int(piezas.size()) - 1; k >= 0; --k) {
        const QString nuevo = lectura.nuevo(k);
        if (!nuevo.isEmpty())
            r.replace(piezas.at(k).inicio, piezas.at(k).largo, nuevo);
    }
    return r;
}

QString renombrarDatos(const QString &datos, const QVector<TablaRenombrada> &tablas,
                       const ColumnasAjenas &ajenas, bool filaAntigua)
{
    const DatosCampo::DatosLeidos leidos = DatosCampo::leerDatos(datos);
    QString configuracion = datos;
    int inicio = 0;
    if (!filaAntigua) {
        if (leidos.forma != DatosCampo::DatosLeidos::Forma::Actual)
            return datos;
        configuracion = leidos.configuracion;
        inicio = leidos.inicioConfiguracion;
    }
    const DatosCampo::ConfiguracionLista config = DatosCampo::leerConfiguracionLista(configuracion);
    if (!config.principal)
        return datos;
    QString r = datos;
    return r.replace(inicio, config.consulta.size(), renombrar(config.consulta, tablas, ajenas));
}

} // namespace ConsultasRenombradas
} // namespace data
